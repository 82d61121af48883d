#pragma once

#include <string>
#include <string_view>

#include "platform/component.h"

namespace kavren {

// The game's product page: https://HOST/store/apps/details?id=PACKAGE, the package percent-encoded.
std::string productPageAddress(std::string_view host, std::string_view packageId);

// The rating button: opens our product page in the app store.
class RateGame : public kq::Component {
public:
    void Ratee();
};

}  // namespace kavren
