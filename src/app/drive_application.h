#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/services.h"

namespace kavren::app {

// The application for --drive. Quitting goes through to the real one, so no more frames run; opened addresses
// are only remembered, because a scripted session should not pop up a browser.
class DriveApplication final : public kq::Application {
public:
    explicit DriveApplication(kq::Application& inner) : inner_(inner) {}

    void quit() override {
        quitAsked_ = true;
        inner_.quit();
    }
    void openAddress(const std::string& address) override { opened_.push_back(address); }

    // Addresses opened since the last take.
    std::vector<std::string> takeOpened() { return std::exchange(opened_, {}); }
    // Whether the game asked to quit since the last take.
    bool takeQuit() { return std::exchange(quitAsked_, false); }

private:
    kq::Application& inner_;
    std::vector<std::string> opened_;
    bool quitAsked_ = false;
};

}  // namespace kavren::app
