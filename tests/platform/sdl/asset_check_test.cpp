#include <gtest/gtest.h>

#include <fstream>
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
        std::filesystem::create_directories(folder / "sounds");
        std::ofstream wav(folder / "sounds/good.wav", std::ios::binary);
        const unsigned char header[] = {'R', 'I', 'F', 'F', 36 + 200, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
                                        0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0, 16, 0, 'd', 'a', 't', 'a', 200, 0, 0, 0};
        wav.write(reinterpret_cast<const char*>(header), sizeof header);
        wav << std::string(200, '\0');
    }
    assets.sprite("pictures/good.png");
    assets.sound("sounds/good.wav");
    assets.font("fonts/Roboto-Bold.ttf");
    const std::string file = GetParam().file;
    if (file.empty()) {
        EXPECT_EQ(kq::sdl::findUndecodable(assets), "");
        return;
    }
    std::filesystem::create_directories((folder / file).parent_path());
    std::ofstream(folder / file) << "this is no " << file;
    if (file.rfind("pictures/", 0) == 0) assets.sprite(file);
    if (file.rfind("sounds/", 0) == 0) assets.sound(file);
    const std::string problem = kq::sdl::findUndecodable(assets);
    EXPECT_EQ(problem.rfind(file, 0), 0u) << problem;
}

INSTANTIATE_TEST_SUITE_P(Files, AssetCheck,
                         ::testing::Values(Broken{"AllGood", ""}, Broken{"Picture", "pictures/broken.png"},
                                           Broken{"Sound", "sounds/broken.wav"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(AssetCheckFonts, AMissingDefaultFontIsNamedToo) {
    kqtest::ContentFolder folder;
    kq::sdl::SdlLibrary sdl(kq::sdl::SdlLibrary::Video::None);
    std::filesystem::remove(folder / "fonts");
    kq::Assets assets(folder.path());
    EXPECT_EQ(kq::sdl::findUndecodable(assets).rfind("fonts/Roboto-Regular.ttf", 0), 0u);
}

}  // namespace
