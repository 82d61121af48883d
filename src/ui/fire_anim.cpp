#include "ui/fire_anim.h"

namespace kavren {

void fireAnim::onStart() { run(nukeMethod()); }

kq::Sequence fireAnim::nukeMethod() {
    std::size_t index = 0;
    for (;;) {
        // The length is read at every step, so a shorter list never sends the index past its end.
        if (index >= sprites.size()) index = 0;
        // With no frames the rhythm goes on and shows nothing new; a wait of 0 or less is one frame, so it
        // never spins.
        if (index < sprites.size()) imageee->setSprite(sprites[index]);
        co_await kq::seconds(animationSpeed);
        ++index;
    }
}

}  // namespace kavren
