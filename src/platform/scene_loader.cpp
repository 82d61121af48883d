/*
 * Turns a scene's YAML into objects and components in one depth-first pass, then fills in the
 * components' fields in a second. The first pass walks the scene file and its includes, adds
 * materials and clips through the ClipLoader, creates objects, and queues each component with its
 * node. Once the whole tree stands, load() reads the queued fields, runs the checks they put off,
 * and binds clip events, in that order, because each step relies on what the one before has filled
 * in. The node readers and the ClipLoader come back to the Loader, as SceneLinks, for files,
 * assets and references. The first problem throws a ContentError and ends the load.
 */
#include "platform/scene_loader.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/clip_player.h"
#include "platform/content_error.h"
#include "platform/content_folder.h"
#include "platform/scene_loader_clips.h"
#include "platform/scene_loader_node_reader.h"

namespace kq {

namespace {

using loading::checkKeys;
using loading::ClipLoader;
using loading::describe;
using loading::failAt;
using loading::File;
using loading::join;
using loading::NodeReader;
using loading::requireList;

// A component made, its fields read once every object exists.
struct PendingComponent {
    // Points at the component the object was given, so nothing may remove or replace it before
    // load() reads its fields.
    Component* component;
    const TypeInfo* type;
    YamlNode node;
    // The file the node came from, which may be an included one, so that a bad field is reported
    // there.
    const File* file;
};

// The files, objects and components of one load, and the answers a node reader asks of them.
class Loader final : public loading::SceneLinks {
public:
    // A Loader serves one load, as its lists, name sets and counters are not reset. clips_ gets a
    // reference to a Loader still under construction; that works because ClipLoader's constructor
    // just stores it.
    Loader(const Registry& registry, Scene& scene)
        : registry_(registry), scene_(scene), folder_(scene.assets().dataDir()), clips_(*this) {}

    // `sceneFile` is a name in the content folder or an absolute path. The steps below depend on
    // their order: objects first, then fields, then late checks, then clip events.
    void load(const std::string& sceneFile) {
        const File& top = readFile(sceneFile, nullptr, 0);
        // The scene file is the first on the stack, so an include that leads back to it is found
        // to be a cycle.
        includeStack_.push_back(top.name);
        if (!top.root.isMap()) failAt(top, top.root, "a mapping with objects", loading::describeKind(top.root));
        checkKeys(top, top.root, {"reference", "materials", "clips", "objects"});
        if (auto ref = top.root["reference"]) {
            NodeReader r(*this, top, ref, "reference");
            scene_.setReferenceSize(r.readVec2(ranges::kReferenceSide));
        }
        // Includes are followed from inside this call, so when it returns the objects of all the
        // files are in the tree and pending_ is complete.
        loadFilePart(top, scene_.root());
        // Asked of the scene file alone: an included file may hold nothing but materials or clips.
        if (!top.root["objects"]) failAt(top, top.root, "a list of objects under \"objects\"", "none");

        // Every object exists now: fields may name any of them.
        for (auto& p : pending_) {
            // Checked against the finished object, so a component may be listed ahead of the one
            // it needs.
            for (auto need : p.type->needsOnObject) {
                if (p.component->object().get(need) == nullptr) {
                    failAt(*p.file, p.node, "a " + registry_.nameOf(need) + " beside " + p.type->name + " on \"" +
                                                p.component->object().path() + "\"", "none");
                }
            }
            loading::readFieldsOf(*this, *p.type, p.component, p.node, *p.file, p.type->name, {"type"});
        }
        // These look for clips in clip players, which have them only after the loop above. Running
        // a check as soon as it was queued would fail for a player further down the scene.
        for (auto& check : lateChecks_) check();
        // Goes last because it asks each clip player for its clips, which are set with the other
        // fields.
        clips_.bindEvents(scene_);
    }

    // --- files -------------------------------------------------------------------------------------------------

    const Registry& registry() const override { return registry_; }
    Assets& assets() override { return scene_.assets(); }
    const ContentFolder& folder() const override { return folder_; }
    // Passes on the naming file and line, so a missing or refused file is reported where it is
    // named.
    const File& read(const std::string& name, const File& from, int line) override { return readFile(name, &from, line); }

