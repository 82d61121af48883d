#pragma once

#include "platform/registry.h"

namespace kq {

// Registers the offline network's words, so that their bank can be read.
void registerOfflineAdTypes(Registry& registry);

// Where the content keeps them; a content folder without the file serves its ads without words.
inline constexpr const char* kAdWordsFile = "banks/ad_network.yaml";

}  // namespace kq
