#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/action.h"
#include "platform/assets.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/number_range.h"
#include "platform/white_space.h"

// Names a field or an operation once, for registration: the content name is the member's own name, so the two
// cannot drift apart. Use it inside `.field(...)` and `.op(...)`, options after it as usual:
//
//     r.component<KavrenGame>("KavrenGame")
//         .field(KQ_MEMBER(KavrenGame, CanLose))
//         .field(KQ_MEMBER(KavrenGame, butts), answerButtons)
//         .op(KQ_MEMBER(KavrenGame, Again));
//
// registers the member CanLose under "CanLose", and so on. A new field goes in the component's registration the
// same day it goes in its class; tests/support's shipped-scene check then proves the shipped scene fills it.
#define KQ_MEMBER(Type, member) #member, &Type::member

namespace kq {

class Object;
class Registry;

// What a reference field asks of the object it names.
struct FieldOptions {
    bool optional = false;     // may be left out of the content (keeps its default)
    bool nullEntries = false;  // a list whose entries may be null (an unfilled slot)
    bool nonEmpty = false;     // texts (and texts in lists) must not be empty
    bool distinct = false;     // the entries of a fixed-length list must differ from one another
    bool visible = false;      // texts must hold more than white space, and distinct ones differ beyond it
    NumberRange range;         // numbers (and numbers in lists) must lie in it
    std::vector<std::type_index> with;  // components the named object must carry
    std::vector<std::string> clips;     // clips its clip player must hold
};

// Reads one value of content for a field. The scene loader implements it over its file format and reports
// every problem as FILE:LINE with what was expected and what was found.
class FieldReader {
public:
    virtual ~FieldReader() = default;

    virtual std::int32_t readInt() = 0;
    virtual float readFloat() = 0;
    virtual bool readBool() = 0;
    virtual std::string readText(const FieldOptions& options) = 0;
    virtual Vec2 readVec2() = 0;
    virtual Vec3 readVec3() = 0;
    virtual Color readColor() = 0;
    virtual bool isNull() = 0;

    virtual Object* readObject(const FieldOptions& options) = 0;
    virtual Component* readComponent(std::type_index type, const FieldOptions& options) = 0;
    virtual const Sprite* readSprite() = 0;
    virtual const SoundClip* readSound() = 0;
    virtual const Font* readFont() = 0;
    virtual const Material* readMaterial() = 0;
    virtual const Clip* readClip() = 0;
    virtual Action readAction() = 0;

    // Lists: the number of entries (checked against `exact` when given), then each entry in turn.
    virtual std::size_t beginList(std::size_t exact) = 0;  // exact 0 means any length
    virtual void item(std::size_t index, const std::function<void()>& read) = 0;

    // A record array: a bank file of records of one type, each read field by field; `exact` records when given.
    virtual void readRecords(std::string_view recordType, std::size_t exact,
                             const std::function<void(std::size_t)>& resize,
                             const std::function<void(std::size_t, FieldReader&)>& readRecord) = 0;
    // Reads every field of one record from the current value, which must be a mapping.
    virtual void readFields(std::string_view typeName, void* target) = 0;

    [[noreturn]] virtual void fail(const std::string& expected) = 0;
};

// What a field holds, for the driver and tests: the objects it refers to (each list entry in order), or its value
// as text.
struct FieldView {
    std::vector<Object*> objects;
    bool isReference = false;
    std::string text;
    // Every reference the field holds (objects, components, pictures, sounds, fonts, materials, clips, a record
    // bank), each list entry on its own, and how many of them are empty. A loaded scene should have none empty.
    std::size_t references = 0;
    std::size_t emptyReferences = 0;
};

struct FieldInfo {
    std::string name;
    FieldOptions options;
    std::function<void(void* target, FieldReader&)> read;
    std::function<FieldView(const void* target)> view;
};

struct OperationInfo {
    std::string name;
    bool takesInt = false;
    std::function<void(Component&, int)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isComponent = false;
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<std::type_index> needsOnObject;  // components its own object must carry (a sound player, say)

