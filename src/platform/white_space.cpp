#include "platform/white_space.h"

#include <array>

namespace kq {

namespace {

constexpr std::array<std::string_view, 20> kWideSpaces = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83",
    "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",
    "\xE2\x80\x8B", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The first bytes of every wide space above: a letter that starts with another (Cyrillic, say) is none.
bool mayLeadSpace(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b == 0xC2 || b == 0xE1 || b == 0xE2 || b == 0xE3 || b == 0xEF;
}

bool narrowSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The length of the white space `text` starts with (0: none), and of the one it ends with.

std::size_t leading(std::string_view text) {
    if (text.empty()) return 0;
    if (narrowSpace(text.front())) return 1;
    if (!mayLeadSpace(text.front())) return 0;  // nearly every text: a letter
    if (text.starts_with(kByteOrderMark)) return kByteOrderMark.size();
    for (std::string_view s : kWideSpaces) {
        if (text.starts_with(s)) return s.size();
    }
    return 0;
}

std::size_t trailing(std::string_view text) {
    if (text.empty()) return 0;
    if (narrowSpace(text.back())) return 1;
    if (static_cast<unsigned char>(text.back()) < 0x80) return 0;
    std::size_t lead = text.size() - 1;  // where the last letter starts
    while (lead > 0 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80) --lead;
    if (!mayLeadSpace(text[lead])) return 0;
    if (text.ends_with(kByteOrderMark)) return kByteOrderMark.size();
    for (std::string_view s : kWideSpaces) {
        if (text.ends_with(s)) return s.size();
    }
    return 0;
}

}  // namespace

std::string_view withoutOuterSpace(std::string_view text) {
    for (std::size_t n = leading(text); n != 0; n = leading(text)) text.remove_prefix(n);
    for (std::size_t n = trailing(text); n != 0; n = trailing(text)) text.remove_suffix(n);
    return text;
}

}  // namespace kq
