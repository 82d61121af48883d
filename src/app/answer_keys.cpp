/*
 * Maps an answer key to the object it presses, by walking the shown scene until a quiz component
 * yields one. The two quizzes and the test panel look up their button array, while the two-answer
 * panels pick between two objects. Nothing is pressed or stored here.
 */
#include "app/answer_keys.h"

#include "modes/victory_game.h"
#include "platform/button.h"
#include "platform/scene.h"
#include "quiz/kavren_game.h"
#include "quiz/kavren_question.h"

namespace kavren::app {

namespace {

template <class Quiz>
kq::Object* fourAnswers(const Quiz& quiz, int index) {
    kq::Button* b = quiz.butts[static_cast<std::size_t>(index)];
    return b != nullptr ? &b->object() : nullptr;
}

bool onScreen(const kq::Object* o) { return o != nullptr && o->shownInTree(); }

// The extra modes stack their panels: yes/no over man/woman over the test. The top-most shown one answers.
kq::Object* extraModes(const VictoryGame& v, int index) {
    if (onScreen(v.CanYes)) return index == 0 ? v.YesBut : index == 1 ? v.NoBut : nullptr;
    if (onScreen(v.CanMan)) return index == 0 ? v.ManBut : index == 1 ? v.WomBut : nullptr;
    if (onScreen(v.CanClassic)) return fourAnswers(v, index);
    return nullptr;
}

}  // namespace

kq::Object* answerForKey(kq::Scene& scene, int index) {
    if (index < 0 || index > 3) return nullptr;
    kq::Object* found = nullptr;
    scene.walkShown([&](kq::Object& o) {
        // The walk can't be stopped early, so later objects are skipped once one is found. A quiz
        // that yields null doesn't end the search: key index 2 on a yes/no panel leaves it open.
        if (found != nullptr) return;
        if (auto* g = o.get<KavrenGame>()) found = fourAnswers(*g, index);
        if (auto* q = o.get<KavrenQuestion>()) found = fourAnswers(*q, index);
        if (auto* v = o.get<VictoryGame>()) found = extraModes(*v, index);
    });
    return found;
}

}  // namespace kavren::app
