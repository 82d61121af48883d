#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <fstream>
#include <iterator>

#include "platform/sdl/picture_file.h"
#include "support/content_folder.h"

namespace {

namespace fs = std::filesystem;

// Every channel and every alpha level apart from its neighbours.
std::uint32_t argbAt(int x, int y) {
    const auto a = static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF);
    return (a << 24) | (static_cast<std::uint32_t>(x * 5 & 0xFF) << 16) | (static_cast<std::uint32_t>(y * 7 & 0xFF) << 8) |
           static_cast<std::uint32_t>((x ^ y) & 0xFF);
}

// A PNG of the given SDL layout, and the colour type its header says it was written with.
int writeAs(const fs::path& file, Uint32 format) {
    kq::sdl::SurfacePtr argb = kq::sdl::makeSurface(40, 24);
    for (int y = 0; y < argb->h; ++y) {
        for (int x = 0; x < argb->w; ++x) kq::sdl::pixelRow(argb.get(), y)[x] = argbAt(x, y);
    }
    kq::sdl::SurfacePtr laid(SDL_ConvertSurfaceFormat(argb.get(), format, 0));
    EXPECT_TRUE(laid) << SDL_GetError();
    if (!laid) return -1;
    fs::create_directories(file.parent_path());
    EXPECT_EQ(IMG_SavePNG(laid.get(), file.c_str()), 0) << IMG_GetError();
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.size() > 25 ? static_cast<unsigned char>(bytes[25]) : -1;
}

struct Layout {
    const char* name;
    Uint32 format;
    int colourType;  // as written: 2 RGB, 6 RGBA
};

class PngLayouts : public ::testing::TestWithParam<Layout> {};

// What the game decodes is, pixel for pixel, what SDL_image reads from the same file, whichever way it is decoded.
TEST_P(PngLayouts, DecodeToTheSamePixelsAsTheImageLibrary) {
    const Layout& c = GetParam();
    const kqtest::ContentFolder folder;
    const fs::path file = folder / (std::string(c.name) + ".png");
    ASSERT_EQ(writeAs(file, c.format), c.colourType);
    std::string error;
    kq::sdl::SurfacePtr ours = kq::sdl::decodePicture(file, 0, 0, error);
    ASSERT_TRUE(ours) << error;
    kq::sdl::SurfacePtr loaded(IMG_Load(file.c_str()));
    ASSERT_TRUE(loaded);
    kq::sdl::SurfacePtr theirs(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_EQ(ours->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    ASSERT_EQ(ours->w, theirs->w);
    ASSERT_EQ(ours->h, theirs->h);
    int differing = 0;
    for (int y = 0; y < ours->h; ++y) {
        for (int x = 0; x < ours->w; ++x) {
            differing += kq::sdl::pixelRow(ours.get(), y)[x] != kq::sdl::pixelRow(theirs.get(), y)[x] ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PngLayouts,
                         ::testing::Values(Layout{"Rgba", SDL_PIXELFORMAT_ARGB8888, 6}, Layout{"Rgb", SDL_PIXELFORMAT_RGB24, 2}),
                         [](const auto& p) { return std::string(p.param.name); });

// One changed byte in the middle of the image data is damage, found by the chunk's checksum: no picture at all.
TEST(DamagedPng, AChangedByteInTheImageDataIsAnError) {
    const kqtest::ContentFolder folder;
    const fs::path file = folder / "damaged.png";
    ASSERT_EQ(writeAs(file, SDL_PIXELFORMAT_ARGB8888), 6);
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto data = bytes.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    bytes[data + 4 + (bytes.size() - data) / 3] ^= 0x10;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    std::string error;
    EXPECT_FALSE(kq::sdl::decodePicture(file, 0, 0, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
