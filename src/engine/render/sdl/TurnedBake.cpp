#include "engine/render/sdl/TurnedBake.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>
#include "engine/render/sdl/SampleLanes.h"
#include "engine/render/sdl/SurfaceBlend.h"

namespace engine::bake {

namespace {

// TapAt(), lane by lane.
[[gnu::always_inline]] inline void TapLanes(const F8& _t, int _size, I8& _ix, I8& _ix2, F8& _tx) {
    const F8 lo = {}, hi = lo + (_size - 1.0f);
    F8 f = _t * static_cast<float>(_size) - 0.5f;
    f = f < lo ? lo : (hi < f ? hi : f);
    _ix = __builtin_convertvector(f, I8);
    const I8 last = I8{} + (_size - 1), next = _ix + 1;
    _ix2 = next < last ? next : last;
    _tx = f - __builtin_convertvector(_ix, F8);
}

// Bit j set for lane j of _mask set (a lane of a mask being all set or all clear).
template <bool Wide> [[gnu::always_inline]] inline unsigned LaneBits(const I8& _mask) {
#if defined(__x86_64__) || defined(__i386__)
    if constexpr (Wide) {
        // (only ever inlined into the AVX2 kernel)
        unsigned bits;
        asm("vmovmskps %1, %0" : "=r"(bits) : "x"(_mask));
        return bits;
    }
#endif
    int32_t in[kBatch];
    std::memcpy(in, &_mask, sizeof(in));
    unsigned bits = 0;
    for (int j = 0; j < kBatch; ++j)
        bits |= (in[j] != 0 ? 1u : 0u) << j;
    return bits;
}

// Whether any lane of _mask (lanes all set or all clear) is set.
template <bool Wide> [[gnu::always_inline]] inline bool AnyLane(const I8& _mask) {
    if constexpr (Wide) return LaneBits<Wide>(_mask) != 0;
    uint64_t w[4];
    std::memcpy(w, &_mask, sizeof(w));
    return (w[0] | w[1] | w[2] | w[3]) != 0;
}

// Where a row's pixels that are not clear lie: [first, end).
struct RowSeen {
    int first, end;
};

// The texels at _places of _pixels, a lane each.
template <bool Wide> [[gnu::always_inline]] inline U8 Gather(const uint8_t* _pixels, const I8& _places) {
    U8 out;
#if defined(__x86_64__) || defined(__i386__)
    if constexpr (Wide) {
        // (only ever inlined into the AVX2 kernel)
        I8 all = I8{} - 1;
        asm("vpgatherdd %[all], (%[base],%[at],4), %[out]"
            : [out] "=&x"(out), [all] "+&x"(all)
            : [base] "r"(_pixels), [at] "x"(_places), "m"(*reinterpret_cast<const uint8_t(*)[]>(_pixels)));
        return out;
    }
#endif
    int32_t at[kBatch];
    uint32_t texels[kBatch];
    std::memcpy(at, &_places, sizeof(at));
    for (int j = 0; j < kBatch; ++j)
        std::memcpy(&texels[j], _pixels + static_cast<size_t>(at[j]) * 4, 4);
    std::memcpy(&out, texels, sizeof(out));
    return out;
}

// The texels at _places of _pixels and the ones right of them, a lane each: half as many loads as two Gathers
// (only ever inlined into the AVX2 kernel).
[[gnu::always_inline]] inline void GatherPairs(const uint8_t* _pixels, const I8& _places, U8& _left, U8& _right) {
#if defined(__x86_64__) || defined(__i386__)
    // lanes 0, 1, 4, 5 in one gather and 2, 3, 6, 7 in the other, so that their halves interleave back in order
    const I8 order = __builtin_shuffle(_places, I8{0, 1, 4, 5, 2, 3, 6, 7});
    using I4 = int32_t __attribute__((vector_size(16)));
    I4 at[2];
    std::memcpy(at, &order, sizeof(at));
    U8 pairs[2];
    for (int h = 0; h < 2; ++h) {
        I8 all = I8{} - 1;
        asm("vpgatherdq %[all], (%[base],%[at],4), %[out]"
            : [out] "=&x"(pairs[h]), [all] "+&x"(all)
            : [base] "r"(_pixels), [at] "x"(at[h]), "m"(*reinterpret_cast<const uint8_t(*)[]>(_pixels)));
    }
    _left = __builtin_shuffle(pairs[0], pairs[1], U8{0, 2, 8, 10, 4, 6, 12, 14});
    _right = __builtin_shuffle(pairs[0], pairs[1], U8{1, 3, 9, 11, 5, 7, 13, 15});
#else
    _left = Gather<false>(_pixels, _places);
    _right = Gather<false>(_pixels, _places + 1);
#endif
}

// Batch _i of a row of _n pixels into _out, whole where _out has room for it (a store of one size, so no call
// that would cost the kernel its registers).
template <bool Wide>
[[gnu::always_inline]] inline void StoreBatch(uint8_t* _out, int _i, int _n, int _room, const U8& _words) {
    uint8_t* const at = _out + static_cast<size_t>(_i) * 4;
    if (__builtin_expect(_i + kBatch <= _room, 1)) {
        std::memcpy(at, &_words, sizeof(_words));
        return;
    }
    // (the window's last pixels)
#if defined(__x86_64__) || defined(__i386__)
    if constexpr (Wide) {
        // (only ever inlined into the AVX2 kernel)
        const I8 keep = I8{0, 1, 2, 3, 4, 5, 6, 7} < (_n - _i);
        asm("vpmaskmovd %[words], %[keep], (%[at])" : : [words] "x"(_words), [keep] "x"(keep), [at] "r"(at) : "memory");
        return;
    }
#endif
    uint32_t words[kBatch];
    std::memcpy(words, &_words, sizeof(words));
    for (int j = 0; j < _n - _i; ++j)
        std::memcpy(at + static_cast<size_t>(j) * 4, &words[j], 4);
}

// _n pixels of row _y of a turned quad's box from column _x0, into _out (whatever it held): each by the very
// operations of the pixel-by-pixel loop, 8 at a time. Lanes not covered or on four clear texels are clear; a batch
// with none of the others is not sampled at all, and one with no covered lane not even written.
// Gives where the row's pixels that are not clear lie: [first, end) of the _n (first >= end when none). _out has
// room for _room pixels (at least _n): a whole batch is stored where they are there, clear past the row (those
// pixels are the window's next ones, written after or left out).
template <bool Wide>
[[gnu::always_inline]] inline RowSeen TurnedSteps(const TurnedQuad& _q, const float _tint[3], int _x0, int _n,
                                                  int _room, int _y, uint8_t* _out) {
    RowSeen seen{_n, _n};
    const F8 zero = {}, one = zero + 1;
    const float qy = _q.by0 + _y + 0.5f - _q.c0y;
    const uint8_t* const pixels = _q.pixels;
    const I8 lane = {0, 1, 2, 3, 4, 5, 6, 7};
    // a sprite of one column has no pairs of texels side by side
    const bool pairs = _q.width > 1;
    const I8 lastPair = I8{} + (_q.width - 2);
    for (int i = 0; i < _n; i += kBatch) {
        const I8 column = lane + (_q.bx0 + _x0 + i);
        const F8 qx = __builtin_convertvector(column, F8) + 0.5f - _q.c0x;
        F8 u = (qx * _q.e3y - qy * _q.e3x) / _q.cross;
        F8 v = (_q.e1x * qy - _q.e1y * qx) / _q.cross;
        // std::min and std::clamp, lane by lane
        const F8 nu = 1 - u, nv = 1 - v;
        const F8 du = (nu < u ? nu : u) * _q.hU, dv = (nv < v ? nv : v) * _q.hV;
        const F8 d = dv < du ? dv : du;
        F8 cov = d + 0.5f;
        cov = cov < zero ? zero : (one < cov ? one : cov);
        const I8 covered = (cov > zero) & (lane + i < _n);
        // (a row's covered pixels lie side by side, so a batch of none lies outside its seen ones)
        if (!AnyLane<Wide>(covered)) continue;
        u = u < zero ? zero : (one < u ? one : u);
        v = v < zero ? zero : (one < v ? one : v);
        const F8 tu = _q.uv0x + u * _q.du0 + v * _q.dv0;
        const F8 tv = _q.uv0y + u * _q.du1 + v * _q.dv1;
        I8 cx, cx2, ry, ry2;
        F8 tx, ty;
        TapLanes(tu, _q.width, cx, cx2, tx);
        TapLanes(tv, _q.height, ry, ry2, ty);
        // the four texels' places in the sprite (texel 0 for a lane not covered, whose taps may be anything)
        const I8 r0 = ry * _q.width, r1 = ry2 * _q.width;
        U8 t[4];
        bool paired = false;
        if constexpr (Wide) {
            if (pairs) {
                // the pair from the last but one column holds the last column's texel on its right, which the taps
                // of the last column take twice
                const I8 pair = cx < lastPair ? cx : lastPair, onLast = cx2 == cx;
                GatherPairs(pixels, (r0 + pair) & covered, t[0], t[1]);
                GatherPairs(pixels, (r1 + pair) & covered, t[2], t[3]);
                t[0] = onLast ? t[1] : t[0];
                t[2] = onLast ? t[3] : t[2];
                paired = true;
            }
        }
        if (!paired) {
            t[0] = Gather<Wide>(pixels, (r0 + cx) & covered), t[1] = Gather<Wide>(pixels, (r0 + cx2) & covered);
            t[2] = Gather<Wide>(pixels, (r1 + cx) & covered), t[3] = Gather<Wide>(pixels, (r1 + cx2) & covered);
        }
        const I8 live = covered & (((t[0] | t[1] | t[2] | t[3]) >> 24) != 0);
        if (!AnyLane<Wide>(live)) {
            StoreBatch<Wide>(_out, i, _n, _room, U8{});
            continue;
        }
        U8 words = SampleWords(t, tx, ty, cov, _tint);
        words &= (U8)live;
        StoreBatch<Wide>(_out, i, _n, _room, words);
        const unsigned shows = LaneBits<Wide>((words >> 24) != 0);
        if (!shows) continue;
        if (seen.first >= seen.end) seen.first = i + __builtin_ctz(shows);
        seen.end = i + 32 - __builtin_clz(shows);
    }
    return seen;
}

// Where a turned quad's pixels can show anything: for each band of the sprite's seen texels, u and v (before they
// are clamped) in [lo, hi] (infinite where open). Outside every band's, a pixel falls on four clear texels.
struct Reach {
    double lo[2] = {-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    double hi[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
};
struct Reaches {
    Reach band[SeenBox::kBands];
    int count = 0; // (none: the sprite is wholly clear)
};

// The sprite's texels [_first, _last] of one axis (_size of them) bound t = _at + s * _slope (the tap's place in
// the sprite along that axis, s being u or v clamped to [0, 1]): a pixel whose taps miss them is clear. The tap
// reaches texels floor(f) and floor(f) + 1 of f = t * _size - 0.5 (clamped to the sprite), so f must lie in
// [_first - 1, _last + 1); a bound that the clamp reaches is dropped. The float roundings of f are far below the
// margin e.
void Narrow(double _at, double _slope, int _first, int _last, int _size, double& _lo, double& _hi) {
    if (_slope == 0) return;
    const double e = 1e-3 + 1e-5 * _size * (1 + std::fabs(_at) + std::fabs(_slope));
    const double inf = std::numeric_limits<double>::infinity();
    const double fLo = _first - 1 <= 0 ? -inf : _first - 1 - e, fHi = _last + 1 >= _size - 1 ? inf : _last + 1 + e;
    // f = (_at + s * _slope) * _size - 0.5, for s
    const auto toS = [&](double _f) { return ((_f + 0.5) / _size - _at) / _slope; };
    double sLo = toS(fLo), sHi = toS(fHi);
    if (_slope < 0) std::swap(sLo, sHi);
    // s is u (or v) clamped to [0, 1]: a bound at or past its end leaves that side open
    if (!(sLo > 0)) sLo = -inf;
    if (!(sHi < 1)) sHi = inf;
    _lo = std::max(_lo, sLo);
    _hi = std::min(_hi, sHi);
}

// Where the sprite's clear texels leave the quad clear, band by band. Only a sprite mapped along the quad's edges
// (each sprite axis following u or v alone) is narrowed: its tap along an axis then follows one of them.
Reaches ReachOf(const TurnedQuad& _q) {
    Reaches r;
    if (_q.seen.x1 < 0) return r;
    const SeenBox::Band whole = {_q.seen.x0, _q.seen.x1, _q.seen.y0, _q.seen.y1};
    r.count = _q.seen.bandCount > 0 ? _q.seen.bandCount : 1;
    // (a term whose factor is exactly 0 adds exactly nothing, u and v being clamped)
    const float along[2][2] = {{_q.du0, _q.dv0}, {_q.du1, _q.dv1}}; // sprite axis x, y: by u, by v
    const float at[2] = {_q.uv0x, _q.uv0y};
    const int size[2] = {_q.width, _q.height};
    for (int k = 0; k < r.count; ++k) {
        const SeenBox::Band& b = _q.seen.bandCount > 0 ? _q.seen.bands[k] : whole;
        const int box[4] = {b.x0, b.x1, b.y0, b.y1};
        for (int axis = 0; axis < 2; ++axis) {
            for (int by = 0; by < 2; ++by) {
                if (along[axis][1 - by] != 0) continue;
                Narrow(at[axis], along[axis][by], box[axis * 2], box[axis * 2 + 1], size[axis], r.band[k].lo[by],
                       r.band[k].hi[by]);
            }
        }
    }
    return r;
}

// A lane for each band.
using D4 = double __attribute__((vector_size(32)));
using L4 = int64_t __attribute__((vector_size(32)));
using I4 = int32_t __attribute__((vector_size(16)));

// std::floor and std::ceil lane by lane, of values well inside int's range.
[[gnu::always_inline]] inline D4 Floor4(const D4& _x) {
    const D4 t = __builtin_convertvector(__builtin_convertvector(_x, I4), D4);
    return t > _x ? t - 1 : t;
}
[[gnu::always_inline]] inline D4 Ceil4(const D4& _x) {
    const D4 t = __builtin_convertvector(__builtin_convertvector(_x, I4), D4);
    return t < _x ? t + 1 : t;
}
// Floor4 (Mode 9) or Ceil4 (Mode 10) in one instruction: the convert round trip made up a good part of a row's
// bound (only ever inlined into the AVX2 kernel).
template <int Mode> [[gnu::always_inline]] inline D4 Round4(const D4& _x) {
    D4 out;
    asm("vroundpd %[mode], %[x], %[out]" : [out] "=x"(out) : [x] "x"(_x), [mode] "i"(Mode));
    return out;
}
[[gnu::always_inline]] inline double Least(D4 _x) {
    _x = __builtin_shuffle(_x, L4{2, 3, 0, 1}) < _x ? __builtin_shuffle(_x, L4{2, 3, 0, 1}) : _x;
    _x = __builtin_shuffle(_x, L4{1, 0, 3, 2}) < _x ? __builtin_shuffle(_x, L4{1, 0, 3, 2}) : _x;
    return _x[0];
}
[[gnu::always_inline]] inline double Most(D4 _x) { return -Least(-_x); }

// The columns of each row of a turned quad's window that it can cover (inside half a pixel of both pairs of edges)
// and where its taps can meet a texel that is not clear, in one band of the sprite or another; the rest of the
// row is clear. The bounds are widened by far more than the lanes' roundings, so the lanes still decide every
// pixel near an edge; a long thin limb leaves most of its box untouched. Worked out once per quad: along a row u
// and v are slope * x + at, at moving by the same step from row to row.
class CoveredColumns {
public:
    // The window's columns [_from, _to) and rows [_y0, _y1).
    CoveredColumns(const TurnedQuad& _q, const Reaches& _reach, int _from, int _to, int _y0, int _y1)
        : mFrom(_from), mTo(_to), mQy0(_q.by0 + 0.5 - _q.c0y) {
        const double base = _q.bx0 + 0.5 - _q.c0x, cross = _q.cross;
        const double reach = std::fabs(base) + std::fabs(static_cast<double>(_to)) + 2;
        // (the slack takes the row farthest from the first corner)
        const double qy = std::max(std::fabs(mQy0 + _y0), std::fabs(mQy0 + _y1 - 1));
        // u = (qx * e3y - qy * e3x) / cross and v = (e1x * qy - e1y * qx) / cross, with qx = base + x
        const double slope[2] = {_q.e3y / cross, -_q.e1y / cross};
        const double at[2] = {base * _q.e3y / cross, -base * _q.e1y / cross};
        const double perRow[2] = {-_q.e3x / cross, _q.e1x / cross};
        const double h[2] = {_q.hU, _q.hV};
        const double size[2] = {(reach * std::fabs(_q.e3y) + qy * std::fabs(_q.e3x)) / std::fabs(cross),
                                (reach * std::fabs(_q.e1y) + qy * std::fabs(_q.e1x)) / std::fabs(cross)};
        for (int e = 0; e < 2; ++e) {
            Edge& edge = mEdges[e];
            edge.slope = slope[e];
            edge.perSlope = 1 / slope[e];
            edge.at = at[e];
            edge.atPerRow = perRow[e];
            edge.flat = std::fabs(slope[e]) * (_to - _from) < 1e-3;
        }
        // u (or v) must lie in [a, b]: within half a pixel (span h) of [0, 1] and inside the band's reach, widened
        // by the slack; a band that leaves no room is dropped
        int n = 0;
        for (int k = 0; k < _reach.count; ++k) {
            double a[2], b[2];
            bool room = true;
            for (int e = 0; e < 2; ++e) {
                const double slack = 1e-5 * (1 + size[e] + 0.5 / h[e]);
                a[e] = std::max(-0.5 / h[e], _reach.band[k].lo[e]) - slack;
                b[e] = std::min(1 + 0.5 / h[e], _reach.band[k].hi[e]) + slack;
                room = room && !(a[e] > b[e]);
            }
            if (!room) continue;
            for (int e = 0; e < 2; ++e) {
                Edge& edge = mEdges[e];
                edge.a[n] = a[e], edge.b[n] = b[e];
                // (ordered so that the column bounds come out lower first)
                edge.lo[n] = edge.perSlope < 0 ? b[e] : a[e];
                edge.hi[n] = edge.perSlope < 0 ? a[e] : b[e];
            }
            ++n;
        }
        mNone = n == 0;
        // (the lanes of no band repeat the first: the same columns)
        for (int k = n; k < SeenBox::kBands && n > 0; ++k) {
            for (Edge& edge : mEdges) {
                edge.a[k] = edge.a[0], edge.b[k] = edge.b[0];
                edge.lo[k] = edge.lo[0], edge.hi[k] = edge.hi[0];
            }
        }
        // the column bounds of row 0 and their step from row to row (their roundings differ from working them out
        // row by row by far less than the slack)
        for (Edge& edge : mEdges) {
            if (edge.flat) continue;
            const double at = edge.at + mQy0 * edge.atPerRow;
            edge.lo = (edge.lo - at) * edge.perSlope, edge.hi = (edge.hi - at) * edge.perSlope;
            edge.perRow = -edge.atPerRow * edge.perSlope;
        }
    }

    // Row _y's columns [_from, _to): empty when the row is clear.
    template <bool Wide> [[gnu::always_inline]] void Row(int _y, int& _from, int& _to) const {
        _from = _to = mFrom;
        if (mNone) return;
        const double qy = mQy0 + _y;
        D4 first = D4{} + mFrom, last = D4{} + (mTo - 1);
        L4 out = {};
        for (const Edge& e : mEdges) {
            if (e.flat) {
                // (nearly) the same all along: a band leaves the row clear only when all of it is past one end
                const double at = e.at + qy * e.atPerRow;
                const double s0 = e.slope * mFrom + at, s1 = e.slope * mTo + at;
                out |= (std::max(s0, s1) < e.a) | (std::min(s0, s1) > e.b);
                continue;
            }
            // the columns x with a <= slope * x + at <= b (a NaN bound is passed over, leaving that side to the lanes)
            const D4 x0 = e.lo + _y * e.perRow, x1 = e.hi + _y * e.perRow;
            first = x0 > first ? x0 : first;
            last = x1 < last ? x1 : last;
        }
        // (clamped to the window before they are rounded)
        const D4 to = D4{} + mTo, before = D4{} + (mFrom - 1);
        first = first < to ? first : to;
        last = last > before ? last : before;
#if defined(__x86_64__) || defined(__i386__)
        if constexpr (Wide) {
            first = Round4<10>(first), last = Round4<9>(last);
        } else
#endif
        {
            first = Ceil4(first), last = Floor4(last);
        }
        out |= first > last;
        const double lo = Least(out ? to : first), hi = Most(out ? before : last);
        if (hi < lo) return;
        _from = static_cast<int>(lo);
        _to = static_cast<int>(hi) + 1;
    }

private:
    // u (or v) along a row: slope * x + at + qy * atPerRow, which must lie in [a, b] for a band (lo, hi: the
    // columns where it meets a and b on row 0, lower first, moving by perRow a row).
    struct Edge {
        double slope = 0, perSlope = 0, at = 0, atPerRow = 0, perRow = 0;
        D4 a = {}, b = {}, lo = {}, hi = {};
        bool flat = true;
    };
    int mFrom, mTo;
    double mQy0;
    bool mNone = false;
    Edge mEdges[2];
};

// Seen boxes of the sprites baked last, a slot each by address.
struct KeptBox {
    const void* who = nullptr;
    std::weak_ptr<const void> owner;
    uint32_t version = 0;
    const uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    SeenBox box{};
};
constexpr size_t kKeptBoxes = 64;

// Splits the box's rows into bands side by side (each the box of its seen texels) that leave the least around
// them, a band's cover counting the texel its taps reach past it all round.
void SplitIntoBands(const std::vector<int32_t>& _seen, SeenBox& _box) {
    constexpr int kBands = SeenBox::kBands;
    const int n = _box.y1 - _box.y0 + 1;
    const auto row = [&](int _i, int& _first, int& _end) {
        _first = _seen[static_cast<size_t>(_box.y0 + _i) * 2], _end = _seen[static_cast<size_t>(_box.y0 + _i) * 2 + 1];
    };
    // least[k][j]: the least cover of the first j rows in k bands; from[k][j]: the row where the last band starts
    std::vector<int64_t> least(static_cast<size_t>(kBands + 1) * (n + 1), std::numeric_limits<int64_t>::max());
    std::vector<int> from(least.size(), 0);
    const auto at = [&](int _k, int _j) { return static_cast<size_t>(_k) * (n + 1) + _j; };
    least[at(0, 0)] = 0;
    for (int k = 1; k <= kBands; ++k) {
        for (int j = 1; j <= n; ++j) {
            int first = std::numeric_limits<int>::max(), end = std::numeric_limits<int>::min();
            for (int i = j - 1; i >= 0; --i) {
                int f, e;
                row(i, f, e);
                if (f < e) first = std::min(first, f), end = std::max(end, e);
                const int64_t before = least[at(k - 1, i)];
                if (before == std::numeric_limits<int64_t>::max()) continue;
                const int64_t cover = first < end ? static_cast<int64_t>(j - i + 2) * (end - first + 2) : 0;
                if (before + cover < least[at(k, j)]) least[at(k, j)] = before + cover, from[at(k, j)] = i;
            }
        }
    }
    _box.bandCount = 0;
    for (int k = kBands, j = n; j > 0; --k) {
        const int i = from[at(k, j)];
        SeenBox::Band b{std::numeric_limits<int>::max(), -1, -1, -1};
        for (int r = i; r < j; ++r) {
            int f, e;
            row(r, f, e);
            if (f >= e) continue;
            b.x0 = std::min(b.x0, f), b.x1 = std::max(b.x1, e - 1);
            if (b.y0 < 0) b.y0 = _box.y0 + r;
            b.y1 = _box.y0 + r;
        }
        if (b.y0 >= 0) _box.bands[_box.bandCount++] = b;
        j = i;
    }
}

SeenBox FindSeenBox(const uint8_t* _pixels, int _width, int _height) {
    thread_local std::vector<int32_t> seen;
    SeenColumns(_pixels, _width * 4, _width, _height, seen);
    SeenBox box{_width, -1, -1, -1};
    for (int y = 0; y < _height; ++y) {
        const int32_t first = seen[static_cast<size_t>(y) * 2], end = seen[static_cast<size_t>(y) * 2 + 1];
        if (first >= end) continue;
        box.x0 = std::min(box.x0, first), box.x1 = std::max(box.x1, end - 1);
        if (box.y0 < 0) box.y0 = y;
        box.y1 = y;
    }
    if (box.x1 >= 0) SplitIntoBands(seen, box);
    return box;
}

// The window's rows (see BakeTurned) that _covered leaves anything of, with the row kernel inlined.
template <bool Wide>
[[gnu::always_inline]] inline void TurnedRows(const TurnedQuad& _q, const CoveredColumns& _covered, int _x0, int _y0,
                                              int _w, int _h, const float _tint[3], uint8_t* _out, int32_t* _seen) {
    // (copies the stores into _out cannot touch, so they stay in registers)
    const TurnedQuad q = _q;
    const float tint[3] = {_tint[0], _tint[1], _tint[2]};
    for (int y = _y0; y < _y0 + _h; ++y) {
        int from, to;
        _covered.template Row<Wide>(y, from, to);
        if (from >= to) continue;
        const size_t r = static_cast<size_t>(y - _y0);
        const size_t at = r * _w + (from - _x0);
        const RowSeen seen = TurnedSteps<Wide>(q, tint, from, to - from,
                                               static_cast<int>(static_cast<size_t>(_w) * _h - at), y, &_out[at * 4]);
        if (seen.first >= seen.end) continue;
        _seen[r * 2] = from - _x0 + seen.first;
        _seen[r * 2 + 1] = from - _x0 + seen.end;
    }
}

void TurnedRowsPlain(const TurnedQuad& _q, const CoveredColumns& _covered, int _x0, int _y0, int _w, int _h,
                     const float _tint[3], uint8_t* _out, int32_t* _seen) {
    TurnedRows<false>(_q, _covered, _x0, _y0, _w, _h, _tint, _out, _seen);
}
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) void TurnedRowsWide(const TurnedQuad& _q, const CoveredColumns& _covered, int _x0,
                                                    int _y0, int _w, int _h, const float _tint[3], uint8_t* _out,
                                                    int32_t* _seen) {
    TurnedRows<true>(_q, _covered, _x0, _y0, _w, _h, _tint, _out, _seen);
}
#endif

} // namespace

SeenBox SeenBoxOf(const void* _who, const std::weak_ptr<const void>& _owner, uint32_t _version, const uint8_t* _pixels,
                  int _width, int _height) {
    thread_local KeptBox kept[kKeptBoxes];
    KeptBox& k = kept[(reinterpret_cast<uintptr_t>(_who) >> 4) % kKeptBoxes];
    // (the same address, still owned by the same owners, is the same sprite; its version tells of new pixels)
    const bool same = k.who == _who && k.version == _version && k.pixels == _pixels && k.width == _width &&
                      k.height == _height && !k.owner.owner_before(_owner) && !_owner.owner_before(k.owner) &&
                      !k.owner.expired();
    if (same) return k.box;
    const SeenBox box = FindSeenBox(_pixels, _width, _height);
    if (_owner.expired()) return box;
    k = KeptBox{_who, _owner, _version, _pixels, _width, _height, box};
    return box;
}

void BakeTurned(const TurnedQuad& _q, int _x0, int _y0, int _w, int _h, const float _tint[3], uint8_t* _out,
                int32_t* _seen) {
    for (int r = 0; r < _h; ++r)
        _seen[r * 2] = _seen[r * 2 + 1] = _w;
    const Reaches reach = ReachOf(_q);
    if (reach.count == 0) return;
    const CoveredColumns covered(_q, reach, _x0, _x0 + _w, _y0, _y0 + _h);
    // the row kernel of the blend steps in use (the plain ones on a processor without AVX2, or when asked for)
#if defined(__x86_64__) || defined(__i386__)
    if (WideBlendStepsInUse()) {
        TurnedRowsWide(_q, covered, _x0, _y0, _w, _h, _tint, _out, _seen);
        return;
    }
#endif
    TurnedRowsPlain(_q, covered, _x0, _y0, _w, _h, _tint, _out, _seen);
}

} // namespace engine::bake
