/*
 * Provides the drawing toolkit the procedural art is painted with: colour maths, outlined shapes,
 * polygon corners, numbers, a hash and the era palettes. It also owns the sprite cache, one map
 * from key to picture that is filled either at once or by a sprite that paints itself later.
 * Clearing the map raises a generation counter, which is how a HeldSprite learns that it must ask
 * for its picture again. The shape helpers draw straight into the caller's Painter and keep no
 * state.
 */
#include "content/art/ArtKit.h"
#include <algorithm>
#include <cmath>
#include <map>
#include "content/art/Art.h"
#include "engine/util/Log.h"

namespace content::art {

Color Hex(uint32_t _rgb, float _a) {
    return {((_rgb >> 16) & 255) / 255.0f, ((_rgb >> 8) & 255) / 255.0f, (_rgb & 255) / 255.0f, _a};
}

Color Shade(Color _c, float _f) {
    Color target = _f < 0 ? Color(0, 0, 0, _c.a) : Color(1, 1, 1, _c.a);
    return Color::Lerp(_c, target, std::min(1.0f, std::fabs(_f)));
}

Color HueShift(Color _c, float _deg) {
    // rotation about the grey axis keeps lightness roughly while moving the hue
    float a = _deg * kPi / 180, cs = std::cos(a), sn = std::sin(a);
    // The three weights in each row below add up to cs + 3k = 1, so greys come out unchanged.
    float k = (1 - cs) / 3, q = std::sqrt(1.0f / 3) * sn;
    auto clamp = [](float _v) { return std::clamp(_v, 0.0f, 1.0f); };
    float r = _c.r * (cs + k) + _c.g * (k - q) + _c.b * (k + q);
    float g = _c.r * (k + q) + _c.g * (cs + k) + _c.b * (k - q);
    float b = _c.r * (k - q) + _c.g * (k + q) + _c.b * (cs + k);
    // Turning a saturated colour can push a channel outside 0..1, hence the clamp.
    return {clamp(r), clamp(g), clamp(b), _c.a};
}

Color Ink() { return Hex(0x2a2230); }

namespace {
std::map<std::string, SpritePtr>& CacheMap() {
    static std::map<std::string, SpritePtr> m;
    return m;
}
} // namespace

// The key must name everything that affects the picture: on a hit _make is ignored, even if it
// would paint something else. A null result is stored and returned later as well.
SpritePtr Cached(const std::string& _key, const std::function<SpritePtr()>& _make) {
    auto& m = CacheMap();
    auto it = m.find(_key);
    if (it != m.end()) return it->second;
    SpritePtr s = _make();
    m[_key] = s;
    return s;
}

SpritePtr CachedLazy(const std::string& _key, SpriteShape _shape, std::function<SpritePtr()> _make) {
    auto& m = CacheMap();
    auto it = m.find(_key);
    if (it != m.end()) return it->second;
    auto s = std::make_shared<engine::Sprite>();
    // These fields are copied before _shape is moved into the closure below; the other order would
    // read an emptied name.
    s->name = _shape.name;
    s->width = _shape.width;
    s->height = _shape.height;
    s->pivot = _shape.pivot;
    s->version = 1;
    s->paintLater = [make = std::move(_make), shape = std::move(_shape)](std::vector<uint8_t>& _pixels) {
        SpritePtr made = make();
        if (!made || made->width != shape.width || made->height != shape.height) {
            engine::Log::Error("[Error] art: \"" + shape.name + "\" was not painted at its stated size");
            // A missing or wrongly sized picture becomes fully transparent at the stated size, so
            // the buffer still matches the width and height already given out.
            _pixels.assign(static_cast<size_t>(shape.width) * static_cast<size_t>(shape.height) * 4, 0);
            return;
        }
        // A picture made for this sprite alone gives up its pixels; a shared one is copied.
        if (made.use_count() == 1 && !made->paintLater)
            _pixels = std::move(std::const_pointer_cast<engine::Sprite>(made)->pixels);
        else
            _pixels = made->Pixels();
    };
    m[_key] = s;
    return s;
}

namespace {
// Starts at 1 because HeldSprite starts at 0, which makes its first Hold fetch the picture.
unsigned sCacheGeneration = 1;
} // namespace

// Sprites still held elsewhere stay alive through their shared pointers; they are just no longer
// found by key.
void ClearCache() {
    CacheMap().clear();
    ++sCacheGeneration;
}

unsigned CacheGeneration() { return sCacheGeneration; }

void Oval(Painter& _p, float _cx, float _cy, float _rx, float _ry, Color _fill, float _line) {
    if (_line > 0) _p.FillEllipse(_cx, _cy, _rx + _line, _ry + _line, Ink().WithAlpha(_fill.a));
    _p.FillEllipse(_cx, _cy, _rx, _ry, _fill);
}

void Box(Painter& _p, float _x, float _y, float _w, float _h, float _r, Color _fill, float _line) {
    if (_line > 0)
        _p.FillRoundedRect(_x - _line, _y - _line, _w + 2 * _line, _h + 2 * _line, _r + _line,
                           Ink().WithAlpha(_fill.a));
    _p.FillRoundedRect(_x, _y, _w, _h, _r, _fill);
}

// A free list of points has no simple larger copy to lay underneath, so here the outline follows
// the fill.
void Poly(Painter& _p, const std::vector<Vector2>& _pts, Color _fill, float _line) {
    _p.FillPolygon(_pts, _fill);
    if (_line > 0) _p.OutlinePolygon(_pts, _line, Ink().WithAlpha(_fill.a));
}

void Stick(Painter& _p, Vector2 _a, Vector2 _b, float _w, Color _fill, float _line) {
    if (_line > 0) _p.DrawLine(_a, _b, _w + 2 * _line, Ink().WithAlpha(_fill.a));
    _p.DrawLine(_a, _b, _w, _fill);
}

void Shine(Painter& _p, float _cx, float _cy, float _r) {
    _p.FillEllipse(_cx - _r * 0.35f, _cy - _r * 0.4f, _r * 0.28f, _r * 0.18f, Color(1, 1, 1, 0.55f));
}

std::vector<Vector2> Ngon(float _cx, float _cy, float _r, int _n, float _rotDeg) {
    std::vector<Vector2> pts;
    for (int i = 0; i < _n; ++i) {
        float a = (_rotDeg + 360.0f * i / _n) * kPi / 180;
        pts.push_back({_cx + _r * std::cos(a), _cy + _r * std::sin(a)});
    }
    return pts;
}

// Corners alternate between the two radii, starting with an outer one. Five points give ten
// corners, 36 degrees apart.
std::vector<Vector2> StarPts(float _cx, float _cy, float _rOut, float _rIn, int _points, float _rotDeg) {
    std::vector<Vector2> pts;
    for (int i = 0; i < _points * 2; ++i) {
        float a = (_rotDeg + 180.0f * i / _points) * kPi / 180;
        float r = (i % 2 == 0) ? _rOut : _rIn;
        pts.push_back({_cx + r * std::cos(a), _cy + r * std::sin(a)});
    }
    return pts;
}

void Digits(Painter& _p, float _cx, float _cy, float _h, int _number, Color _c) {
    // segments a..g of each digit
    static const uint8_t kSeg[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    // Negative numbers are shown as 0.
    std::string text = std::to_string(std::max(0, _number));
    float w = _h * 0.5f, gap = _h * 0.22f, t = std::max(1.5f, _h * 0.17f);
    // Two digits at height 20 take 2 x 10 + 4.4 = 24.4, so the first starts 12.2 left of the
    // centre.
    float total = text.size() * w + (text.size() - 1) * gap;
    float x0 = _cx - total / 2, top = _cy - _h / 2, mid = _cy, bot = _cy + _h / 2;
    for (size_t i = 0; i < text.size(); ++i) {
        uint8_t s = kSeg[text[i] - '0'];
        float l = x0 + i * (w + gap), r = l + w;
        auto seg = [&](int _bit, Vector2 _a, Vector2 _b) {
            if (s & (1 << _bit)) _p.DrawLine(_a, _b, t, _c);
        };
        seg(0, {l, top}, {r, top});
        seg(1, {r, top}, {r, mid});
        seg(2, {r, mid}, {r, bot});
        seg(3, {l, bot}, {r, bot});
        seg(4, {l, mid}, {l, bot});
        seg(5, {l, top}, {l, mid});
        seg(6, {l, mid}, {r, mid});
    }
}

void Badge(Painter& _p, float _cx, float _cy, float _r, int _number, Color _fill) {
    Oval(_p, _cx, _cy, _r, _r, _fill, std::max(1.5f, _r * 0.16f));
    _p.OutlineEllipse(_cx, _cy, _r * 0.86f, _r * 0.86f, std::max(1.0f, _r * 0.1f), Shade(_fill, 0.5f));
    // Numbers from 10 up are drawn at 85% height to stay inside the rim.
    int digits = _number >= 10 ? 2 : 1;
    Digits(_p, _cx, _cy, _r * (digits == 2 ? 0.85f : 1.0f), _number, Color(1, 1, 1, 1));
}

uint32_t Hash(uint32_t _a, uint32_t _b, uint32_t _c) {
    uint32_t h = 2166136261u;
    for (uint32_t v : {_a, _b, _c}) {
        h ^= v + 0x9e3779b9u + (h << 6) + (h >> 2);
        h *= 16777619u;
    }
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h;
}

// 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
float Hash01(uint32_t _a, uint32_t _b, uint32_t _c) { return (Hash(_a, _b, _c) & 0xffffff) / float(0x1000000); }

// An era outside 0..2 falls back to 0, so Palette can index its table without a check.
int EraIdx(int _era) { return (_era < 0 || _era > 2) ? 0 : _era; }

const EraPalette& Palette(int _era) {
    static const EraPalette kPal[3] = {
        {Hex(0x9c7a4a), Hex(0xf3c98b), Hex(0xd9822b), Hex(0x6b8e3a), Hex(0x4a3522)},
        {Hex(0x6d7f8f), Hex(0xb9d4ef), Hex(0x3f5fb5), Hex(0xe1b23a), Hex(0x2c3446)},
        {Hex(0x4a5560), Hex(0x9fe6f2), Hex(0x22c3d6), Hex(0xf25c54), Hex(0x1e2329)},
    };
    return kPal[EraIdx(_era)];
}

} // namespace content::art

namespace content {
void ClearArtCache() { art::ClearCache(); }
} // namespace content
