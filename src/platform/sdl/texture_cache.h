#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace kq::sdl {

// What the painters make for drawing (fitted pictures, rasterised text), kept by a key of their own, under one
// rule: whatever was drawn in a frame stays; of what was not, the most recently drawn stays for coming back, up to
// kOffScreenBytes in all and for kKeepFrames frames at most. Anything bigger, a background, a portrait, a title,
// goes as soon as it leaves the screen: it would be held just when the next screen makes its own, and making it
// again later costs one decode or one layout.
template <class Key, class Value>
class TextureCache {
public:
    static constexpr std::size_t kOffScreenBytes = 64u << 10;
    static constexpr std::uint64_t kKeepFrames = 120;

    // The value kept under `key`, now marked as drawn this frame; null when there is none.
    Value* find(const Key& key) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return nullptr;
        it->second.lastFrame = frame_;
        return &it->second.value;
    }
    // The same, without marking it.
    const Value* peek(const Key& key) const {
        auto it = entries_.find(key);
        return it == entries_.end() ? nullptr : &it->second.value;
    }
    // Keeps `value` under `key` (in place of what was there), `bytes` big, as drawn this frame.
    Value& put(const Key& key, Value value, std::size_t bytes) {
        Entry& e = entries_[key];
        e = Entry{std::move(value), bytes, frame_};
        return e.value;
    }
    // What a value kept under `key` has grown or shrunk to.
    void setBytes(const Key& key, std::size_t bytes) {
        if (auto it = entries_.find(key); it != entries_.end()) it->second.bytes = bytes;
    }
    template <class Pred>
    void eraseIf(Pred&& pred) {
        std::erase_if(entries_, [&](const auto& e) { return pred(e.first); });
    }

    // The end of a frame: the rule above.
    void endFrame() {
        std::vector<typename std::map<Key, Entry>::iterator> off;
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->second.lastFrame != frame_) off.push_back(it);
        }
        std::sort(off.begin(), off.end(), [](const auto& a, const auto& b) { return a->second.lastFrame > b->second.lastFrame; });
        std::size_t kept = 0;
        for (auto it : off) {
            if (frame_ - it->second.lastFrame >= kKeepFrames || kept + it->second.bytes > kOffScreenBytes) {
                entries_.erase(it);
            } else {
                kept += it->second.bytes;
            }
        }
        ++frame_;
    }

    std::size_t size() const { return entries_.size(); }
    std::size_t bytes() const {
        std::size_t n = 0;
        for (const auto& [key, e] : entries_) n += e.bytes;
        return n;
    }

private:
    struct Entry {
        Value value;
        std::size_t bytes = 0;
        std::uint64_t lastFrame = 0;
    };
    std::map<Key, Entry> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace kq::sdl