    // A YAML file of the content folder, read once however many times it is named. Named by no file (`from` null),
    // it is the scene file, and its problems are told on line 0 of its own name.
    const File& readFile(const std::string& name, const File* from, int line) {
        const std::string where = from != nullptr ? from->name : name;
        const int at = from != nullptr ? line : 0;
        // The caller's scene file may lie anywhere (a test's own scene over the shipped content); what the content
        // names stays in the content folder.
        const std::filesystem::path asked(name);
        // An absolute path gets this treatment only as the scene file itself; a name given by
        // another file is looked up in folder_ whatever it looks like.
        const bool outsider = from == nullptr && asked.is_absolute();
        // The load's own folder is used as it is, not copied, so what it has looked at already it need not again.
        std::optional<ContentFolder> elsewhere;
        // The scene's own directory serves as a folder for this one read. For "/t/a.yaml" the
        // folder is "/t" and the name looked up in it is "a.yaml".
        if (outsider) elsewhere.emplace(asked.parent_path());
        const ContentFolder& own = outsider ? *elsewhere : folder_;
        const std::string inOwn = outsider ? asked.filename().string() : name;
        // Does nothing for a file that is fine. Every other outcome becomes a ContentError at the
        // place that named the file, with a missing file worded apart from the rest.
        auto refuse = [&](const ContentFile& f) {
            if (f.problem == ContentFile::Problem::Missing) {
                throw ContentError(where, at, "expected a readable file \"" + name + "\" in the content folder, found none");
            }
            if (!f) throw ContentError(where, at, f.message(name, ContentLimits::kYaml));
        };
        const ContentFile found = own.find(inOwn, ContentLimits::kYaml);
        refuse(found);
        // By the file it really is, so that two spellings of one path are one file (and one include cycle).
        const std::string key = outsider ? name : found.path.lexically_relative(folder_.root()).generic_string();
        if (auto it = files_.find(key); it != files_.end()) return *it->second;

        // Reading is a step of its own that can fail after find() succeeded, so its result goes
        // through refuse() as well.
        ContentFolder::Read r = own.read(outsider ? inOwn : key, ContentLimits::kYaml);
        refuse(r.file);
        YamlParse parse = parseYaml(std::move(r.bytes));
        // Unlike the refusals above, a parse error is told on the broken file and its own line,
        // not on the line that named it.
        if (!parse.document) throw ContentError(key, parse.errorLine, "expected well-formed YAML, found " + parse.error);
        auto file = std::make_unique<File>();
        file->name = key;
        file->document = std::make_shared<const YamlDocument>(std::move(*parse.document));
        // The root is taken from the document the File keeps, after the move, and not from the
        // parse result, which is gone when this method returns.
        file->root = file->document->root();
        // The File lives on the heap and its pointer moves into the map, so this reference stays
        // good while more files are added.
        const File& ref = *file;
        files_.emplace(key, std::move(file));
        return ref;
    }

    // Materials, clips and objects of the scene file or of an included one; the objects go under `parent`.
    void loadFilePart(const File& f, Object& parent) {
        // Within a file, materials and clips come before objects, and so before whatever its
        // includes declare. When a file and one it includes use the same clip name, the complaint
        // therefore falls on the included file.
        if (auto mats = f.root["materials"]) {
            requireList(f, mats, "a list of materials");
            for (auto m : mats) clips_.loadMaterial(f, m);
        }
        if (auto clips = f.root["clips"]) {
            requireList(f, clips, "a list of clips");
            for (auto c : clips) clips_.loadClip(f, c);
        }
        if (auto objs = f.root["objects"]) loadObjects(f, objs, parent);
    }

    // Puts the included file's objects straight under `parent`, at the entry's place in the list,
    // with no object standing for the file itself.
    void loadInclude(const File& from, const YamlNode& entry, Object& parent) {
        NodeReader r(*this, from, entry["include"], "include");
        const std::string name = r.readText({.nonEmpty = true});
        if (entry.size() != 1) failAt(from, entry, "an include entry with nothing beside \"include\"", "more keys");
        // A file included before comes from files_ without a second parse, but its objects are
        // built anew for each include.
        const File& f = readFile(name, &from, entry.line());
        // The stack holds the files now being loaded. If a includes b and b includes a, the stack
        // is [a, b] when a turns up again, and the load stops instead of recursing without end.
        if (std::find(includeStack_.begin(), includeStack_.end(), f.name) != includeStack_.end()) {
            failAt(from, entry, "includes without a cycle", "\"" + name + "\" including itself");
        }
        if (!f.root.isMap()) failAt(f, f.root, "a mapping with objects", loading::describeKind(f.root));
        // "reference" is not among the keys here, since the reference size belongs to the scene
        // file.
        checkKeys(f, f.root, {"materials", "clips", "objects"});
        includeStack_.push_back(f.name);
        loadFilePart(f, parent);
        // Taken off again so that two includes of one file side by side are no cycle; just a file
        // inside itself is.
        includeStack_.pop_back();
    }

