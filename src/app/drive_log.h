#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/services.h"

namespace kavren::app {

// The debug log for --drive: writes through and keeps the lines for the driver to report.
class DriveLog final : public kq::Log {
public:
    explicit DriveLog(kq::Log& inner) : inner_(inner) {}

    void line(std::string_view text) override {
        lines_.emplace_back(text);
        inner_.line(text);
    }

    // Every line since the last take.
    std::vector<std::string> take() { return std::exchange(lines_, {}); }

private:
    kq::Log& inner_;
    std::vector<std::string> lines_;
};

}  // namespace kavren::app
