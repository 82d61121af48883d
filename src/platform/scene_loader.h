#pragma once

#include <filesystem>
#include <string>

#include "platform/registry.h"
#include "platform/scene.h"

namespace kq {

// Builds a scene from a scene file of the content folder (YAML; see data/README.md for the format), on the
// calling thread.
//
// Everything is checked while loading: unknown types, fields, operations and keys; values of the wrong kind;
// references to no object, to several, or to one without the needed component or clip; missing files; records
// with the wrong number of answers or empty slots. The first problem throws a ContentError naming the file and
// line. The scene is only usable when load() returns; after a throw, discard it.
class SceneLoader {
public:
    SceneLoader(const Registry& registry, Scene& scene);

    void load(const std::string& sceneFile);

private:
    const Registry& registry_;
    Scene& scene_;
};

}  // namespace kq
