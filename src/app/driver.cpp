#include "app/driver.h"

#include <cmath>
#include <exception>
#include <istream>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include "app/drive_application.h"
#include "app/drive_audio.h"
#include "app/drive_log.h"
#include "app/drive_record.h"
#include "app/driver_ads.h"
#include "app/driver_target.h"
#include "app/json_text.h"
#include "app/parse_number.h"
#include "offline_ads/offline_ad_network.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/label.h"

// The commands, one a line; each gets exactly one answer line, "ok ..." or "error: ..." (echoed input in it
// quoted as a JSON string):
//   click TARGET                 pointer click at the target's centre; ok PATH-OF-WHAT-TOOK-IT | ok nothing
//   where TARGET                 the target's centre on the reference screen from its top left; ok X Y
//   key NAME down|up             hold or let go of a key ("escape" is the Back key)
//   advance SECONDS | frames N   run whole frames of 1/60 s
//   text | shown | interactable | sprite TARGET
//   pref KEY [VALUE]             read or write the preference store
//   events                       clips, sounds, log lines, opened addresses and quit since the last `events`
//                                (the first 1000 of each kind; "dropped" counts the rest, when there were more);
//                                "silenced" lists the sounds started while an ad kept the game quiet, which did
//                                not play, when there were any
//   call Component.Operation [N] an operation of the first component of that type
//   field Component.name         a field's value
//   screenshot FILE
//   ads [fill F | finish-loads | fail-next MESSAGE | watch | skip | close]
//                                the offline ad network: its state as JSON, or a hand on it (see driver_ads.h)
//   quit
// TARGET is an object path, a name only one object carries, or Component.field / Component.field[i].

namespace kavren::app {

namespace {

// An hour of game time: plenty for any script, and a typo such as `advance 1e9` does not hang the session.
constexpr double kMaxSeconds = 3600.0;
constexpr long kMaxFrames = 216000;

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    while (!(s = trim(s)).empty()) {
        const auto end = s.find_first_of(" \t");
        out.push_back(s.substr(0, end));
        s = end == std::string_view::npos ? std::string_view{} : s.substr(end);
    }
    return out;
}

// Echoed input is quoted as a JSON string, so a stray control character cannot split an answer in two.
std::string quoted(std::string_view s) { return jsonString(s); }
std::string ok(std::string_view what = {}) { return what.empty() ? "ok" : "ok " + std::string(what); }
std::string error(std::string_view what) { return "error: " + std::string(what); }

// A field's text kept on one line: escaped as inside a JSON string, without the quotes.
std::string oneLine(std::string_view text) {
    const std::string j = jsonString(text);
    return j.substr(1, j.size() - 2);
}

class Driver {
public:
    Driver(kq::Scene& scene, AppControl& control, const kq::Registry& registry, const DriverHooks& hooks)
        : scene_(scene), control_(control), registry_(registry), hooks_(hooks),
          audio_(dynamic_cast<DriveAudio*>(&scene.services().audio)),
          log_(dynamic_cast<DriveLog*>(&scene.services().log)),
          app_(dynamic_cast<DriveApplication*>(&scene.services().app)) {}

    void recordClip(const kq::Object& object, std::string_view clip) {
        clips_.add({object.path(), std::string(clip)});
    }

    std::string answer(std::string_view line) { return onOneLine(answerOf(line)); }

    bool finished() const { return finished_; }

private:
    // Whatever an answer carries (an operation's own error text, say), it stays one line.
    static std::string onOneLine(std::string text) {
        std::string out;
        out.reserve(text.size());
        for (const char c : text) {
            if (c == '\n') {
                out += "\\n";
            } else if (c == '\r') {
                out += "\\r";
            } else {
                out += c;
            }
        }
        return out;
    }

