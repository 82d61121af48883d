#pragma once

#include <array>
#include <string>

#include "platform/component.h"
#include "platform/image.h"
#include "platform/label.h"

namespace kavren {

class KavrenGame;
class KavrenQuestion;
class VictoryGame;

// Makes a lost run teach something: while its lose panel is shown it reads the quiz's current record, the one just
// missed, and shows its right answer (the portrait with its name in the picture quiz, the question or statement
// with its answer elsewhere) and the run's score beside the best. It only reads; no step of a quiz changes.
// It sits on a lose panel: the extra modes' own panel teaches their miss, the shared one the quizzes'.
class LoseTeach : public kq::Component {
public:
    KavrenGame* pictureQuiz = nullptr;
    KavrenQuestion* textQuiz = nullptr;
    VictoryGame* extraModes = nullptr;
    kq::Image* missedPicture = nullptr;   // shown for a portrait only
    kq::Label* missedQuestion = nullptr;  // the question or statement; empty for a portrait
    kq::Label* rightAnswer = nullptr;
    kq::Label* scoreLine = nullptr;
    // Index 0 English, 1 Russian.
    std::array<std::string, 2> rightWord;
    std::array<std::string, 2> scoreWord;
    std::array<std::string, 2> bestWord;
    std::array<std::string, 2> yesWord;
    std::array<std::string, 2> noWord;
    std::array<std::string, 2> manWord;
    std::array<std::string, 2> womanWord;

    // Late, so the frame that puts the panel up (a sequence does) already shows this miss, not a blank or the last.
    void onLateFrame() override { Teach(); }
    bool stepsLate() const override { return true; }
    // Fills the panel from the current record; the late step does it while the panel is shown.
    void Teach();

private:
    struct Lesson {
        const kq::Sprite* picture = nullptr;
        std::string question;
        std::string answer;
        int score = 0;
        int best = 0;
        bool known = false;
    };
    Lesson fromQuizzes(int language) const;
    Lesson fromExtraModes(int language) const;
};

}  // namespace kavren
