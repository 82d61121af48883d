#pragma once

#include <map>
#include <string>

#include "platform/services.h"

namespace kq {

// A preference store that lives only as long as the process; for tests and as a fallback.
class MemoryStore final : public PreferenceStore {
public:
    std::int32_t get(std::string_view key) override {
        auto it = values_.find(key);
        return it == values_.end() ? 0 : it->second;
    }
    void set(std::string_view key, std::int32_t value) override { values_[std::string(key)] = value; }
    bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
    const std::map<std::string, std::int32_t, std::less<>>& values() const { return values_; }

private:
    std::map<std::string, std::int32_t, std::less<>> values_;
};

}  // namespace kq
