#include "engine/render/sdl/UprightBake.h"
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include "engine/render/sdl/SampleLanes.h"
#include "engine/render/sdl/SurfaceBlend.h"
#include "engine/render/sdl/TurnedBake.h"

// 32-byte vectors pass only between functions inlined into one another, never across a call of another unit
#pragma GCC diagnostic ignored "-Wpsabi"

namespace engine::upright {

namespace {
using bake::F8, bake::I8, bake::U8, bake::kBatch, bake::SampleWords;

// One sample of the sprite for a pixel of the quad: bilinear on premultiplied colour (so transparent edges do
// not darken), tinted, with the edge coverage as alpha.
using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));
inline void Sample(const Sprite& _sp, const Tap& _col, const Tap& _row, float _cov, const float _tint[3], uint8_t* _o) {
    const uint8_t* px = _sp.pixels.data();
    const uint8_t* p[4] = {&px[(static_cast<size_t>(_row.ix) * _sp.width + _col.ix) * 4],
                           &px[(static_cast<size_t>(_row.ix) * _sp.width + _col.ix2) * 4],
                           &px[(static_cast<size_t>(_row.ix2) * _sp.width + _col.ix) * 4],
                           &px[(static_cast<size_t>(_row.ix2) * _sp.width + _col.ix2) * 4]};
    const float tx = _col.tx, ty = _row.tx;
    if (tx == 0 && ty == 0) {
        // on a texel centre the other three weigh exactly nothing: the sum below reduces to this one texel
        const uint8_t* q = p[0];
        const float a = q[3];
        for (int ch = 0; ch < 3; ++ch)
            _o[ch] = a > 0 ? static_cast<uint8_t>(std::min(255.0f, q[ch] * _tint[ch] + 0.5f)) : 0;
        _o[3] = static_cast<uint8_t>(std::min(255.0f, a * _cov + 0.5f));
        return;
    }
    const float wgt[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    // The three colour sums and the alpha sum in the lanes of one vector: lane 3 adds 1 * pa, which is pa.
    F4 sum = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        // a texel of weight exactly 0 adds exactly 0 to these sums of non-negative terms
        if (wgt[k] == 0) continue;
        const float pa = p[k][3] * wgt[k];
        sum += F4{static_cast<float>(p[k][0]), static_cast<float>(p[k][1]), static_cast<float>(p[k][2]), 1.0f} * pa;
    }
    const float a = sum[3];
    if (a > 0) {
        F4 v = sum / a * F4{_tint[0], _tint[1], _tint[2], 1.0f} + 0.5f;
        v = v < 255.0f ? v : F4{255, 255, 255, 255};
        const auto bytes = __builtin_convertvector(v, I4);
        for (int ch = 0; ch < 3; ++ch)
            _o[ch] = static_cast<uint8_t>(bytes[ch]);
    } else {
        _o[0] = _o[1] = _o[2] = 0;
    }
    _o[3] = static_cast<uint8_t>(std::min(255.0f, a * _cov + 0.5f));
}

Tap TapAt(float _t, int _size) {
    float f = std::clamp(_t * _size - 0.5f, 0.0f, _size - 1.0f);
    Tap tap;
    tap.ix = static_cast<int>(f);
    tap.ix2 = std::min(tap.ix + 1, _size - 1);
    tap.tx = f - tap.ix;
    return tap;
}

// Distances between the quad's opposite edges, for anti-aliased borders.
float EdgeSpanU(const Vector2* _c, float _cross) {
    return std::fabs(_cross) / std::max((_c[3] - _c[0]).magnitude(), 1e-6f);
}
float EdgeSpanV(const Vector2* _c, float _cross) {
    return std::fabs(_cross) / std::max((_c[1] - _c[0]).magnitude(), 1e-6f);
}

