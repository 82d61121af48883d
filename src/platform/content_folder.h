#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace kq {

// The most the game reads of one content file. Each is far above what the shipped content needs; they are there so
// that a wrong path (a device, a huge dump) is a content error instead of all the memory there is.
struct ContentLimits {
    static constexpr std::uintmax_t kYaml = 4u << 20;
    static constexpr std::uintmax_t kPicture = 32u << 20;
    static constexpr std::uintmax_t kSound = 32u << 20;
    static constexpr std::uintmax_t kFont = 32u << 20;
    // Nor more than these in one load, whatever the files: an include named twice in each of twenty files, each
    // naming the next, would otherwise make a million objects out of a few lines.
    static constexpr std::size_t kObjects = 20'000;
    static constexpr std::size_t kRecords = 200'000;
};

// A content path looked up: where it leads, or what is wrong with it.
struct ContentFile {
    enum class Problem { None, Outside, Missing, NotRegular, TooLarge };
    Problem problem = Problem::None;
    std::filesystem::path path;  // with every link resolved; the file to open when there is no problem
    std::uintmax_t size = 0;
    std::string kind;            // for NotRegular: "a directory", "a FIFO", ...

    explicit operator bool() const { return problem == Problem::None; }
    // The problem as a content error says it, "expected …, found …", for the path as the content wrote it.
    // Missing is the caller's to word (it knows what it was looking for).
    std::string message(std::string_view written, std::uintmax_t limit) const;
};

// A content folder as the loader may see it. A path in content is relative to the folder and must stay inside it
// once `..` and symbolic links are resolved; only regular files are read, and never past a limit. Nothing here
// opens a file that is not known to be a regular one, so a FIFO or a device cannot stall or flood the loader.
class ContentFolder {
public:
    explicit ContentFolder(const std::filesystem::path& dir);

    // Where `relative` leads. `alsoInside` are folders outside this one that a path may still resolve into (the
    // system's font folders, for a font linked from the content).
    ContentFile find(std::string_view relative, std::uintmax_t limit,
                     std::span<const std::filesystem::path> alsoInside = {}) const;

    // The bytes of a file find() accepted, read without following a link, blocking or going past `limit`. A file
    // that changed since (grown, replaced by something else) gives the matching problem.
    struct Read {
        ContentFile file;
        std::string bytes;
    };
    Read read(std::string_view relative, std::uintmax_t limit) const;

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;  // canonical when the folder exists
    bool resolved_ = false;       // the root has no link left in it
    // Folders below the root already seen to be plain ones (no link): a load names hundreds of files in a few
    // folders, and each need not be looked at again for every file in it.
    mutable std::set<std::filesystem::path> plainFolders_;
};

// Whether `path` is `folder` or below it; both taken as they are, without resolving anything.
bool isWithin(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace kq
