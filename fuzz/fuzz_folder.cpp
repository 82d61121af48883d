/*
 * Gives each fuzzing process one scratch folder, with the content copy inside it. Both are
 * function-local statics, so the first call does the work and later calls return the same path.
 */
#include "fuzz_folder.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace kqfuzz {

namespace fs = std::filesystem;

namespace {

class Folder {
public:
    Folder() {
        // mkdtemp overwrites the X's in place, so the pattern must be a mutable string.
        std::string pattern = (fs::temp_directory_path() / "kq-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
        path = pattern;
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

}  // namespace

const fs::path& scratchFolder() {
    static const Folder folder;
    return folder.path;
}

const fs::path& contentFolder() {
    static const fs::path content = [] {
        const fs::path into = scratchFolder() / "content";
        fs::copy(KQ_BUNDLED_DATA, into, fs::copy_options::recursive);
        return into;
    }();
    return content;
}

void writeFile(const fs::path& file, std::string_view bytes) {
    // Truncating matters: a shorter input must not keep the previous one's tail.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace kqfuzz
