#include "platform/font_lookup.h"

#include <array>
#include <optional>
#include <vector>

namespace kq {

std::span<const std::filesystem::path> systemFontFolders() {
    static const std::array<std::filesystem::path, 2> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
    return folders;
}

ContentFile findFont(const ContentFolder& folder, std::string_view relative,
                     std::span<const std::filesystem::path> systemFolders) {
    // The system folders are resolved only for a font that is not plainly in the content (most labels name one
    // that is, and there are many labels).
    ContentFile own = folder.find(relative, ContentLimits::kFont);
    if (own.problem != ContentFile::Problem::Outside && own.problem != ContentFile::Problem::Missing) return own;
    std::vector<std::filesystem::path> roots;
    for (const auto& f : systemFolders) {
        std::error_code ec;
        auto canonical = std::filesystem::canonical(f, ec);
        if (!ec) roots.push_back(std::move(canonical));
    }
    if (own.problem == ContentFile::Problem::Outside) own = folder.find(relative, ContentLimits::kFont, roots);
    if (own.problem != ContentFile::Problem::Missing) return own;

    const std::filesystem::path name = std::filesystem::path(relative).filename();
    if (name.empty()) return own;
    // The first match in path order, so two copies of a font (hinted and not, say) always give the same one.
    std::optional<std::filesystem::path> best;
    for (const auto& root : roots) {
        std::error_code ec;
        for (std::filesystem::recursive_directory_iterator it(root, std::filesystem::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec)) {
            if (it->path().filename() != name || !it->is_regular_file(ec)) continue;
            if (!best || it->path() < *best) best = it->path();
        }
        if (best) break;
    }
    if (!best) return own;
    std::error_code ec;
    ContentFile found;
    found.path = *best;
    found.size = std::filesystem::file_size(*best, ec);
    if (ec) found.problem = ContentFile::Problem::Missing;
    else if (found.size > ContentLimits::kFont) found.problem = ContentFile::Problem::TooLarge;
    return found;
}

}  // namespace kq
