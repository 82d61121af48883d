#include "platform/content_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>

#include "platform/number_range.h"

namespace kq {

// A drawn question's index, as content may start it, is one of the records a load may hold.
static_assert(ranges::kRecordIndex.most + 1 == static_cast<double>(ContentLimits::kRecords));

namespace {

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "something other than a file";
}

// Whether a status is a regular file within the limit; fills the problem when it is not.
bool judge(const struct stat& st, std::uintmax_t limit, ContentFile& f) {
    if (!S_ISREG(st.st_mode)) {
        f.problem = ContentFile::Problem::NotRegular;
        f.kind = kindOf(st.st_mode);
        return false;
    }
    f.size = static_cast<std::uintmax_t>(st.st_size);
    if (f.size > limit) {
        f.problem = ContentFile::Problem::TooLarge;
        return false;
    }
    return true;
}

// Closes a descriptor however the read ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

enum class Plain { Yes, No, Missing };

// Whether `rel` leads from `root` through plain folders to something that is no link, without ".." on the way;
// then `path` is where it leads and `st` its status. No: it must be resolved the long way. Folders in `seen` are
// known plain already and are not looked at again; those found plain on the way join them.
Plain plainPath(const std::filesystem::path& root, const std::filesystem::path& rel, std::filesystem::path& path,
                struct stat& st, std::set<std::filesystem::path>& seen) {
    if (!root.is_absolute()) return Plain::No;
    std::filesystem::path at = root;
    bool any = false;
    for (auto part = rel.begin(); part != rel.end(); ++part) {
        // A trailing "/" asks for a folder, which the long way tells apart.
        if (part->empty()) return Plain::No;
        if (*part == ".") continue;
        if (*part == "..") return Plain::No;
        at /= *part;
        any = true;
        const bool last = std::next(part) == rel.end();
        if (!last && seen.count(at) != 0) continue;
        if (::lstat(at.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? Plain::Missing : Plain::No;
        if (S_ISLNK(st.st_mode)) return Plain::No;
        if (!last && S_ISDIR(st.st_mode)) seen.insert(at);
    }
    if (!any) return Plain::No;
    path = std::move(at);
    return Plain::Yes;
}

}  // namespace

bool isWithin(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty() && std::next(f) == folder.end()) break;  // a trailing "/" on the folder
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}

std::string ContentFile::message(std::string_view written, std::uintmax_t limit) const {
    const std::string quoted = "\"" + std::string(written) + "\"";
    switch (problem) {
        case Problem::Outside:
            return "expected a path inside the content folder, found " + quoted;
        case Problem::NotRegular:
            return "expected a regular file, found " + quoted + " (" + kind + ")";
        case Problem::TooLarge:
            return "expected a file of at most " + std::to_string(limit) + " bytes, found " + quoted + " of " +
                   std::to_string(size) + " bytes";
        case Problem::Missing:
            return "expected a file " + quoted + " in the content folder, found none";
        case Problem::None:
            break;
    }
    return {};
}

ContentFolder::ContentFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    root_ = std::filesystem::weakly_canonical(std::filesystem::absolute(dir, ec), ec);
    resolved_ = !ec && !root_.empty();
    if (!resolved_) root_ = dir.lexically_normal();
}

ContentFile ContentFolder::find(std::string_view relative, std::uintmax_t limit,
                                std::span<const std::filesystem::path> alsoInside) const {
    ContentFile f;
    const std::filesystem::path rel(relative);
    // Written outside before anything is looked at: no call on the file system for an absolute or climbing path.
    if (rel.has_root_path() || !isWithin((root_ / rel).lexically_normal(), root_)) {
        f.problem = ContentFile::Problem::Outside;
        return f;
    }
    // Most content paths hold no link and no "..": then the path as written below the (canonical) root is already
    // the resolved one, and looking at each of its few parts costs far less than resolving the root's again.
    struct stat st {};
    switch (resolved_ ? plainPath(root_, rel, f.path, st, plainFolders_) : Plain::No) {
        case Plain::Yes:
            judge(st, limit, f);
            return f;
        case Plain::Missing:
            f.problem = ContentFile::Problem::Missing;
            return f;
        case Plain::No:
            break;
    }
    std::error_code ec;
    f.path = std::filesystem::canonical(root_ / rel, ec);
    if (ec) {
        f.problem = ContentFile::Problem::Missing;
        return f;
    }
    const bool inside = isWithin(f.path, root_) ||
                        std::any_of(alsoInside.begin(), alsoInside.end(),
                                    [&](const std::filesystem::path& other) { return isWithin(f.path, other); });
    if (!inside) {
        f.problem = ContentFile::Problem::Outside;
        return f;
    }
    if (::stat(f.path.c_str(), &st) != 0) {
        f.problem = ContentFile::Problem::Missing;
        return f;
    }
    judge(st, limit, f);
    return f;
}

ContentFolder::Read ContentFolder::read(std::string_view relative, std::uintmax_t limit) const {
    Read r{find(relative, limit), {}};
    if (!r.file) return r;
    // The path has no links left in it; one that appears since is someone swapping files under us.
    const Descriptor d{::open(r.file.path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC)};
    if (d.fd < 0) {
        r.file.problem = errno == ELOOP ? ContentFile::Problem::Outside : ContentFile::Problem::Missing;
        return r;
    }
    struct stat st {};
    if (::fstat(d.fd, &st) != 0) {
        r.file.problem = ContentFile::Problem::Missing;
        return r;
    }
    if (!judge(st, limit, r.file)) return r;
    r.bytes.resize(static_cast<std::size_t>(r.file.size) + 1);
    std::size_t have = 0;
    while (have < r.bytes.size()) {
        const ssize_t got = ::read(d.fd, r.bytes.data() + have, r.bytes.size() - have);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            r.file.problem = ContentFile::Problem::Missing;
            r.bytes.clear();
            return r;
        }
        if (got == 0) break;
        have += static_cast<std::size_t>(got);
        // Grown since it was looked at: read on only as far as the limit allows.
        if (have == r.bytes.size() && have <= limit) {
            // No more than twice what is already held, so it fits in memory's own size type.
            r.bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(limit + 1, have * 2)));
        }
    }
    if (have > limit) {
        r.file.problem = ContentFile::Problem::TooLarge;
        r.file.size = have;
        r.bytes.clear();
        return r;
    }
    r.bytes.resize(have);
    r.file.size = have;
    return r;
}

}  // namespace kq
