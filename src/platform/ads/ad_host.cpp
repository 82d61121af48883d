/*
 * Builds the banner and the full-screen ad layer once as scene objects, then redraws them from the
 * network's state. onCreate runs build, which keeps pointers to the elements that change and ends
 * with a first refresh; refresh copies the network's banner and screen into them. Clicks go the
 * other way, to the network's press methods. Timers and the frame loop are sequences of this
 * component, and the loop calls updateScreen while an ad is up. network_ is checked for null
 * before use.
 */
#include "platform/ads/ad_host.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/ads/offline_ad_network.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace kq {

namespace {

// The game's own colours: night blue, a lighter card blue, gold and cream.
constexpr Color kNight{0.043f, 0.059f, 0.133f, 1.0f};
constexpr Color kCard{0.137f, 0.169f, 0.341f, 1.0f};
constexpr Color kGold{0.949f, 0.706f, 0.255f, 1.0f};
constexpr Color kCream{0.957f, 0.945f, 0.910f, 1.0f};
constexpr Color kMuted{0.663f, 0.690f, 0.839f, 1.0f};
constexpr float kBarWidth = 620.0f;
constexpr double kPortraitSeconds = 2.0;  // each face of a card's slideshow stays this long
constexpr double kSparkLap = 3.0;         // seconds for the spark to go once round the card

// Pins an object to one point of its parent: both anchors are equal, so the size is used as given.
void place(Object& o, Vec2 anchor, Vec2 pivot, Vec2 at, Vec2 size) {
    o.layout.anchorMin = anchor;
    o.layout.anchorMax = anchor;
    o.layout.pivot = pivot;
    o.layout.anchoredPosition = at;
    o.layout.size = size;
}

// Takes the parent's whole area; pivot and anchoredPosition are left as they were.
void stretch(Object& o) {
    o.layout.anchorMin = {0, 0};
    o.layout.anchorMax = {1, 1};
    o.layout.size = {0, 0};
}

// Adds a new Image on each call, so use it once per object. Clicks pass through unless the caller
// sets catchesInput on the result, as button and the banner do.
Image& rounded(Object& o, Color fill, float radius, Color border, float borderWidth) {
    auto& img = o.add<Image>();
    img.color = fill;
    img.shape = Image::Shape::Rounded;
    img.cornerRadius = radius;
    img.borderColor = border;
    img.borderWidth = borderWidth;
    img.catchesInput = false;
    return img;
}

// "pictures/characters/amrel.png" -> "Amrel".
std::string nameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string stem = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // Cuts at the first dot; without one, find gives npos and the whole stem stays.
    stem = stem.substr(0, stem.find('.'));
    if (!stem.empty()) stem[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(stem[0])));
    return stem;
}

// A point on the rim of a w × h rectangle centred on 0, `laps` times round it from the top left, clockwise.
Vec2 rimPoint(double laps, Vec2 size) {
    const double w = size.x, h = size.y;
    // Only the fraction of a lap counts, so d stays within the perimeter. For the 780 × 1080 card
    // that is 3720: 0.25 laps gives 930, which is 150 past the top edge, so the point is on the
    // right edge at (390, 390).
    double d = (laps - std::floor(laps)) * 2.0 * (w + h);
    const auto at = [&](double x, double y) { return Vec2{static_cast<float>(x - w / 2), static_cast<float>(h / 2 - y)}; };
    if (d < w) return at(d, 0);
    d -= w;
    if (d < h) return at(w, d);
    d -= h;
    if (d < w) return at(w - d, h);
    d -= w;
    return at(0, h - d);
}

// Fractions of the parent with y upwards. refresh uses the result as both anchor and pivot, and
// compares y with exactly 0 and 1 to choose the margin.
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
    // The network can outlive the scene, so its pointers to the host and scene are cleared, and
    // the empty Post makes both queues hold later events instead of posting them to a scene that
    // is gone.
    network_->host_ = nullptr;
    network_->scene_ = nullptr;
    network_->adUnits().events().deliverTo(AdEventQueue::Post{});
    network_->placements().events().deliverTo(AdEventQueue::Post{});
}

void AdHost::onCreate() { build(); }

void AdHost::after(double d, std::function<void()> f) { run(wait(d, std::move(f))); }

// Parameters are taken by value because they must live in the coroutine across the wait, after the
// caller has returned.
Sequence AdHost::wait(double d, std::function<void()> f) {
    co_await seconds(d);
    f();
}

void AdHost::playScreen() {
    // One loop at a time; a second would call updateScreen twice a frame.
    if (ticking_) return;
    run(tick());
}

Sequence AdHost::tick() {
    ticking_ = true;
    // Tested again after each frame, since the ad may have gone in between. If another ad is up by
    // then, the same loop carries it on.
    while (network_ != nullptr && network_->screen()) {
        network_->updateScreen(scene().clock().now());
        co_await nextFrame();
    }
    ticking_ = false;
}

Object& AdHost::element(Object& parent, const std::string& name) { return parent.addChild(name); }

