#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/drive_record.h"
#include "platform/services.h"

namespace kavren::app {

// The debug log for --drive: writes through and keeps the lines for the driver to report.
class DriveLog final : public kq::Log {
public:
    explicit DriveLog(kq::Log& inner) : inner_(inner) {}

    void line(std::string_view text) override {
        lines_.add(std::string(text));
        inner_.line(text);
    }
    void error(std::string_view text) override {
        lines_.add(std::string(text));
        inner_.error(text);
    }

    // The lines since the last take (up to a bound).
    DriveRecord<std::string>::Taken take() { return lines_.take(); }

private:
    kq::Log& inner_;
    DriveRecord<std::string> lines_;
};

}  // namespace kavren::app
