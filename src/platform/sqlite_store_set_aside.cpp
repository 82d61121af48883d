#include "platform/sqlite_store_set_aside.h"

#include "platform/file_write.h"
#include "platform/sqlite_store_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <vector>

namespace kq {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPlanHeader = "kavren-quiz set-aside 1";
constexpr std::string_view kPlanEnd = "end";

fs::path planOf(const fs::path& file) { return withSuffix(file, ".aside"); }

// So that the moves reach the disk in the order they were made. A folder that cannot be synced (some file
// systems refuse) still has them in that order for any later reader; only a power cut could tell.
void syncFolder(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

std::string move(const fs::path& from, const fs::path& to) {
    // Never over something: every name a plan moves to was free when it was made.
    if (taken(to)) return to.string() + " is already there";
    if (::rename(from.c_str(), to.c_str()) != 0) return errnoFailure("moving " + from.string());
    return {};
}

std::string writePlan(const fs::path& file, const SetAsidePlan& plan) {
    const std::string text = std::string(kPlanHeader) + '\n' + plan.kept.filename().string() + '\n' + plan.logLine +
                             '\n' + std::string(kPlanEnd) + '\n';
    const fs::path path = planOf(file);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errnoFailure("writing " + path.string());
    std::string error;
    if (!writeAll(fd, text).empty()) error = errnoFailure("writing " + path.string());
    if (error.empty() && ::fsync(fd) != 0) error = errnoFailure("syncing " + path.string());
    if (::close(fd) != 0 && error.empty()) error = errnoFailure("closing " + path.string());
    if (!error.empty()) {
        ::unlink(path.c_str());
        return error;
    }
    syncFolder(file);
    return {};
}

std::optional<SetAsidePlan> readPlan(const fs::path& file) {
    std::ifstream in(planOf(file), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; lines.size() < 5 && std::getline(in, line);) lines.push_back(line);
    if (lines.size() != 4 || lines[0] != kPlanHeader || lines[3] != kPlanEnd) return std::nullopt;
    // Only a name freeKeptName gives: a plan cut off or damaged must move nothing anywhere else (over the log's
    // name, say, or out of the folder).
    const std::string prefix = file.filename().string() + ".damaged-";
    const std::string& kept = lines[1];
    const bool named = kept.size() > prefix.size() && kept.size() <= prefix.size() + 9 && kept.rfind(prefix, 0) == 0 &&
                       kept.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
    if (!named) return std::nullopt;
    return SetAsidePlan{file.parent_path() / kept, lines[2]};
}

// Each move is made only if it has not been yet, so a start can run this as often as kills stop it.
std::string makeMoves(const fs::path& file, const fs::path& fresh, const fs::path& kept) {
    if (!taken(kept)) {
        for (std::string_view suffix : kSideFiles) {
            if (!taken(withSuffix(file, suffix))) continue;
            if (std::string error = move(withSuffix(file, suffix), withSuffix(kept, suffix)); !error.empty()) return error;
        }
        if (taken(file)) {
            if (std::string error = move(file, kept); !error.empty()) return error;
        }
    }
    if (taken(fresh)) {
        if (std::string error = move(fresh, file); !error.empty()) return error;
    }
    syncFolder(file);
    return {};
}

}  // namespace

fs::path freeKeptName(const fs::path& file) {
    for (int n = 1;; ++n) {
        const fs::path kept = withSuffix(file, ".damaged-" + std::to_string(n));
        bool free = !taken(kept);
        for (std::string_view suffix : kSideFiles) free = free && !taken(withSuffix(kept, suffix));
        if (free) return kept;
    }
}

std::string setAside(const fs::path& file, const fs::path& fresh, const SetAsidePlan& plan) {
    if (std::string error = writePlan(file, plan); !error.empty()) {
        std::error_code ignored;
        fs::remove(fresh, ignored);
        return error;
    }
    return makeMoves(file, fresh, plan.kept);
}

void forgetPlan(const fs::path& file) {
    // A plan that could not be removed is finished again by the next start, which finds nothing left to move.
    ::unlink(planOf(file).c_str());
    syncFolder(file);
}

std::optional<SetAsidePlan> finishSetAside(const fs::path& file, const fs::path& fresh, std::string& error) {
    if (!taken(planOf(file))) return std::nullopt;
    std::optional<SetAsidePlan> plan = readPlan(file);
    if (!plan) {
        std::error_code ignored;
        fs::remove(planOf(file), ignored);
        return std::nullopt;
    }
    error = makeMoves(file, fresh, plan->kept);
    return plan;
}

}  // namespace kq