// Uses font_ as it stands now, so build looks the font up before making labels. It stays null when
// no label in the scene has a font.
Label& AdHost::text(Object& parent, const std::string& name, float size) {
    Object& o = element(parent, name);
    auto& label = o.add<Label>();
    label.setFont(font_);
    label.fontSize = size;
    label.minFontSize = size * 0.6f;
    label.color = kCream;
    return label;
}

Button& AdHost::button(Object& parent, const std::string& name, std::function<void()> press) {
    Object& o = element(parent, name);
    rounded(o, kGold, 48.0f, {0, 0, 0, 0}, 0.0f).catchesInput = true;
    auto& b = o.add<Button>();
    b.addClickAction({"ads: " + name, std::move(press)});
    return b;
}

void AdHost::build() {
    // A second build would add a second set of objects and leave the first without updates.
    if (built_) return;
    built_ = true;
    // The content's own font and faces: the first font a label uses, and every character picture it has.
    scene().walk([this](Object& o) {
        // The first font found wins; the rest of the walk does nothing.
        if (font_ != nullptr) return;
        if (auto* l = o.get<Label>(); l != nullptr && l->font() != nullptr) font_ = l->font();
    });
    scene().assets().forEachSprite([this](const Sprite& s) {
        // These point at the scene's own sprites, which must stay in place as long as this host
        // uses them.
        if (s.path.find("characters/") != std::string::npos) portraits_.push_back(&s);
    });
    Object& top = object();

    // Made before AdScreen, so the full-screen ad lies over the banner.
    Object& banner = element(top, "AdBanner");
    banner_ = &banner;
    rounded(banner, kCard, 28.0f, kGold, 4.0f).catchesInput = true;
    banner.add<Button>().addClickAction({"ads: banner", [this] {
                                             if (network_ != nullptr) network_->pressBanner();
                                         }});
    Object& bannerFace = element(banner, "AdBannerFace");
    place(bannerFace, {0, 0.5f}, {0, 0.5f}, {18, 0}, {112, 112});
    bannerPortrait_ = &bannerFace.add<Image>();
    bannerPortrait_->preserveAspect = true;
    bannerPortrait_->catchesInput = false;
    Label& bannerText = text(banner, "AdBannerText", 40.0f);
    place(bannerText.object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 0}, {740, 110});
    bannerText.setText("Every face of Kavren has a story");

    Object& screen = element(top, "AdScreen");
    screen_ = &screen;
    stretch(screen);
    auto& backdrop = screen.add<Image>();
    backdrop.color = kNight;
    backdrop.catchesInput = true;  // nothing below the ad hears a click while it is up

    title_ = &text(screen, "AdTitle", 56.0f);
    place(title_->object(), {0.5f, 1}, {0.5f, 1}, {0, -150}, {900, 120});
    title_->color = kGold;

    Object& card = element(screen, "AdCard");
    card_ = &card;
    place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {780, 1080});
    rounded(card, kCard, 48.0f, kGold, 6.0f);
    Object& face = element(card, "AdFace");
    place(face, {0.5f, 1}, {0.5f, 1}, {0, -80}, {620, 620});
    cardPortrait_ = &face.add<Image>();
    cardPortrait_->preserveAspect = true;
    cardPortrait_->catchesInput = false;
    cardName_ = &text(card, "AdName", 72.0f);
    place(cardName_->object(), {0.5f, 0}, {0.5f, 0}, {0, 250}, {700, 110});
    Label& line = text(card, "AdLine", 38.0f);
    place(line.object(), {0.5f, 0}, {0.5f, 0}, {0, 170}, {700, 70});
    line.color = kMuted;
    line.setText("One of the people of Kavren");
    Object& bar = element(card, "AdBar");
    place(bar, {0.5f, 0}, {0.5f, 0}, {0, 90}, {kBarWidth, 18});
    rounded(bar, {0.043f, 0.059f, 0.133f, 1.0f}, 9.0f, {0, 0, 0, 0}, 0.0f);
    Object& fill = element(bar, "AdBarFill");
    barFill_ = &fill;
    // Held at the left end with width 0; refresh changes only size.x, so the bar grows to the
    // right.
    place(fill, {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 18});
    rounded(fill, kGold, 9.0f, {0, 0, 0, 0}, 0.0f);

    // A spark running round the card's rim: the video plainly moves, at the cost of a few pixels a frame.
    Object& spark = element(card, "AdSpark");
    spark_ = &spark;
    // Anchored at the card's centre, because rimPoint returns offsets from there.
    place(spark, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {30, 30});
    auto& dot = spark.add<Image>();
    dot.shape = Image::Shape::Ellipse;
    dot.color = kCream;
    dot.borderColor = kGold;
    dot.borderWidth = 6.0f;
    dot.catchesInput = false;

    countdown_ = &text(screen, "AdCountdown", 40.0f);
    place(countdown_->object(), {0, 1}, {0, 1}, {60, -40}, {560, 90});
    countdown_->alignX = Label::Align::Start;
    countdown_->color = kMuted;

    Button& close = button(screen, "AdClose", [this] {
        if (network_ != nullptr) network_->pressClose();
    });
    close_ = &close.object();
    place(*close_, {1, 1}, {1, 1}, {-50, -40}, {96, 96});
    close_->get<Image>()->shape = Image::Shape::Ellipse;
    Label& cross = text(*close_, "AdCloseLabel", 64.0f);
    stretch(cross.object());
    cross.setText("×");
    cross.color = kNight;

    Button& skip = button(screen, "AdSkip", [this] {
        if (network_ != nullptr) network_->pressSkip();
    });
    skip_ = &skip.object();
    place(*skip_, {0.5f, 0}, {0.5f, 0}, {0, 140}, {360, 110});
    Label& skipText = text(*skip_, "AdSkipLabel", 48.0f);
    stretch(skipText.object());
    skipText.setText("Skip ›");
    skipText.color = kNight;

    Object& more = element(screen, "AdMore");
    more_ = &more;
    place(more, {0.5f, 0}, {0.5f, 0}, {0, 150}, {700, 90});
    more.add<Button>().addClickAction({"ads: more", [this] {
                                           if (network_ != nullptr) network_->pressLeave();
                                       }});
    Label& moreText = more.add<Label>();
    moreText.setFont(font_);
    moreText.fontSize = 38.0f;
    moreText.color = kMuted;
    // This object has no Image to catch the click, so the label must.
    moreText.catchesInput = true;
    moreText.setText("More about Kavren ›");

    // Without this the layer's visibility would not match the network until the next change.
    refresh();
}

