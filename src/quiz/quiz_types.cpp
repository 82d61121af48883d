#include "quiz/quiz_types.h"

#include "quiz/kavren_game.h"
#include "quiz/kavren_question.h"

namespace kavren {

void registerQuizTypes(kq::Registry& r) {
    KavrenGame::registerType(r);
    KavrenQuestion::registerType(r);
}

}  // namespace kavren
