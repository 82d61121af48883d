#pragma once

#include <string_view>
#include <system_error>

#include "platform/std_compat.h"

namespace kavren::app {

// The whole text as one number in the C locale: no leading space or plus sign, nothing after it, never empty.
template <class T>
bool parseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = kq::compat::fromChars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace kavren::app
