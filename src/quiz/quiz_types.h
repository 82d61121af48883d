#pragma once

#include "platform/registry.h"

namespace kavren {

// Registers the picture quiz and the text quiz with their fields and operations.
void registerQuizTypes(kq::Registry& registry);

}  // namespace kavren
