#include "quiz/kavren_question.h"

#include "lang/language_system.h"
#include "quiz/kavren_game.h"

namespace kavren {

void KavrenQuestion::onCreate() {
    // Nothing read from the store here, unlike the picture quiz: set-up waits for the start.
    if (gamee == nullptr) gamee = object().get<KavrenGame>();
}

void KavrenQuestion::registerType(kq::Registry& r) {
    using Q = KavrenQuestion;
    auto b = r.component<Q>("KavrenQuestion");
    registerShared(b)
        .field(KQ_MEMBER(Q, SpawnText))
        .field(KQ_MEMBER(Q, questions))
        .field(KQ_MEMBER(Q, questionsEngl))
        // Held, never used: content may give them or leave them out.
        .field(KQ_MEMBER(Q, gamee), {.optional = true})
        .field(KQ_MEMBER(Q, langg), {.optional = true})
        .field(KQ_MEMBER(Q, montxt), {.optional = true})
        .op(KQ_MEMBER(Q, questionsGenerateEnglish))
        .op(KQ_MEMBER(Q, questionsGenerate));
}

}  // namespace kavren
