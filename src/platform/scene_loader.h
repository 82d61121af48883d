#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/registry.h"
#include "platform/scene.h"

namespace kq {

// Builds a scene from a scene file of the content folder (YAML; see data/README.md for the format). The YAML comes
// from the folder's bake when it has one that still stands for it, else it is parsed.
//
// Everything is checked while loading: unknown types, fields, operations and keys; values of the wrong kind;
// references to no object, to several, or to one without the needed component or clip; missing files; records
// with the wrong number of answers or empty slots. The first problem throws a ContentError naming the file and
// line. The scene is only usable when load() returns; after a throw, discard it.
class SceneLoader;

// Starts on threads of its own at once, so the work overlaps whatever comes before the load (opening the window):
// checks the content folder's bake (see SceneBake) and, when there is none that still stands for the folder, reads
// and parses the scene file and the YAML files it names. Checks no content: errors still come from the loader it
// is handed to, and it is used only for a scene of the same content folder.
class ScenePreparse {
public:
    ScenePreparse(const std::filesystem::path& dataDir, const std::string& sceneFile);
    ~ScenePreparse();
    ScenePreparse(const ScenePreparse&) = delete;
    ScenePreparse& operator=(const ScenePreparse&) = delete;

private:
    friend class SceneLoader;
    struct Work;
    std::filesystem::path dataDir_;
    std::unique_ptr<Work> work_;
};

class SceneLoader {
public:
    SceneLoader(const Registry& registry, Scene& scene, std::unique_ptr<ScenePreparse> early = nullptr);
    ~SceneLoader();

    void load(const std::string& sceneFile);

    // How many YAML files the last load parsed; none when the folder's bake held them all.
    std::size_t parsedFiles() const { return parsedFiles_; }

private:
    const Registry& registry_;
    Scene& scene_;
    std::unique_ptr<ScenePreparse> early_;
    std::size_t parsedFiles_ = 0;
};

}  // namespace kq
