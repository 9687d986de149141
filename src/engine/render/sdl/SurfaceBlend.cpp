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

// N pixels at a time, the same integer sums as the pixel forms above. Each pixel word is split into its even
// bytes (B, R) and odd bytes (G, A) in 16-bit lanes, so no widening or packing is needed: a sum whose result is
// x >> 8 is read from the even lanes as x >> 8 and from the odd ones as x & 0xff00, already in place.
// d + ((s - d) * a >> 8) is (d * (256 - a) + s * a) >> 8, and x / 255 for x up to 255 * 255 is
// (x + 1 + (x >> 8)) >> 8, so every lane stays within 16 bits.
// Every step is inlined into its kernel, so it is compiled for that kernel's processor (a wide vector passed
// between functions built for different processors would not survive the call).
#define BLEND_INLINE inline __attribute__((always_inline))
// (the warning that a wide vector would cross a call differently is moot for steps always inlined; GCC gives
// it at the end of the file)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

template <int N> struct Lanes;
template <> struct Lanes<4> {
    using U32 = uint32_t __attribute__((vector_size(16)));
    using I32 = int32_t __attribute__((vector_size(16)));
    using U16 = uint16_t __attribute__((vector_size(16)));
};
template <> struct Lanes<8> {
    using U32 = uint32_t __attribute__((vector_size(32)));
    using I32 = int32_t __attribute__((vector_size(32)));
    using U16 = uint16_t __attribute__((vector_size(32)));
};

template <int N> using U32v = typename Lanes<N>::U32;
template <int N> using U16v = typename Lanes<N>::U16;

template <int N> BLEND_INLINE U32v<N> Load(const void* _p) {
    U32v<N> v;
    std::memcpy(&v, _p, sizeof v);
    return v;
}
template <int N> BLEND_INLINE void Store(void* _p, U32v<N> _v) { std::memcpy(_p, &_v, sizeof _v); }

template <int N> BLEND_INLINE U32v<N> Select(typename Lanes<N>::I32 _mask, U32v<N> _yes, U32v<N> _no) {
    return _mask != 0 ? _yes : _no;
}

// Whether any pixel of _v is seen (alpha above 0) and whether all are opaque.
struct Alphas {
    bool any, all;
};
template <int N> BLEND_INLINE Alphas AlphasOf(U32v<N> _v) {
    const U32v<N> alpha = U32v<N>{} + 0xff000000u;
#if defined(__x86_64__) || defined(__i386__)
    if constexpr (N == 8) {
        // one test gives both (only ever inlined into the AVX2 kernels): ZF when no alpha bit is set, CF when
        // every one is
        bool none, all;
        asm("vptest %2, %3" : "=@ccz"(none), "=@ccc"(all) : "x"(alpha), "x"(_v));
        return {!none, all};
    }
#endif
    uint64_t w[N / 2];
    const U32v<N> m = _v & alpha;
    std::memcpy(w, &m, sizeof w);
    uint64_t orred = 0, anded = ~uint64_t{0};
    for (int i = 0; i < N / 2; ++i) {
        orred |= w[i];
        anded &= w[i];
    }
    return {orred != 0, anded == 0xff000000ff000000u};
}

// The picture's pixels in the target's B, G, R, A byte order (red and blue change places for byte pictures).
template <BlendSource F, int N> BLEND_INLINE U32v<N> InTargetOrder(U32v<N> _v) {
    if constexpr (F == BlendSource::RgbaBytes) {
        if constexpr (N == 8) {
            // one byte shuffle in the AVX2 kernels
            using B = uint8_t __attribute__((vector_size(32)));
            const B order = {2,  1,  0,  3,  6,  5,  4,  7,  10, 9,  8,  11, 14, 13, 12, 15,
                             18, 17, 16, 19, 22, 21, 20, 23, 26, 25, 24, 27, 30, 29, 28, 31};
            return (U32v<N>)__builtin_shuffle((B)_v, order);
        }
        return (_v & 0xff00ff00u) | ((_v >> 16) & 0xffu) | ((_v & 0xffu) << 16);
    } else {
        return _v;
    }
}

