#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace kq {

class Scene;

// Where an ad SDK's events wait for the frame's "queued SDK events" phase. Nothing an SDK raises runs inside the
// call that raised it: it runs on the main thread at that fixed point of a later frame, and only if the watched
// owner still exists then. Until the queue is pointed at a scene, events wait here in order.
class AdEventQueue {
public:
    using Post = std::function<void(std::function<void()>)>;

    void deliverTo(Post post);
    void deliverTo(Scene& scene);
    void push(std::weak_ptr<const void> owner, std::function<void()> event);
    // Events raised but not yet handed on (only while no scene is attached).
    std::size_t waiting() const { return waiting_.size(); }

private:
    Post post_;
    std::vector<std::function<void()>> waiting_;
};

}  // namespace kq
