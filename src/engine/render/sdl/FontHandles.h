#pragma once
#include <string>
#include <vector>
#include <SDL2/SDL_ttf.h>

namespace engine {

// The opened SDL_ttf font for a language key at a pixel size (cached; nullptr when no font file
// was found). When a text has characters the language's font lacks, ResolveFontKey picks
// another language font that has them all.
TTF_Font* OpenFontFor(const std::string& _fontKey, int _pixelSize);
std::string ResolveFontKey(const std::string& _utf8, const std::string& _fontKey);
int FontPixelSize(float _size);

// A piece of a text drawn with one font. Scripts that the language's font lacks (digits and
// punctuation in the Thai face, say) get their own run in a font that has them.
struct FontRun {
    std::string text;
    std::string fontKey;
};
std::vector<FontRun> SplitFontRuns(const std::string& _utf8, const std::string& _fontKey);

} // namespace engine