template <int N> BLEND_INLINE U16v<N> Div255(U16v<N> _x) { return (_x + 1 + (_x >> 8)) >> 8; }
// Div255 of an odd lane, left in the high byte.
template <int N> BLEND_INLINE U16v<N> Div255High(U16v<N> _x) { return (_x + 1 + (_x >> 8)) & 0xff00; }

// The bytes of _v picked by their index within each 16-byte half (Z: a zero). Only inlined into the AVX2 kernels.
using Bytes32 = uint8_t __attribute__((vector_size(32)));
constexpr uint8_t Z = 0x80;
BLEND_INLINE U32v<8> PickBytes(U32v<8> _v, Bytes32 _order) {
    return (U32v<8>)__builtin_ia32_pshufb256((__v32qi)_v, (__v32qi)_order);
}

// Each pixel's alpha in both its 16-bit lanes (one byte shuffle in the AVX2 kernels).
template <int N> BLEND_INLINE U16v<N> AlphaPairs(U32v<N> _s) {
    if constexpr (N == 8) {
        return (U16v<N>)PickBytes(_s, Bytes32{3, Z, 3, Z, 7, Z, 7, Z, 11, Z, 11, Z, 15, Z, 15, Z,
                                              3, Z, 3, Z, 7, Z, 7, Z, 11, Z, 11, Z, 15, Z, 15, Z});
    }
    const U32v<N> sa = _s >> 24;
    return (U16v<N>)(sa | (sa << 16));
}

// N pixels (_s already in the target's order) laid over _d, with the alpha scaled by _mod when Scaled.
template <BlendSource F, int N, bool Scaled> BLEND_INLINE U32v<N> BlendLanes(U32v<N> _s, U32v<N> _d, int _mod) {
    using U16 = U16v<N>;
    const U16 se = (U16)(_s & 0x00ff00ffu), de = (U16)(_d & 0x00ff00ffu);
    const U16 so = (U16)((_s >> 8) & 0x00ff00ffu), dOdd = (U16)((_d >> 8) & 0x00ff00ffu);
    U16 a = AlphaPairs<N>(_s);
    if constexpr (Scaled) {
        // a clear pixel gives d back by itself: a is 0 and d * 255 / 255 is d
        a = Div255<N>(a * static_cast<uint16_t>(_mod));
        const U16 rest = 255 - a;
        // the picture's own alpha reads as 255, so a * 255 / 255 = a lands in the alpha byte
        const U16 so255 = (U16)((U32v<N>)so | 0x00ff0000u);
        const U16 even = Div255<N>(se * a) + Div255<N>(de * rest);
        const U16 odd = Div255High<N>(so255 * a) + Div255High<N>(dOdd * rest);
        return (U32v<N>)even | (U32v<N>)odd;
    } else {
        U32v<N> out;
        if constexpr (F == BlendSource::RgbaBytes) {
            // colour: (d * (256 - a) + s * a) >> 8; alpha: (da * (255 - a) + 256 * a) >> 8, a + ((255 - a) * da >> 8)
            const U16 keep = 256 - a;
            const U16 even = (de * keep + se * a) >> 8;
            U32v<N> green;
            if constexpr (N == 8) {
                green = PickBytes(_s, Bytes32{1, Z, Z, Z, 5, Z, Z, Z, 9, Z, Z, Z, 13, Z, Z, Z,
                                              1, Z, Z, Z, 5, Z, Z, Z, 9, Z, Z, Z, 13, Z, Z, Z});
            } else {
                green = (U32v<N>)so & 0xffffu;
            }
            const U16 so256 = (U16)(green | 0x01000000u);
            const U16 keepOdd = keep - (U16)(U32v<N>{} + 0x00010000u);
            const U16 odd = (dOdd * keepOdd + so256 * a) & 0xff00;
            out = (U32v<N>)even | (U32v<N>)odd;
        } else {
            // every byte: (s * a >> 8) + (d * (255 - a) >> 8), with the picture's alpha read as 255
            const U16 rest = 255 - a;
            const U16 so255 = (U16)((U32v<N>)so | 0x00ff0000u);
            const U16 even = ((se * a) >> 8) + ((de * rest) >> 8);
            const U16 odd = ((so255 * a) & 0xff00) + ((dOdd * rest) & 0xff00);
            out = (U32v<N>)even | (U32v<N>)odd;
        }
        out = Select<N>((U32v<N>)a == 0x00ff00ffu, _s, out);
        return Select<N>((U32v<N>)a == 0, _d, out);
    }
}

