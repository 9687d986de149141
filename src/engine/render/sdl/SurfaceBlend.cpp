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

// Two pixels at a time in 16-bit lanes (one SSE2 register on x86-64), the same integer sums as the pixel
// forms above: d + ((s - d) * a >> 8) is (d * (256 - a) + s * a) >> 8, and x / 255 for x up to 255 * 255 is
// (x + 1 + (x >> 8)) >> 8, so every lane stays within 16 bits.
using U8x8 = uint8_t __attribute__((vector_size(8)));
using U8x16 = uint8_t __attribute__((vector_size(16)));
using U32x4 = uint32_t __attribute__((vector_size(16)));
using U16x8 = uint16_t __attribute__((vector_size(16)));

inline U16x8 Splat(uint16_t _v) { return U16x8{} + _v; }
inline U16x8 Div255(U16x8 _x) { return (_x + 1 + (_x >> 8)) >> 8; }

// Lanes 3 and 7 (each pixel's alpha once the picture is in the target's B, G, R, A order).
constexpr U16x8 kAlphaLane = {0, 0, 0, 0xffff, 0, 0, 0, 0xffff};

template <BlendSource F> inline U16x8 Widen(const uint8_t* _p) {
    U8x8 b;
    std::memcpy(&b, _p, 8);
    U16x8 w = __builtin_convertvector(b, U16x8);
    if constexpr (F == BlendSource::RgbaBytes) w = __builtin_shuffle(w, U16x8{2, 1, 0, 3, 6, 5, 4, 7});
    return w;
}

inline U16x8 Select(U16x8 _mask, U16x8 _yes, U16x8 _no) { return (_yes & _mask) | (_no & ~_mask); }

template <BlendSource F> inline void Blend2(const uint8_t* _s, uint32_t* _d, int _mod) {
    const U16x8 s = Widen<F>(_s);
    const U16x8 d = Widen<BlendSource::ArgbWords>(reinterpret_cast<const uint8_t*>(_d));
    const U16x8 sa = __builtin_shuffle(s, U16x8{3, 3, 3, 3, 7, 7, 7, 7});
    const U16x8 clear = (U16x8)(sa == 0);
    U16x8 out;
    if (_mod < 255) {
        const U16x8 a = Div255(sa * static_cast<uint16_t>(_mod)), rest = 255 - a;
        const U16x8 colour = Div255(s * a) + Div255(rest * d);
        const U16x8 alpha = a + Div255(rest * d);
        out = Select(kAlphaLane, alpha, colour);
    } else {
        U16x8 blended;
        if constexpr (F == BlendSource::RgbaBytes) {
            const U16x8 colour = (d * (256 - sa) + s * sa) >> 8;
            const U16x8 alpha = sa + (((255 - sa) * d) >> 8);
            blended = Select(kAlphaLane, alpha, colour);
        } else {
            const U16x8 rest = 255 - sa;
            const U16x8 colour = ((s * sa) >> 8) + ((d * rest) >> 8);
            const U16x8 alpha = ((sa * 255) >> 8) + ((d * rest) >> 8);
            blended = Select(kAlphaLane, alpha, colour);
        }
        const U16x8 opaque = (U16x8)(sa == 255);
        out = Select(opaque, s | kAlphaLane, blended);
    }
    out = Select(clear, d, out);
    const U8x8 packed = __builtin_convertvector(out & 255, U8x8);
    std::memcpy(_d, &packed, 8);
}

template <BlendSource F>
void BlendRows(SDL_Surface* _dst, const uint8_t* _src, int _srcPitch, int _x0, int _x1, int _y0, int _y1, int _sx,
               int _sy, int _mod) {
    for (int y = _y0; y < _y1; ++y) {
        const uint8_t* s = _src + static_cast<size_t>(y - _sy) * _srcPitch + static_cast<size_t>(_x0 - _sx) * 4;
        auto* d =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(_dst->pixels) + static_cast<size_t>(y) * _dst->pitch);
        int x = _x0;
        for (; x + 4 <= _x1; x += 4, s += 16) {
            uint32_t alphaOr = 0, alphaAnd = 0xffffffffu;
            for (int k = 0; k < 4; ++k) {
                alphaOr |= s[k * 4 + 3];
                alphaAnd &= s[k * 4 + 3];
            }
            // wholly clear stretches (the most of most pictures) leave the target as it is
            if (alphaOr == 0) continue;
            if (alphaAnd == 255 && _mod == 255) {
                // opaque: the pixels themselves, in the target's order
                if constexpr (F == BlendSource::ArgbWords) {
                    std::memcpy(&d[x], s, 16);
                } else {
                    // red and blue change places (word shifts: SSE2 has no byte shuffle)
                    U32x4 v;
                    std::memcpy(&v, s, 16);
                    v = (v & 0xff00ff00u) | ((v >> 16) & 0xffu) | ((v & 0xffu) << 16);
                    std::memcpy(&d[x], &v, 16);
                }
                continue;
            }
            Blend2<F>(s, &d[x], _mod);
            Blend2<F>(s + 8, &d[x + 2], _mod);
        }
        for (; x < _x1; ++x, s += 4) {
            uint32_t sv;
            std::memcpy(&sv, s, 4);
            d[x] = Blend<F>(sv, d[x], _mod);
        }
    }
}