    const FieldInfo* field(std::string_view n) const {
        for (auto& f : fields) if (f.name == n) return &f;
        return nullptr;
    }
    const OperationInfo* operation(std::string_view n) const {
        for (auto& o : operations) if (o.name == n) return &o;
        return nullptr;
    }
};

namespace detail {
template <class T> struct IsStdArray : std::false_type {};
template <class E, std::size_t N> struct IsStdArray<std::array<E, N>> : std::true_type {};
template <class T> struct IsStdVector : std::false_type {};
template <class E, class A> struct IsStdVector<std::vector<E, A>> : std::true_type {};
template <class T>
constexpr bool kIsPlainValue = std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> ||
                               std::is_same_v<T, bool> || std::is_same_v<T, std::string> ||
                               std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;
template <class T>
constexpr bool kIsRecord = std::is_class_v<T> && !kIsPlainValue<T> && !IsStdArray<T>::value &&
                           !IsStdVector<T>::value && !std::is_same_v<T, Action>;
// Lists of records: a bank of any number (a vector) or of exactly as many as there are slots (an array).
template <class T> struct IsRecordArray : std::false_type {};
template <class E, std::size_t N> struct IsRecordArray<std::array<E, N>> : std::bool_constant<kIsRecord<E>> {};
template <class T> struct IsRecordVector : std::false_type {};
template <class E, class A> struct IsRecordVector<std::vector<E, A>> : std::bool_constant<kIsRecord<E>> {};
}  // namespace detail

// Maps type names of content to factories, fields and operations.
class Registry {
public:
    template <class T>
    class Builder {
    public:
        Builder(Registry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

        // `member` may be one T inherits: the quizzes register their shared base's fields this way.
        template <class M, class C>
        Builder& field(std::string name, M C::*member, FieldOptions options = {}) {
            static_assert(std::is_base_of_v<C, T>);
            Registry* reg = &registry_;
            FieldInfo f;
            f.name = std::move(name);
            f.options = options;
            f.read = [member, options, reg](void* target, FieldReader& r) {
                reg->readValue(static_cast<T*>(target)->*member, r, options);
            };
            f.view = [member](const void* target) {
                FieldView v;
                Registry::viewValue(static_cast<const T*>(target)->*member, v);
                return v;
            };
            info_.fields.push_back(std::move(f));
            return *this;
        }

        // A field read by hand: a private member behind a setter, or a choice of words.
        Builder& custom(std::string name, std::function<void(T&, FieldReader&)> read, FieldOptions options = {}) {
            FieldInfo f;
            f.name = std::move(name);
            f.options = options;
            f.read = [read](void* target, FieldReader& r) { read(*static_cast<T*>(target), r); };
            f.view = [](const void*) { return FieldView{}; };
            info_.fields.push_back(std::move(f));
            return *this;
        }

        template <class E>
        Builder& choice(std::string name, E T::*member, std::vector<std::pair<std::string, E>> words,
                        FieldOptions options = {}) {
            return custom(std::move(name), [member, words](T& t, FieldReader& r) {
                const std::string w = r.readText({});
                std::string all;
                for (auto& [k, v] : words) {
                    if (k == w) {
                        t.*member = v;
                        return;
                    }
                    all += (all.empty() ? "" : ", ") + k;
                }
                r.fail("one of " + all);
            }, options);
        }

        // The component's own object must carry a C as well (checked at load).
        template <class C>
        Builder& needs() {
            info_.needsOnObject.push_back(typeid(C));
            return *this;
        }

        template <class C>
        Builder& op(std::string name, void (C::*fn)()) {
            static_assert(std::is_base_of_v<C, T>);
            info_.operations.push_back({std::move(name), false, [fn](Component& c, int) { (static_cast<T&>(c).*fn)(); }});
            return *this;
        }
        template <class C>
        Builder& op(std::string name, void (C::*fn)(int)) {
            static_assert(std::is_base_of_v<C, T>);
            info_.operations.push_back({std::move(name), true, [fn](Component& c, int a) { (static_cast<T&>(c).*fn)(a); }});
            return *this;
        }

    private:
        Registry& registry_;
        TypeInfo& info_;
    };