// One step of N pixels: wholly clear stretches (the most of most pictures) leave the target as it is, opaque
// ones are the pixels themselves.
template <BlendSource F, int N, bool Scaled> BLEND_INLINE void Step(const uint8_t* _s, uint32_t* _d, int _mod) {
    const U32v<N> s = Load<N>(_s);
    const Alphas alphas = AlphasOf<N>(s);
    if (!alphas.any) return;
    if (!Scaled && alphas.all) {
        Store<N>(_d, InTargetOrder<F, N>(s));
        return;
    }
    Store<N>(_d, BlendLanes<F, N, Scaled>(InTargetOrder<F, N>(s), Load<N>(_d), _mod));
}

// The last _n (1 to N - 1) pixels of a row, as one step over N pixels of the target: the picture's pixels past
// them read as clear, so those of the target are written back as they were. (Only inlined into the AVX2 kernels,
// whose masked load reads none of the picture past its row.)
template <BlendSource F, int N, bool Scaled>
BLEND_INLINE void LastStep(const uint8_t* _s, uint32_t* _d, int _n, int _mod) {
    static_assert(N == 8);
    using I32 = typename Lanes<N>::I32;
    const I32 inside = I32{0, 1, 2, 3, 4, 5, 6, 7} < _n;
    U32v<N> s;
    asm("vpmaskmovd %[from], %[inside], %[s]"
        : [s] "=x"(s)
        : [inside] "x"(inside), [from] "m"(*(const uint8_t(*)[N * 4]) _s));
    if (!AlphasOf<N>(s).any) return;
    Store<N>(_d, BlendLanes<F, N, Scaled>(InTargetOrder<F, N>(s), Load<N>(_d), _mod));
}

// Asks for the cache lines of _bytes from _p (to be written when Write).
template <int Write> inline void Prefetch(const uint8_t* _p, size_t _bytes) {
    for (size_t b = 0; b < _bytes; b += 64)
        __builtin_prefetch(_p + b, Write);
    __builtin_prefetch(_p + _bytes - 1, Write);
}

// Columns [_from, _to) of a target row _d (_width long) from the picture's pixels at _s.
template <BlendSource F, int N, bool Scaled>
BLEND_INLINE void RowSteps(const uint8_t* _s, uint32_t* _d, int _from, int _to, int _width, int _mod) {
    int x = _from;
    for (; x + N <= _to; x += N, _s += N * 4)
        Step<F, N, Scaled>(_s, &_d[x], _mod);
    if constexpr (N > 4) {
        // a step's worth of the target's row is there to be read and written back
        if (x < _to && x + N <= _width) {
            LastStep<F, N, Scaled>(_s, &_d[x], _to - x, _mod);
            return;
        }
        if (x + 4 <= _to) {
            Step<F, 4, Scaled>(_s, &_d[x], _mod);
            x += 4;
            _s += 16;
        }
    }
    for (; x < _to; ++x, _s += 4) {
        uint32_t sv;
        std::memcpy(&sv, _s, 4);
        _d[x] = Blend<F>(sv, _d[x], _mod);
    }
}

struct RowsJob {
    SDL_Surface* dst;
    const uint8_t* src;
    int srcPitch, x0, x1, y0, y1, sx, sy, mod;
    const int32_t* seen; // null: every column of every row may show
    int seenX;
};

// How many rows ahead a picture's rows are asked for: a row of a limb is a few steps, far quicker than its lines
// come from memory, so the row below would still be on its way.
constexpr int kRowsAhead = 4;

