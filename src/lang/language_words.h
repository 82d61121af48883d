#pragma once

#include <string>

#include "platform/math.h"

namespace kavren {

// What one language puts on the interface beside its fonts and pictures: its texts, and where the best-score
// captions and their values sit and how the skip labels are scaled so its words fit. Made only as content
// (banks/language_en.yaml, banks/language_ru.yaml, one record each).
struct LanguageWords {
    std::string rate;
    std::string rank;
    std::string maxScore;
    std::string lose;
    std::string again;
    std::string continueRun;
    std::string skip;
    kq::Vec2 maxscore1At;
    kq::Vec2 maxscore2At;
    kq::Vec2 maxscore1valAt;
    kq::Vec2 maxscore2valAt;
    kq::Vec3 skipScale;
};

}  // namespace kavren
