#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/picture_header.h"
#include "platform/wav_header.h"

namespace kq {

// Where the content names something: a file of the content folder and a line in it (0 when none does).
struct ContentPlace {
    std::string file;
    int line = 0;
};

// A picture file of the content folder. The backend decodes it when it is first drawn.
struct Sprite {
    std::string path;  // relative to the content folder
    ContentPlace namedAt;  // the first place that names it, for a picture that turns out not to decode
    PictureHeader header;  // as the load read it (size 0 when nothing has read it)
};

// A sound file of the content folder, played once through the audio service.
struct SoundClip {
    std::string path;
    ContentPlace namedAt;
    WavHeader header;  // as the load read it (no channels when nothing has read it)
};

// A font file of the content folder (or, failing that, of the system's font folders); the size belongs to the label.
struct Font {
    std::string path;
    ContentPlace namedAt;
};

// How an image is drawn beyond its picture: a dissolve that eats it away over a noise pattern, or brings it back.
struct Material {
    enum class Kind { Plain, Dissolve, ReverseDissolve };
    std::string name;
    Kind kind = Kind::Plain;
    float duration = 0.5f;     // seconds for the whole dissolve
    Color edge{1.0f, 0.7f, 0.3f, 1.0f};  // glow along the dissolving edge
    float noiseScale = 24.0f;  // noise cells across the image
};

// A named animation: tweens of alpha, colour, scale or position on the playing object or its children, and
// marked moments that call operations.
struct Clip {
    enum class Property { Alpha, Color, Scale, Position };
    struct Key {
        float time = 0.0f;
        float value[4] = {0, 0, 0, 0};
    };
    struct Track {
        std::string path;  // child path below the playing object; empty for the object itself
        Property property = Property::Alpha;
        std::vector<Key> keys;  // sorted by time
        bool smooth = false;    // ease in and out between keys instead of straight lines
    };
    struct Event {
        float time = 0.0f;
        std::string target;     // child path below the playing object; empty for the object itself
        std::string component;  // component type name
        std::string operation;
        bool hasArgument = false;
        int argument = 0;
        int line = 0;           // where the content declares it, for messages
    };
    std::string name;
    float duration = 0.0f;
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<Event> events;
};

// Every asset a scene refers to, interned so that fields can hold plain pointers for the scene's life.
class Assets {
public:
    explicit Assets(std::filesystem::path dataDir = {}) : dataDir_(std::move(dataDir)) {}

    const std::filesystem::path& dataDir() const { return dataDir_; }
    std::filesystem::path fullPath(const std::string& relative) const { return dataDir_ / relative; }

    const Sprite* sprite(const std::string& path, ContentPlace from = {}, PictureHeader header = {}) {
        return intern(sprites_, path, from, std::move(header));
    }
    // A picture already named, or null.
    const Sprite* knownSprite(const std::string& path) const { return find(sprites_, path); }
    const SoundClip* sound(const std::string& path, ContentPlace from = {}, WavHeader header = {}) {
        return intern(sounds_, path, from, std::move(header));
    }
    const SoundClip* knownSound(const std::string& path) const { return find(sounds_, path); }
    const Font* font(const std::string& path, ContentPlace from = {}) { return intern(fonts_, path, from); }
    const Font* knownFont(const std::string& path) const { return find(fonts_, path); }

    Material& addMaterial(Material m) {
        auto name = m.name;
        auto& slot = materials_[name];
        slot = std::make_unique<Material>(std::move(m));
        return *slot;
    }
    const Material* material(const std::string& name) const { return find(materials_, name); }

    Clip& addClip(Clip c) {
        auto name = c.name;
        auto& slot = clips_[name];
        slot = std::make_unique<Clip>(std::move(c));
        return *slot;
    }
    const Clip* clip(const std::string& name) const { return find(clips_, name); }

    template <class F>
    void forEachSprite(F&& f) const { for (auto& [k, v] : sprites_) f(*v); }
    template <class F>
    void forEachSound(F&& f) const { for (auto& [k, v] : sounds_) f(*v); }
    template <class F>
    void forEachFont(F&& f) const { for (auto& [k, v] : fonts_) f(*v); }

private:
    template <class T, class... Read>
    static const T* intern(std::map<std::string, std::unique_ptr<T>>& table, const std::string& path, ContentPlace& from,
                           Read&&... read) {
        auto& slot = table[path];
        if (!slot) slot = std::make_unique<T>(T{path, std::move(from), std::forward<Read>(read)...});
        return slot.get();
    }
    template <class T>
    static const T* find(const std::map<std::string, std::unique_ptr<T>>& table, const std::string& name) {
        auto it = table.find(name);
        return it == table.end() ? nullptr : it->second.get();
    }

    std::filesystem::path dataDir_;
    std::map<std::string, std::unique_ptr<Sprite>> sprites_;
    std::map<std::string, std::unique_ptr<SoundClip>> sounds_;
    std::map<std::string, std::unique_ptr<Font>> fonts_;
    std::map<std::string, std::unique_ptr<Material>> materials_;
    std::map<std::string, std::unique_ptr<Clip>> clips_;
};

}  // namespace kq
