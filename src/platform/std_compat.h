#pragma once

// What the browser build's standard library (emscripten's libc++ of LLVM 14) lacks of C++20, in one place.
// Everything else uses the standard names directly.

#if __has_include(<coroutine>)
#include <coroutine>
namespace kq::compat {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace kq::compat
#else
// Clang finds the coroutine machinery here when <coroutine> is missing, and says at every coroutine that it
// will not in its next version: that version's library has <coroutine>.
#include <experimental/coroutine>
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace kq::compat {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace kq::compat
#endif

// Numbers to and from text in the C locale. Floating-point from_chars and to_chars are missing from that
// library; there they go through strtod and snprintf, giving the same shortest text that round-trips.
#include <charconv>
#include <type_traits>
#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#endif

namespace kq::compat {

template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& out) {
#if !defined(__cpp_lib_to_chars)
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars takes no leading space or plus sign; strtod would.
        if (first == last || *first == ' ' || *first == '\t' || *first == '+' || *first == '\n') {
            return {first, std::errc::invalid_argument};
        }
        const std::string text(first, last);
        char* end = nullptr;
        errno = 0;
        const double value = std::strtod(text.c_str(), &end);
        const auto used = end - text.c_str();
        if (used == 0) return {first, std::errc::invalid_argument};
        if (errno == ERANGE) return {first + used, std::errc::result_out_of_range};
        out = static_cast<T>(value);
        return {first + used, std::errc()};
    } else
#endif
    {
        return std::from_chars(first, last, out);
    }
}

inline std::to_chars_result toChars(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value);
#else
    // The fewest significant digits that read back as the same float, then the shorter of the plain and the
    // scientific form of them (the plain one on a tie), as to_chars writes it.
    char best[48] = "";
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(best, sizeof best, "%.*e", digits - 1, static_cast<double>(value));
        if (std::strtof(best, nullptr) == value) break;
    }
    const char* e = std::strchr(best, 'e');
    const char* dot = std::strchr(best, '.');
    const int digits = dot != nullptr ? static_cast<int>(e - dot) : 1;
    const int exponent = std::atoi(e + 1);
    char plain[64];
    std::snprintf(plain, sizeof plain, "%.*f", digits - 1 - exponent > 0 ? digits - 1 - exponent : 0,
                  static_cast<double>(value));
    const char* text = std::strlen(plain) <= std::strlen(best) ? plain : best;
    const std::size_t size = std::strlen(text);
    if (static_cast<std::size_t>(last - first) < size) return {last, std::errc::value_too_large};
    std::memcpy(first, text, size);
    return {first + size, std::errc()};
#endif
}

// Only the plain form (std::chars_format::fixed) is asked for: the fewest decimals that read back as the same
// number.
inline std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value, format);
#else
    (void)format;
    char text[400];
    for (int decimals = 0; decimals <= 17; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    const std::size_t size = std::strlen(text);
    if (static_cast<std::size_t>(last - first) < size) return {last, std::errc::value_too_large};
    std::memcpy(first, text, size);
    return {first + size, std::errc()};
#endif
}

}  // namespace kq::compat
