/*
 * Lays out small folder trees on disk and checks which one the content lookup picks for a given
 * --data value and program path. Each tree holds an empty program file, because the lookup works
 * from where the program sits. A result carries either a folder or an error, and the tests cover
 * both, then the making of the folder for the preferences file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/content_lookup.h"
#include "app/program_run.h"
#include "app/runtime.h"

namespace {

namespace fs = std::filesystem;
using kavren::app::findContent;

// A scratch desk with a program file in bin/ and whichever content folders a case lays out.
struct Desk {
    kqtest::ContentFolder scratch;
    // Refers into scratch, so scratch must stay declared above it: members are initialised in the
    // order of their declaration.
    const fs::path& root = scratch.path();
    Desk() {
        fs::create_directories(root / "bin");
        std::ofstream(root / "bin/kavren-quiz") << "";
    }
    fs::path program() const { return root / "bin/kavren-quiz"; }
    void content(const std::string& dir, bool withScene = true) const {
        fs::create_directories(root / dir / "scenes");
        // Without a scene the folder still gets its empty scenes/ subfolder, so it is the missing
        // file that makes the lookup pass it over.
        if (withScene) std::ofstream(root / dir / kavren::app::kSceneFile) << "objects: []\n";
    }
};

TEST(ContentLookup, TakesTheFirstFolderThatHoldsAScene) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, bool>> folders;  // laid out under the desk; bool: has a scene
        std::string named;                                   // --data, relative to the desk
        std::string found;                                   // relative to the desk
    };
    const std::vector<Case> cases = {
        {"the command line wins over everything", {{"mine", true}, {"bin/data", true}, {"share/kavren-quiz", true}},
         "mine", "mine"},
        {"a run from the build tree uses the build's copy", {{"bin/data", true}, {"share/kavren-quiz", true}}, "",
         "bin/data"},
        {"an installed tree uses its share folder", {{"share/kavren-quiz", true}}, "", "share/kavren-quiz"},
        {"a data folder without a scene is passed over", {{"bin/data", false}, {"share/kavren-quiz", true}}, "",
         "share/kavren-quiz"},
    };
    for (const Case& c : cases) {
        // A new desk for each case, so folders laid out for one cannot be found by the next.
        Desk d;
        for (const auto& [dir, scene] : c.folders) d.content(dir, scene);
        const auto r = findContent(c.named.empty() ? "" : (d.root / c.named).string(), d.program());
        EXPECT_EQ(r.error, "") << c.what;
        // Compares the folders on disk, not their spelling, so a path that goes through
        // bin/../share still matches.
        EXPECT_TRUE(fs::equivalent(r.dir, d.root / c.found)) << c.what << ": " << r.dir;
    }
}

TEST(ContentLookup, SaysWhatIsWrongInOneLine) {
    Desk d;
    d.content("empty", false);
    // The folder beside the program exists but has no scene, so the case without --data finds
    // nothing and has to name the places it tried.
    d.content("bin/data", false);
    struct Case {
        std::string named;
        std::string program;
        std::vector<std::string> says;
    };
    // The third case names a plain file, which is reported like a folder that does not exist. The
    // last has no program path to search from, and its message must still point to --data.
    const std::vector<Case> cases = {
        {(d.root / "nowhere").string(), d.program().string(), {"--data", "nowhere", "no such folder"}},
        {(d.root / "empty").string(), d.program().string(), {"not a content folder", "scenes/main.yaml"}},
        {(d.root / "bin/kavren-quiz").string(), d.program().string(), {"no such folder"}},
        {"", d.program().string(), {"bin/data", "share/kavren-quiz", "--data DIR"}},
        {"", "", {"--data DIR"}},
    };
    for (const Case& c : cases) {
        const auto r = findContent(c.named, c.program);
        EXPECT_TRUE(r.dir.empty()) << c.named;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
        for (const std::string& part : c.says) EXPECT_NE(r.error.find(part), std::string::npos) << r.error;
    }
}

TEST(ContentLookup, TheInstalledFolderIsFoundRelativeToTheProgram) {
    // Nothing absolute is compiled in: the same binary finds its content under whatever prefix it sits.
    EXPECT_FALSE(fs::path(KQ_DATA_FROM_BIN).is_absolute()) << KQ_DATA_FROM_BIN;
    for (const char* prefix : {"usr", "opt/games/kavren", "home/player/.local"}) {
        Desk d;
        fs::create_directories(d.root / prefix / "bin");
        // The lookup is given the path of this copy, so only the share folder under the same
        // prefix can match.
        fs::copy_file(d.program(), d.root / prefix / "bin/kavren-quiz");
        d.content(std::string(prefix) + "/share/kavren-quiz");
        const auto r = findContent("", d.root / prefix / "bin/kavren-quiz");
        ASSERT_EQ(r.error, "") << prefix;
        EXPECT_TRUE(fs::equivalent(r.dir, d.root / prefix / "share/kavren-quiz")) << r.dir;
    }
}

TEST(ContentLookup, APrefsFolderIsMadeOrRefused) {
    Desk d;
    // Both missing levels, deep and deep/er, are made in one call.
    EXPECT_EQ(kavren::app::preparePrefsFolder(d.root / "deep/er/prefs.db"), "");
    EXPECT_TRUE(fs::is_directory(d.root / "deep/er"));
    EXPECT_EQ(kavren::app::preparePrefsFolder("prefs.db"), "") << "the working folder needs nothing made";
    // Here the parent of prefs.db is the program file itself, so no folder can be made there.
    const std::string blocked = kavren::app::preparePrefsFolder(d.program() / "prefs.db");
    EXPECT_NE(blocked.find("--prefs"), std::string::npos) << blocked;
    EXPECT_NE(blocked.find("cannot be made"), std::string::npos) << blocked;
}

}  // namespace
