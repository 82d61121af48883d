#include "platform/component.h"

#include <algorithm>

#include "platform/object.h"
#include "platform/scene.h"

namespace kq {

Scene& Component::scene() const { return object_->scene(); }

const Services& Component::services() const { return object_->scene().services(); }

void Component::run(Sequence sequence) {
    if (!sequence.valid()) return;
    // Finished sequences are dropped here rather than each frame: the list stays short and frames stay cheap.
    std::erase_if(sequences_, [](const Sequence& s) { return s.done(); });
    // It runs up to its first wait while still held here: its steps may start further sequences on this component.
    sequence.begin(scene().scheduler());
    if (!sequence.done()) sequences_.push_back(std::move(sequence));
}

std::size_t Component::runningSequences() const {
    return static_cast<std::size_t>(std::count_if(sequences_.begin(), sequences_.end(), [](const Sequence& s) { return !s.done(); }));
}

}  // namespace kq
