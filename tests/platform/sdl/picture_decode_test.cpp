/*
 * Checks the PNG decoder by writing small pictures with known pixels, decoding them with
 * `decodePicture` and comparing the 32-bit ARGB words exactly, with no tolerance. Truecolour and
 * grey files are judged against what `IMG_Load` reads from the same file. Palette files are judged
 * against the colours their writer returns, so that check does not lean on a second decoder. In
 * each test the write comes first and the decoded size is asserted before the pixel loops, which
 * index both sides by the same x and y. The last test damages a written file and expects an error
 * with no surface.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/sdl/picture_file.h"
#include "platform/sdl/resample.h"
#include "support/content_folder.h"

namespace {

namespace fs = std::filesystem;

// Every channel and every alpha level apart from its neighbours.
std::uint32_t argbAt(int x, int y) {
    // Alpha wraps at 256, so it jumps about even in this small picture: x = 6, y = 0 gives 222,
    // and x = 7 gives 259, kept as 3. Pixel (1, 0) as a whole is 0x25050001.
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
    // Converting to a layout without alpha drops the alpha byte, which is how the RGB case gets
    // its three-channel file.
    kq::sdl::SurfacePtr laid(SDL_ConvertSurfaceFormat(argb.get(), format, 0));
    EXPECT_TRUE(laid) << SDL_GetError();
    // A function that returns a value cannot use ASSERT, so it leaves by hand; -1 matches no
    // colour type and fails the caller's own assertion.
    if (!laid) return -1;
    fs::create_directories(file.parent_path());
    EXPECT_EQ(IMG_SavePNG(laid.get(), file.c_str()), 0) << IMG_GetError();
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses round the first iterator make this a string and not a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Byte 25 is the colour type: 8 bytes of signature, 4 of chunk length, 4 of "IHDR", 4 each of
    // width and height and 1 of bit depth come before it.
    return bytes.size() > 25 ? static_cast<unsigned char>(bytes[25]) : -1;
}

// `name` ends up in both the file name and the test's name, so it must be unique in its suite and
// hold only letters, digits and underscores.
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
    // Both sides have to be in one format before their raw words can be compared; the library may
    // load a file in another layout.
    kq::sdl::SurfacePtr theirs(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_EQ(ours->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    ASSERT_EQ(ours->w, theirs->w);
    ASSERT_EQ(ours->h, theirs->h);
    // Mismatches are counted and checked once, so a wrong decode gives one failure and not one for
    // each of 960 pixels.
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

// A PNG of any colour type and depth, written by libpng: every sample a pattern of its place, and, where asked,
// a see-through colour (tRNS) that some pixels have.
void writeKind(const fs::path& file, int type, int depth, bool clearColour, int w = 23, int h = 17) {
    // Any type not named here counts as four channels, so a palette type must not be passed in;
    // `writePalette` handles those.
    const int channels = type == PNG_COLOR_TYPE_GRAY ? 1 : type == PNG_COLOR_TYPE_GRAY_ALPHA ? 2 : type == PNG_COLOR_TYPE_RGB ? 3 : 4;
    // Samples below 8 bits still take a whole byte each in memory; only 16-bit ones take two.
    const int bytes = depth == 16 ? 2 : 1;
    const int top = (1 << depth) - 1;
    fs::create_directories(file.parent_path());
    std::FILE* out = std::fopen(file.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), depth, type, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Spreads the pattern over the range of the depth and wraps it there. For x = 1, y = 0, c = 0
    // it gives 37 * 255 / 97 = 97 at 8 bits and 37 * 3 / 97 = 1 at 2 bits.
    auto sample = [&](int x, int y, int c) { return ((x * 37 + y * 11 + c * 71) * top / 97) % (top + 1); };
    if (clearColour) {
        // The key is the colour of pixel (0, 0), so at least that pixel is see-through. At 8-bit
        // RGB it is (0, 186, 117).
        png_color_16 key{};
        key.red = key.green = key.blue = key.gray = static_cast<png_uint_16>(sample(0, 0, 0));
        if (type == PNG_COLOR_TYPE_RGB) {
            key.green = static_cast<png_uint_16>(sample(0, 0, 1));
            key.blue = static_cast<png_uint_16>(sample(0, 0, 2));
        }
        // Has to be set before `png_write_info`, which writes the chunks that precede the image
        // data. Colour types with an alpha channel of their own may not have this chunk.
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    // Tells libpng that each byte holds one sample, to be squeezed to `depth` bits. Without it the
    // rows would be read as packed already.
    if (depth < 8) png_set_packing(png);
    const std::size_t stride = static_cast<std::size_t>(w * channels * bytes);
    // Sized once, before any row pointer is taken: `rows` points into this buffer until the image
    // is written.
    std::vector<png_byte> pixels(stride * static_cast<std::size_t>(h));
    std::vector<png_bytep> rows;
    for (int y = 0; y < h; ++y) {
        png_bytep row = &pixels[stride * static_cast<std::size_t>(y)];
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < channels; ++c) {
                const int v = sample(x, y, c);
                const std::size_t at = static_cast<std::size_t>((x * channels + c) * bytes);
                if (bytes == 2) {
                    // PNG stores 16-bit samples with the high byte first, and libpng takes them
                    // that way by default.
                    row[at] = static_cast<png_byte>(v >> 8);
                    row[at + 1] = static_cast<png_byte>(v & 0xFF);
                } else {
                    row[at] = static_cast<png_byte>(v);
                }
            }
        }
        rows.push_back(row);
    }
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

// `type` and `depth` must be a pair PNG allows, and `clearColour` is for types without an alpha
// channel.
struct Kind {
    const char* name;
    int type;
    int depth;
    bool clearColour;
};

class OtherPngs : public ::testing::TestWithParam<Kind> {};

// PNGs the tools do not write but content may hold are read through the same bounded decoder, to the same pixels
// the image library reads from them.
TEST_P(OtherPngs, DecodeToWhatTheImageLibraryReads) {
    const Kind& c = GetParam();
    const kqtest::ContentFolder folder;
    const fs::path file = folder / "kind.png";
    writeKind(file, c.type, c.depth, c.clearColour);
    std::string error;
    kq::sdl::SurfacePtr ours = kq::sdl::decodePicture(file, 0, 0, error);
    ASSERT_TRUE(ours) << error;
    kq::sdl::SurfacePtr loaded(IMG_Load(file.c_str()));
    ASSERT_TRUE(loaded) << IMG_GetError();
    kq::sdl::SurfacePtr theirs(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_EQ(ours->w, theirs->w);
    ASSERT_EQ(ours->h, theirs->h);
    int differing = 0;
    for (int y = 0; y < ours->h; ++y) {
        for (int x = 0; x < ours->w; ++x) {
            const Uint32 a = kq::sdl::pixelRow(ours.get(), y)[x];
            const Uint32 b = kq::sdl::pixelRow(theirs.get(), y)[x];
            // Only the first mismatch is printed, with both words in hex and its place; the
            // short-circuit means equal pixels do not advance the count.
            if (a != b && differing++ == 0) ADD_FAILURE() << std::hex << a << " " << b << " at " << std::dec << x << "," << y;
        }
    }
    EXPECT_EQ(differing, 0);
}

// Together these reach each branch of `writeKind`: all four channel counts, packing at 2 bits,
// two-byte samples at 16 bits and the see-through key in the last.
INSTANTIATE_TEST_SUITE_P(Kinds, OtherPngs,
                         ::testing::Values(Kind{"Grey", PNG_COLOR_TYPE_GRAY, 8, false},
                                           Kind{"GreyOfTwoBits", PNG_COLOR_TYPE_GRAY, 2, false},
                                           Kind{"GreyAndAlpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
                                           Kind{"RgbOf16Bits", PNG_COLOR_TYPE_RGB, 16, false},
                                           Kind{"RgbaOf16Bits", PNG_COLOR_TYPE_RGB_ALPHA, 16, false},
                                           Kind{"RgbWithAClearColour", PNG_COLOR_TYPE_RGB, 8, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// A palette PNG of `colours` entries at `depth` bits an index, the first `clear` of them with an alpha of their
// own (a tRNS chunk), written by libpng, interlaced or not; each pixel's index picks its entry in turn.
std::vector<std::uint32_t> writePalette(const fs::path& file, int depth, int colours, int clear, bool interlaced, int w,
                                        int h) {
    // `colours` may be at most 2 to the power of `depth`, and `clear` at most `colours`.
    std::vector<png_color> palette(static_cast<std::size_t>(colours));
    std::vector<png_byte> alpha(static_cast<std::size_t>(clear));
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(colours));
    for (int i = 0; i < colours; ++i) {
        const auto c = static_cast<std::size_t>(i);
        // The casts wrap at 256: entry 20 is (4, 115, 108). As 13 is odd, no two of up to 256
        // entries share a red, so a wrongly read index shows up as a wrong colour.
        palette[c] = {static_cast<png_byte>(i * 13), static_cast<png_byte>(255 - i * 7), static_cast<png_byte>(i * 31)};
        // Alpha climbs from 0 at the first entry to 255 at the last clear one: with 200 of them,
        // entry 100 gets 25500 / 199 = 128. The `max` avoids dividing by zero when there is just
        // one, which becomes fully transparent.
        const std::uint32_t a = i < clear ? static_cast<std::uint32_t>(i * 255 / std::max(clear - 1, 1)) : 255u;
        if (i < clear) alpha[c] = static_cast<png_byte>(a);
        // The colour is kept unscaled even where alpha is 0, so the decoder must keep it too.
        argb[c] = (a << 24) | (static_cast<std::uint32_t>(palette[c].red) << 16) |
                  (static_cast<std::uint32_t>(palette[c].green) << 8) | palette[c].blue;
    }
    std::vector<std::uint32_t> expected;
    fs::create_directories(file.parent_path());
    std::FILE* out = std::fopen(file.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), depth, PNG_COLOR_TYPE_PALETTE,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette.data(), colours);
    // Entries past the end of this chunk are opaque by the PNG standard, which is why a shorter
    // list than the palette is enough.
    if (clear > 0) png_set_tRNS(png, info, alpha.data(), clear, nullptr);
    png_write_info(png, info);
    png_set_packing(png);  // one index a byte here, packed to `depth` bits in the file
    std::vector<png_byte> indices(static_cast<std::size_t>(w * h));
    std::vector<png_bytep> rows;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // For a 37 × 9 picture the highest sum is 36 * 3 + 8 * 5 = 148, so larger palettes are
            // used no further than entry 148.
            const int i = (x * 3 + y * 5) % colours;
            indices[static_cast<std::size_t>(y * w + x)] = static_cast<png_byte>(i);
            expected.push_back(argb[static_cast<std::size_t>(i)]);
        }
        rows.push_back(&indices[static_cast<std::size_t>(y * w)]);
    }
    png_write_image(png, rows.data());  // every pass of an interlaced one
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    return expected;
}

struct Palette {
    const char* name;
    int depth;
    int colours;
    int clear;
    bool interlaced;
};

class PalettePngs : public ::testing::TestWithParam<Palette> {};

// What our tools write for most pictures: every pixel comes out as its palette entry, alpha and all.
TEST_P(PalettePngs, DecodeToTheirEntries) {
    const Palette& c = GetParam();
    const kqtest::ContentFolder folder;
    const fs::path file = folder / (std::string(c.name) + ".png");
    // With 37 pixels a row, depths below 8 end partway through a byte: at 1 bit a row is five
    // bytes with three bits unused.
    const std::vector<std::uint32_t> expected = writePalette(file, c.depth, c.colours, c.clear, c.interlaced, 37, 9);
    std::string error;
    kq::sdl::SurfacePtr ours = kq::sdl::decodePicture(file, 0, 0, error);
    ASSERT_TRUE(ours) << error;
    ASSERT_EQ(ours->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    ASSERT_EQ(ours->w, 37);
    ASSERT_EQ(ours->h, 9);
    int differing = 0;
    for (int y = 0; y < ours->h; ++y) {
        for (int x = 0; x < ours->w; ++x) {
            differing += kq::sdl::pixelRow(ours.get(), y)[x] != expected[static_cast<std::size_t>(y * 37 + x)] ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);

    // Asked for premultiplied colours, the palette's are scaled: every pixel as premultiplying it would make it.
    kq::sdl::SurfacePtr scaled = kq::sdl::decodePicture(file, kq::readPictureHeader(file), 0, 0, error,
                                                        kq::sdl::Alpha::Premultiplied);
    ASSERT_TRUE(scaled) << error;
    // Works in place, so it has to come after the comparison with the unscaled entries above.
    kq::sdl::premultiply(ours.get());
    differing = 0;
    for (int y = 0; y < ours->h; ++y) {
        for (int x = 0; x < ours->w; ++x) differing += kq::sdl::pixelRow(ours.get(), y)[x] != kq::sdl::pixelRow(scaled.get(), y)[x];
    }
    EXPECT_EQ(differing, 0);
}

// With no clear entries the chunk is left out. The 2-bit case has two, whose alphas come out as 0
// and 255.
INSTANTIATE_TEST_SUITE_P(Kinds, PalettePngs,
                         ::testing::Values(Palette{"SeeThrough256", 8, 256, 200, false}, Palette{"Opaque200", 8, 200, 0, false},
                                           Palette{"OneClearOf16At4Bits", 4, 16, 1, false},
                                           Palette{"TwoColoursAt1Bit", 1, 2, 0, false},
                                           Palette{"InterlacedSeeThrough", 8, 100, 60, true},
                                           Palette{"InterlacedAt2Bits", 2, 4, 2, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// One changed byte in the middle of the image data is damage, found by the chunk's checksum: no picture at all.
TEST(DamagedPng, AChangedByteInTheImageDataIsAnError) {
    const kqtest::ContentFolder folder;
    const fs::path file = folder / "damaged.png";
    ASSERT_EQ(writeAs(file, SDL_PIXELFORMAT_ARGB8888), 6);
    std::string bytes;
    {
        // The inner block closes the reader before the same file is opened for writing.
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto data = bytes.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    // Skips the four letters of the type, then goes a third of the remaining length into the data.
    // With 1000 bytes of data in one chunk, 1020 remain and byte 340 is hit, well short of the
    // checksum. Flipping one bit keeps the length, and a CRC-32 catches any single-bit change.
    bytes[data + 4 + (bytes.size() - data) / 3] ^= 0x10;
    // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed
    // before the decoder opens the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    std::string error;
    EXPECT_FALSE(kq::sdl::decodePicture(file, 0, 0, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
