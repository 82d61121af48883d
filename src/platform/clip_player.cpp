#include "platform/clip_player.h"

#include <algorithm>
#include <cmath>

#include "platform/image.h"
#include "platform/label.h"
#include "platform/object.h"
#include "platform/panel_group.h"
#include "platform/scene.h"

namespace kq {

void ClipPlayer::addClip(const Clip* clip, std::vector<Action> events) {
    if (clip == nullptr) return;
    // Keeps actions and marked moments the same length, since advance uses one index for both. A
    // moment without an action gets an empty one, which is skipped.
    events.resize(clip->events.size());
    entries_.push_back(Entry{clip, std::move(events)});
}

std::vector<std::string> ClipPlayer::clipNames() const {
    std::vector<std::string> names;
    for (auto& e : entries_) names.push_back(e.clip->name);
    return names;
}

std::vector<const Clip*> ClipPlayer::clips() const {
    std::vector<const Clip*> out;
    for (auto& e : entries_) out.push_back(e.clip);
    return out;
}

void ClipPlayer::setEvents(const Clip* clip, std::vector<Action> events) {
    for (auto& e : entries_) {
        if (e.clip == clip) {
            events.resize(clip->events.size());
            e.events = std::move(events);
        }
    }
}

const ClipPlayer::Entry* ClipPlayer::find(std::string_view name) const {
    for (auto& e : entries_) {
        if (e.clip->name == name) return &e;
    }
    return nullptr;
}

std::string_view ClipPlayer::current() const { return current_ ? std::string_view(current_->clip->name) : ""; }

void ClipPlayer::play(std::string_view name) {
    const Entry* e = find(name);
    if (auto& observer = scene().clipObserver) observer(object(), name);
    if (e == nullptr) {
        if (std::find(reportedMissing_.begin(), reportedMissing_.end(), name) == reportedMissing_.end()) {
            reportedMissing_.emplace_back(name);
            services().log.error("no clip \"" + std::string(name) + "\" on " + object().path());
        }
        return;
    }
    current_ = e;
    time_ = 0.0;
    nextEvent_ = 0;
    apply(*e->clip, 0.0);
}

void ClipPlayer::advance(double dt) {
    // Time stands still while hidden, so the clip resumes where it stopped.
    if (current_ == nullptr || !object().shownInTree()) return;
    const Entry* entry = current_;
    const Clip& clip = *entry->clip;
    time_ += dt;
    // Marked moments passed during this step, in order. An action may start another clip here; then stop.
    while (nextEvent_ < clip.events.size() && clip.events[nextEvent_].time <= time_) {
        const Action& action = entry->events[nextEvent_++];
        if (action.run) action.run();
        if (current_ != entry) return;
    }
    if (time_ >= clip.duration) {
        if (clip.loop && clip.duration > 0.0f) {
            // Keeps the overshoot so the loop stays in step: with duration 2, a time of 2.5
            // becomes 0.5. Moments up to 0.5 in the new round run on the next advance.
            time_ = std::fmod(time_, static_cast<double>(clip.duration));
            nextEvent_ = 0;
            apply(clip, time_);
            return;
        }
        // Samples at the exact end, however far the step overshot.
        apply(clip, clip.duration);
        current_ = nullptr;
        return;
    }
    apply(clip, time_);
}

void sampleTrack(const Clip::Track& track, double t, float out[4]) {
    const auto& keys = track.keys;
    if (keys.empty()) return;
    if (t <= keys.front().time) {
        std::copy(keys.front().value, keys.front().value + 4, out);
        return;
    }
    if (t >= keys.back().time) {
        std::copy(keys.back().value, keys.back().value + 4, out);
        return;
    }
    // The first key later than t, so prev is at or before it. Where two keys share a time, the
    // later one in the list wins from that time on.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](double v, const Clip::Key& k) { return v < k.time; });
    auto prev = next - 1;
    const double span = next->time - prev->time;
    double u = span > 0.0 ? (t - prev->time) / span : 1.0;
    // Smoothstep: u = 0.25 becomes 0.15625, while 0, 0.5 and 1 stay as they are.
    if (track.smooth) u = u * u * (3.0 - 2.0 * u);
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<float>(prev->value[i] + (next->value[i] - prev->value[i]) * u);
    }
}

void ClipPlayer::apply(const Clip& clip, double t) {
    for (const auto& track : clip.tracks) {
        Object* target = object().findPath(track.path);
        if (target == nullptr) continue;
        float v[4] = {0, 0, 0, 0};
        sampleTrack(track, t, v);
        switch (track.property) {
            case Clip::Property::Alpha:
                // A panel group takes the alpha alone; without one, image and label both get it.
                if (auto* g = target->get<PanelGroup>()) {
                    g->alpha = v[0];
                } else {
                    if (auto* img = target->get<Image>()) img->color.a = v[0];
                    if (auto* lbl = target->get<Label>()) lbl->color.a = v[0];
                }
                break;
            case Clip::Property::Color:
                if (auto* img = target->get<Image>()) {
                    img->color = {v[0], v[1], v[2], v[3]};
                } else if (auto* lbl = target->get<Label>()) {
                    lbl->color = {v[0], v[1], v[2], v[3]};
                }
                break;
            case Clip::Property::Scale:
                target->layout.localScale = {v[0], v[1], v[2]};
                break;
            case Clip::Property::Position:
                target->layout.anchoredPosition = {v[0], v[1]};
                break;
        }
    }
}

}  // namespace kq
