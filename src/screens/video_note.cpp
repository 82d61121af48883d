/*
 * Shows its object and hides it after `seconds`, unless a later Say has started the wait again.
 */
#include "screens/video_note.h"

#include "platform/object.h"

namespace kavren {

void VideoNote::Say() {
    object().show();
    run(HideLater(++says_));
}

kq::Sequence VideoNote::HideLater(std::uint32_t said) {
    co_await kq::seconds(seconds);
    if (said == says_) object().hide();
}

}  // namespace kavren
