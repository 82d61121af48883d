/*
 * Reads materials and clips into the scene's assets at the start of a load, and connects the clips
 * to live objects at its end. While reading, an event's component type, operation and argument are
 * checked against the registry, but paths stay text because the objects may not exist yet.
 * bindEvents then resolves those paths for each clip player and turns the events into calls on
 * real components. It leans on loadClip twice over: for the checks already made on events, and for
 * sources_, which tells where a clip was declared.
 */
#include "platform/scene_loader_clips.h"

#include <algorithm>
#include <vector>

#include "platform/clip_player.h"
#include "platform/content_error.h"
#include "platform/object.h"

namespace kq::loading {

// `taken` looks the name up in the assets and gives null when it is free. The name is not reserved
// here; it counts as used once the caller has added its material or clip.
template <class Lookup>
std::string ClipLoader::uniqueName(const File& f, const YamlNode& n, const std::string& what, Lookup taken) {
    if (!n["name"]) failAt(f, n, "a " + what + " name", "none");
    std::string name = NodeReader(links_, f, n["name"], what + ".name").readText({.nonEmpty = true});
    if (taken(name) != nullptr) failAt(f, n["name"], "a " + what + " name used once", "a second \"" + name + "\"");
    return name;
}

// Optional keys that are absent leave the defaults of Material.
void ClipLoader::loadMaterial(const File& f, const YamlNode& n) {
    if (!n.isMap()) failAt(f, n, "a material mapping", describe(n));
    checkKeys(f, n, {"name", "kind", "duration", "edge", "noiseScale"});
    Material m;
    m.name = uniqueName(f, n, "material", [&](const std::string& name) { return links_.assets().material(name); });
    if (auto k = n["kind"]) {
        // An empty text needs no check of its own, as it matches none of the kinds and ends in the
        // last branch.
        const std::string kind = NodeReader(links_, f, k, "material.kind").readText({});
        if (kind == "dissolve") {
            m.kind = Material::Kind::Dissolve;
        } else if (kind == "reverseDissolve") {
            m.kind = Material::Kind::ReverseDissolve;
        } else if (kind == "plain") {
            m.kind = Material::Kind::Plain;
        } else {
            failAt(f, k, "one of dissolve, reverseDissolve, plain", describe(k));
        }
    }
    if (auto d = n["duration"]) m.duration = NodeReader(links_, f, d, "material.duration").readNumber(ranges::kMaterialDuration);
    if (auto e = n["edge"]) m.edge = NodeReader(links_, f, e, "material.edge").readColor();
    if (auto s = n["noiseScale"]) m.noiseScale = NodeReader(links_, f, s, "material.noiseScale").readNumber(ranges::kNoiseScale);
    // Added when all keys have been read, so a material with a mistake does not reach the assets.
    links_.assets().addMaterial(std::move(m));
}

void ClipLoader::loadClip(const File& f, const YamlNode& n) {
    if (!n.isMap()) failAt(f, n, "a clip mapping", describe(n));
    checkKeys(f, n, {"name", "duration", "loop", "tracks", "events"});
    Clip clip;
    clip.name = uniqueName(f, n, "clip", [&](const std::string& name) { return links_.assets().clip(name); });
    if (!n["duration"]) failAt(f, n, "a clip duration in seconds", "none");
    // Read before the tracks and events, which check their times against it through the half-built
    // clip they are handed.
    clip.duration = NodeReader(links_, f, n["duration"], "clip.duration").readNumber(ranges::kClipDuration);
    if (auto l = n["loop"]) clip.loop = NodeReader(links_, f, l, "clip.loop").readBool();
    if (auto tracks = n["tracks"]) {
        requireList(f, tracks, "a list of tracks");
        for (auto t : tracks) clip.tracks.push_back(loadTrack(f, t, clip));
    }
    if (auto events = n["events"]) {
        requireList(f, events, "a list of events");
        for (auto e : events) clip.events.push_back(loadEvent(f, e, clip));
        // Events may be written in any order, and those at the same time keep the order of the
        // file. A at 0.5, B at 0.2 and C at 0.5 become B, A, C. bindEvents makes its actions in
        // this order too.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const Clip::Event& a, const Clip::Event& b) { return a.time < b.time; });
    }
    // Must come before the move below, which takes the clip's name away.
    sources_[clip.name] = Source{&f, n.line()};
    links_.assets().addClip(std::move(clip));
}

Clip::Track ClipLoader::loadTrack(const File& f, const YamlNode& n, const Clip& clip) {
    if (!n.isMap()) failAt(f, n, "a track mapping", describe(n));
    checkKeys(f, n, {"path", "property", "keys", "smooth"});
    Clip::Track t;
    // Relative to the object of whichever clip player uses the clip, so it cannot be resolved
    // until bindEvents.
    if (auto p = n["path"]) t.path = NodeReader(links_, f, p, "track.path").readText({});
    if (!n["property"]) failAt(f, n, "a track property (alpha, color, scale, position)", "none");
    // Needed before the keys, because the property decides how each key's value is read.
    const std::string prop = NodeReader(links_, f, n["property"], "track.property").readText({});
    if (prop == "alpha") {
        t.property = Clip::Property::Alpha;
    } else if (prop == "color") {
        t.property = Clip::Property::Color;
    } else if (prop == "scale") {
        t.property = Clip::Property::Scale;
    } else if (prop == "position") {
        t.property = Clip::Property::Position;
    } else {
        failAt(f, n["property"], "one of alpha, color, scale, position", describe(n["property"]));
    }
    if (auto s = n["smooth"]) t.smooth = NodeReader(links_, f, s, "track.smooth").readBool();
    auto keys = n["keys"];
    // A missing, wrong or empty list is refused alike, so a finished track has at least one key.
    if (!keys || !keys.isList() || keys.size() == 0) failAt(f, n, "a list of keys [time, value]", describe(keys));
    for (auto k : keys) {
        if (!k.isList() || k.size() != 2) failAt(f, k, "a key [time, value]", describe(k));
        Clip::Key key;
        key.time = NodeReader(links_, f, k[0], "key.time").readFloat();
        // The small allowance takes in rounding at the very end of the clip. With a duration of 1,
        // a key at 1.00005 passes and one at 1.001 does not. The time is kept as written, not
        // pulled back to the duration.
        if (key.time < 0.0f || key.time > clip.duration + 1e-4f) {
            failAt(f, k[0], "a key time from 0 to the clip's duration", describe(k[0]));
        }
        // Keys are not sorted as events are; one out of order is a mistake. Equal times pass: 0,
        // 0.5, 0.5 is accepted, while 0, 0.5, 0.4 is refused at the last key.
        if (!t.keys.empty() && key.time < t.keys.back().time) failAt(f, k[0], "keys in time order", describe(k[0]));
        NodeReader r(links_, f, k[1], "key.value");
        // The value slots filled depend on the property: one for alpha, two for position, three
        // for scale and four for colour. The remaining slots keep their defaults.
        switch (t.property) {
            case Clip::Property::Alpha:
                key.value[0] = r.readNumber(ranges::kAlpha);
                break;
            case Clip::Property::Color: {
                const Color c = r.readColor();
                key.value[0] = c.r;
                key.value[1] = c.g;
                key.value[2] = c.b;
                key.value[3] = c.a;
                break;
            }
            case Clip::Property::Scale:
                // Takes the same short forms as an object's rect scale: 1.5 becomes (1.5, 1.5, 1)
                // and [2, 3] becomes (2, 3, 1).
                if (k[1].isScalar()) {
                    key.value[0] = key.value[1] = r.readNumber(ranges::kScale);
                    key.value[2] = 1.0f;
                } else if (k[1].isList() && k[1].size() == 2) {
                    const Vec2 v = r.readVec2(ranges::kScale);
                    key.value[0] = v.x;
                    key.value[1] = v.y;
                    key.value[2] = 1.0f;
                } else {
                    const Vec3 v = r.readVec3(ranges::kScale);
                    key.value[0] = v.x;
                    key.value[1] = v.y;
                    key.value[2] = v.z;
                }
                break;
            case Clip::Property::Position: {
                const Vec2 v = r.readVec2(ranges::kPosition);
                key.value[0] = v.x;
                key.value[1] = v.y;
                break;
            }
        }
        t.keys.push_back(key);
    }
    return t;
}

// Checks what can be known without the objects. Whether the target exists and carries the
// component is left to bindEvents.
Clip::Event ClipLoader::loadEvent(const File& f, const YamlNode& n, const Clip& clip) {
    if (!n.isMap()) failAt(f, n, "an event mapping", describe(n));
    checkKeys(f, n, {"time", "call", "on", "arg"});
    Clip::Event e;
    // Kept so that bindEvents can report a missing target on the event's own line.
    e.line = n.line();
    if (!n["time"]) failAt(f, n, "an event time", "none");
    e.time = NodeReader(links_, f, n["time"], "event.time").readFloat();
    if (e.time < 0.0f || e.time > clip.duration + 1e-4f) {
        failAt(f, n["time"], "an event time from 0 to the clip's duration", describe(n["time"]));
    }
    if (!n["call"]) failAt(f, n, "an operation to call, as Type.Operation", "none");
    const std::string call = NodeReader(links_, f, n["call"], "event.call").readText({.nonEmpty = true});
    // Splits at the first dot: "Door.Open" is operation "Open" of component type "Door", and in
    // "A.B.C" the operation would be "B.C".
    const auto dot = call.find('.');
    if (dot == std::string::npos) failAt(f, n["call"], "Type.Operation", describe(n["call"]));
    e.component = call.substr(0, dot);
    e.operation = call.substr(dot + 1);
    // bindEvents looks up the same type and operation again and uses both without a null check, so
    // these refusals must stay.
    const TypeInfo* type = links_.registry().find(e.component);
    if (type == nullptr || !type->isComponent) failAt(f, n["call"], "a component type", "\"" + e.component + "\"");
    const OperationInfo* op = type->operation(e.operation);
    if (op == nullptr) failAt(f, n["call"], "an operation of " + e.component, "\"" + e.operation + "\"");
    if (auto on = n["on"]) e.target = NodeReader(links_, f, on, "event.on").readText({});
    if (auto a = n["arg"]) {
        e.hasArgument = true;
        e.argument = NodeReader(links_, f, a, "event.arg").readInt();
    }
    // Wrong either way round: an operation that takes a number must be given one, and one that
    // takes none must not.
    if (op->takesInt != e.hasArgument) {
        failAt(f, n, op->takesInt ? call + " with a whole-number \"arg\"" : call + " without \"arg\"",
               e.hasArgument ? "an arg" : "no arg");
    }
    return e;
}

void ClipLoader::bindEvents(Scene& scene) {
    std::vector<ClipPlayer*> players;
    scene.walk([&](Object& o) {
        for (auto& c : o.components()) {
            // Looks at each component by cast, so several players on one object, or a type derived
            // from ClipPlayer, are found too.
            if (auto* p = dynamic_cast<ClipPlayer*>(c.get())) players.push_back(p);
        }
    });
    for (ClipPlayer* p : players) {
        for (const Clip* clip : p->clips()) {
            // Relies on the player's clips having come through loadClip of this same ClipLoader;
            // for any other clip at() would throw an error that is no ContentError.
            const Source& src = sources_.at(clip->name);
            for (auto& t : clip->tracks) {
                // Looked up just to prove that the path leads somewhere; the object found is not
                // handed on. Tracks keep no line of their own, so the message gives the clip's.
                Object* target = p->object().findPath(t.path);
                if (target == nullptr) {
                    throw ContentError(src.file->name, src.line,
                                       "expected an object \"" + t.path + "\" below \"" + p->object().path() +
                                           "\" for clip \"" + clip->name + "\", found none");
                }
            }
            // Made afresh for each player, since two players with the same clip call components on
            // different objects.
            std::vector<Action> actions;
            for (auto& e : clip->events) {
                Object* target = p->object().findPath(e.target);
                const TypeInfo* type = links_.registry().find(e.component);
                Component* c = target != nullptr ? target->get(type->type) : nullptr;
                // Covers both a target that does not exist and one without the component. The
                // message shows the target's real path in the second case, and in the first the
                // path that was tried.
                if (c == nullptr) {
                    throw ContentError(src.file->name, e.line,
                                       "expected a " + e.component + " on \"" +
                                           (target ? target->path() : p->object().path() + "/" + e.target) +
                                           "\" for clip \"" + clip->name + "\", found none");
                }
                const OperationInfo* op = type->operation(e.operation);
                // The action holds the number and plain pointers to the component and the
                // operation, so both must outlive the player's use of it. An operation that takes
                // no number is still passed the event's default one.
                const int arg = e.argument;
                actions.push_back(Action{e.component + "." + e.operation, [c, op, arg] { op->call(*c, arg); }});
            }
            // One action per event and in the same order, so the two lists match by position. A
            // clip without events is handed an empty list.
            p->setEvents(clip, std::move(actions));
        }
    }
}

}  // namespace kq::loading
