#include "platform/scene_loader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "platform/clip_player.h"
#include "platform/content_error.h"
#include "platform/yaml_document.h"

namespace kq {

namespace {

int lineOf(const YamlNode& n) { return n.line(); }

std::string describe(const YamlNode& n) {
    if (!n || n.isNull()) return "nothing";
    if (n.isList()) return "a list of " + std::to_string(n.size());
    if (n.isMap()) return "a mapping";
    std::string s(n.text());
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return "\"" + s + "\"";
}

// A mapping key as the checks name it: a text, "null" for an empty one; nothing for a list or mapping as key.
std::optional<std::string> keyText(const YamlNode& key) {
    if (key.isScalar()) return std::string(key.text());
    if (key.isNull()) return "null";
    return std::nullopt;
}

std::string join(const std::vector<std::string>& words) {
    std::string out;
    for (auto& w : words) out += (out.empty() ? "" : ", ") + w;
    return out;
}

// A file read and parsed, or why it could not be.
struct Parsed {
    bool readable = false;
    std::shared_ptr<const YamlDocument> document;
    std::string error;  // YAML's complaint when there is no document
    int errorLine = 0;
};

Parsed parseFile(const std::filesystem::path& path) {
    Parsed p;
    std::ifstream in(path, std::ios::binary);
    if (!in) return p;
    p.readable = true;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    YamlParse parse = parseYaml(std::move(text));
    if (parse.document) {
        p.document = std::make_shared<const YamlDocument>(std::move(*parse.document));
    } else {
        p.error = std::move(parse.error);
        p.errorLine = parse.errorLine;
    }
    return p;
}

// Everything the loader knows about one file it has read.
struct File {
    std::string name;  // relative to the content folder
    std::shared_ptr<const YamlDocument> document;
    YamlNode root;
};

struct PendingComponent {
    Component* component;
    const TypeInfo* type;
    YamlNode node;
    const File* file;
};

struct ClipSource {
    const File* file;
    int line;
};

class Loader;

// Reads one value (and, for lists and records, the values inside it) for a field.
class NodeReader final : public FieldReader {
public:
    NodeReader(Loader& loader, const File& file, YamlNode node, std::string context)
        : loader_(loader), file_(file), node_(std::move(node)), context_(std::move(context)) {}

    std::int32_t readInt() override;
    float readFloat() override;
    bool readBool() override;
    std::string readText(const FieldOptions& options) override;
    Vec2 readVec2() override;
    Vec3 readVec3() override;
    Color readColor() override;
    bool isNull() override { return !node_ || node_.isNull(); }
    Object* readObject(const FieldOptions& options) override;
    Component* readComponent(std::type_index type, const FieldOptions& options) override;
    const Sprite* readSprite() override;
    const SoundClip* readSound() override;
    const Font* readFont() override;
    const Material* readMaterial() override;
    const Clip* readClip() override;
    Action readAction() override;
    std::size_t beginList(std::size_t exact) override;
    void item(std::size_t index, const std::function<void()>& read) override;
    void readRecords(std::string_view recordType, const std::function<void(std::size_t)>& resize,
                     const std::function<void(std::size_t, FieldReader&)>& readRecord) override;
    void readFields(std::string_view typeName, void* target) override;
    [[noreturn]] void fail(const std::string& expected) override;

    [[noreturn]] void failFound(const std::string& expected, const std::string& found) const;

private:
    std::string scalar(const std::string& expected);
    std::vector<float> numbers(std::size_t minCount, std::size_t maxCount, const std::string& expected);
    std::string filePath(const std::string& what);

    Loader& loader_;
    const File& file_;
    YamlNode node_;
    std::string context_;
};

class Loader {
public:
    Loader(const Registry& registry, Scene& scene) : registry_(registry), scene_(scene) {}

