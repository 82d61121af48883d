#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/scene.h"

// Clicks the buttons at these paths in order, as a player's taps would. False (and a line on standard error,
// signed by `program`) when one is missing or does not take the click.
inline bool clickAll(kq::Scene& scene, const std::vector<std::string>& paths, const char* program) {
    bool all = true;
    for (const auto& path : paths) {
        kq::Object* o = scene.find(path);
        kq::Button* button = o != nullptr ? o->get<kq::Button>() : nullptr;
        if (button == nullptr || !button->click()) {
            std::fprintf(stderr, "%s: no button to click at %s\n", program, path.c_str());
            all = false;
        }
    }
    return all;
}
