#pragma once
#include <cstdint>

// 32-byte vectors pass only between functions inlined into one another, never across a call of another unit
#pragma GCC diagnostic ignored "-Wpsabi"

namespace engine::bake {

// Pixels sampled together, a pixel in each lane.
constexpr int kBatch = 8;
using F8 = float __attribute__((vector_size(32)));
using I8 = int32_t __attribute__((vector_size(32)));
using U8 = uint32_t __attribute__((vector_size(32)));

// The bilinear sample of a sprite for a pixel in each lane (premultiplied, tinted, the coverage as alpha), with the
// same operations in the same order per pixel as the one-pixel form, so the same bits. _t: the four texels (top
// left, top right, bottom left, bottom right); the result is the pixel's bytes R, G, B, A as a little-endian word.
[[gnu::always_inline]] inline U8 SampleWords(const U8 (&_t)[4], const F8& tx, const F8& ty, const F8& cov,
                                             const float _tint[3]) {
    const F8 w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    F8 sr = {}, sg = {}, sb = {}, sa = {};
    for (int k = 0; k < 4; ++k) {
        // as signed words: the bytes convert to the same floats in one step (unsigned words take two)
        const I8 v = reinterpret_cast<const I8&>(_t[k]);
        const F8 pa = __builtin_convertvector(v >> 24 & 255, F8) * w[k];
        sr += __builtin_convertvector(v & 255, F8) * pa;
        sg += __builtin_convertvector((v >> 8) & 255, F8) * pa;
        sb += __builtin_convertvector((v >> 16) & 255, F8) * pa;
        sa += pa;
    }
    const F8 a = sa > 0 ? sa : F8{} + 1;
    F8 vr = sr / a * _tint[0] + 0.5f, vg = sg / a * _tint[1] + 0.5f, vb = sb / a * _tint[2] + 0.5f;
    vr = vr < 255.0f ? vr : F8{} + 255;
    vg = vg < 255.0f ? vg : F8{} + 255;
    vb = vb < 255.0f ? vb : F8{} + 255;
    const U8 r = __builtin_convertvector(__builtin_convertvector(vr, I8), U8),
             g = __builtin_convertvector(__builtin_convertvector(vg, I8), U8),
             b = __builtin_convertvector(__builtin_convertvector(vb, I8), U8);
    F8 al = sa * cov + 0.5f;
    al = al < 255.0f ? al : F8{} + 255;
    const U8 alpha = __builtin_convertvector(__builtin_convertvector(al, I8), U8);
    const U8 colour = (sa > 0) ? (r | g << 8 | b << 16) : U8{};
    return colour | alpha << 24;
}

} // namespace engine::bake
