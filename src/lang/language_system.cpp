/*
 * Switches the interface between two languages by a stored code, 0 or 1. onStart reads the code,
 * valueEng and valueRus change and store it, and all three end in Menu, which picks a Dressing and
 * hands it to dress. dress sets the fonts, places, sprites, markers and skip texts at once, but
 * leaves the other texts in members, which Menu then writes to the labels.
 */
#include "lang/language_system.h"

#include "content/keys.h"
#include "platform/object.h"
#include "platform/services.h"

namespace kavren {

// Everything one language sets. Both languages fill the same items, so switching back and forth always lands on
// the same interface.
struct LanguageSystem::Dressing {
    // Refers to the component's own wordsEng or wordsRus; a Dressing lives only as long as the
    // dress call it is made for.
    const LanguageWords& words;
    // Names a field of RankStep without naming a step, so one loop can read titleEng or titleRus
    // from the same ladder.
    std::string RankStep::*rankTitle;

    const kq::Font* rankFont;
    const kq::Font* maxScoreFont;
    const kq::Font* loseFont;
    const kq::Font* buttonFont;

    const kq::Sprite* imageModeSprite;
    const kq::Sprite* questionModeSprite;
    kq::Image* ownMarker;
    kq::Image* otherMarker;
};

void LanguageSystem::onStart() {
    valuee = services().store.get(keys::Language);
    Menu();
}

// The code must be set before Menu runs, since Menu chooses by valuee and not by the store.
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
    // A stored 2 matches neither branch, so dress is not called and fonts, sprites, places and
    // markers stay as they were.
    if (valuee == 0) {
        dress({
            .words = wordsEng,
            .rankTitle = &RankStep::titleEng,
            .rankFont = ranEngf,
            .maxScoreFont = maxFontENg,
            .loseFont = font28Days,
            .buttonFont = font11,
            .imageModeSprite = ImEng,
            .questionModeSprite = quesEng,
            .ownMarker = LanEng,
            .otherMarker = LanRus,
        });
    } else if (valuee == 1) {
        // One font fills all four roles here, so another ranRusF changes the ranks, best scores,
        // lose text, Again and Continue together.
        dress({
            .words = wordsRus,
            .rankTitle = &RankStep::titleRus,
            .rankFont = ranRusF,
            .maxScoreFont = ranRusF,
            .loseFont = ranRusF,
            .buttonFont = ranRusF,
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
    const LanguageWords& w = d.words;
    // Title i comes from step i, so ranks needs at least as many steps as rankTitleText has
    // entries.
    for (std::size_t i = 0; i < rankTitleText.size(); ++i) rankTitleText[i] = ranks[i].*d.rankTitle;
    rate = w.rate;
    rankR = w.rank;
    maxscoree = w.maxScore;
    losee = w.lose;
    againnn = w.again;
    continuee = w.continueRun;
    skipp->setText(w.skip);
    skipp2->setText(w.skip);

    Rank->setFont(d.rankFont);
    for (kq::Label* title : rankTitleLabel) title->setFont(d.rankFont);
    maxscore1->setFont(d.maxScoreFont);
    maxscore2->setFont(d.maxScoreFont);
    YouLosee->setFont(d.loseFont);
    Again->setFont(d.buttonFont);
    Continue->setFont(d.buttonFont);

    // These are whole positions and scales, not offsets, so switching many times does not make
    // anything drift.
    maxscore1->object().layout.anchoredPosition = w.maxscore1At;
    maxscore2->object().layout.anchoredPosition = w.maxscore2At;
    maxscore1val->object().layout.anchoredPosition = w.maxscore1valAt;
    maxscore2val->object().layout.anchoredPosition = w.maxscore2valAt;
    skipp->object().layout.localScale = w.skipScale;
    skipp2->object().layout.localScale = w.skipScale;

    ImageMode->setSprite(d.imageModeSprite);
    QuestionMode->setSprite(d.questionModeSprite);
    d.ownMarker->object().show();
    d.otherMarker->object().hide();
}

}  // namespace kavren
