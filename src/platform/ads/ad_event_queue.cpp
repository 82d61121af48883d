/*
 * Hands SDK events to a scene, or holds them in order until there is one.
 */
#include "platform/ads/ad_event_queue.h"

#include <utility>

#include "platform/scene.h"

namespace kq {

void AdEventQueue::deliverTo(Post post) {
    post_ = std::move(post);
    // An empty Post detaches the queue, and later events wait again.
    if (!post_) return;
    std::vector<std::function<void()>> waiting;
    waiting.swap(waiting_);
    for (auto& e : waiting) post_(std::move(e));
}

void AdEventQueue::deliverTo(Scene& scene) {
    deliverTo([&scene](std::function<void()> e) { scene.post(std::move(e)); });
}

void AdEventQueue::push(std::weak_ptr<const void> owner, std::function<void()> event) {
    // Expiry is tested when the event runs, so an owner destroyed after the push gets no call.
    auto guarded = [owner = std::move(owner), event = std::move(event)] {
        if (!owner.expired()) event();
    };
    if (post_) {
        post_(std::move(guarded));
    } else {
        waiting_.push_back(std::move(guarded));
    }
}

}  // namespace kq
