#pragma once
#include <vector>
#include "engine/ui/Graphic.h"

namespace engine {

// One drawn widget of the latest layout pass, in draw order (back to front).
struct UiEntry {
    Graphic* graphic = nullptr;
    GameObject* object = nullptr;
    UiDrawContext ctx;
};

const std::vector<UiEntry>& UiFrameEntries();

} // namespace engine
