#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "engine/render/Painter.h"

// Shared drawing helpers of the procedural art (internal to content/art).
namespace content::art {

using engine::Color;
using engine::Painter;
using engine::SpritePtr;
using engine::Vector2;

constexpr float kPi = 3.14159265f;

Color Hex(uint32_t _rgb, float _a = 1);
// _f < 0 darkens towards black, _f > 0 lightens towards white.
Color Shade(Color _c, float _f);
Color HueShift(Color _c, float _degrees);
Color Ink(); // the outline colour of the cartoon style

// A sprite painted once per key and kept until ClearArtCache.
SpritePtr Cached(const std::string& _key, const std::function<SpritePtr()>& _make);
// The same, painted on its first draw: what _make will give is stated up front (name, size, pivot; 100 pixels
// per unit), so a scene can hold pictures it may never show. _make runs at most once.
struct SpriteShape {
    std::string name;
    int width = 0, height = 0;
    Vector2 pivot{0.5f, 0.5f};
};
SpritePtr CachedLazy(const std::string& _key, SpriteShape _shape, std::function<SpritePtr()> _make);
void ClearCache();
// Counts the clears, so a holder can tell its picture went out of the cache.
unsigned CacheGeneration();

// One cached picture held by a clip that shows it every frame: the cache (and its key built from
// numbers) is asked again only after a clear.
class HeldSprite {
public:
    template <class Get> const SpritePtr& Hold(Get&& _get) {
        if (mGeneration != CacheGeneration()) {
            mSprite = _get();
            mGeneration = CacheGeneration();
        }
        return mSprite;
    }

private:
    SpritePtr mSprite;
    unsigned mGeneration = 0;
};

// Outlined shapes (outline first, then the fill on top).
void Oval(Painter& _p, float _cx, float _cy, float _rx, float _ry, Color _fill, float _line = 2.5f);
void Box(Painter& _p, float _x, float _y, float _w, float _h, float _r, Color _fill, float _line = 2.5f);
void Poly(Painter& _p, const std::vector<Vector2>& _pts, Color _fill, float _line = 2.5f);
void Stick(Painter& _p, Vector2 _a, Vector2 _b, float _w, Color _fill, float _line = 2.5f);
// Soft shine on the upper left of a round shape.
void Shine(Painter& _p, float _cx, float _cy, float _r);

std::vector<Vector2> Ngon(float _cx, float _cy, float _r, int _n, float _rotDeg = -90);
std::vector<Vector2> StarPts(float _cx, float _cy, float _rOut, float _rIn, int _points, float _rotDeg = -90);
// Seven-segment number, centred on (_cx, _cy), digit height _h.
void Digits(Painter& _p, float _cx, float _cy, float _h, int _number, Color _c);
// Round badge with a number (the level mark of a kind).
void Badge(Painter& _p, float _cx, float _cy, float _r, int _number, Color _fill);

// Small deterministic hash for per-kind variation.
uint32_t Hash(uint32_t _a, uint32_t _b = 0, uint32_t _c = 0);
float Hash01(uint32_t _a, uint32_t _b = 0, uint32_t _c = 0);

// Era palettes: 0 Stone, 1 MiddleAges, 2 Modern.
struct EraPalette {
    Color ground, sky, accent, trim, dark;
};
const EraPalette& Palette(int _era);
int EraIdx(int _era);

} // namespace content::art

namespace content::art {
// Pictograms shared by icons, circles and effects, drawn inside a circle of radius _r.
enum class Sym {
    Potion,
    Shield,
    ShieldPotion,
    Sword,
    DeathBall,
    Bomb,
    Fire,
    Ice,
    Bolt,
    Spiral,
    Plus,
    Coin,
    Gem,
    Ore,
    ArrowUp,
    Heart,
    Lock,
    Hand,
    Star,
    Clock,
    Eye,
    Crit,
    Wind,
    Magnet,
    Barracks,
    Tent,
    Fist,
    Potion2,
    Potion3,
    Skull,
    Crown
};
void PaintSym(Painter& _p, Sym _s, float _cx, float _cy, float _r, Color _tint = Color(1, 1, 1, 1));
} // namespace content::art
