/*
 * Checks how --ads is parsed: its default, the four accepted words, and the exact error for a
 * wrong, missing or empty value.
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
        const auto r = parseCommandLine({"--ads", name, "--headless"});
        EXPECT_EQ(r.error, "") << name;
        EXPECT_EQ(r.options.ads, fill) << name;
        EXPECT_TRUE(r.options.headless) << "the options after it still count";
    }
}

TEST(CommandLineAds, AnUnknownFillIsAUsageErrorThatListsTheFills) {
    // Matching is case-sensitive, so "FULL" is refused although "full" is accepted, and the
    // message quotes the word as typed. An empty value counts as a missing one.
    EXPECT_EQ(parseCommandLine({"--ads", "FULL"}).error, "--ads needs one of full|none|flaky|slow, not \"FULL\"");
    EXPECT_EQ(parseCommandLine({"--ads"}).error, "--ads needs a value");
    EXPECT_EQ(parseCommandLine({"--ads", ""}).error, "--ads needs a value");
    EXPECT_NE(kavren::app::usage().find("--ads FILL"), std::string::npos);
}

}  // namespace
