#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "headless.h"
#include "platform/sdl/asset_check.h"

namespace {

struct Broken {
    const char* name;
    const char* file;  // the one written as garbage; everything else is good
};

class AssetCheck : public ::testing::TestWithParam<Broken> {};

TEST_P(AssetCheck, NamesTheFirstFileThatWillNotDecode) {
    kqtest::ContentFolder folder;
    kq::sdl::SdlLibrary sdl(kq::sdl::SdlLibrary::Video::None);
    kq::Assets assets(folder.path());
    kqtest::writePng(folder / "pictures/good.png", 4, 4, [](int, int) { return 0xFF336699u; });
    {
        // A tenth of a second of silence, as a WAV.
        const unsigned char header[] = {'R', 'I', 'F', 'F', 36 + 200, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
                                        0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0, 16, 0, 'd', 'a', 't', 'a', 200, 0, 0, 0};
        folder.write("sounds/good.wav", std::string(reinterpret_cast<const char*>(header), sizeof header) + std::string(200, '\0'));
    }
    assets.sprite("pictures/good.png");
    assets.sound("sounds/good.wav");
    assets.font("fonts/Roboto-Bold.ttf");
    const std::string file = GetParam().file;
    if (file.empty()) {
        EXPECT_EQ(kq::sdl::findUndecodable(assets), "");
        return;
    }
    folder.write(file, "this is no " + file);
    // Told at the place in the content that names the file.
    const bool picture = file.rfind("pictures/", 0) == 0;
    if (picture) assets.sprite(file, {"banks/q.yaml", 9});
    if (!picture) assets.sound(file, {"scenes/s.yaml", 4});
    const std::string problem = kq::sdl::findUndecodable(assets);
    const std::string expected = picture ? "banks/q.yaml:9: expected a picture the game can decode, found \"" + file + "\" ("
                                         : "scenes/s.yaml:4: expected a sound the game can decode, found \"" + file + "\" (";
    EXPECT_EQ(problem.rfind(expected, 0), 0u) << problem;
}

INSTANTIATE_TEST_SUITE_P(Files, AssetCheck,
                         ::testing::Values(Broken{"AllGood", ""}, Broken{"Picture", "pictures/broken.png"},
                                           Broken{"Sound", "sounds/broken.wav"}),
                         [](const auto& p) { return std::string(p.param.name); });

// A JPEG is judged as the game reads it, every row and the end marker: damage anywhere, the tail cut off included
// (which other decoders show with a grey bottom), names the file. Pictures of other kinds, named as JPEGs or
// not, are told apart by their bytes as the game tells them.
struct Jpeg {
    const char* name;
    const char* file;
    bool png;                            // written as a PNG, whatever its name
    void (*damage)(std::string& bytes);  // null: left whole
};

class AssetCheckJpeg : public ::testing::TestWithParam<Jpeg> {};

TEST_P(AssetCheckJpeg, NamesAPictureTheGameWouldNotDraw) {
    const Jpeg& c = GetParam();
    kqtest::ContentFolder folder;
    kq::sdl::SdlLibrary sdl(kq::sdl::SdlLibrary::Video::None);
    kq::Assets assets(folder.path());
    const auto file = folder / c.file;
    if (c.png) {
        kqtest::writePng(file, 64, 48, [](int x, int y) { return 0xFF000000u | static_cast<std::uint32_t>(x * 4 << 16 | y * 5); });
    } else {
        kqtest::writeJpeg(file, 300, 200, [](int x, int y) { return static_cast<std::uint32_t>((x * 255 / 300) << 16 | (y * 255 / 200) << 8 | ((x / 20 + y / 20) % 2) * 200); });
    }
    if (c.damage != nullptr) {
        std::string bytes;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        c.damage(bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    assets.sprite(c.file);
    const std::string problem = kq::sdl::findUndecodable(assets);
    if (c.damage == nullptr) {
        EXPECT_EQ(problem, "") << c.name;
    } else {
        EXPECT_EQ(problem.rfind(c.file, 0), 0u) << c.name << ": " << problem;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Damages, AssetCheckJpeg,
    ::testing::Values(Jpeg{"Whole", "pictures/bg.jpg", false, nullptr}, Jpeg{"APngNamedJpg", "pictures/bg.jpg", true, nullptr},
                      Jpeg{"CutHalfWay", "pictures/bg.jpg", false, [](std::string& b) { b.resize(b.size() / 2); }},
                      Jpeg{"NoEndMarker", "pictures/bg.jpg", false, [](std::string& b) { b.resize(b.size() - 2); }},
                      Jpeg{"CutInTheHeader", "pictures/bg.jpg", false, [](std::string& b) { b.resize(b.find("\xFF\xDA") / 2); }},
                      Jpeg{"MarkersInTheMiddle", "pictures/bg.jpg", false,
                           [](std::string& b) { b.replace(b.size() / 2, 8, "\xFF\xD9\xFF\xD9\xFF\xD9\xFF\xD9"); }},
                      Jpeg{"APngCutShort", "pictures/icon.png", true, [](std::string& b) { b.resize(b.size() * 2 / 3); }}),
    [](const auto& p) { return std::string(p.param.name); });

// The content's own copy comes before the system's: a broken one is named, not passed over.
TEST(AssetCheckFonts, ABrokenDefaultFontInTheContentIsNamedToo) {
    kqtest::ContentFolder folder;
    kq::sdl::SdlLibrary sdl(kq::sdl::SdlLibrary::Video::None);
    kq::Assets assets(folder.path());
    EXPECT_EQ(kq::sdl::findUndecodable(assets), "");
    folder.write("fonts/Roboto-Regular.ttf", "no font");
    EXPECT_EQ(kq::sdl::findUndecodable(assets).rfind("fonts/Roboto-Regular.ttf: expected a font the game can open, found", 0), 0u)
        << kq::sdl::findUndecodable(assets);
}

// The check trusts the header the load kept, as playing and drawing do: a file that has changed since is refused
// for not being what that header said, not judged afresh.
std::string silentWav(std::uint32_t rate) {
    std::string b = "RIFF";
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) b += static_cast<char>(v >> (8 * i) & 0xFF); };
    auto u16 = [&](std::uint16_t v) { b += static_cast<char>(v & 0xFF); b += static_cast<char>(v >> 8); };
    u32(36 + 200);
    b += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    b += "data";
    u32(200);
    return b + std::string(200, '\0');
}

TEST(AssetCheck, AFileChangedSinceItsLoadIsRefused) {
    for (const bool picture : {true, false}) {
        kqtest::ContentFolder folder;
        kq::sdl::SdlLibrary sdl(kq::sdl::SdlLibrary::Video::None);
        kq::Assets assets(folder.path());
        if (picture) {
            kqtest::writePng(folder / "pictures/face.png", 4, 4, [](int, int) { return 0xFF336699u; });
            assets.sprite("pictures/face.png", {"banks/q.yaml", 9}, kq::readPictureHeader(folder / "pictures/face.png"));
            kqtest::writePng(folder / "pictures/face.png", 8, 4, [](int, int) { return 0xFF336699u; });
        } else {
            folder.write("sounds/ding.wav", silentWav(44100));
            assets.sound("sounds/ding.wav", {"scenes/s.yaml", 4}, kq::readWavHeader(folder / "sounds/ding.wav"));
            folder.write("sounds/ding.wav", silentWav(22050));
        }
        const std::string problem = kq::sdl::findUndecodable(assets);
        EXPECT_EQ(problem.rfind(picture ? "banks/q.yaml:9: expected a picture" : "scenes/s.yaml:4: expected a sound", 0), 0u) << problem;
        EXPECT_NE(problem.find("not " + std::string(picture ? "the size " : "what ") + "its header says"), std::string::npos) << problem;
    }
}

}  // namespace

// A picture's size is judged from its header, before a byte of it is decoded: a hundred-byte file claiming to be
// huge is refused at once, a real picture at the limit passes.
struct Claimed {
    const char* name;
    std::uint32_t w, h;
    bool real;  // a real picture of that size, not a small file claiming it
    bool refused;
};

class PictureSizeLimit : public ::testing::TestWithParam<Claimed> {};

TEST_P(PictureSizeLimit, IsReadFromTheHeaderBeforeDecoding) {
    const Claimed& c = GetParam();
    kqtest::ContentFolder folder;
    kq::sdl::SdlLibrary sdl(kq::sdl::SdlLibrary::Video::None);
    kq::Assets assets(folder.path());
    const auto file = folder / "pictures/huge.png";
    if (c.real) {
        kqtest::writePng(file, static_cast<int>(c.w), static_cast<int>(c.h), [](int x, int) { return 0xFF000000u | static_cast<std::uint32_t>(x); });
    } else {
        kqtest::writeClaimingPng(file, c.w, c.h);
        ASSERT_LE(std::filesystem::file_size(file), 100u);
    }
    assets.sprite("pictures/huge.png");
    const std::string problem = kq::sdl::findUndecodable(assets);
    if (!c.refused) {
        EXPECT_EQ(problem, "") << c.name;
        return;
    }
    EXPECT_EQ(problem.rfind("pictures/huge.png", 0), 0u) << problem;
    EXPECT_NE(problem.find(std::to_string(c.w) + "x" + std::to_string(c.h)), std::string::npos) << problem;
    EXPECT_NE(problem.find("more than 4096 on a side"), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(Sizes, PictureSizeLimit,
                         ::testing::Values(Claimed{"ThirtyThousandSquare", 30000, 30000, false, true},
                                           Claimed{"OneTooWide", 4097, 1, false, true}, Claimed{"OneTooTall", 1, 4097, false, true},
                                           Claimed{"AtTheLimit", 4096, 2, true, false},
                                           Claimed{"FourBillionWide", 0xFFFFFFF0u, 8, false, true}),
                         [](const auto& p) { return std::string(p.param.name); });
