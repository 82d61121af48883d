/*
 * Feeds argument lists straight to parseCommandLine and compares the parsed options or the exact
 * error text; no game is started. The first two tests cover --ads and its named fills, the last
 * --ads-cap and its range. Both options are also looked up in the usage text.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace {

using kavren::app::parseCommandLine;

TEST(CommandLineAds, TheFillIsFullUnlessTheCommandLineNamesAnother) {
    EXPECT_EQ(parseCommandLine({}).options.ads, kq::AdFill::Full);
    const std::pair<const char*, kq::AdFill> cases[] = {
        {"full", kq::AdFill::Full}, {"none", kq::AdFill::None}, {"flaky", kq::AdFill::Flaky}, {"slow", kq::AdFill::Slow}};
    for (const auto& [name, fill] : cases) {
        // The flag after the name shows that --ads takes exactly one argument and that parsing
        // goes on behind it.
        const auto r = parseCommandLine({"--ads", name, "--headless"});
        EXPECT_EQ(r.error, "") << name;
        EXPECT_EQ(r.options.ads, fill) << name;
        EXPECT_TRUE(r.options.headless) << "the options after it still count";
    }
}

TEST(CommandLineAds, AnUnknownFillIsAUsageErrorThatListsTheFills) {
    // Fill names are matched by case: "full" is accepted above, "FULL" is not.
    EXPECT_EQ(parseCommandLine({"--ads", "FULL"}).error, "--ads needs one of full|none|flaky|slow, not \"FULL\"");
    EXPECT_EQ(parseCommandLine({"--ads"}).error, "--ads needs a value");
    EXPECT_EQ(parseCommandLine({"--ads", ""}).error, "--ads needs a value");
    EXPECT_NE(kavren::app::usage().find("--ads FILL"), std::string::npos);
}

TEST(CommandLineAds, TheCapIsNinetySecondsUnlessTheCommandLineSetsAnother) {
    EXPECT_EQ(parseCommandLine({}).options.adsCap, 90.0);
    EXPECT_EQ(parseCommandLine({"--ads-cap", "0"}).options.adsCap, 0.0);
    EXPECT_EQ(parseCommandLine({"--ads-cap", "12.5"}).options.adsCap, 12.5);
    // Bad values fall outside the range (-1, 1e9), are not finite (nan, inf), or are not wholly a
    // number (soon, 90s).
    for (const char* bad : {"-1", "soon", "1e9", "nan", "inf", "90s"}) {
        EXPECT_EQ(parseCommandLine({"--ads-cap", bad}).error,
                  std::string("--ads-cap needs a number of seconds from 0 (no cap) to 86400, not \"") + bad + "\"")
            << bad;
    }
    EXPECT_EQ(parseCommandLine({"--ads-cap"}).error, "--ads-cap needs a value");
    EXPECT_NE(kavren::app::usage().find("--ads-cap SECONDS"), std::string::npos);
}

}  // namespace
