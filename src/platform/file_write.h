#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kq {

// Writes `bytes` as the whole of `file`, every write, sync and close checked. A regular file (or none yet) is
// written to a temporary beside it and renamed over it, so a failure leaves no partial file under the final
// name; something else that exists there (a device, a pipe) is written in place. Returns an empty string,
// or what went wrong.
std::string writeWholeFile(const std::filesystem::path& file, std::string_view bytes);

// Writes every byte to `fd`, again after an interrupted write. Returns an empty string, or what went wrong, with
// errno still as the failed write left it, so a caller may word it its own way.
std::string writeAll(int fd, std::string_view bytes);

// `what`, and errno's reason for it.
std::string errnoFailure(const std::string& what);

}  // namespace kq
