/*
 * Answers reads of a regular file from a buffer of its first bytes, and with pread for ranges that
 * reach beyond it.
 */
#include "platform/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace kq {

// O_NONBLOCK keeps open from waiting on a FIFO before fstat can turn it down.
FileBytes::FileBytes(const std::filesystem::path& file) : fd_(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return;
    size_ = static_cast<std::uint64_t>(st.st_size);
    const ssize_t got = ::pread(fd_, start_.data(), start_.size(), 0);
    have_ = got > 0 ? static_cast<std::size_t>(got) : 0;
    open_ = true;
}

FileBytes::~FileBytes() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileBytes::read(std::uint64_t at, unsigned char* into, std::size_t n) const {
    // With 4096 bytes held, 8 at 4088 are copied from the buffer; 8 at 4090 end at 4098, so pread
    // fetches them.
    if (at + n <= have_) {
        std::copy_n(start_.data() + at, n, into);
        return true;
    }
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd_, into + done, n - done, static_cast<off_t>(at + done));
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace kq
