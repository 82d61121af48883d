#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"

namespace kq {

class Button;
class Image;
class Label;
class Object;
class OfflineAdNetwork;
struct Font;
struct Sprite;

// The offline network's place in the scene: the object on top of everything that carries the full-screen ad
// layer and the banner, built from the engine's own elements, and the owner of the network's timers.
//
//   Ads/AdBanner   a strip of our own art at the banner position; a click is the banner's clicked callback
//   Ads/AdScreen   the full-screen ad: it covers the game and takes every click while it is up
//     AdTitle, AdCard (AdFace, AdName, AdLine, AdBar/AdBarFill, AdSpark), AdCountdown, AdClose, AdSkip, AdMore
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
    Object& element(Object& parent, const std::string& name);
    Label& text(Object& parent, const std::string& name, float size);
    Button& button(Object& parent, const std::string& name, std::function<void()> press);
    const Sprite* portrait(int card, double elapsed, std::string* name) const;

    OfflineAdNetwork* network_;
    bool built_ = false;
    bool ticking_ = false;
    const Font* font_ = nullptr;
    std::vector<const Sprite*> portraits_;
    Object* banner_ = nullptr;
    Object* screen_ = nullptr;
    Object* card_ = nullptr;
    Image* cardPortrait_ = nullptr;
    Label* cardName_ = nullptr;
    Object* barFill_ = nullptr;
    Object* spark_ = nullptr;
    Label* title_ = nullptr;
    Label* countdown_ = nullptr;
    Object* close_ = nullptr;
    Object* skip_ = nullptr;
    Object* more_ = nullptr;
    Image* bannerPortrait_ = nullptr;
};

}  // namespace kq
