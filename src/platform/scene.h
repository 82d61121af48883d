#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/assets.h"
#include "platform/clock.h"
#include "platform/input_router.h"
#include "platform/object.h"
#include "platform/scheduler.h"
#include "platform/services.h"

namespace kq {

class ClipPlayer;

// One loaded screen: the object tree, its clock and sequences, its assets and the services it was handed.
//
// A frame is: clock, input, frame steps, due sequences, clips, queued SDK events, late steps. Drawing is the
// backend's, after the frame.
class Scene {
public:
    static constexpr double kFrameStep = 1.0 / 60.0;

    explicit Scene(Services services, std::filesystem::path dataDir = {});
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Object& root() { return *root_; }
    const Object& root() const { return *root_; }
    Assets& assets() { return assets_; }
    const Assets& assets() const { return assets_; }
    const Services& services() const { return services_; }
    const Clock& clock() const { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    InputRouter& input() { return input_; }

    // The layout is authored at this size; the root object spans it.
    Vec2 referenceSize() const { return reference_; }
    void setReferenceSize(Vec2 size);

    // Creation steps of every component, then start steps, in tree order. Once.
    void begin();
    bool begun() const { return begun_; }
    // One frame of dt seconds.
    void frame(double dt);
    // The soonest clock time at which the scene may change by itself, without input: now while a clip plays, an
    // SDK event waits or a sequence waits for the next frame; else when the next sequence is due (infinity when
    // none is). A frame loop with nothing new on screen may wait until then.
    double nextChange() const;
    // Whole frames of `step` until `seconds` have passed (the last frame may be shorter).
    void advance(double seconds, double step = kFrameStep);
    // Quit steps of every component. Once; later calls do nothing.
    void quit();
    bool quitting() const { return quit_; }

    // Delivered on the main thread in the events phase of the next frame (ad SDK callbacks come this way).
    void post(std::function<void()> event);
    // Pointer input from the backend, routed in the input phase of the next frame.
    void queuePointer(PointerEvent event) { pointerQueue_.push_back(event); }

    // "Canvas/Menu/Play" from the root, or a name that only one object carries.
    Object* find(std::string_view pathOrName) const;
    // Told of every clip a clip player is asked to play (tests and the driver listen here).
    std::function<void(const Object&, std::string_view clip)> clipObserver;

    // Every object named so, in tree order.
    std::vector<Object*> findAllNamed(std::string_view name) const;

    // Calls f on every object in tree order (parents before children). Tree changes made inside wait for the end.
    template <class F>
    void walk(F&& f) {
        beginWalk();
        walkFrom(*root_, f);
        endWalk();
    }
    template <class F>
    void walkShown(F&& f) {
        beginWalk();
        walkShownFrom(*root_, f);
        endWalk();
    }

private:
    friend class Object;
    template <class F>
    static void walkFrom(Object& o, F& f) {
        f(o);
        const auto& kids = o.children();
        for (std::size_t i = 0; i < kids.size(); ++i) walkFrom(*kids[i], f);
    }
    template <class F>
    static void walkShownFrom(Object& o, F& f) {
        if (!o.shownSelf() || o.destroyed()) return;
        f(o);
        const auto& kids = o.children();
        for (std::size_t i = 0; i < kids.size(); ++i) walkShownFrom(*kids[i], f);
    }
    void beginWalk() { ++walking_; }
    void endWalk();
    bool walking() const { return walking_ > 0; }
    void deferAttach(Object& parent, std::unique_ptr<Object> child);
    void deferDestroy(Object& object);
    void componentAdded(Component& c);
    void applyDeferred();
    void updateClips();
    std::vector<Component*> allComponents();

    Services services_;
    Clock clock_;
    Scheduler scheduler_;
    Assets assets_;
    InputRouter input_;
    Vec2 reference_{1080.0f, 1920.0f};
    std::unique_ptr<Object> root_;
    int walking_ = 0;
    bool begun_ = false;
    bool quit_ = false;
    struct PendingChild {
        Object* parent;
        std::unique_ptr<Object> child;
    };
    std::vector<PendingChild> pendingChildren_;
    std::vector<Object*> pendingDestroy_;
    std::vector<Component*> freshComponents_;  // added after begin(); created and started at the next flush
    std::vector<std::function<void()>> events_;
    std::vector<PointerEvent> pointerQueue_;
    std::vector<Component*> frameSteps_;
    std::vector<Component*> lateSteps_;  // every component that steps late, in the order they were added
    std::vector<ClipPlayer*> playingClips_;
    bool clipsPlaying_ = false;  // after the last frame's clips phase
};

}  // namespace kq