    void load(const std::string& sceneFile) {
        const File& top = read(sceneFile, nullptr, 0);
        if (!top.root.isMap()) failAt(top, top.root, "a mapping with objects", describe(top.root));
        checkKeys(top, top.root, {"reference", "materials", "clips", "objects"});
        if (auto ref = top.root["reference"]) {
            NodeReader r(*this, top, ref, "reference");
            scene_.setReferenceSize(r.readVec2());
        }
        loadFilePart(top, scene_.root());
        if (!top.root["objects"]) failAt(top, top.root, "a list of objects under \"objects\"", "none");

        // Every object exists now: fields may name any of them.
        for (auto& p : pending_) {
            for (auto need : p.type->needsOnObject) {
                if (p.component->object().get(need) == nullptr) {
                    failAt(*p.file, p.node, "a " + registry_.nameOf(need) + " beside " + p.type->name + " on \"" +
                                                p.component->object().path() + "\"", "none");
                }
            }
            assignFields(*p.type, p.component, p.node, *p.file, p.type->name, {"type"});
        }
        for (auto& check : lateChecks_) check();
        bindClipEvents();
    }

    // --- files -------------------------------------------------------------------------------------------------

    const File& read(const std::string& name, const File* from, int line) {
        auto it = files_.find(name);
        if (it != files_.end()) return *it->second;
        auto file = std::make_unique<File>();
        file->name = name;
        const Parsed parsed = parseFile(scene_.assets().fullPath(name));
        if (!parsed.readable) {
            throw ContentError(from ? from->name : name, from ? line : 0,
                               "expected a readable file \"" + name + "\" in the content folder, found none");
        }
        if (!parsed.document) {
            throw ContentError(name, parsed.errorLine, "expected well-formed YAML, found " + parsed.error);
        }
        file->document = parsed.document;
        file->root = file->document->root();
        const File& ref = *file;
        files_.emplace(name, std::move(file));
        return ref;
    }

    // Materials, clips and objects of the scene file or of an included one; the objects go under `parent`.
    void loadFilePart(const File& f, Object& parent) {
        if (auto mats = f.root["materials"]) {
            requireList(f, mats, "a list of materials");
            for (auto m : mats) loadMaterial(f, m);
        }
        if (auto clips = f.root["clips"]) {
            requireList(f, clips, "a list of clips");
            for (auto c : clips) loadClip(f, c);
        }
        if (auto objs = f.root["objects"]) loadObjects(f, objs, parent);
    }

    void loadInclude(const File& from, const YamlNode& entry, Object& parent) {
        NodeReader r(*this, from, entry["include"], "include");
        const std::string name = r.readText({.nonEmpty = true});
        if (std::find(includeStack_.begin(), includeStack_.end(), name) != includeStack_.end()) {
            failAt(from, entry, "includes without a cycle", "\"" + name + "\" including itself");
        }
        if (entry.size() != 1) failAt(from, entry, "an include entry with nothing beside \"include\"", "more keys");
        const File& f = read(name, &from, lineOf(entry));
        if (!f.root.isMap()) failAt(f, f.root, "a mapping with objects", describe(f.root));
        checkKeys(f, f.root, {"materials", "clips", "objects"});
        includeStack_.push_back(name);
        loadFilePart(f, parent);
        includeStack_.pop_back();
    }

    // --- objects -----------------------------------------------------------------------------------------------

    void loadObjects(const File& f, const YamlNode& list, Object& parent) {
        requireList(f, list, "a list of objects");
        for (auto entry : list) {
            if (!entry.isMap()) failAt(f, entry, "an object (a mapping with a name)", describe(entry));
            if (entry["include"]) {
                loadInclude(f, entry, parent);
            } else {
                loadObject(f, entry, parent);
            }
        }
    }

    void loadObject(const File& f, const YamlNode& n, Object& parent) {
        static const std::vector<std::string> keys = {"name", "shown", "rect", "components", "children"};
        checkKeys(f, n, keys);
        if (!n["name"]) failAt(f, n, "an object name under \"name\"", "none");
        NodeReader nameReader(*this, f, n["name"], "name");
        std::string name = nameReader.readText({.nonEmpty = true});
        if (name.find('/') != std::string::npos) failAt(f, n["name"], "a name without \"/\"", describe(n["name"]));
        if (parent.child(name) != nullptr) {
            failAt(f, n["name"], "a name unique among its siblings", "a second \"" + name + "\" under " +
                                                                         (parent.parent() ? "\"" + parent.path() + "\"" : "the root"));
        }
        Object& o = parent.addChild(name);
        if (auto shown = n["shown"]) {
            NodeReader r(*this, f, shown, name + ".shown");
            o.setShown(r.readBool());
        }
        if (auto rect = n["rect"]) loadRect(f, rect, o);
        if (auto comps = n["components"]) {
            requireList(f, comps, "a list of components");
            for (auto c : comps) {
                if (!c.isMap() || !c["type"]) failAt(f, c, "a component with a \"type\"", describe(c));
                NodeReader r(*this, f, c["type"], "type");
                const std::string type = r.readText({.nonEmpty = true});
                const TypeInfo* info = registry_.find(type);
                if (info == nullptr || !info->isComponent) {
                    failAt(f, c["type"], "a component type (" + join(registry_.componentNames()) + ")",
                           "\"" + type + "\"");
                }
                Component& comp = o.addComponent(info->make());
                pending_.push_back(PendingComponent{&comp, info, c, &f});
            }
        }
        if (auto kids = n["children"]) loadObjects(f, kids, o);
    }

