/*
 * Answers the driver's `ads` commands by reading or steering the session's ad network. The entry
 * point splits its arguments into a verb and the rest; with no verb it returns the network's state
 * as one line of JSON, otherwise it acts on the network and replies "ok" or an error. Nothing is
 * kept here between calls, so an answer depends on what earlier commands and the game did to the
 * network.
 */
#include "app/driver_ads.h"

#include <algorithm>
#include <utility>

#include "app/json_text.h"
#include "offline_ads/offline_ad_network.h"

namespace kavren::app {

namespace {

std::string flag(bool b) { return b ? "true" : "false"; }

// Text values pass through jsonString, so a quote or line break in a name cannot break the
// one-line answer.
std::string stateJson(const kq::OfflineAdNetwork& n) {
    std::string j = "{\"fill\":" + jsonString(kq::adFillName(n.fill())) + ",\"cap\":" + jsonNumber(static_cast<float>(n.cap()));
    j += ",\"initialized\":" + flag(n.initialized()) + ",\"quiet\":" + flag(n.quietsGame());
    j += ",\"screen\":";
    if (const auto& s = n.screen()) {
        j += "{\"kind\":" + jsonString(kq::screenKindName(s->kind));
        if (s->kind == kq::OfflineAdNetwork::ScreenKind::PlacementVideo) j += ",\"placement\":" + jsonString(s->placement);
        j += ",\"elapsed\":" + jsonNumber(static_cast<float>(s->elapsed)) + ",\"ended\":" + flag(s->ended) +
             ",\"close\":" + flag(s->canClose()) + ",\"skip\":" + flag(s->canSkip()) + "}";
    } else {
        j += "null";
    }
    j += ",\"waiting\":" + std::to_string(n.waitingShows()) + ",\"loads\":" + std::to_string(n.pendingLoads());
    j += ",\"ads\":[";
    bool first = true;
    for (const auto& a : n.ads()) {
        // The comma goes before an entry unless it is the first, so an empty list comes out as [].
        // One operand must be a std::string, since two C strings cannot be joined with +.
        j += std::string(first ? "" : ",") + "{\"id\":" + std::to_string(a.id) + ",\"kind\":" +
             jsonString(kq::screenKindName(a.kind)) + ",\"stage\":" + jsonString(kq::adStageName(a.stage)) + "}";
        first = false;
    }
    j += "],\"placements\":[";
    // Set again for the second list, or the placements would open with a comma.
    first = true;
    for (const auto& p : n.placementStates()) {
        j += std::string(first ? "" : ",") + "{\"name\":" + jsonString(p.name) + ",\"ready\":" + flag(p.ready) +
             ",\"loading\":" + flag(p.loading) + "}";
        first = false;
    }
    const auto b = n.banner();
    j += "],\"banner\":{\"position\":" + jsonString(kq::bannerPositionName(b.position)) + ",\"loaded\":" +
         flag(b.loaded) + ",\"loading\":" + flag(b.loading) + ",\"shown\":" + flag(b.shown) + "}}";
    return j;
}

}  // namespace

std::string driveAds(kq::OfflineAdNetwork* ads, std::string_view args) {
    if (ads == nullptr) return "error: no ad network in this session";
    const auto space = args.find_first_of(" \t");
    const std::string_view verb = args.substr(0, space);
    std::string_view rest = space == std::string_view::npos ? std::string_view{} : args.substr(space + 1);
    // A blank rest gives npos here; the min turns that into the full length, so rest becomes empty
    // instead of being cut past its end.
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
    auto nothingAfter = [&](std::string_view what) -> std::string {
        return rest.empty() ? std::string{} : "error: ads " + std::string(what) + " takes nothing after it";
    };

    if (verb.empty()) return "ok " + stateJson(*ads);
    if (verb == "fill") {
        const auto fill = kq::parseAdFill(rest);
        if (!fill) return "error: ads fill needs one of " + std::string(kq::kAdFillNames) + ", not \"" + std::string(rest) + "\"";
        ads->setFill(*fill);
        return "ok";
    }
    if (verb == "fail-next") {
        if (rest.empty()) return "error: ads fail-next needs a message";
        ads->failNextLoad(std::string(rest));
        return "ok";
    }
    if (verb == "finish-loads") {
        if (auto e = nothingAfter(verb); !e.empty()) return e;
        // Counted before the call, so the answer tells how many loads were pending when the
        // command came.
        const auto n = ads->pendingLoads();
        ads->finishPendingLoads();
        return "ok " + std::to_string(n);
    }
    using Hand = bool (kq::OfflineAdNetwork::*)();
    // Member pointers let three verbs share one path: "skip" matches the second row, refuses
    // trailing text, then calls the method, whose false becomes the error.
    static constexpr std::pair<std::string_view, Hand> kHands[] = {
        {"watch", &kq::OfflineAdNetwork::watchToEnd},
        {"skip", &kq::OfflineAdNetwork::skip},
        {"close", &kq::OfflineAdNetwork::close},
    };
    for (const auto& [name, hand] : kHands) {
        if (name != verb) continue;
        if (auto e = nothingAfter(verb); !e.empty()) return e;
        if (!(ads->*hand)()) return "error: no ad on screen";
        return "ok";
    }
    return "error: ads knows fill, finish-loads, fail-next, watch, skip and close, not \"" + std::string(verb) + "\"";
}

}  // namespace kavren::app
