/*
 * Starts the game as a child process and talks to it over two pipes, one command line out and one
 * answer line back, in lock step. The test finds the right button by matching the sprite on screen
 * to its bank record and that record's first answer to the button labels. Each step builds on the
 * state the last one left in the game, so the commands cannot be reordered.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/yaml_document.h"
#include "support/content_folder.h"
#include "support/game_command.h"

// The shipped game played through the driver of the real program, as a content author would smoke-test it:
// menu, play, a right answer found from the bank for the picture on screen, then a wrong one.

namespace {

namespace fs = std::filesystem;

// The game running with --drive, spoken to one line at a time.
class DrivenGame {
public:
    // Forks with both pipes open, so parent and child each hold all four ends and must close the
    // ones the other uses. In each pair, index 0 is the reading end and index 1 the writing end.
    explicit DrivenGame(const fs::path& prefs) {
        int toGame[2];
        int fromGame[2];
        if (pipe(toGame) != 0 || pipe(fromGame) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
        pid_ = fork();
        if (pid_ < 0) throw std::system_error(errno, std::generic_category(), "fork");
        if (pid_ == 0) {
            dup2(toGame[0], 0);
            dup2(fromGame[1], 1);
            // If the child kept the writing end of its own input, it would never see end of file
            // when the parent closes its side.
            close(toGame[1]);
            close(fromGame[0]);
            // No ads: this plays the quiz itself (tests/ads plays the rewards and the ads at start).
            std::vector<std::string> args = kqtest::gameCommand();
            args.insert(args.end(), {"--drive", "--seed", "11", "--ads", "none", "--prefs", prefs.string()});
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            // execv finds the end of the arguments by this null; the other pointers lead into
            // args, which must stay alive and unchanged until the call.
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Said on the test's own standard error, since the pipe out is the game's answers.
            const std::string why = std::string("cannot start the game: execv: ") + std::strerror(errno) + "\n";
            (void)!write(2, why.data(), why.size());
            // Reached only when execv fails. _exit skips the stdio flushing and exit handlers the
            // child inherited from the test process.
            _exit(127);
        }
        close(toGame[0]);
        // With this copy left open, reading from a game that has died would block instead of
        // reaching end of file.
        close(fromGame[1]);
        in_ = fdopen(toGame[1], "w");
        out_ = fdopen(fromGame[0], "r");
    }
    // Also cleans up when a failed ASSERT leaves the test before finish(). WNOHANG makes waitpid
    // return 0 while the game still runs; it is then killed and waited for, so no process is left
    // behind.
    ~DrivenGame() {
        if (in_ != nullptr) fclose(in_);
        if (out_ != nullptr) fclose(out_);
        if (pid_ > 0) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
            }
        }
    }
    std::string ask(const std::string& command) {
        std::fputs((command + "\n").c_str(), in_);
        // Without the flush the command could sit in the buffer while fgets below waits for its
        // answer, and both sides would hang.
        std::fflush(in_);
        char buffer[65536];
        if (std::fgets(buffer, sizeof buffer, out_) == nullptr) return "(no answer)";
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        return line;
    }
    // Closes the game's input and blocks until it exits; a death by signal gives -1. Clearing in_
    // and pid_ keeps the destructor from closing or waiting twice.
    int finish() {
        fclose(in_);
        in_ = nullptr;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
};

// `ok "text"` to text (the labels here hold no escapes).
std::string quoted(const std::string& answer) {
    // Four characters of opening plus the closing quote make five: `ok "Ann"` has 8 characters, so
    // substr(4, 3) gives Ann. Any other answer comes back in brackets, to show up in a failed
    // comparison.
    if (answer.size() < 5 || answer.rfind("ok \"", 0) != 0) return "(" + answer + ")";
    return answer.substr(4, answer.size() - 5);
}

TEST(ShippedGameDriven, PlaysARightAndAWrongAnswerThroughTheRealProgram) {
    const kqtest::ContentFolder folder;
    const fs::path& dir = folder.path();
    {
        DrivenGame game(dir / "prefs.db");
        EXPECT_EQ(game.ask("click Canvas/MainMenu/PictureMode"), "ok Canvas/MainMenu/PictureMode");
        EXPECT_EQ(game.ask("click Canvas/PictureQuiz/Menu/PlayButton"), "ok Canvas/PictureQuiz/Menu/PlayButton");
        EXPECT_EQ(game.ask("advance 1"), "ok");

        // The right name is entry 0 of the record whose picture is on screen.
        const std::string sprite = game.ask("sprite KavrenGame.SpawnImage");
        ASSERT_EQ(sprite.rfind("ok pictures/characters/", 0), 0u) << sprite;
        std::ifstream bankFile(std::string(KQ_BUNDLED_DATA) + "/banks/picture_en.yaml", std::ios::binary);
        std::stringstream bankText;
        bankText << bankFile.rdbuf();
        const kq::YamlParse parsedBank = kq::parseYaml(bankText.str());
        ASSERT_TRUE(parsedBank.document.has_value()) << parsedBank.error;
        const kq::YamlNode bank = parsedBank.document->root();
        std::string right;
        for (const kq::YamlNode r : bank["records"]) {
            // substr(3) drops the leading "ok ", leaving the path as the bank writes it.
            if (r["persImage"].text() == sprite.substr(3)) right = r["answers"][0].text();
        }
        ASSERT_FALSE(right.empty());
        int rightButton = -1;
        for (int i = 0; i < 4; ++i) {
            // The position of the right answer is read from the labels, not assumed to be button
            // 0.
            if (quoted(game.ask("text KavrenGame.PersNames[" + std::to_string(i) + "]")) == right) rightButton = i;
        }
        ASSERT_GE(rightButton, 0);
        const std::string button = "KavrenGame.butts[" + std::to_string(rightButton) + "]";
        EXPECT_EQ(game.ask("click " + button).rfind("ok Canvas/PictureQuiz/Game/Answers/Answer", 0), 0u);
        EXPECT_EQ(game.ask("text KavrenGame.TextScore"), "ok \"1/124\"");
        EXPECT_EQ(game.ask("pref Mon1"), "ok 1");
        EXPECT_EQ(game.ask("advance 0.5"), "ok");

        // Now a wrong one: the lose panel waits 0.4 s.
        int wrongButton = -1;
        const std::string nextSprite = game.ask("sprite KavrenGame.SpawnImage").substr(3);
        for (const kq::YamlNode r : bank["records"]) {
            if (r["persImage"].text() != nextSprite) continue;
            // Stops at the first label that is not the right name: if button 0 holds it, button 1
            // is taken. The wrongButton test also keeps a later record with the same picture from
            // choosing again.
            for (int i = 0; i < 4 && wrongButton < 0; ++i) {
                const std::string shown = quoted(game.ask("text KavrenGame.PersNames[" + std::to_string(i) + "]"));
                if (shown != r["answers"][0].text()) {
                    wrongButton = i;
                }
            }
        }
        ASSERT_GE(wrongButton, 0);
        game.ask("click KavrenGame.butts[" + std::to_string(wrongButton) + "]");
        // 0.3 and then 0.1 bracket the delay: the panel must still be hidden before 0.4 and shown
        // on reaching it.
        EXPECT_EQ(game.ask("advance 0.3"), "ok");
        EXPECT_EQ(game.ask("shown KavrenGame.CanLose"), "ok false");
        EXPECT_EQ(game.ask("advance 0.1"), "ok");
        EXPECT_EQ(game.ask("shown KavrenGame.CanLose"), "ok true");
        // Still 1 after the wrong answer.
        EXPECT_EQ(game.ask("pref Score1"), "ok 1");
        EXPECT_EQ(game.ask("screenshot " + (dir / "lost.png").string()), "ok");
        EXPECT_TRUE(fs::file_size(dir / "lost.png") > 1000);
        EXPECT_EQ(game.ask("quit"), "ok");
        EXPECT_EQ(game.finish(), 0);
    }
}

}  // namespace