template <BlendSource F, int N, bool Scaled> BLEND_INLINE void Rows(const RowsJob& _j) {
    const int mod = _j.mod, srcPitch = _j.srcPitch, pitch = _j.dst->pitch, width = _j.dst->w, height = _j.dst->h;
    auto* pixels = static_cast<uint8_t*>(_j.dst->pixels);
    // (held here: the job could alias the pixels written, so its fields would be read again at every row)
    const int x0 = _j.x0, x1 = _j.x1, y0 = _j.y0, y1 = _j.y1, sx = _j.sx, sy = _j.sy, seenAt = _j.sx - _j.seenX;
    const uint8_t* const src = _j.src;
    const int32_t* const seenRows = _j.seen;
    // the columns row _y shows (the clear ends of a row are not even read); false when none
    const auto span = [&](int _y, int& _from, int& _to) {
        _from = x0;
        _to = x1;
        if (seenRows) {
            const int32_t* seen = &seenRows[static_cast<size_t>(_y - sy) * 2];
            _from = std::max(_from, seenAt + seen[0]);
            _to = std::min(_to, seenAt + seen[1]);
        }
        return _from < _to;
    };
    const auto target = [&](int _y, int _x) {
        return pixels + static_cast<size_t>(_y) * pitch + static_cast<size_t>(_x) * 4;
    };
    const auto source = [&](int _y, int _x) {
        return src + static_cast<size_t>(_y - sy) * srcPitch + static_cast<size_t>(_x - sx) * 4;
    };
    // rows lie far apart, so no prefetcher guesses them in time: the lines of the row kRowsAhead below are asked for
    // now, those of the first rows before any is laid
    const auto askFor = [&](int _y) {
        int from, to;
        if (!span(_y, from, to)) return;
        const size_t bytes = static_cast<size_t>(to - from) * 4;
        Prefetch<1>(target(_y, from), bytes);
        Prefetch<0>(source(_y, from), bytes);
    };
    for (int y = y0 + 1; y < std::min(y0 + kRowsAhead, y1); ++y)
        askFor(y);
    for (int y = y0; y < y1; ++y) {
        int from, to;
        const bool shows = span(y, from, to);
        if (y + kRowsAhead < y1) askFor(y + kRowsAhead);
        if (!shows) continue;
        // a caller that lays one row a call mostly lays the one below next
        if (y + 1 == y1 && y + 1 < height) Prefetch<1>(target(y + 1, from), static_cast<size_t>(to - from) * 4);
        RowSteps<F, N, Scaled>(source(y, from), reinterpret_cast<uint32_t*>(target(y, 0)), from, to, width, mod);
    }
}

template <BlendSource F, int N> BLEND_INLINE void BlendRows(const RowsJob& _j) {
    if (_j.mod < 255)
        Rows<F, N, true>(_j);
    else
        Rows<F, N, false>(_j);
}

// Every form above, for one colour, is out = ((d * mul + add) >> 8) per channel at full alpha mod (the alpha's
// own base folded into add as base * 256), and Div255(d * mul) + base when scaled: the constants are worked out
// once per colour, in the target's channel order.
struct SpanSums {
    uint16_t mul[4], add[4], base[4];
    bool scaled = false;
};

// The sums of one colour (not clear) at alpha mod _mod.
inline SpanSums SumsOf(const Texel& _t, int _mod) {
    SpanSums k{};
    const int colour[4] = {_t.b, _t.g, _t.r, 0};
    if (_mod < 255) {
        const int a = _t.a * _mod / 255, rest = 255 - a;
        k.scaled = true;
        for (int ch = 0; ch < 4; ++ch) {
            k.mul[ch] = static_cast<uint16_t>(rest);
            k.add[ch] = 0;
            k.base[ch] = static_cast<uint16_t>(ch == 3 ? a : colour[ch] * a / 255);
        }
    } else {
        for (int ch = 0; ch < 4; ++ch) {
            const bool alpha = ch == 3;
            k.mul[ch] = static_cast<uint16_t>(alpha ? 255 - _t.a : 256 - _t.a);
            k.add[ch] = static_cast<uint16_t>(alpha ? _t.a * 256 : colour[ch] * _t.a);
            k.base[ch] = 0;
        }
    }
    return k;
}

