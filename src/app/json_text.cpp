/*
 * Writes strings and floats as JSON text for the code that builds its JSON by hand.
 */
#include "app/json_text.h"

#include <cmath>

#include "platform/std_compat.h"

namespace kavren::app {

std::string jsonString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char ch : text) {
        // Plain char may be signed; without the cast UTF-8 bytes from 0x80 up could turn negative
        // and be taken for control characters below.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += ch;  // bytes of UTF-8 pass through untouched
                }
        }
    }
    out += '"';
    return out;
}

std::string jsonNumber(float value) {
    // JSON has no spelling for infinity or NaN, so null keeps the output parseable.
    if (!std::isfinite(value)) return "null";
    char buf[32];
    const auto [end, ec] = kq::compat::toChars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "null";
    std::string out(buf, end);
    // A whole volume still reads as a fraction (1.0), the way authors write it.
    if (out.find_first_of(".e") == std::string::npos) out += ".0";
    return out;
}

}  // namespace kavren::app
