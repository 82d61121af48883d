/*
 * Checks how the language component dresses the interface at start and on a language change, and
 * in what order it stores the choice. LangScreen wires the component to small labels and images
 * and can turn their state into a Snapshot, a map of text values. The expected state comes from
 * english or russian, which lay one language's changes over a snapshot taken before the scene
 * began, so an item that should have been left alone shows up as a difference too. A hook on the
 * store records the state at the moment of each write.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/keys.h"
#include "lang/language_system.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "support/fakes.h"
#include "support/shipped_scene.h"

namespace {

using kavren::keys::Language;

// Every item the component may touch, as text: "YouLosee.text", "skipp.scale", "LanEng.shown", …
using Snapshot = std::map<std::string, std::string>;

// Nine significant digits tell any two floats apart, so a position off by one float step still shows.
std::string num(float v) {
    // The longest finite result, such as -1.17549435e-38, has 15 characters, so 32 bytes leave
    // room to spare.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}
std::string vec(kq::Vec2 v) { return num(v.x) + " " + num(v.y); }
std::string vec(kq::Vec3 v) { return num(v.x) + " " + num(v.y) + " " + num(v.z); }

// What the shipped content gives the component: its two banks of words and the rank ladder's titles.
struct Words {
    // Held by value, because the scene they are copied from is gone once shippedWords has built
    // them.
    kavren::LanguageWords eng;
    kavren::LanguageWords rus;
    std::array<kavren::RankStep, 4> ranks;
};

const Words& shippedWords() {
    // Loads the shipped scene on the first call and keeps the copies for the rest of the run. The
    // references handed out stay valid, which Dress relies on. The scene is not begun here, so
    // these are the values as loaded.
    static const Words words = [] {
        kqtest::ShippedScene shipped;
        const auto& lang = shipped.component<kavren::LanguageSystem>("Canvas/Settings");
        return Words{lang.wordsEng, lang.wordsRus, lang.ranks};
    }();
    return words;
}

// One write to the store, recorded by the beforeSet hook. The copies of valuee and of the
// interface show how far the component had got when it wrote.
struct Write {
    std::string key;
    std::int32_t value;
    std::int32_t valuee;  // the component's code at that moment
    Snapshot seen;        // the interface at that moment
};

// The language component with every field wired to its own small object and the shipped words. Each font and
// sprite field gets a file of its own, so handing a label the wrong one shows.
class LangScreen : public kqtest::World {
public:
    // Points into the scene, which owns the component; it must not be used after this screen is
    // gone.
    kavren::LanguageSystem* lang = nullptr;
    std::vector<Write> writes;  // with the screen as it was at each

    LangScreen() {
        lang = &scene->root().addChild("Settings").add<kavren::LanguageSystem>();
        lang->wordsEng = shippedWords().eng;
        lang->wordsRus = shippedWords().rus;
        lang->ranks = shippedWords().ranks;
        // Russian uses this one font wherever the component sets a font, while English has a
        // separate one for the ranks, the best scores, the lose title and the buttons.
        lang->ranRusF = font("fonts/ru.ttf");
        lang->ranEngf = font("fonts/rank-en.ttf");
        lang->maxFontENg = font("fonts/best-en.ttf");
        lang->font28Days = font("fonts/lose-en.ttf");
        lang->font11 = font("fonts/button-en.ttf");
        lang->ImEng = sprite("pictures/im-en.png");
        lang->ImRus = sprite("pictures/im-ru.png");
        lang->quesEng = sprite("pictures/ques-en.png");
        lang->quesRus = sprite("pictures/ques-ru.png");

        // The markers start out the opposite way to English, so applying English has to change
        // both of them; a component that forgot one would be caught.
        lang->LanEng = image("LanEng", false);
        lang->LanRus = image("LanRus", true);
        lang->ImageMode = image("ImageMode", true);
        lang->QuestionMode = image("QuestionMode", true);
        lang->rateUs = label("rateUs");
        lang->Rank = label("Rank");
        for (std::size_t i = 0; i < 4; ++i) lang->rankTitleLabel[i] = label("rankTitleLabel[" + std::to_string(i) + "]");
        lang->maxscore1 = label("maxscore1");
        lang->maxscore2 = label("maxscore2");
        lang->maxscore1val = label("maxscore1val");
        lang->maxscore2val = label("maxscore2val");
        lang->skipp = label("skipp");
        lang->skipp2 = label("skipp2");
        lang->YouLosee = label("YouLosee");
        lang->Again = label("Again");
        lang->Continue = label("Continue");

        // The hook captures this, so the screen has to stay where it was built. Values put in with
        // preset do not pass through here, which is why tests can expect writes to be empty after
        // a start.
        store.beforeSet = [this](std::string_view key, std::int32_t value) {
            writes.push_back({std::string(key), value, lang->valuee, snapshot()});
        };
    }

    Snapshot snapshot() const {
        // Four entries for a label and two for an image: 15 labels and 4 images give 68. Comparing
        // whole maps also catches a change to an item that no test names.
        Snapshot s;
        for (const auto& [name, l] : labels_) {
            s[name + ".text"] = l->text();
            // A missing font or sprite becomes "-", so losing one shows as a difference instead of
            // a null access.
            s[name + ".font"] = l->font() != nullptr ? l->font()->path : "-";
            s[name + ".pos"] = vec(l->object().layout.anchoredPosition);
            s[name + ".scale"] = vec(l->object().layout.localScale);
        }
        for (const auto& [name, i] : images_) {
            s[name + ".sprite"] = i->sprite() != nullptr ? i->sprite()->path : "-";
            // Reads the object's own flag, not whether its parents are shown.
            s[name + ".shown"] = i->object().shownSelf() ? "shown" : "hidden";
        }
        return s;
    }

private:
    const kq::Font* font(const char* path) { return scene->assets().font(path); }
    const kq::Sprite* sprite(const char* path) { return scene->assets().sprite(path); }

    kq::Label* label(const std::string& name) {
        kq::Object& o = scene->root().addChild(name);
        auto& l = o.add<kq::Label>();
        // Text, font, position and scale start with values of the scene's own. Where a language
        // sets nothing, such as the text of maxscore1val or the font of skipp, these must still be
        // there afterwards.
        l.setText("scene " + name);
        l.setFont(font("fonts/scene.ttf"));
        o.layout.anchoredPosition = {3.5f, -4.25f};
        o.layout.localScale = {1.0f, 1.0f, 1.0f};
        labels_.emplace_back(name, &l);
        return &l;
    }
    kq::Image* image(const std::string& name, bool shown) {
        kq::Object& o = scene->root().addChild(name);
        auto& i = o.add<kq::Image>();
        i.setSprite(sprite("pictures/scene.png"));
        o.setShown(shown);
        images_.emplace_back(name, &i);
        return &i;
    }

    // Filled by label() and image(), and the only source for snapshot(); a label or image made in
    // another way would go unchecked. The pointers refer to components that the scene owns.
    std::vector<std::pair<std::string, kq::Label*>> labels_;
    std::vector<std::pair<std::string, kq::Image*>> images_;
};

// Takes the snapshot by value, so the caller's copy stays as it was and can serve for several
// expectations.
Snapshot with(Snapshot s, const std::vector<std::pair<std::string, std::string>>& changes) {
    for (const auto& [key, value] : changes) {
        // Without this check a misspelt key would quietly add a new entry, and the later
        // comparison would fail without saying why.
        EXPECT_TRUE(s.count(key)) << "no such item " << key;
        s[key] = value;
    }
    return s;
}

// One language's dressing over the scene's own values: its words on the labels that hold them, its fonts, places,
// scales, pictures and marker. What the component leaves alone must stay so.
struct Dress {
    const kavren::LanguageWords& words;
    // A pointer to member that picks titleEng or titleRus, so the loop in dressed serves both
    // languages.
    std::string kavren::RankStep::*rankTitle;
    std::string rankFont, bestFont, loseFont, buttonFont, imageMode, questionMode;
    bool english;
};

Snapshot dressed(const Snapshot& scene, const Dress& d) {
    const auto& w = d.words;
    const auto& ranks = shippedWords().ranks;
    // The keys must match those snapshot() builds from the registered names. Both best score
    // labels share one text but have their own places, and both skip labels share text and scale.
    std::vector<std::pair<std::string, std::string>> changes{
        {"rateUs.text", w.rate}, {"Rank.text", w.rank},
        {"maxscore1.text", w.maxScore}, {"maxscore2.text", w.maxScore},
        {"YouLosee.text", w.lose}, {"Again.text", w.again}, {"Continue.text", w.continueRun},
        {"skipp.text", w.skip}, {"skipp2.text", w.skip},
        {"Rank.font", d.rankFont}, {"maxscore1.font", d.bestFont}, {"maxscore2.font", d.bestFont},
        {"YouLosee.font", d.loseFont}, {"Again.font", d.buttonFont}, {"Continue.font", d.buttonFont},
        {"maxscore1.pos", vec(w.maxscore1At)}, {"maxscore2.pos", vec(w.maxscore2At)},
        {"maxscore1val.pos", vec(w.maxscore1valAt)}, {"maxscore2val.pos", vec(w.maxscore2valAt)},
        {"skipp.scale", vec(w.skipScale)}, {"skipp2.scale", vec(w.skipScale)},
        {"ImageMode.sprite", d.imageMode}, {"QuestionMode.sprite", d.questionMode},
        {"LanEng.shown", d.english ? "shown" : "hidden"}, {"LanRus.shown", d.english ? "hidden" : "shown"},
    };
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        const std::string label = "rankTitleLabel[" + std::to_string(i) + "]";
        // Rank i takes its title from step i of the ladder; the font is the one the Rank label
        // gets.
        changes.emplace_back(label + ".text", ranks[i].*d.rankTitle);
        changes.emplace_back(label + ".font", d.rankFont);
    }
    return with(scene, changes);
}

Snapshot english(const Snapshot& scene) {
    // The strings follow the order of Dress: rank, best, lose and button font, then the two
    // pictures. They have the same type, so a swapped pair would still compile.
    return dressed(scene, {shippedWords().eng, &kavren::RankStep::titleEng, "fonts/rank-en.ttf", "fonts/best-en.ttf",
                           "fonts/lose-en.ttf", "fonts/button-en.ttf", "pictures/im-en.png", "pictures/ques-en.png",
                           true});
}

Snapshot russian(const Snapshot& scene) {
    return dressed(scene, {shippedWords().rus, &kavren::RankStep::titleRus, "fonts/ru.ttf", "fonts/ru.ttf",
                           "fonts/ru.ttf", "fonts/ru.ttf", "pictures/im-ru.png", "pictures/ques-ru.png", false});
}

// The two languages set the same items to different values, so a word or a place taken from the wrong language
// shows; the shipped words must keep it so.
TEST(LanguageSystem, TheShippedLanguagesDifferInEveryWordAndInThePlacesTheyMove) {
    const Words& w = shippedWords();
    const std::vector<std::pair<std::string, std::string>> words{
        {w.eng.rate, w.rus.rate}, {w.eng.rank, w.rus.rank}, {w.eng.maxScore, w.rus.maxScore},
        {w.eng.lose, w.rus.lose}, {w.eng.again, w.rus.again}, {w.eng.continueRun, w.rus.continueRun},
        {w.eng.skip, w.rus.skip}};
    for (const auto& [eng, rus] : words) EXPECT_NE(eng, rus);
    for (const auto& r : w.ranks) EXPECT_NE(r.titleEng, r.titleRus);
    EXPECT_NE(vec(w.eng.maxscore1At), vec(w.rus.maxscore1At));
    EXPECT_NE(vec(w.eng.maxscore2valAt), vec(w.rus.maxscore2valAt));
    EXPECT_NE(vec(w.eng.skipScale), vec(w.rus.skipScale));
}

TEST(LanguageSystem, StartAppliesTheStoredLanguageAndWritesNothing) {
    // The stored value is optional so that a first run with no key can be told from a stored 0;
    // both lead to English.
    struct Case {
        const char* name;
        std::optional<std::int32_t> stored;
        std::int32_t code;
        Snapshot (*dressed)(const Snapshot&);
    };
    const Case cases[] = {
        {"first run, no key", std::nullopt, 0, english},
        {"English kept", 0, 0, english},
        {"Russian kept", 1, 1, russian},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LangScreen s;
        if (c.stored) s.store.preset(Language, *c.stored);
        // Taken before begin, since starting the scene already changes the interface.
        const Snapshot before = s.snapshot();

        s.scene->begin();

        EXPECT_EQ(s.snapshot(), c.dressed(before));
        EXPECT_EQ(s.lang->valuee, c.code);
        EXPECT_TRUE(s.writes.empty());
        // On a first run the key must still be absent after the start: falling back to English is
        // not the same as choosing it.
        EXPECT_EQ(s.store.has(Language), c.stored.has_value());
    }
}

TEST(LanguageSystem, EnglishRussianEnglishComesBackToTheFirstEnglish) {
    LangScreen s;
    const Snapshot before = s.snapshot();
    s.scene->begin();
    const Snapshot first = s.snapshot();

    s.lang->valueRus();
    // Built from the scene's own values and not from the English screen, so anything English left
    // behind on an item would show.
    EXPECT_EQ(s.snapshot(), russian(before));
    EXPECT_EQ(s.lang->valuee, 1);
    EXPECT_EQ(s.store.get(Language), 1);

    s.lang->valueEng();
    // Compared with the screen from the first start, down to the last float step, so that places
    // and scales may not drift over a round trip.
    EXPECT_EQ(s.snapshot(), first);
    EXPECT_EQ(s.lang->valuee, 0);
    EXPECT_EQ(s.store.get(Language), 0);
    EXPECT_TRUE(s.store.has(Language));
}

TEST(LanguageSystem, PressingTheShownLanguageStoresItAgainAndChangesNothing) {
    LangScreen s;
    s.store.preset(Language, 1);
    s.scene->begin();
    const Snapshot shown = s.snapshot();

    s.lang->valueRus();

    // The press is written although the value is the same, and exactly once.
    ASSERT_EQ(s.writes.size(), 1u);
    EXPECT_EQ(s.writes[0].key, Language);
    EXPECT_EQ(s.writes[0].value, 1);
    EXPECT_EQ(s.snapshot(), shown);
}

TEST(LanguageSystem, TheCodeIsStoredBeforeTheInterfaceChanges) {
    LangScreen s;
    s.scene->begin();
    const Snapshot englishShown = s.snapshot();

    s.lang->valueRus();
    const Snapshot russianShown = s.snapshot();
    s.lang->valueEng();

    ASSERT_EQ(s.writes.size(), 2u);
    EXPECT_EQ(s.writes[0].value, 1);
    // Already the new code, while the interface below is still the old one. The order checked is
    // therefore the field first, then the store, then the labels and pictures.
    EXPECT_EQ(s.writes[0].valuee, 1);
    EXPECT_EQ(s.writes[0].seen, englishShown);
    EXPECT_EQ(s.writes[1].value, 0);
    EXPECT_EQ(s.writes[1].valuee, 0);
    EXPECT_EQ(s.writes[1].seen, russianShown);
    // If the two screens were equal, the checks on seen above could not tell before from after.
    EXPECT_NE(englishShown, russianShown);
}

TEST(LanguageSystem, AnUnknownStoredCodeClearsTheHeldTextsUntilALanguageIsChosen) {
    // Eleven texts. The two skip labels are not among them, and fonts, places, scales, pictures
    // and markers keep the scene's values as well.
    const char* const cleared[] = {
        "rankTitleLabel[0].text", "rankTitleLabel[1].text", "rankTitleLabel[2].text", "rankTitleLabel[3].text",
        "rateUs.text", "Rank.text", "maxscore1.text", "maxscore2.text", "YouLosee.text", "Again.text", "Continue.text",
    };
    // The nearest codes on either side of the known 0 and 1.
    for (const std::int32_t code : {2, -1}) {
        SCOPED_TRACE(code);
        LangScreen s;
        s.store.preset(Language, code);
        const Snapshot before = s.snapshot();

        s.scene->begin();

        Snapshot expected = before;
        for (const char* key : cleared) expected[key] = "";
        EXPECT_EQ(s.snapshot(), expected);
        // The unknown code is kept as it is, in the field and in the store, and not turned into 0.
        EXPECT_EQ(s.lang->valuee, code);
        EXPECT_EQ(s.store.get(Language), code);
        EXPECT_TRUE(s.writes.empty());

        s.lang->valueEng();
        // Choosing a language brings back the full English screen, with nothing left of the
        // cleared state.
        EXPECT_EQ(s.snapshot(), english(before));
        EXPECT_EQ(s.store.get(Language), 0);
    }
}


// The shipped English title breaks after "You" and keeps the space before "Lose": the bank's escape reaches the
// label as a line break.
TEST(LanguageSystem, TheLoseTitleBreaksIntoTwoLines) {
    auto lines = [](const std::string& text) {
        // Starts with one empty line, so a text without a break gives one entry. "You\n Lose"
        // gives "You" and " Lose". Going byte by byte suits the Russian text too, because no byte
        // of a multi-byte UTF-8 character equals a line break.
        std::vector<std::string> out(1);
        for (char ch : text) {
            if (ch == '\n') out.emplace_back();
            else out.back() += ch;
        }
        return out;
    };
    LangScreen s;
    s.scene->begin();
    EXPECT_EQ(lines(s.lang->YouLosee->text()), (std::vector<std::string>{"You", " Lose"}));
    s.lang->valueRus();
    EXPECT_EQ(lines(s.lang->YouLosee->text()), (std::vector<std::string>{"Ты", "Проиграл"}));
}

}  // namespace
