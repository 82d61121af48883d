/*
 * Describes the codex, the language texts, the teaching lose panel, the rank-up badge, the press
 * gate and the video note to the registry. Each block lists the fields content fills and the
 * operations that can be called, while run-time state such as the codex's page or the gate's count
 * stays out. Most of these components use their links without a null check, so a field loosened to
 * optional here needs a check added in its component first.
 */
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
#include "screens/video_note.h"

namespace kavren {

void registerScreensTypes(kq::Registry& r) {
    using E = CodexEntry;
    // Shared by the fields whose words the screens cannot do without.
    const kq::FieldOptions text{.nonEmpty = true};
    // A record, not a component: entries are plain data held in the codex's two lists.
    // codexSubtitle goes without the non-empty rule because an entry may have no subtitle.
    r.record<E>("CodexEntry")
        .choice("codexKind", &E::codexKind,
                {{"person", E::Kind::Person}, {"guild", E::Kind::Guild}, {"place", E::Kind::Place}})
        .field(KQ_MEMBER(E, codexPicture))
        .field(KQ_MEMBER(E, codexTitle), text)
        .field(KQ_MEMBER(E, codexSubtitle))
        .field(KQ_MEMBER(E, codexAbout), text);

    using C = KavrenCodex;
    // The card arrays run in parallel: index i of cards, pictures, titles, lines and abouts is one
    // card, so content must list them in the same order. The section arrays likewise follow the
    // order people, guilds, places.
    r.component<C>("KavrenCodex")
        .field(KQ_MEMBER(C, entries))
        .field(KQ_MEMBER(C, entriesEng))
        .field(KQ_MEMBER(C, cards))
        .field(KQ_MEMBER(C, cardPictures))
        .field(KQ_MEMBER(C, cardTitles))
        .field(KQ_MEMBER(C, cardLines))
        .field(KQ_MEMBER(C, cardAbout))
        .field(KQ_MEMBER(C, pageText))
        .field(KQ_MEMBER(C, headline))
        .field(KQ_MEMBER(C, sectionLabels))
        .field(KQ_MEMBER(C, sectionTabs))
        .field(KQ_MEMBER(C, sectionNames), text)
        .field(KQ_MEMBER(C, sectionNamesEng), text)
        .field(KQ_MEMBER(C, title), text)
        .field(KQ_MEMBER(C, titleEng), text)
        .field(KQ_MEMBER(C, tabColor))
        .field(KQ_MEMBER(C, openTabColor))
        .op(KQ_MEMBER(C, OpenCodex))
        .op(KQ_MEMBER(C, NextPage))
        .op(KQ_MEMBER(C, PrevPage))
        .op(KQ_MEMBER(C, ShowSection));

    // Lists of unequal length do no harm: ApplyWords stops at the shorter one.
    r.component<LangWords>("LangWords")
        .field(KQ_MEMBER(LangWords, labels))
        .field(KQ_MEMBER(LangWords, textsEng), text)
        .field(KQ_MEMBER(LangWords, textsRus), text)
        .op(KQ_MEMBER(LangWords, ApplyWords));

    using T = LoseTeach;
    // All three game links are needed on either lose panel: Teach reads extraModes first to find
    // out which panel it sits on, and the shared panel then asks both quizzes.
    r.component<T>("LoseTeach")
        .field(KQ_MEMBER(T, pictureQuiz))
        .field(KQ_MEMBER(T, textQuiz))
        .field(KQ_MEMBER(T, extraModes))
        .field(KQ_MEMBER(T, missedPicture))
        .field(KQ_MEMBER(T, missedQuestion))
        .field(KQ_MEMBER(T, rightAnswer))
        .field(KQ_MEMBER(T, scoreLine))
        .field(KQ_MEMBER(T, rightWord), text)
        .field(KQ_MEMBER(T, scoreWord), text)
        .field(KQ_MEMBER(T, bestWord), text)
        .field(KQ_MEMBER(T, yesWord), text)
        .field(KQ_MEMBER(T, noWord), text)
        .field(KQ_MEMBER(T, manWord), text)
        .field(KQ_MEMBER(T, womanWord), text)
        .op(KQ_MEMBER(T, Teach));

    r.component<RankUpShow>("RankUpShow")
        .field(KQ_MEMBER(RankUpShow, ranks))
        .field(KQ_MEMBER(RankUpShow, badge))
        .field(KQ_MEMBER(RankUpShow, title))
        .op(KQ_MEMBER(RankUpShow, Dress));

    // The gate works by switching the panel group on its own object, which it uses without a
    // check, hence the requirement.
    r.component<PressGate>("PressGate")
        .needs<kq::PanelGroup>()
        .field(KQ_MEMBER(PressGate, seconds), {.range = {0, 60}})
        .op(KQ_MEMBER(PressGate, Shut))
        .op(KQ_MEMBER(PressGate, Open));

    // The wait before the note hides is held to between 0 and 60 seconds, like the gate's.
    r.component<VideoNote>("VideoNote").field(KQ_MEMBER(VideoNote, seconds), {.range = {0, 60}}).op(KQ_MEMBER(VideoNote, Say));
}

}  // namespace kavren
