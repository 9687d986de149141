#pragma once
#include <string>
#include <vector>
#include "engine/util/Vector.h"

namespace engine {

// Fonts per text language ("kr", "eng", "jp", "chi", "rus", "tai", "ger"), found at their usual paths or with
// fontconfig among the Noto families. Measuring works headless too (SDL_ttf needs no window).
class Fonts {
public:
    // The font file used for a language key (empty key = Latin default).
    static std::string FontFileFor(const std::string& _fontKey);
    // Pixel size of one line of plain UTF-8 text.
    static Vector2 Measure(const std::string& _utf8, const std::string& _fontKey, float _size);
    static float LineHeight(const std::string& _fontKey, float _size);
    // Breaks text into lines no wider than _maxWidth (at spaces; CJK and Thai may break between
    // characters); explicit "\n" always breaks.
    static std::vector<std::string> WrapLines(const std::string& _utf8, const std::string& _fontKey, float _size,
                                              float _maxWidth);
};

// The screen in pixels (the window's drawable size, or the headless size).
class Screen {
public:
    static inline int width = 1280;
    static inline int height = 720;
    static inline bool keepAwake = false;
    static inline bool landscape = true;
    static inline float dpi = 160;
};

} // namespace engine
