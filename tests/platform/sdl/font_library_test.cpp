/*
 * Asks a FontLibrary over a test's own content folder for faces by file name and size, then looks
 * at the face and the log. A file that is missing or no font must give null and a single log line;
 * a good font must give a face that fits each size asked for.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "headless.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/sdl_library.h"

namespace {

struct FontCase {
    const char* name;
    const char* file;
    const char* bytes;  // written to the file first; null writes none
};

class FontFiles : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontFiles, AFontThatCannotBeReadIsLoggedOnceAndGivesNoFace) {
    kqtest::ContentFolder folder;
    kq::sdl::SdlLibrary sdl(kq::sdl::SdlLibrary::Video::None);
    kqtest::RecordingLog log;
    // An empty string still creates the file, with no bytes in it, while null leaves the folder
    // without one.
    if (GetParam().bytes != nullptr) std::ofstream(folder / GetParam().file, std::ios::binary) << GetParam().bytes;
    kq::sdl::FontLibrary fonts(folder.path(), log);
    // The failure has to be remembered by file and not by size: 40 differs from 20, yet adds no
    // second line.
    for (int size : {20, 40, 20}) EXPECT_EQ(fonts.font(GetParam().file, size), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(GetParam().file), std::string::npos) << log.lines[0];
}

INSTANTIATE_TEST_SUITE_P(Broken, FontFiles,
                         ::testing::Values(FontCase{"Missing", "none.ttf", nullptr}, FontCase{"Empty", "empty.ttf", ""},
                                           FontCase{"NotAFont", "text.ttf", "just some words, no tables"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(FontLibrary, AShippedFontIsAtEachSizeAskedFor) {
    kqtest::ContentFolder folder;
    kq::sdl::SdlLibrary sdl(kq::sdl::SdlLibrary::Video::None);
    kqtest::RecordingLog log;
    kq::sdl::FontLibrary fonts(folder.path(), log);
    TTF_Font* small = fonts.font(kq::sdl::FontLibrary::kDefaultFont, 20);
    ASSERT_NE(small, nullptr);
    const int smallHeight = TTF_FontHeight(small);
    TTF_Font* big = fonts.font(kq::sdl::FontLibrary::kDefaultFont, 60);
    ASSERT_NE(big, nullptr);
    // Three times the size has to give more than twice the height, which leaves room for rounding.
    EXPECT_GT(TTF_FontHeight(big), 2 * smallHeight);
    EXPECT_EQ(TTF_FontHeight(fonts.font(kq::sdl::FontLibrary::kDefaultFont, 20)), smallHeight);
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