    // --- objects -----------------------------------------------------------------------------------------------

    void loadObjects(const File& f, const YamlNode& list, Object& parent) {
        requireList(f, list, "a list of objects");
        for (auto entry : list) {
            if (!entry.isMap()) failAt(f, entry, "an object (a mapping with a name)", describe(entry));
            // Any entry with this key counts as an include, so one that also has a "name" is
            // refused in loadInclude for its extra keys.
            if (entry["include"]) {
                loadInclude(f, entry, parent);
            } else {
                loadObject(f, entry, parent);
            }
        }
    }

    // Creates the object and its components, then its children through loadObjects. Component
    // fields are left for load(), as they may name objects further down or in another file.
    void loadObject(const File& f, const YamlNode& n, Object& parent) {
        static const std::vector<std::string> keys = {"name", "shown", "rect", "components", "children"};
        checkKeys(f, n, keys);
        if (!n["name"]) failAt(f, n, "an object name under \"name\"", "none");
        NodeReader nameReader(*this, f, n["name"], "name");
        std::string name = nameReader.readText({.nonEmpty = true});
        // resolveObject takes a reference with a slash for a path, so an object with one in its
        // name could not be told from a path.
        if (name.find('/') != std::string::npos) failAt(f, n["name"], "a name without \"/\"", describe(n["name"]));
        // Told apart by a set of each parent's names: looking through the siblings for each new one would cost a
        // long list of them its square.
        if (!siblingNames_[&parent].insert(name).second) {
            failAt(f, n["name"], "a name unique among its siblings", "a second \"" + name + "\" under " +
                                                                         (parent.parent() ? "\"" + parent.path() + "\"" : "the root"));
        }
        // Counted over the scene file and its includes together. A scene of exactly the limit
        // passes; the next object is refused before it is created.
        if (++objects_ > ContentLimits::kObjects) {
            failAt(f, n, "a scene of at most " + std::to_string(ContentLimits::kObjects) + " objects", "more");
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
                // The registry also knows types that are not components, such as records, so
                // finding the name is not enough.
                if (info == nullptr || !info->isComponent) {
                    failAt(f, c["type"], "a component type (" + join(registry_.componentNames()) + ")",
                           "\"" + type + "\"");
                }
                Component& comp = o.addComponent(info->make());
                // Queued in file order and ahead of the children's components, so fields are later
                // read from parent to child.
                pending_.push_back(PendingComponent{&comp, info, c, &f});
            }
        }
        if (auto kids = n["children"]) loadObjects(f, kids, o);
    }

    // Keys that are absent leave the layout's defaults. The order of the steps matters: the broad
    // settings come first and the narrower ones may then override them.
    void loadRect(const File& f, const YamlNode& n, Object& o) {
        if (!n.isMap()) failAt(f, n, "a rect mapping", describe(n));
        checkKeys(f, n, {"anchor", "anchorMin", "anchorMax", "pivot", "pos", "size", "scale", "stretch"});
        RectLayout& l = o.layout;
        auto vec = [&](const char* key, Vec2& out, const NumberRange& range) {
            if (auto v = n[key]) out = NodeReader(*this, f, v, std::string("rect.") + key).readVec2(range);
        };
        if (auto s = n["stretch"]) {
            // "stretch: false" changes nothing; it does not undo a stretch or reset the anchors.
            if (NodeReader(*this, f, s, "rect.stretch").readBool()) {
                l.anchorMin = {0, 0};
                l.anchorMax = {1, 1};
                l.size = {0, 0};
            }
        }
        if (auto a = n["anchor"]) {
            // Sets both corners, and the two lines after it may move one of them. With anchor
            // [0.5, 0.5] and anchorMax [1, 0.5], the result is min (0.5, 0.5) and max (1, 0.5).
            l.anchorMin = l.anchorMax = NodeReader(*this, f, a, "rect.anchor").readVec2(ranges::kAnchor);
        }
        vec("anchorMin", l.anchorMin, ranges::kAnchor);
        vec("anchorMax", l.anchorMax, ranges::kAnchor);
        vec("pivot", l.pivot, ranges::kAnchor);
        vec("pos", l.anchoredPosition, ranges::kPosition);
        vec("size", l.size, ranges::kSize);
        if (auto s = n["scale"]) {
            NodeReader r(*this, f, s, "rect.scale");
            // One number scales x and y alike and leaves z at 1, so 2 becomes (2, 2, 1). A list of
            // two, such as [2, 3], becomes (2, 3, 1), and any other shape is left to readVec3.
            if (s.isScalar()) {
                const float k = r.readNumber(ranges::kScale);
                l.localScale = {k, k, 1};
            } else if (s.isList() && s.size() == 2) {
                const Vec2 v = r.readVec2(ranges::kScale);
                l.localScale = {v.x, v.y, 1};
            } else {
                l.localScale = r.readVec3(ranges::kScale);
            }
        }
    }


