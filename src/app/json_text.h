#pragma once

#include <string>
#include <string_view>

namespace kavren::app {

// A JSON string literal: quotes, backslashes and control characters escaped, UTF-8 left as it is.
std::string jsonString(std::string_view text);

// A JSON number for a float, shortest form that reads back the same; null when it is not finite.
std::string jsonNumber(float value);

}  // namespace kavren::app