    std::string answerOf(std::string_view line) {
        const auto space = line.find_first_of(" \t");
        command_ = line.substr(0, space);
        const std::string_view args = space == std::string_view::npos ? std::string_view{} : trim(line.substr(space));
        using Handler = std::string (Driver::*)(std::string_view);
        static constexpr std::pair<std::string_view, Handler> kCommands[] = {
            {"click", &Driver::click},     {"where", &Driver::where},
            {"key", &Driver::key},
            {"advance", &Driver::advance}, {"frames", &Driver::frames},
            {"text", &Driver::text},       {"shown", &Driver::shown},
            {"interactable", &Driver::interactable},
            {"sprite", &Driver::sprite},   {"pref", &Driver::pref},
            {"events", &Driver::events},   {"call", &Driver::call},
            {"field", &Driver::field},     {"screenshot", &Driver::screenshot},
            {"ads", &Driver::ads},         {"quit", &Driver::quit},
        };
        for (const auto& [name, handler] : kCommands) {
            if (name != command_) continue;
            try {
                return (this->*handler)(args);
            } catch (const std::exception& e) {
                // The session outlives a throwing operation; the author sees what went wrong.
                return error(e.what());
            }
        }
        return error("unknown command " + quoted(command_));
    }

    std::string usage(std::string_view what) const {
        return error(std::string(command_) + " needs " + std::string(what));
    }

    TargetLookup target(std::string_view args) const {
        if (args.empty()) return {nullptr, std::string(command_) + " needs a target"};
        return findTarget(scene_, registry_, args);
    }

    template <class C, class Show>
    std::string withElement(std::string_view args, std::string_view kind, Show show) const {
        const TargetLookup t = target(args);
        if (t.object == nullptr) return error(t.error);
        const C* element = t.object->get<C>();
        if (element == nullptr) return error(t.object->path() + " has no " + std::string(kind));
        return ok(show(*element));
    }

    std::string click(std::string_view args) {
        const TargetLookup t = target(args);
        if (t.object == nullptr) return error(t.error);
        const kq::Vec2 at = t.object->placement().world().center();
        // The click's actions may destroy what took it, so its path is taken first, by the same routing.
        const kq::Object* taker = kq::InputRouter::clickTarget(scene_.input().hitTest(at));
        const std::string path = taker != nullptr ? taker->path() : "";
        if (scene_.input().click(at) == nullptr) return ok("nothing");
        return ok(path);
    }

    std::string where(std::string_view args) {
        const TargetLookup t = target(args);
        if (t.object == nullptr) return error(t.error);
        const kq::Vec2 at = t.object->placement().world().center();
        // Counted from the screen's top left, as a finger or a screenshot counts.
        return ok(jsonNumber(at.x) + " " + jsonNumber(scene_.referenceSize().y - at.y));
    }

    std::string key(std::string_view args) {
        const auto w = words(args);
        if (w.size() != 2 || (w[1] != "down" && w[1] != "up")) return usage("NAME down|up");
        // Keys reach only a full-screen ad while one is up; Back closes it once it can be closed.
        if (w[1] == "down" && hooks_.ads != nullptr && hooks_.ads->screen()) {
            if (w[0] == "escape") hooks_.ads->pressClose();
            return ok("ad");
        }
        if (w[1] == "down") {
            scene_.services().keys.press(w[0]);
        } else {
            scene_.services().keys.release(w[0]);
        }
        return ok();
    }

    std::string advance(std::string_view args) {
        double seconds = 0.0;
        if (!parseNumber(args, seconds) || !(seconds >= 0.0 && seconds <= kMaxSeconds)) {
            return usage("seconds from 0 to 3600, not " + quoted(args));
        }
        // Whole frames only, so a wait of 0.5 s is 30 frames here as on a phone at 60 fps.
        return runFrames(static_cast<long>(std::ceil(seconds / kq::Scene::kFrameStep - 1e-6)));
    }

    std::string frames(std::string_view args) {
        long n = 0;
        if (!parseNumber(args, n) || n < 0 || n > kMaxFrames) {
            return usage("a whole number of frames from 0 to 216000, not " + quoted(args));
        }
        return runFrames(n);
    }

    std::string runFrames(long n) {
        if (control_.quitRequested()) return error("the game has quit; no more frames run");
        for (long i = 0; i < n && !control_.quitRequested(); ++i) scene_.frame(kq::Scene::kFrameStep);
        return ok();
    }

