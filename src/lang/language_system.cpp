#include "lang/language_system.h"

#include "content/keys.h"
#include "platform/object.h"
#include "platform/services.h"

namespace kavren {

// Everything one language sets. Both languages fill the same items, so switching back and forth always lands on
// the same interface.
struct LanguageSystem::Dressing {
    std::array<const char*, 4> rankTitles;
    const char* rate;
    const char* rank;
    const char* maxScore;
    const char* lose;
    const char* again;
    const char* continueRun;
    const char* skip;

    const kq::Font* rankFont;
    const kq::Font* maxScoreFont;
    const kq::Font* loseFont;
    const kq::Font* buttonFont;

    // The captions change length with the language, so the captions and their values move to keep a gap.
    kq::Vec2 maxscore1At;
    kq::Vec2 maxscore2At;
    kq::Vec2 maxscore1valAt;
    kq::Vec2 maxscore2valAt;
    kq::Vec3 skipScale;

    const kq::Sprite* imageModeSprite;
    const kq::Sprite* questionModeSprite;
    kq::Image* ownMarker;
    kq::Image* otherMarker;
};

void LanguageSystem::onStart() {
    valuee = services().store.get(keys::Language);
    Menu();
}

void LanguageSystem::valueEng() {
    valuee = 0;
    services().store.set(keys::Language, valuee);
    Menu();
}

void LanguageSystem::valueRus() {
    valuee = 1;
    services().store.set(keys::Language, valuee);
    Menu();
}

void LanguageSystem::Menu() {
    if (valuee == 0) {
        dress({
            .rankTitles = {"Tavik", "Melrow", "Surrel", "Ondrak"},
            .rate = "Rate",
            .rank = "Rank",
            .maxScore = "max score:",
            .lose = "You\n Lose",
            .again = "Again",
            .continueRun = "Continue",
            .skip = "Skip",
            .rankFont = ranEngf,
            .maxScoreFont = maxFontENg,
            .loseFont = font28Days,
            .buttonFont = font11,
            .maxscore1At = {-27.0f, -56.29f},
            .maxscore2At = {-27.0f, -56.29f},
            .maxscore1valAt = {51.2f, -59.0f},
            .maxscore2valAt = {70.0f, -59.0f},
            .skipScale = {0.6784723f, 0.61f, 0.0f},
            .imageModeSprite = ImEng,
            .questionModeSprite = quesEng,
            .ownMarker = LanEng,
            .otherMarker = LanRus,
        });
    } else if (valuee == 1) {
        dress({
            .rankTitles = {"Тавик", "Мелров", "Суррел", "Ондрак"},
            .rate = "Оценка",
            .rank = "Ранг",
            .maxScore = "Макс:",
            .lose = "Ты\nПроиграл",
            .again = "Рестарт",
            .continueRun = "Продолжить",
            .skip = "Пропустить",
            .rankFont = ranRusF,
            .maxScoreFont = ranRusF,
            .loseFont = ranRusF,
            .buttonFont = ranRusF,
            .maxscore1At = {14.2f, -56.29f},
            .maxscore2At = {0.8f, -56.29f},
            .maxscore1valAt = {41.3f, -61.3f},
            .maxscore2valAt = {46.6f, -61.3f},
            .skipScale = {0.6784723f, 1.0f, 0.0f},
            .imageModeSprite = ImRus,
            .questionModeSprite = quesRus,
            .ownMarker = LanRus,
            .otherMarker = LanEng,
        });
    }

    // Runs for any code: an unknown one keeps whatever texts the last language left, none at all before the first.
    for (std::size_t i = 0; i < rankTitleLabel.size(); ++i) rankTitleLabel[i]->setText(rankTitleText[i].value_or(""));
    rateUs->setText(rate.value_or(""));
    Rank->setText(rankR.value_or(""));
    maxscore1->setText(maxscoree.value_or(""));
    maxscore2->setText(maxscoree.value_or(""));
    YouLosee->setText(losee.value_or(""));
    Again->setText(againnn.value_or(""));
    Continue->setText(continuee.value_or(""));
}

void LanguageSystem::dress(const Dressing& d) {
    for (std::size_t i = 0; i < rankTitleText.size(); ++i) rankTitleText[i] = d.rankTitles[i];
    rate = d.rate;
    rankR = d.rank;
    maxscoree = d.maxScore;
    losee = d.lose;
    againnn = d.again;
    continuee = d.continueRun;
    skipp->setText(d.skip);
    skipp2->setText(d.skip);

    Rank->setFont(d.rankFont);
    for (kq::Label* title : rankTitleLabel) title->setFont(d.rankFont);
    maxscore1->setFont(d.maxScoreFont);
    maxscore2->setFont(d.maxScoreFont);
    YouLosee->setFont(d.loseFont);
    Again->setFont(d.buttonFont);
    Continue->setFont(d.buttonFont);

    maxscore1->object().layout.anchoredPosition = d.maxscore1At;
    maxscore2->object().layout.anchoredPosition = d.maxscore2At;
    maxscore1val->object().layout.anchoredPosition = d.maxscore1valAt;
    maxscore2val->object().layout.anchoredPosition = d.maxscore2valAt;
    skipp->object().layout.localScale = d.skipScale;
    skipp2->object().layout.localScale = d.skipScale;

    ImageMode->setSprite(d.imageModeSprite);
    QuestionMode->setSprite(d.questionModeSprite);
    d.ownMarker->object().show();
    d.otherMarker->object().hide();
}

}  // namespace kavren