inline uint32_t SpanPixel(uint32_t _px, const SpanSums& _k) {
    uint32_t out = 0;
    for (int ch = 0; ch < 4; ++ch) {
        const uint32_t v = (_px >> (ch * 8)) & 255;
        uint32_t r;
        if (_k.scaled) {
            const uint32_t x = v * _k.mul[ch];
            r = ((x + 1 + (x >> 8)) >> 8) + _k.base[ch];
        } else {
            r = (v * _k.mul[ch] + _k.add[ch]) >> 8;
        }
        out |= (r & 255) << (ch * 8);
    }
    return out;
}

// The odd bytes of _d (G, A) times _mul (each at most 255) in 16-bit lanes. On x86 the high half of the bytes in
// place times _mul * 256 gives that product without first shifting the bytes down.
template <int N> BLEND_INLINE U16v<N> OddTimes(U32v<N> _d, U16v<N> _mul) {
#if defined(__x86_64__) || defined(__i386__)
    const U16v<N> high = (U16v<N>)(_d & 0xff00ff00u), by = _mul << 8;
    if constexpr (N == 8)
        return (U16v<N>)__builtin_ia32_pmulhuw256((__v16hi)high, (__v16hi)by);
    else
        return (U16v<N>)__builtin_ia32_pmulhuw128((__v8hi)high, (__v8hi)by);
#else
    return (U16v<N>)((_d >> 8) & 0x00ff00ffu) * _mul;
#endif
}

// Channels _lo and _hi of the sums, as 16-bit lanes of an even or odd half.
template <int N> BLEND_INLINE U16v<N> Pair(const uint16_t* _v, int _lo, int _hi) {
    return (U16v<N>)(U32v<N>{} + (static_cast<uint32_t>(_v[_lo]) | static_cast<uint32_t>(_v[_hi]) << 16));
}

// The sums of a run's colour for N pixels at a time.
template <int N, bool Scaled> struct SpanLanes {
    using U16 = U16v<N>;
    U16 mulE, mulO, addE, addO, baseE, baseO;
    BLEND_INLINE explicit SpanLanes(const SpanSums& _k)
        : mulE(Pair<N>(_k.mul, 0, 2)), mulO(Pair<N>(_k.mul, 1, 3)), addE(Pair<N>(_k.add, 0, 2)),
          addO(Pair<N>(_k.add, 1, 3)), baseE(Pair<N>(_k.base, 0, 2)), baseO(Pair<N>(_k.base, 1, 3) << 8) {}
    BLEND_INLINE U32v<N> Over(U32v<N> _d) const {
        const U16 de = (U16)(_d & 0x00ff00ffu);
        const U16 dOdd = OddTimes<N>(_d, mulO);
        U16 even, odd;
        if constexpr (Scaled) {
            even = Div255<N>(de * mulE) + baseE;
            odd = Div255High<N>(dOdd) + baseO;
        } else {
            even = (de * mulE + addE) >> 8;
            odd = (dOdd + addO) & 0xff00;
        }
        return (U32v<N>)even | (U32v<N>)odd;
    }
};

// Lays as many whole steps of N pixels as _n holds; gives how many pixels that was.
template <int N, bool Scaled> BLEND_INLINE int SpanSteps(uint32_t* _d, int _n, const SpanSums& _k) {
    const SpanLanes<N, Scaled> lanes(_k);
    int i = 0;
    // two steps a turn: long runs spend a fifth of their steps on the loop itself otherwise
    for (; i + 2 * N <= _n; i += 2 * N) {
        Store<N>(_d + i, lanes.Over(Load<N>(_d + i)));
        Store<N>(_d + i + N, lanes.Over(Load<N>(_d + i + N)));
    }
    if (i + N <= _n) {
        Store<N>(_d + i, lanes.Over(Load<N>(_d + i)));
        i += N;
    }
    return i;
}

