/*
 * Paints the effects, projectiles, pickups, magic circles and unit attachments, and registers a
 * looping or one-shot clip for each. Tables pair an index with a look, a colour and a motion; a
 * painter function turns the look into a still sprite, and DrawAnimated or a clip's own drawer
 * moves that sprite by offset, turn, scale and alpha. RegisterEffectClips only stores drawers, so
 * a picture is fetched through the art cache when its clip is first drawn and then held until the
 * cache is cleared. The functions at the end are the public way in: they build the clip names and
 * check or clamp indices before reaching the tables.
 */
#include <cmath>
#include <memory>
#include "content/art/Art.h"
#include "content/art/ArtKit.h"
#include "engine/anim/AnimationClip.h"

// Effects, projectiles, pickups, magic circles and unit attachments.
namespace content::art {

namespace {
using engine::ClipFrame;
using engine::ClipTemplate;

// How a still picture moves in its clip.
enum class Anim { Burst, Rise, Spin, Pulse, Ground, Flicker, Bob, Fall, Still, Wobble };

// Selects a case in PaintFx. Colour and motion are kept apart from the look, so one look serves
// several effects: GroundRing appears in five rows of kEffects with five colours.
enum class Fx {
    Ring,
    Sparkle,
    Dust,
    HitSpark,
    CritBurst,
    Puff,
    Column,
    Rings,
    GroundRing,
    PlusRise,
    Dome,
    ArrowsRise,
    DarkOrb,
    Explosion,
    Plane,
    Crosshair,
    Missile,
    Flames,
    Crystals,
    Cloud,
    Lightning,
    Slash,
    CoinBurst,
    SpiralRing,
    Swirl,
    GreenNova,
    GhostHand,
    Chest,
    Portal,
    Smoke,
    SummonCircle,
    ElectricSpark,
    Debris,
    LevelUp
};

// One row per effect: fx decides what is painted, anim how the finished picture moves, and
// duration is the length of its idle sequence.
struct FxDef {
    const char* name;
    Fx fx;
    uint32_t color;
    Anim anim;
    float duration;
};

// The row number is the effect index used in the clip name and the cache key, so inserting or
// reordering rows changes what existing indices show. Too few rows would still compile and leave
// the last ones with a null name.
const FxDef kEffects[kEffectCount] = {
    {"MagentEffect1", Fx::Ring, 0xffd84a, Anim::Burst, 0.5f},
    {"MagentEffect2", Fx::Sparkle, 0xffe27a, Anim::Burst, 0.6f},
    {"StoneNewEffect", Fx::Dust, 0xc9a46b, Anim::Burst, 0.6f},
    {"AttackStone", Fx::HitSpark, 0xff9a3a, Anim::Burst, 0.3f},
    {"AttackCritical", Fx::CritBurst, 0xff4a2a, Anim::Burst, 0.45f},
    {"AttackMiss", Fx::Puff, 0xc8ccd4, Anim::Rise, 0.5f},
    {"MiddleNewEffect", Fx::Column, 0x8ab8ff, Anim::Burst, 0.6f},
    {"ModernNewEffect", Fx::Rings, 0x22c3d6, Anim::Burst, 0.6f},
    {"StoneNewDoubleEffect", Fx::Dust, 0xffd84a, Anim::Burst, 0.7f},
    {"MiddleNewDoubleEffect", Fx::Column, 0xffd84a, Anim::Burst, 0.7f},
    {"ModernNewDoubleEffect", Fx::Rings, 0xffd84a, Anim::Burst, 0.7f},
    {"HealEffectDown", Fx::GroundRing, 0x3ad05a, Anim::Ground, 1.0f},
    {"HealEffectUp", Fx::PlusRise, 0x3ad05a, Anim::Rise, 1.0f},
    {"SheildEffectDown", Fx::GroundRing, 0x3a8ae0, Anim::Ground, 1.0f},
    {"SheildEffectUp", Fx::Dome, 0x6ab8ff, Anim::Burst, 1.0f},
    {"PowerUpEffectDown", Fx::GroundRing, 0xe0364a, Anim::Ground, 1.0f},
    {"PowerUpEffectUp", Fx::ArrowsRise, 0xff7a3a, Anim::Rise, 1.0f},
    {"DeathBallEffect", Fx::DarkOrb, 0xb06aff, Anim::Spin, 1.0f},
    {"BoomEffect", Fx::Explosion, 0xff8a1f, Anim::Burst, 0.7f},
    {"AirplaneBomber", Fx::Plane, 0x6a7480, Anim::Bob, 1.0f},
    {"MissilepEffectUp", Fx::Crosshair, 0xff3a3a, Anim::Pulse, 1.0f},
    {"MissilepEffectDown", Fx::Missile, 0x5d6b43, Anim::Still, 1.0f},
    {"MissileEffectBoomEffect", Fx::Explosion, 0xffb02a, Anim::Burst, 0.5f},
    {"FireEffectDown", Fx::GroundRing, 0xff6a1a, Anim::Ground, 1.0f},
    {"FireEffectUp", Fx::Flames, 0xff6a1a, Anim::Flicker, 1.0f},
    {"IceEffectDown", Fx::GroundRing, 0x8ae0ff, Anim::Ground, 1.0f},
    {"IceEffectUp", Fx::Crystals, 0xbfefff, Anim::Burst, 1.0f},
    {"ThunderEffectDown", Fx::Cloud, 0x4a4a5a, Anim::Bob, 1.0f},
    {"ThunderEffectUp", Fx::Lightning, 0xffe23a, Anim::Flicker, 0.6f},
    {"AttackMiddle", Fx::Slash, 0xe6ebf0, Anim::Burst, 0.3f},
    {"TabIncome", Fx::CoinBurst, 0xf2b531, Anim::Burst, 0.6f},
    {"HypnosisEffectDown", Fx::SpiralRing, 0xff5ac0, Anim::Ground, 1.0f},
    {"HypnosisEffectUp", Fx::Swirl, 0xff5ac0, Anim::Spin, 1.0f},
    {"StoneBoss3MagicEffect", Fx::GreenNova, 0x9aff6a, Anim::Burst, 0.9f},
    {"MiddleBoss3MagicHand", Fx::GhostHand, 0x9affe0, Anim::Fall, 0.6f},
    {"IncomeRewardBox", Fx::Chest, 0xf2b531, Anim::Bob, 1.2f},
    {"HeroEnter", Fx::Portal, 0xffd84a, Anim::Spin, 1.0f},
    {"HeroExit", Fx::Smoke, 0xb0a8c0, Anim::Rise, 0.9f},
    {"Hero5AttackEffect", Fx::SummonCircle, 0x6effe0, Anim::Spin, 1.05f},
    {"ModernAllyAtkEffect", Fx::ElectricSpark, 0x6ecbff, Anim::Flicker, 0.3f},
    {"BrokenWall", Fx::Debris, 0x9a6a3a, Anim::Fall, 0.8f},
    {"LevelUpEffect", Fx::LevelUp, 0xffd84a, Anim::Rise, 0.9f},
};

// Paints one look on a square canvas of side _s. Most measures derive from r, 42% of the side: at
// 160 the centre is 80 and r is 67.2, leaving 12.8 for strokes and sparks. Widths given as plain
// numbers are pixels and do not scale with _s. There is no default case, so a new Fx value without
// its own case paints nothing.
void PaintFx(Painter& _p, Fx _fx, Color _c, float _s) {
    float cx = _s / 2, cy = _s / 2, r = _s * 0.42f;
    switch (_fx) {
    case Fx::Ring:
        _p.OutlineEllipse(cx, cy, r, r, _s * 0.06f, _c);
        _p.OutlineEllipse(cx, cy, r * 0.7f, r * 0.7f, _s * 0.03f, _c.WithAlpha(0.6f));
        for (auto& q : Ngon(cx, cy, r, 8))
            _p.FillPolygon(StarPts(q.x, q.y, _s * 0.05f, _s * 0.02f, 4), Color(1, 1, 1, 1));
        break;
    case Fx::Sparkle:
        // Each spark turns 2.4 radians, about 137 degrees, from the last, so they spread without
        // lining up. The distance grows from 0.3r to 0.9r while the size falls from 9% to 5.4% of
        // the canvas.
        for (int i = 0; i < 7; ++i) {
            float a = i * 2.4f, d = r * (0.3f + 0.1f * i);
            _p.FillPolygon(
                StarPts(cx + std::cos(a) * d, cy + std::sin(a) * d, _s * (0.09f - 0.006f * i), _s * 0.025f, 4),
                i % 2 ? Color(1, 1, 1, 1) : _c);
        }
        break;
    case Fx::Dust:
        for (int i = 0; i < 6; ++i) {
            // Angles run from pi to 2 pi, where the sine is negative; with y growing downwards the
            // puffs form a low arch above their base line.
            float a = kPi + i * kPi / 5;
            _p.FillCircle(cx + std::cos(a) * r * 0.6f, cy + r * 0.3f + std::sin(a) * r * 0.3f, r * 0.28f,
                          Shade(_c, 0.2f * (i % 2)).WithAlpha(0.85f));
        }
        _p.FillPolygon(StarPts(cx, cy - r * 0.2f, r * 0.3f, r * 0.1f, 4), Hex(0xffe27a));
        break;
    case Fx::HitSpark:
        _p.FillPolygon(StarPts(cx, cy, r, r * 0.3f, 6), _c);
        _p.FillPolygon(StarPts(cx, cy, r * 0.5f, r * 0.2f, 6), Color(1, 1, 1, 1));
        break;
    case Fx::CritBurst:
        // Painted from the outside in: each smaller shape has to come after the larger one or it
        // would be covered.
        Poly(_p, StarPts(cx, cy, r, r * 0.55f, 10), _c, 3);
        _p.FillPolygon(StarPts(cx, cy, r * 0.6f, r * 0.35f, 10), Hex(0xffe066));
        _p.FillCircle(cx, cy, r * 0.2f, Color(1, 1, 1, 1));
        break;
    case Fx::Puff:
        // The middle of the three puffs sits a little higher, which gives the cloud its hump.
        for (int i = 0; i < 3; ++i)
            _p.FillCircle(cx - r * 0.4f + i * r * 0.4f, cy + (i == 1 ? -r * 0.15f : 0), r * 0.35f, _c.WithAlpha(0.8f));
        _p.DrawLine({cx - r * 0.9f, cy + r * 0.45f}, {cx + r * 0.9f, cy + r * 0.45f}, 3, _c);
        break;
    case Fx::Column:
        // A wide coloured beam and a narrower white one run the full height of the canvas; the
        // ellipse at 90% of the height marks where they meet the ground.
        _p.GradientRect(cx - r * 0.45f, 0, r * 0.9f, _s, r * 0.4f, _c.WithAlpha(0), _c.WithAlpha(0.85f));
        _p.GradientRect(cx - r * 0.2f, 0, r * 0.4f, _s, r * 0.2f, Color(1, 1, 1, 0), Color(1, 1, 1, 0.9f));
        _p.FillEllipse(cx, _s * 0.9f, r, r * 0.25f, _c.WithAlpha(0.7f));
        break;
    // The rings sit at 85%, 57% and 29% of the height. Going up they get narrower (r, 0.85r, 0.7r)
    // and fainter (1, 0.75, 0.5).
    case Fx::Rings:
        for (int i = 0; i < 3; ++i)
            _p.OutlineEllipse(cx, _s * (0.85f - i * 0.28f), r * (1 - i * 0.15f), r * 0.25f, 4,
                              _c.WithAlpha(1 - i * 0.25f));
        break;
    // The height is 0.4 of the width, so the circle looks as if it lies on the ground.
    case Fx::GroundRing:
        _p.FillEllipse(cx, cy, r, r * 0.4f, _c.WithAlpha(0.25f));
        _p.OutlineEllipse(cx, cy, r, r * 0.4f, _s * 0.03f, _c);
        _p.OutlineEllipse(cx, cy, r * 0.75f, r * 0.3f, _s * 0.015f, _c.WithAlpha(0.7f));
        break;
    // The symbols are painted with the default white tint, so the colour in the table has no
    // effect on this look.
    case Fx::PlusRise:
        for (int i = 0; i < 4; ++i)
            PaintSym(_p, Sym::Plus, cx - r * 0.6f + i * r * 0.4f, cy + ((i % 2) ? -r * 0.3f : r * 0.3f), r * 0.25f);
        break;
    case Fx::Dome:
        _p.GradientCircle(cx, cy, r, _c.WithAlpha(0.15f), _c.WithAlpha(0.55f));
        _p.OutlineEllipse(cx, cy, r, r, 3, Shade(_c, 0.4f));
        Shine(_p, cx, cy, r);
        break;
    case Fx::ArrowsRise:
        for (int i = 0; i < 3; ++i)
            PaintSym(_p, Sym::ArrowUp, cx - r * 0.55f + i * r * 0.55f, cy + (i == 1 ? -r * 0.3f : 0), r * 0.3f);
        break;
    case Fx::DarkOrb:
        PaintSym(_p, Sym::DeathBall, cx, cy, r);
        break;
    case Fx::Explosion:
        _p.FillPolygon(StarPts(cx, cy, r, r * 0.65f, 12), _c);
        // Twelve points are 30 degrees apart, so starting at -75 instead of -90 turns this star by
        // half a step and puts its tips in the valleys of the one behind.
        _p.FillPolygon(StarPts(cx, cy, r * 0.7f, r * 0.45f, 12, -75), Hex(0xffe066));
        _p.FillCircle(cx, cy, r * 0.3f, Color(1, 1, 1, 1));
        // Steps of 1.3 radians place five smoke dots from 0 to 5.2, roughly once round the blast.
        for (int i = 0; i < 5; ++i)
            _p.FillCircle(cx + std::cos(i * 1.3f) * r * 0.8f, cy + std::sin(i * 1.3f) * r * 0.8f, r * 0.12f,
                          Hex(0x5a5058, 0.8f));
        break;
    case Fx::Plane:
        Box(_p, _s * 0.1f, cy - _s * 0.07f, _s * 0.8f, _s * 0.14f, _s * 0.07f, _c, 3);
        // The wing goes over the finished fuselage and hangs below it; the tail fin stands above
        // it at the left end, so the plane faces right.
        Poly(_p,
             {{cx - r * 0.1f, cy}, {cx + r * 0.2f, cy}, {cx - r * 0.3f, cy + r * 0.7f}, {cx - r * 0.5f, cy + r * 0.7f}},
             Shade(_c, -0.15f), 2.5f);
        Poly(_p, {{_s * 0.12f, cy}, {_s * 0.2f, cy}, {_s * 0.12f, cy - r * 0.4f}, {_s * 0.06f, cy - r * 0.4f}}, _c,
             2.5f);
        _p.FillEllipse(_s * 0.78f, cy - _s * 0.02f, _s * 0.06f, _s * 0.03f, Hex(0x6ee7ff));
        break;
    case Fx::Crosshair:
        _p.OutlineEllipse(cx, cy, r, r * 0.5f, 4, _c);
        _p.DrawLine({cx - r, cy}, {cx + r, cy}, 3, _c);
        _p.DrawLine({cx, cy - r * 0.5f}, {cx, cy + r * 0.5f}, 3, _c);
        break;
    case Fx::Missile:
        // The missile points down: the flame is at the top, the body spans 10% to 70% of the
        // height and the nose ends at 85%.
        Box(_p, cx - _s * 0.06f, _s * 0.1f, _s * 0.12f, _s * 0.6f, _s * 0.06f, _c, 2.5f);
        Poly(_p, {{cx - _s * 0.06f, _s * 0.7f}, {cx + _s * 0.06f, _s * 0.7f}, {cx, _s * 0.85f}}, Hex(0xd9482b), 2);
        _p.FillEllipse(cx, _s * 0.08f, _s * 0.05f, _s * 0.08f, Hex(0xff8a1f));
        break;
    case Fx::Flames:
        for (int i = 0; i < 3; ++i)
            PaintSym(_p, Sym::Fire, cx - r * 0.5f + i * r * 0.5f, cy + (i == 1 ? -r * 0.2f : r * 0.1f),
                     r * (i == 1 ? 0.55f : 0.4f));
        break;
    case Fx::Crystals:
        for (int i = 0; i < 4; ++i) {
            // Heights alternate between 0.7r and 0.95r and are stretched by 1.4 at the tip, so
            // neighbouring crystals rise 0.98r and 1.33r above the shared base line.
            float x = cx - r * 0.6f + i * r * 0.4f, h = r * (0.7f + 0.25f * (i % 2));
            Poly(_p, {{x - r * 0.13f, cy + r * 0.6f}, {x, cy + r * 0.6f - h * 1.4f}, {x + r * 0.13f, cy + r * 0.6f}},
                 _c.WithAlpha(0.9f), 2);
        }
        break;
    case Fx::Cloud:
        for (int i = 0; i < 4; ++i)
            _p.FillCircle(cx - r * 0.6f + i * r * 0.4f, cy + ((i % 2) ? -r * 0.15f : 0), r * 0.36f, _c);
        _p.FillEllipse(cx, cy + r * 0.2f, r * 0.9f, r * 0.25f, Shade(_c, -0.3f));
        break;
    case Fx::Lightning:
        PaintSym(_p, Sym::Bolt, cx, cy, r);
        break;
    case Fx::Slash:
        // Three nearly parallel strokes, 5, 4 and 3 pixels wide; the first is white and the others
        // are tinted trails. Their spacing is in pixels.
        for (int i = 0; i < 3; ++i)
            _p.DrawLine({cx - r + i * 8.f, cy + r * 0.7f - i * 4.f}, {cx + r - i * 4.f, cy - r * 0.7f + i * 8.f},
                        5 - i * 1.f, i == 0 ? Color(1, 1, 1, 1) : _c.WithAlpha(0.7f));
        break;
    case Fx::CoinBurst:
        // 1.256 radians is a fifth of a turn, so the five coins are evenly spaced around the star.
        for (int i = 0; i < 5; ++i)
            PaintSym(_p, Sym::Coin, cx + std::cos(i * 1.256f) * r * 0.6f, cy + std::sin(i * 1.256f) * r * 0.6f,
                     r * 0.3f);
        _p.FillPolygon(StarPts(cx, cy, r * 0.3f, r * 0.1f, 4), Color(1, 1, 1, 1));
        break;
    case Fx::SpiralRing:
        _p.FillEllipse(cx, cy, r, r * 0.4f, _c.WithAlpha(0.2f));
        _p.OutlineEllipse(cx, cy, r, r * 0.4f, 4, _c);
        PaintSym(_p, Sym::Spiral, cx, cy, r * 0.35f);
        break;
    case Fx::Swirl:
        PaintSym(_p, Sym::Spiral, cx, cy, r);
        break;
    case Fx::GreenNova:
        _p.GradientCircle(cx, cy, r, _c.WithAlpha(0.9f), _c.WithAlpha(0));
        _p.FillPolygon(StarPts(cx, cy, r, r * 0.3f, 8), Shade(_c, 0.3f).WithAlpha(0.8f));
        _p.OutlineEllipse(cx, cy, r * 0.8f, r * 0.8f, 4, Hex(0x3a8a2a));
        break;
    case Fx::GhostHand:
        // A beam in the upper half of the canvas leads down to the hand, which is painted after it
        // and covers its end.
        _p.GradientRect(cx - r * 0.3f, 0, r * 0.6f, cy, r * 0.3f, _c.WithAlpha(0), _c.WithAlpha(0.7f));
        PaintSym(_p, Sym::Hand, cx, cy + r * 0.2f, r * 0.7f, _c);
        break;
    case Fx::Chest:
        _p.GradientCircle(cx, cy, r, Hex(0xfff0a0, 0.7f), Hex(0xffd84a, 0));
        Box(_p, cx - r * 0.6f, cy - r * 0.1f, r * 1.2f, r * 0.6f, 5, Hex(0xa0602a), 3);
        Box(_p, cx - r * 0.6f, cy - r * 0.45f, r * 1.2f, r * 0.4f, 10, Hex(0xb8702e), 3);
        // The band must come after both boxes, because it hides the strip where lid and body
        // overlap; the lock then goes on top of the band.
        _p.FillRect(cx - r * 0.6f, cy - r * 0.12f, r * 1.2f, 5, _c);
        Box(_p, cx - 5, cy - r * 0.15f, 10, 12, 2, Hex(0xf2d16b), 1.5f);
        break;
    case Fx::Portal:
    // Both looks share the flattened disc and its eight dots and differ in what is added at the
    // end: a beam rising from the disc for Portal, a star for SummonCircle.
    case Fx::SummonCircle:
        _p.FillEllipse(cx, cy, r, r * 0.45f, _c.WithAlpha(0.3f));
        _p.OutlineEllipse(cx, cy, r, r * 0.45f, 4, _c);
        // Equal inner and outer radii turn the star into eight evenly spaced points. Their
        // vertical distance from the centre is then multiplied by 0.45, the flattening of the
        // disc, so the dots lie in its plane.
        for (auto& q : StarPts(cx, cy, r * 0.8f, r * 0.8f, 4))
            _p.FillCircle(q.x, cy + (q.y - cy) * 0.45f, 4, Color(1, 1, 1, 1));
        if (_fx == Fx::Portal)
            _p.GradientRect(cx - r * 0.6f, 0, r * 1.2f, cy, r * 0.5f, _c.WithAlpha(0), _c.WithAlpha(0.6f));
        else
            _p.FillPolygon(StarPts(cx, cy, r * 0.5f, r * 0.22f, 6), _c.WithAlpha(0.6f));
        break;
    case Fx::Smoke:
        for (int i = 0; i < 5; ++i)
            _p.FillCircle(cx + std::cos(i * 1.2f) * r * 0.45f, cy + std::sin(i * 1.2f) * r * 0.3f, r * 0.32f,
                          Shade(_c, 0.1f * i).WithAlpha(0.75f));
        break;
    case Fx::ElectricSpark:
        for (int i = 0; i < 5; ++i) {
            float a = i * 1.256f;
            // The joint is turned 0.3 radians away from the arm's end at half its length, which
            // puts a kink in each of the five arms.
            Vector2 m{cx + std::cos(a + 0.3f) * r * 0.5f, cy + std::sin(a + 0.3f) * r * 0.5f};
            _p.DrawLine({cx, cy}, m, 3, _c);
            _p.DrawLine(m, {cx + std::cos(a) * r, cy + std::sin(a) * r}, 2.5f, Color(1, 1, 1, 1));
        }
        _p.FillCircle(cx, cy, r * 0.22f, Color(1, 1, 1, 1));
        break;
    case Fx::Debris:
        for (int i = 0; i < 6; ++i) {
            // 1.05 radians is close to a sixth of a turn, so the six pieces go once round. Each
            // piece has fixed pixel offsets and is 8% lighter than the one before.
            float x = cx + std::cos(i * 1.05f) * r * 0.6f, y = cy + std::sin(i * 1.05f) * r * 0.5f;
            Poly(_p, {{x - 10, y - 4}, {x + 12, y - 6}, {x + 9, y + 5}, {x - 8, y + 6}}, Shade(_c, 0.08f * i), 2);
        }
        break;
    case Fx::LevelUp:
        PaintSym(_p, Sym::ArrowUp, cx, cy, r * 0.7f, Color(1, 0.8f, 0.3f, 1));
        for (auto& q : Ngon(cx, cy, r * 0.9f, 5))
            _p.FillPolygon(StarPts(q.x, q.y, 8, 3, 4), _c);
        break;
    }
}

// Projectile looks; straight shots point right (the factory turns them).
enum class Shot {
    Rock,
    Spear,
    Arrow,
    Axe,
    Fireball,
    Orb,
    Dart,
    Shard,
    Wave,
    Feather,
    Bolt,
    Flask,
    Stone,
    Lightning,
    Crescent,
    Bullet,
    Grenade,
    Tracer,
    FlameJet,
    Rocket,
    Shell,
    Beam,
    Plasma,
    Spit
};
// One row per projectile. size is used twice, as the canvas side and as the measure everything in
// PaintShot is scaled by.
struct ShotDef {
    const char* name;
    Shot shot;
    uint32_t color;
    Anim anim;
    float size; // px of the canvas side
};

// As with the effects, the row number is the bullet index behind the clip name and the cache key,
// so the order of the rows matters.
const ShotDef kBullets[kBulletCount] = {
    {"StonePebble", Shot::Rock, 0x9a948a, Anim::Spin, 40},
    {"StoneBoneSpear", Shot::Spear, 0xefe6d2, Anim::Still, 96},
    {"StoneSlingStone", Shot::Rock, 0x8a8478, Anim::Spin, 36},
    {"StoneFlintAxe", Shot::Axe, 0x6a6470, Anim::Spin, 56},
    {"StoneTorchFire", Shot::Fireball, 0xff8a1f, Anim::Flicker, 56},
    {"StoneAntlerArrow", Shot::Arrow, 0xd9c29a, Anim::Still, 90},
    {"StoneSpiritOrb", Shot::Orb, 0x6aff9a, Anim::Pulse, 56},
    {"StoneBoulder", Shot::Rock, 0x8a7a6a, Anim::Spin, 72},
    {"StoneDart", Shot::Dart, 0x5f8f5a, Anim::Still, 60},
    {"StoneEmberBall", Shot::Fireball, 0xff5a1a, Anim::Flicker, 64},
    {"StoneObsidianShard", Shot::Shard, 0x3a3448, Anim::Spin, 48},
    {"StoneDrumWave", Shot::Wave, 0xf2c230, Anim::Pulse, 80},
    {"StoneEagleFeather", Shot::Feather, 0xa0703a, Anim::Still, 70},
    {"StoneQuakeRock", Shot::Stone, 0x8a6a4a, Anim::Wobble, 80},
    {"MiddleArrow", Shot::Arrow, 0xc9a46b, Anim::Still, 90},
    {"MiddleBolt", Shot::Bolt, 0x8a6a3a, Anim::Still, 72},
    {"MiddleFlask", Shot::Flask, 0x3fd08f, Anim::Spin, 44},
    {"MiddleHexBolt", Shot::Orb, 0x9a6aff, Anim::Pulse, 56},
    {"MiddleHeavyBolt", Shot::Bolt, 0x6a4a2a, Anim::Still, 96},
    {"MiddleBallistaSpear", Shot::Spear, 0xc0c6cc, Anim::Still, 120},
    {"MiddleHolyLight", Shot::Orb, 0xffe27a, Anim::Pulse, 60},
    {"MiddleRoyalArrow", Shot::Arrow, 0xf2c230, Anim::Still, 96},
    {"MiddleSiegeStone", Shot::Rock, 0xa8a49a, Anim::Spin, 76},
    {"MiddleStormBall", Shot::Lightning, 0x6ecbff, Anim::Flicker, 64},
    {"MiddleDragonArrow", Shot::Fireball, 0xf2a030, Anim::Flicker, 80},
    {"MiddleArcaneMissile", Shot::Orb, 0xc08aff, Anim::Pulse, 60},
    {"MiddleSunFlame", Shot::Fireball, 0xfff06a, Anim::Flicker, 96},
    {"MiddleRuneWave", Shot::Crescent, 0x6ee7ff, Anim::Pulse, 90},
    {"ModernRifleBullet", Shot::Bullet, 0xf2c230, Anim::Still, 40},
    {"ModernGrenade", Shot::Grenade, 0x5e6b3a, Anim::Spin, 36},
    {"ModernSniperTracer", Shot::Tracer, 0xfff06a, Anim::Still, 110},
    {"ModernMgBullet", Shot::Bullet, 0xffb02a, Anim::Still, 34},
    {"ModernFlameJet", Shot::FlameJet, 0xff6a1a, Anim::Flicker, 110},
    {"ModernRocket", Shot::Rocket, 0x5d6b43, Anim::Still, 90},
    {"ModernMortarShell", Shot::Shell, 0x556b3f, Anim::Still, 56},
    {"ModernRailSlug", Shot::Beam, 0x22c3d6, Anim::Flicker, 140},
    {"ModernMiniMissile", Shot::Rocket, 0x8f9aa6, Anim::Still, 64},
    {"ModernPlasmaBolt", Shot::Plasma, 0xc06aff, Anim::Pulse, 70},
    {"ModernTeslaArc", Shot::Lightning, 0x6ecbff, Anim::Flicker, 70},
    {"ModernLaserBeam", Shot::Beam, 0xf25c54, Anim::Flicker, 140},
    {"ModernQuantumBolt", Shot::Plasma, 0xa06aff, Anim::Pulse, 80},
    {"ModernStarfallShell", Shot::Shell, 0x6ecbff, Anim::Still, 80},
    {"EnemySpit", Shot::Spit, 0x9ad03a, Anim::Wobble, 44},
    {"EnemyDarkArrow", Shot::Arrow, 0x3a2a3a, Anim::Still, 90},
    {"TowerArrow", Shot::Bolt, 0x6a4a2a, Anim::Still, 90},
    {"TowerCatapultStone", Shot::Rock, 0x9a948a, Anim::Spin, 64},
    {"TowerTurretShell", Shot::Shell, 0x5a606a, Anim::Still, 56},
    {"BossFireball", Shot::Fireball, 0xff3a1a, Anim::Flicker, 110},
    {"BossMissile", Shot::Rocket, 0x4a4a44, Anim::Still, 110},
    {"BossLaser", Shot::Beam, 0xff3a3a, Anim::Flicker, 180},
};

// Paints one projectile on a square canvas of side _n with r at 40% of it: a 40 pixel rock has a
// radius of 16. Directional looks keep their tail near the left edge and their tip near the right,
// so new ones must do the same to fly the right way round.
void PaintShot(Painter& _p, Shot _s, Color _c, float _n) {
    float cx = _n / 2, cy = _n / 2, r = _n * 0.4f;
    switch (_s) {
    case Shot::Rock:
    case Shot::Stone:
        // Seven corners, turned by 10 degrees, keep the rock from looking regular.
        Poly(_p, Ngon(cx, cy, r, 7, 10), _c, 2.5f);
        _p.FillCircle(cx - r * 0.3f, cy - r * 0.3f, r * 0.25f, Shade(_c, 0.3f));
        if (_s == Shot::Stone) _p.DrawLine({cx - r, cy + r}, {cx + r, cy + r}, 3, Hex(0xc9a46b));
        break;
    case Shot::Spear:
    case Shot::Arrow:
    case Shot::Bolt:
    case Shot::Dart: {
        float w = _s == Shot::Bolt ? 4.f : (_s == Shot::Dart ? 2.5f : 3.f);
        Stick(_p, {_n * 0.08f, cy}, {_n * 0.8f, cy}, w, _s == Shot::Spear ? Hex(0x8b5a2b) : Hex(0xc9a46b), 1.5f);
        // The head starts at 78% of the width while the shaft ends at 80%, so the overlap leaves
        // no gap between them.
        Poly(_p, {{_n * 0.78f, cy - _n * 0.07f}, {_n * 0.97f, cy}, {_n * 0.78f, cy + _n * 0.07f}}, _c, 1.5f);
        // Feathers are for Arrow and Bolt; Spear and Dart fly without them.
        if (_s != Shot::Spear && _s != Shot::Dart) {
            _p.FillPolygon({{_n * 0.06f, cy}, {_n * 0.18f, cy - _n * 0.08f}, {_n * 0.24f, cy}}, Hex(0xe0364a));
            _p.FillPolygon({{_n * 0.06f, cy}, {_n * 0.18f, cy + _n * 0.08f}, {_n * 0.24f, cy}}, Hex(0xe0364a));
        }
        break;
    }
    case Shot::Axe:
        Stick(_p, {cx - r, cy + r * 0.5f}, {cx + r * 0.5f, cy - r * 0.5f}, 5, Hex(0x8b5a2b), 2);
        Poly(_p, {{cx + r * 0.2f, cy - r * 0.9f}, {cx + r, cy - r * 0.3f}, {cx + r * 0.4f, cy + r * 0.1f}}, _c, 2);
        break;
    case Shot::Fireball:
        // The tail tapers to the left edge and goes down first; the core, shifted right by 0.3r,
        // covers its wide end and leads the shot.
        _p.FillPolygon({{_n * 0.05f, cy}, {cx, cy - r * 0.7f}, {cx, cy + r * 0.7f}}, _c.WithAlpha(0.6f));
        _p.GradientCircle(cx + r * 0.3f, cy, r * 0.7f, Hex(0xfff4b0), _c);
        break;
    case Shot::Orb:
    case Shot::Plasma:
        _p.GradientCircle(cx, cy, r, _c.WithAlpha(0.9f), _c.WithAlpha(0));
        Oval(_p, cx, cy, r * 0.45f, r * 0.45f, Shade(_c, 0.5f), 0);
        _p.FillCircle(cx, cy, r * 0.22f, Color(1, 1, 1, 1));
        // Plasma is an Orb with a tail added.
        if (_s == Shot::Plasma)
            _p.FillPolygon({{_n * 0.02f, cy}, {cx, cy - r * 0.35f}, {cx, cy + r * 0.35f}}, _c.WithAlpha(0.5f));
        break;
    case Shot::Shard:
        Poly(_p, {{cx - r, cy}, {cx, cy - r * 0.5f}, {cx + r, cy}, {cx, cy + r * 0.5f}}, _c, 2);
        _p.FillPolygon({{cx - r * 0.6f, cy}, {cx, cy - r * 0.3f}, {cx, cy}}, Hex(0x9a7ad0, 0.8f));
        break;
    case Shot::Wave:
    case Shot::Crescent:
        _p.OutlineEllipse(cx - r * 0.3f, cy, r, r, r * 0.25f, _c.WithAlpha(0.85f));
        _p.FillRect(0, 0, cx - r * 0.1f, _n, Color::clear());
        _p.FillEllipse(cx - r * 0.3f - r * 1.2f, cy, r * 1.0f, r * 1.1f, Color::clear());
        break;
    case Shot::Feather:
        _p.FillEllipse(cx, cy, r, r * 0.22f, _c);
        _p.DrawLine({_n * 0.08f, cy}, {_n * 0.92f, cy}, 2, Hex(0xf4f1e8));
        break;
    case Shot::Flask:
        PaintSym(_p, Sym::Potion3, cx, cy, r, Color(0.3f, 1, 0.6f, 1));
        break;
    case Shot::Lightning:
        _p.GradientCircle(cx, cy, r, _c.WithAlpha(0.7f), _c.WithAlpha(0));
        PaintSym(_p, Sym::Bolt, cx, cy, r * 0.8f);
        break;
    case Shot::Bullet:
        Box(_p, cx - r * 0.5f, cy - r * 0.18f, r * 1.2f, r * 0.36f, r * 0.18f, _c, 1.5f);
        _p.FillRect(_n * 0.02f, cy - 1, cx - r * 0.5f, 2, _c.WithAlpha(0.5f));
        break;
    case Shot::Grenade:
        PaintSym(_p, Sym::Bomb, cx, cy, r, Color(0.6f, 0.8f, 0.5f, 1));
        break;
    case Shot::Tracer:
        _p.GradientRect(0, cy - 2, _n, 4, 2, _c.WithAlpha(0), _c, false);
        _p.FillCircle(_n * 0.94f, cy, 3, Color(1, 1, 1, 1));
        break;
    case Shot::FlameJet:
        // The puffs grow and redden towards the right: centres run from 15% to 83% of the width
        // and radii from 5% to 15%, so the last one ends at 98%, just inside the canvas.
        for (int i = 0; i < 5; ++i)
            _p.FillCircle(_n * (0.15f + i * 0.17f), cy, _n * (0.05f + i * 0.025f),
                          Color::Lerp(Hex(0xffe066), _c, i / 4.0f));
        break;
    case Shot::Rocket:
        // The exhaust flame is painted first so that the body covers its front end.
        _p.FillEllipse(_n * 0.14f, cy, _n * 0.12f, _n * 0.06f, Hex(0xff8a1f));
        Box(_p, _n * 0.2f, cy - _n * 0.07f, _n * 0.6f, _n * 0.14f, _n * 0.05f, _c, 2);
        Poly(_p, {{_n * 0.8f, cy - _n * 0.07f}, {_n * 0.96f, cy}, {_n * 0.8f, cy + _n * 0.07f}}, Hex(0xd9482b), 2);
        Poly(_p, {{_n * 0.22f, cy - _n * 0.07f}, {_n * 0.16f, cy - _n * 0.16f}, {_n * 0.32f, cy - _n * 0.07f}}, _c,
             1.5f);
        break;
    case Shot::Shell:
        Box(_p, cx - r * 0.8f, cy - r * 0.35f, r * 1.3f, r * 0.7f, r * 0.2f, _c, 2);
        Oval(_p, cx + r * 0.5f, cy, r * 0.4f, r * 0.35f, Shade(_c, 0.3f), 2);
        break;
    case Shot::Beam:
        // The glow spans the whole canvas width, while the white core runs from 10% to 98%.
        _p.GradientRect(0, cy - _n * 0.06f, _n, _n * 0.12f, _n * 0.06f, _c.WithAlpha(0.2f), _c.WithAlpha(0.9f), false);
        _p.FillRoundedRect(_n * 0.1f, cy - _n * 0.02f, _n * 0.88f, _n * 0.04f, _n * 0.02f, Color(1, 1, 1, 0.95f));
        break;
    case Shot::Spit:
        Oval(_p, cx, cy, r * 0.7f, r * 0.55f, _c, 2);
        _p.FillCircle(cx - r * 0.9f, cy + r * 0.2f, r * 0.2f, _c);
        Shine(_p, cx, cy, r * 0.6f);
        break;
    }
}

// Paints the circle for item kinds 0 to 11 and for the boss kinds from 100 up. Kind 100 has its
// own colour and symbol, and any higher number gets the second boss look. Other numbers are drawn
// like kind 0 but are still cached under their own key.
SpritePtr CircleSprite(int _kind) {
    // Read together with kCol by the same index; a new kind needs an entry in both, and the limit
    // of 11 below has to grow with them.
    static const Sym kSyms[12] = {Sym::Potion,       Sym::Potion2, Sym::Potion3,   Sym::Shield,
                                  Sym::ShieldPotion, Sym::Sword,   Sym::DeathBall, Sym::Bomb,
                                  Sym::Fire,         Sym::Ice,     Sym::Bolt,      Sym::Spiral};
    static const uint32_t kCol[12] = {0x3ad05a, 0x3ad05a, 0x3ad05a, 0x3a8ae0, 0x3ad08a, 0xe0364a,
                                      0xb06aff, 0xff8a1f, 0xff6a1a, 0x8ae0ff, 0xffe23a, 0xff5ac0};
    std::string key = MagicCircleClipName(_kind);
    return Cached(key, [&] {
        bool boss = _kind >= 100;
        int i = boss ? 0 : (_kind < 0 || _kind > 11 ? 0 : _kind);
        Color c = boss ? (_kind == 100 ? Hex(0x9aff6a) : Hex(0x9affe0)) : Hex(kCol[i]);
        Painter p(256, 256);
        p.FillCircle(128, 128, 120, c.WithAlpha(0.18f));
        p.OutlineEllipse(128, 128, 120, 120, 6, c);
        p.OutlineEllipse(128, 128, 100, 100, 3, c.WithAlpha(0.8f));
        for (int k = 0; k < 12; ++k) {
            float a = k * kPi / 6;
            // The twelve markers stand 30 degrees apart. Each triangle is turned by the same angle
            // as its place on the ring, so one corner points straight outwards.
            Vector2 q{128 + std::cos(a) * 110, 128 + std::sin(a) * 110};
            p.FillPolygon(Ngon(q.x, q.y, 6, 3, k * 30.f), Color(1, 1, 1, 0.9f));
        }
        // An inner radius of 0.38 of the outer one gives the five-pointed star nearly straight
        // edges from tip to tip. Boss circles get six points.
        p.OutlinePolygon(StarPts(128, 128, 98, 98 * 0.38f, boss ? 6 : 5), 3, c.WithAlpha(0.7f));
        if (boss)
            PaintSym(p, _kind == 100 ? Sym::Skull : Sym::Hand, 128, 128, 42);
        else
            PaintSym(p, kSyms[i], 128, 128, 42);
        return p.ToSprite(key);
    });
}

// Does not check _i; EffectSprite does so before calling, and the clip loop stays within the
// table.
SpritePtr EffectPicture(int _i) {
    std::string key = "Effect/" + std::to_string(_i);
    // painted on its first draw: scenes ask for effects they may never show
    return CachedLazy(key, {key, 160, 160}, [_i, key] {
        // This runs later than the call that created the sprite, so the index and the key are
        // captured by value; references would be dangling by then.
        const FxDef& d = kEffects[_i];
        // The size must equal the 160 x 160 stated above, or CachedLazy discards the picture and
        // shows a transparent one.
        Painter p(160, 160);
        PaintFx(p, d.fx, Hex(d.color), 160);
        return p.ToSprite(key);
    });
}

// Painted at the first request, unlike the effects, so the lambda may capture by reference. The
// caller must pass a valid index.
SpritePtr BulletPicture(int _i) {
    std::string key = "Bullet/" + std::to_string(_i);
    return Cached(key, [&] {
        const ShotDef& d = kBullets[_i];
        int n = static_cast<int>(d.size);
        Painter p(n, n);
        PaintShot(p, d.shot, Hex(d.color), d.size);
        return p.ToSprite(key);
    });
}

// ---- attachments ----
const char* kAttachNames[kAttachCount] = {
    "AllyHpGuage",   "EnemyHpGuage", "ShadowCircle", "DamageFont",     "HaveNumUi", "TextScript", "BuffDmgUp",
    "BuffImmortal",  "HealParticle", "BufList",      "ViewAtkDefDist", "RuneWind",  "RuneIce",    "RuneFire",
    "AttackModern2", "LockMarge",    "BuffHypnosis", "BuffSheildHeal", "DoubleTap", "ItemTap"};

// Paints without caching; AttachPicture calls it inside its own Cached and passes the key in as
// the sprite name.
SpritePtr BuffIcon(Sym _s, uint32_t _bg, const std::string& _key) {
    Painter p(64, 64);
    Oval(p, 32, 32, 28, 28, Hex(_bg), 3);
    p.OutlineEllipse(32, 32, 24, 24, 2, Color(1, 1, 1, 0.5f));
    PaintSym(p, _s, 32, 33, 20);
    return p.ToSprite(_key);
}

// Builds a mark lying on the ground: the ring is 74 by 34, and the eight dots follow a smaller
// ellipse of 62 by 27 so they stay inside it.
SpritePtr RuneMark(uint32_t _c, Sym _s, const std::string& _key) {
    Painter p(160, 80);
    Color c = Hex(_c);
    p.FillEllipse(80, 40, 74, 34, c.WithAlpha(0.2f));
    p.OutlineEllipse(80, 40, 74, 34, 4, c);
    for (int k = 0; k < 8; ++k) {
        float a = k * kPi / 4;
        p.FillCircle(80 + std::cos(a) * 62, 40 + std::sin(a) * 27, 4, Color(1, 1, 1, 0.9f));
    }
    PaintSym(p, _s, 80, 40, 18);
    return p.ToSprite(_key);
}

// A cartoon hand whose fingertip is at _tip, the finger along _dir (unit length), _k its size.
void PointingHand(Painter& _p, Vector2 _tip, Vector2 _dir, float _k, Color _skin) {
    // All parts are measured back from the fingertip. At _k = 1 the knuckle is 26 pixels behind
    // it, the fist 36 and the cuff 51, with the sleeve stroke reaching 61.
    const Vector2 base = _tip - _dir * (26 * _k), fist = base - _dir * (10 * _k), cuff = fist - _dir * (15 * _k);
    // side is _dir turned by a quarter. For a finger pointing up, (0, -1), it is (1, 0), so the
    // thumb sticks out to the right. _dir has to be of unit length or all the distances stretch.
    const Vector2 side{-_dir.y, _dir.x}, thumb = fist + side * (12 * _k) + _dir * (4 * _k);
    const Color ink = Ink(), cuffWhite(0.96f, 0.96f, 1, 1);
    // ink first, a little wider, then the fills over it
    _p.DrawLine(cuff, cuff - _dir * (10 * _k), 24 * _k, ink);
    _p.FillCircle(fist.x, fist.y, 17 * _k, ink);
    _p.DrawLine(base, _tip, 14 * _k, ink);
    _p.FillCircle(_tip.x, _tip.y, 7 * _k, ink);
    _p.DrawLine(fist, thumb, 12 * _k, ink);
    // The same parts again, each 2 x _k narrower per side than its ink. Finishing one part at a
    // time would leave ink lines across the joints.
    _p.DrawLine(cuff, cuff - _dir * (10 * _k), 20 * _k, cuffWhite);
    _p.FillCircle(fist.x, fist.y, 15 * _k, _skin);
    _p.DrawLine(base, _tip, 10 * _k, _skin);
    _p.FillCircle(_tip.x, _tip.y, 5 * _k, _skin);
    _p.DrawLine(fist, thumb, 8 * _k, _skin);
    // the curled fingers
    for (int k = 0; k < 3; ++k) {
        // The three lines start at the centre of the fist and step 4 x _k away from the thumb each
        // time, so they stay within its radius of 15 x _k.
        const Vector2 a = fist - side * (4.0f * _k * static_cast<float>(k)) + _dir * (3 * _k);
        _p.DrawLine(a, a - _dir * (9 * _k), 1.6f * _k, ink.WithAlpha(0.6f));
    }
}

// The front half of a ring lying on the ground: it passes before the feet, never across the figure.
void GroundArc(Painter& _p, float _cx, float _cy, float _rx, float _ry, float _w, Color _c) {
    constexpr int kSteps = 24;
    // With y growing downwards, angles from 0 to pi are the near side. The arc starts 0.25 radians
    // before that and ends 0.25 after it, so its ends curl slightly round the sides.
    Vector2 last{_cx + _rx * std::cos(-0.25f), _cy + _ry * std::sin(-0.25f)};
    for (int k = 1; k <= kSteps; ++k) {
        // 24 straight pieces of about 8.7 degrees each, joined end to end, stand in for the curve.
        const float a = -0.25f + (kPi + 0.5f) * static_cast<float>(k) / kSteps;
        const Vector2 next{_cx + _rx * std::cos(a), _cy + _ry * std::sin(a)};
        _p.DrawLine(last, next, _w, _c);
        last = next;
    }
}

// The marker on a unit. Its left square (120 x 120) is the marker's own rect, centred a quarter unit above the
// unit's feet: a ring on the ground around the feet, and beside the figure (never over it) a hand whose
// fingertip touches the figure's edge at its waist. The hand reaches into the right half.
SpritePtr UnitTapPicture(bool _double, const std::string& _key) {
    Painter p(240, 120);
    GroundArc(p, 60, 86, 48, 15, 5, Hex(0xffffff, 0.85f));
    // The double marker differs from the single one by this inner ring and a paler skin colour.
    if (_double) GroundArc(p, 60, 86, 34, 10, 4, Hex(0xffffff, 0.6f));
    const float tilt = 0.6f;
    // The finger points up and to the left, 0.6 radians from vertical. The hand therefore trails
    // down and to the right, to about (136, 106), past the 120 pixel edge of the left square.
    PointingHand(p, {102, 56}, {-std::sin(tilt), -std::cos(tilt)}, 1.0f, _double ? Hex(0xffe0c0) : Hex(0xffd27a));
    return p.ToSprite(_key);
}

// Maps an attachment index to its picture; the case numbers follow the order of kAttachNames,
// though they are not listed in order. An index without a case gives a small white square.
SpritePtr AttachPicture(int _i) {
    std::string key = "Attach/" + std::to_string(_i);
    return Cached(key, [&]() -> SpritePtr {
        switch (_i) {
        case 0:
        case 1: {
            Painter p(120, 20);
            Box(p, 2, 2, 116, 16, 8, Hex(0x2a2230), 0);
            // This inner track is 112 x 12, the exact size of the picture GaugeFill paints over
            // it.
            p.FillRoundedRect(4, 4, 112, 12, 6, Hex(0x4a4250));
            return p.ToSprite(key);
        }
        case 2: {
            Painter p(120, 40);
            // The pivot returned below has a height of -23/40, which is 23 pixels under the
            // picture's lower edge. The centre of the ellipse is 20 pixels above that edge, so it
            // is drawn 43 pixels, or 0.43 units, above the anchor.
            p.FillEllipse(60, 20, 56, 16, Color(0, 0, 0, 0.3f));
            p.FillEllipse(60, 20, 40, 11, Color(0, 0, 0, 0.15f));
            // the field sets a shadow 0.47 units under the unit's feet anchor: lift the ellipse back under the feet
            return p.ToSprite(key, {0.5f, (20.0f - 43.0f) / 40.0f});
        }
        case 3: {
            Painter p(64, 64);
            p.GradientCircle(32, 32, 30, Color(1, 1, 1, 0.5f), Color(1, 1, 1, 0));
            return p.ToSprite(key);
        }
        case 4: {
            Painter p(72, 36);
            Box(p, 3, 3, 66, 30, 15, Hex(0x2a2230, 0.85f), 0);
            p.OutlineRect(3, 3, 66, 30, 15, 2, Hex(0xf2d16b));
            return p.ToSprite(key);
        }
        case 5: {
            Painter p(160, 96);
            Box(p, 6, 6, 148, 64, 22, Color(1, 1, 1, 1), 3);
            // The tail has no outline of its own and overlaps the bubble, wiping out the ink at
            // their join. The two lines after it then ink just its free sides, and the pivot lies
            // close to its tip.
            Poly(p, {{40, 68}, {64, 68}, {36, 90}}, Color(1, 1, 1, 1), 0);
            p.DrawLine({40, 70}, {36, 90}, 3, Ink());
            p.DrawLine({36, 90}, {64, 70}, 3, Ink());
            return p.ToSprite(key, {0.25f, 0.05f});
        }
        case 6:
            return BuffIcon(Sym::Sword, 0xd0463a, key);
        case 7:
            return BuffIcon(Sym::Shield, 0x2f6ab0, key);
        case 16:
            return BuffIcon(Sym::Spiral, 0x8a3a8a, key);
        case 17:
            return BuffIcon(Sym::ShieldPotion, 0x2f8a5a, key);
        case 8: {
            Painter p(96, 96);
            // Five plus signs stepping right by 14 pixels, at heights 70, 48, 26, 70 and 48, with
            // sizes alternating between 9 and 12.
            for (int k = 0; k < 5; ++k)
                PaintSym(p, Sym::Plus, 20 + k * 14.f, 70 - (k % 3) * 22.f, 9 + (k % 2) * 3.f);
            return p.ToSprite(key);
        }
        case 9: {
            Painter p(200, 44);
            Box(p, 2, 2, 196, 40, 14, Hex(0x2a2230, 0.6f), 0);
            return p.ToSprite(key);
        }
        case 10: {
            Painter p(256, 128);
            // Two nested areas on one picture: the wide red ellipse is painted first so that the
            // small blue one stays visible on top.
            p.FillEllipse(128, 64, 124, 60, Hex(0xff4a3a, 0.12f));
            p.OutlineEllipse(128, 64, 124, 60, 3, Hex(0xff4a3a, 0.8f));
            p.FillEllipse(128, 64, 40, 20, Hex(0x3a8ae0, 0.2f));
            p.OutlineEllipse(128, 64, 40, 20, 3, Hex(0x3a8ae0, 0.9f));
            return p.ToSprite(key);
        }
        case 11:
            return RuneMark(0x6affb0, Sym::Wind, key);
        case 12:
            return RuneMark(0x8ae0ff, Sym::Ice, key);
        case 13:
            return RuneMark(0xff6a1a, Sym::Fire, key);
        case 14: {
            Painter p(96, 96);
            // Reuses the effect look on a 96 pixel canvas, where r comes to about 40.
            PaintFx(p, Fx::ElectricSpark, Hex(0x6ecbff), 96);
            return p.ToSprite(key);
        }
        case 15: {
            Painter p(56, 56);
            PaintSym(p, Sym::Lock, 28, 30, 24);
            return p.ToSprite(key);
        }
        case 18:
        case 19:
            // 18 is the double tap and 19 the single one.
            return UnitTapPicture(_i == 18, key);
        default: {
            Painter p(8, 8, Color(1, 1, 1, 1));
            return p.ToSprite(key);
        }
        }
    });
}

// The pivot is the centre of the rings at (44, 40), so placing the sprite on a point puts the
// rings around it with the hand below and to the right. Pivots count from the bottom, which is why
// the height is 1 - 40/120.
SpritePtr ScreenTapPicture() {
    return Cached("TapHand", [] {
        Painter p(120, 120);
        p.OutlineEllipse(44, 40, 34, 34, 5, Hex(0xffffff, 0.8f));
        p.OutlineEllipse(44, 40, 22, 22, 4, Hex(0xffffff, 0.6f));
        PaintSym(p, Sym::Hand, 66, 78, 36);
        return p.ToSprite("TapHand", {44.0f / 120, 1 - 40.0f / 120});
    });
}

// Index 1 is red and any other index green. The pivot is at the middle of the left edge, so
// scaling the width shortens or lengthens the bar at its right end.
SpritePtr GaugeFill(int _i) {
    std::string key = "Attach/" + std::to_string(_i) + "/fill";
    return Cached(key, [&] {
        Painter p(112, 12);
        Color c = _i == 1 ? Hex(0xe0463a) : Hex(0x4ad05a);
        p.GradientRect(0, 0, 112, 12, 6, Shade(c, 0.3f), Shade(c, -0.15f));
        p.FillRoundedRect(4, 2, 104, 3, 1.5f, Color(1, 1, 1, 0.45f));
        return p.ToSprite(key, {0, 0.5f});
    });
}

// Both arguments are forced into range: an unknown kind becomes the coin, and the amount band is
// held between 0 and kPickupBands - 1.
SpritePtr PickupPicture(int _kind, int _size) {
    int k = _kind < 0 || _kind > 2 ? 0 : _kind,
        s = _size < 0 ? 0 : (_size > kPickupBands - 1 ? kPickupBands - 1 : _size);
    // The key uses the clamped values, so a band of 9 shares the picture of band 5 instead of
    // painting it again.
    std::string key = "Item/" + std::to_string(k) + "/" + std::to_string(s);
    return Cached(key, [&] {
        Sym sym = k == 0 ? Sym::Coin : (k == 1 ? Sym::Gem : Sym::Ore);
        Painter p(72, 72);
        // A bigger amount is a bigger pile: 1 piece, then 2 to 6; the top band adds a glint.
        static const Vector2 kPile[6] = {{36, 40}, {22, 48}, {50, 48}, {28, 30}, {46, 30}, {36, 20}};
        int n = s + 1;
        // Pieces shrink as the pile grows: radius 24 for one, 18 for two or three and 15 for four
        // to six.
        float r = s == 0 ? 24 : (s < 3 ? 18 : 15);
        // Painted from the last piece to the first, so the pieces at the back of the pile are
        // overlapped by those in front. A single piece is lifted by 4, from 40 to 36, the middle
        // of the 72 pixel canvas.
        for (int i = n - 1; i >= 0; --i)
            PaintSym(p, sym, kPile[i].x, kPile[i].y - (s == 0 ? 4 : 0), r);
        if (s == kPickupBands - 1) PaintSym(p, Sym::Star, 58, 14, 9);
        return p.ToSprite(key);
    });
}

// Turns the clip time _t, running from 0 to 1, into an offset in units, a turn in degrees, a scale
// and an alpha. What a motion does not set keeps its neutral value.
void DrawAnimated(const ClipFrame& _f, const SpritePtr& _s, Anim _a, float _t, bool _loop) {
    Vector2 off, sc{1, 1};
    float rot = 0, alpha = 1;
    switch (_a) {
    case Anim::Burst: {
        // Growth starts fast and slows down: the scale is 0.4 at the start, 1.0 at half time (e =
        // 0.75) and 1.2 at the end. Alpha drops from half time on, so it is 0.5 at _t = 0.75.
        float e = 1 - (1 - _t) * (1 - _t);
        sc = {0.4f + 0.8f * e, 0.4f + 0.8f * e};
        alpha = _t < 0.5f ? 1 : 1 - (_t - 0.5f) / 0.5f;
        break;
    }
    case Anim::Rise:
        // Climbs half a unit in total and fades over the last 40%; at _t = 0.8 it is 0.4 units up
        // and half transparent.
        off.y = 0.5f * _t;
        alpha = _t < 0.6f ? 1 : 1 - (_t - 0.6f) / 0.4f;
        break;
    case Anim::Spin:
        // Exactly one full turn per cycle, so a looping clip restarts without a jump.
        rot = -360 * _t;
        break;
    case Anim::Pulse: {
        // One whole sine wave per cycle keeps the loop smooth, with the scale between 0.88 and
        // 1.12.
        float k = 1 + 0.12f * std::sin(_t * 2 * kPi);
        sc = {k, k};
        break;
    }
    case Anim::Ground:
        // Opens to full size in the first quarter of the clip.
        sc = {std::min(1.0f, _t * 4), std::min(1.0f, _t * 4)};
        rot = 0;
        // When played once it fades out over the last quarter; a looping clip stays opaque.
        alpha = _loop ? 1 : (_t < 0.75f ? 1 : 1 - (_t - 0.75f) / 0.25f);
        break;
    case Anim::Flicker:
        // Six waves per cycle take alpha between 0.4 and 1, while the height wavers four times
        // between 0.8 and 1. Both are whole numbers of waves, so the loop has no seam.
        alpha = 0.7f + 0.3f * std::sin(_t * 12 * kPi);
        sc = {1, 0.9f + 0.1f * std::sin(_t * 8 * kPi)};
        break;
    case Anim::Bob:
        off.y = 0.04f * std::sin(_t * 2 * kPi);
        break;
    case Anim::Fall:
        // Starts 0.6 units above its place and comes down at a steady speed, arriving just as the
        // fade of the last fifth ends.
        off.y = 0.6f * (1 - _t);
        alpha = _t < 0.8f ? 1 : 1 - (_t - 0.8f) / 0.2f;
        break;
    case Anim::Wobble:
        // Rocks 12 degrees to either side, twice per cycle.
        rot = 12 * std::sin(_t * 4 * kPi);
        break;
    case Anim::Still:
        break;
    }
    _f.DrawSprite(_s, off, rot, sc, Color(1, 1, 1, alpha));
}

// These motions end as they began and can repeat. Burst, Rise, Ground and Fall finish transparent,
// so holding their last frame shows nothing, whereas a one-shot Still picture stays in view.
bool EffectLoops(Anim _a) { return _a == Anim::Spin || _a == Anim::Bob || _a == Anim::Pulse || _a == Anim::Flicker; }

} // namespace

// Registers the idle clip of each effect, bullet, pickup, circle and attachment. The drawers
// capture an index rather than a sprite, so no picture is painted here.
void RegisterEffectClips() {
    for (int i = 0; i < kEffectCount; ++i) {
        ClipTemplate t;
        const FxDef& d = kEffects[i];
        // Chest and Plane loop whatever motion their row in the table names.
        bool loop = EffectLoops(d.anim) || d.fx == Fx::Chest || d.fx == Fx::Plane;
        t.sequences = {{"idle", d.duration, loop}};
        // The HeldSprite sits behind a shared pointer because the lambda's own captures are
        // constant when it runs, while Hold has to update the sprite. Copies of the drawer also
        // share the one picture.
        t.drawer = [i, loop, held = std::make_shared<HeldSprite>()](const ClipFrame& _f) {
            DrawAnimated(_f, held->Hold([i] { return EffectPicture(i); }), kEffects[i].anim, _f.normalizedTime, loop);
        };
        engine::ClipLibrary::Register(EffectClipName(i), std::move(t));
    }
    for (int i = 0; i < kBulletCount; ++i) {
        ClipTemplate t;
        // Bullets always loop; a spinning one makes a full turn in 0.5, the others take 0.6 per
        // cycle.
        t.sequences = {{"idle", kBullets[i].anim == Anim::Spin ? 0.5f : 0.6f, true}};
        t.drawer = [i, held = std::make_shared<HeldSprite>()](const ClipFrame& _f) {
            DrawAnimated(_f, held->Hold([i] { return BulletPicture(i); }), kBullets[i].anim, _f.normalizedTime, true);
        };
        engine::ClipLibrary::Register(BulletClipName(i), std::move(t));
    }
    // One clip per pickup kind, always showing the smallest amount band.
    for (int k = 0; k < 3; ++k) {
        ClipTemplate t;
        t.sequences = {{"idle", 0.8f, true}};
        t.drawer = [k, held = std::make_shared<HeldSprite>()](const ClipFrame& _f) {
            float sx = std::cos(_f.normalizedTime * 2 * kPi);
            // Squeezing the width imitates a turning coin. It goes from 1 down to 0.35 at a
            // quarter and three quarters of the cycle, and never to zero, so the picture does not
            // vanish edge-on.
            _f.DrawSprite(held->Hold([k] { return PickupPicture(k, 0); }), {}, 0, {0.35f + 0.65f * std::fabs(sx), 1});
        };
        engine::ClipLibrary::Register(PickupClipName(static_cast<ItemKind>(k)), std::move(t));
    }
    std::vector<int> circles;
    for (int k = 0; k < kMagicCircleCount; ++k)
        circles.push_back(k);
    // The boss circles lie outside the run of item kinds and have to be added by hand.
    circles.push_back(100);
    circles.push_back(101);
    for (int k : circles) {
        ClipTemplate t;
        t.sequences = {{"idle", 4.0f, true}};
        t.drawer = [k, held = std::make_shared<HeldSprite>()](const ClipFrame& _f) {
            // The circle swells by 3% four times during each full turn.
            float pulse = 1 + 0.03f * std::sin(_f.normalizedTime * 8 * kPi);
            _f.DrawSprite(held->Hold([k] { return CircleSprite(k); }), {}, -360 * _f.normalizedTime, {pulse, pulse});
        };
        engine::ClipLibrary::Register(MagicCircleClipName(k), std::move(t));
    }
    for (int i = 0; i < kAttachCount; ++i) {
        ClipTemplate t;
        // Indices 11 to 13 are the pictures made by RuneMark; they get a slower cycle and their
        // own shimmer below.
        bool rune = i >= 11 && i <= 13;
        t.sequences = {{"idle", rune ? 2.0f : 0.8f, true}};
        // fill is used by the two gauges alone; in the other drawers it stays empty.
        t.drawer = [i, rune, held = std::make_shared<HeldSprite>(),
                    fill = std::make_shared<HeldSprite>()](const ClipFrame& _f) {
            float t = _f.normalizedTime;
            const SpritePtr& s = held->Hold([i] { return AttachPicture(i); });
            if (rune) {
                // The width sways by 5% once per cycle while alpha moves between 0.6 and 1 twice.
                _f.DrawSprite(s, {}, 0, {1 + 0.05f * std::sin(t * 2 * kPi), 1},
                              Color(1, 1, 1, 0.8f + 0.2f * std::sin(t * 4 * kPi)));
            } else if (i == 0 || i == 1) {
                _f.DrawSprite(s);
                // The bar is 112 pixels, or 1.12 units, wide and hangs from its left edge, so
                // starting at -0.56 centres it over the frame's track. The frame must be drawn
                // first, as the bar lies on top of it.
                _f.DrawSprite(fill->Hold([i] { return GaugeFill(i); }), {-0.56f, 0}, 0, {1, 1}, Color(1, 1, 1, 1), 1);
            } else if (i == 8) {
                DrawAnimated(_f, s, Anim::Rise, t, true);
            } else if (i == 14) {
                DrawAnimated(_f, s, Anim::Flicker, t, true);
            } else if (i == 18 || i == 19) {
                // Each tap shrinks the marker to 0.88 and back. Index 18 does so twice per cycle,
                // at 0.25 and 0.75, and index 19 once, at 0.5.
                float k = 1 - 0.12f * std::fabs(std::sin(t * kPi * (i == 18 ? 2 : 1)));
                _f.DrawSprite(s, {}, 0, {k, k});
            } else {
                _f.DrawSprite(s);
            }
        };
        engine::ClipLibrary::Register(AttachClipName(i), std::move(t));
    }
}

// CircleSprite has internal linkage, so this wrapper is how other art sources get the same cached
// circle.
SpritePtr SkillSymbolCircle(int _kind) { return CircleSprite(_kind); }

} // namespace content::art

