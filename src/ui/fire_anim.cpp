#include "ui/fire_anim.h"

#include "platform/object.h"

namespace kavren {

void fireAnim::onStart() {
    if (object().shownInTree()) run(nukeMethod());
}

void fireAnim::onFrame() {
    // Its one sequence ends when the object is hidden.
    if (runningSequences() == 0) run(nukeMethod());
}

kq::Sequence fireAnim::nukeMethod() {
    for (;;) {
        // The length is read at every step, so a shorter list never sends the index past its end.
        if (index_ >= sprites.size()) index_ = 0;
        // With no frames the rhythm goes on and shows nothing new; a wait of 0 or less is one frame, so it
        // never spins.
        if (index_ < sprites.size()) imageee->setSprite(sprites[index_]);
        co_await kq::seconds(animationSpeed);
        if (!object().shownInTree()) break;
        ++index_;
    }
}

}  // namespace kavren
