#include "lang/language_system.h"

namespace kavren {

// Filled in with the language tables.
void LanguageSystem::onStart() {}
void LanguageSystem::valueEng() {}
void LanguageSystem::valueRus() {}
void LanguageSystem::Menu() {}

}  // namespace kavren
