/*
 * Puts a number range into words for a load error, leaving out an end that is infinite.
 */
#include "platform/number_range.h"

#include <cmath>

#include "platform/std_compat.h"

namespace kq {

namespace {

// As content would write it: 0.01, 100000, never 1e+05.
std::string plain(double v) {
    char text[64];
    const auto done = compat::toChars(text, text + sizeof text, v, std::chars_format::fixed);
    // Fixed notation spells out every digit, so 1e300 needs 301 characters and overflows the
    // buffer; to_string then gives the text instead.
    return done.ec == std::errc{} ? std::string(text, done.ptr) : std::to_string(v);
}

}  // namespace

std::string NumberRange::describe(bool whole) const {
    const std::string what = whole ? "a whole number" : "a number";
    const bool low = std::isfinite(least);
    const bool high = std::isfinite(most);
    if (low && high) return what + " from " + plain(least) + " to " + plain(most);
    if (low) return what + " of at least " + plain(least);
    if (high) return what + " of at most " + plain(most);
    return what;
}

}  // namespace kq
