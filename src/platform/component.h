#pragma once

#include <cstddef>
#include <vector>

#include "platform/sequence.h"

namespace kq {

class Object;
class Scene;
struct Services;

// Behaviour attached to a screen object. The scene calls the steps; content fills the fields before any runs.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    Scene& scene() const;
    const Services& services() const;

    // Creation runs for every component of a loaded screen before any start runs; both run whether the object is
    // shown or hidden. Frame runs each frame while the object is shown in the tree. Quit runs once when the app
    // quits. A pointer click on this component's object reaches onPointerClick, interactable or not.
    virtual void onCreate() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onQuit() {}
    virtual void onPointerClick() {}
    // A component that overrides onPointerClick says so here, so clicks on its object stop there.
    virtual bool listensToClicks() const { return false; }
    // The late step runs each frame after everything else the frame does (sequences, clips, SDK events), just
    // before it is drawn, while the object is shown in the tree: for what shows the frame's outcome, such as a panel
    // a sequence has just put up. A component that overrides it says so in stepsLate().
    virtual void onLateFrame() {}
    virtual bool stepsLate() const { return false; }

    // Starts a timed sequence owned by this component: it runs at once up to its first wait, then the frame loop
    // resumes it. It dies with this component's object; nothing else stops it.
    void run(Sequence sequence);
    std::size_t runningSequences() const;

private:
    friend class Object;
    void stopSequences() { sequences_.clear(); }

    Object* object_ = nullptr;
    std::vector<Sequence> sequences_;
};

}  // namespace kq
