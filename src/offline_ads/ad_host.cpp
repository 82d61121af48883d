/*
 * Draws what the offline ad network reports: a banner and a full-screen ad card with close, skip
 * and link buttons. build() makes the objects once, and refresh() copies the network's current
 * state onto them. Presses go straight to the network, and the host keeps no ad state of its own.
 * While a screen is up, tick() hands the network the scene's time every frame. The network holds a
 * pointer back to the host, which the destructor clears.
 */
#include "offline_ads/ad_host.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "offline_ads/ad_looks.h"
#include "offline_ads/offline_ad_network.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace kq {

namespace {

constexpr Color kGold{0.949f, 0.706f, 0.255f, 1.0f};
constexpr Color kNight{0.043f, 0.059f, 0.133f, 1.0f};
constexpr Color kMuted{0.663f, 0.690f, 0.839f, 1.0f};
constexpr double kPortraitSeconds = 2.0;  // each face of a card's slideshow stays this long
constexpr double kSparkLap = 3.0;         // seconds for the spark to go once round the card

// Both anchors sit on one point, so size is the object's real size and does not follow the
// parent's.
void place(Object& o, Vec2 anchor, Vec2 pivot, Vec2 at, Vec2 size) {
    o.layout.anchorMin = anchor;
    o.layout.anchorMax = anchor;
    o.layout.pivot = pivot;
    o.layout.anchoredPosition = at;
    o.layout.size = size;
}

// The anchors span the whole parent, so a size of zero means no difference from the parent's size.
void stretch(Object& o) {
    o.layout.anchorMin = {0, 0};
    o.layout.anchorMax = {1, 1};
    o.layout.size = {0, 0};
}

// "pictures/characters/amrel.png" -> "Amrel".
std::string nameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string stem = path.substr(slash == std::string::npos ? 0 : slash + 1);
    stem = stem.substr(0, stem.find('.'));
    if (!stem.empty()) stem[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(stem[0])));
    return stem;
}

// The y values are exactly 0 for the bottom, 1 for the top and 0.5 for the centre; refresh()
// compares against them to choose the margin.
Vec2 bannerAnchor(BannerPosition p) {
    switch (p) {
        case BannerPosition::TopLeft: return {0.0f, 1.0f};
        case BannerPosition::TopCenter: return {0.5f, 1.0f};
        case BannerPosition::TopRight: return {1.0f, 1.0f};
        case BannerPosition::Center: return {0.5f, 0.5f};
        case BannerPosition::BottomLeft: return {0.0f, 0.0f};
        case BannerPosition::BottomCenter: return {0.5f, 0.0f};
        case BannerPosition::BottomRight: return {1.0f, 0.0f};
    }
    return {0.5f, 0.0f};
}

}  // namespace

AdHost::~AdHost() {
    if (network_ == nullptr) return;
    // The network can outlive this host, so its pointers back are cleared and both event queues
    // get an empty Post in place of the one they had.
    network_->host_ = nullptr;
    network_->scene_ = nullptr;
    network_->adUnits().events().deliverTo(AdEventQueue::Post{});
    network_->placements().events().deliverTo(AdEventQueue::Post{});
}

void AdHost::onCreate() { build(); }

void AdHost::after(double d, std::function<void()> f) { run(wait(d, std::move(f))); }

// The callback is taken by value, so it lives in the sequence until the wait ends.
Sequence AdHost::wait(double d, std::function<void()> f) {
    co_await seconds(d);
    f();
}

void AdHost::playScreen() {
    // One loop is enough; a second would update the same screen twice a frame.
    if (ticking_) return;
    run(tick());
}

Sequence AdHost::tick() {
    ticking_ = true;
    // Checked anew every frame, since an update or a press may have ended the screen. Once the
    // loop stops, playScreen() can start another.
    while (network_ != nullptr && network_->screen()) {
        network_->updateScreen(scene().clock().now());
        co_await nextFrame();
    }
    ticking_ = false;
}

// Makes a rounded gold button with a stretched caption. The caption label is handed back through
// the last argument, when one is given, so the caller can restyle it.
Object& AdHost::button(Object& parent, const std::string& name, const std::string& text,
                       std::function<void(OfflineAdNetwork&)> press, Label** caption) {
    Object& o = parent.addChild(name);
    auto& face = o.add<Image>();
    face.color = kGold;
    face.shape = Image::Shape::Rounded;
    face.cornerRadius = 48.0f;
    // The network is looked up at press time, not when the button is made.
    o.add<Button>().addClickAction({"ads: " + name, [this, press = std::move(press)] {
                                        if (network_ != nullptr) press(*network_);
                                    }});
    // Objects made while the scene is being walked join the tree at the end of the walk; keep what was made.
    Object& captionObject = o.addChild(name + "Label");
    stretch(captionObject);
    auto& label = captionObject.add<Label>();
    if (caption != nullptr) *caption = &label;
    label.setFont(font_);
    label.fontSize = 48.0f;
    label.minFontSize = 28.0f;
    label.color = kNight;
    label.setText(text);
    return o;
}

