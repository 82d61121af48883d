#pragma once

#include <filesystem>
#include <span>
#include <string_view>

#include "platform/content_folder.h"

namespace kq {

// Where the system keeps fonts (Debian's folders; font packages put theirs below them).
std::span<const std::filesystem::path> systemFontFolders();

// Finds a font the content names: in the content folder first, else a file of the same name below one of the
// system's font folders, so that content can name the fonts of the system's font packages without copying them.
// The content's own path follows the content folder's rules, except that it may link into a system font folder.
// Missing when neither has it.
ContentFile findFont(const ContentFolder& folder, std::string_view relative,
                     std::span<const std::filesystem::path> systemFolders = systemFontFolders());

}  // namespace kq