    void loadRect(const File& f, const YamlNode& n, Object& o) {
        if (!n.isMap()) failAt(f, n, "a rect mapping", describe(n));
        checkKeys(f, n, {"anchor", "anchorMin", "anchorMax", "pivot", "pos", "size", "scale", "stretch"});
        RectLayout& l = o.layout;
        auto vec = [&](const char* key, Vec2& out) {
            if (auto v = n[key]) out = NodeReader(*this, f, v, std::string("rect.") + key).readVec2();
        };
        if (auto s = n["stretch"]) {
            if (NodeReader(*this, f, s, "rect.stretch").readBool()) {
                l.anchorMin = {0, 0};
                l.anchorMax = {1, 1};
                l.size = {0, 0};
            }
        }
        if (auto a = n["anchor"]) {
            l.anchorMin = l.anchorMax = NodeReader(*this, f, a, "rect.anchor").readVec2();
        }
        vec("anchorMin", l.anchorMin);
        vec("anchorMax", l.anchorMax);
        vec("pivot", l.pivot);
        vec("pos", l.anchoredPosition);
        vec("size", l.size);
        if (auto s = n["scale"]) {
            NodeReader r(*this, f, s, "rect.scale");
            if (s.isScalar()) {
                const float k = r.readFloat();
                l.localScale = {k, k, 1};
            } else if (s.isList() && s.size() == 2) {
                const Vec2 v = r.readVec2();
                l.localScale = {v.x, v.y, 1};
            } else {
                l.localScale = r.readVec3();
            }
        }
    }

    // Reads the fields of a component or record from a mapping; every field that is not optional must be there.
    void assignFields(const TypeInfo& type, void* target, const YamlNode& n, const File& f,
                      const std::string& context, const std::vector<std::string>& skip) {
        if (!n.isMap()) failAt(f, n, "a mapping of " + type.name + " fields", describe(n));
        for (std::size_t e = 0; e < n.size(); ++e) {
            const YamlNode k = n.key(e);
            const std::optional<std::string> key = keyText(k);
            if (key && std::find(skip.begin(), skip.end(), *key) != skip.end()) continue;
            if (!key || type.field(*key) == nullptr) {
                std::vector<std::string> names;
                for (auto& fi : type.fields) names.push_back(fi.name);
                failAt(f, k, "a field of " + type.name + " (" + join(names) + ")", key ? "\"" + *key + "\"" : describe(k));
            }
        }
        for (auto& field : type.fields) {
            YamlNode v = n[field.name];
            if (!v) {
                if (field.options.optional) continue;
                failAt(f, n, "field \"" + field.name + "\" of " + type.name, "none");
            }
            NodeReader r(*this, f, v, context + "." + field.name);
            field.read(target, r);
        }
    }

    // --- materials and clips -----------------------------------------------------------------------------------