void AdHost::build() {
    // The objects, the font and the portrait list are made only once. network_ must be set before
    // this runs, as its words are read without a check.
    if (built_) return;
    built_ = true;
    // The content's own font and faces: the first font a label uses, and every character picture it has.
    scene().walk([this](Object& o) {
        // The first font found wins. This walk has to come before the buttons and looks below,
        // which all take font_.
        if (font_ != nullptr) return;
        if (auto* l = o.get<Label>(); l != nullptr && l->font() != nullptr) font_ = l->font();
    });
    scene().assets().forEachSprite([this](const Sprite& s) {
        if (s.path.find("characters/") != std::string::npos) portraits_.push_back(&s);
    });
    Object& top = object();

    banner_ = &top.addChild("AdBanner");
    const AdWords& words = network_->words();
    bannerLook_ = &banner_->add<AdBannerLook>(*network_, font_, words.bannerLine);
    bannerLook_->setFace(portrait(0, 0.0, nullptr));

    screen_ = &top.addChild("AdScreen");
    stretch(*screen_);
    screenLook_ = &screen_->add<AdScreenLook>(font_, words.cardLine);

    Label* cross = nullptr;
    close_ = &button(*screen_, "AdClose", words.close, [](OfflineAdNetwork& n) { n.pressClose(); }, &cross);
    place(*close_, {1, 1}, {1, 1}, {-50, -40}, {96, 96});
    cross->fontSize = 64.0f;
    close_->get<Image>()->shape = Image::Shape::Ellipse;
    skip_ = &button(*screen_, "AdSkip", words.skip, [](OfflineAdNetwork& n) { n.pressSkip(); });
    place(*skip_, {0.5f, 0}, {0.5f, 0}, {0, 140}, {360, 110});
    Label* link = nullptr;
    more_ = &button(*screen_, "AdMore", words.more, [](OfflineAdNetwork& n) { n.pressLeave(); }, &link);
    place(*more_, {0.5f, 0}, {0.5f, 0}, {0, 150}, {700, 90});
    // The link reads as a line of text, not as one more gold button.
    more_->get<Image>()->color = {0, 0, 0, 0};
    link->color = kMuted;
    link->fontSize = 38.0f;

    // Sets what is shown from the start, so nothing stays visible without the network asking for
    // it.
    refresh();
}

// Picks a card's face for a moment in time. With 10 portraits, card 2 at 4.5 seconds gives step 2
// and index (14 + 2) % 10 = 6. Without portraits it returns null and leaves the name untouched.
const Sprite* AdHost::portrait(int card, double elapsed, std::string* name) const {
    if (portraits_.empty()) return nullptr;
    const auto step = static_cast<std::size_t>(std::max(0.0, elapsed) / kPortraitSeconds);
    const std::size_t i = (static_cast<std::size_t>(card) * 7 + step) % portraits_.size();
    if (name != nullptr) *name = nameOf(portraits_[i]->path);
    return portraits_[i];
}

// Everything is read afresh from the network, so it can be called after any change and in any
// order.
void AdHost::refresh() {
    if (!built_ || network_ == nullptr) return;
    const auto banner = network_->banner();
    banner_->setShown(banner.shown);
    const Vec2 anchor = bannerAnchor(banner.position);
    // The pivot equals the anchor, so the banner grows inward from its edge; it stands 24 units
    // off the top or bottom, and a centred one gets no offset.
    place(*banner_, anchor, anchor, {0, anchor.y == 0.0f ? 24.0f : anchor.y == 1.0f ? -24.0f : 0.0f}, {960, 140});

    const auto& s = network_->screen();
    screen_->setShown(s.has_value());
    if (!s) return;
    using Kind = OfflineAdNetwork::ScreenKind;
    AdScreenLook::Frame f;
    // An interstitial always asks for time 0 and so keeps one face, while the other kinds change
    // theirs every two seconds.
    f.face = portrait(s->card, s->kind == Kind::Interstitial ? 0.0 : s->elapsed, &f.name);
    f.progress = static_cast<float>(s->elapsed / s->length());
    f.sparkLaps = static_cast<float>(s->elapsed / kSparkLap);
    // Rounds up, so 2.2 seconds left reads 3. The tiny subtraction keeps rounding noise just above
    // 3 from showing as 4.
    const std::string left = std::to_string(static_cast<int>(std::ceil(s->countdown() - 1e-9)));
    const AdWords& w = network_->words();
    switch (s->kind) {
        case Kind::Rewarded:
            f.title = s->ended ? w.rewardedDone : w.rewardedTitle;
            f.countdown = s->ended ? "" : w.rewardedCountdown + left;
            break;
        case Kind::PlacementVideo:
            f.title = s->ended ? w.filmDone : w.filmTitle;
            f.countdown = s->ended ? "" : w.filmCountdown + left;
            break;
        case Kind::Interstitial:
            f.title = w.newsTitle;
            // An interstitial counts down to the moment it may be closed, where the other kinds
            // count until they have ended.
            f.countdown = s->canClose() ? "" : w.newsCountdown + left;
            break;
    }
    screenLook_->show(f);
    close_->setShown(s->canClose());
    skip_->setShown(s->canSkip());
    more_->setShown(s->kind != Kind::PlacementVideo);
}

}  // namespace kq
