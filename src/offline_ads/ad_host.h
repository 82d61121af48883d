#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"

namespace kq {

class AdBannerLook;
class AdScreenLook;
class Button;
class Label;
class Object;
class OfflineAdNetwork;
struct Font;
struct Sprite;

// The offline network's place in the scene: the object on top of everything that carries the full-screen ad
// and the banner, and the owner of the network's timers.
//
//   Ads/AdBanner               AdBannerLook: a strip of our own art at the banner position
//   Ads/AdScreen               AdScreenLook: the full-screen ad; it covers the game and takes every click
//     AdClose, AdSkip, AdMore  its buttons
// Every name starts with "Ad", so none of them takes a name the game's content uses.
class AdHost final : public Component {
public:
    explicit AdHost(OfflineAdNetwork& network) : network_(&network) {}
    ~AdHost() override;

    void onCreate() override;

    // Runs f after d seconds of game time, unless the scene goes first.
    void after(double d, std::function<void()> f);
    // Keeps the ad on screen moving, every frame while it is up.
    void playScreen();
    // Brings the look in line with the network.
    void refresh();

private:
    friend class OfflineAdNetwork;
    Sequence wait(double d, std::function<void()> f);
    Sequence tick();
    void build();
    Object& button(Object& parent, const std::string& name, const std::string& text,
                   std::function<void(OfflineAdNetwork&)> press, Label** caption = nullptr);
    const Sprite* portrait(int card, double elapsed, std::string* name) const;

    OfflineAdNetwork* network_;
    bool built_ = false;
    bool ticking_ = false;
    const Font* font_ = nullptr;
    std::vector<const Sprite*> portraits_;
    Object* banner_ = nullptr;
    AdBannerLook* bannerLook_ = nullptr;
    Object* screen_ = nullptr;
    AdScreenLook* screenLook_ = nullptr;
    Object* close_ = nullptr;
    Object* skip_ = nullptr;
    Object* more_ = nullptr;
};

}  // namespace kq
