/*
 * Describes the language component and its word records to the registry, which is how content
 * fills their fields and how clicks reach the two language operations. Both word sets of the
 * component are the one record type registered first, so a field added there is asked of English
 * and Russian alike.
 */
#include "lang/lang_types.h"

#include "lang/language_system.h"
#include "lang/language_words.h"

namespace kavren {

void registerLangTypes(kq::Registry& r) {
    using W = LanguageWords;
    // Put on the seven texts alone, since an empty one would leave a label or button blank; the
    // positions and the scale have no such check.
    const kq::FieldOptions text{.nonEmpty = true};
    r.record<W>("LanguageWords")
        .field(KQ_MEMBER(W, rate), text)
        .field(KQ_MEMBER(W, rank), text)
        .field(KQ_MEMBER(W, maxScore), text)
        .field(KQ_MEMBER(W, lose), text)
        .field(KQ_MEMBER(W, again), text)
        .field(KQ_MEMBER(W, continueRun), text)
        .field(KQ_MEMBER(W, skip), text)
        .field(KQ_MEMBER(W, maxscore1At))
        .field(KQ_MEMBER(W, maxscore2At))
        .field(KQ_MEMBER(W, maxscore1valAt))
        .field(KQ_MEMBER(W, maxscore2valAt))
        .field(KQ_MEMBER(W, skipScale));

    using L = LanguageSystem;
    // LanguageSystem uses these labels, images and fonts without null checks, so a new one it
    // relies on needs its line here too. Menu is no operation: it runs only from onStart, valueEng
    // and valueRus.
    r.component<L>("LanguageSystem")
        // Set at start from the store; content leaves it out, the driver reads it.
        .field(KQ_MEMBER(L, valuee), {.optional = true, .range = kq::ranges::kFlag})
        .field(KQ_MEMBER(L, wordsEng))
        .field(KQ_MEMBER(L, wordsRus))
        .field(KQ_MEMBER(L, ranks))
        .field(KQ_MEMBER(L, LanEng))
        .field(KQ_MEMBER(L, LanRus))
        .field(KQ_MEMBER(L, ranRusF))
        .field(KQ_MEMBER(L, ranEngf))
        .field(KQ_MEMBER(L, maxFontENg))
        .field(KQ_MEMBER(L, font28Days))
        .field(KQ_MEMBER(L, font11))
        .field(KQ_MEMBER(L, rateUs))
        .field(KQ_MEMBER(L, ImageMode))
        .field(KQ_MEMBER(L, ImEng))
        .field(KQ_MEMBER(L, ImRus))
        .field(KQ_MEMBER(L, QuestionMode))
        .field(KQ_MEMBER(L, quesEng))
        .field(KQ_MEMBER(L, quesRus))
        .field(KQ_MEMBER(L, Rank))
        .field(KQ_MEMBER(L, rankTitleLabel))
        .field(KQ_MEMBER(L, maxscore1))
        .field(KQ_MEMBER(L, maxscore2))
        .field(KQ_MEMBER(L, maxscore1val))
        .field(KQ_MEMBER(L, maxscore2val))
        .field(KQ_MEMBER(L, skipp))
        .field(KQ_MEMBER(L, skipp2))
        .field(KQ_MEMBER(L, YouLosee))
        .field(KQ_MEMBER(L, Again))
        .field(KQ_MEMBER(L, Continue))
        .op(KQ_MEMBER(L, valueEng))
        .op(KQ_MEMBER(L, valueRus));
}

}  // namespace kavren
