#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/yaml_document.h"

namespace kq {

// The content folder's YAML files, parsed ahead of time into one small file beside them (the build bakes its copy
// of the content right after copying it), so that a start reads documents instead of parsing text.
//
// A bake names every file it holds with its size and a hash of its bytes, and stands for the folder only while
// every one of them is still there unchanged. A bake that is missing, truncated, damaged, foreign, of another
// version or out of date is never an error: it is not used, and the loader parses the YAML as it always has. So an
// author who edits the content in place sees exactly what the YAML says, mistakes included.
class SceneBake {
public:
    static constexpr const char* kFileName = "scene.baked";
    static constexpr std::uint32_t kVersion = 3;  // bump on any change to the layout or to what a document holds

    struct Source {
        std::string name;  // relative to the content folder, with "/" between folders
        std::uint64_t size = 0;
        std::uint64_t hash = 0;
        std::shared_ptr<const YamlDocument> document;
    };

    // Parses every YAML file below `dataDir` and writes the folder's bake. A file that does not parse is left out
    // and named in `leftOut` with its complaint: the loader parses it at start and reports it there, as ever.
    // Returns why the bake could not be written, empty when it was.
    static std::string write(const std::filesystem::path& dataDir, std::vector<std::string>& leftOut);

    // The folder's bake, when it has one that still stands for it; else null.
    static std::shared_ptr<const SceneBake> open(const std::filesystem::path& dataDir);

    // A bake's bytes, and a bake read back from them: checked end to end, every read bounded, null on anything
    // amiss. Whether the sources are unchanged is open()'s to check.
    static std::string encode(const std::vector<Source>& sources, std::uint32_t version = kVersion);
    static std::shared_ptr<const SceneBake> decode(std::string_view bytes);

    // The hash a bake keeps of each source's bytes.
    static std::uint64_t hash(std::string_view bytes);

    // The baked document of a file, by its name relative to the content folder; null when the bake lacks it.
    std::shared_ptr<const YamlDocument> find(std::string_view name) const;
    const std::vector<Source>& sources() const { return sources_; }

    struct Bytes;

private:
    // A bake over the bytes `storage` holds; its documents keep them alive.
    static std::shared_ptr<const SceneBake> decodeBytes(std::shared_ptr<const Bytes> storage);

    std::vector<Source> sources_;  // sorted by name
};

}  // namespace kq