// Entries _from .. _to of an axis, 8 at a time with the same operations lane by lane as UprightAxes' one by one:
// _base is the box's first pixel along the axis, _c0 the corner's place, _e the edge's length, _h the distance
// between the edges, _uv0 and _duv where the sprite starts and how far it runs.
__attribute__((target_clones("avx2", "default"))) void AxisLanes(int _base, float _c0, float _e, float _cross, float _h,
                                                                 float _uv0, float _duv, int _size, int _from, int _to,
                                                                 Axis* _out) {
    const F8 one = F8{} + 1, zero = {}, size = F8{} + static_cast<float>(_size), last = F8{} + (_size - 1.0f);
    const I8 lanes = {0, 1, 2, 3, 4, 5, 6, 7};
    for (int i = _from; i < _to; i += kBatch) {
        const F8 q = __builtin_convertvector(lanes + (_base + i), F8) + 0.5f - _c0;
        F8 u = (q * _e) / _cross;
        const F8 rest = one - u;
        const F8 d = (rest < u ? rest : u) * _h;
        u = u < zero ? zero : (one < u ? one : u);
        F8 f = (_uv0 + u * _duv) * size - 0.5f;
        f = f < zero ? zero : (last < f ? last : f);
        const I8 ix = __builtin_convertvector(f, I8), next = ix + 1, top = I8{} + (_size - 1);
        const I8 ix2 = top < next ? top : next;
        const F8 tx = f - __builtin_convertvector(ix, F8);
        for (int k = 0; k < kBatch && i + k < _to; ++k) {
            _out[i + k].d = d[k];
            _out[i + k].tap = {ix[k], ix2[k], tx[k]};
        }
    }
}

} // namespace
// An upright quad showing an upright region (every sprite not turned): u follows the column alone and v the row
// alone, so their sums are worked out once per column and row; a product with an exact zero adds nothing, and the
// results are the same bits as the per-pixel form. False when the quad is not upright. Rows are worked out only
// from _rowFrom to _rowTo (those of the part shown; the others are left blank). _lanes: 8 entries at a time.
bool UprightAxes(const Sprite& _sp, const Vector2* _c, const Vector2* _uv, int _bx0, int _by0, int _w, int _h,
                 float _cross, int _rowFrom, int _rowTo, bool _lanes, std::vector<Axis>& _cols,
                 std::vector<Axis>& _rows) {
    const Vector2 e1 = _c[1] - _c[0], e3 = _c[3] - _c[0];
    const float du[2] = {_uv[1].x - _uv[0].x, _uv[1].y - _uv[0].y};
    const float dv[2] = {_uv[3].x - _uv[0].x, _uv[3].y - _uv[0].y};
    if (!(e1.y == 0 && e3.x == 0 && dv[0] == 0 && du[1] == 0)) {
        _cols.clear();
        _rows.clear();
        return false;
    }
    const float hU = EdgeSpanU(_c, _cross), hV = EdgeSpanV(_c, _cross);
    _cols.assign(static_cast<size_t>(_w), Axis{});
    _rows.assign(static_cast<size_t>(_h), Axis{});
    if (_lanes) {
        AxisLanes(_bx0, _c[0].x, e3.y, _cross, hU, _uv[0].x, du[0], _sp.width, 0, _w, _cols.data());
        AxisLanes(_by0, _c[0].y, e1.x, _cross, hV, _uv[0].y, dv[1], _sp.height, std::max(_rowFrom, 0),
                  std::min(_rowTo, _h), _rows.data());
    }
    for (int x = 0; x < _w && !_lanes; ++x) {
        float qx = _bx0 + x + 0.5f - _c[0].x;
        float u = (qx * e3.y) / _cross;
        _cols[x].d = std::min(u, 1 - u) * hU;
        u = std::clamp(u, 0.0f, 1.0f);
        _cols[x].tap = TapAt(_uv[0].x + u * du[0], _sp.width);
    }
    for (int y = std::max(_rowFrom, 0); y < std::min(_rowTo, _h) && !_lanes; ++y) {
        float qy = _by0 + y + 0.5f - _c[0].y;
        float v = (e1.x * qy) / _cross;
        _rows[y].d = std::min(v, 1 - v) * hV;
        v = std::clamp(v, 0.0f, 1.0f);
        _rows[y].tap = TapAt(_uv[0].y + v * dv[1], _sp.height);
    }
    for (auto* axes : {&_cols, &_rows})
        for (Axis& a : *axes)
            a.plain = a.tap.tx == 0 && a.d + 0.5f >= 1.0f;
    for (int x = _w - 1; x >= 0; --x) {
        Axis& a = _cols[static_cast<size_t>(x)];
        if (a.d + 0.5f < 1.0f) continue;
        const Axis* next = x + 1 < _w ? &_cols[static_cast<size_t>(x) + 1] : nullptr;
        const bool joins = next && next->d + 0.5f >= 1.0f && next->tap.ix == a.tap.ix && next->tap.ix2 == a.tap.ix2;
        a.run = 1 + (joins ? next->run : 0);
        a.runShort = 1 + (joins && !next->plain ? next->runShort : 0);
    }
    return true;
}
// Whether every column of the quad is one texel column of the sprite, in order, untinted: the sprite at its own
// width and place. A row on texel centres is then that row of the sprite (clear texels aside, which blend to
// nothing), so it is drawn from the sprite itself; only the other rows are baked.
bool PlainColumns(const std::vector<Axis>& _cols, SDL_Color _col) {
    if (_col.r != 255 || _col.g != 255 || _col.b != 255 || _cols.empty()) return false;
    for (size_t i = 0; i < _cols.size(); ++i)
        if (!_cols[i].plain || _cols[i].tap.ix != _cols[0].tap.ix + static_cast<int>(i)) return false;
    return true;
}
namespace {

// Whether a run of one texel, tinted, samples to its tinted texel at every weight: the weighted sums differ from the
// texel by a few roundings (well under 1e-3 of a step), so only a tinted value that lies that close to a rounding
// edge needs each pixel worked out.
bool SteadyUnderTint(const uint8_t* _q, const Tint& _tint) {
    if (_tint.white) return true;
    for (int ch = 0; ch < 3; ++ch) {
        const float x = _q[ch] * _tint.factor[ch] + 0.5f;
        if (x >= 255.01f) continue;
        const float f = x - std::floor(x);
        if (f < 0.001f || f > 0.999f) return false;
    }
    return true;
}

// A row's pixels written into a cleared buffer of the whole row.
struct RowPixels {
    uint8_t* out;
    bool shortcuts = true;
    void Run(size_t _i, size_t _end, const uint8_t* _rgba) {
        for (size_t k = _i; k < _end; ++k)
            std::memcpy(out + k * 4, _rgba, 4);
    }
    uint8_t* Pixel(size_t _i) { return out + _i * 4; }
    size_t Slot(size_t _i) { return _i * 4; }
    uint8_t* At(size_t _slot) { return out + _slot; }
};

// Pixels of one row waiting to be sampled together: their column's tap, coverage and place in the sink.
struct Waiting {
    const Tap* col;
    float cov;
    size_t slot;
};
__attribute__((target_clones("avx2", "default"))) void SampleLanes(const uint32_t (&_t)[4][kBatch], const float* _tx,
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

// The texels around each column of a stretch of one row of an upright quad (top left, top right, bottom left,
// bottom right), each column's tap fraction and distance to the nearer edge.
struct StretchTexels {
    const uint32_t* t[4];
    const float* tx;
    const float* d;
};

// The alpha SampleWords gives (its weights and sum, in its order), and each lane's colour when every texel of the
// lane that has alpha has that one colour (lanes wholly clear take any): then the colour sums divided by the alpha
// sum is that colour, whatever the weights. Only the rounding of each product and sum differs, by a relative 8 ulps
// at most in each of the two sums (the same weighted alphas are in both), so a channel comes out within 255 * 9 *
// 2^-24 (~1.4e-4) of c + 0.5, and untinted it is c. False when some lane's texels differ in colour.
[[gnu::always_inline]] inline bool OneColourLanes(const U8 (&_t)[4], const F8& tx, const F8& ty, F8& _sa, U8& _rgb) {
    const U8 rgb[4] = {_t[0] & 0xffffff, _t[1] & 0xffffff, _t[2] & 0xffffff, _t[3] & 0xffffff};
    const I8 has[4] = {(_t[0] >> 24) != 0, (_t[1] >> 24) != 0, (_t[2] >> 24) != 0, (_t[3] >> 24) != 0};
    U8 ref = has[3] ? rgb[3] : U8{};
    for (int k = 2; k >= 0; --k)
        ref = has[k] ? rgb[k] : ref;
    I8 same = (has[0] == 0 || rgb[0] == ref) & (has[1] == 0 || rgb[1] == ref) & (has[2] == 0 || rgb[2] == ref) &
              (has[3] == 0 || rgb[3] == ref);
    uint64_t all[4];
    std::memcpy(all, &same, sizeof(all));
    if ((all[0] & all[1] & all[2] & all[3]) != ~uint64_t{0}) return false;
    const F8 w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    F8 sa = {};
    // (the alphas as signed words: the same floats, converted in one step)
    for (int k = 0; k < 4; ++k)
        sa += __builtin_convertvector(reinterpret_cast<const I8&>(_t[k]) >> 24 & 255, F8) * w[k];
    _sa = sa;
    _rgb = ref;
    return true;
}

// _n pixels of one row of an upright quad, sampled as single() below samples them (a pixel outside the border
// is clear): 8 at a time from the columns' own arrays, so the arrays and _out run on to a whole 8.
__attribute__((target_clones("avx2", "default"))) void SampleStretch(const StretchTexels& _in, int _n, float _ty,
                                                                     float _rowD, const float _tint[3], uint8_t* _out) {
    const F8 ty = F8{} + _ty, rowD = F8{} + _rowD, zero = {}, one = zero + 1;
    const bool white = _tint[0] == 1 && _tint[1] == 1 && _tint[2] == 1;
    for (int i = 0; i < _n; i += kBatch) {
        U8 t[4];
        F8 tx, d;
        std::memcpy(&t[0], _in.t[0] + i, sizeof(U8));
        std::memcpy(&t[1], _in.t[1] + i, sizeof(U8));
        std::memcpy(&t[2], _in.t[2] + i, sizeof(U8));
        std::memcpy(&t[3], _in.t[3] + i, sizeof(U8));
        // four clear texels sample to the clear pixel (no alpha to weigh the colour by): so do eight lanes of them
        const U8 alpha = (t[0] | t[1] | t[2] | t[3]) >> 24;
        uint64_t any[4];
        std::memcpy(any, &alpha, sizeof(any));
        if ((any[0] | any[1] | any[2] | any[3]) == 0) {
            std::memset(_out + static_cast<size_t>(i) * 4, 0, sizeof(U8));
            continue;
        }
        std::memcpy(&tx, _in.tx + i, sizeof(F8));
        std::memcpy(&d, _in.d + i, sizeof(F8));
        // std::clamp(std::min(col.d, row.d) + 0.5f, 0.0f, 1.0f), lane by lane
        F8 cov = (rowD < d ? rowD : d) + 0.5f;
        cov = cov < zero ? zero : (one < cov ? one : cov);
        U8 words;
        F8 sa;
        U8 rgb;
        if (white && OneColourLanes(t, tx, ty, sa, rgb)) {
            // (as SampleWords ends)
            F8 al = sa * cov + 0.5f;
            al = al < 255.0f ? al : F8{} + 255;
            const U8 alpha = __builtin_convertvector(__builtin_convertvector(al, I8), U8);
            words = ((sa > 0) ? rgb : U8{}) | alpha << 24;
        } else {
            words = SampleWords(t, tx, ty, cov, _tint);
        }
        words = cov > zero ? words : U8{};
        std::memcpy(_out + static_cast<size_t>(i) * 4, &words, sizeof(U8));
    }
}

// The four texels around columns _from .. _to of a row between texel rows _above and _below (RGBA words).
void GatherTexels(const uint8_t* _above, const uint8_t* _below, const int32_t* _ix, const int32_t* _ix2, uint32_t _from,
                  uint32_t _to, uint32_t* const (&_out)[4]) {
    using Word = uint32_t __attribute__((may_alias));
    const Word* above = reinterpret_cast<const Word*>(_above);
    const Word* below = reinterpret_cast<const Word*>(_below);
    // (counted from _from in a word-sized index, which steps the pointers without widening each time)
    const int32_t *ix = _ix + _from, *ix2 = _ix2 + _from;
    uint32_t* const out[4] = {_out[0] + _from, _out[1] + _from, _out[2] + _from, _out[3] + _from};
    for (size_t i = 0, n = _to - _from; i < n; ++i) {
        out[0][i] = above[ix[i]];
        out[1][i] = above[ix2[i]];
        out[2][i] = below[ix[i]];
        out[3][i] = below[ix2[i]];
    }
}

template <class Sink>
void SampleBatch(const uint8_t* _texels, const uint8_t* _below, float _ty, const Waiting* _w, int _n,
                 const float _tint[3], Sink& _sink) {
    if (_n == 0) return;
    uint32_t t[4][kBatch] = {};
    float tx[kBatch] = {}, ty[kBatch] = {}, cov[kBatch] = {};
    for (int j = 0; j < _n; ++j) {
        const Tap& c = *_w[j].col;
        std::memcpy(&t[0][j], _texels + static_cast<size_t>(c.ix) * 4, 4);
        std::memcpy(&t[1][j], _texels + static_cast<size_t>(c.ix2) * 4, 4);
        std::memcpy(&t[2][j], _below + static_cast<size_t>(c.ix) * 4, 4);
        std::memcpy(&t[3][j], _below + static_cast<size_t>(c.ix2) * 4, 4);
        tx[j] = c.tx;
        ty[j] = _ty;
        cov[j] = _w[j].cov;
    }
    uint8_t out[kBatch][4];
    SampleLanes(t, tx, ty, cov, _tint, out);
    for (int j = 0; j < _n; ++j)
        std::memcpy(_sink.At(_w[j].slot), out[j], 4);
}

// Columns _cols[0, _n) of one row of an upright quad, handed to _sink as runs of one colour and single pixels
// (what is left out is clear).
template <class Sink>
void BakeUprightRow(const Sprite& _sp, const Axis* _cols, size_t _n, const Axis& _row, const Tint& _tint, Sink& _sink) {
    const uint8_t* texels = &_sp.pixels[static_cast<size_t>(_row.tap.ix) * _sp.width * 4];
    const uint8_t* below = &_sp.pixels[static_cast<size_t>(_row.tap.ix2) * _sp.width * 4];
    // Inside the anti-aliased border (coverage exactly 1) on a texel centre, an untinted pixel is its texel (the
    // colour of a clear one dropped).
    const bool plainRow = _sink.shortcuts && _tint.white && _row.plain;
    // Inside the border, four equal texels sample to that texel: the weighted sums differ from it by a few
    // roundings, far less than the half a step the conversion to bytes rounds by. A magnified sprite has runs of
    // columns between the same two texel columns, so such a run is one check.
    const bool rowCovered = _sink.shortcuts && _row.d + 0.5f >= 1.0f;
    const size_t n = _n;
    Waiting waiting[kBatch];
    int pending = 0;
    // one column on its own
    auto single = [&](size_t _at) {
        const Axis& col = _cols[_at];
        if (plainRow && col.plain) {
            const uint8_t* q = texels + static_cast<size_t>(col.tap.ix) * 4;
            if (q[3] > 0) std::copy(q, q + 4, _sink.Pixel(_at));
            return;
        }
        float cov = std::clamp(std::min(col.d, _row.d) + 0.5f, 0.0f, 1.0f);
        if (cov <= 0) return;
        if (col.tap.tx == 0 && _row.tap.tx == 0) {
            const uint8_t* q = texels + static_cast<size_t>(col.tap.ix) * 4;
            uint8_t* o = _sink.Pixel(_at);
            if (q[3] > 0) {
                o[0] = _tint.table[0][q[0]];
                o[1] = _tint.table[1][q[1]];
                o[2] = _tint.table[2][q[2]];
            }
            o[3] = cov == 1 ? q[3] : static_cast<uint8_t>(std::min(255.0f, q[3] * cov + 0.5f));
            return;
        }
        if (!_sink.shortcuts) {
            Sample(_sp, col.tap, _row.tap, cov, _tint.factor, _sink.Pixel(_at));
            return;
        }
        waiting[pending] = {&col.tap, cov, _sink.Slot(_at)};
        if (++pending == kBatch) {
            SampleBatch(texels, below, _row.tap.tx, waiting, pending, _tint.factor, _sink);
            pending = 0;
        }
    };
    for (size_t i = 0; i < n;) {
        const Axis& col = _cols[i];
        if (rowCovered && !(plainRow && col.plain) && col.d + 0.5f >= 1.0f) {
            const size_t end = std::min(n, i + static_cast<size_t>(plainRow ? col.runShort : col.run));
            const uint8_t* q = texels + static_cast<size_t>(col.tap.ix) * 4;
            uint32_t t[4];
            std::memcpy(&t[0], q, 4);
            std::memcpy(&t[1], texels + static_cast<size_t>(col.tap.ix2) * 4, 4);
            std::memcpy(&t[2], below + static_cast<size_t>(col.tap.ix) * 4, 4);
            std::memcpy(&t[3], below + static_cast<size_t>(col.tap.ix2) * 4, 4);
            if (t[0] == t[1] && t[0] == t[2] && t[0] == t[3] && (q[3] == 0 || SteadyUnderTint(q, _tint))) {
                if (q[3] > 0) {
                    const uint8_t tinted[4] = {_tint.table[0][q[0]], _tint.table[1][q[1]], _tint.table[2][q[2]], q[3]};
                    _sink.Run(i, end, tinted);
                }
                i = end;
                continue;
            }
        }
        single(i++);
    }
    SampleBatch(texels, below, _row.tap.tx, waiting, pending, _tint.factor, _sink);
}

// The window's rows of an upright quad, as runs and stretches of pixels or into a buffer: a magnified sprite's
// inside is a few runs of one colour each, and only its borders are worked out pixel by pixel, 8 at a time.
//
// What a row is made of depends on the two texel rows it falls between and whether it lies inside the border,
// not on where between them, so the rows that share those (in this quad or any other of the same column layout)
// keep one plan and only sample its stretches again. Inside the border four equal texels sample to that texel
// (see BakeUprightRow); a run shorter than kShortestRun goes with the pixels around it, and clear ones are left
// out.
class RunsBaker {
public:
    using Part = UprightPlans::Part;
    using Group = UprightPlans::Group;

    RunsBaker(const SpritePtr& _sp, const Window& _win, SDL_Color _col, const std::vector<Axis>& _cols,
              UprightPlans& _plans)
        : mSp(*_sp), mWin(_win), mTint(_plans.TintFor(_col)), mCols(&_cols[static_cast<size_t>(_win.x0)]),
          mN(static_cast<size_t>(_win.w)), mPlans(_plans) {
        // (the lanes past the last column are sampled from whatever these hold, and dropped)
        mPlans.tx.resize(mN + kBatch);
        mPlans.d.resize(mN + kBatch);
        for (auto& t : mPlans.texels)
            t.resize(mN + kBatch);
        mPlans.ix.resize(mN);
        mPlans.ix2.resize(mN);
        std::vector<Group>& groups = mPlans.groups;
        groups.clear();
        const uint32_t tint = (_col.r << 16) | (_col.g << 8) | _col.b;
        size_t hash = std::hash<const void*>()(&mSp) ^ (static_cast<size_t>(mSp.version) << 32 | tint);
        for (uint32_t i = 0; i < mN; ++i) {
            const Axis& c = mCols[i];
            mPlans.tx[i] = c.tap.tx;
            mPlans.d[i] = c.d;
            mPlans.ix[i] = c.tap.ix;
            mPlans.ix2[i] = c.tap.ix2;
            const bool inside = c.d + 0.5f >= 1.0f;
            const Group* last = groups.empty() ? nullptr : &groups.back();
            if (last && last->ix == c.tap.ix && last->ix2 == c.tap.ix2 && last->inside == inside) {
                ++groups.back().to;
                continue;
            }
            if (last) hash = (hash * 1000003u) ^ (last->to * 31u + static_cast<uint32_t>(last->ix) * 2 + last->inside);
            groups.push_back({i, i + 1, c.tap.ix, c.tap.ix2, inside});
        }
        if (!groups.empty())
            hash = (hash * 1000003u) ^
                   (groups.back().to * 31u + static_cast<uint32_t>(groups.back().ix) * 2 + groups.back().inside);
        auto found = mPlans.layouts.find(hash);
        if (found == mPlans.layouts.end() && !mPlans.spare.empty()) {
            auto node = std::move(mPlans.spare.back());
            mPlans.spare.pop_back();
            node.key() = hash;
            node.mapped().sprite.reset(); // made anew below
            found = mPlans.layouts.insert(std::move(node)).position;
        } else if (found == mPlans.layouts.end()) {
            found = mPlans.layouts.emplace(hash, UprightPlans::Layout{}).first;
        }
        UprightPlans::Layout& layout = found->second;
        const std::weak_ptr<const Sprite> owner = OwnerOf(_sp);
        const bool same = !layout.sprite.owner_before(owner) && !owner.owner_before(layout.sprite) &&
                          !layout.sprite.expired() && layout.version == mSp.version && layout.tint == tint &&
                          layout.groups == groups;
        if (!same) {
            layout.sprite = owner;
            layout.version = mSp.version;
            layout.tint = tint;
            layout.groups = groups;
            layout.plans.assign(static_cast<size_t>(mSp.height) * 2, {});
            layout.rowLit.assign(static_cast<size_t>(mSp.height), 0);
            layout.parts.clear();
            layout.patches.clear();
        }
        layout.lastUsed = mPlans.frame;
        mLayout = &layout;
    }

    // The row as runs and stretches of pixels.
    void Row(const Axis& _row, SdlDrawer::Runs& _out) {
        struct ToRuns {
            static constexpr bool ClearFirst() { return false; }
            SdlDrawer::Runs& out;
            int x0;
            size_t at = 0;
            void Run(uint32_t _from, uint32_t _to, uint32_t _colour) {
                out.segments.push_back({x0 + static_cast<int>(_from), static_cast<int>(_to - _from), _colour, true});
            }
            void Gap(uint32_t, uint32_t) {}
            // (the lanes past the stretch are left over, and dropped below)
            uint8_t* Stretch(uint32_t, uint32_t _n) {
                at = out.pixels.size();
                out.pixels.resize(at + (_n + kBatch) * 4);
                return &out.pixels[at];
            }
            void Done(uint32_t _from, uint32_t _n) {
                out.pixels.resize(at + _n * 4);
                out.segments.push_back(
                    {x0 + static_cast<int>(_from), static_cast<int>(_n), static_cast<uint32_t>(at), false});
            }
        } sink{_out, mWin.x0};
        Lay(_row, sink);
    }

    // The row's pixels into a row of the window (clear ones too); the rows are laid in order, from the top, and the
    // buffer ends at _end. _seen: the first pixel not clear and one past the last, as SeenColumns finds them.
    void Row(const Axis& _row, uint8_t* _out, const uint8_t* _end, int32_t* _seen) {
        struct ToPixels {
            static constexpr bool ClearFirst() { return true; }
            uint8_t* out;
            const uint8_t* end;
            std::vector<uint8_t>& scratch;
            uint8_t* px = nullptr;
            void Run(uint32_t _from, uint32_t _to, uint32_t _colour) {
                for (uint32_t i = _from; i < _to; ++i)
                    std::memcpy(out + static_cast<size_t>(i) * 4, &_colour, 4);
            }
            void Gap(uint32_t _from, uint32_t _to) {
                std::memset(out + static_cast<size_t>(_from) * 4, 0, static_cast<size_t>(_to - _from) * 4);
            }
            // Sampled where they go: the lanes past the stretch land on pixels laid after it (the rest of the row,
            // the rows below), unless they would run past the buffer.
            uint8_t* Stretch(uint32_t _from, uint32_t _n) {
                px = out + static_cast<size_t>(_from) * 4;
                if (static_cast<size_t>(end - px) < (static_cast<size_t>(_n) + kBatch) * 4) px = scratch.data();
                return px;
            }
            void Done(uint32_t _from, uint32_t _n) {
                if (px == scratch.data())
                    std::memcpy(out + static_cast<size_t>(_from) * 4, px, static_cast<size_t>(_n) * 4);
            }
        } sink{_out, _end, mPlans.scratch};
        mPlans.scratch.resize((mN + kBatch) * 4);
        auto [first, last] = Lay(_row, sink);
        // four clear pixels at a time, then one by one
        const auto clear4 = [&](uint32_t _at) {
            uint64_t q[2];
            std::memcpy(q, _out + static_cast<size_t>(_at) * 4, sizeof(q));
            return ((q[0] | q[1]) & 0xff000000ff000000u) == 0;
        };
        while (first + 4 <= last && clear4(first))
            first += 4;
        while (first < last && _out[static_cast<size_t>(first) * 4 + 3] == 0)
            ++first;
        while (last >= first + 4 && clear4(last - 4))
            last -= 4;
        while (last > first && _out[static_cast<size_t>(last) * 4 - 1] == 0)
            --last;
        if (first >= last) first = last = static_cast<uint32_t>(mN);
        _seen[0] = static_cast<int32_t>(first);
        _seen[1] = static_cast<int32_t>(last);
    }

private:
    // (returns where its first part starts and its last one ends: the pixels outside are clear)
    template <class Sink> std::pair<uint32_t, uint32_t> Lay(const Axis& _row, Sink& _sink) {
        const bool covered = _row.d + 0.5f >= 1.0f;
        UprightPlans::Layout& l = *mLayout;
        UprightPlans::Plan& plan = l.plans[static_cast<size_t>(_row.tap.ix) * 2 + covered];
        if (plan.ix2 != _row.tap.ix2) {
            plan.ix2 = _row.tap.ix2;
            plan.lit = plan.parts = false;
        }
        if (Sink::ClearFirst() && !plan.lit) Light(plan, _row.tap.ix, _row.tap.ix2);
        if (Sink::ClearFirst() && plan.litFrom == plan.litTo) {
            // every pixel of the row is clear: nothing to gather or sample
            _sink.Gap(0, static_cast<uint32_t>(mN));
            return {0, 0};
        }
        // (the pixel form needs parts over the lit groups alone, the runs form over all of them)
        if (!plan.parts || (!Sink::ClearFirst() && plan.litParts))
            Make(plan, _row.tap.ix, _row.tap.ix2, covered, Sink::ClearFirst());
        // (pixels outside the lit columns are clear: into a buffer they are cleared, not sampled)
        const uint32_t litFrom = Sink::ClearFirst() ? plan.litFrom : 0;
        const uint32_t litTo = Sink::ClearFirst() ? plan.litTo : static_cast<uint32_t>(mN);
        if (&plan != mInUse) Gather(plan, _row.tap.ix, _row.tap.ix2, litFrom, litTo);
        uint32_t laid = 0;
        for (uint32_t k = plan.partFirst; k < plan.partEnd; ++k) {
            const Part& p = l.parts[k];
            if (p.constant) {
                if (p.from > laid) _sink.Gap(laid, p.from);
                _sink.Run(p.from, p.to, p.colour);
                laid = p.to;
                continue;
            }
            const uint32_t from = std::max(p.from, litFrom), to = std::min(p.to, litTo);
            if (from >= to) continue;
            if (from > laid) _sink.Gap(laid, from);
            laid = to;
            const uint32_t n = to - from;
            uint8_t* px = _sink.Stretch(from, n);
            const StretchTexels texels{{mPlans.texels[0].data() + from, mPlans.texels[1].data() + from,
                                        mPlans.texels[2].data() + from, mPlans.texels[3].data() + from},
                                       mPlans.tx.data() + from,
                                       mPlans.d.data() + from};
            SampleStretch(texels, static_cast<int>(n), _row.tap.tx, _row.d, mTint.factor, px);
            for (uint32_t c = p.patchFirst; c < p.patchEnd; ++c) {
                const UprightPlans::Patch& patch = l.patches[c];
                for (uint32_t i = std::max(patch.from, from); i < std::min(patch.to, to); ++i)
                    std::memcpy(px + static_cast<size_t>(i - from) * 4, &patch.colour, 4);
            }
            _sink.Done(from, n);
        }
        if (laid < mN) _sink.Gap(laid, static_cast<uint32_t>(mN));
        if (plan.partFirst == plan.partEnd) return {0, 0};
        return {std::max(l.parts[plan.partFirst].from, plan.litFrom),
                std::min(l.parts[plan.partEnd - 1].to, plan.litTo)};
    }

    static constexpr uint32_t kShortestRun = 16, kShortestGap = 8;

    // The texels around the columns of the plan's stretches from _litFrom to _litTo (those of the runs patched in
    // are sampled too, and dropped).
    void Gather(const UprightPlans::Plan& _plan, int _ix, int _ix2, uint32_t _litFrom, uint32_t _litTo) {
        mInUse = &_plan;
        const UprightPlans::Layout& l = *mLayout;
        const uint8_t* texels = &mSp.pixels[static_cast<size_t>(_ix) * mSp.width * 4];
        const uint8_t* below = &mSp.pixels[static_cast<size_t>(_ix2) * mSp.width * 4];
        uint32_t* const out[4] = {mPlans.texels[0].data(), mPlans.texels[1].data(), mPlans.texels[2].data(),
                                  mPlans.texels[3].data()};
        for (uint32_t k = _plan.partFirst; k < _plan.partEnd; ++k) {
            const Part& p = l.parts[k];
            const uint32_t from = std::max(p.from, _litFrom), to = std::min(p.to, _litTo);
            if (!p.constant && from < to)
                GatherTexels(texels, below, mPlans.ix.data(), mPlans.ix2.data(), from, to, out);
        }
    }

    // The plan's lit columns: none when both texel rows are wholly clear, else from the first group with a texel of
    // any alpha to the last.
    void Light(UprightPlans::Plan& _plan, int _ix, int _ix2) {
        UprightPlans::Layout& l = *mLayout;
        using Word = uint32_t __attribute__((may_alias));
        const Word* above = reinterpret_cast<const Word*>(&mSp.pixels[static_cast<size_t>(_ix) * mSp.width * 4]);
        const Word* below = reinterpret_cast<const Word*>(&mSp.pixels[static_cast<size_t>(_ix2) * mSp.width * 4]);
        const auto rowLit = [&](int _r, const Word* _texels) {
            uint8_t& known = l.rowLit[static_cast<size_t>(_r)];
            if (known == 0) {
                uint32_t any = 0;
                for (int x = 0; x < mSp.width; ++x)
                    any |= _texels[x];
                known = any >> 24 ? 2 : 1;
            }
            return known == 2;
        };
        _plan.lit = true;
        _plan.litFrom = _plan.litTo = 0;
        // (both texel rows looked at, so a clear plan takes no scan of its groups)
        const bool aboveLit = rowLit(_ix, above), belowLit = rowLit(_ix2, below);
        if (!aboveLit && !belowLit) return;
        const auto lit = [&](const Group& _g) {
            return ((above[_g.ix] | above[_g.ix2] | below[_g.ix] | below[_g.ix2]) >> 24) != 0;
        };
        const Group* first = l.groups.data();
        const Group* last = first + l.groups.size();
        while (first < last && !lit(*first))
            ++first;
        while (last > first && !lit(last[-1]))
            --last;
        if (first == last) return;
        _plan.litFrom = first->from;
        _plan.litTo = last[-1].to;
        _plan.litFirst = static_cast<uint32_t>(first - l.groups.data());
        _plan.litEnd = static_cast<uint32_t>(last - l.groups.data());
    }

    // The plan's parts: over its lit groups alone when _lit (pixels outside them are clear, and left out of the
    // parts), else over all of them.
    void Make(UprightPlans::Plan& _plan, int _ix, int _ix2, bool _covered, bool _lit) {
        UprightPlans::Layout& l = *mLayout;
        _plan.parts = true;
        _plan.litParts = _lit;
        mInUse = nullptr;
        _plan.partFirst = static_cast<uint32_t>(l.parts.size());
        const uint8_t* texels = &mSp.pixels[static_cast<size_t>(_ix) * mSp.width * 4];
        const uint8_t* below = &mSp.pixels[static_cast<size_t>(_ix2) * mSp.width * 4];
        std::vector<UprightPlans::Piece>& pieces = mPlans.pieces;
        pieces.clear();
        const Group* first = l.groups.data() + (_lit ? _plan.litFirst : 0);
        const Group* last = _lit ? l.groups.data() + _plan.litEnd : l.groups.data() + l.groups.size();
        for (const Group* gp = first; gp < last; ++gp) {
            const Group& g = *gp;
            uint32_t t[4];
            std::memcpy(&t[0], texels + static_cast<size_t>(g.ix) * 4, 4);
            std::memcpy(&t[1], texels + static_cast<size_t>(g.ix2) * 4, 4);
            std::memcpy(&t[2], below + static_cast<size_t>(g.ix) * 4, 4);
            std::memcpy(&t[3], below + static_cast<size_t>(g.ix2) * 4, 4);
            bool run = false;
            uint32_t colour = 0;
            if (_covered && g.inside && t[0] == t[1] && t[0] == t[2] && t[0] == t[3]) {
                uint8_t q[4];
                std::memcpy(q, &t[0], 4);
                if (q[3] == 0) {
                    run = true;
                } else if (SteadyUnderTint(q, mTint)) {
                    const uint8_t tinted[4] = {mTint.table[0][q[0]], mTint.table[1][q[1]], mTint.table[2][q[2]], q[3]};
                    std::memcpy(&colour, tinted, 4);
                    run = true;
                }
            }
            if (!pieces.empty() && pieces.back().run == run && pieces.back().colour == colour) {
                pieces.back().to = g.to;
            } else {
                pieces.push_back({g.from, g.to, colour, run});
            }
        }
        for (const UprightPlans::Piece& p : pieces) {
            const uint32_t n = p.to - p.from;
            const bool clear = p.run && (p.colour >> 24) == 0;
            if (p.run && (clear ? n >= kShortestGap : n >= kShortestRun)) {
                if (!clear) l.parts.push_back({p.from, p.to, p.colour, true});
                continue;
            }
            if (l.parts.size() == _plan.partFirst || l.parts.back().constant || l.parts.back().to != p.from) {
                const uint32_t first = static_cast<uint32_t>(l.patches.size());
                l.parts.push_back({p.from, p.from, 0, false, first, first});
            }
            Part& s = l.parts.back();
            s.to = p.to;
            if (p.run) {
                l.patches.push_back({p.from, p.to, p.colour});
                s.patchEnd = static_cast<uint32_t>(l.patches.size());
            }
        }
        _plan.partEnd = static_cast<uint32_t>(l.parts.size());
    }

    const Sprite& mSp;
    Window mWin;
    const Tint& mTint;
    const Axis* mCols;
    size_t mN;
    UprightPlans& mPlans;
    UprightPlans::Layout* mLayout = nullptr;
    const UprightPlans::Plan* mInUse = nullptr; // the plan whose texels are gathered
};

} // namespace
// std::lround without a call into the library (a key takes sixteen): a float and a half add exactly in a double, so
// the sum cut towards zero rounds as it does.
int32_t Nearest(float _v) {
    if (!(std::fabs(_v) < (1 << 29))) return static_cast<int32_t>(std::lround(_v));
    const double d = _v;
    return static_cast<int32_t>(d < 0 ? d - 0.5 : d + 0.5);
}
// Fills _out (sized to _win.w x _win.h) with that part of the sprite mapped onto the parallelogram _c; _cols and
// _rows are the upright axes of the whole box when it has them (empty otherwise). True when _seen got the
// SeenColumns of _out as well (a turned quad finds them as it goes, and leaves what lies outside them as it was).
bool BakeQuad(const SpritePtr& _sprite, const Vector2* _c, const Vector2* _uv, int _bx0, int _by0, const Window& _win,
              float _cross, SDL_Color _col, const std::vector<Axis>& _cols, const std::vector<Axis>& _rows,
              bool _shortcuts, SdlDrawer::PixelBytes& _out, std::vector<int32_t>& _seen) {
    const Sprite& sp = *_sprite;
    const size_t size = static_cast<size_t>(std::max(_win.w, 0)) * static_cast<size_t>(std::max(_win.h, 0)) * 4;
    if (_shortcuts && _cols.empty()) {
        // (what the buffer held need not even be kept when it grows)
        if (_out.capacity() < size) _out.clear();
        _out.resize(size);
    } else {
        _out.assign(size, 0);
    }
    // nothing of the quad is on the surface: no pixel to work out
    if (_win.w <= 0 || _win.h <= 0) return false;
    const Vector2 e1 = _c[1] - _c[0], e3 = _c[3] - _c[0];
    const float hU = EdgeSpanU(_c, _cross), hV = EdgeSpanV(_c, _cross);
    const float tint[3] = {_col.r / 255.0f, _col.g / 255.0f, _col.b / 255.0f};
    const float du[2] = {_uv[1].x - _uv[0].x, _uv[1].y - _uv[0].y};
    const float dv[2] = {_uv[3].x - _uv[0].x, _uv[3].y - _uv[0].y};
    if (!_cols.empty()) {
        // (the drawer lays an upright quad's rows from kept plans when it takes shortcuts: see BakeRows)
        const Tint tinted(_col);
        for (int y = 0; y < _win.h; ++y) {
            RowPixels sink{&_out[static_cast<size_t>(y) * _win.w * 4], _shortcuts};
            BakeUprightRow(sp, &_cols[static_cast<size_t>(_win.x0)], static_cast<size_t>(_win.w),
                           _rows[static_cast<size_t>(_win.y0 + y)], tinted, sink);
        }
        return false;
    }
    if (_shortcuts) {
        const bake::SeenBox seen =
            bake::SeenBoxOf(&sp, OwnerOf(_sprite), sp.version, sp.pixels.data(), sp.width, sp.height);
        const bake::TurnedQuad q{_c[0].x, _c[0].y,          e1.x,     e1.y,      e3.x,  e3.y,  _cross, hU,
                                 hV,      _uv[0].x,         _uv[0].y, du[0],     du[1], dv[0], dv[1],  _bx0,
                                 _by0,    sp.pixels.data(), sp.width, sp.height, seen};
        _seen.resize(static_cast<size_t>(_win.h) * 2);
        bake::BakeTurned(q, _win.x0, _win.y0, _win.w, _win.h, tint, _out.data(), _seen.data());
        return true;
    }
    for (int y = _win.y0; y < _win.y0 + _win.h; ++y) {
        for (int x = _win.x0; x < _win.x0 + _win.w; ++x) {
            float qx = _bx0 + x + 0.5f - _c[0].x, qy = _by0 + y + 0.5f - _c[0].y;
            float u = (qx * e3.y - qy * e3.x) / _cross;
            float v = (e1.x * qy - e1.y * qx) / _cross;
            float d = std::min(std::min(u, 1 - u) * hU, std::min(v, 1 - v) * hV);
            float cov = std::clamp(d + 0.5f, 0.0f, 1.0f);
            if (cov <= 0) continue;
            u = std::clamp(u, 0.0f, 1.0f);
            v = std::clamp(v, 0.0f, 1.0f);
            float tu = _uv[0].x + u * du[0] + v * dv[0];
            float tv = _uv[0].y + u * du[1] + v * dv[1];
            Sample(sp, TapAt(tu, sp.width), TapAt(tv, sp.height), cov, tint,
                   &_out[(static_cast<size_t>(y - _win.y0) * _win.w + (x - _win.x0)) * 4]);
        }
    }
    return false;
}
// A quad whose columns are the sprite's own (PlainColumns): a row on texel centres is the sprite's row, the others
// are worked out.
void BakePlainColumns(const Sprite& _sp, const std::vector<Axis>& _cols, const std::vector<Axis>& _rows,
                      const Window& _win, bool _shortcuts, SdlDrawer::PixelBytes& _out) {
    const Tint white(SDL_Color{255, 255, 255, 255});
    const Axis* first = &_cols[static_cast<size_t>(_win.x0)];
    for (int y = 0; y < _win.h; ++y) {
        const Axis& row = _rows[static_cast<size_t>(_win.y0 + y)];
        uint8_t* out = &_out[static_cast<size_t>(y) * _win.w * 4];
        if (row.plain) {
            std::memcpy(out, &_sp.pixels[(static_cast<size_t>(row.tap.ix) * _sp.width + first->tap.ix) * 4],
                        static_cast<size_t>(_win.w) * 4);
        } else {
            RowPixels sink{out, _shortcuts};
            BakeUprightRow(_sp, first, static_cast<size_t>(_win.w), row, white, sink);
        }
    }
}
// Every pixel of a window _w wide at full alpha: _seen (its SeenColumns) shows first whether any is clear, and a
// row's pixels outside them need not have been written.
bool Opaque(const SdlDrawer::PixelBytes& _pixels, const std::vector<int32_t>& _seen, int _w) {
    for (size_t r = 0; r + 1 < _seen.size(); r += 2)
        if (_seen[r] != 0 || _seen[r + 1] != _w) return false;
    for (size_t i = 3; i < _pixels.size(); i += 4)
        if (_pixels[i] != 255) return false;
    return !_pixels.empty();
}
// The window's rows of an upright quad (cols not empty) into a buffer of its pixels (each written, and the part of
// each row not clear in _seen), or as runs.
void BakeRows(const SpritePtr& _sp, const Window& _win, SDL_Color _col, const std::vector<Axis>& _cols,
              const std::vector<Axis>& _rows, UprightPlans& _plans, SdlDrawer::PixelBytes& _out,
              std::vector<int32_t>& _seen) {
    _seen.resize(static_cast<size_t>(std::max(_win.h, 0)) * 2);
    if (_win.w <= 0 || _win.h <= 0) return;
    RunsBaker baker(_sp, _win, _col, _cols, _plans);
    for (int y = 0; y < _win.h; ++y)
        baker.Row(_rows[static_cast<size_t>(_win.y0 + y)], &_out[static_cast<size_t>(y) * _win.w * 4],
                  _out.data() + _out.size(), &_seen[static_cast<size_t>(y) * 2]);
}
void BakeRows(const SpritePtr& _sp, const Window& _win, SDL_Color _col, const std::vector<Axis>& _cols,
              const std::vector<Axis>& _rows, UprightPlans& _plans, SdlDrawer::Runs& _out) {
    _out.segments.clear();
    _out.rowFirst.clear();
    _out.pixels.clear();
    if (_win.w <= 0 || _win.h <= 0) {
        _out.rowFirst.assign(static_cast<size_t>(std::max(_win.h, 0)) + 1, 0);
        return;
    }
    _out.rowFirst.reserve(static_cast<size_t>(_win.h) + 1);
    RunsBaker baker(_sp, _win, _col, _cols, _plans);
    for (int y = 0; y < _win.h; ++y) {
        _out.rowFirst.push_back(static_cast<uint32_t>(_out.segments.size()));
        baker.Row(_rows[static_cast<size_t>(_win.y0 + y)], _out);
    }
    _out.rowFirst.push_back(static_cast<uint32_t>(_out.segments.size()));
}

} // namespace engine::upright
