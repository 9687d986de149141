#pragma once
#include <cstdint>
#include <memory>

namespace engine::bake {

// A sprite's texels that are not clear: columns [x0, x1], rows [y0, y1] (x1 < 0 when it is wholly clear). The
// boxes of a few bands of rows side by side hold them all as well: a limb's outline, far tighter than one box.
struct SeenBox {
    static constexpr int kBands = 4;
    struct Band {
        int x0, x1, y0, y1;
    };
    int x0, x1, y0, y1;
    Band bands[kBands] = {};
    int bandCount = 0; // (none: the box is the one band)
};

// The seen box of the sprite _who (_pixels, _width x _height), kept from one bake to the next while _owner still
// owns it at _version (one that no shared pointer owns is looked over every time).
SeenBox SeenBoxOf(const void* _who, const std::weak_ptr<const void>& _owner, uint32_t _version, const uint8_t* _pixels,
                  int _width, int _height);

// A turned quad's frame: where its pixels fall in it and in the sprite.
struct TurnedQuad {
    float c0x, c0y, e1x, e1y, e3x, e3y, cross, hU, hV, uv0x, uv0y, du0, du1, dv0, dv1;
    int bx0, by0;
    const uint8_t* pixels;
    int width, height;
    SeenBox seen;
};

// The window (_x0, _y0: its place in the quad's pixel box, _w x _h) of a turned quad, worked out into _out (_w * 4
// bytes a row) with the very operations of the pixel-by-pixel loop, so the same bytes. _seen (2 * _h) gets the
// window's SeenColumns, found as the pixels are made. Only each row's seen columns are sure to be written: the rest
// of _out may keep what it held (a blend bounded by _seen never reads it).
void BakeTurned(const TurnedQuad& _q, int _x0, int _y0, int _w, int _h, const float _tint[3], uint8_t* _out,
                int32_t* _seen);

} // namespace engine::bake