namespace content {

// EffectPicture, BulletPicture and AttachPicture build the same strings for their cache keys.
// Clips and sprites are kept in separate stores, so the shared text does not clash.
std::string EffectClipName(int _idx) { return "Effect/" + std::to_string(_idx); }
std::string BulletClipName(int _idx) { return "Bullet/" + std::to_string(_idx); }
std::string PickupClipName(ItemKind _kind) { return "Item/" + std::to_string(static_cast<int>(_kind)); }
std::string MagicCircleClipName(int _kind) { return "MagicCircle/" + std::to_string(_kind); }
std::string AttachClipName(int _idx) { return "Attach/" + std::to_string(_idx); }

// An index out of range gives an empty string rather than null, so the result can be used as text
// without a check.
const char* EffectLookName(int _idx) { return _idx >= 0 && _idx < kEffectCount ? art::kEffects[_idx].name : ""; }
const char* BulletLookName(int _idx) { return _idx >= 0 && _idx < kBulletCount ? art::kBullets[_idx].name : ""; }
const char* AttachLookName(int _idx) { return _idx >= 0 && _idx < kAttachCount ? art::kAttachNames[_idx] : ""; }

// The range check belongs here because EffectPicture indexes the table unchecked; a bad index
// gives nullptr.
engine::SpritePtr EffectSprite(int _idx) {
    return _idx >= 0 && _idx < kEffectCount ? art::EffectPicture(_idx) : nullptr;
}
engine::SpritePtr BulletSprite(int _idx) {
    return _idx >= 0 && _idx < kBulletCount ? art::BulletPicture(_idx) : nullptr;
}
// Needs no check of its own, since PickupPicture clamps both arguments.
engine::SpritePtr PickupSprite(ItemKind _kind, int _size) { return art::PickupPicture(static_cast<int>(_kind), _size); }
engine::SpritePtr MagicCircleSprite(int _kind) { return art::CircleSprite(_kind); }
engine::SpritePtr AttachSprite(int _idx) {
    return _idx >= 0 && _idx < kAttachCount ? art::AttachPicture(_idx) : nullptr;
}
// Anything but 1 counts as the ally bar, which keeps the cache to two fill pictures.
engine::SpritePtr HpGaugeFill(int _idx) { return art::GaugeFill(_idx == 1 ? 1 : 0); }
engine::SpritePtr TapHandSprite() { return art::ScreenTapPicture(); }

} // namespace content
