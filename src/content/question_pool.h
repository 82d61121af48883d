#pragma once

#include <cstdint>
#include <vector>

namespace kavren {

// The questions a mode may still ask in this run: references into a record array that outlives the pool.
template <class Record>
class QuestionPool {
public:
    // Replaces the pool by every record of the array, in array order.
    void build(const std::vector<Record>& records) {
        entries_.clear();
        entries_.reserve(records.size());
        for (const auto& r : records) entries_.push_back(&r);
    }

    bool empty() const { return entries_.empty(); }
    std::int32_t count() const { return static_cast<std::int32_t>(entries_.size()); }
    const Record* at(std::int32_t index) const { return entries_[static_cast<std::size_t>(index)]; }

    // Removes the entry at index; the ones behind move down. An index the pool does not hold removes nothing:
    // after a draw found the pool empty, the remembered index names an entry that is already gone.
    bool removeAt(std::int32_t index) {
        if (index < 0 || index >= count()) return false;
        entries_.erase(entries_.begin() + index);
        return true;
    }

    // Removes the entry at index only if it is still the given record. A removal that arrives late (a second
    // right answer to a question already taken out) must not take out whatever slid into its place.
    bool removeAt(std::int32_t index, const Record* expected) {
        if (index < 0 || index >= count() || at(index) != expected) return false;
        entries_.erase(entries_.begin() + index);
        return true;
    }

private:
    std::vector<const Record*> entries_;
};

}  // namespace kavren
