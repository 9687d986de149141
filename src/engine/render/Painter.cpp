#include "engine/render/Painter.h"
#include <algorithm>
#include <cstring>
#include <cmath>
#include "engine/util/Log.h"

namespace engine {

namespace {
constexpr int kMaxSide = 4096;

float Clamp01(float _v) { return _v < 0 ? 0 : (_v > 1 ? 1 : _v); }

float RoundedBoxDistance(float _px, float _py, float _cx, float _cy, float _hw, float _hh, float _r) {
    float qx = std::fabs(_px - _cx) - _hw + _r;
    float qy = std::fabs(_py - _cy) - _hh + _r;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - _r;
}

float EllipseDistance(float _px, float _py, float _cx, float _cy, float _rx, float _ry) {
    float nx = (_px - _cx) / _rx, ny = (_py - _cy) / _ry;
    float len = std::sqrt(nx * nx + ny * ny);
    // first-order distance: exact for circles, close enough at the rim for anti-aliasing
    if (len < 1e-6f) return -std::min(_rx, _ry);
    float gx = nx / _rx, gy = ny / _ry;
    float grad = std::sqrt(gx * gx + gy * gy) / len;
    return (len - 1) / std::max(grad, 1e-6f);
}

float SegmentDistance(float _px, float _py, Vector2 _a, Vector2 _b) {
    Vector2 pa{_px - _a.x, _py - _a.y}, ba = _b - _a;
    float len2 = ba.sqrMagnitude();
    float h = len2 > 0 ? Clamp01(Vector2::Dot(pa, ba) / len2) : 0;
    return (pa - ba * h).magnitude();
}

float PolygonDistance(float _px, float _py, const std::vector<Vector2>& _pts) {
    float best = 1e30f;
    bool inside = false;
    size_t n = _pts.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2& a = _pts[i];
        const Vector2& b = _pts[j];
        best = std::min(best, SegmentDistance(_px, _py, a, b));
        if ((a.y > _py) != (b.y > _py) && _px < (b.x - a.x) * (_py - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -best : best;
}

// A polygon's edges seen from one row of pixels at a time: where the row crosses them (for the inside test) and
// which come within _reach of it. A pixel's coverage only depends on distances under half a pixel beyond the
// stroke, so edges farther than _reach (with a pixel to spare for rounding) cannot change it and are skipped.
class PolygonRows {
public:
    PolygonRows(const std::vector<Vector2>& _pts, float _reach) : mPts(_pts), mReach(_reach) {}

    static bool Finite(const std::vector<Vector2>& _pts) {
        return std::all_of(_pts.begin(), _pts.end(),
                           [](const Vector2& _p) { return std::isfinite(_p.x) && std::isfinite(_p.y); });
    }
    // Edge k joins point i to point j = i - 1 (the first to the last), as the per-pixel loops walk them.
    void Row(float _py) {
        if (_py == mRowY) return;
        mRowY = _py;
        mNear.clear();
        mCross.clear();
        const size_t n = mPts.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vector2& a = mPts[i];
            const Vector2& b = mPts[j];
            if ((a.y > _py) != (b.y > _py)) mCross.push_back((b.x - a.x) * (_py - a.y) / (b.y - a.y) + a.x);
            if (_py >= std::min(a.y, b.y) - mReach && _py <= std::max(a.y, b.y) + mReach)
                mNear.push_back({i, j, std::min(a.x, b.x) - mReach, std::max(a.x, b.x) + mReach});
        }
        // the stretches of the row that some edge is near, in order and merged
        mStretches.clear();
        for (const Near& e : mNear)
            mStretches.push_back({e.x0, e.x1});
        std::sort(mStretches.begin(), mStretches.end());
        size_t kept = 0;
        for (const auto& st : mStretches) {
            if (kept && st.first <= mStretches[kept - 1].second)
                mStretches[kept - 1].second = std::max(mStretches[kept - 1].second, st.second);
            else
                mStretches[kept++] = st;
        }
        mStretches.resize(kept);
    }
    bool Inside(float _px) const {
        bool inside = false;
        for (float x : mCross)
            if (_px < x) inside = !inside;
        return inside;
    }
    // Paints the row at _py: each pixel some edge is near by its distance (_pixel), and between those stretches,
    // where no edge is near and the distance is 1e30 outside and -1e30 inside, a run inside the polygon wholly
    // (_covered, only with _inside) while one outside is left alone. No crossing lies between stretches (each lies
    // on an edge the row meets), so a run is inside or outside as a whole.
    template <class Pixel, class Covered>
    void Walk(float _py, bool _inside, int _from, int _to, Pixel& _pixel, Covered& _covered) {
        Row(_py);
        // a crossing overflowed (points near the float range): it may lie anywhere, every pixel on its own
        if (_inside && !std::all_of(mCross.begin(), mCross.end(), [](float _x) { return std::isfinite(_x); })) {
            for (int x = _from; x < _to; ++x)
                _pixel(x);
            return;
        }
        size_t s = 0;
        for (int x = _from; x < _to;) {
            const float px = x + 0.5f;
            while (s < mStretches.size() && mStretches[s].second < px)
                ++s;
            if (s < mStretches.size() && px >= mStretches[s].first) {
                _pixel(x++);
                continue;
            }
            int end = x + 1;
            while (end < _to && (s >= mStretches.size() || end + 0.5f < mStretches[s].first))
                ++end;
            if (_inside && Inside(px)) _covered(x, end);
            x = end;
        }
    }
    // The least of _dist(i, j) over the edges within reach of the pixel (1e30 when none is).
    template <class Dist> float Nearest(float _px, Dist&& _dist) const {
        float best = 1e30f;
        for (const Near& e : mNear)
            if (_px >= e.x0 && _px <= e.x1) best = std::min(best, _dist(e.i, e.j));
        return best;
    }

private:
    struct Near {
        size_t i, j;
        float x0, x1;
    };
    const std::vector<Vector2>& mPts;
    float mReach;
    float mRowY = std::nanf("");
    std::vector<Near> mNear;
    std::vector<float> mCross;
    std::vector<std::pair<float, float>> mStretches;
};

// The columns of a row that an ellipse's paint can reach: outside them EllipseDistance is at least _reach + 1.
// Its gradient is at most 1 / min(rx, ry) (the ellipse's norm is that steep at most), so a pixel whose normalised
// radius is beyond 1 + (_reach + 1) / min(rx, ry) lies further than _reach + 1 from the rim by that measure.
struct EllipseSpan {
    double cx, cy, rx, ry, limit;
    EllipseSpan(float _cx, float _cy, float _rx, float _ry, float _reach)
        : cx(_cx), cy(_cy), rx(_rx), ry(_ry), limit(1 + (static_cast<double>(_reach) + 1) / std::min(rx, ry)) {}
    void operator()(float _py, int& _from, int& _to) const {
        const double ny = (_py - cy) / ry;
        const double left = limit * limit - ny * ny;
        if (!(left > 0)) {
            _to = _from;
            return;
        }
        const double half = rx * std::sqrt(left);
        // pixel centres sit at x + 0.5; a pixel more on each side for rounding
        _from = static_cast<int>(
            std::floor(std::clamp(cx - half - 2, static_cast<double>(_from), static_cast<double>(_to))));
        _to = static_cast<int>(
            std::ceil(std::clamp(cx + half + 2, static_cast<double>(_from), static_cast<double>(_to))));
    }
};

bool ValidColorAndSize(float _w, float _h) { return _w > 0 && _h > 0 && std::isfinite(_w) && std::isfinite(_h); }

// std::lround for a channel value in 0..255 without the library call: the fraction of a float this small is
// exact, and a half rounds up as lround's does. Anything else (NaN) goes the library's way.
uint8_t RoundByte(float _v) {
    if (!(_v >= 0 && _v <= 255)) return static_cast<uint8_t>(std::lround(_v));
    const int i = static_cast<int>(_v);
    return static_cast<uint8_t>(_v - static_cast<float>(i) >= 0.5f ? i + 1 : i);
}
} // namespace

float Painter::EllipseDistance(float _px, float _py, float _cx, float _cy, float _rx, float _ry) {
    return engine::EllipseDistance(_px, _py, _cx, _cy, _rx, _ry);
}

Painter::Painter(int _width, int _height, Color _background) {
    if (_width <= 0 || _height <= 0 || _width > kMaxSide || _height > kMaxSide) {
        Log::Error("[Error] Painter: bad image size " + std::to_string(_width) + "x" + std::to_string(_height) +
                   ", using 1x1");
        _width = _height = 1;
    }
    mWidth = _width;
    mHeight = _height;
    mPixels.assign(static_cast<size_t>(mWidth) * mHeight * 4, 0);
    // a clear background is what the buffer already holds
    if (!(RoundByte(Clamp01(_background.r) * 255) == 0 && RoundByte(Clamp01(_background.g) * 255) == 0 &&
          RoundByte(Clamp01(_background.b) * 255) == 0 && RoundByte(Clamp01(_background.a) * 255) == 0))
        Clear(_background);
}

void Painter::Clear(Color _c) {
    uint8_t px[4] = {
        static_cast<uint8_t>(std::lround(Clamp01(_c.r) * 255)), static_cast<uint8_t>(std::lround(Clamp01(_c.g) * 255)),
        static_cast<uint8_t>(std::lround(Clamp01(_c.b) * 255)), static_cast<uint8_t>(std::lround(Clamp01(_c.a) * 255))};
    for (size_t i = 0; i < mPixels.size(); i += 4)
        std::copy(px, px + 4, mPixels.begin() + i);
}

// Kept small so the shape loops inline it: the common cases (nothing, opaque, a repeated mix) stay in the loop.
inline void Painter::Blend(int _x, int _y, Color _c, float _coverage) {
    float sa = Clamp01(_c.a) * _coverage;
    if (sa <= 0) return;
    uint8_t* p = &mPixels[(static_cast<size_t>(_y) * mWidth + _x) * 4];
    if (sa >= 1) {
        // Opaque paint covers the pixel: the mix below reduces to the paint's own bytes.
        if (!(_c.r == mOpaqueColor.r && _c.g == mOpaqueColor.g && _c.b == mOpaqueColor.b)) SetOpaque(_c);
        p[0] = mOpaqueBytes[0];
        p[1] = mOpaqueBytes[1];
        p[2] = mOpaqueBytes[2];
        p[3] = 255;
        return;
    }
    // Shapes mix one paint over runs of the same pixel: the last mix is kept and reused when it repeats.
    if (sa == mMixAlpha && _c.r == mMixColor.r && _c.g == mMixColor.g && _c.b == mMixColor.b &&
        std::equal(p, p + 4, mMixFrom)) {
        std::copy(mMixTo, mMixTo + 4, p);
        return;
    }
    Mix(p, _c, sa);
}

void Painter::SetOpaque(Color _c) {
    mOpaqueColor = _c;
    mOpaqueBytes[0] = static_cast<uint8_t>(std::lround(Clamp01(Clamp01(_c.r)) * 255));
    mOpaqueBytes[1] = static_cast<uint8_t>(std::lround(Clamp01(Clamp01(_c.g)) * 255));
    mOpaqueBytes[2] = static_cast<uint8_t>(std::lround(Clamp01(Clamp01(_c.b)) * 255));
}

void Painter::Mix(uint8_t* _p, Color _c, float _sa) {
    mMixAlpha = _sa;
    mMixColor = _c;
    std::copy(_p, _p + 4, mMixFrom);
    float da = _p[3] / 255.0f;
    float oa = _sa + da * (1 - _sa);
    auto mix = [&](float _s, uint8_t _d) {
        float v = (Clamp01(_s) * _sa + (_d / 255.0f) * da * (1 - _sa)) / oa;
        return RoundByte(Clamp01(v) * 255);
    };
    _p[0] = mix(_c.r, _p[0]);
    _p[1] = mix(_c.g, _p[1]);
    _p[2] = mix(_c.b, _p[2]);
    _p[3] = RoundByte(Clamp01(oa) * 255);
    std::copy(_p, _p + 4, mMixTo);
}

template <class Dist, class Shade, class Rows>
void Painter::PaintRows(float _x0, float _y0, float _x1, float _y1, Dist&& _dist, Shade&& _shade, Rows&& _rows) {
    if (!std::isfinite(_x0) || !std::isfinite(_y0) || !std::isfinite(_x1) || !std::isfinite(_y1)) return;
    int ix0 = std::max(0, static_cast<int>(std::floor(_x0 - 1)));
    int iy0 = std::max(0, static_cast<int>(std::floor(_y0 - 1)));
    int ix1 = std::min(mWidth, static_cast<int>(std::ceil(_x1 + 1)));
    int iy1 = std::min(mHeight, static_cast<int>(std::ceil(_y1 + 1)));
    for (int y = iy0; y < iy1; ++y) {
        const float py = y + 0.5f;
        auto pixel = [&](int _x) {
            const float px = _x + 0.5f;
            float cov = Clamp01(0.5f - _dist(px, py));
            if (cov > 0) Blend(_x, y, _shade(px, py), cov);
        };
        // what a pixel whose distance is far inside (-1e30) gets
        auto covered = [&](int _from, int _to) {
            for (int x = _from; x < _to; ++x)
                Blend(x, y, _shade(x + 0.5f, py), 1);
        };
        _rows(py, ix0, ix1, pixel, covered);
    }
}

template <class Dist, class Shade, class Span>
void Painter::Paint(float _x0, float _y0, float _x1, float _y1, Dist&& _dist, Shade&& _shade, Span&& _span) {
    PaintRows(_x0, _y0, _x1, _y1, std::forward<Dist>(_dist), std::forward<Shade>(_shade),
              [&](float _py, int _from, int _to, auto& _pixel, auto&) {
                  int from = _from, to = _to;
                  _span(_py, from, to);
                  from = std::max(from, _from);
                  to = std::min(to, _to);
                  for (int x = from; x < to; ++x)
                      _pixel(x);
              });
}

void Painter::FillRect(float _x, float _y, float _w, float _h, Color _color) {
    FillRoundedRect(_x, _y, _w, _h, 0, _color);
}

void Painter::FillRoundedRect(float _x, float _y, float _w, float _h, float _radius, Color _color) {
    GradientRect(_x, _y, _w, _h, _radius, _color, _color);
}

void Painter::GradientRect(float _x, float _y, float _w, float _h, float _radius, Color _from, Color _to,
                           bool _vertical) {
    if (!ValidColorAndSize(_w, _h)) return;
    float hw = _w * 0.5f, hh = _h * 0.5f, cx = _x + hw, cy = _y + hh;
    float r = std::clamp(_radius, 0.0f, std::min(hw, hh));
    if (!std::isfinite(_x) || !std::isfinite(_y) || !std::isfinite(_x + _w) || !std::isfinite(_y + _h)) return;
    // The rounded-box distance splits into a column part and a row part, and the colour is one per row (or
    // column): both are worked out once, with the same steps as per pixel.
    const int ix0 = std::max(0, static_cast<int>(std::floor(_x - 1)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(_y - 1)));
    const int ix1 = std::min(mWidth, static_cast<int>(std::ceil(_x + _w + 1)));
    const int iy1 = std::min(mHeight, static_cast<int>(std::ceil(_y + _h + 1)));
    if (ix0 >= ix1 || iy0 >= iy1) return;
    auto shadeAt = [&](float _at, float _from0, float _size) {
        return Color::Lerp(_from, _to, Clamp01((_at - _from0) / _size));
    };
    // A shade with its bytes when it covers a pixel opaquely (as Blend gives them).
    struct Shade {
        Color color;
        bool opaque = false;
        uint8_t bytes[4] = {0, 0, 0, 255};
    };
    auto shadeOf = [&](Color _c) {
        Shade sh;
        sh.color = _c;
        sh.opaque = Clamp01(_c.a) >= 1;
        sh.bytes[0] = static_cast<uint8_t>(std::lround(Clamp01(Clamp01(_c.r)) * 255));
        sh.bytes[1] = static_cast<uint8_t>(std::lround(Clamp01(Clamp01(_c.g)) * 255));
        sh.bytes[2] = static_cast<uint8_t>(std::lround(Clamp01(Clamp01(_c.b)) * 255));
        return sh;
    };
    // Away from the corners (both parts <= 0) the distance is the larger part less the radius, so a pixel whose
    // column part and row part each give full coverage that way is fully covered.
    auto fullAlone = [&](float _q) { return _q <= 0 && Clamp01(0.5f - ((0.0f + _q) - r)) >= 1; };
    std::vector<float> colQ(static_cast<size_t>(ix1 - ix0));
    std::vector<Shade> colShade(_vertical ? 0 : colQ.size());
    std::vector<uint8_t> colFull(colQ.size());
    for (int x = ix0; x < ix1; ++x) {
        const float px = x + 0.5f;
        colQ[x - ix0] = std::fabs(px - cx) - hw + r;
        colFull[x - ix0] = fullAlone(colQ[x - ix0]);
        if (!_vertical) colShade[x - ix0] = shadeOf(shadeAt(px, _x, _w));
    }
    // The fully covered columns form one run (the column part falls, then rises, across the box).
    int fullFrom = ix1, fullTo = ix1;
    for (int x = ix0; x < ix1; ++x)
        if (colFull[x - ix0]) {
            fullFrom = x;
            break;
        }
    for (int x = fullFrom; x < ix1; ++x)
        if (!colFull[x - ix0]) {
            fullTo = x;
            break;
        }
    for (int x = fullTo; x < ix1; ++x)
        if (colFull[x - ix0]) fullFrom = fullTo = ix1; // not one run after all: no shortcut
    for (int y = iy0; y < iy1; ++y) {
        const float py = y + 0.5f;
        const float qy = std::fabs(py - cy) - hh + r;
        const float oy = std::max(qy, 0.0f);
        const Shade rowShade = _vertical ? shadeOf(shadeAt(py, _y, _h)) : Shade();
        const float* q = colQ.data();
        uint8_t* row = mPixels.data() + static_cast<size_t>(y) * mWidth * 4;
        const bool rowFull = fullAlone(qy);
        // A row of opaque paint: its fully covered run is the paint's bytes over and over.
        const bool runFill = rowFull && _vertical && rowShade.opaque && fullFrom < fullTo;
        if (runFill) {
            uint8_t* at = row + static_cast<size_t>(fullFrom) * 4;
            for (int x = fullFrom; x < fullTo; ++x, at += 4)
                std::memcpy(at, rowShade.bytes, 4);
        }
        for (int x = ix0; x < ix1; ++x) {
            if (runFill && x == fullFrom) {
                x = fullTo - 1;
                continue;
            }
            if (rowFull && colFull[x - ix0]) {
                const Shade& sh = _vertical ? rowShade : colShade[x - ix0];
                if (sh.opaque)
                    std::copy(sh.bytes, sh.bytes + 4, row + static_cast<size_t>(x) * 4);
                else
                    Blend(x, y, sh.color, 1);
                continue;
            }
            const float qx = q[x - ix0];
            const float ox = std::max(qx, 0.0f);
            const float len = ox == 0 && oy == 0 ? 0.0f : std::sqrt(ox * ox + oy * oy);
            const float dist = len + std::min(std::max(qx, qy), 0.0f) - r;
            const float cov = Clamp01(0.5f - dist);
            if (!(cov > 0)) continue;
            const Shade& sh = _vertical ? rowShade : colShade[x - ix0];
            if (cov >= 1 && sh.opaque) {
                // what Blend writes for opaque paint over the whole pixel
                std::copy(sh.bytes, sh.bytes + 4, row + static_cast<size_t>(x) * 4);
                continue;
            }
            Blend(x, y, sh.color, cov);
        }
    }
}

void Painter::FillCircle(float _cx, float _cy, float _radius, Color _color) {
    FillEllipse(_cx, _cy, _radius, _radius, _color);
}

void Painter::FillEllipse(float _cx, float _cy, float _rx, float _ry, Color _color) {
    if (!ValidColorAndSize(_rx, _ry)) return;
    Paint(
        _cx - _rx, _cy - _ry, _cx + _rx, _cy + _ry,
        [&](float _px, float _py) { return EllipseDistance(_px, _py, _cx, _cy, _rx, _ry); },
        [&](float, float) { return _color; }, EllipseSpan(_cx, _cy, _rx, _ry, 0.5f));
}

void Painter::GradientCircle(float _cx, float _cy, float _radius, Color _inner, Color _outer) {
    if (!ValidColorAndSize(_radius, _radius)) return;
    Paint(
        _cx - _radius, _cy - _radius, _cx + _radius, _cy + _radius,
        [&](float _px, float _py) { return EllipseDistance(_px, _py, _cx, _cy, _radius, _radius); },
        [&](float _px, float _py) {
            float d = std::sqrt((_px - _cx) * (_px - _cx) + (_py - _cy) * (_py - _cy));
            return Color::Lerp(_inner, _outer, Clamp01(d / _radius));
        },
        EllipseSpan(_cx, _cy, _radius, _radius, 0.5f));
}

void Painter::FillPolygon(const std::vector<Vector2>& _points, Color _color) {
    if (_points.size() < 3) {
        Log::Error("[Error] Painter::FillPolygon needs at least 3 points");
        return;
    }
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : _points) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    if (!PolygonRows::Finite(_points)) {
        Paint(
            x0, y0, x1, y1, [&](float _px, float _py) { return PolygonDistance(_px, _py, _points); },
            [&](float, float) { return _color; });
        return;
    }
    PolygonRows rows(_points, 1.5f);
    PaintRows(
        x0, y0, x1, y1,
        [&](float _px, float _py) {
            const float best = rows.Nearest(
                _px, [&](size_t _i, size_t _j) { return SegmentDistance(_px, _py, _points[_i], _points[_j]); });
            return rows.Inside(_px) ? -best : best;
        },
        [&](float, float) { return _color; },
        [&](float _py, int _from, int _to, auto& _pixel, auto& _covered) {
            rows.Walk(_py, true, _from, _to, _pixel, _covered);
        });
}

void Painter::DrawLine(Vector2 _a, Vector2 _b, float _thickness, Color _color) {
    if (!(_thickness > 0)) return;
    float h = _thickness * 0.5f;
    Paint(
        std::min(_a.x, _b.x) - h, std::min(_a.y, _b.y) - h, std::max(_a.x, _b.x) + h, std::max(_a.y, _b.y) + h,
        [&](float _px, float _py) { return SegmentDistance(_px, _py, _a, _b) - h; },
        [&](float, float) { return _color; });
}

void Painter::OutlineRect(float _x, float _y, float _w, float _h, float _radius, float _thickness, Color _color) {
    if (!ValidColorAndSize(_w, _h) || !(_thickness > 0)) return;
    float hw = _w * 0.5f, hh = _h * 0.5f, cx = _x + hw, cy = _y + hh, t = _thickness * 0.5f;
    float r = std::clamp(_radius, 0.0f, std::min(hw, hh));
    // the stroke is centred on the inset edge, so it stays inside the given box
    float ihw = std::max(hw - t, 0.0f), ihh = std::max(hh - t, 0.0f), ir = std::max(r - t, 0.0f);
    Paint(
        _x, _y, _x + _w, _y + _h,
        [&](float _px, float _py) { return std::fabs(RoundedBoxDistance(_px, _py, cx, cy, ihw, ihh, ir)) - t; },
        [&](float, float) { return _color; });
}

void Painter::OutlineEllipse(float _cx, float _cy, float _rx, float _ry, float _thickness, Color _color) {
    if (!ValidColorAndSize(_rx, _ry) || !(_thickness > 0)) return;
    float t = _thickness * 0.5f;
    float irx = std::max(_rx - t, 0.5f), iry = std::max(_ry - t, 0.5f);
    Paint(
        _cx - _rx, _cy - _ry, _cx + _rx, _cy + _ry,
        [&](float _px, float _py) { return std::fabs(EllipseDistance(_px, _py, _cx, _cy, irx, iry)) - t; },
        [&](float, float) { return _color; }, EllipseSpan(_cx, _cy, irx, iry, t + 0.5f));
}

void Painter::OutlinePolygon(const std::vector<Vector2>& _points, float _thickness, Color _color) {
    if (_points.size() < 2 || !(_thickness > 0)) return;
    float h = _thickness * 0.5f;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : _points) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    if (!PolygonRows::Finite(_points)) {
        Paint(
            x0 - h, y0 - h, x1 + h, y1 + h,
            [&](float _px, float _py) {
                float best = 1e30f;
                for (size_t i = 0, j = _points.size() - 1; i < _points.size(); j = i++)
                    best = std::min(best, SegmentDistance(_px, _py, _points[j], _points[i]));
                return best - h;
            },
            [&](float, float) { return _color; });
        return;
    }
    PolygonRows rows(_points, h + 1.5f);
    PaintRows(
        x0 - h, y0 - h, x1 + h, y1 + h,
        [&](float _px, float _py) {
            return rows.Nearest(_px, [&](size_t _i, size_t _j) {
                return SegmentDistance(_px, _py, _points[_j], _points[_i]);
            }) - h;
        },
        [&](float, float) { return _color; },
        [&](float _py, int _from, int _to, auto& _pixel, auto& _covered) {
            rows.Walk(_py, false, _from, _to, _pixel, _covered);
        });
}

Color Painter::PixelAt(int _x, int _y) const {
    if (_x < 0 || _y < 0 || _x >= mWidth || _y >= mHeight) return Color::clear();
    const uint8_t* p = &mPixels[(static_cast<size_t>(_y) * mWidth + _x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

SpritePtr Painter::ToSprite(const std::string& _name, Vector2 _pivot, float _pixelsPerUnit) const {
    auto s = std::make_shared<Sprite>();
    s->name = _name;
    s->width = mWidth;
    s->height = mHeight;
    s->pixels = mPixels;
    s->pivot = _pivot;
    if (!(_pixelsPerUnit > 0)) {
        Log::Error("[Error] Painter::ToSprite: pixelsPerUnit must be positive (" + _name + "), using 100");
        _pixelsPerUnit = 100;
    }
    s->pixelsPerUnit = _pixelsPerUnit;
    s->version = 1;
    return s;
}

} // namespace engine
