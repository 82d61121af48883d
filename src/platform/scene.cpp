#include "platform/scene.h"

#include <algorithm>

#include "platform/clip_player.h"

namespace kq {

Scene::Scene(Services services, std::filesystem::path dataDir)
    : services_(services), scheduler_(clock_), assets_(std::move(dataDir)), input_(*this),
      root_(std::make_unique<Object>(*this, "")) {}

Scene::~Scene() {
    // Tear the tree down before the scheduler, so destroyed sequences can withdraw their wake-ups.
    root_.reset();
}

void Scene::setReferenceSize(Vec2 size) { reference_ = size; }

void Scene::componentAdded(Component& c) {
    if (begun_) freshComponents_.push_back(&c);
    if (c.stepsLate()) lateSteps_.push_back(&c);
}

std::vector<Component*> Scene::allComponents() {
    std::vector<Component*> all;
    walk([&](Object& o) {
        for (auto& c : o.components()) all.push_back(c.get());
    });
    return all;
}

void Scene::begin() {
    if (begun_) return;
    begun_ = true;
    const auto all = allComponents();
    beginWalk();
    for (auto* c : all) c->onCreate();
    for (auto* c : all) c->onStart();
    endWalk();
}

void Scene::frame(double dt) {
    clock_.advance(dt);

    // Input.
    std::vector<PointerEvent> pointers;
    pointers.swap(pointerQueue_);
    beginWalk();
    for (const auto& e : pointers) input_.handle(e);
    endWalk();

    // Frame steps of components on shown objects. A step that hides an object later in the tree stops that
    // object's step for this frame already: each component is checked again right before it runs.
    // The lists live in the scene so a frame allocates nothing once they have grown to the screen's size.
    auto& steps = frameSteps_;
    steps.clear();
    walkShown([&](Object& o) {
        for (auto& c : o.components()) steps.push_back(c.get());
    });
    beginWalk();
    for (auto* c : steps) {
        if (c->object().shownInTree()) c->onFrame();
    }
    endWalk();

    // Due sequences.
    beginWalk();
    scheduler_.runDue();
    endWalk();

    // Clips.
    updateClips();

    // Queued SDK events.
    std::vector<std::function<void()>> events;
    events.swap(events_);
    beginWalk();
    for (auto& e : events) e();
    endWalk();

    // Late steps. By index: a step may add components that step late too, and they wait for the next frame.
    beginWalk();
    const std::size_t late = lateSteps_.size();
    for (std::size_t i = 0; i < late; ++i) {
        if (lateSteps_[i]->object().shownInTree()) lateSteps_[i]->onLateFrame();
    }
    endWalk();
}

double Scene::nextChange() const {
    if (clipsPlaying_ || !events_.empty() || !pointerQueue_.empty()) return clock_.now();
    return scheduler_.nextDue();
}

void Scene::advance(double seconds, double step) {
    if (step <= 0.0) step = kFrameStep;
    double left = seconds;
    // Whole frames; a remainder shorter than a frame (beyond rounding) is one last short frame.
    while (left > 1e-9) {
        const double dt = std::min(step, left);
        frame(dt);
        left -= dt;
    }
}

void Scene::updateClips() {
    const double dt = clock_.delta();
    auto& players = playingClips_;
    players.clear();
    walkShown([&](Object& o) {
        for (auto& c : o.components()) {
            if (auto* p = dynamic_cast<ClipPlayer*>(c.get()); p != nullptr && p->playing()) players.push_back(p);
        }
    });
    beginWalk();
    for (auto* p : players) p->advance(dt);
    clipsPlaying_ = std::any_of(players.begin(), players.end(), [](const ClipPlayer* p) { return p->playing(); });
    endWalk();
}

void Scene::quit() {
    if (quit_) return;
    quit_ = true;
    const auto all = allComponents();
    beginWalk();
    for (auto* c : all) c->onQuit();
    endWalk();
}

void Scene::post(std::function<void()> event) { events_.push_back(std::move(event)); }

Object* Scene::find(std::string_view pathOrName) const {
    if (pathOrName.find('/') != std::string_view::npos) return root_->findPath(pathOrName);
    if (Object* top = root_->child(pathOrName)) return top;
    auto all = findAllNamed(pathOrName);
    return all.size() == 1 ? all.front() : nullptr;
}

std::vector<Object*> Scene::findAllNamed(std::string_view name) const {
    std::vector<Object*> found;
    auto visit = [&](auto& self, Object& o) -> void {
        if (o.destroyed()) return;
        if (o.parent() != nullptr && o.name() == name) found.push_back(&o);
        for (auto& c : o.children()) self(self, *c);
    };
    visit(visit, *root_);
    return found;
}

void Scene::deferAttach(Object& parent, std::unique_ptr<Object> child) {
    pendingChildren_.push_back(PendingChild{&parent, std::move(child)});
}

void Scene::deferDestroy(Object& object) {
    pendingDestroy_.push_back(&object);
    if (!walking()) applyDeferred();
}

void Scene::endWalk() {
    if (--walking_ == 0) applyDeferred();
}

void Scene::applyDeferred() {
    // Changes made while applying (a fresh component's start step adding more) are applied in the same loop.
    while (!pendingChildren_.empty() || !pendingDestroy_.empty() || !freshComponents_.empty()) {
        auto children = std::move(pendingChildren_);
        pendingChildren_.clear();
        for (auto& p : children) {
            if (!p.parent->destroyed()) p.parent->attach(std::move(p.child));
        }
        auto doomed = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        auto within = [](const Object* o, const Object* top) {
            for (const Object* at = o; at != nullptr; at = at->parent()) {
                if (at == top) return true;
            }
            return false;
        };
        // Only the top-most of each destroyed subtree is detached; it takes the rest along. Decided before any
        // detaching, while every pointer is still good.
        std::vector<Object*> tops;
        for (Object* o : doomed) {
            bool underAnother = false;
            for (Object* d : doomed) {
                if (d != o && within(o, d)) underAnother = true;
            }
            if (!underAnother && std::find(tops.begin(), tops.end(), o) == tops.end()) tops.push_back(o);
        }
        for (Object* o : tops) {
            input_.forget(o);
            std::erase_if(freshComponents_, [&](Component* c) { return within(&c->object(), o); });
            std::erase_if(lateSteps_, [&](Component* c) { return within(&c->object(), o); });
            if (Object* parent = o->parent()) parent->detach(o);  // the unique_ptr dies here
        }
        auto fresh = std::move(freshComponents_);
        freshComponents_.clear();
        ++walking_;
        for (auto* c : fresh) c->onCreate();
        for (auto* c : fresh) c->onStart();
        --walking_;
    }
}

}  // namespace kq