// Returns null and leaves name untouched when there are no character pictures; refresh then shows
// a blank name.
const Sprite* AdHost::portrait(int card, double elapsed, std::string* name) const {
    if (portraits_.empty()) return nullptr;
    const auto step = static_cast<std::size_t>(std::max(0.0, elapsed) / kPortraitSeconds);
    // Cards start seven faces apart and move on one face every two seconds. With 10 portraits,
    // card 1 at 5.0 s has step 2 and shows index (7 + 2) % 10 = 9.
    const std::size_t i = (static_cast<std::size_t>(card) * 7 + step) % portraits_.size();
    if (name != nullptr) *name = nameOf(portraits_[i]->path);
    return portraits_[i];
}

void AdHost::refresh() {
    // Before build the element pointers below are still null.
    if (!built_ || network_ == nullptr) return;
    const auto banner = network_->banner();
    banner_->setShown(banner.shown);
    const Vec2 anchor = bannerAnchor(banner.position);
    // The 24 margin points inwards: up from the bottom edge, down from the top, none in the
    // centre.
    place(*banner_, anchor, anchor, {0, anchor.y == 0.0f ? 24.0f : anchor.y == 1.0f ? -24.0f : 0.0f}, {960, 140});
    bannerPortrait_->setSprite(portrait(0, 0.0, nullptr));

    const auto& s = network_->screen();
    screen_->setShown(s.has_value());
    // The old contents stay in the hidden layer; the next ad overwrites them.
    if (!s) return;
    using Kind = OfflineAdNetwork::ScreenKind;
    std::string name;
    // An interstitial keeps one face, while videos run the slideshow.
    cardPortrait_->setSprite(portrait(s->card, s->kind == Kind::Interstitial ? 0.0 : s->elapsed, &name));
    cardName_->setText(name);
    spark_->layout.anchoredPosition = rimPoint(s->elapsed / kSparkLap, card_->layout.size);
    // An interstitial's length is only the 2 s until its close button, and it can stay up longer,
    // hence the limit of 1. At 1.5 s the bar is 0.75 × 620 = 465 wide.
    const double shown = std::min(1.0, s->elapsed / s->length());
    barFill_->layout.size.x = kBarWidth * static_cast<float>(shown);

    // Rounded up, so 2.3 s left reads 3. The small subtraction absorbs floating-point error, which
    // could otherwise turn an exact 3 into 4.
    const auto secondsLeft = static_cast<int>(std::ceil(s->countdown() - 1e-9));
    switch (s->kind) {
        case Kind::Rewarded:
            title_->setText(s->ended ? "Reward earned!" : "Watch to the end for your reward");
            countdown_->setText(s->ended ? "" : "Reward in " + std::to_string(secondsLeft));
            break;
        case Kind::PlacementVideo:
            title_->setText(s->ended ? "Thanks for watching!" : "A short film from Kavren");
            countdown_->setText(s->ended ? "" : "Ends in " + std::to_string(secondsLeft));
            break;
        case Kind::Interstitial:
            title_->setText("News from Kavren");
            // Tests canClose rather than ended, since its countdown runs to the close button and
            // not to the end of a video.
            countdown_->setText(s->canClose() ? "" : "Close in " + std::to_string(secondsLeft));
            break;
    }
    close_->setShown(s->canClose());
    skip_->setShown(s->canSkip());
    // The link and the skip button share the bottom centre, so a placement video goes without the
    // link.
    more_->setShown(s->kind != Kind::PlacementVideo);
}

}  // namespace kq
