// The scene loader on a content folder (a copy of the shipped one) whose main scene is the input: it loads,
// or stops with a content error; nothing else.

#include <cstdint>
#include <string_view>

#include "app/game_types.h"
#include "app/runtime.h"
#include "fuzz_folder.h"
#include "platform/content_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const kq::Registry registry = [] {
        kq::Registry r;
        kavren::app::registerGameTypes(r);
        return r;
    }();
    const auto& content = kqfuzz::contentFolder();
    kqfuzz::writeFile(content / kavren::app::kSceneFile, {reinterpret_cast<const char*>(data), size});
    kqfuzz::QuietWorld world;
    try {
        (void)kavren::app::loadScene(registry, world.services(), content);
    } catch (const kq::ContentError&) {
    }
    return 0;
}
