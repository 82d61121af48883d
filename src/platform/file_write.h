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

}  // namespace kq
