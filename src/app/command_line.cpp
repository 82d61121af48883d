/*
 * Turns the program's arguments into an Options value, and supplies the help and version texts.
 * Parsing goes left to right in one pass and prints nothing: the first bad argument puts one line
 * in the result's error and ends the pass. Options read before that point stay set in the result,
 * so a caller has to look at error before it uses them. When an option is repeated, the later one
 * wins.
 */
#include "app/command_line.h"

#include "app/parse_number.h"

namespace kavren::app {

namespace {

// A day: longer than any session, and a typo cannot make the number overflow the clock's arithmetic.
constexpr double kMaxAdsCap = 86400.0;

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the current one as the option's value. It captures i by
        // reference and moves it on, so the loop does not read the value again as an option. With
        // "--seed 7", i goes from the option to "7", and the loop's own step then passes it. On
        // false the error is already set and the caller only returns.
        auto value = [&](std::string& out) {
            // An empty value is refused because an empty dataDir or prefsFile means the default
            // place, so `--data ""` would otherwise pass unnoticed.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--quiet") {
            o.quiet = true;
#if KQ_HEADLESS
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--drive") {
            o.drive = true;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
#endif
        } else if (a == "--data") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--prefs") {
            if (!value(o.prefsFile)) return r;
        } else if (a == "--ads") {
            if (!value(v)) return r;
            const auto fill = kq::parseAdFill(v);
            if (!fill) {
                r.error = "--ads needs one of " + std::string(kq::kAdFillNames) + ", not \"" + v + "\"";
                return r;
            }
            o.ads = *fill;
        } else if (a == "--ads-cap") {
            if (!value(v)) return r;
            double cap = 0.0;
            // Written as a negated range so that a NaN, which fails both comparisons, is refused
            // too. Both ends are allowed: 0 turns the cap off.
            if (!parseNumber(v, cap) || !(cap >= 0.0 && cap <= kMaxAdsCap)) {
                r.error = "--ads-cap needs a number of seconds from 0 (no cap) to 86400, not \"" + v + "\"";
                return r;
            }
            o.adsCap = cap;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            std::uint32_t seed = 0;
            if (!parseNumber(v, seed)) {
                r.error = "--seed needs a whole number from 0 to 4294967295, not \"" + v + "\"";
                return r;
            }
            // The option is an optional, so a seed of 0 still counts as given and differs from no
            // seed at all.
            o.seed = seed;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            long frames = 0;
            if (!parseNumber(v, frames) || frames < 0) {
                r.error = "--frames needs a whole number of 0 or more, not \"" + v + "\"";
                return r;
            }
            o.frames = frames;
        } else {
            r.error = "unknown option \"" + a + "\"";
            return r;
        }
    }
    // Checked after the loop so the two options may come in either order. It asks whether a frame
    // count was given, not whether it is above zero, so `--frames 0` satisfies it.
    if (!o.screenshot.empty() && !o.frames) r.error = "--screenshot goes with --frames N";
    return r;
}

std::string usage() {
    // One literal joined from adjacent pieces, which lets the #if drop lines from the middle. The
    // defaults and limits in it are typed by hand: the 90 has to follow Options::adsCap.
    return "usage: kavren-quiz [options]\n"
           "  --data DIR         content folder (default: the build's data/ beside the program, else the\n"
           "                     installed one, found from the program's folder)\n"
           "  --prefs FILE       progress file (default: $XDG_DATA_HOME/kavren-quiz/prefs.db)\n"
           "  --seed N           fix the random source, for reproducible runs\n"
           "  --ads FILL         how the offline ads fill: full (default), none, flaky or slow\n"
           "  --ads-cap SECONDS  at most one ad the player did not ask for in this many seconds\n"
           "                     (default 90; 0: no cap)\n"
           "  --frames N         run N frames of 1/60 s, then quit the normal way\n"
           "  --check            load and check all content, print \"content ok\" or the problem\n"
           "  --quiet            write only errors on standard error, not the game's log\n"
#if KQ_HEADLESS
           "  --headless         run without a display\n"
           "  --screenshot FILE  with --frames: write a PNG of the screen after the last frame\n"
           "  --drive            take commands on standard input, one a line (for tests and authors)\n"
#endif
           "  --version          the game's version\n"
           "  --help             this text\n"
           "keys: 1 to 4 answer, Escape is Back, F11 or Alt+Enter toggles fullscreen\n"
           "environment:\n"
           "  XDG_DATA_HOME      where progress is kept (default: $HOME/.local/share)\n"
           "  XDG_STATE_HOME     where the window's place is kept (default: $HOME/.local/state)\n"
           "  HOME               the home folder, when XDG_DATA_HOME or XDG_STATE_HOME is not set\n"
           "  SDL_VIDEODRIVER    the display driver SDL uses (as SDL reads it)\n"
           "  SDL_AUDIODRIVER    the sound driver SDL uses; runs without a window take \"dummy\" unless set\n"
           "exit status: 0 done, 1 the window, sound or content folder could not start, 2 bad content,\n"
           "             64 bad command line, 75 another copy of the game is playing on the progress file\n";
}

std::string versionText() {
    return std::string("kavren-quiz ") + KQ_VERSION + "\n";
}

}  // namespace kavren::app