// Every form above, for one colour, is out = ((d * mul + add) >> 8) + base per channel (the scaled form with
// Div255 as its own step): the constants are worked out once and 4 pixels (16 lanes of 16 bits) go at a time.
using U16x16 = uint16_t __attribute__((vector_size(32)));

struct SpanSums {
    U16x16 mul, add, base;
    bool scaled = false;
};

inline uint32_t SpanPixel(uint32_t _px, const SpanSums& _k) {
    uint32_t out = 0;
    for (int ch = 0; ch < 4; ++ch) {
        const uint32_t v = (_px >> (ch * 8)) & 255;
        uint32_t r;
        if (_k.scaled) {
            const uint32_t x = v * _k.mul[ch];
            r = ((x + 1 + (x >> 8)) >> 8) + _k.base[ch];
        } else {
            r = ((v * _k.mul[ch] + _k.add[ch]) >> 8) + _k.base[ch];
        }
        out |= (r & 255) << (ch * 8);
    }
    return out;
}

__attribute__((target_clones("avx2", "default"))) void BlendSpanRow(uint32_t* _d, int _n, const SpanSums& _k) {
    int i = 0;
    for (; i + 4 <= _n; i += 4) {
        U8x16 b;
        std::memcpy(&b, _d + i, 16);
        const U16x16 d = __builtin_convertvector(b, U16x16);
        U16x16 out;
        if (_k.scaled) {
            const U16x16 x = d * _k.mul;
            out = ((x + 1 + (x >> 8)) >> 8) + _k.base;
        } else {
            out = ((d * _k.mul + _k.add) >> 8) + _k.base;
        }
        const U8x16 packed = __builtin_convertvector(out, U8x16);
        std::memcpy(_d + i, &packed, 16);
    }
    for (; i < _n; ++i)
        _d[i] = SpanPixel(_d[i], _k);
}

} // namespace

void BlendSpan(SDL_Surface* _dst, const SDL_Rect& _clip, const uint8_t _rgba[4], int _x, int _y, int _n,
               uint8_t _alphaMod) {
    if (!_dst || _n <= 0 || _alphaMod == 0 || _rgba[3] == 0) return;
    if (_y < std::max(_clip.y, 0) || _y >= std::min(_clip.y + _clip.h, _dst->h)) return;
    const int x0 = std::max({_x, _clip.x, 0}), x1 = std::min({_x + _n, _clip.x + _clip.w, _dst->w});
    if (x0 >= x1) return;
    auto* d =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(_dst->pixels) + static_cast<size_t>(_y) * _dst->pitch) + x0;
    const int n = x1 - x0;
    uint32_t texel;
    std::memcpy(&texel, _rgba, 4);
    const Texel t = Unpack<BlendSource::RgbaBytes>(texel);
    if (_alphaMod == 255 && t.a == 255) {
        std::fill(d, d + n, Pack(t.r, t.g, t.b, 255));
        return;
    }
    // lanes in the target's byte order: B, G, R, A; rows of one run mostly repeat the last colour
    thread_local uint32_t lastTexel = 0;
    thread_local int lastMod = -1;
    thread_local SpanSums k;
    if (texel == lastTexel && _alphaMod == lastMod) {
        BlendSpanRow(d, n, k);
        return;
    }
    lastTexel = texel;
    lastMod = _alphaMod;
    k = SpanSums{};
    const int colour[4] = {t.b, t.g, t.r, 0};
    if (_alphaMod < 255) {
        const int a = t.a * _alphaMod / 255, rest = 255 - a;
        k.scaled = true;
        for (int l = 0; l < 16; ++l) {
            k.mul[l] = static_cast<uint16_t>(rest);
            k.add[l] = 0;
            k.base[l] = static_cast<uint16_t>(l % 4 == 3 ? a : colour[l % 4] * a / 255);
        }
    } else {
        for (int l = 0; l < 16; ++l) {
            const bool alpha = l % 4 == 3;
            k.mul[l] = static_cast<uint16_t>(alpha ? 255 - t.a : 256 - t.a);
            k.add[l] = static_cast<uint16_t>(alpha ? 0 : colour[l % 4] * t.a);
            k.base[l] = static_cast<uint16_t>(alpha ? t.a : 0);
        }
    }
    BlendSpanRow(d, n, k);
}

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
