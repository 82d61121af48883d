#pragma once

#include <string_view>

namespace kq {

// A text without the white space around it: spaces, tabs, line breaks, and the Unicode spaces a player cannot
// see either (no-break, thin, ideographic, zero-width, the byte-order mark). Two answers that differ only there
// look the same on their buttons.
std::string_view withoutOuterSpace(std::string_view text);

}  // namespace kq
