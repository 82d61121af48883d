/*
 * Runs the language component on a small scene built by the fixture and compares the whole
 * interface at once. A snapshot taken before scene->begin() is turned by english() or russian()
 * into the full expected state, so an item that should have been left alone fails the comparison
 * too. begin() applies the stored code, so a test presets the store first and calls valueRus() or
 * valueEng() afterwards. The store's beforeSet hook records the component and the interface at
 * each write, which lets the tests check the order of storing and redrawing.
 */
#include <gtest/gtest.h>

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

namespace {

using kavren::keys::Language;

// Every item the component may touch, as text: "YouLosee.text", "skipp.scale", "LanEng.shown", …
using Snapshot = std::map<std::string, std::string>;

// Nine significant digits tell any two floats apart, so a position off by one float step still shows.
std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}
std::string vec(kq::Vec2 v) { return num(v.x) + " " + num(v.y); }
std::string vec(kq::Vec3 v) { return num(v.x) + " " + num(v.y) + " " + num(v.z); }

// One store write as the beforeSet hook saw it; comparing valuee and seen with later snapshots
// tells what had already changed by then.
struct Write {
    std::string key;
    std::int32_t value;
    std::int32_t valuee;  // the component's code at that moment
    Snapshot seen;        // the interface at that moment
};

// The language component with every field wired to its own small object. Each font and sprite field gets a file
// of its own, so handing a label the wrong one shows.
class LangScreen : public kqtest::World {
public:
    kavren::LanguageSystem* lang = nullptr;
    std::vector<Write> writes;  // with the screen as it was at each

    // Wires every pointer before scene->begin(), because that is when the component first dresses
    // these objects.
    LangScreen() {
        lang = &scene->root().addChild("Settings").add<kavren::LanguageSystem>();
        lang->ranRusF = font("fonts/ru.ttf");
        lang->ranEngf = font("fonts/rank-en.ttf");
        lang->maxFontENg = font("fonts/best-en.ttf");
        lang->font28Days = font("fonts/lose-en.ttf");
        lang->font11 = font("fonts/button-en.ttf");
        lang->ImEng = sprite("pictures/im-en.png");
        lang->ImRus = sprite("pictures/im-ru.png");
        lang->quesEng = sprite("pictures/ques-en.png");
        lang->quesRus = sprite("pictures/ques-ru.png");

        // The markers start the opposite way round from English, so an English start that forgot
        // to switch them would fail.
        lang->LanEng = image("LanEng", false);
        lang->LanRus = image("LanRus", true);
        lang->ImageMode = image("ImageMode", true);
        lang->QuestionMode = image("QuestionMode", true);
        lang->rateUs = label("rateUs");
        lang->Rank = label("Rank");
        // The index is part of the name, giving snapshot keys such as "rankTitleLabel[2].font".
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

        // The hook captures this, so a LangScreen must stay where it was built. Presets do not
        // pass through it: tests that preset a code still expect an empty list, or just the one
        // write made by a button.
        store.beforeSet = [this](std::string_view key, std::int32_t value) {
            writes.push_back({std::string(key), value, lang->valuee, snapshot()});
        };
    }

    // Flattens every registered label and image into text entries, with "-" for a missing font or
    // sprite. Visibility is the object's own flag, whatever its parents show.
    Snapshot snapshot() const {
        Snapshot s;
        for (const auto& [name, l] : labels_) {
            s[name + ".text"] = l->text();
            s[name + ".font"] = l->font() != nullptr ? l->font()->path : "-";
            s[name + ".pos"] = vec(l->object().layout.anchoredPosition);
            s[name + ".scale"] = vec(l->object().layout.localScale);
        }
        for (const auto& [name, i] : images_) {
            s[name + ".sprite"] = i->sprite() != nullptr ? i->sprite()->path : "-";
            s[name + ".shown"] = i->object().shownSelf() ? "shown" : "hidden";
        }
        return s;
    }

private:
    const kq::Font* font(const char* path) { return scene->assets().font(path); }
    const kq::Sprite* sprite(const char* path) { return scene->assets().sprite(path); }

