#pragma once
#include "engine/render/Fonts.h"

namespace shelllayout {
// Screen width over height in pixels.
inline float Aspect() {
    return engine::Screen::height > 0
               ? static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height)
               : 0.0f;
}
} // namespace shelllayout
