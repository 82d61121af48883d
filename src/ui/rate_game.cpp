#include "ui/rate_game.h"

#include "platform/services.h"
#include "ui/store_settings.h"

namespace kavren {

namespace {

// A query value keeps only the unreserved characters; every other byte goes out as %XX.
std::string encodeQueryValue(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace

std::string productPageAddress(std::string_view host, std::string_view packageId) {
    return "https://" + std::string(host) + "/store/apps/details?id=" + encodeQueryValue(packageId);
}

// Whether the page opens is the platform's business.
void RateGame::Ratee() { services().app.openAddress(productPageAddress(kStoreHost, kPackageId)); }

}  // namespace kavren