    // Starts each label with a text, font, position and scale that neither language uses together,
    // so an item the component skipped is easy to tell from one it dressed. Registering it in
    // labels_ is what puts it into the snapshots.
    kq::Label* label(const std::string& name) {
        kq::Object& o = scene->root().addChild(name);
        auto& l = o.add<kq::Label>();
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

    std::vector<std::pair<std::string, kq::Label*>> labels_;
    std::vector<std::pair<std::string, kq::Image*>> images_;
};

// Works on its own copy, so the caller's snapshot survives. The count check matters because s[key]
// would quietly add a misspelt key; it is an EXPECT since ASSERT cannot be used in a function that
// returns a value.
Snapshot with(Snapshot s, const std::vector<std::pair<std::string, std::string>>& changes) {
    for (const auto& [key, value] : changes) {
        EXPECT_TRUE(s.count(key)) << "no such item " << key;
        s[key] = value;
    }
    return s;
}

// The interface after English, over the scene's own values: what the component leaves alone must stay so.
Snapshot english(const Snapshot& scene) {
    // Items not listed must keep the scene's values: the fonts of rateUs, skipp and skipp2 stay
    // fonts/scene.ttf, and maxscore1val and maxscore2val only move. Positions and scales go
    // through vec(), so they are compared as exact floats.
    return with(scene, {
        {"rankTitleLabel[0].text", "Tavik"}, {"rankTitleLabel[1].text", "Melrow"},
        {"rankTitleLabel[2].text", "Surrel"}, {"rankTitleLabel[3].text", "Ondrak"},
        {"rateUs.text", "Rate"}, {"Rank.text", "Rank"},
        {"maxscore1.text", "max score:"}, {"maxscore2.text", "max score:"},
        {"YouLosee.text", "You\n Lose"}, {"Again.text", "Again"}, {"Continue.text", "Continue"},
        {"skipp.text", "Skip"}, {"skipp2.text", "Skip"},

        {"Rank.font", "fonts/rank-en.ttf"},
        {"rankTitleLabel[0].font", "fonts/rank-en.ttf"}, {"rankTitleLabel[1].font", "fonts/rank-en.ttf"},
        {"rankTitleLabel[2].font", "fonts/rank-en.ttf"}, {"rankTitleLabel[3].font", "fonts/rank-en.ttf"},
        {"maxscore1.font", "fonts/best-en.ttf"}, {"maxscore2.font", "fonts/best-en.ttf"},
        {"YouLosee.font", "fonts/lose-en.ttf"},
        {"Again.font", "fonts/button-en.ttf"}, {"Continue.font", "fonts/button-en.ttf"},

        {"maxscore1.pos", vec(kq::Vec2{-27.0f, -56.29f})}, {"maxscore2.pos", vec(kq::Vec2{-27.0f, -56.29f})},
        {"maxscore1val.pos", vec(kq::Vec2{51.2f, -59.0f})}, {"maxscore2val.pos", vec(kq::Vec2{70.0f, -59.0f})},
        {"skipp.scale", vec(kq::Vec3{0.6784723f, 0.61f, 0.0f})}, {"skipp2.scale", vec(kq::Vec3{0.6784723f, 0.61f, 0.0f})},

        {"ImageMode.sprite", "pictures/im-en.png"}, {"QuestionMode.sprite", "pictures/ques-en.png"},
        {"LanEng.shown", "shown"}, {"LanRus.shown", "hidden"},
    });
}

// Lists the same keys as english(), so either result can be built from the untouched scene
// whichever language was shown before. Here the two captions part, at x 14.2 and 0.8, while
// English puts both at -27, so swapping them shows only in Russian.
Snapshot russian(const Snapshot& scene) {
    return with(scene, {
        {"rankTitleLabel[0].text", "Тавик"}, {"rankTitleLabel[1].text", "Мелров"},
        {"rankTitleLabel[2].text", "Суррел"}, {"rankTitleLabel[3].text", "Ондрак"},
        {"rateUs.text", "Оценка"}, {"Rank.text", "Ранг"},
        {"maxscore1.text", "Макс:"}, {"maxscore2.text", "Макс:"},
        {"YouLosee.text", "Ты\nПроиграл"}, {"Again.text", "Рестарт"}, {"Continue.text", "Продолжить"},
        {"skipp.text", "Пропустить"}, {"skipp2.text", "Пропустить"},

        {"Rank.font", "fonts/ru.ttf"},
        {"rankTitleLabel[0].font", "fonts/ru.ttf"}, {"rankTitleLabel[1].font", "fonts/ru.ttf"},
        {"rankTitleLabel[2].font", "fonts/ru.ttf"}, {"rankTitleLabel[3].font", "fonts/ru.ttf"},
        {"maxscore1.font", "fonts/ru.ttf"}, {"maxscore2.font", "fonts/ru.ttf"},
        {"YouLosee.font", "fonts/ru.ttf"}, {"Again.font", "fonts/ru.ttf"}, {"Continue.font", "fonts/ru.ttf"},

        {"maxscore1.pos", vec(kq::Vec2{14.2f, -56.29f})}, {"maxscore2.pos", vec(kq::Vec2{0.8f, -56.29f})},
        {"maxscore1val.pos", vec(kq::Vec2{41.3f, -61.3f})}, {"maxscore2val.pos", vec(kq::Vec2{46.6f, -61.3f})},
        {"skipp.scale", vec(kq::Vec3{0.6784723f, 1.0f, 0.0f})}, {"skipp2.scale", vec(kq::Vec3{0.6784723f, 1.0f, 0.0f})},

        {"ImageMode.sprite", "pictures/im-ru.png"}, {"QuestionMode.sprite", "pictures/ques-ru.png"},
        {"LanEng.shown", "hidden"}, {"LanRus.shown", "shown"},
    });
}

TEST(LanguageSystem, StartAppliesTheStoredLanguageAndWritesNothing) {
    struct Case {
        const char* name;
        // Empty means the key is never preset, which must look like a stored 0 yet leave the store
        // without the key.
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
        const Snapshot before = s.snapshot();

        s.scene->begin();

        EXPECT_EQ(s.snapshot(), c.dressed(before));
        EXPECT_EQ(s.lang->valuee, c.code);
        EXPECT_TRUE(s.writes.empty());
        // The default code must not be written back: on a first run the key is still absent after
        // begin().
        EXPECT_EQ(s.store.has(Language), c.stored.has_value());
    }
}

TEST(LanguageSystem, EnglishRussianEnglishComesBackToTheFirstEnglish) {
    LangScreen s;
    const Snapshot before = s.snapshot();
    s.scene->begin();
    const Snapshot first = s.snapshot();

    s.lang->valueRus();
    // Built from the scene before begin(), not from the English screen, so anything English left
    // behind would show as a difference.
    EXPECT_EQ(s.snapshot(), russian(before));
    EXPECT_EQ(s.lang->valuee, 1);
    EXPECT_EQ(s.store.get(Language), 1);

    s.lang->valueEng();
    EXPECT_EQ(s.snapshot(), first);
    EXPECT_EQ(s.lang->valuee, 0);
    EXPECT_EQ(s.store.get(Language), 0);
    EXPECT_TRUE(s.store.has(Language));
}

// The single write shows that choosing the current language is not skipped as a no-op, and that
// begin() added no write of its own.
TEST(LanguageSystem, PressingTheShownLanguageStoresItAgainAndChangesNothing) {
    LangScreen s;
    s.store.preset(Language, 1);
    s.scene->begin();
    const Snapshot shown = s.snapshot();

    s.lang->valueRus();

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
    // At the first write valuee is already 1 while the screen is still English, so the order is
    // component code, store, interface. The second write shows the same on the way back, with 0
    // over the Russian screen.
    EXPECT_EQ(s.writes[0].valuee, 1);
    EXPECT_EQ(s.writes[0].seen, englishShown);
    EXPECT_EQ(s.writes[1].value, 0);
    EXPECT_EQ(s.writes[1].valuee, 0);
    EXPECT_EQ(s.writes[1].seen, russianShown);
    // Were the two screens equal, the checks on seen would pass whatever the order.
    EXPECT_NE(englishShown, russianShown);
}

TEST(LanguageSystem, AnUnknownStoredCodeClearsTheHeldTextsUntilALanguageIsChosen) {
    // The two skip labels are absent because they keep the scene's text, as do all fonts,
    // positions, scales, sprites and markers.
    const char* const cleared[] = {
        "rankTitleLabel[0].text", "rankTitleLabel[1].text", "rankTitleLabel[2].text", "rankTitleLabel[3].text",
        "rateUs.text", "Rank.text", "maxscore1.text", "maxscore2.text", "YouLosee.text", "Again.text", "Continue.text",
    };
    // One code above and one below the known 0 and 1.
    for (const std::int32_t code : {2, -1}) {
        SCOPED_TRACE(code);
        LangScreen s;
        s.store.preset(Language, code);
        const Snapshot before = s.snapshot();

        s.scene->begin();

        Snapshot expected = before;
        for (const char* key : cleared) expected[key] = "";
        EXPECT_EQ(s.snapshot(), expected);
        EXPECT_EQ(s.lang->valuee, code);
        // The unknown code is kept as it is, neither replaced by a default nor written again.
        EXPECT_EQ(s.store.get(Language), code);
        EXPECT_TRUE(s.writes.empty());

        s.lang->valueEng();
        // Each cleared text is among those english() sets, so one press restores the complete
        // screen.
        EXPECT_EQ(s.snapshot(), english(before));
        EXPECT_EQ(s.store.get(Language), 0);
    }
}

TEST(LanguageSystem, TheLoseTitleBreaksIntoTwoLines) {
    auto lines = [](const std::string& text) {
        // Starts with one empty line so that back() is valid from the first character: "You\n
        // Lose" gives "You" and " Lose", its leading space kept. Splitting by bytes suits the
        // Russian text as well, since no byte of a multi-byte UTF-8 character equals '\n'.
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
