#pragma once

#include <string>

#include "platform/assets.h"

namespace kavren {

// One page entry of the codex: a character, a guild or a place of Kavren, in one language. Made by the content
// tools from the same lore as the question banks, so every text question can be answered from the codex.
struct CodexEntry {
    enum class Kind { Person, Guild, Place };

    Kind codexKind = Kind::Person;
    const kq::Sprite* codexPicture = nullptr;
    std::string codexTitle;     // the name
    std::string codexSubtitle;  // guild and home, seat and head; may be empty
    std::string codexAbout;     // a line or two of lore
};

}  // namespace kavren
