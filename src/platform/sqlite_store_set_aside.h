#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kq {

// Moving a damaged preferences file aside, with the files SQLite keeps beside it, and a new file into its
// place, in steps a kill may stop anywhere. Before anything moves, a plan is written beside the file
// (`FILE.aside`, synced); a start that finds it finishes the moves the plan names, so a file is never read
// without its own log, nor a new one beside a stale log.
struct SetAsidePlan {
    std::filesystem::path kept;  // where the damaged file goes
    std::string logLine;         // what the salvage tells the log, once the new file is in place
};

// `FILE.damaged-N` for the first N that nothing uses yet, side files included, so no earlier copy is replaced.
std::filesystem::path freeKeptName(const std::filesystem::path& file);

// Writes the plan, then moves `file` and its side files to `plan.kept` and `fresh` (a finished file with nothing
// beside it) to `file`. Returns an empty string, or what went wrong: when the plan could not be written nothing
// has moved and `fresh` is removed; after that, the next start finishes the moves. The plan stays until
// forgetPlan, so that its log line is said before it goes.
std::string setAside(const std::filesystem::path& file, const std::filesystem::path& fresh, const SetAsidePlan& plan);

// Makes the moves of a plan that a kill interrupted, those it had not made yet. Returns the plan when there was
// one; `error` says what stopped it if it could not be finished. A plan that is not whole was cut off while it
// was written, before anything moved, and is removed.
std::optional<SetAsidePlan> finishSetAside(const std::filesystem::path& file, const std::filesystem::path& fresh,
                                           std::string& error);

// Removes a plan whose moves are all made.
void forgetPlan(const std::filesystem::path& file);

}  // namespace kq