    void countRecords(const File& f, const YamlNode& n, std::size_t records) override {
        // A running total that is not reset between banks, so many small banks meet the same limit
        // as one large one.
        records_ += records;
        if (records_ > ContentLimits::kRecords) {
            failAt(f, n, "at most " + std::to_string(ContentLimits::kRecords) + " records in all the banks a scene names",
                   "more");
        }
    }

    // --- references --------------------------------------------------------------------------------------------

    Object* resolveObject(const File& f, const YamlNode& n, const std::string& ref) override {
        // A slash makes the reference a path from the scene's root; without one it is a name
        // looked for at any depth.
        if (ref.find('/') != std::string::npos) {
            Object* o = scene_.root().findPath(ref);
            if (o == nullptr) failAt(f, n, "a path to an object", "no object at \"" + ref + "\"");
            return o;
        }
        auto all = scene_.findAllNamed(ref);
        if (all.empty()) failAt(f, n, "an object named \"" + ref + "\"", "none");
        if (all.size() > 1) {
            // Among several objects of one name, a direct child of the root wins. With "Title" at
            // the top and another under "Menu", "Title" means the top one and "Menu/Title" the
            // other. If both lie deeper, the reference is refused.
            if (Object* top = scene_.root().child(ref)) return top;
            failAt(f, n, "a single object named \"" + ref + "\" (or a path)", std::to_string(all.size()) + " of them");
        }
        return all.front();
    }

    Component* uniqueCarrier(const File& f, const YamlNode& n, const TypeInfo& type) override {
        Component* found = nullptr;
        int count = 0;
        // Counts objects, not components, and goes on past the second so that the message can give
        // the full number. `found` is the last one seen, which is the answer only when the count
        // is 1.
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

    void requireNeeds(const File& f, const YamlNode& n, Object& o, const FieldOptions& options) override {
        for (auto type : options.with) {
            // Can be checked at once, because components are all attached before any field is
            // read.
            if (o.get(type) == nullptr) {
                failAt(f, n, "an object with a " + registry_.nameOf(type), "\"" + o.path() + "\" without one");
            }
        }
        if (!options.clips.empty()) {
            // Clip players get their clips with the other fields, so this waits until all fields are read.
            Object* target = &o;
            const File* file = &f;
            const int line = n.line();
            // The check runs after this call has returned, so it keeps copies of the clip names
            // and the line. The object and the file are held by pointer; the scene and files_ keep
            // them until then.
            const auto clips = options.clips;
            lateChecks_.push_back([target, file, line, clips] {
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

private:
    const Registry& registry_;
    Scene& scene_;
    ContentFolder folder_;
    ClipLoader clips_;
    // Owns the files. pending_, lateChecks_ and clips_ hold plain pointers to them, so nothing may
    // be taken out while the load runs.
    std::map<std::string, std::unique_ptr<File>> files_;  // by their path in the content folder
    std::vector<std::string> includeStack_;
    std::vector<PendingComponent> pending_;
    std::vector<std::function<void()>> lateChecks_;
    // An included file's objects share the set of the parent they are put under, so their names
    // may not clash with those of the including file either.
    std::unordered_map<const Object*, std::unordered_set<std::string>> siblingNames_;
    std::size_t objects_ = 0;
    std::size_t records_ = 0;
};

}  // namespace

SceneLoader::SceneLoader(const Registry& registry, Scene& scene) : registry_(registry), scene_(scene) {}

// The Loader and its files are gone when this returns, so nothing put into the scene may keep a
// pointer to a File.
void SceneLoader::load(const std::string& sceneFile) { Loader(registry_, scene_).load(sceneFile); }

bool SceneLoader::readBankIfThere(const std::string& bankFile, std::string_view type,
                                  const std::function<void(FieldReader&)>& readRecord) {
    Loader loader(registry_, scene_);
    // Only a missing file counts as "not there". One that exists but cannot be used goes on to
    // readFile, which throws.
    if (loader.folder().find(bankFile, ContentLimits::kYaml).problem == ContentFile::Problem::Missing) return false;
    const File& bank = loader.readFile(bankFile, nullptr, 0);
    loading::readBank(loader, bank, type, 1, [](std::size_t) {}, [&](std::size_t, FieldReader& r) { readRecord(r); });
    return true;
}

}  // namespace kq
