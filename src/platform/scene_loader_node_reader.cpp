/*
 * Turns parsed YAML nodes into the typed values that scene fields hold, and throws a ContentError
 * with file name and line at the first value that does not fit. readFieldsOf and readBank are the
 * drivers: they check the keys of a mapping, wrap each child node in a NodeReader and hand that to
 * the field's or record's own read function, which calls back the method for its type. Whatever
 * lies beyond the node itself (objects, other files, assets, the type registry) is reached through
 * SceneLinks. A context string travels along and grows with the nesting, so a message can say
 * which field it means.
 */
#include "platform/scene_loader_node_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/clip_player.h"
#include "platform/content_error.h"
#include "platform/font_lookup.h"
#include "platform/object.h"
#include "platform/wav_header.h"
#include "platform/white_space.h"

namespace kq::loading {

std::string describe(const YamlNode& n) {
    if (!n.isScalar()) return describeKind(n);
    std::string s(n.text());
    // Over 40 bytes, the first 37 and three dots are shown: a text of 41 comes out as 40, one of
    // exactly 40 stays whole.
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return "\"" + s + "\"";
}

std::string describeKind(const YamlNode& n) {
    if (!n || n.isNull()) return "nothing";
    if (n.isList()) return "a list of " + std::to_string(n.size());
    if (n.isMap()) return "a mapping";
    return "a text";
}

namespace {

// A mapping key as the checks name it: a text, "null" for an empty one; nothing for a list or mapping as key.
std::optional<std::string> keyText(const YamlNode& key) {
    if (key.isScalar()) return std::string(key.text());
    if (key.isNull()) return "null";
    return std::nullopt;
}

}  // namespace

std::string join(const std::vector<std::string>& words) {
    std::string out;
    for (auto& w : words) out += (out.empty() ? "" : ", ") + w;
    return out;
}

// The line reported is that of `n`, so the caller chooses where to point: at the key when the key
// is wrong, at the whole mapping when something is missing from it and has no line of its own.
void failAt(const File& f, const YamlNode& n, const std::string& expected, const std::string& found) {
    throw ContentError(f.name, n.line(), "expected " + expected + ", found " + found);
}

void requireList(const File& f, const YamlNode& n, const std::string& what) {
    if (!n.isList()) failAt(f, n, what, describe(n));
}

// `n` must be known to be a mapping by now; the callers here test that first. Unknown keys are
// reported before repeated ones, since checkOnce runs after the loop.
void checkKeys(const File& f, const YamlNode& n, const std::vector<std::string>& allowed) {
    for (std::size_t e = 0; e < n.size(); ++e) {
        const YamlNode k = n.key(e);
        const std::optional<std::string> key = keyText(k);
        if (!key || std::find(allowed.begin(), allowed.end(), *key) == allowed.end()) {
            failAt(f, k, "one of " + join(allowed), key ? "key \"" + *key + "\"" : describe(k));
        }
    }
    checkOnce(f, n);
}

// Compares each key with all those before it. For the keys a, b, a the third meets the first: the
// error stands at the third key's line and mentions the line of the first.
void checkOnce(const File& f, const YamlNode& n) {
    // Each key is looked for by name and the first one wins, so a second would be dropped without a word.
    for (std::size_t e = 1; e < n.size(); ++e) {
        const std::optional<std::string> key = keyText(n.key(e));
        // Without the test of `key`, two list or mapping keys would count as a repeat: both have
        // no name, and two empty optionals compare equal.
        for (std::size_t before = 0; key && before < e; ++before) {
            if (keyText(n.key(before)) == key) {
                failAt(f, n.key(e), "each key once", "a second \"" + *key + "\" (the first on line " +
                                                        std::to_string(n.key(before).line()) + ")");
            }
        }
    }
}

// Works in two passes. The first goes over the keys in the file and rejects strange or repeated
// ones while `target` is still untouched; the second goes over the type's fields, so values are
// read in the type's order, not the file's. `target` must point to an instance of what `type`
// describes, as a void pointer cannot be checked.
void readFieldsOf(SceneLinks& links, const TypeInfo& type, void* target, const YamlNode& n, const File& f,
                  const std::string& context, const std::vector<std::string>& skip) {
    if (!n.isMap()) failAt(f, n, "a mapping of " + type.name + " fields", describe(n));
    for (std::size_t e = 0; e < n.size(); ++e) {
        const YamlNode k = n.key(e);
        const std::optional<std::string> key = keyText(k);
        // Keys in `skip` are the caller's own business and need not be fields, but checkOnce below
        // still refuses them twice.
        if (key && std::find(skip.begin(), skip.end(), *key) != skip.end()) continue;
        if (!key || type.field(*key) == nullptr) {
            std::vector<std::string> names;
            for (auto& fi : type.fields) names.push_back(fi.name);
            failAt(f, k, "a field of " + type.name + " (" + join(names) + ")", key ? "\"" + *key + "\"" : describe(k));
        }
    }
    checkOnce(f, n);
    for (auto& field : type.fields) {
        YamlNode v = n[field.name];
        if (!v) {
            // An absent optional field is not read at all, so `target` keeps the value it came
            // with.
            if (field.options.optional) continue;
            failAt(f, n, "field \"" + field.name + "\" of " + type.name, "none");
        }
        // The context becomes a dotted path: field "speed" inside "Door record 2" is reported as
        // "Door record 2.speed".
        NodeReader r(links, f, v, context + "." + field.name);
        field.read(target, r);
    }
}

void NodeReader::fail(const std::string& expected) { failFound(expected, describe(node_)); }

// For cases where the node's own text is not what is wrong, such as an object that exists but
// lacks a component; fail() is the same with the node described.
void NodeReader::failFound(const std::string& expected, const std::string& found) const {
    throw ContentError(file_.name, node_.line(), "expected " + expected + " for " + context_ + ", found " + found);
}

std::string NodeReader::scalar(const std::string& expected) {
    if (!node_ || !node_.isScalar()) fail(expected);
    return std::string(node_.text());
}

// Three kinds of bad text end at the last line: stoll throws when there are no digits or far too
// many, `used` falls short when something follows the number ("12px" uses 2 of 4 characters), and
// the limits catch what fits a long long but not 32 bits, such as 3000000000. Base 10 is fixed, so
// "0x10" stops after the 0 and is refused.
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
        // stof accepts "inf" and "nan" as numbers, hence the finite test; a text too large for a
        // float, such as "1e50", makes it throw instead.
        if (used == s.size() && std::isfinite(v)) return v;
    } catch (const std::exception&) {
    }
    fail("a number");
}

