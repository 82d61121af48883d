#pragma once

#include <array>
#include <string>

#include "platform/assets.h"

namespace kavren {

// The question records. Made only as content (question banks) and never changed at run time. Each has a prompt
// and its answers; in the four-answer records entry 0 is the right answer.

struct QuestionList {  // picture quiz, English
    const kq::Sprite* persImage = nullptr;
    std::array<std::string, 4> answers;
};

struct QuestionListRus {  // picture quiz, Russian
    const kq::Sprite* persImageRus = nullptr;
    std::array<std::string, 4> answersRus;
};

struct QuestionListModeEnglish {  // text quiz, English
    std::string questionsEng;
    std::array<std::string, 4> answersEng;
};

struct QuestionListMode {  // text quiz, Russian
    std::string questionnns;
    std::array<std::string, 4> answers;
};

struct ModTests {  // test mode, every language
    std::string questionnnTest;
    std::array<std::string, 4> answersTest;
};

struct ModYesNo {  // yes/no mode: [0] yes is right, [1] no is right
    std::string questionnnYes;
    std::array<bool, 2> answersYes{};
};

struct ModManWoman {  // man/woman mode: [0] man is right, [1] woman is right
    std::string questionnnMan;
    std::array<bool, 2> answersMan{};
};

}  // namespace kavren
