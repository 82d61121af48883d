/*
 * Hands the caller's registry to three classes in turn, each of which registers itself.
 */
#include "quiz/quiz_types.h"

#include "quiz/kavren_game.h"
#include "quiz/kavren_question.h"
#include "quiz/lose_home.h"

namespace kavren {

void registerQuizTypes(kq::Registry& r) {
    KavrenGame::registerType(r);
    KavrenQuestion::registerType(r);
    LoseHome::registerType(r);
}

}  // namespace kavren