bool NodeReader::readBool() {
    const std::string s = scalar("true or false");
    // Only these two spellings count: "yes" or "True" is refused.
    if (s == "true") return true;
    if (s == "false") return false;
    fail("true or false");
}

// The two options differ in strictness: a text of two spaces passes nonEmpty and fails visible.
// The text is returned as written, with its outer space.
std::string NodeReader::readText(const FieldOptions& options) {
    if (!node_ || !node_.isScalar()) fail(options.nonEmpty ? "a non-empty text" : "a text");
    std::string s = std::string(node_.text());
    if (options.nonEmpty && s.empty()) fail("a non-empty text");
    // A blank button or question: there, but nothing for a player to read.
    if (options.visible && withoutOuterSpace(s).empty()) fail("a text that is more than white space");
    return s;
}

// Both counts are inclusive, and callers index the result up to minCount without a further test.
// Each number gets a reader of its own, so an error carries that number's line but the list's
// context.
std::vector<float> NodeReader::numbers(std::size_t minCount, std::size_t maxCount, const std::string& expected,
                                       const NumberRange& range) {
    if (!node_.isList() || node_.size() < minCount || node_.size() > maxCount) fail(expected);
    std::vector<float> out;
    for (std::size_t i = 0; i < node_.size(); ++i) {
        NodeReader r(links_, file_, node_[i], context_);
        out.push_back(r.readFloat());
        if (!range.holds(out.back())) r.fail(expected + ", each " + range.describe());
    }
    return out;
}

float NodeReader::readNumber(const NumberRange& range) {
    const float v = readFloat();
    if (!range.holds(v)) fail(range.describe());
    return v;
}

