#pragma once

#include <string_view>

// Where the rating button sends the player. A release build sets these (CMake options KQ_STORE_HOST and
// KQ_PACKAGE_ID); these are our own release values.
#ifndef KQ_STORE_HOST
#define KQ_STORE_HOST "apps.kavrenquiz.com"
#endif
#ifndef KQ_PACKAGE_ID
#define KQ_PACKAGE_ID "com.kavren.quiz"
#endif

namespace kavren {

inline constexpr std::string_view kStoreHost = KQ_STORE_HOST;
inline constexpr std::string_view kPackageId = KQ_PACKAGE_ID;

}  // namespace kavren