// _n pixels of a run (the row has _room from _d on): whole steps, then the rest as one more step when the row
// has room for it (the pixels past the run are written back as they were).
template <int N, bool Scaled> BLEND_INLINE void SpanRow(uint32_t* _d, int _n, int _room, const SpanSums& _k) {
    int i = SpanSteps<N, Scaled>(_d, _n, _k);
    if constexpr (N > 4) {
        if (i < _n && i + N <= _room) {
            using I32 = typename Lanes<N>::I32;
            const U32v<N> d = Load<N>(_d + i);
            Store<N>(_d + i, Select<N>(I32{0, 1, 2, 3, 4, 5, 6, 7} < _n - i, SpanLanes<N, Scaled>(_k).Over(d), d));
            return;
        }
        i += SpanSteps<4, Scaled>(_d + i, _n - i, _k);
    }
    for (; i < _n; ++i)
        _d[i] = SpanPixel(_d[i], _k);
}

template <int N> BLEND_INLINE void BlendSpanRow(uint32_t* _d, int _n, int _room, const SpanSums& _k) {
    if (_k.scaled)
        SpanRow<N, true>(_d, _n, _room, _k);
    else
        SpanRow<N, false>(_d, _n, _room, _k);
}

struct PiecesJob {
    uint32_t* row;
    int width, x0, x1; // the row's length, and the columns inside the clip
    const RowPiece* pieces;
    size_t count;
    const uint8_t* pixels;
    int boxX, from, to, mod;
};

// A row's pieces in their order, each laid as BlendSpan or BlendOnto lays it, without the calls and the clipping
// of each (a range circle's border is many short stretches).
template <int N, bool Scaled> BLEND_INLINE void PiecesRow(const PiecesJob& _j) {
    uint32_t* const d = _j.row;
    const int width = _j.width, x0 = _j.x0, x1 = _j.x1, boxX = _j.boxX, from = _j.from, to = _j.to, mod = _j.mod;
    const RowPiece* const pieces = _j.pieces;
    const uint8_t* const pixels = _j.pixels;
    // the next row's pieces follow these: asked for now, as each quad's pieces lie apart from the others'
    __builtin_prefetch(pieces + _j.count);
    __builtin_prefetch(reinterpret_cast<const uint8_t*>(pieces + _j.count) + 64);
    SpanSums k{};
    uint32_t sumsOf = 0; // the colour k holds (0, clear, is never laid)
    for (size_t i = 0; i < _j.count; ++i) {
        const RowPiece& p = pieces[i];
        const int a = std::max(boxX + std::max(p.x, from), x0), b = std::min(boxX + std::min(p.x + p.n, to), x1);
        if (a >= b) continue;
        if (!p.constant) {
            RowSteps<BlendSource::RgbaBytes, N, Scaled>(pixels + p.value + static_cast<size_t>(a - boxX - p.x) * 4, d,
                                                        a, b, width, mod);
            continue;
        }
        const Texel t = Unpack<BlendSource::RgbaBytes>(p.value);
        if (t.a == 0) continue;
        if (!Scaled && t.a == 255) {
            std::fill(d + a, d + b, Pack(t.r, t.g, t.b, 255));
            continue;
        }
        if (p.value != sumsOf) {
            k = SumsOf(t, mod);
            sumsOf = p.value;
        }
        SpanRow<N, Scaled>(d + a, b - a, width - a, k);
    }
}

template <int N> BLEND_INLINE void BlendPiecesRow(const PiecesJob& _j) {
    if (_j.mod < 255)
        PiecesRow<N, true>(_j);
    else
        PiecesRow<N, false>(_j);
}

// Whether any of the N pixels at _p (and of the N after them, when Two) is not clear.
template <int N, bool Two = false> BLEND_INLINE bool AnySeen(const uint8_t* _p) {
    return AlphasOf<N>(Two ? Load<N>(_p) | Load<N>(_p + N * 4) : Load<N>(_p)).any;
}

