#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The layers of src/ as CMake builds them: each a library of its folders, using the layers it names. The compiler
// keeps a layer from calling what it does not link, but every layer sees every header under src/ (and SDL's, once
// anything links SDL), so this holds each include to the layer graph.

namespace {

namespace fs = std::filesystem;

struct Layer {
    std::vector<std::string> folders;
    std::vector<std::string> uses;
};

std::vector<std::string> split(const std::string& list) {
    std::vector<std::string> out;
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ',');) {
        if (!item.empty()) out.push_back(item);
    }
    return out;
}

class Layering : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(KQ_LAYERS_FILE);
        ASSERT_TRUE(in) << KQ_LAYERS_FILE;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string name, folders, uses;
            words >> name >> folders >> uses;
            if (name.empty()) continue;
            layers[name] = {split(folders), split(uses)};
            for (const auto& f : layers[name].folders) layerOfFolder[f] = name;
        }
    }

    // Every layer `name` builds on, directly or through another.
    std::set<std::string> below(const std::string& name) const {
        std::set<std::string> seen;
        std::vector<std::string> todo{name};
        while (!todo.empty()) {
            const std::string l = todo.back();
            todo.pop_back();
            const auto it = layers.find(l);
            if (it == layers.end()) continue;
            for (const auto& u : it->second.uses) {
                if (seen.insert(u).second) todo.push_back(u);
            }
        }
        return seen;
    }

    // The layer an include belongs to: a header of src/ by its folder, a library's header by the layer that links
    // the library. Empty for the standard library and for anything else outside src/.
    std::string layerOfInclude(const std::string& header, bool quoted) const {
        if (quoted) {
            const auto it = layerOfFolder.find(fs::path("src/" + header).parent_path().string());
            return it == layerOfFolder.end() ? "?" : it->second;
        }
        static const std::vector<std::pair<std::string, std::string>> libraries{
            {"SDL", "sdl"}, {"jpeglib.h", "sdl"}, {"png.h", "sdl"}, {"alsa/", "sdl"},
            {"sqlite3.h", "platform"}, {"yaml.h", "platform"}};
        for (const auto& [prefix, layer] : libraries) {
            if (header.rfind(prefix, 0) == 0) return layer;
        }
        return "";
    }

    std::map<std::string, Layer> layers;
    std::map<std::string, std::string> layerOfFolder;
};

TEST_F(Layering, EveryIncludeInSrcStaysInItsLayerOrOneItBuildsOn) {
    const fs::path src = fs::path(KQ_SOURCE_DIR) / "src";
    std::vector<std::string> wrong;
    std::size_t includes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string file = fs::relative(entry.path(), KQ_SOURCE_DIR).string();
        const auto home = layerOfFolder.find(fs::path(file).parent_path().string());
        if (home == layerOfFolder.end()) {
            wrong.push_back(file + " lies in a folder of no layer");
            continue;
        }
        const std::set<std::string> allowed = below(home->second);
        std::ifstream in(entry.path());
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            const auto hash = line.find_first_not_of(" \t");
            if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0) continue;
            const auto open = line.find_first_of("\"<", hash + 8);
            const auto close = open == std::string::npos ? open : line.find_first_of("\">", open + 1);
            if (close == std::string::npos) continue;
            ++includes;
            const std::string header = line.substr(open + 1, close - open - 1);
            const std::string layer = layerOfInclude(header, line[open] == '"');
            if (layer.empty() || layer == home->second || allowed.count(layer) != 0) continue;
            wrong.push_back(file + ":" + std::to_string(number) + " includes " + header + " (" + layer + "), which " +
                            home->second + " does not build on");
        }
    }
    EXPECT_EQ(wrong, std::vector<std::string>{});
    EXPECT_GT(includes, 500u);  // the walk found the sources
}

TEST_F(Layering, TheGameNeverReachesTheBackendAndTheEngineNothingAboveIt) {
    const std::set<std::string> above{"sdl", "offline_ads", "offline_ads_sdl", "app"};
    for (const char* game : {"content", "ui", "lang", "quiz", "modes", "progress", "screens", "ads"}) {
        ASSERT_EQ(layers.count(game), 1u) << game;
        for (const auto& l : below(game)) EXPECT_EQ(above.count(l), 0u) << game << " builds on " << l;
    }
    ASSERT_EQ(layers.count("platform"), 1u);
    EXPECT_EQ(below("platform"), std::set<std::string>{});
    // The backend and the ad network know the engine alone; only the app sees everything.
    EXPECT_EQ(below("sdl"), std::set<std::string>{"platform"});
    EXPECT_EQ(below("offline_ads"), std::set<std::string>{"platform"});
    for (const auto& [name, layer] : layers) EXPECT_EQ(below(name).count(name), 0u) << name << " builds on itself";
}

}  // namespace