    std::string text(std::string_view args) {
        return withElement<kq::Label>(args, "label", [](const kq::Label& l) { return jsonString(l.text()); });
    }

    std::string shown(std::string_view args) {
        const TargetLookup t = target(args);
        if (t.object == nullptr) return error(t.error);
        return ok(t.object->shownInTree() ? "true" : "false");
    }

    std::string interactable(std::string_view args) {
        return withElement<kq::Button>(args, "button",
                                       [](const kq::Button& b) { return b.interactable ? "true" : "false"; });
    }

    std::string sprite(std::string_view args) {
        return withElement<kq::Image>(args, "image", [](const kq::Image& i) {
            return i.sprite() != nullptr ? i.sprite()->path : std::string("none");
        });
    }

    std::string pref(std::string_view args) {
        const auto w = words(args);
        if (w.empty() || w.size() > 2) return usage("KEY [VALUE]");
        kq::PreferenceStore& store = scene_.services().store;
        if (w.size() == 1) return ok(std::to_string(store.get(w[0])));
        std::int32_t value = 0;
        if (!parseNumber(w[1], value)) return usage("a whole 32-bit number to store, not " + quoted(w[1]));
        store.set(w[0], value);
        return ok();
    }

    std::string drainEvents() {
        std::string json = "{\"clips\":[";
        const auto clips = clips_.take();
        for (std::size_t i = 0; i < clips.items.size(); ++i) {
            json += (i ? ",[" : "[") + jsonString(clips.items[i].first) + "," + jsonString(clips.items[i].second) + "]";
        }
        json += "],\"sounds\":[";
        const auto sounds = audio_ != nullptr ? audio_->take() : DriveRecord<DriveAudio::Played>::Taken{};
        json += soundList(sounds.items);
        // Only when an ad kept a sound from playing, so the answers of a script without ads stay as they were.
        const auto silenced = audio_ != nullptr ? audio_->takeSilenced() : DriveRecord<DriveAudio::Played>::Taken{};
        if (!silenced.items.empty()) json += "],\"silenced\":[" + soundList(silenced.items);
        const auto log = log_ != nullptr ? log_->take() : DriveRecord<std::string>::Taken{};
        json += "],\"log\":" + jsonList(log.items);
        json += ",\"opened\":" + jsonList(app_ != nullptr ? app_->takeOpened() : std::vector<std::string>{});
        json += std::string(",\"quit\":") + (app_ != nullptr && app_->takeQuit() ? "true" : "false");
        // Only when the record overflowed, so a short script's answers stay as they always were.
        const std::size_t soundsDropped = sounds.dropped + silenced.dropped;
        if (clips.dropped + soundsDropped + log.dropped > 0) {
            json += ",\"dropped\":{\"clips\":" + std::to_string(clips.dropped) + ",\"sounds\":" +
                    std::to_string(soundsDropped) + ",\"log\":" + std::to_string(log.dropped) + "}";
        }
        return ok(json + "}");
    }

    // [path, volume scale] pairs, comma separated.
    static std::string soundList(const std::vector<DriveAudio::Played>& sounds) {
        std::string json;
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            json += (i ? ",[" : "[") + jsonString(sounds[i].path) + "," + jsonNumber(sounds[i].volumeScale) + "]";
        }
        return json;
    }

    static std::string jsonList(const std::vector<std::string>& items) {
        std::string json = "[";
        for (std::size_t i = 0; i < items.size(); ++i) json += (i ? "," : "") + jsonString(items[i]);
        return json + "]";
    }

    std::string events(std::string_view args) {
        if (!args.empty()) return error("events takes nothing after it");
        return drainEvents();
    }

