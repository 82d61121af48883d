#include "fault/game_process.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "support/game_command.h"

namespace kqfault {

namespace fs = std::filesystem;

namespace {

// Says which step failed and why, on the child's standard error, which the test shows.
[[noreturn]] void failInChild(const char* what) {
    const int error = errno;
    const std::string text = std::string("cannot start the game: ") + what + ": " + std::strerror(error) + "\n";
    (void)!write(2, text.data(), text.size());
    _exit(127);
}

const fs::path kDriveContent = fs::path(KQ_TEST_FIXTURES) / "app" / "fixtures" / "drive_content";

// The game and the drive fixture copied where every user may reach them, once a process. A checkout may sit in a
// folder that others cannot enter (a clone in root's home, mode 700): a game run as nobody could neither start the
// build's program nor read the checkout's content there.
struct ReachableCopy {
    kqtest::ContentFolder folder;
    fs::path game = folder / "kavren-quiz";
    fs::path content = folder / "drive_content";
    // On a cross build the emulator's words, its sysroot (in the build cache, maybe as unreachable) linked in
    // here too: hard links where it can, so nothing is copied.
    std::vector<std::string> emulator = kqtest::emulatorCommand();

    ReachableCopy() {
        fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
        fs::copy_file(KQ_GAME_BINARY, game);
        fs::copy(kDriveContent, content, fs::copy_options::recursive);
        for (std::size_t i = 0; i + 1 < emulator.size(); ++i) {
            if (emulator[i] != "-L") continue;
            const fs::path sysroot = folder / "sysroot";
            const auto how = fs::copy_options::recursive | fs::copy_options::copy_symlinks;
            std::error_code linked;
            fs::copy(emulator[i + 1], sysroot, how | fs::copy_options::create_hard_links, linked);
            if (linked) {
                fs::remove_all(sysroot);
                fs::copy(emulator[i + 1], sysroot, how);
            }
            emulator[i + 1] = sysroot.string();
        }
    }
};

const ReachableCopy& reachableCopy() {
    static const ReachableCopy copy;
    return copy;
}

// What the child starts: the wrapper, if any, then the game with its arguments. A game that drops its rights
// starts from the reachable copy, on the copy of the drive fixture.
std::vector<std::string> commandOf(const GameLaunch& launch) {
    std::vector<std::string> command = launch.wrapper;
    const bool dropsRights = launch.unprivileged && geteuid() == 0;
    // On a cross build, behind the emulator (support/game_command.h).
    const std::vector<std::string> emulator = dropsRights ? reachableCopy().emulator : kqtest::emulatorCommand();
    command.insert(command.end(), emulator.begin(), emulator.end());
    command.push_back(dropsRights ? reachableCopy().game.string() : std::string(KQ_GAME_BINARY));
    for (const std::string& a : launch.args) {
        command.push_back(dropsRights && a == kDriveContent.string() ? reachableCopy().content.string() : a);
    }
    return command;
}

void startChild(const GameLaunch& launch, std::vector<std::string> command, const std::array<int, 2>& in,
                const std::array<int, 2>& out, const std::array<int, 2>& err) {
    if (dup2(in[0], 0) < 0 || dup2(out[1], 1) < 0 || dup2(err[1], 2) < 0) failInChild("dup2");
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    if (launch.fileSizeLimit) {
        const rlimit limit{*launch.fileSizeLimit, *launch.fileSizeLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) failInChild("setrlimit");
    }
    if (launch.unprivileged && geteuid() == 0) {
        constexpr uid_t kNobody = 65534;
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) failInChild("setuid");
    }
    std::vector<char*> argv;
    for (std::string& a : command) argv.push_back(a.data());
    argv.push_back(nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execvp(argv[0], argv.data());
    failInChild("execvp");
}

}  // namespace

GameRun runGame(const GameLaunch& launch) {
    // Made before the fork, which leaves the child only to dup, limit, drop its rights and start it.
    std::vector<std::string> command = commandOf(launch);
    // A game killed before it read all its input must not take the test down with it when the rest is written.
    signal(SIGPIPE, SIG_IGN);
    std::array<int, 2> in{}, out{}, err{};
    if (pipe2(in.data(), O_CLOEXEC) != 0 || pipe2(out.data(), O_CLOEXEC) != 0 || pipe2(err.data(), O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe");
    }
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) throw std::system_error(errno, std::generic_category(), "fork");
    if (child == 0) startChild(launch, std::move(command), in, out, err);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    fcntl(in[1], F_SETFL, O_NONBLOCK);

    GameRun run;
    std::size_t written = 0;
    int input = in[1];
    if (launch.input.empty()) {
        close(input);
        input = -1;
    }
    bool outOpen = true, errOpen = true, killed = false;
    bool meanwhileDue = static_cast<bool>(launch.meanwhile);
    auto clockFrom = started;
    bool clockRuns = launch.killAfterLines == 0;
    while (outOpen || errOpen) {
        const auto answered = std::count(run.out.begin(), run.out.end(), '\n');
        if (!clockRuns && answered >= launch.killAfterLines) {
            clockRuns = true;
            clockFrom = std::chrono::steady_clock::now();
        }
        if (meanwhileDue && answered >= launch.meanwhileAfterLines) {
            meanwhileDue = false;
            launch.meanwhile();
            if (input >= 0 && written == launch.input.size()) {
                close(input);
                input = -1;
            }
        }
        std::vector<pollfd> fds;
        if (outOpen) fds.push_back({out[0], POLLIN, 0});
        if (errOpen) fds.push_back({err[0], POLLIN, 0});
        if (input >= 0 && written < launch.input.size()) fds.push_back({input, POLLOUT, 0});
        int timeout = -1;
        if (launch.killAfter && !killed && clockRuns) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                clockFrom + *launch.killAfter - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                kill(child, SIGKILL);
                killed = true;
                continue;
            }
            timeout = static_cast<int>(left.count());
        }
        if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) break;
        for (const pollfd& p : fds) {
            if (p.revents == 0) continue;
            if (p.fd == input) {
                const ssize_t n = write(input, launch.input.data() + written, launch.input.size() - written);
                if (n > 0) written += static_cast<std::size_t>(n);
                if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
                // Done (unless something is still to happen meanwhile), or nobody reads any more.
                if (n < 0 || (written == launch.input.size() && !meanwhileDue)) {
                    close(input);
                    input = -1;
                }
                continue;
            }
            char buf[65536];
            const ssize_t n = read(p.fd, buf, sizeof buf);
            std::string& into = p.fd == out[0] ? run.out : run.err;
            if (n > 0) {
                into.append(buf, static_cast<std::size_t>(n));
            } else {
                (p.fd == out[0] ? outOpen : errOpen) = false;
            }
        }
    }
    if (input >= 0) close(input);
    close(out[0]);
    close(err[0]);
    waitpid(child, &run.status, 0);
    return run;
}

// The exit code has meaning only after a normal exit, so a run ended by a signal matches no code.
bool GameRun::exitedWith(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
bool GameRun::killed() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

std::vector<std::string> GameRun::outLines() const {
    std::vector<std::string> lines;
    std::istringstream text(out);
    // A final newline adds no empty line: "ok 9\nok\n" gives two lines.
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> driveArgs(const fs::path& prefs) {
    return {"--drive", "--headless", "--seed", "7", "--data", kDriveContent.string(), "--prefs", prefs.string()};
}

ScratchFolder::ScratchFolder() {
    fs::permissions(path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec |
                                fs::perms::group_read | fs::perms::others_read);
}

}  // namespace kqfault
