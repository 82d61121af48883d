/*
 * Builds the two ad visuals from image and label parts once, in their constructors, and afterwards
 * changes only what moves. The full-screen look keeps pointers to its changing labels and face,
 * and part numbers for the card, the bar's fill and the spark, whose layouts show() fetches anew.
 * The banner look keeps its face and passes clicks to the network. Neither look keeps time: the
 * caller supplies the progress and the spark's position with each frame.
 */
#include "offline_ads/ad_looks.h"

#include <cmath>

#include "offline_ads/offline_ad_network.h"

namespace kq {

namespace {

// The game's own colours: night blue, a lighter card blue, gold and cream.
constexpr Color kNight{0.043f, 0.059f, 0.133f, 1.0f};
constexpr Color kCard{0.137f, 0.169f, 0.341f, 1.0f};
constexpr Color kGold{0.949f, 0.706f, 0.255f, 1.0f};
constexpr Color kCream{0.957f, 0.945f, 0.910f, 1.0f};
constexpr Color kMuted{0.663f, 0.690f, 0.839f, 1.0f};
constexpr Vec2 kCardSize{780, 1080};
constexpr float kBarWidth = 620.0f;

// Both anchors sit on one point, so the size is the box's own and does not follow the parent.
// Anchor and pivot {0.5, 1} with position {0, -150} put the top edge 150 units below the parent's
// top.
RectLayout at(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    RectLayout l;
    l.anchorMin = anchor;
    l.anchorMax = anchor;
    l.pivot = pivot;
    l.anchoredPosition = position;
    l.size = size;
    return l;
}

RectLayout stretched() {
    RectLayout l;
    l.anchorMin = {0, 0};
    l.anchorMax = {1, 1};
    l.size = {0, 0};
    return l;
}

void rounded(Image& img, Color fill, float radius, Color border = {0, 0, 0, 0}, float borderWidth = 0.0f) {
    img.color = fill;
    img.shape = Image::Shape::Rounded;
    img.cornerRadius = radius;
    img.borderColor = border;
    img.borderWidth = borderWidth;
}

// A point on the rim of a w × h rectangle centred on 0, `laps` times round it from the top left, clockwise.
Vec2 rimPoint(double laps, Vec2 size) {
    const double w = size.x, h = size.y;
    // Dropping the whole laps lets the count grow without limit. On the 780 × 1080 card, 0.25 laps
    // give d = 930, which is 150 past the top edge, so the result is (390, 390) on the right side.
    double d = (laps - std::floor(laps)) * 2.0 * (w + h);
    const auto point = [&](double x, double y) { return Vec2{static_cast<float>(x - w / 2), static_cast<float>(h / 2 - y)}; };
    if (d < w) return point(d, 0);
    d -= w;
    if (d < h) return point(w, d);
    d -= h;
    if (d < w) return point(w - d, h);
    d -= w;
    return point(0, h - d);
}

}  // namespace

AdScreenLook::AdScreenLook(const Font* font, const std::string& cardLine) {
    addImage(stretched()).color = kNight;

    title_ = &addText(at({0.5f, 1}, {0.5f, 1}, {0, -150}, {900, 120}), font, 56.0f);
    title_->color = kGold;
    countdown_ = &addText(at({0, 1}, {0, 1}, {60, -40}, {560, 90}), font, 40.0f);
    countdown_->alignX = Label::Align::Start;
    countdown_->color = kMuted;

    rounded(addImage(at({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, kCardSize)), kCard, 48.0f, kGold, 6.0f);
    // lastPart() must be read before the next part is added; the face, the texts and the bar hang
    // on this number.
    card_ = lastPart();
    face_ = &addImage(at({0.5f, 1}, {0.5f, 1}, {0, -80}, {620, 620}), card_);
    face_->preserveAspect = true;
    name_ = &addText(at({0.5f, 0}, {0.5f, 0}, {0, 250}, {700, 110}), font, 72.0f, card_);
    name_->color = kCream;
    Label& line = addText(at({0.5f, 0}, {0.5f, 0}, {0, 170}, {700, 70}), font, 38.0f, card_);
    line.color = kMuted;
    line.setText(cardLine);
    rounded(addImage(at({0.5f, 0}, {0.5f, 0}, {0, 90}, {kBarWidth, 18}), card_), kNight, 9.0f);
    const int bar = lastPart();
    // Anchored at the bar's left end with no width, so show() makes it grow rightwards.
    rounded(addImage(at({0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 18}), bar), kGold, 9.0f);
    fill_ = lastPart();
    // A spark running round the card's rim: the video plainly moves, at the cost of a few pixels a frame.
    Image& spark = addImage(at({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {30, 30}), card_);
    spark.shape = Image::Shape::Ellipse;
    spark.color = kCream;
    spark.borderColor = kGold;
    spark.borderWidth = 6.0f;
    spark_ = lastPart();
}

void AdScreenLook::show(const Frame& f) {
    title_->setText(f.title);
    countdown_->setText(f.countdown);
    face_->setSprite(f.face);
    name_->setText(f.name);
    // The clamp keeps the fill inside its bar: 0.5 gives a width of 310, and 1.2 gives 620.
    progress_ = std::clamp(f.progress, 0.0f, 1.0f);
    layoutOf(fill_).size.x = kBarWidth * progress_;
    layoutOf(spark_).anchoredPosition = rimPoint(f.sparkLaps, kCardSize);
}

AdBannerLook::AdBannerLook(OfflineAdNetwork& network, const Font* font, const std::string& text)
    : network_(network) {
    rounded(addImage(stretched()), kCard, 28.0f, kGold, 4.0f);
    face_ = &addImage(at({0, 0.5f}, {0, 0.5f}, {18, 0}, {112, 112}));
    face_->preserveAspect = true;
    Label& line = addText(at({0.5f, 0.5f}, {0.5f, 0.5f}, {60, 0}, {740, 110}), font, 40.0f);
    line.color = kCream;
    line.setText(text);
}

void AdBannerLook::setFace(const Sprite* face) { face_->setSprite(face); }

// The network drops the click if the banner is not shown.
void AdBannerLook::clicked() { network_.pressBanner(); }

}  // namespace kq
