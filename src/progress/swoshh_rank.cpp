#include "progress/swoshh_rank.h"

#include "platform/object.h"
#include "ui/screen_steps.h"

namespace kavren {

// Every call starts its own run; runs overlap rather than restart.
void SwoshhRAnk::SwhoshGo() { run(goooo()); }

kq::Sequence SwoshhRAnk::goooo() {
    for (int i = 0; i < 4; ++i) {
        screen::playSound(*this, rankSound);
        co_await kq::seconds(0.2);
    }
}

}  // namespace kavren
