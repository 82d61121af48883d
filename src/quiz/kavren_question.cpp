#include "quiz/kavren_question.h"

#include "lang/language_system.h"
#include "quiz/kavren_game.h"

namespace kavren {

void KavrenQuestion::onCreate() {
    // Nothing read from the store here, unlike the picture quiz: set-up waits for the start.
    if (gamee == nullptr) gamee = object().get<KavrenGame>();
}

}  // namespace kavren
