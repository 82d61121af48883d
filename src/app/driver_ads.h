#pragma once

#include <string>
#include <string_view>

namespace kq {
class OfflineAdNetwork;
}

namespace kavren::app {

// The driver's `ads` command: its arguments in, its answer line out ("ok ..." or "error: ...").
//   ads                          the state of every ad object, placement, the banner and the ad on screen (JSON)
//   ads fill full|none|flaky|slow
//   ads finish-loads             every pending load ends now, as it would have ended
//   ads fail-next MESSAGE        the next load to end fails with MESSAGE
//   ads watch | skip | close     the ad on screen: played to its end and closed, skipped, or closed now
std::string driveAds(kq::OfflineAdNetwork* ads, std::string_view args);

}  // namespace kavren::app
