#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>
#include <SDL2/SDL.h>
#include "engine/render/sdl/SdlDrawer.h"

// How the software drawer works out a sprite quad's pixels: upright quads from per-column and per-row taps (as
// pixels or runs), turned ones through the turned bake.
namespace engine {

namespace upright {

// Who owns a drawn sprite: a world quad's pointer counts no owner (its draw list holds the sprite), so caches keyed
// by address watch the owners instead. Empty for a sprite no shared pointer owns.
inline std::weak_ptr<const Sprite> OwnerOf(const SpritePtr& _sprite) {
    return _sprite.use_count() > 0 ? std::weak_ptr<const Sprite>(_sprite) : _sprite->weak_from_this();
}
// The texel pair a pixel samples between and the fraction of the way from the first to the second.
struct Tap {
    int ix, ix2;
    float tx;
};

// A column or row of an upright quad: its distance to the nearer edge, its tap, and whether it lies on texel
// centres inside the anti-aliased border (coverage exactly 1).
struct Axis {
    float d;
    Tap tap;
    bool plain = false;
    // Columns: how many from this one on lie inside the border between the same two texel columns (run), and as
    // many short of the first one on texel centres (runShort).
    int run = 0, runShort = 0;
};

// The tint of a quad: per channel as a factor and, for pixels on texel centres, as a table.
struct Tint {
    float factor[3];
    uint8_t table[3][256];
    bool white = true;
    explicit Tint(SDL_Color _col) : factor{_col.r / 255.0f, _col.g / 255.0f, _col.b / 255.0f} {
        for (int ch = 0; ch < 3; ++ch)
            for (int v = 0; v < 256; ++v) {
                table[ch][v] = static_cast<uint8_t>(std::min(255.0f, v * factor[ch] + 0.5f));
                white = white && table[ch][v] == v;
            }
    }
};

// The part of a quad's pixel box (placed at bx0, by0) that is worked out: columns x0 .. x0 + w, rows y0 .. y0 + h.
struct Window {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    bool Holds(const Window& _o) const {
        return _o.x0 >= x0 && _o.y0 >= y0 && _o.x0 + _o.w <= x0 + w && _o.y0 + _o.h <= y0 + h;
    }
};

// A sprite's columns and rows along an upright quad (false, and both empty, when the quad is turned); rows only
// from _rowFrom to _rowTo. _lanes: 8 entries at a time.
bool UprightAxes(const Sprite& _sp, const Vector2* _c, const Vector2* _uv, int _bx0, int _by0, int _w, int _h,
                 float _cross, int _rowFrom, int _rowTo, bool _lanes, std::vector<Axis>& _cols,
                 std::vector<Axis>& _rows);
// Every column one texel column of the sprite, in order, untinted.
bool PlainColumns(const std::vector<Axis>& _cols, SDL_Color _col);
// std::lround of a key's value, without a call.
int32_t Nearest(float _v);
// The window of the sprite mapped onto the parallelogram _c into _out; true when _seen got its seen columns too.
bool BakeQuad(const SpritePtr& _sprite, const Vector2* _c, const Vector2* _uv, int _bx0, int _by0, const Window& _win,
              float _cross, SDL_Color _col, const std::vector<Axis>& _cols, const std::vector<Axis>& _rows,
              bool _shortcuts, SdlDrawer::PixelBytes& _out, std::vector<int32_t>& _seen);
// The window of a quad whose columns are the sprite's own.
void BakePlainColumns(const Sprite& _sp, const std::vector<Axis>& _cols, const std::vector<Axis>& _rows,
                      const Window& _win, bool _shortcuts, SdlDrawer::PixelBytes& _out);
// Every pixel of a window _w wide at full alpha.
bool Opaque(const SdlDrawer::PixelBytes& _pixels, const std::vector<int32_t>& _seen, int _w);
} // namespace upright

// What the rows of upright quads are made of, kept per column layout: the sprite, its tint and the columns' texel
// pairs (each group of columns between the same two, inside the border or not). A quad that moves by part of a
// pixel is baked anew, yet its columns mostly fall as before, so its rows take the plans made for earlier bakes.
struct UprightPlans {
    using Tint = upright::Tint;
    using Axis = upright::Axis;
    // A constant run, or a stretch of pixels sampled (with the runs inside it patched in).
    struct Part {
        uint32_t from, to, colour;
        bool constant;
        uint32_t patchFirst = 0, patchEnd = 0;
    };
    struct Patch {
        uint32_t from, to, colour;
    };
    // side by side columns between the same two texel columns, all inside the border or none
    struct Group {
        uint32_t from, to;
        int ix, ix2;
        bool inside;
        bool operator==(const Group&) const = default;
    };
    struct Plan {
        int ix2 = -1;
        uint32_t partFirst = 0, partEnd = 0;
        // the columns with a texel of any alpha around them: those outside sample to clear pixels
        uint32_t litFrom = 0, litTo = 0;
        // the groups of those columns
        uint32_t litFirst = 0, litEnd = 0;
        // whether those and the parts are made (runs need no lit columns, a row wholly clear as pixels no parts), and
        // whether the parts cover the lit groups alone (the pixel form's: the runs form makes them anew)
        bool lit = false, parts = false, litParts = false;
    };
    struct Layout {
        std::weak_ptr<const Sprite> sprite;
        uint32_t version = 0, tint = 0;
        std::vector<Group> groups;
        std::vector<Plan> plans; // per texel row and whether the row lies inside the border (ix2 -1: not made)
        std::vector<Part> parts;
        std::vector<Patch> patches;
        std::vector<uint8_t> rowLit; // per texel row: 0 not looked at yet, 1 wholly clear, 2 not
        long lastUsed = 0;
    };
    std::unordered_map<size_t, Layout> layouts;
    // dropped layouts, whose nodes and vectors new ones fill again
    std::vector<std::unordered_map<size_t, Layout>::node_type> spare;
    long frame = 0;
    // a bake's own: its columns' fractions, distances, texel columns and groups, and the texels around each column (for
    // the stretches of the plan in use; kBatch to spare, as stretches are sampled 8 at a time)
    std::vector<float> tx, d;
    std::vector<int32_t> ix, ix2;
    std::vector<Group> groups;
    std::vector<uint32_t> texels[4];
    std::vector<uint8_t> scratch;
    struct Piece {
        uint32_t from, to, colour;
        bool run;
    };
    std::vector<Piece> pieces;
    std::vector<Axis> cols, rows; // a bake's upright axes
    // the tints of the last few colours baked (a table each, too dear to fill for every bake)
    std::vector<std::pair<uint32_t, Tint>> tints;
    const Tint& TintFor(SDL_Color _col) {
        const uint32_t rgb = (_col.r << 16) | (_col.g << 8) | _col.b;
        for (const auto& [key, tint] : tints)
            if (key == rgb) return tint;
        if (tints.size() == kTints) tints.erase(tints.begin());
        return tints.emplace_back(rgb, Tint(_col)).second;
    }
    static constexpr size_t kTints = 8;
};

namespace upright {
// The window's rows of an upright quad into a buffer of its pixels (with each row's seen columns), or as runs.
void BakeRows(const SpritePtr& _sp, const Window& _win, SDL_Color _col, const std::vector<Axis>& _cols,
              const std::vector<Axis>& _rows, UprightPlans& _plans, SdlDrawer::PixelBytes& _out,
              std::vector<int32_t>& _seen);
void BakeRows(const SpritePtr& _sp, const Window& _win, SDL_Color _col, const std::vector<Axis>& _cols,
              const std::vector<Axis>& _rows, UprightPlans& _plans, SdlDrawer::Runs& _out);
} // namespace upright

} // namespace engine
