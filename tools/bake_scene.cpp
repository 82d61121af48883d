// Bakes a content folder: parses its YAML files once into the folder's scene.baked, which the game reads at start
// instead of parsing (see src/platform/scene_bake.h). The build runs it on its own copy of the content.
//
//   kq_bake DIR
//
// A file that does not parse is left out with a note, and the build goes on: the game parses that file at start
// and reports it the way it always has. Exit status 1 only when the bake cannot be written.
#include <iostream>
#include <string>
#include <vector>

#include "platform/scene_bake.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kq_bake DIR\n";
        return 64;
    }
    std::vector<std::string> leftOut;
    const std::string error = kq::SceneBake::write(argv[1], leftOut);
    for (const auto& note : leftOut) std::cerr << "kq_bake: left out " << note << '\n';
    if (!error.empty()) {
        std::cerr << "kq_bake: " << error << '\n';
        return 1;
    }
    return 0;
}
