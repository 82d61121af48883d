#pragma once

#include <optional>
#include <string_view>

namespace kq {

// How the offline ad network answers loads: every one fills, none does, about half do, or all fill but late.
enum class AdFill { Full, None, Flaky, Slow };

// "full|none|flaky|slow", for usage texts and errors.
inline constexpr std::string_view kAdFillNames = "full|none|flaky|slow";

std::optional<AdFill> parseAdFill(std::string_view name);
std::string_view adFillName(AdFill fill);

}  // namespace kq
