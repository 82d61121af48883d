#pragma once

#include <map>
#include <string>

#include "platform/assets.h"
#include "platform/scene.h"
#include "platform/scene_loader_node_reader.h"

namespace kq::loading {

// Reads the scene's materials and clips into its assets, and later hands each clip player its clips' marked
// moments as actions on the components they call.
class ClipLoader {
public:
    explicit ClipLoader(SceneLinks& links) : links_(links) {}

    void loadMaterial(const File& f, const YamlNode& n);
    void loadClip(const File& f, const YamlNode& n);

    // A clip player's clips may move objects and call operations on its object or below, so this waits until
    // every object and component exists and every clip player has its clips.
    void bindEvents(Scene& scene);

private:
    struct Source {
        const File* file;
        int line;
    };

    // Clip and material names are global to the scene, so a second use of one is a mistake.
    template <class Lookup>
    std::string uniqueName(const File& f, const YamlNode& n, const std::string& what, Lookup taken);
    Clip::Track loadTrack(const File& f, const YamlNode& n, const Clip& clip);
    Clip::Event loadEvent(const File& f, const YamlNode& n, const Clip& clip);

    SceneLinks& links_;
    std::map<std::string, Source> sources_;  // where each clip is declared, for messages
};

}  // namespace kq::loading
