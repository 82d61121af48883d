#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace kq {

// A regular file opened for reading parts of it where they are (a header's chunks), its first 4 KiB read at once:
// a header's parts nearly always lie in them, and a load reads the header of every picture and sound it names.
class FileBytes {
public:
    explicit FileBytes(const std::filesystem::path& file);
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes();

    bool open() const { return open_; }
    std::uint64_t size() const { return size_; }
    // Exactly `n` bytes at `at`; false past the end of the file.
    bool read(std::uint64_t at, unsigned char* into, std::size_t n) const;

private:
    int fd_;
    bool open_ = false;
    std::uint64_t size_ = 0;
    std::array<unsigned char, 4096> start_{};
    std::size_t have_ = 0;
};

}  // namespace kq
