/*
 * Checks from a table that an absolute data folder wins, that an unset, empty or relative one
 * gives way to .local/share under an absolute home, and that with neither the path is empty.
 */
#include <gtest/gtest.h>

#include "platform/store_path.h"

TEST(StorePath, FollowsTheDataFolderRules) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data", "/home/ana", "/data/kavren-quiz/progress.db"},
        {nullptr, "/home/ana", "/home/ana/.local/share/kavren-quiz/progress.db"},
        {"", "/home/ana", "/home/ana/.local/share/kavren-quiz/progress.db"},
        {"relative/data", "/home/ana", "/home/ana/.local/share/kavren-quiz/progress.db"},
        {nullptr, "relative", ""},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        // A null pointer must not be streamed as text, so the message prints "(unset)" for it.
        EXPECT_EQ(kq::defaultStorePath(c.xdgDataHome, c.home).string(), c.expected)
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}
