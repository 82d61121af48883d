#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

    // Reads a bank of one record that no component names, for what lies beside the scene (the offline ad network's
    // words): checked like any bank, a problem is a ContentError. A content folder without the file gives nothing.
    template <class R>
    std::optional<R> loadRecordIfThere(const std::string& bankFile) {
        R out{};
        const std::string type = registry_.nameOf(typeid(R));
        const bool there = readBankIfThere(bankFile, type, [&](FieldReader& r) { r.readFields(type, &out); });
        return there ? std::optional<R>(std::move(out)) : std::nullopt;
    }

private:
    bool readBankIfThere(const std::string& bankFile, std::string_view type,
                         const std::function<void(FieldReader&)>& readRecord);

    const Registry& registry_;
    Scene& scene_;
};

}  // namespace kq
