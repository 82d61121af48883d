#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/keys.h"
#include "platform/label.h"
#include "platform/sdl/headless.h"
#include "platform/sdl/scene_painter.h"
#include "platform/sdl/sdl_library.h"
#include "platform/sdl/window.h"
#include "screens/kavren_codex.h"
#include "support/shipped_scene.h"

// Every entry of both codex banks laid out as a phone draws it: on a narrow phone the letterbox makes a reference
// unit a third of a pixel, and a text sized for the reference shrinks to fit its card, so what fits at 1080 across
// says nothing about what a player can read at 360.

namespace {

using kqtest::ShippedScene;

// The smallest text a player reads comfortably on a 360-pixel-wide phone, in its pixels.
constexpr double kLeastPixelsAt360 = 11.0;

struct CodexOnAPhone : ShippedScene {
    kq::sdl::SdlLibrary sdl{kq::sdl::SdlLibrary::Video::Headless};
    kq::sdl::Window window;
    kq::sdl::ScenePainter painter{window.renderer(), *w.scene, w.log};
    kavren::KavrenCodex* codex = nullptr;

    CodexOnAPhone(int width, int height, int language) : window(kqtest::Headless::options(width, height)) {
        w.store.set(kavren::keys::Language, language);
        begin();
        codex = at("Canvas/Codex").get<kavren::KavrenCodex>();
        press("Canvas/MainMenu/CodexButton");
    }
    void draw() { painter.draw(*w.scene, window.pixelWidth(), window.pixelHeight()); }
};

TEST(CodexOnAPhone, EveryEntryFitsItsCardAtAReadableSize) {
    struct Phone {
        int width, height;  // the reference's own shape: a 360 × 720 screen draws it at the same scale, with bars
    };
    for (const Phone phone : {Phone{360, 640}, Phone{540, 960}}) {
        const double least = kLeastPixelsAt360 * phone.width / 360.0;
        for (const int language : {0, 1}) {
            CodexOnAPhone g(phone.width, phone.height, language);
            const auto& bank = language == 1 ? g.codex->entries : g.codex->entriesEng;
            std::size_t seen = 0;
            for (int section = 0; section < kavren::KavrenCodex::sectionCount; ++section) {
                g.codex->ShowSection(section);
                for (int page = 0; page < g.codex->pageCount(); ++page, g.codex->NextPage()) {
                    g.draw();
                    for (int card = 0; card < kavren::KavrenCodex::cardsPerPage; ++card) {
                        const std::string path = "Canvas/Codex/Card" + std::to_string(card);
                        if (!g.at(path).shownSelf()) continue;
                        ++seen;
                        const kq::Rect cardRect = g.at(path).placement().world();
                        for (const char* part : {"Name", "Line", "About"}) {
                            const kq::Object& o = g.at(path + "/" + part);
                            const kq::Label& label = *o.get<kq::Label>();
                            if (label.text().empty()) continue;  // a place has no second line
                            const std::string where = std::to_string(phone.width) + " wide, " + label.text();
                            const kq::Rect r = o.placement().world();
                            EXPECT_TRUE(r.x >= cardRect.x && r.y >= cardRect.y && r.x + r.w <= cardRect.x + cardRect.w &&
                                        r.y + r.h <= cardRect.y + cardRect.h)
                                << part << " lies outside its card";
                            const kq::sdl::PixelRect box = g.painter.letterbox().toPixels(r);
                            const auto laid = g.painter.text().lastLayout(label);
                            EXPECT_GE(laid.pixelSize, least) << where;
                            EXPECT_LE(laid.width, std::lround(box.w)) << where << ": runs past its box";
                            EXPECT_LE(laid.height, std::lround(box.h)) << where << ": runs below its box";
                        }
                    }
                }
            }
            EXPECT_EQ(seen, bank.size()) << "every entry on some page, once";
        }
    }
}

}  // namespace
