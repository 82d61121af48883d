/*
 * Drives the codex of the main scene with taps, keys and swipes, and checks which page, cards,
 * tabs and language come up. OpenCodex stores a language, begins the scene and taps the menu
 * button, so its tests start on the first page of people and then act on that one running scene
 * step by step. Names and page counts are those of the shipped content, so an edit to the book has
 * to be matched here. The last test sends no input: it cuts codex entries and quiz answers down to
 * word stems and looks up one in the other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "content/keys.h"
#include "platform/image.h"
#include "platform/label.h"
#include "quiz/kavren_question.h"
#include "support/shipped_scene.h"
#include "screens/kavren_codex.h"

namespace {

using kavren::CodexEntry;
using kavren::KavrenCodex;
using kqtest::ShippedScene;

// The shipped game with the codex opened from the main menu, as a player opens it.
struct OpenCodex : ShippedScene {
    // Borrowed from the scene, which has to outlive every use of it; the tests need it for the
    // open section and the tab colours.
    KavrenCodex* codex = nullptr;

    // The language goes into the store before begin(), so the scene starts up with it in place. 0
    // is English and 1 is Russian.
    explicit OpenCodex(int language = 0) : ShippedScene("scenes/main.yaml") {
        w.store.set(kavren::keys::Language, language);
        w.scene->begin();
        codex = at("Canvas/Codex").get<KavrenCodex>();
        tap("Canvas/MainMenu/CodexButton");
    }
    std::string text(const std::string& path) const { return at(path).get<kq::Label>()->text(); }
    std::string page() const { return text("Canvas/Codex/Pages/Number"); }
    std::string title(int card) const { return text("Canvas/Codex/Card" + std::to_string(card) + "/Name"); }
    bool cardShown(int card) const { return at("Canvas/Codex/Card" + std::to_string(card)).shownSelf(); }
    // A finger put down at `from` and lifted at `to`, over the cards.
    void swipe(kq::Vec2 from, kq::Vec2 to) {
        // Down and Up each get a frame of their own, so the codex sees the finger land before it
        // sees it lift. No move is sent between them: a swipe has to be judged from its two ends.
        w.scene->queuePointer({kq::PointerEvent::Kind::Down, from});
        w.scene->frame(kq::Scene::kFrameStep);
        w.scene->queuePointer({kq::PointerEvent::Kind::Up, to});
        w.scene->frame(kq::Scene::kFrameStep);
    }
    // Holds a key for two frames and lets it go, as a finger on a key does.
    void key(const char* name) {
        w.keys.press(name);
        // Two frames pass with the key down, so a codex that turned a page on every frame of a
        // held key would move two pages and fail the page counts.
        w.scene->frame(kq::Scene::kFrameStep);
        w.scene->frame(kq::Scene::kFrameStep);
        w.keys.release(name);
        w.scene->frame(kq::Scene::kFrameStep);
    }
};

TEST(Codex, TheMainMenuButtonOpensTheFirstPageOfPeopleAndBackReturns) {
    OpenCodex s;
    EXPECT_TRUE(s.at("Canvas/Codex").shownSelf());
    EXPECT_FALSE(s.at("Canvas/MainMenu").shownSelf());
    EXPECT_EQ(s.page(), "1 / 42");
    EXPECT_EQ(s.title(0), "Maelis Dorrow");
    EXPECT_EQ(s.text("Canvas/Codex/Card0/Line"), "Amberwrights · Home: Vessa Wood");
    EXPECT_EQ(s.at("Canvas/Codex/Card0/Picture").get<kq::Image>()->sprite()->path, "pictures/characters/maelis.png");
    EXPECT_EQ(s.text("Canvas/Codex/TopBar/Title"), "Codex of Kavren");

    // Leaves the book on page 2; without this step, the "1 / 42" after reopening would hold even
    // if nothing were reset.
    s.key("page down");
    s.tap("Canvas/Codex/TopBar/BackButton");
    EXPECT_FALSE(s.at("Canvas/Codex").shownSelf());
    EXPECT_TRUE(s.at("Canvas/MainMenu").shownSelf());
    // coming back opens the book at its start again
    s.tap("Canvas/MainMenu/CodexButton");
    EXPECT_EQ(s.page(), "1 / 42");
}

TEST(Codex, PagesTurnByButtonsKeysAndWheelAndStopAtBothEnds) {
    OpenCodex s;
    s.tap("Canvas/Codex/Pages/Prev");
    EXPECT_EQ(s.page(), "1 / 42") << "no page before the first";
    s.tap("Canvas/Codex/Pages/Next");
    EXPECT_EQ(s.page(), "2 / 42");
    EXPECT_EQ(s.title(0), "Bastin Strunn");
    // a key held over several frames turns one page
    for (const char* next : {"right", "down", "page down", "wheel down"}) s.key(next);
    EXPECT_EQ(s.page(), "6 / 42");
    for (const char* prev : {"left", "up", "page up", "wheel up"}) s.key(prev);
    EXPECT_EQ(s.page(), "2 / 42");
    // From page 2, forty taps land exactly on page 42. That page holds a single entry, so the
    // cards after the first have to be hidden.
    for (int i = 0; i < 40; ++i) s.tap("Canvas/Codex/Pages/Next");
    EXPECT_EQ(s.page(), "42 / 42");
    EXPECT_EQ(s.title(0), "Yorin Thale");
    EXPECT_TRUE(s.cardShown(0));
    for (int card = 1; card < KavrenCodex::cardsPerPage; ++card) EXPECT_FALSE(s.cardShown(card)) << card;
    // while the codex is hidden its keys turn nothing
    s.tap("Canvas/Codex/TopBar/BackButton");
    // "left" is the key that would show a change here, since the last page has one before it. The
    // number label can still be read while the codex is hidden, and it is read before a reopening
    // resets it.
    s.key("left");
    EXPECT_EQ(s.page(), "42 / 42");
}

TEST(Codex, ASwipeAcrossTurnsAPageAndOtherDragsDoNot) {
    OpenCodex s;
    struct Case {
        const char* what;
        kq::Vec2 from, to;
        const char* page;
    };
    // The cases share one open book, so their order matters: each expected page builds on the one
    // before. A drag 200 wide turns a page and one 120 wide does not, so the limit lies between
    // them. The last case is also 200 wide but 800 high, so its height alone must rule it out.
    const Case cases[] = {
        {"a swipe to the left turns forward", {850, 1000}, {350, 1040}, "2 / 42"},
        {"and another", {700, 1200}, {500, 1200}, "3 / 42"},
        {"a swipe to the right turns back", {300, 900}, {800, 900}, "2 / 42"},
        {"too short a drag turns nothing", {600, 1000}, {480, 1000}, "2 / 42"},
        {"a drag mostly up or down turns nothing", {500, 600}, {300, 1400}, "2 / 42"},
    };
    for (const Case& c : cases) {
        s.swipe(c.from, c.to);
        EXPECT_EQ(s.page(), c.page) << c.what;
    }
    // a swipe made while the book is closed does not turn it when it opens again
    s.tap("Canvas/Codex/TopBar/BackButton");
    // At 550 wide this would turn a page if the book were open. The extra frame after reopening
    // gives a swipe that had been kept back the chance to show itself.
    s.swipe({850, 1000}, {300, 1000});
    s.tap("Canvas/MainMenu/CodexButton");
    s.w.scene->frame(kq::Scene::kFrameStep);
    EXPECT_EQ(s.page(), "1 / 42");
}

TEST(Codex, TabsOpenGuildsAndPlacesAndALastPageHidesItsEmptyCards) {
    OpenCodex s;
    // Moves off the first page of people, so that "1 / 2" proves the tab resets the page and does
    // not carry page 2 over.
    s.tap("Canvas/Codex/Pages/Next");
    s.tap("Canvas/Codex/Tabs/Guilds");
    EXPECT_EQ(s.codex->section(), 1);
    EXPECT_EQ(s.page(), "1 / 2") << "a tab opens at its first page";
    EXPECT_EQ(s.title(0), "Amberwrights");
    EXPECT_EQ(s.text("Canvas/Codex/Card0/Line"), "Seat: Vessa Wood · Head: Maelis Dorrow");
    // Compared with the component's own colour fields, so new colours in the scene do not break
    // the test, while mixing up the open and the closed tab does.
    EXPECT_EQ(s.at("Canvas/Codex/Tabs/Guilds").get<kq::Image>()->color, s.codex->openTabColor);
    EXPECT_EQ(s.at("Canvas/Codex/Tabs/People").get<kq::Image>()->color, s.codex->tabColor);
    s.key("right");
    EXPECT_EQ(s.page(), "2 / 2");
    EXPECT_EQ(s.title(0), "Ashfold Forge");
    EXPECT_EQ(s.title(1), "Bellkeepers");
    EXPECT_FALSE(s.cardShown(2));

    s.tap("Canvas/Codex/Tabs/Places");
    EXPECT_EQ(s.page(), "1 / 5");
    EXPECT_EQ(s.title(0), "Hune");
    // The guilds' last page has just hidden cards, so this fails if filling a page only hides
    // cards and never shows them again.
    for (int card = 0; card < KavrenCodex::cardsPerPage; ++card) EXPECT_TRUE(s.cardShown(card)) << "cards come back on a full page";
}

TEST(Codex, SpeaksTheStoredLanguageAndFollowsAChangeOnTheNextOpening) {
    OpenCodex s(1);
    EXPECT_EQ(s.title(0), "Маэлис Дорроу");
    EXPECT_EQ(s.text("Canvas/Codex/Card0/Line"), "Янтарщики · Родина: Лес Весса");
    EXPECT_EQ(s.text("Canvas/Codex/TopBar/Title"), "Кодекс Каврена");
    EXPECT_EQ(s.text("Canvas/Codex/Tabs/Places/Label"), "Места");

    // The codex is closed while the language changes, so the English texts below must come from
    // the next opening filling it afresh.
    s.tap("Canvas/Codex/TopBar/BackButton");
    s.tap("Canvas/MainMenu/SettingsButton");
    s.tap("Canvas/Settings/Card/Languages/English");
    s.tap("Canvas/Settings/Card/CloseButton");
    s.tap("Canvas/MainMenu/CodexButton");
    EXPECT_EQ(s.title(0), "Maelis Dorrow");
    EXPECT_EQ(s.text("Canvas/Codex/Tabs/Places/Label"), "Places");
}

// The captions under the main menu's round buttons follow the language buttons, like the language component's own.
TEST(MenuCaptions, FollowTheLanguageButtons) {
    // No language is stored here, so the first captions show the default, English. The later ones
    // are read with the settings still open: the captions must follow the button at once.
    ShippedScene s("scenes/main.yaml");
    s.w.scene->begin();
    auto caption = [&](const char* button) {
        return s.at(std::string("Canvas/MainMenu/") + button + "/Caption").get<kq::Label>()->text();
    };
    EXPECT_EQ(caption("ModesButton"), "Modes");
    EXPECT_EQ(caption("CodexButton"), "Codex");
    s.tap("Canvas/MainMenu/SettingsButton");
    s.tap("Canvas/Settings/Card/Languages/Russian");
    EXPECT_EQ(caption("ModesButton"), "Режимы");
    EXPECT_EQ(caption("CodexButton"), "Кодекс");
    EXPECT_EQ(caption("RanksButton"), "Ранги");
    EXPECT_EQ(caption("SettingsButton"), "Настройки");
    s.tap("Canvas/Settings/Card/Languages/English");
    EXPECT_EQ(caption("SettingsButton"), "Settings");
}

// Lower case, one word a piece; a word of four letters or more is kept to its first four, so a Russian answer in
// another grammatical case ("Синего") still meets its word in the codex ("синее").
std::vector<std::string> stems(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        // The size is in bytes, not letters: a Latin word needs four letters to be kept, a
        // Cyrillic one only two. "the" is dropped, while "да" takes four bytes and stays.
        if (word.size() >= 4) words.push_back(word);
        word.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        // Unsigned, because a plain char may be negative for bytes from 0x80 up, which would break
        // the comparison below and is not a valid argument for isalnum.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (std::isalnum(c) != 0) {
                word += static_cast<char>(std::tolower(c));
            } else {
                flush();
            }
            ++i;
            continue;
        }
        // two-byte Cyrillic: fold upper case (U+0410..U+042F, U+0401) to lower case
        std::string letter = text.substr(i, 2);
        // The lead byte gives its low five bits and the second byte its low six: D0 A1 becomes
        // 0x421, the capital "С".
        const unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
        unsigned lower = code;
        if (code >= 0x410 && code <= 0x42F) lower = code + 0x20;
        // "Ё" lies outside the main run of capitals and its lower case is 0x50 away, not 0x20, so
        // it needs its own line.
        if (code == 0x401) lower = 0x451;
        // Both bytes are built anew because folding can change the lead byte too: 0x421 becomes
        // 0x441, so D0 A1 turns into D1 81.
        letter = {static_cast<char>(0xC0 | (lower >> 6)), static_cast<char>(0x80 | (lower & 0x3F))};
        word += letter;
        i += 2;
    }
    // A word that ends the text has no separator after it to flush it.
    flush();
    for (auto& w : words) {
        std::size_t letters = 0;
        std::size_t cut = 0;
        while (cut < w.size() && letters < 4) {
            // Steps by whole characters, so the cut never splits a Cyrillic letter: "синего" is 12
            // bytes and is cut at 8, leaving "сине".
            cut += (static_cast<unsigned char>(w[cut]) < 0x80) ? 1u : 2u;
            ++letters;
        }
        w.resize(cut);
    }
    return words;
}

std::string codexText(const std::vector<CodexEntry>& book) {
    std::string all;
    // The spaces keep the last word of one field from running into the first word of the next and
    // making a false stem.
    for (const CodexEntry& e : book) all += e.codexTitle + " " + e.codexSubtitle + " " + e.codexAbout + " ";
    std::string folded;
    for (const auto& s : stems(all)) folded += s + " ";
    return folded;
}

// Every right answer of the text quiz can be read in the codex of its language.
TEST(Codex, AnswersEveryTextQuestion) {
    ShippedScene s("scenes/main.yaml");
    const auto* codex = s.at("Canvas/Codex").get<KavrenCodex>();
    const auto* quiz = s.at("Canvas/TextQuiz").get<kavren::KavrenQuestion>();
    // The fixed size keeps the loops below from passing on an empty or partly loaded bank; it has
    // to change along with the number of questions.
    ASSERT_EQ(quiz->questionsEngl.size(), 105u);
    ASSERT_EQ(quiz->questions.size(), 105u);
    const std::string english = codexText(codex->entriesEng);
    const std::string russian = codexText(codex->entries);
    auto readable = [](const std::string& book, const std::string& answer) {
        const auto words = stems(answer);
        // all_of is true for an empty list, so an answer with no word long enough to keep must be
        // turned down explicitly. Each stem is looked up on its own in the whole book, and since
        // spaces part the book's stems, one of four letters can match only a whole stem.
        return !words.empty() && std::all_of(words.begin(), words.end(), [&](const std::string& w) {
            return book.find(w) != std::string::npos;
        });
    };
    // Answer 0 is the right one in the question data, whichever button shows it on screen.
    for (const auto& q : quiz->questionsEngl) EXPECT_TRUE(readable(english, q.answersEng[0])) << q.questionsEng;
    for (const auto& q : quiz->questions) EXPECT_TRUE(readable(russian, q.answers[0])) << q.questionnns;
}

}  // namespace