    void loadMaterial(const File& f, const YamlNode& n) {
        if (!n.isMap()) failAt(f, n, "a material mapping", describe(n));
        checkKeys(f, n, {"name", "kind", "duration", "edge", "noiseScale"});
        Material m;
        m.name = uniqueName(f, n, "material", [&](const std::string& name) { return scene_.assets().material(name); });
        if (auto k = n["kind"]) {
            const std::string kind = NodeReader(*this, f, k, "material.kind").readText({});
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
        if (auto d = n["duration"]) m.duration = positive(f, d, "material.duration");
        if (auto e = n["edge"]) m.edge = NodeReader(*this, f, e, "material.edge").readColor();
        if (auto s = n["noiseScale"]) m.noiseScale = positive(f, s, "material.noiseScale");
        scene_.assets().addMaterial(std::move(m));
    }

    // Clip and material names are global to the scene, so a second use of one is a mistake.
    template <class Lookup>
    std::string uniqueName(const File& f, const YamlNode& n, const std::string& what, Lookup taken) {
        if (!n["name"]) failAt(f, n, "a " + what + " name", "none");
        std::string name = NodeReader(*this, f, n["name"], what + ".name").readText({.nonEmpty = true});
        if (taken(name) != nullptr) failAt(f, n["name"], "a " + what + " name used once", "a second \"" + name + "\"");
        return name;
    }

    float positive(const File& f, const YamlNode& n, const std::string& context) {
        const float v = NodeReader(*this, f, n, context).readFloat();
        if (!(v > 0.0f)) failAt(f, n, "a number above 0", describe(n));
        return v;
    }

    void loadClip(const File& f, const YamlNode& n) {
        if (!n.isMap()) failAt(f, n, "a clip mapping", describe(n));
        checkKeys(f, n, {"name", "duration", "loop", "tracks", "events"});
        Clip clip;
        clip.name = uniqueName(f, n, "clip", [&](const std::string& name) { return scene_.assets().clip(name); });
        if (!n["duration"]) failAt(f, n, "a clip duration in seconds", "none");
        clip.duration = NodeReader(*this, f, n["duration"], "clip.duration").readFloat();
        if (!(clip.duration >= 0.0f)) failAt(f, n["duration"], "a duration of 0 or more", describe(n["duration"]));
        if (auto l = n["loop"]) clip.loop = NodeReader(*this, f, l, "clip.loop").readBool();
        if (auto tracks = n["tracks"]) {
            requireList(f, tracks, "a list of tracks");
            for (auto t : tracks) clip.tracks.push_back(loadTrack(f, t, clip));
        }
        if (auto events = n["events"]) {
            requireList(f, events, "a list of events");
            for (auto e : events) clip.events.push_back(loadEvent(f, e, clip));
            std::stable_sort(clip.events.begin(), clip.events.end(),
                             [](const Clip::Event& a, const Clip::Event& b) { return a.time < b.time; });
        }
        clipSources_[clip.name] = ClipSource{&f, lineOf(n)};
        scene_.assets().addClip(std::move(clip));
    }

    Clip::Track loadTrack(const File& f, const YamlNode& n, const Clip& clip) {
        if (!n.isMap()) failAt(f, n, "a track mapping", describe(n));
        checkKeys(f, n, {"path", "property", "keys", "smooth"});
        Clip::Track t;
        if (auto p = n["path"]) t.path = NodeReader(*this, f, p, "track.path").readText({});
        if (!n["property"]) failAt(f, n, "a track property (alpha, color, scale, position)", "none");
        const std::string prop = NodeReader(*this, f, n["property"], "track.property").readText({});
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
        if (auto s = n["smooth"]) t.smooth = NodeReader(*this, f, s, "track.smooth").readBool();
        auto keys = n["keys"];
        if (!keys || !keys.isList() || keys.size() == 0) failAt(f, n, "a list of keys [time, value]", describe(keys));
        for (auto k : keys) {
            if (!k.isList() || k.size() != 2) failAt(f, k, "a key [time, value]", describe(k));
            Clip::Key key;
            key.time = NodeReader(*this, f, k[0], "key.time").readFloat();
            if (key.time < 0.0f || key.time > clip.duration + 1e-4f) {
                failAt(f, k[0], "a key time from 0 to the clip's duration", describe(k[0]));
            }
            if (!t.keys.empty() && key.time < t.keys.back().time) failAt(f, k[0], "keys in time order", describe(k[0]));
            NodeReader r(*this, f, k[1], "key.value");
            switch (t.property) {
                case Clip::Property::Alpha:
                    key.value[0] = r.readFloat();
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
                    if (k[1].isScalar()) {
                        key.value[0] = key.value[1] = r.readFloat();
                        key.value[2] = 1.0f;
                    } else if (k[1].isList() && k[1].size() == 2) {
                        const Vec2 v = r.readVec2();
                        key.value[0] = v.x;
                        key.value[1] = v.y;
                        key.value[2] = 1.0f;
                    } else {
                        const Vec3 v = r.readVec3();
                        key.value[0] = v.x;
                        key.value[1] = v.y;
                        key.value[2] = v.z;
                    }
                    break;
                case Clip::Property::Position: {
                    const Vec2 v = r.readVec2();
                    key.value[0] = v.x;
                    key.value[1] = v.y;
                    break;
                }
            }
            t.keys.push_back(key);
        }
        return t;
    }

    Clip::Event loadEvent(const File& f, const YamlNode& n, const Clip& clip) {
        if (!n.isMap()) failAt(f, n, "an event mapping", describe(n));
        checkKeys(f, n, {"time", "call", "on", "arg"});
        Clip::Event e;
        e.line = lineOf(n);
        if (!n["time"]) failAt(f, n, "an event time", "none");
        e.time = NodeReader(*this, f, n["time"], "event.time").readFloat();
        if (e.time < 0.0f || e.time > clip.duration + 1e-4f) {
            failAt(f, n["time"], "an event time from 0 to the clip's duration", describe(n["time"]));
        }
        if (!n["call"]) failAt(f, n, "an operation to call, as Type.Operation", "none");
        const std::string call = NodeReader(*this, f, n["call"], "event.call").readText({.nonEmpty = true});
        const auto dot = call.find('.');
        if (dot == std::string::npos) failAt(f, n["call"], "Type.Operation", describe(n["call"]));
        e.component = call.substr(0, dot);
        e.operation = call.substr(dot + 1);
        const TypeInfo* type = registry_.find(e.component);
        if (type == nullptr || !type->isComponent) failAt(f, n["call"], "a component type", "\"" + e.component + "\"");
        const OperationInfo* op = type->operation(e.operation);
        if (op == nullptr) failAt(f, n["call"], "an operation of " + e.component, "\"" + e.operation + "\"");
        if (auto on = n["on"]) e.target = NodeReader(*this, f, on, "event.on").readText({});
        if (auto a = n["arg"]) {
            e.hasArgument = true;
            e.argument = NodeReader(*this, f, a, "event.arg").readInt();
        }
        if (op->takesInt != e.hasArgument) {
            failAt(f, n, op->takesInt ? call + " with a whole-number \"arg\"" : call + " without \"arg\"",
                   e.hasArgument ? "an arg" : "no arg");
        }
        return e;
    }

    // A clip player's clips may call operations on its object or below; resolved once everything exists.
    void bindClipEvents() {
        std::vector<ClipPlayer*> players;
        scene_.walk([&](Object& o) {
            for (auto& c : o.components()) {
                if (auto* p = dynamic_cast<ClipPlayer*>(c.get())) players.push_back(p);
            }
        });
        for (ClipPlayer* p : players) {
            for (const Clip* clip : p->clips()) {
                const ClipSource& src = clipSources_.at(clip->name);
                for (auto& t : clip->tracks) {
                    Object* target = p->object().findPath(t.path);
                    if (target == nullptr) {
                        throw ContentError(src.file->name, src.line,
                                           "expected an object \"" + t.path + "\" below \"" + p->object().path() +
                                               "\" for clip \"" + clip->name + "\", found none");
                    }
                }
                std::vector<Action> actions;
                for (auto& e : clip->events) {
                    Object* target = p->object().findPath(e.target);
                    const TypeInfo* type = registry_.find(e.component);
                    Component* c = target != nullptr ? target->get(type->type) : nullptr;
                    if (c == nullptr) {
                        throw ContentError(src.file->name, e.line,
                                           "expected a " + e.component + " on \"" +
                                               (target ? target->path() : p->object().path() + "/" + e.target) +
                                               "\" for clip \"" + clip->name + "\", found none");
                    }
                    const OperationInfo* op = type->operation(e.operation);
                    const int arg = e.argument;
                    actions.push_back(Action{e.component + "." + e.operation, [c, op, arg] { op->call(*c, arg); }});
                }
                p->setEvents(clip, std::move(actions));
            }
        }
    }

    // --- references --------------------------------------------------------------------------------------------

    Object* resolveObject(const File& f, const YamlNode& n, const std::string& ref) {
        if (ref.find('/') != std::string::npos) {
            Object* o = scene_.root().findPath(ref);
            if (o == nullptr) failAt(f, n, "a path to an object", "no object at \"" + ref + "\"");
            return o;
        }
        auto all = scene_.findAllNamed(ref);
        if (all.empty()) failAt(f, n, "an object named \"" + ref + "\"", "none");
        if (all.size() > 1) {
            if (Object* top = scene_.root().child(ref)) return top;
            failAt(f, n, "a single object named \"" + ref + "\" (or a path)", std::to_string(all.size()) + " of them");
        }
        return all.front();
    }

    Component* uniqueCarrier(const File& f, const YamlNode& n, const TypeInfo& type) {
        Component* found = nullptr;
        int count = 0;
        scene_.walk([&](Object& o) {
            if (Component* c = o.get(type.type)) {
                found = c;
                ++count;
            }
        });
        if (count != 1) {
            failAt(f, n, "one object with a " + type.name + " (or \"on\" naming one)", std::to_string(count));
        }
        return found;
    }

    void requireNeeds(const File& f, const YamlNode& n, Object& o, const FieldOptions& options) {
        for (auto type : options.with) {
            if (o.get(type) == nullptr) {
                failAt(f, n, "an object with a " + registry_.nameOf(type), "\"" + o.path() + "\" without one");
            }
        }
        if (!options.clips.empty()) {
            // Clip players get their clips with the other fields, so this waits until all fields are read.
            Object* target = &o;
            const File* file = &f;
            const int line = lineOf(n);
            const auto clips = options.clips;
            lateChecks_.push_back([this, target, file, line, clips] {
                auto* p = target->get<ClipPlayer>();
                for (auto& c : clips) {
                    if (p == nullptr || !p->has(c)) {
                        throw ContentError(file->name, line,
                                           "expected \"" + target->path() + "\" to have a clip player with clip \"" +
                                               c + "\", found " + (p ? "a clip player without it" : "none"));
                    }
                }
            });
        }
    }

    // --- helpers -----------------------------------------------------------------------------------------------

    [[noreturn]] void failAt(const File& f, const YamlNode& n, const std::string& expected,
                             const std::string& found) const {
        throw ContentError(f.name, lineOf(n), "expected " + expected + ", found " + found);
    }

    void requireList(const File& f, const YamlNode& n, const std::string& what) {
        if (!n.isList()) failAt(f, n, what, describe(n));
    }

    void checkKeys(const File& f, const YamlNode& n, const std::vector<std::string>& allowed) {
        for (std::size_t e = 0; e < n.size(); ++e) {
            const YamlNode k = n.key(e);
            const std::optional<std::string> key = keyText(k);
            if (!key || std::find(allowed.begin(), allowed.end(), *key) == allowed.end()) {
                failAt(f, k, "one of " + join(allowed), key ? "key \"" + *key + "\"" : describe(k));
            }
        }
    }

    const Registry& registry() const { return registry_; }
    Scene& scene() { return scene_; }

private:
    friend class NodeReader;
    const Registry& registry_;
    Scene& scene_;
    std::map<std::string, std::unique_ptr<File>> files_;
    std::vector<std::string> includeStack_;
    std::vector<PendingComponent> pending_;
    std::vector<std::function<void()>> lateChecks_;
    std::map<std::string, ClipSource> clipSources_;
};

// --- NodeReader ------------------------------------------------------------------------------------------------

void NodeReader::fail(const std::string& expected) { failFound(expected, describe(node_)); }

void NodeReader::failFound(const std::string& expected, const std::string& found) const {
    throw ContentError(file_.name, lineOf(node_), "expected " + expected + " for " + context_ + ", found " + found);
}

std::string NodeReader::scalar(const std::string& expected) {
    if (!node_ || !node_.isScalar()) fail(expected);
    return std::string(node_.text());
}

std::int32_t NodeReader::readInt() {
    const std::string s = scalar("a whole number");
    try {
        std::size_t used = 0;
        const long long v = std::stoll(s, &used, 10);
        if (used == s.size() && v >= std::numeric_limits<std::int32_t>::min() &&
            v <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(v);
        }
    } catch (const std::exception&) {
    }
    fail("a whole number");
}

float NodeReader::readFloat() {
    const std::string s = scalar("a number");
    try {
        std::size_t used = 0;
        const float v = std::stof(s, &used);
        if (used == s.size() && std::isfinite(v)) return v;
    } catch (const std::exception&) {
    }
    fail("a number");
}

bool NodeReader::readBool() {
    const std::string s = scalar("true or false");
    if (s == "true") return true;
    if (s == "false") return false;
    fail("true or false");
}

std::string NodeReader::readText(const FieldOptions& options) {
    if (!node_ || !node_.isScalar()) fail(options.nonEmpty ? "a non-empty text" : "a text");
    std::string s = std::string(node_.text());
    if (options.nonEmpty && s.empty()) fail("a non-empty text");
    return s;
}

std::vector<float> NodeReader::numbers(std::size_t minCount, std::size_t maxCount, const std::string& expected) {
    if (!node_.isList() || node_.size() < minCount || node_.size() > maxCount) fail(expected);
    std::vector<float> out;
    for (std::size_t i = 0; i < node_.size(); ++i) {
        NodeReader r(loader_, file_, node_[i], context_);
        out.push_back(r.readFloat());
    }
    return out;
}

Vec2 NodeReader::readVec2() {
    auto v = numbers(2, 2, "a pair of numbers [x, y]");
    return {v[0], v[1]};
}

Vec3 NodeReader::readVec3() {
    auto v = numbers(3, 3, "three numbers [x, y, z]");
    return {v[0], v[1], v[2]};
}

Color NodeReader::readColor() {
    const std::string expected = "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] from 0 to 1";
    if (node_.isScalar()) {
        const std::string s = std::string(node_.text());
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            auto byte = [&](std::size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
            return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        }
        fail(expected);
    }
    auto v = numbers(3, 4, expected);
    for (float x : v) {
        if (x < 0.0f || x > 1.0f) fail(expected);
    }
    return {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
}

Object* NodeReader::readObject(const FieldOptions& options) {
    const std::string ref = readText({.nonEmpty = true});
    Object* o = loader_.resolveObject(file_, node_, ref);
    loader_.requireNeeds(file_, node_, *o, options);
    return o;
}

Component* NodeReader::readComponent(std::type_index type, const FieldOptions& options) {
    const std::string ref = readText({.nonEmpty = true});
    Object* o = loader_.resolveObject(file_, node_, ref);
    Component* c = o->get(type);
    const std::string name = loader_.registry().nameOf(type);
    if (c == nullptr) failFound("an object with a " + name, "\"" + o->path() + "\" without one");
    loader_.requireNeeds(file_, node_, *o, options);
    return c;
}

std::string NodeReader::filePath(const std::string& what) {
    const std::string rel = readText({.nonEmpty = true});
    std::error_code ec;
    if (rel.find("..") != std::string::npos || !std::filesystem::is_regular_file(loader_.scene().assets().fullPath(rel), ec)) {
        failFound(what + " file in the content folder", "no file \"" + rel + "\"");
    }
    return rel;
}

const Sprite* NodeReader::readSprite() { return loader_.scene().assets().sprite(filePath("a picture")); }
const SoundClip* NodeReader::readSound() { return loader_.scene().assets().sound(filePath("a sound")); }
const Font* NodeReader::readFont() { return loader_.scene().assets().font(filePath("a font")); }

const Material* NodeReader::readMaterial() {
    const std::string name = readText({.nonEmpty = true});
    const Material* m = loader_.scene().assets().material(name);
    if (m == nullptr) failFound("a material declared under \"materials\"", "\"" + name + "\"");
    return m;
}

const Clip* NodeReader::readClip() {
    const std::string name = readText({.nonEmpty = true});
    const Clip* c = loader_.scene().assets().clip(name);
    if (c == nullptr) failFound("a clip declared under \"clips\"", "\"" + name + "\"");
    return c;
}

Action NodeReader::readAction() {
    const std::string expected = "an action: call (with on, arg), show, hide or play (with on)";
    if (!node_.isMap()) fail(expected);
    loader_.checkKeys(file_, node_, {"call", "on", "arg", "show", "hide", "play"});
    auto sub = [&](const char* key) { return NodeReader(loader_, file_, node_[key], context_ + "." + key); };
    if (node_["call"]) {
        const std::string call = sub("call").readText({.nonEmpty = true});
        const auto dot = call.find('.');
        const TypeInfo* type = dot == std::string::npos ? nullptr : loader_.registry().find(call.substr(0, dot));
        if (type == nullptr || !type->isComponent) {
            sub("call").failFound("Type.Operation naming a component type", "\"" + call + "\"");
        }
        const OperationInfo* op = type->operation(call.substr(dot + 1));
        if (op == nullptr) {
            std::vector<std::string> ops;
            for (auto& o : type->operations) ops.push_back(o.name);
            sub("call").failFound("an operation of " + type->name + " (" + join(ops) + ")",
                                  "\"" + call.substr(dot + 1) + "\"");
        }
        const bool hasArg = static_cast<bool>(node_["arg"]);
        if (op->takesInt && !hasArg) failFound(call + " with a whole-number \"arg\"", "none");
        if (!op->takesInt && hasArg) failFound(call + " without \"arg\"", "an arg");
        const int arg = hasArg ? sub("arg").readInt() : 0;
        Component* c = nullptr;
        if (node_["on"]) {
            c = sub("on").readComponent(type->type, {});
        } else {
            c = loader_.uniqueCarrier(file_, node_, *type);
        }
        std::string what = call + (op->takesInt ? "(" + std::to_string(arg) + ")" : "") + " on " + c->object().path();
        return Action{std::move(what), [c, op, arg] { op->call(*c, arg); }};
    }
    if (node_["show"] || node_["hide"]) {
        const bool show = static_cast<bool>(node_["show"]);
        Object* o = sub(show ? "show" : "hide").readObject({});
        return Action{std::string(show ? "show " : "hide ") + o->path(), [o, show] { o->setShown(show); }};
    }
    if (node_["play"]) {
        if (!node_["on"]) failFound("\"on\" naming the object to play on", "none");
        const Clip* clip = sub("play").readClip();
        Object* o = sub("on").readObject({.clips = {clip->name}});
        auto* player = o->get<ClipPlayer>();
        const std::string name = clip->name;
        return Action{"play " + name + " on " + o->path(), [o, name] {
                          if (auto* p = o->get<ClipPlayer>()) p->play(name);
                      }};
        (void)player;
    }
    fail(expected);
}

std::size_t NodeReader::beginList(std::size_t exact) {
    if (!node_.isList()) fail(exact ? "a list of " + std::to_string(exact) : "a list");
    if (exact != 0 && node_.size() != exact) {
        failFound("a list of exactly " + std::to_string(exact), "a list of " + std::to_string(node_.size()));
    }
    return node_.size();
}

void NodeReader::item(std::size_t index, const std::function<void()>& read) {
    const YamlNode whole = node_;
    const std::string context = context_;
    node_ = whole[index];
    context_ = context + "[" + std::to_string(index) + "]";
    read();
    node_ = whole;
    context_ = context;
}

void NodeReader::readRecords(std::string_view recordType, const std::function<void(std::size_t)>& resize,
                             const std::function<void(std::size_t, FieldReader&)>& readRecord) {
    const std::string name = readText({.nonEmpty = true});
    const File& bank = loader_.read(name, &file_, lineOf(node_));
    const YamlNode& root = bank.root;
    if (!root.isMap()) {
        throw ContentError(bank.name, lineOf(root), "expected a bank with \"type\" and \"records\", found " + describe(root));
    }
    loader_.checkKeys(bank, root, {"type", "records"});
    NodeReader typeReader(loader_, bank, root["type"], "type");
    if (!root["type"]) throw ContentError(bank.name, lineOf(root), "expected \"type: " + std::string(recordType) + "\", found none");
    const std::string type = typeReader.readText({});
    if (type != recordType) typeReader.failFound("records of type " + std::string(recordType), "\"" + type + "\"");
    const YamlNode records = root["records"];
    if (!records || !records.isList()) {
        throw ContentError(bank.name, lineOf(root), "expected a list under \"records\", found " + describe(records));
    }
    resize(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const YamlNode rec = records[i];
        NodeReader r(loader_, bank, rec, type + " record " + std::to_string(i + 1));
        if (!rec || rec.isNull()) r.failFound("a record", "an empty slot");
        readRecord(i, r);
    }
}

void NodeReader::readFields(std::string_view typeName, void* target) {
    const TypeInfo* type = loader_.registry().find(typeName);
    loader_.assignFields(*type, target, node_, file_, context_, {});
}

}  // namespace

SceneLoader::SceneLoader(const Registry& registry, Scene& scene) : registry_(registry), scene_(scene) {}

void SceneLoader::load(const std::string& sceneFile) { Loader(registry_, scene_).load(sceneFile); }

}  // namespace kq
