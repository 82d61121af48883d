/*
 * Translates between ad fill names and AdFill values through one shared table, so both directions
 * agree.
 */
#include "offline_ads/ad_fill.h"

#include <array>
#include <utility>

namespace kq {

namespace {

constexpr std::array<std::pair<std::string_view, AdFill>, 4> kFills{{
    {"full", AdFill::Full},
    {"none", AdFill::None},
    {"flaky", AdFill::Flaky},
    {"slow", AdFill::Slow},
}};

}  // namespace

std::optional<AdFill> parseAdFill(std::string_view name) {
    for (const auto& [n, fill] : kFills) {
        if (n == name) return fill;
    }
    // The match is exact, so a different letter case also ends here.
    return std::nullopt;
}

std::string_view adFillName(AdFill fill) {
    for (const auto& [n, f] : kFills) {
        if (f == fill) return n;
    }
    // Reached only by a value outside the enum's four.
    return "full";
}

}  // namespace kq
