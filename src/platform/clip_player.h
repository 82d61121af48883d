#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/action.h"
#include "platform/assets.h"
#include "platform/component.h"

namespace kq {

// Plays one named clip at a time on its object; playing another replaces it. A clip advances only while its
// object is shown in the tree, and a finished clip leaves its last values in place.
class ClipPlayer : public Component {
public:
    // A clip this player can play, with its marked moments already resolved to actions.
    void addClip(const Clip* clip, std::vector<Action> events = {});
    bool has(std::string_view name) const { return find(name) != nullptr; }
    std::vector<const Clip*> clips() const;
    // Gives the marked moments of a clip already added their actions (the loader resolves them last).
    void setEvents(const Clip* clip, std::vector<Action> events);
    std::vector<std::string> clipNames() const;

    // Starts the clip from its beginning. An unknown name is logged once and plays nothing.
    void play(std::string_view name);
    bool playing() const { return current_ != nullptr; }
    std::string_view current() const;
    double time() const { return time_; }

    // Called by the scene in the clips phase of each frame.
    void advance(double dt);

private:
    struct Entry {
        const Clip* clip;
        std::vector<Action> events;  // same order as clip->events
    };
    const Entry* find(std::string_view name) const;
    void apply(const Clip& clip, double t);

    std::vector<Entry> entries_;
    const Entry* current_ = nullptr;
    double time_ = 0.0;
    std::size_t nextEvent_ = 0;
    std::vector<std::string> reportedMissing_;
};

// Samples a track at time t (clamped to its first and last keys).
void sampleTrack(const Clip::Track& track, double t, float out[4]);

}  // namespace kq
