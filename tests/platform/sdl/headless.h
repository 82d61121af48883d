#pragma once

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>
#include <string>

#include "platform/image.h"
#include "platform/object.h"
#include "platform/sdl/scene_painter.h"
#include "platform/sdl/sdl_library.h"
#include "platform/sdl/window.h"
#include "support/content_folder.h"
#include "support/fakes.h"

#include <jpeglib.h>

namespace kqtest {

struct Rgba {
    int r, g, b, a;
};

// Writes a w × h PNG whose pixels come from `paint(x, y)` (0xAARRGGBB; y down).
inline void writePng(const std::filesystem::path& file, int w, int h, const std::function<std::uint32_t(int, int)>& paint) {
    std::filesystem::create_directories(file.parent_path());
    kq::sdl::SurfacePtr s = kq::sdl::makeSurface(w, h);
    ASSERT_TRUE(s);
    for (int y = 0; y < h; ++y) {
        auto* row = kq::sdl::pixelRow(s.get(), y);
        for (int x = 0; x < w; ++x) row[x] = paint(x, y);
    }
    ASSERT_EQ(IMG_SavePNG(s.get(), file.c_str()), 0) << IMG_GetError();
}

// Writes a w × h JPEG whose pixels come from `paint(x, y)` (0xRRGGBB; y down), colour kept at full resolution.
inline void writeJpeg(const std::filesystem::path& file, int w, int h, const std::function<std::uint32_t(int, int)>& paint,
                      int quality = 95) {
    std::filesystem::create_directories(file.parent_path());
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, out);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    for (int i = 0; i < c.num_components; ++i) c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
    jpeg_start_compress(&c, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(w) * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = paint(x, y);
            row[static_cast<std::size_t>(x) * 3] = static_cast<JSAMPLE>((p >> 16) & 0xFF);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<JSAMPLE>((p >> 8) & 0xFF);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<JSAMPLE>(p & 0xFF);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(out);
}

// A PNG of about a hundred bytes whose header claims w × h pixels: a signature, the header, a few bytes of
// compressed data and the end, each chunk with its right checksum.
inline void writeClaimingPng(const std::filesystem::path& file, std::uint32_t w, std::uint32_t h) {
    std::filesystem::create_directories(file.parent_path());
    std::string bytes("\x89PNG\r\n\x1A\n", 8);
    auto be = [](std::string& out, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
    };
    auto chunk = [&](const char* type, const std::string& data) {
        be(bytes, static_cast<std::uint32_t>(data.size()));
        const std::string body = std::string(type, 4) + data;
        std::uint32_t crc = 0xFFFFFFFFu;
        for (char c : body) {
            crc ^= static_cast<unsigned char>(c);
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        bytes += body;
        be(bytes, crc ^ 0xFFFFFFFFu);
    };
    std::string header;
    be(header, w);
    be(header, h);
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, the usual methods
    chunk("IHDR", header);
    chunk("IDAT", std::string("\x78\x9C\xED\xC1\x01\x0D\x00\x00\x00\xC2\xA0\xF7\x4F\x6D\x0E\x37\xA0\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 43));
    chunk("IEND", "");
    std::ofstream(file, std::ios::binary) << bytes;
}

inline Rgba pixelAt(SDL_Surface* s, int x, int y) {
    const std::uint32_t p = kq::sdl::pixelRow(s, y)[x];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF),
            static_cast<int>(p >> 24)};
}

inline bool near(Rgba a, Rgba b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The headless backend drawing a test's own scene: dummy video, software renderer, a window of the given size.
struct Headless {
    explicit Headless(int w = 216, int h = 384)
        : sdl(kq::sdl::SdlLibrary::Video::Headless), window(options(w, h)), world(folder.path()),
          painter(window.renderer(), *world.scene, world.log) {}

    static kq::sdl::Window::Options options(int w, int h) {
        kq::sdl::Window::Options o;
        o.width = w;
        o.height = h;
        o.headless = true;
        return o;
    }

    // A full-screen child of the root, in a plain colour, as a screen's background would be.
    kq::Object& background(kq::Color c) {
        auto& bg = world.object("Background");
        bg.layout.anchorMin = {0, 0};
        bg.layout.anchorMax = {1, 1};
        bg.layout.size = {0, 0};
        bg.add<kq::Image>().color = c;
        return bg;
    }
    // An object with a plain image at a reference position (centre) and size.
    kq::Object& box(const std::string& name, kq::Vec2 centre, kq::Vec2 size, kq::Color c, kq::Object* parent = nullptr) {
        auto& o = world.object(name, parent);
        o.layout.anchorMin = o.layout.anchorMax = {0, 0};
        o.layout.anchoredPosition = centre;
        o.layout.size = size;
        o.add<kq::Image>().color = c;
        return o;
    }

    // Runs a frame of the scene, draws it and returns what the screen shows.
    kq::sdl::SurfacePtr frame(double dt = kq::Scene::kFrameStep) {
        world.scene->frame(dt);
        return drawn();
    }
    kq::sdl::SurfacePtr drawn() {
        painter.draw(*world.scene, window.pixelWidth(), window.pixelHeight());
        return window.readPixels();
    }
    // Reference point to the pixel it is drawn at.
    std::pair<int, int> at(kq::Vec2 ref) const {
        const kq::sdl::Letterbox box(world.scene->referenceSize(), window.pixelWidth(), window.pixelHeight());
        const kq::Vec2 p = box.toPixels(ref);
        return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
    }

    ContentFolder folder;
    kq::sdl::SdlLibrary sdl;
    kq::sdl::Window window;
    World world;
    kq::sdl::ScenePainter painter;
};

}  // namespace kqtest
