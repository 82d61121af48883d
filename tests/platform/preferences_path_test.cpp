/*
 * Checks how the preferences file and the window place file are located from environment variables
 * alone. Each test runs a table of made-up environments through a lookup function, so the real
 * environment of the machine plays no part. The two tables share most of their rules but read
 * different variables and part ways when HOME is of no use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/preferences_path.h"

namespace {

namespace fs = std::filesystem;

// An environment of just these variables.
kq::EnvironmentLookup lookupIn(const std::map<std::string, std::string>& environment) {
    // The map is captured by copy, so the lookup stays valid after the caller's map is gone. A
    // missing name gives nullopt, which keeps it distinct from a variable that is set.
    return [environment](const std::string& name) -> std::optional<std::string> {
        auto it = environment.find(name);
        if (it == environment.end()) return std::nullopt;
        return it->second;
    };
}

TEST(PreferencesPath, FollowsTheXdgDataFolderRules) {
    struct Case {
        std::map<std::string, std::string> environment;
        fs::path expected;
    };
    // A relative XDG_DATA_HOME such as data/u is passed over in favour of HOME. If HOME is
    // relative too, the result is a path relative to the working directory.
    const std::vector<Case> cases{
        {{{"XDG_DATA_HOME", "/data/u"}, {"HOME", "/home/u"}}, "/data/u/kavren-quiz/prefs.db"},
        {{{"HOME", "/home/u"}}, "/home/u/.local/share/kavren-quiz/prefs.db"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share/kavren-quiz/prefs.db"},
        {{{"XDG_DATA_HOME", "data/u"}, {"HOME", "/home/u"}}, "/home/u/.local/share/kavren-quiz/prefs.db"},
        {{{"HOME", ""}}, "kavren-quiz/prefs.db"},
        {{{"HOME", "home/u"}}, "kavren-quiz/prefs.db"},
        {{}, "kavren-quiz/prefs.db"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kq::defaultPreferencesPath(lookupIn(c.environment)), c.expected) << c.expected;
    }
}

TEST(PreferencesPath, TheWindowsPlaceFollowsTheXdgStateFolderRules) {
    struct Case {
        std::map<std::string, std::string> environment;
        fs::path expected;
    };
    // XDG_DATA_HOME has no say here: with it set to /data/u the place is still under
    // /home/u/.local/state.
    const std::vector<Case> cases{
        {{{"XDG_STATE_HOME", "/state/u"}, {"XDG_DATA_HOME", "/data/u"}, {"HOME", "/home/u"}},
         "/state/u/kavren-quiz/window"},
        {{{"XDG_DATA_HOME", "/data/u"}, {"HOME", "/home/u"}}, "/home/u/.local/state/kavren-quiz/window"},
        {{{"XDG_STATE_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/state/kavren-quiz/window"},
        {{{"XDG_STATE_HOME", "state/u"}, {"HOME", "/home/u"}}, "/home/u/.local/state/kavren-quiz/window"},
        {{{"HOME", "home/u"}}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kq::defaultWindowPlacePath(lookupIn(c.environment)), c.expected) << c.expected;
    }
}

}  // namespace
