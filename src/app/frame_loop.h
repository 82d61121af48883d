#pragma once

#include <memory>
#include <optional>

namespace kavren::app {

// A started game's frames, one at a time.
class Frames {
public:
    virtual ~Frames() = default;
    // One frame. How long the loop may rest before the next one (in seconds), or nothing once the game is over.
    virtual std::optional<double> next() = 0;
    // After the last frame: the quit steps. The exit status.
    virtual int finish() = 0;
    // The game's clock, in seconds.
    virtual double now() const = 0;
    // Which of the four answers on screen is the right one (0 to 3), or -1: for the phone test, which taps
    // the page as a player would and needs to know what a player who knows the answer knows.
    virtual int rightAnswer() const = 0;
};

// The frame loop's two rules of time, shared by the desktop and the browser.
//
// How long to rest after a frame that drew nothing new and heard nothing: until the scene's next change (`due`,
// on the game's clock at `now`), at least what is left of this frame's share of the display, and at most a
// second, since nothing in the game changes without a sequence, a clip or input, and input ends a rest at once.
double restUntil(double due, double now, double frameLeft);
// How far the game's clock moves for a frame that came `real` seconds after the last one, when the loop chose to
// rest `rested` of them: all of a rest it chose, so a sequence it slept towards is due when it wakes, and past that
// at most a tenth of a second, so a stall (a dragged window, a tab in the background, a debugger) does not jump
// the game ahead by seconds.
double clockStep(double real, double rested);

// Runs the frames to the end and returns the exit status. On the desktop this loops here, resting between
// frames until something can change. In the browser each frame runs from the page's animation callback, so this
// hands the frames over and never returns; when they end the page is told (it shows its "Thanks for playing").
int runFrames(std::unique_ptr<Frames> frames);

}  // namespace kavren::app
