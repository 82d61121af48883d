/*
 * Writes bytes to a descriptor or a whole file and reports failure as text, where an empty string
 * means success. writeWholeFile picks the route by what stands at the path, and both routes send
 * their bytes through writeAll.
 */
#include "platform/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kq {

std::string errnoFailure(const std::string& what) { return what + ": " + std::strerror(errno); }

std::string writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) return "nothing was written";
        if (n < 0) {
            // Building the message may change errno, so it is saved first and put back for the
            // caller.
            const int code = errno;
            std::string error = errnoFailure("write");
            errno = code;
            return error;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

namespace {

std::string writeInPlace(const std::filesystem::path& file, std::string_view bytes) {
    // No O_CREAT: this is reached only for a target that stat has just found.
    const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errnoFailure("open");
    std::string error = writeAll(fd, bytes);
    if (::close(fd) != 0 && error.empty()) error = errnoFailure("close");
    return error;
}

}  // namespace

std::string writeWholeFile(const std::filesystem::path& file, std::string_view bytes) {
    struct stat existing {};
    if (::stat(file.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        if (S_ISDIR(existing.st_mode)) return "it is a folder";
        return writeInPlace(file, bytes);
    }
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    // Being in the same folder keeps the rename within one file system. For "a.txt" the template
    // is ".a.txt.XXXXXX", and mkstemp fills in the X's.
    std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return errnoFailure("cannot make a file in " + folder.string());
    // mkstemp makes it private; what we write is for people to open.
    std::string error;
    if (::fchmod(fd, 0644) != 0) error = errnoFailure("chmod");
    if (error.empty()) error = writeAll(fd, bytes);
    // Synced before the rename, so the final name is not given to data still waiting to reach the
    // disk.
    if (error.empty() && ::fsync(fd) != 0) error = errnoFailure("fsync");
    // Closed even after a failure, but the first error is the one kept.
    if (::close(fd) != 0 && error.empty()) error = errnoFailure("close");
    if (error.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) error = errnoFailure("rename");
    if (!error.empty()) ::unlink(temporary.c_str());
    return error;
}

}  // namespace kq
