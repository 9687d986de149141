#include "engine/render/sdl/TurnedBake.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include "engine/render/sdl/SampleLanes.h"

namespace engine::bake {

namespace {

__attribute__((target_clones("avx2", "default"))) void SampleGathered(const uint32_t (&_t)[4][kBatch], const float* _tx,
                                                                      const float* _ty, const float* _cov,
                                                                      const float _tint[3], uint8_t (&_o)[kBatch][4]) {
    F8 tx, ty, cov;
    std::memcpy(&tx, _tx, sizeof(tx));
    std::memcpy(&ty, _ty, sizeof(ty));
    std::memcpy(&cov, _cov, sizeof(cov));
    U8 t[4];
    for (int k = 0; k < 4; ++k)
        std::memcpy(&t[k], _t[k], sizeof(t[k]));
    const U8 words = SampleWords(t, tx, ty, cov, _tint);
    std::memcpy(_o, &words, sizeof(words));
}

// The pixels x .. x + kBatch of a row of a turned quad: their coverage, taps and four texels, and which of them
// need sampling (live: covered, and not four clear texels, which sample to the clear pixel the output already is).
struct TurnedBatch {
    std::vector<uint32_t> t[4];
    std::vector<float> tx, ty, cov;
    std::vector<uint8_t> live;
    void Fit(int _n) {
        const size_t n = static_cast<size_t>(_n + kBatch);
        for (auto& v : t)
            v.resize(n);
        tx.resize(n), ty.resize(n), cov.resize(n), live.resize(n);
    }
};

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

// Coverage and sprite place of the pixels of row y from x, a pixel in each lane, by the very operations of the
// pixel-by-pixel loop.
// A whole row at a time (_n pixels from _x0, _b fitted to them), so the divisions of one batch overlap the next.
__attribute__((target_clones("avx2", "default"))) void TurnedLanes(const TurnedQuad& _q, int _x0, int _n, int _y,
                                                                   TurnedBatch& _b) {
    // (held here: stores through the vectors' own pointers would make them be read again at every texel)
    uint32_t* const texels[4] = {_b.t[0].data(), _b.t[1].data(), _b.t[2].data(), _b.t[3].data()};
    uint8_t* const live = _b.live.data();
    for (int i = 0; i < _n; i += kBatch) {
        const int x = _x0 + i;
        const I8 column = I8{0, 1, 2, 3, 4, 5, 6, 7} + (_q.bx0 + x);
        const F8 qx = __builtin_convertvector(column, F8) + 0.5f - _q.c0x;
        const float qy = _q.by0 + _y + 0.5f - _q.c0y;
        F8 u = (qx * _q.e3y - qy * _q.e3x) / _q.cross;
        F8 v = (_q.e1x * qy - _q.e1y * qx) / _q.cross;
        // std::min and std::clamp, lane by lane
        const F8 zero = {}, one = zero + 1;
        const F8 nu = 1 - u, nv = 1 - v;
        const F8 du = (nu < u ? nu : u) * _q.hU, dv = (nv < v ? nv : v) * _q.hV;
        const F8 d = dv < du ? dv : du;
        F8 cov = d + 0.5f;
        cov = cov < zero ? zero : (one < cov ? one : cov);
        u = u < zero ? zero : (one < u ? one : u);
        v = v < zero ? zero : (one < v ? one : v);
        const F8 tu = _q.uv0x + u * _q.du0 + v * _q.dv0;
        const F8 tv = _q.uv0y + u * _q.du1 + v * _q.dv1;
        I8 cx, cx2, ry, ry2;
        F8 tx, ty;
        TapLanes(tu, _q.width, cx, cx2, tx);
        TapLanes(tv, _q.height, ry, ry2, ty);
        std::memcpy(&_b.cov[i], &cov, sizeof(cov));
        std::memcpy(&_b.tx[i], &tx, sizeof(tx));
        std::memcpy(&_b.ty[i], &ty, sizeof(ty));
        // the four texels' places in the sprite, and the lanes covered
        const I8 r0 = ry * _q.width, r1 = ry2 * _q.width;
        const I8 at[4] = {r0 + cx, r0 + cx2, r1 + cx, r1 + cx2};
        int32_t place[4][kBatch];
        std::memcpy(place, at, sizeof(place));
        const I8 covered = cov > zero;
        int32_t in[kBatch];
        std::memcpy(in, &covered, sizeof(in));
        for (int j = 0; j < kBatch; ++j) {
            live[i + j] = 0;
            if (!in[j]) continue;
            uint32_t any = 0;
            for (int k = 0; k < 4; ++k) {
                uint32_t t;
                std::memcpy(&t, _q.pixels + static_cast<size_t>(place[k][j]) * 4, 4);
                texels[k][i + j] = t;
                any |= t;
            }
            live[i + j] = (any >> 24) != 0;
        }
    }
}

// Narrows [_from, _to) to the columns of box row _y that a turned quad can cover (inside half a pixel of both
// pairs of edges); the rest of the row is clear. The bounds are widened by far more than the lanes' roundings, so
// the lanes still decide every pixel near an edge; a long thin limb leaves most of its box untouched.
void CoveredColumns(const TurnedQuad& _q, int _y, int& _from, int& _to) {
    const double qy = _q.by0 + _y + 0.5 - _q.c0y, base = _q.bx0 + 0.5 - _q.c0x;
    const double reach = std::fabs(base) + std::fabs(static_cast<double>(_to)) + 2;
    double lo = _from, hi = _to;
    // u (or v) along the row is slope * x + at, and must lie within half a pixel (span h) of [0, 1]
    const auto keep = [&](double _slope, double _at, double _h, double _size) {
        const double slack = 1e-5 * (1 + _size + 0.5 / _h);
        const double a = -0.5 / _h - slack, b = 1 + 0.5 / _h + slack;
        if (std::fabs(_slope) * (_to - _from) < 1e-3) return; // (nearly) the same all along: left to the lanes
        double x0 = (a - _at) / _slope, x1 = (b - _at) / _slope;
        if (x1 < x0) std::swap(x0, x1);
        lo = std::max(lo, std::floor(x0) - 1);
        hi = std::min(hi, std::ceil(x1) + 2);
    };
    const double cross = _q.cross;
    keep(_q.e3y / cross, (base * _q.e3y - qy * _q.e3x) / cross, _q.hU,
         (reach * std::fabs(_q.e3y) + std::fabs(qy * _q.e3x)) / std::fabs(cross));
    keep(-_q.e1y / cross, (_q.e1x * qy - base * _q.e1y) / cross, _q.hV,
         (reach * std::fabs(_q.e1y) + std::fabs(qy * _q.e1x)) / std::fabs(cross));
    // (a NaN bound is passed over by max and min, leaving that side to the lanes)
    if (hi <= lo) {
        _to = _from;
        return;
    }
    _from = static_cast<int>(lo);
    _to = static_cast<int>(hi);
}

// Pixels anywhere in a quad gathered to be sampled together.
struct Lanes {
    uint32_t t[4][kBatch] = {};
    float tx[kBatch] = {}, ty[kBatch] = {}, cov[kBatch] = {};
    uint8_t* out[kBatch] = {};
    int n = 0;
    void Add(const TurnedBatch& _b, size_t _j, uint8_t* _o, const float _tint[3]) {
        for (int k = 0; k < 4; ++k)
            t[k][n] = _b.t[k][_j];
        tx[n] = _b.tx[_j];
        ty[n] = _b.ty[_j];
        cov[n] = _b.cov[_j];
        out[n] = _o;
        if (++n == kBatch) Flush(_tint);
    }
    void Flush(const float _tint[3]) {
        if (n == 0) return;
        for (int j = n; j < kBatch; ++j)
            t[0][j] = t[1][j] = t[2][j] = t[3][j] = 0;
        uint8_t got[kBatch][4];
        SampleGathered(t, tx, ty, cov, _tint, got);
        for (int j = 0; j < n; ++j)
            std::memcpy(out[j], got[j], 4);
        n = 0;
    }
};

} // namespace

void BakeTurned(const TurnedQuad& _q, int _x0, int _y0, int _w, int _h, const float _tint[3], uint8_t* _out) {
    Lanes lanes;
    TurnedBatch batch;
    batch.Fit(_w);
    for (int y = _y0; y < _y0 + _h; ++y) {
        int from = _x0, to = _x0 + _w;
        CoveredColumns(_q, y, from, to);
        if (from >= to) continue;
        TurnedLanes(_q, from, to - from, y, batch);
        uint8_t* row = &_out[(static_cast<size_t>(y - _y0) * _w + (from - _x0)) * 4];
        for (size_t j = 0; j < static_cast<size_t>(to - from); ++j)
            if (batch.live[j]) lanes.Add(batch, j, row + j * 4, _tint);
    }
    lanes.Flush(_tint);
}

} // namespace engine::bake