    std::string call(std::string_view args) {
        const auto w = words(args);
        if (w.empty() || w.size() > 2) return usage("Component.Operation [NUMBER]");
        const auto dot = w[0].find('.');
        if (dot == std::string_view::npos) return usage("Component.Operation, not " + quoted(w[0]));
        const kq::TypeInfo* type = registry_.find(w[0].substr(0, dot));
        if (type == nullptr || !type->isComponent) return error("no component type " + quoted(w[0].substr(0, dot)));
        const kq::OperationInfo* op = type->operation(w[0].substr(dot + 1));
        if (op == nullptr) return error(type->name + " has no operation " + quoted(w[0].substr(dot + 1)));
        if (op->takesInt != (w.size() == 2)) {
            return error(std::string(w[0]) + (op->takesInt ? " takes a whole number" : " takes no number"));
        }
        int argument = 0;
        if (op->takesInt && !parseNumber(w[1], argument)) return usage("a whole number, not " + quoted(w[1]));
        kq::Component* component = firstComponent(scene_, *type);
        if (component == nullptr) return error("no " + type->name + " in the scene");
        op->call(*component, argument);
        return ok();
    }

    std::string field(std::string_view args) {
        if (args.empty()) return usage("Component.field");
        const FieldLookup f = findField(scene_, registry_, args);
        if (!f.error.empty()) return error(f.error);
        if (f.index) {
            const TargetLookup t = fieldObject(f, args);
            if (t.object == nullptr) return error(t.error);
            return ok(jsonString(t.object->path()));
        }
        const kq::FieldView view = f.field->view(f.component);
        if (!view.isReference) return ok(oneLine(view.text));
        std::string json = "[";
        for (std::size_t i = 0; i < view.objects.size(); ++i) {
            json += (i ? "," : "") + (view.objects[i] != nullptr ? jsonString(view.objects[i]->path()) : "null");
        }
        return ok(json + "]");
    }

    std::string screenshot(std::string_view args) {
        if (args.empty()) return usage("a file name");
        if (!hooks_.screenshot) return error("no screenshots: nothing draws in this session");
        if (const std::string failed = hooks_.screenshot(std::string(args)); !failed.empty()) {
            return error("could not write " + quoted(args) + ": " + failed);
        }
        return ok();
    }

    std::string ads(std::string_view args) { return driveAds(hooks_.ads, args); }

    std::string quit(std::string_view args) {
        if (!args.empty()) return error("quit takes nothing after it");
        scene_.quit();
        finished_ = true;
        return ok();
    }

    kq::Scene& scene_;
    AppControl& control_;
    const kq::Registry& registry_;
    const DriverHooks& hooks_;
    DriveAudio* audio_;
    DriveLog* log_;
    DriveApplication* app_;
    DriveRecord<std::pair<std::string, std::string>> clips_;  // (object path, clip) since the last `events`
    std::string_view command_;
    bool finished_ = false;
};

// Hears every clip for the driver while it runs, passing each on to whoever listened before.
class ClipTap {
public:
    ClipTap(kq::Scene& scene, Driver& driver) : scene_(scene), previous_(scene.clipObserver) {
        scene.clipObserver = [this, &driver](const kq::Object& o, std::string_view clip) {
            if (previous_) previous_(o, clip);
            driver.recordClip(o, clip);
        };
    }
    ClipTap(const ClipTap&) = delete;
    ClipTap& operator=(const ClipTap&) = delete;
    ~ClipTap() { scene_.clipObserver = std::move(previous_); }

private:
    kq::Scene& scene_;
    std::function<void(const kq::Object&, std::string_view)> previous_;
};

}  // namespace

int runDriver(kq::Scene& scene, AppControl& control, const kq::Registry& registry, std::istream& in, std::ostream& out,
              const DriverHooks& hooks) {
    Driver driver(scene, control, registry, hooks);
    const ClipTap tap(scene, driver);
    scene.begin();
    std::string line;
    while (std::getline(in, line)) {
        const std::string_view command = trim(line);
        if (command.empty() || command.front() == '#') continue;
        out << driver.answer(command) << '\n' << std::flush;
        if (!out) return 1;  // nobody is listening any more
        if (driver.finished()) return 0;
    }
    // End of input closes the game the normal way, so quit steps still store what they store.
    scene.quit();
    return 0;
}

}  // namespace kavren::app