// SeenColumns, 2N pixels a step: whole clear steps from either end are passed over, then a clear N, and the pixels
// of the step that ends them are looked at one by one.
template <int N> BLEND_INLINE void SeenRows(const uint8_t* _src, int _srcPitch, int _w, int _h, int32_t* _seen) {
    for (int y = 0; y < _h; ++y) {
        const uint8_t* row = _src + static_cast<size_t>(y) * _srcPitch;
        const auto at = [row](int _x) { return row + static_cast<size_t>(_x) * 4; };
        int first = 0;
        while (first + 2 * N <= _w && !AnySeen<N, true>(at(first)))
            first += 2 * N;
        if (first + N <= _w && !AnySeen<N>(at(first))) first += N;
        while (first < _w && row[static_cast<size_t>(first) * 4 + 3] == 0)
            ++first;
        int last = _w;
        while (last - 2 * N >= first && !AnySeen<N, true>(at(last - 2 * N)))
            last -= 2 * N;
        if (last - N >= first && !AnySeen<N>(at(last - N))) last -= N;
        while (last > first && row[static_cast<size_t>(last - 1) * 4 + 3] == 0)
            --last;
        _seen[static_cast<size_t>(y) * 2] = first;
        _seen[static_cast<size_t>(y) * 2 + 1] = last;
    }
}

// The kernels a processor runs: 8-pixel steps where it has AVX2, 4-pixel SSE2 ones everywhere else, the same
// bytes either way.
struct Kernels {
    void (*bytes)(const RowsJob&);
    void (*words)(const RowsJob&);
    void (*span)(uint32_t*, int, int, const SpanSums&);
    void (*seen)(const uint8_t*, int, int, int, int32_t*);
    void (*pieces)(const PiecesJob&);
};

void BytesPlain(const RowsJob& _j) { BlendRows<BlendSource::RgbaBytes, 4>(_j); }
void WordsPlain(const RowsJob& _j) { BlendRows<BlendSource::ArgbWords, 4>(_j); }
void SpanPlain(uint32_t* _d, int _n, int _room, const SpanSums& _k) { BlendSpanRow<4>(_d, _n, _room, _k); }
void SeenPlain(const uint8_t* _s, int _p, int _w, int _h, int32_t* _o) { SeenRows<4>(_s, _p, _w, _h, _o); }
void PiecesPlain(const PiecesJob& _j) { BlendPiecesRow<4>(_j); }
constexpr Kernels kPlain{BytesPlain, WordsPlain, SpanPlain, SeenPlain, PiecesPlain};

#if defined(__x86_64__) || defined(__i386__)
#define GAME_WIDE_BLEND 1
__attribute__((target("avx2"))) void BytesWide(const RowsJob& _j) { BlendRows<BlendSource::RgbaBytes, 8>(_j); }
__attribute__((target("avx2"))) void WordsWide(const RowsJob& _j) { BlendRows<BlendSource::ArgbWords, 8>(_j); }
__attribute__((target("avx2"))) void SpanWide(uint32_t* _d, int _n, int _room, const SpanSums& _k) {
    BlendSpanRow<8>(_d, _n, _room, _k);
}
__attribute__((target("avx2"))) void SeenWide(const uint8_t* _s, int _p, int _w, int _h, int32_t* _o) {
    SeenRows<8>(_s, _p, _w, _h, _o);
}
__attribute__((target("avx2"))) void PiecesWide(const PiecesJob& _j) { BlendPiecesRow<8>(_j); }
constexpr Kernels kWide{BytesWide, WordsWide, SpanWide, SeenWide, PiecesWide};
#endif

bool WideAvailable() {
#ifdef GAME_WIDE_BLEND
    // asked while statics are made, so the processor is looked at here rather than trusted to be already
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return has;
#else
    return false;
#endif
}

const Kernels* Widest() {
#ifdef GAME_WIDE_BLEND
    if (WideAvailable()) return &kWide;
#endif
    return &kPlain;
}

const Kernels* gKernels = Widest();

#undef BLEND_INLINE

} // namespace

void UseBlendSteps(BlendSteps _steps) { gKernels = _steps == BlendSteps::Plain ? &kPlain : Widest(); }

bool HasWideBlendSteps() { return WideAvailable(); }

bool WideBlendStepsInUse() { return gKernels != &kPlain; }

void FillSurface(SDL_Surface* _dst, uint32_t _argb) {
    if (!_dst || !_dst->pixels) return;
    auto* pixels = static_cast<uint8_t*>(_dst->pixels);
    for (int y = 0; y < _dst->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * _dst->pitch);
        std::fill(row, row + _dst->w, _argb);
    }
}