Vec2 NodeReader::readVec2() { return readVec2(NumberRange{}); }

Vec2 NodeReader::readVec2(const NumberRange& range) {
    auto v = numbers(2, 2, "a pair of numbers [x, y]", range);
    return {v[0], v[1]};
}

Vec3 NodeReader::readVec3() { return readVec3(NumberRange{}); }

Vec3 NodeReader::readVec3(const NumberRange& range) {
    auto v = numbers(3, 3, "three numbers [x, y, z]", range);
    return {v[0], v[1], v[2]};
}

// Takes a hex text or a list. In YAML a # after a space starts a comment, so a hex colour has to
// be quoted to arrive here as text.
Color NodeReader::readColor() {
    const std::string expected = "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] from 0 to 1";
    if (node_.isScalar()) {
        const std::string s = std::string(node_.text());
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            // Two hex digits become 0 to 1: "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and
            // 0, with alpha 1 because only nine characters carry one. The digits were checked
            // above, so stoi cannot throw.
            auto byte = [&](std::size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
            return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        }
        fail(expected);
    }
    auto v = numbers(3, 4, expected, {});
    // The list form is held to the same 0 to 1 that hex digits give by nature; a number outside it
    // is reported with the whole list as found.
    for (float x : v) {
        if (x < 0.0f || x > 1.0f) fail(expected);
    }
    return {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
}

// The result is dereferenced at once, so resolveObject has to report an unknown reference by
// throwing, not by returning null.
Object* NodeReader::readObject(const FieldOptions& options) {
    const std::string ref = readText({.nonEmpty = true});
    Object* o = links_.resolveObject(file_, node_, ref);
    links_.requireNeeds(file_, node_, *o, options);
    return o;
}

Component* NodeReader::readComponent(std::type_index type, const FieldOptions& options) {
    const std::string ref = readText({.nonEmpty = true});
    Object* o = links_.resolveObject(file_, node_, ref);
    Component* c = o->get(type);
    const std::string name = links_.registry().nameOf(type);
    // Told apart from an unknown object: the name was found, but what it names has no such
    // component. This comes before requireNeeds, so the missing component is the error shown.
    if (c == nullptr) failFound("an object with a " + name, "\"" + o->path() + "\" without one");
    links_.requireNeeds(file_, node_, *o, options);
    return c;
}

// A missing file is worded with the field's context; other problems, such as breaking `limit`, use
// the file's own message. What is returned has passed both tests, so callers use its path
// directly.
ContentFile NodeReader::checkedFile(const std::string& rel, const std::string& what, std::uintmax_t limit) {
    ContentFile f = links_.folder().find(rel, limit);
    if (f.problem == ContentFile::Problem::Missing) failFound(what + " file in the content folder", "no file \"" + rel + "\"");
    if (!f) throw ContentError(file_.name, node_.line(), f.message(rel, limit));
    return f;
}

const Sprite* NodeReader::readSprite() {
    // A bank names each portrait in several records: a picture found and checked once needs no second look, which
    // keeps a bank's load time in step with its records rather than with a file lookup each.
    const std::string rel = readText({.nonEmpty = true});
    if (const Sprite* known = links_.assets().knownSprite(rel)) return known;
    // Its header tells what drawing it will cost, so a picture the game would not draw (one that claims to be
    // huge, or holds more than it is) stops the load here, in the game as in the check.
    PictureHeader head = readPictureHeader(checkedFile(rel, "a picture", ContentLimits::kPicture).path);
    // Worded as the check words what only decoding finds, whichever finds it.
    if (!head.error.empty()) {
        throw ContentError(file_.name, node_.line(),
                           "expected a picture the game can decode, found \"" + rel + "\" (" + head.error + ")");
    }
    // Only a path not yet known gets this far, so here() hands over the place that first named the
    // picture, and the header already read goes along with it.
    return links_.assets().sprite(rel, here(), std::move(head));
}
const SoundClip* NodeReader::readSound() {
    const std::string rel = readText({.nonEmpty = true});
    if (const SoundClip* known = links_.assets().knownSound(rel)) return known;
    // What playing it will cost is known from its header, so a sound the game would not survive stops the load
    // here, in the game as in the check, rather than the first time it plays.
    WavHeader wav = readWavHeader(checkedFile(rel, "a sound", ContentLimits::kSound).path);
    // The header reader supplies both halves of the message, what it expected and what it found.
    if (!wav) throw ContentError(file_.name, node_.line(), "expected " + wav.expected + ", found \"" + rel + "\" (" + wav.found + ")");
    return links_.assets().sound(rel, here(), std::move(wav));
}

const Font* NodeReader::readFont() {
    // Most labels name one of a few fonts: each is looked for once.
    const std::string rel = readText({.nonEmpty = true});
    if (const Font* known = links_.assets().knownFont(rel)) return known;
    // Fonts may also come from the system's folders, so this does not go through checkedFile.
    // Nothing inside the file is read here, unlike with pictures and sounds.
    const ContentFile f = findFont(links_.folder(), rel);
    if (f.problem == ContentFile::Problem::Missing) {
        failFound("a font file in the content folder or the system's font folders", "no file \"" + rel + "\"");
    }
    if (!f) throw ContentError(file_.name, node_.line(), f.message(rel, ContentLimits::kFont));
    return links_.assets().font(rel, here());
}

// Looks up a name, not a file: the materials must be in the assets before any field that uses them
// is read. readClip has the same need for clips.
const Material* NodeReader::readMaterial() {
    const std::string name = readText({.nonEmpty = true});
    const Material* m = links_.assets().material(name);
    if (m == nullptr) failFound("a material declared under \"materials\"", "\"" + name + "\"");
    return m;
}

const Clip* NodeReader::readClip() {
    const std::string name = readText({.nonEmpty = true});
    const Clip* c = links_.assets().clip(name);
    if (c == nullptr) failFound("a clip declared under \"clips\"", "\"" + name + "\"");
    return c;
}

// Resolves names while loading, so that a wrong type, operation, object or clip stops the load and
// not the game. The Action holds a text for display and a closure with the resolved pointers, so
// the objects and components must outlive it.
Action NodeReader::readAction() {
    const std::string expected = "an action: call (with on, arg), show, hide or play (with on)";
    if (!node_.isMap()) fail(expected);
    checkKeys(file_, node_, {"call", "on", "arg", "show", "hide", "play"});
    auto sub = [&](const char* key) { return NodeReader(links_, file_, node_[key], context_ + "." + key); };
    if (node_["call"]) {
        const std::string call = sub("call").readText({.nonEmpty = true});
        // Split at the first dot: "Door.open" gives type "Door" and operation "open". Without a
        // dot there is no type, and the call is refused.
        const auto dot = call.find('.');
        const TypeInfo* type = dot == std::string::npos ? nullptr : links_.registry().find(call.substr(0, dot));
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
        // "arg" must be there exactly when the operation takes a number; otherwise the 0 below is
        // only a filler.
        if (op->takesInt && !hasArg) failFound(call + " with a whole-number \"arg\"", "none");
        if (!op->takesInt && hasArg) failFound(call + " without \"arg\"", "an arg");
        const int arg = hasArg ? sub("arg").readInt() : 0;
        Component* c = nullptr;
        if (node_["on"]) {
            c = sub("on").readComponent(type->type, {});
        } else {
            // Without "on" the scene itself must settle which component is meant. The result is
            // used just below, so it must not be null.
            c = links_.uniqueCarrier(file_, node_, *type);
        }
        std::string what = call + (op->takesInt ? "(" + std::to_string(arg) + ")" : "") + " on " + c->object().path();
        // `op` points into the registry's type information, which therefore has to live as long as
        // the action.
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
        // Passing the clip's name as a need lets requireNeeds hold the object to it, as it would
        // for a field.
        Object* o = sub("on").readObject({.clips = {clip->name}});
        const std::string name = clip->name;
        return Action{"play " + name + " on " + o->path(), [o, name] {
                          // The player is looked up each time the action runs; on an object
                          // without one, nothing happens.
                          if (auto* p = o->get<ClipPlayer>()) p->play(name);
                      }};
    }
    // Reached by a mapping with none of the verbs, such as an empty one or one with just "on".
    fail(expected);
}

// An `exact` of 0 means that any length will do. The returned size is the bound for the indexes
// given to item().
std::size_t NodeReader::beginList(std::size_t exact) {
    if (!node_.isList()) fail(exact ? "a list of " + std::to_string(exact) : "a list");
    if (exact != 0 && node_.size() != exact) {
        failFound("a list of exactly " + std::to_string(exact), "a list of " + std::to_string(node_.size()));
    }
    return node_.size();
}

// Points this same reader at one element while `read` runs, then puts it back. The saved copies
// are local to each call, so lists can nest: "grid" becomes "grid[1]", then "grid[1][0]", with
// indexes from 0.
void NodeReader::item(std::size_t index, const std::function<void()>& read) {
    const YamlNode whole = node_;
    const std::string context = context_;
    node_ = whole[index];
    context_ = context + "[" + std::to_string(index) + "]";
    read();
    node_ = whole;
    context_ = context;
}

// The node holds only the name of a bank file. From there on, errors carry the bank's name and
// lines, not those of the file that refers to it.
void NodeReader::readRecords(std::string_view recordType, std::size_t exact,
                             const std::function<void(std::size_t)>& resize,
                             const std::function<void(std::size_t, FieldReader&)>& readRecord) {
    const std::string name = readText({.nonEmpty = true});
    readBank(links_, links_.read(name, file_, node_.line()), recordType, exact, resize, readRecord);
}

// Checks the whole frame of the bank (keys, type, list, count) before the caller's storage is
// touched, then reads the records in file order.
void readBank(SceneLinks& links, const File& bank, std::string_view recordType, std::size_t exact,
              const std::function<void(std::size_t)>& resize,
              const std::function<void(std::size_t, FieldReader&)>& readRecord) {
    const YamlNode& root = bank.root;
    if (!root.isMap()) {
        // Not quoted: a file that is no bank may be anything at all, and its first line is none of our business.
        throw ContentError(bank.name, root.line(), "expected a bank with \"type\" and \"records\", found " + describeKind(root));
    }
    checkKeys(bank, root, {"type", "records"});
    NodeReader typeReader(links, bank, root["type"], "type");
    // Tested before typeReader is used: a missing node has no place in the file, so the root's
    // line is given.
    if (!root["type"]) throw ContentError(bank.name, root.line(), "expected \"type: " + std::string(recordType) + "\", found none");
    const std::string type = typeReader.readText({});
    if (type != recordType) typeReader.failFound("records of type " + std::string(recordType), "\"" + type + "\"");
    const YamlNode records = root["records"];
    if (!records || !records.isList()) {
        throw ContentError(bank.name, root.line(), "expected a list under \"records\", found " + describe(records));
    }
    if (exact != 0 && records.size() != exact) {
        const auto count = [](std::size_t n) {
            return n == 1 ? std::string("one record") : std::to_string(n) + " records";
        };
        throw ContentError(bank.name, records.line(), "expected " + count(exact) + " of type " + type + ", found " +
                                                          count(records.size()));
    }
    // Counted before resize, so the load's limit is applied before room is made for the records.
    links.countRecords(bank, records, records.size());
    // Storage gets its full size once, before the first record; readRecord(i) can rely on slot i
    // being there.
    resize(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const YamlNode rec = records[i];
        // Records are counted from 1 in messages, so index 0 of type "Door" is "Door record 1",
        // unlike the indexes from 0 in item().
        NodeReader r(links, bank, rec, type + " record " + std::to_string(i + 1));
        if (!rec || rec.isNull()) r.failFound("a record", "an empty slot");
        readRecord(i, r);
    }
}

// For a mapping nested in a field. `typeName` must be registered and `target` must be of that
// type, as neither is tested here. Nothing is skipped, so each key has to be a field, and the
// context carries on from this reader's own.
void NodeReader::readFields(std::string_view typeName, void* target) {
    const TypeInfo* type = links_.registry().find(typeName);
    readFieldsOf(links_, *type, target, node_, file_, context_, {});
}

}  // namespace kq::loading
