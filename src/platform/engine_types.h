#pragma once

#include "platform/registry.h"

namespace kq {

// Registers the engine's own elements (Label, Image, Button, PanelGroup, ClipPlayer, SoundPlayer) so content can
// put them on objects. Their fields are all optional.
void registerEngineTypes(Registry& registry);

}  // namespace kq