void BlendSpan(SDL_Surface* _dst, const SDL_Rect& _clip, const uint8_t _rgba[4], int _x, int _y, int _n,
               uint8_t _alphaMod) {
    if (!_dst || _n <= 0 || _alphaMod == 0 || _rgba[3] == 0) return;
    if (_y < std::max(_clip.y, 0) || _y >= std::min(_clip.y + _clip.h, _dst->h)) return;
    const int x0 = std::max({_x, _clip.x, 0}), x1 = std::min({_x + _n, _clip.x + _clip.w, _dst->w});
    if (x0 >= x1) return;
    auto* d =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(_dst->pixels) + static_cast<size_t>(_y) * _dst->pitch) + x0;
    const int n = x1 - x0;
    if (_y + 1 < _dst->h) Prefetch<1>(reinterpret_cast<const uint8_t*>(d) + _dst->pitch, static_cast<size_t>(n) * 4);
    uint32_t texel;
    std::memcpy(&texel, _rgba, 4);
    const Texel t = Unpack<BlendSource::RgbaBytes>(texel);
    if (_alphaMod == 255 && t.a == 255) {
        std::fill(d, d + n, Pack(t.r, t.g, t.b, 255));
        return;
    }
    // channels in the target's byte order: B, G, R, A; rows of one run mostly repeat the last colour
    thread_local uint32_t lastTexel = 0;
    thread_local int lastMod = -1;
    thread_local SpanSums k;
    if (texel != lastTexel || _alphaMod != lastMod) {
        lastTexel = texel;
        lastMod = _alphaMod;
        k = SumsOf(t, _alphaMod);
    }
    gKernels->span(d, n, _dst->w - x0, k);
}

void BlendOnto(SDL_Surface* _dst, const SDL_Rect& _clip, const uint8_t* _src, int _srcPitch, int _w, int _h,
               BlendSource _format, int _x, int _y, uint8_t _alphaMod, const int32_t* _seen, int _seenX) {
    if (!_dst || !_src || _w <= 0 || _h <= 0 || _alphaMod == 0) return;
    const int x0 = std::max({_x, _clip.x, 0}), y0 = std::max({_y, _clip.y, 0});
    const int x1 = std::min({_x + _w, _clip.x + _clip.w, _dst->w}),
              y1 = std::min({_y + _h, _clip.y + _clip.h, _dst->h});
    if (x0 >= x1 || y0 >= y1) return;
    const RowsJob job{_dst, _src, _srcPitch, x0, x1, y0, y1, _x, _y, _alphaMod, _seen, _seenX};
    (_format == BlendSource::RgbaBytes ? gKernels->bytes : gKernels->words)(job);
}

void BlendPieces(SDL_Surface* _dst, const SDL_Rect& _clip, int _y, const RowPiece* _pieces, size_t _count,
                 const uint8_t* _pixels, int _boxX, int _from, int _to, uint8_t _alphaMod) {
    if (!_dst || _count == 0 || _alphaMod == 0) return;
    if (_y < std::max(_clip.y, 0) || _y >= std::min(_clip.y + _clip.h, _dst->h)) return;
    const int x0 = std::max(_clip.x, 0), x1 = std::min(_clip.x + _clip.w, _dst->w);
    if (x0 >= x1) return;
    auto* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(_dst->pixels) + static_cast<size_t>(_y) * _dst->pitch);
    gKernels->pieces({row, _dst->w, x0, x1, _pieces, _count, _pixels, _boxX, _from, _to, _alphaMod});
}

void BlendOnto(SDL_Surface* _dst, const SDL_Rect& _clip, const uint8_t* _src, int _srcPitch, int _w, int _h,
               BlendSource _format, int _x, int _y, uint8_t _alphaMod) {
    BlendOnto(_dst, _clip, _src, _srcPitch, _w, _h, _format, _x, _y, _alphaMod, nullptr, 0);
}

void SeenColumns(const uint8_t* _src, int _srcPitch, int _w, int _h, std::vector<int32_t>& _seen) {
    _seen.assign(static_cast<size_t>(std::max(_h, 0)) * 2, 0);
    if (!_src || _w <= 0 || _h <= 0) return;
    gKernels->seen(_src, _srcPitch, _w, _h, _seen.data());
}

} // namespace engine
