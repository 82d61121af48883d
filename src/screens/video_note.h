#pragma once

#include <cstdint>

#include "platform/component.h"

namespace kavren {

// A short line on screen for a moment ("No video right now"): Say shows its object, and hides it again `seconds`
// later. The reward buttons call it when a press finds no video ready, so a press is never met by nothing at all.
// Its words are content, in both languages, like every label's.
class VideoNote : public kq::Component {
public:
    float seconds = 1.8f;

    // A second Say while it is up keeps it up for the whole time again.
    void Say();

private:
    kq::Sequence HideLater(std::uint32_t said);

    std::uint32_t says_ = 0;  // only the wait of the latest Say hides it
};

}  // namespace kavren
