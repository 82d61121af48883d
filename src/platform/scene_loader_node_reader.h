#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.h"
#include "platform/content_folder.h"
#include "platform/registry.h"
#include "platform/yaml_document.h"

namespace kq {

class Object;
class Component;

namespace loading {

// One YAML file the loader has read.
struct File {
    std::string name;  // relative to the content folder
    std::shared_ptr<const YamlDocument> document;
    YamlNode root;
};

// A value as a message shows it: a text (cut short), a list's size, "a mapping" or "nothing".
std::string describe(const YamlNode& n);
// The same without the text itself ("a text"): for what a whole file holds, which need not be content at all.
std::string describeKind(const YamlNode& n);
std::string join(const std::vector<std::string>& words);

[[noreturn]] void failAt(const File& f, const YamlNode& n, const std::string& expected, const std::string& found);
void requireList(const File& f, const YamlNode& n, const std::string& what);
// Every key of the mapping is one of `allowed`, and none comes twice.
void checkKeys(const File& f, const YamlNode& n, const std::vector<std::string>& allowed);
// No key of the mapping comes twice.
void checkOnce(const File& f, const YamlNode& n);

// What reading a value may need beyond the value itself: the scene's objects, its other files and its assets.
class SceneLinks {
public:
    virtual ~SceneLinks() = default;
    virtual const Registry& registry() const = 0;
    virtual Assets& assets() = 0;
    virtual const ContentFolder& folder() const = 0;
    // Another YAML file, named by the value at `line` of `from`.
    virtual const File& read(const std::string& name, const File& from, int line) = 0;
    // Records about to be read from a bank (at `n`), counted against what one load may read.
    virtual void countRecords(const File& f, const YamlNode& n, std::size_t records) = 0;
    virtual Object* resolveObject(const File& f, const YamlNode& n, const std::string& ref) = 0;
    // The one component of a type in the scene, for an action that names no object.
    virtual Component* uniqueCarrier(const File& f, const YamlNode& n, const TypeInfo& type) = 0;
    // What a field says the object it names must carry; clips are checked once every field is read.
    virtual void requireNeeds(const File& f, const YamlNode& n, Object& o, const FieldOptions& options) = 0;
};

// Reads the records of a bank file: its type must be `recordType`, and it must hold `exact` records when that is
// not 0.
void readBank(SceneLinks& links, const File& bank, std::string_view recordType, std::size_t exact,
              const std::function<void(std::size_t)>& resize,
              const std::function<void(std::size_t, FieldReader&)>& readRecord);

// Reads the fields of a component or record from a mapping; every field that is not optional must be there.
void readFieldsOf(SceneLinks& links, const TypeInfo& type, void* target, const YamlNode& n, const File& f,
                  const std::string& context, const std::vector<std::string>& skip);

// Reads one value (and, for lists and records, the values inside it) for a field, and says where it is wrong.
class NodeReader final : public FieldReader {
public:
    NodeReader(SceneLinks& links, const File& file, YamlNode node, std::string context)
        : links_(links), file_(file), node_(std::move(node)), context_(std::move(context)) {}


    std::int32_t readInt() override;
    float readFloat() override;
    bool readBool() override;
    std::string readText(const FieldOptions& options) override;
    Vec2 readVec2() override;
    Vec3 readVec3() override;
    // The same, each number within `range`.
    float readNumber(const NumberRange& range);
    Vec2 readVec2(const NumberRange& range);
    Vec3 readVec3(const NumberRange& range);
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
    void readRecords(std::string_view recordType, std::size_t exact,
                     const std::function<void(std::size_t)>& resize,
                     const std::function<void(std::size_t, FieldReader&)>& readRecord) override;
    void readFields(std::string_view typeName, void* target) override;
    [[noreturn]] void fail(const std::string& expected) override;

    [[noreturn]] void failFound(const std::string& expected, const std::string& found) const;

private:
    std::string scalar(const std::string& expected);
    std::vector<float> numbers(std::size_t minCount, std::size_t maxCount, const std::string& expected,
                               const NumberRange& range);
    ContentFile checkedFile(const std::string& rel, const std::string& what, std::uintmax_t limit);
    ContentPlace here() const { return {file_.name, node_.line()}; }

    SceneLinks& links_;
    const File& file_;
    YamlNode node_;
    std::string context_;
};

}  // namespace loading
}  // namespace kq
