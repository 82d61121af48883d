/*
 * Runs a table of environments through defaultPreferencesPath and compares the paths. The lookup
 * reads from the table instead of the process environment, so the machine running the test has no
 * say in the result.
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

TEST(PreferencesPath, FollowsTheXdgDataFolderRules) {
    struct Case {
        std::map<std::string, std::string> environment;
        fs::path expected;
    };
    // An absolute XDG_DATA_HOME comes first, then an absolute HOME with .local/share added. Empty
    // and relative values count as absent, and with neither left the path is relative.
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
        // Keeps an absent variable (nullopt) apart from one set to an empty string.
        const auto lookup = [&c](const std::string& name) -> std::optional<std::string> {
            auto it = c.environment.find(name);
            if (it == c.environment.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(kq::defaultPreferencesPath(lookup), c.expected) << c.expected;
    }
}

}  // namespace