    // A component type that content can put on objects.
    template <class T>
    Builder<T> component(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        TypeInfo& info = add(std::move(name), typeid(T));
        info.isComponent = true;
        info.make = [] { return std::make_unique<T>(); };
        return Builder<T>(*this, info);
    }
    // A plain record type of question banks.
    template <class T>
    Builder<T> record(std::string name) {
        TypeInfo& info = add(std::move(name), typeid(T));
        return Builder<T>(*this, info);
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    std::string nameOf(std::type_index type) const;
    std::vector<std::string> componentNames() const;

    // Reads a value of any supported field type.
    template <class V>
    void readValue(V& out, FieldReader& r, const FieldOptions& o) const {
        if constexpr (std::is_same_v<V, std::int32_t>) {
            out = r.readInt();
            if (!o.range.holds(out)) r.fail(o.range.describe(true));
        } else if constexpr (std::is_same_v<V, float>) {
            out = r.readFloat();
            if (!o.range.holds(out)) r.fail(o.range.describe());
        } else if constexpr (std::is_same_v<V, bool>) {
            out = r.readBool();
        } else if constexpr (std::is_same_v<V, std::string>) {
            out = r.readText(o);
        } else if constexpr (std::is_same_v<V, Vec2>) {
            out = r.readVec2();
        } else if constexpr (std::is_same_v<V, Vec3>) {
            out = r.readVec3();
        } else if constexpr (std::is_same_v<V, Color>) {
            out = r.readColor();
        } else if constexpr (std::is_same_v<V, Object*>) {
            out = r.readObject(o);
        } else if constexpr (std::is_same_v<V, const Sprite*>) {
            out = r.readSprite();
        } else if constexpr (std::is_same_v<V, const SoundClip*>) {
            out = r.readSound();
        } else if constexpr (std::is_same_v<V, const Font*>) {
            out = r.readFont();
        } else if constexpr (std::is_same_v<V, const Material*>) {
            out = r.readMaterial();
        } else if constexpr (std::is_same_v<V, const Clip*>) {
            out = r.readClip();
        } else if constexpr (std::is_same_v<V, Action>) {
            out = r.readAction();
        } else if constexpr (std::is_pointer_v<V> && std::is_base_of_v<Component, std::remove_pointer_t<V>>) {
            out = static_cast<V>(r.readComponent(typeid(std::remove_pointer_t<V>), o));
        } else if constexpr (detail::IsRecordArray<V>::value) {
            // A bank of exactly as many records as the array has slots.
            const std::string type = nameOf(typeid(typename V::value_type));
            r.readRecords(type, out.size(), [](std::size_t) {},
                          [&](std::size_t i, FieldReader& rr) { rr.readFields(type, &out[i]); });
        } else if constexpr (detail::IsStdArray<V>::value) {
            r.beginList(out.size());
            for (std::size_t i = 0; i < out.size(); ++i) {
                r.item(i, [&] {
                    readEntry(out[i], r, o);
                    if (o.distinct && std::any_of(out.begin(), out.begin() + i,
                                                  [&](const auto& before) { return alike(before, out[i], o); })) {
                        r.fail("an entry unlike the ones before it");
                    }
                });
            }
        } else if constexpr (detail::IsRecordVector<V>::value) {
            using R = typename V::value_type;
            const std::string type = nameOf(typeid(R));
            r.readRecords(type, 0, [&](std::size_t n) { out.assign(n, R{}); },
                          [&](std::size_t i, FieldReader& rr) { rr.readFields(type, &out[i]); });
        } else if constexpr (detail::IsStdVector<V>::value) {
            const std::size_t n = r.beginList(0);
            out.assign(n, typename V::value_type{});
            for (std::size_t i = 0; i < n; ++i) r.item(i, [&] { readEntry(out[i], r, o); });
        } else if constexpr (detail::kIsRecord<V>) {
            // A bank of one record: a set of words, say.
            const std::string type = nameOf(typeid(V));
            r.readRecords(type, 1, [](std::size_t) {}, [&](std::size_t, FieldReader& rr) { rr.readFields(type, &out); });
        } else {
            static_assert(sizeof(V) == 0, "field type not supported by content");
        }
    }

private:
    template <class V>
    static bool alike(const V& a, const V& b, const FieldOptions& o) {
        if constexpr (std::is_same_v<V, std::string>) {
            if (o.visible) return withoutOuterSpace(a) == withoutOuterSpace(b);
        }
        return a == b;
    }

    template <class V>
    void readEntry(V& out, FieldReader& r, const FieldOptions& o) const {
        if constexpr (std::is_pointer_v<V>) {
            if (o.nullEntries && r.isNull()) {
                out = nullptr;
                return;
            }
        }
        readValue(out, r, o);
    }

    template <class V>
    static void viewValue(const V& v, FieldView& out);

    TypeInfo& add(std::string name, std::type_index type);

    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
};

template <class V>
void Registry::viewValue(const V& v, FieldView& out) {
    if constexpr (std::is_pointer_v<V>) {
        ++out.references;
        if (v == nullptr) ++out.emptyReferences;
    }
    if constexpr (std::is_same_v<V, Object*>) {
        out.isReference = true;
        out.objects.push_back(v);
    } else if constexpr (std::is_pointer_v<V> && std::is_base_of_v<Component, std::remove_pointer_t<V>>) {
        out.isReference = true;
        out.objects.push_back(v != nullptr ? &v->object() : nullptr);
    } else if constexpr (detail::IsRecordArray<V>::value || detail::IsRecordVector<V>::value) {
        ++out.references;
        if (v.empty()) ++out.emptyReferences;
    } else if constexpr (detail::IsStdArray<V>::value || detail::IsStdVector<V>::value) {
        for (const auto& e : v) viewValue(e, out);
    } else if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, float> || std::is_same_v<V, bool>) {
        if (!out.text.empty()) out.text.push_back(' ');
        if constexpr (std::is_same_v<V, bool>) {
            out.text.append(v ? "true" : "false");
        } else {
            out.text.append(std::to_string(v));
        }
    } else if constexpr (std::is_same_v<V, std::string>) {
        out.text += v;
    } else if constexpr (detail::kIsRecord<V>) {
        ++out.references;  // a bank of one record, always there once loaded
    }
}

}  // namespace kq
