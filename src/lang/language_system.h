#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "content/rank_step.h"
#include "lang/language_words.h"
#include "platform/assets.h"
#include "platform/component.h"
#include "platform/image.h"
#include "platform/label.h"

namespace kavren {

// Switches the interface's fixed texts, fonts, a few positions and scales, two mode pictures and the language
// markers between English (0) and Russian (1), and keeps the choice under "Language". The texts, positions and
// scales are content: one bank of words per language, and the rank ladder's titles.
class LanguageSystem : public kq::Component {
public:
    std::int32_t valuee = 0;  // the current code; the picture quiz's hint reads it

    LanguageWords wordsEng;
    LanguageWords wordsRus;
    std::array<RankStep, 4> ranks;

    kq::Image* LanEng = nullptr;
    kq::Image* LanRus = nullptr;
    const kq::Font* ranRusF = nullptr;
    const kq::Font* ranEngf = nullptr;
    const kq::Font* maxFontENg = nullptr;
    const kq::Font* font28Days = nullptr;
    const kq::Font* font11 = nullptr;
    kq::Label* rateUs = nullptr;
    kq::Image* ImageMode = nullptr;
    const kq::Sprite* ImEng = nullptr;
    const kq::Sprite* ImRus = nullptr;
    kq::Image* QuestionMode = nullptr;
    const kq::Sprite* quesEng = nullptr;
    const kq::Sprite* quesRus = nullptr;
    kq::Label* Rank = nullptr;
    std::array<kq::Label*, 4> rankTitleLabel{};
    kq::Label* maxscore1 = nullptr;
    kq::Label* maxscore2 = nullptr;
    kq::Label* maxscore1val = nullptr;
    kq::Label* maxscore2val = nullptr;
    kq::Label* skipp = nullptr;
    kq::Label* skipp2 = nullptr;
    kq::Label* YouLosee = nullptr;
    kq::Label* Again = nullptr;
    kq::Label* Continue = nullptr;

    void onStart() override;
    void valueEng();
    void valueRus();

private:
    struct Dressing;

    void Menu();
    void dress(const Dressing& d);

    // Held texts start absent; copying an absent text into a label clears it.
    std::array<std::optional<std::string>, 4> rankTitleText;
    std::optional<std::string> rate, rankR, maxscoree, losee, againnn, continuee;
};

}  // namespace kavren
