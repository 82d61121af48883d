#pragma once

#include <cstdint>
#include <string>

namespace kavren {

// One rank of the ladder: the rank value that opens it and its title in each language. Made only as content
// (banks/ranks.yaml, lowest rank first), so the thresholds and titles of the ladder live in one place.
struct RankStep {
    std::int32_t threshold = 0;
    std::string titleEng;
    std::string titleRus;
};

}  // namespace kavren
