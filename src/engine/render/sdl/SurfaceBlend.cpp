#include "engine/render/sdl/SurfaceBlend.h"
#include <algorithm>
#include <cstring>

namespace engine {

namespace {

struct Texel {
    int r, g, b, a;
};

template <BlendSource F> inline Texel Unpack(uint32_t _v) {
    if constexpr (F == BlendSource::RgbaBytes) {
        // the bytes R, G, B, A read as one little-endian word
        _v = SDL_SwapLE32(_v);
        return {static_cast<int>(_v & 255), static_cast<int>((_v >> 8) & 255), static_cast<int>((_v >> 16) & 255),
                static_cast<int>(_v >> 24)};
    } else {
        return {static_cast<int>((_v >> 16) & 255), static_cast<int>((_v >> 8) & 255), static_cast<int>(_v & 255),
                static_cast<int>(_v >> 24)};
    }
}

inline uint32_t Pack(int _r, int _g, int _b, int _a) {
    return static_cast<uint32_t>(_a) << 24 | static_cast<uint32_t>(_r) << 16 | static_cast<uint32_t>(_g) << 8 |
           static_cast<uint32_t>(_b);
}

// One pixel at full alpha mod. SDL blends a byte-ordered picture and a word-ordered one with different
// roundings; both are kept.
template <BlendSource F> inline uint32_t Over(Texel _s, uint32_t _d) {
    const int dr = (_d >> 16) & 255, dg = (_d >> 8) & 255, db = _d & 255, da = _d >> 24, a = _s.a;
    if constexpr (F == BlendSource::RgbaBytes) {
        return Pack(dr + (((_s.r - dr) * a) >> 8), dg + (((_s.g - dg) * a) >> 8), db + (((_s.b - db) * a) >> 8),
                    a + (((255 - a) * da) >> 8));
    } else {
        const int rest = 255 - a;
        return Pack(((_s.r * a) >> 8) + ((dr * rest) >> 8), ((_s.g * a) >> 8) + ((dg * rest) >> 8),
                    ((_s.b * a) >> 8) + ((db * rest) >> 8), ((a * 255) >> 8) + ((da * rest) >> 8));
    }
}

// One pixel with the alpha scaled (below 255): the picture is premultiplied, then laid over.
inline uint32_t OverScaled(Texel _s, uint32_t _d, int _mod) {
    const int a = _s.a * _mod / 255, rest = 255 - a;
    const int dr = (_d >> 16) & 255, dg = (_d >> 8) & 255, db = _d & 255, da = _d >> 24;
    return Pack(_s.r * a / 255 + rest * dr / 255, _s.g * a / 255 + rest * dg / 255, _s.b * a / 255 + rest * db / 255,
                a + rest * da / 255);
}

template <BlendSource F> inline uint32_t Blend(uint32_t _s, uint32_t _d, int _mod) {
    const Texel t = Unpack<F>(_s);
    if (t.a == 0) return _d;
    if (_mod < 255) return OverScaled(t, _d, _mod);
    return t.a == 255 ? Pack(t.r, t.g, t.b, 255) : Over<F>(t, _d);
}

template <BlendSource F>
void BlendRows(SDL_Surface* _dst, const uint8_t* _src, int _srcPitch, int _x0, int _x1, int _y0, int _y1, int _sx,
               int _sy, int _mod) {
    // Panels and gradients repeat one colour along a row over a plain background: the last pixel's sum is
    // reused while both sides stay the same.
    uint32_t lastS = 0, lastD = 0, last = 0;
    bool have = false;
    for (int y = _y0; y < _y1; ++y) {
        const uint8_t* s = _src + static_cast<size_t>(y - _sy) * _srcPitch + static_cast<size_t>(_x0 - _sx) * 4;
        auto* d =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(_dst->pixels) + static_cast<size_t>(y) * _dst->pitch);
        for (int x = _x0; x < _x1; ++x, s += 4) {
            uint32_t sv;
            std::memcpy(&sv, s, 4);
            const uint32_t dv = d[x];
            if (!have || sv != lastS || dv != lastD) {
                lastS = sv;
                lastD = dv;
                last = Blend<F>(sv, dv, _mod);
                have = true;
            }
            d[x] = last;
        }
    }
}

} // namespace

void BlendOnto(SDL_Surface* _dst, const SDL_Rect& _clip, const uint8_t* _src, int _srcPitch, int _w, int _h,
               BlendSource _format, int _x, int _y, uint8_t _alphaMod) {
    if (!_dst || !_src || _w <= 0 || _h <= 0 || _alphaMod == 0) return;
    const int x0 = std::max({_x, _clip.x, 0}), y0 = std::max({_y, _clip.y, 0});
    const int x1 = std::min({_x + _w, _clip.x + _clip.w, _dst->w}),
              y1 = std::min({_y + _h, _clip.y + _clip.h, _dst->h});
    if (x0 >= x1 || y0 >= y1) return;
    if (_format == BlendSource::RgbaBytes)
        BlendRows<BlendSource::RgbaBytes>(_dst, _src, _srcPitch, x0, x1, y0, y1, _x, _y, _alphaMod);
    else
        BlendRows<BlendSource::ArgbWords>(_dst, _src, _srcPitch, x0, x1, y0, y1, _x, _y, _alphaMod);
}

} // namespace engine
