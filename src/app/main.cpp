#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/launch.h"

int main(int argc, char** argv) {
    using namespace kavren::app;
    // Under a file size limit a write past it would kill the game outright; ignored, the write fails instead
    // and the game goes on as on a full disk (progress kept in memory, one log line).
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "kavren-quiz: " << parsed.error << " (kavren-quiz --help lists the options)\n";
        return 64;
    }
    if (parsed.options.help) {
        std::cout << usage();
        return 0;
    }
    if (parsed.options.version) {
        std::cout << versionText();
        return 0;
    }
    try {
        return launch(parsed.options, argc > 0 ? argv[0] : nullptr);
    } catch (const std::exception& e) {
        std::cerr << "kavren-quiz: " << e.what() << '\n';
        return 1;
    }
}
