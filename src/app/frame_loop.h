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

// Runs the frames to the end and returns the exit status. On the desktop this loops here, resting between
// frames until something can change. In the browser each frame runs from the page's animation callback, so this
// hands the frames over and never returns; when they end the page is told (it shows its "Thanks for playing").
int runFrames(std::unique_ptr<Frames> frames);

}  // namespace kavren::app
