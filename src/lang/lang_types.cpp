#include "lang/lang_types.h"

#include "lang/language_system.h"

namespace kavren {

void registerLangTypes(kq::Registry& r) {
    using L = LanguageSystem;
    r.component<L>("LanguageSystem")
        // Set at start from the store; content leaves it out, the driver reads it.
        .field("valuee", &L::valuee, {.optional = true})
        .field("LanEng", &L::LanEng)
        .field("LanRus", &L::LanRus)
        .field("ranRusF", &L::ranRusF)
        .field("ranEngf", &L::ranEngf)
        .field("maxFontENg", &L::maxFontENg)
        .field("font28Days", &L::font28Days)
        .field("font11", &L::font11)
        .field("rateUs", &L::rateUs)
        .field("ImageMode", &L::ImageMode)
        .field("ImEng", &L::ImEng)
        .field("ImRus", &L::ImRus)
        .field("QuestionMode", &L::QuestionMode)
        .field("quesEng", &L::quesEng)
        .field("quesRus", &L::quesRus)
        .field("Rank", &L::Rank)
        .field("rankTitleLabel", &L::rankTitleLabel)
        .field("maxscore1", &L::maxscore1)
        .field("maxscore2", &L::maxscore2)
        .field("maxscore1val", &L::maxscore1val)
        .field("maxscore2val", &L::maxscore2val)
        .field("skipp", &L::skipp)
        .field("skipp2", &L::skipp2)
        .field("YouLosee", &L::YouLosee)
        .field("Again", &L::Again)
        .field("Continue", &L::Continue)
        .op("valueEng", &L::valueEng)
        .op("valueRus", &L::valueRus);
}

}  // namespace kavren
