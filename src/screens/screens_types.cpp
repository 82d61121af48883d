#include "screens/screens_types.h"

#include "modes/victory_game.h"
#include "platform/panel_group.h"
#include "progress/rank_system.h"
#include "quiz/kavren_game.h"
#include "quiz/kavren_question.h"
#include "screens/codex_entry.h"
#include "screens/kavren_codex.h"
#include "screens/lang_words.h"
#include "screens/lose_teach.h"
#include "screens/press_gate.h"
#include "screens/rank_up_show.h"

namespace kavren {

void registerCodexTypes(kq::Registry& r) {
    using E = CodexEntry;
    const kq::FieldOptions text{.nonEmpty = true};
    r.record<E>("CodexEntry")
        .choice("codexKind", &E::codexKind,
                {{"person", E::Kind::Person}, {"guild", E::Kind::Guild}, {"place", E::Kind::Place}})
        .field("codexPicture", &E::codexPicture)
        .field("codexTitle", &E::codexTitle, text)
        .field("codexSubtitle", &E::codexSubtitle)
        .field("codexAbout", &E::codexAbout, text);

    using C = KavrenCodex;
    r.component<C>("KavrenCodex")
        .field("entries", &C::entries)
        .field("entriesEng", &C::entriesEng)
        .field("cards", &C::cards)
        .field("cardPictures", &C::cardPictures)
        .field("cardTitles", &C::cardTitles)
        .field("cardLines", &C::cardLines)
        .field("cardAbout", &C::cardAbout)
        .field("pageText", &C::pageText)
        .field("headline", &C::headline)
        .field("sectionLabels", &C::sectionLabels)
        .field("sectionTabs", &C::sectionTabs)
        .field("sectionNames", &C::sectionNames, text)
        .field("sectionNamesEng", &C::sectionNamesEng, text)
        .field("title", &C::title, text)
        .field("titleEng", &C::titleEng, text)
        .field("tabColor", &C::tabColor)
        .field("openTabColor", &C::openTabColor)
        .op("OpenCodex", &C::OpenCodex)
        .op("NextPage", &C::NextPage)
        .op("PrevPage", &C::PrevPage)
        .op("ShowSection", &C::ShowSection);

    r.component<LangWords>("LangWords")
        .field("labels", &LangWords::labels)
        .field("textsEng", &LangWords::textsEng, text)
        .field("textsRus", &LangWords::textsRus, text)
        .op("ApplyWords", &LangWords::ApplyWords);

    using T = LoseTeach;
    r.component<T>("LoseTeach")
        .field("pictureQuiz", &T::pictureQuiz)
        .field("textQuiz", &T::textQuiz)
        .field("extraModes", &T::extraModes)
        .field("missedPicture", &T::missedPicture)
        .field("missedQuestion", &T::missedQuestion)
        .field("rightAnswer", &T::rightAnswer)
        .field("scoreLine", &T::scoreLine)
        .field("rightWord", &T::rightWord, text)
        .field("scoreWord", &T::scoreWord, text)
        .field("bestWord", &T::bestWord, text)
        .field("yesWord", &T::yesWord, text)
        .field("noWord", &T::noWord, text)
        .field("manWord", &T::manWord, text)
        .field("womanWord", &T::womanWord, text)
        .op("Teach", &T::Teach);

    r.component<RankUpShow>("RankUpShow")
        .field("ranks", &RankUpShow::ranks)
        .field("badge", &RankUpShow::badge)
        .field("title", &RankUpShow::title)
        .op("Dress", &RankUpShow::Dress);

    r.component<PressGate>("PressGate")
        .needs<kq::PanelGroup>()
        .field(KQ_MEMBER(PressGate, seconds))
        .op(KQ_MEMBER(PressGate, Shut))
        .op(KQ_MEMBER(PressGate, Open));
}

}  // namespace kavren
