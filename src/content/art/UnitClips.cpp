/*
 * Draws the game's figures and structures from painted parts and registers a clip template for
 * each of them. At registration only names, sequences and drawer callbacks are stored; the parts
 * are painted the first time a drawer runs and then kept. On a frame, a figure's sequence name
 * becomes a pose kind, the kind and normalized time become a Pose, and DrawRig places the parts by
 * it. Structures and citadel modules skip Pose and work out their motion straight from the
 * sequence name. Portraits use the same painted parts at full size, before they are shrunk for the
 * field.
 */
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <map>
#include <memory>
#include <string_view>
#include "content/art/Art.h"
#include "content/art/UnitLooks.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Transform.h"

// Unit clip templates: one generic rig drawer poses the painted parts per sequence and time.
namespace content::art {

namespace {
using engine::ClipFrame;
using engine::ClipSequence;
using engine::ClipTemplate;

// Indexed by EraIdx in UnitClipName, so the order and spelling here become part of the clip names,
// as in "Unit/Stone/Enemy/2".
const char* kEraNames[3] = {"Stone", "MiddleAges", "Modern"};

// Smooth start and stop: 0 gives 0, 0.5 gives 0.5, 1 gives 1, with no speed at either end. It does
// not clamp, and Ease(2) is -4, so a caller whose time can leave 0..1 must wrap it in Clamp01
// first.
float Ease(float _t) { return _t * _t * (3 - 2 * _t); }
float Clamp01(float _t) { return _t < 0 ? 0 : (_t > 1 ? 1 : _t); }
// Runs from 0 to 1 but overshoots on the way: it peaks near 1.1 at about _t = 0.58 and then
// settles back. Used as a scale, it gives a new figure its pop. The input has to be within 0..1.
float BackOut(float _t) {
    float c = 1.70158f, u = _t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}

// The static sits inside the function, so nothing is painted while the program loads, only once a
// flash is first asked for. The muzzle flash of figures, structures and citadel guns is this one
// picture.
const SpritePtr& FlashSprite() {
    static HeldSprite held;
    return held.Hold([] {
        return Cached("Fx/flash", [] {
            Painter p(48, 48);
            p.GradientCircle(24, 24, 22, Color(1, 0.95f, 0.6f, 0.9f), Color(1, 0.6f, 0.1f, 0));
            p.FillPolygon(StarPts(24, 24, 20, 7, 6), Hex(0xfff3a0));
            p.FillCircle(24, 24, 6, Color(1, 1, 1, 1));
            return p.ToSprite("Fx/flash");
        });
    });
}

const SpritePtr& CastGlow() {
    static HeldSprite held;
    return held.Hold([] {
        return Cached("Fx/castglow", [] {
            Painter p(64, 64);
            p.GradientCircle(32, 32, 30, Color(0.9f, 0.8f, 1, 0.95f), Color(0.6f, 0.3f, 1, 0));
            p.FillPolygon(StarPts(32, 32, 18, 6, 4), Color(1, 1, 1, 0.9f));
            return p.ToSprite("Fx/castglow");
        });
    });
}

// How the figure stands at one moment.
struct Pose {
    // Shift of the whole figure, in units before the rig's scale. DrawRig adds it after turning
    // and stretching, so a lean or squash does not bend its direction.
    Vector2 off;
    // Degrees, like the leg, weapon, wing and wheel angles below, which are added to it when their
    // parts are drawn.
    float rot = 0;
    Vector2 sc{1, 1};
    float alpha = 1;
    float legA = 0, legB = 0;   // leg swing angles
    float liftA = 0, liftB = 0; // leg lift (units)
    float weapon = 0;           // weapon angle added to the rest angle
    Vector2 weaponShift;
    // Strengths from 0 to 1 for the muzzle flash and the casting light: they drive both size and
    // opacity, and at 0 the sprite is not drawn at all.
    float flash = 0, cast = 0;
    float wing = 0;
    float wheel = 0;
    Color tint = Color(1, 1, 1, 1);
    bool hideHeld = false;
};

// Pose of one attack at time _t, which runs 0..1 over the sequence. It starts from a neutral Pose
// and sets only what the style moves, so a caller that assigns the result loses whatever it had
// set before.
Pose AttackPose(const Rig& _r, float _t) {
    Pose p;
    switch (_r.style) {
    case WeaponStyle::Swing:
        // Three joined strokes: wind up to 55 degrees by 0.35, strike through 150 degrees to -95
        // by 0.55, then ease back to 0 at the end. Each stroke starts at the angle where the last
        // one stopped; change one number and the neighbouring branch must follow, or the weapon
        // jumps.
        if (_t < 0.35f)
            p.weapon = 55 * Ease(_t / 0.35f);
        else if (_t < 0.55f)
            p.weapon = 55 - 150 * Ease((_t - 0.35f) / 0.2f);
        else
            p.weapon = -95 + 95 * Ease((_t - 0.55f) / 0.45f);
        // The body leans and steps into the blow from the start of the strike until a little after
        // it lands.
        p.rot = _t > 0.35f && _t < 0.7f ? -8 : 0;
        p.off.x = (_t > 0.35f && _t < 0.7f) ? 0.05f : 0;
        break;
    case WeaponStyle::Aim: {
        // The kick is at its full strength right after 0.4 and dies away fast: by 0.5 it is about
        // 0.37, and at the end about 0.002, so the weapon is practically back at rest.
        float k = _t > 0.4f ? std::exp(-(_t - 0.4f) * 10) : 0;
        p.weaponShift.x = -0.06f * k;
        p.weapon = 6 * k;
        // The flash appears at 0.38, just ahead of the kick, at nearly full strength and fades in
        // a straight line to 0 at 0.55.
        p.flash = (_t > 0.38f && _t < 0.55f) ? 1 - (_t - 0.38f) / 0.17f : 0;
        p.off.x = -0.02f * k;
        break;
    }
    case WeaponStyle::Cast:
        // Half a sine wave over the first 0.8 of the time: the weapon rises and sinks back to
        // exactly where it began, and the clamp holds it there for the rest. The light on the line
        // below does the same between 0.15 and 0.75.
        p.weapon = 20 * std::sin(Clamp01(_t / 0.8f) * kPi);
        p.weaponShift.y = 0.08f * std::sin(Clamp01(_t / 0.8f) * kPi);
        p.cast = std::sin(Clamp01((_t - 0.15f) / 0.6f) * kPi);
        break;
    case WeaponStyle::Throw:
        // Pull back to 70 degrees by 0.4, whip forward by 160 to -90 at 0.6, then return by 90 to
        // 0. The last two moves are summed, and their clamps keep the return at 0 until the throw
        // has finished.
        if (_t < 0.4f)
            p.weapon = 70 * Ease(_t / 0.4f);
        else
            p.weapon = 70 - 160 * Ease(Clamp01((_t - 0.4f) / 0.2f)) + 90 * Ease(Clamp01((_t - 0.6f) / 0.4f));
        // The held thing vanishes in mid-throw, as if it had left the hand, and shows again
        // shortly before the end.
        p.hideHeld = _t > 0.52f && _t < 0.9f;
        break;
    case WeaponStyle::Bite:
        p.off.x = 0.1f * std::sin(Clamp01(_t / 0.6f) * kPi);
        p.rot = -10 * std::sin(Clamp01(_t / 0.6f) * kPi);
        p.sc = {1 + 0.1f * std::sin(Clamp01(_t / 0.6f) * kPi), 1};
        break;
    }
    return p;
}

// The sequences a figure plays, by how they pose it: names that pose alike share a kind.
enum class PoseKind { Rest, Idle, Magnet, New, Run, RunLeaning, Attack, Damage, DamageAttack, Dead };

struct PoseName {
    std::string_view name;
    PoseKind kind;
};

// The names a battle plays most come first: a frame mostly compares one or two.
constexpr PoseName kPoseNames[] = {
    {"run", PoseKind::Run},
    {"attack_1", PoseKind::Attack},
    {"idle", PoseKind::Idle},
    {"dead", PoseKind::Dead},
    {"new", PoseKind::New},
    {"magnet", PoseKind::Magnet},
    {"attack", PoseKind::Attack},
    {"damage", PoseKind::Damage},
    {"damage_attack", PoseKind::DamageAttack},
    {"destroy", PoseKind::Dead},
    {"run_1", PoseKind::Run},
    {"run_2", PoseKind::RunLeaning},
    {"work", PoseKind::Attack},
    {"catch", PoseKind::Attack},
    {"fishing_1", PoseKind::Attack},
    {"fishing_2", PoseKind::Idle},
    {"gun_idle", PoseKind::Idle},
    {"gun_attack", PoseKind::Attack},
    {"missile_idle", PoseKind::Idle},
    {"missile_attack", PoseKind::Attack},
    {"laser_idle", PoseKind::Idle},
    {"laser_attack", PoseKind::Attack},
};

// Plain scan in table order. A name that is not in the table gives Rest, so a sequence added to a
// template without an entry here plays as a motionless figure rather than failing.
PoseKind PoseKindOf(std::string_view _seq) {
    for (const PoseName& n : kPoseNames)
        if (n.name == _seq) return n.kind;
    return PoseKind::Rest;
}

// The wing's beat costs a sine: only a figure with a wing works it out.
Pose UnitPose(const Rig& _r, PoseKind _kind, float _t) {
    // The waves below make whole cycles as _t goes from 0 to 1 (one for the body, two or three for
    // a wing), so a repeated sequence ends in the pose it starts from and shows no jump. Keep the
    // multipliers whole when changing them.
    Pose p;
    const float wave = std::sin(_t * 2 * kPi);
    switch (_kind) {
    case PoseKind::Idle:
        p.off.y = 0.012f * wave;
        // Width and height move against each other, so the figure seems to breathe rather than to
        // grow.
        p.sc = {1 - 0.01f * wave, 1 + 0.015f * wave};
        p.weapon = 3 * wave;
        if (_r.wing) p.wing = 18 * std::sin(_t * 4 * kPi);
        break;
    case PoseKind::Magnet: {
        float s = std::sin(_t * 4 * kPi);
        p.sc = {1 + 0.14f * s, 1 - 0.14f * s};
        p.rot = 10 * wave;
        p.off.y = 0.05f + 0.03f * s;
        p.wing = 30 * s;
        break;
    }
    case PoseKind::New: {
        // The size pops up by 0.8 of the time with a slight overshoot, while the figure is already
        // opaque at 0.25 and has dropped the last of its 0.15 units at 0.5.
        float e = BackOut(Clamp01(_t / 0.8f));
        p.sc = {e, e};
        p.alpha = Clamp01(_t * 4);
        p.off.y = 0.15f * (1 - Clamp01(_t / 0.5f));
        break;
    }
    case PoseKind::Run:
    case PoseKind::RunLeaning:
        // The legs swing in opposite directions, and each lifts only in its own half of the cycle:
        // at _t = 0.25 the first is lifted by 0.03 and the second stands, at 0.75 the other way
        // round.
        p.legA = 28 * wave;
        p.legB = -28 * wave;
        p.liftA = std::max(0.0f, wave) * 0.03f;
        p.liftB = std::max(0.0f, -wave) * 0.03f;
        p.off.y = 0.02f * std::fabs(wave);
        p.rot = -4;
        p.weapon = -6 + 5 * wave;
        if (_r.wing) p.wing = 35 * std::sin(_t * 6 * kPi);
        // Two full turns in a cycle, so the wheel is back at its starting angle when the sequence
        // repeats.
        p.wheel = -360 * _t * 2;
        // A hopper replaces the run's bob and lean with two jumps a cycle. It is squashed on
        // landing (hop 0: 1.1 wide, 0.9 high) and has its normal shape at the top (hop 1).
        if (_r.motion == Motion::Hop) {
            float hop = std::fabs(wave);
            p.off.y = 0.12f * hop;
            p.sc = {1 + 0.1f * (1 - hop), 1 - 0.1f * (1 - hop)};
            p.rot = 0;
        }
        // Comes after the hop block on purpose: the lean of this kind wins over both the usual -4
        // and the hopper's 0.
        if (_kind == PoseKind::RunLeaning) p.rot = -8;
        break;
    case PoseKind::Attack:
        // This replaces the whole pose, so the wing beat has to be set after it.
        p = AttackPose(_r, _t);
        if (_r.wing) p.wing = 25 * std::sin(_t * 6 * kPi);
        break;
    case PoseKind::Damage:
    // For the combined sequence the attack pose is laid down first and the shake is added to its
    // shift, so the blow stays visible under the hurt. Both the shake and the red tint fade with
    // k, from 1 at the start to 0 at the end; green and blue begin at 0.55.
    case PoseKind::DamageAttack: {
        if (_kind == PoseKind::DamageAttack) p = AttackPose(_r, _t);
        float k = 1 - _t;
        p.off.x += 0.03f * std::sin(_t * 40) * k;
        p.tint = Color(1, 1 - 0.45f * k, 1 - 0.45f * k, 1);
        break;
    }
    case PoseKind::Dead: {
        // The fall is over at 0.6, but fading starts at 0.45, so the figure is already going
        // transparent as it reaches the ground.
        float f = Ease(Clamp01(_t / 0.6f));
        p.rot = 85 * f;
        p.off = {-0.12f * f, -0.02f * f};
        p.alpha = 1 - Clamp01((_t - 0.45f) / 0.55f);
        p.weapon = 30 * f;
        if (_r.motion == Motion::Fly || _r.motion == Motion::Float) p.off.y -= _r.flyHeight * f;
        break;
    }
    case PoseKind::Rest:
        break;
    }
    // Runs after the switch because it overrides it: a flying or floating figure keeps its legs
    // still even in a run, and its bob is added to the shift the sequence has chosen.
    if (_r.motion == Motion::Fly || _r.motion == Motion::Float) {
        p.legA = p.legB = 0;
        p.off.y += 0.03f * wave;
    }
    return p;
}

struct TurnCosSin {
    uint32_t bits = 0; // of the angle (+0: upright)
    float cs = 1, sn = 0;
};

// Most figures stand upright or at one lean of their sequence: the last other angle is kept, matched by its
// bits so a -0 still gets its own sine.
const TurnCosSin& CosSinOf(float _turn) {
    static const TurnCosSin upright;
    thread_local TurnCosSin last;
    // An equal bit pattern means an equal angle, so one whole-number compare stands in for the
    // trigonometry. The default `last` holds the pattern of +0 with its right values, and +0 has
    // already returned before it is looked at.
    const uint32_t bits = std::bit_cast<uint32_t>(_turn);
    if (bits == 0) return upright;
    if (last.bits != bits) last = {bits, std::cos(_turn), std::sin(_turn)};
    // The reference is to this thread's single slot: the next call with another angle overwrites
    // it, so copy the values out at once, as DrawRig does.
    return last;
}

// Issues the parts in a fixed order, from the glow at -4 through the body at 0 to the effects at
// 2. Optional parts are skipped when the rig has none; the body is drawn without a test, so a rig
// must have one.
void DrawRig(const ClipFrame& _f, const Rig& _r, const Pose& _p, float _extraScale = 1) {
    float S = _r.scale * _extraScale;
    Vector2 fly{0, _r.flyHeight};
    // every part turns with the body: one sine and cosine for all of them
    const float turn = _p.rot * kPi / 180;
    const TurnCosSin& ts = CosSinOf(turn);
    const float cs = ts.cs, sn = ts.sn;
    // in line at each part: a call per part cost more than the placing itself
    auto place = [&](Vector2 _local) __attribute__((always_inline)) {
        // Order matters: the joint is stretched and scaled, then turned about the figure's origin,
        // and the pose's shift is added last. Joints therefore follow a squash or a fall exactly
        // as the sprites do, which get the same scale and angle.
        Vector2 v{_local.x * _p.sc.x * S, _local.y * _p.sc.y * S};
        return Vector2{v.x * cs - v.y * sn, v.x * sn + v.y * cs} + _p.off * S;
    };
    Color c = _p.tint.WithAlpha(_p.alpha);
    Vector2 sc{_p.sc.x * S, _p.sc.y * S};
    if (_r.glow) _f.DrawSprite(_r.glow, place(fly), _p.rot, sc, c.WithAlpha(c.a * 0.8f), -4);
    if (_r.wing) _f.DrawSprite(_r.wing, place(_r.wingJoint + fly), _p.rot + 10 + _p.wing, sc, c, -3);
    if (_r.legBack)
        _f.DrawSprite(_r.legBack, place(_r.legBackJoint + Vector2(0, _p.liftA)), _p.rot + _p.legA, sc,
                      Color(0.82f * c.r, 0.82f * c.g, 0.86f * c.b, c.a), -2);
    if (_r.legFront)
        _f.DrawSprite(_r.legFront, place(_r.legFrontJoint + Vector2(0, _p.liftB)), _p.rot + _p.legB, sc, c, -1);
    if (_r.wheel) {
        _f.DrawSprite(_r.wheel, place(_r.wheelA), _p.rot + _p.wheel, sc, c, -1);
        if (_r.twoWheels) _f.DrawSprite(_r.wheel, place(_r.wheelB), _p.rot + _p.wheel, sc, c, -1);
    }
    _f.DrawSprite(_r.body, place(fly), _p.rot, sc, c, 0);
    if (_r.badge && _f.transform) {
        // a figure facing left is mirrored by its transform: the badge is flipped back so its number reads
        const auto& m = _f.transform->WorldPlaneRows();
        // A negative determinant of the 2 x 2 part means that exactly one axis is flipped. A plain
        // turn keeps it positive, and so does flipping both axes, so a rotated figure is not taken
        // for a mirrored one.
        const bool mirrored = m[0][0] * m[1][1] - m[0][1] * m[1][0] < 0;
        // The badge's position follows the body, but its angle is a flat 0, so the number stays
        // level while the figure leans or falls.
        _f.DrawSprite(_r.badge, place(_r.badgeAt + fly), 0, sc, c, 1, mirrored);
    }
    if (_r.weapon && !_p.hideHeld) {
        // The same weaponShift moves the muzzle below, so a flash stays with the recoiling weapon.
        // The weapon's added angle does not move the muzzle.
        Vector2 hand = _r.hand + fly + _p.weaponShift;
        _f.DrawSprite(_r.weapon, place(hand), _p.rot + _r.weaponRest + _p.weapon, sc, c, 1);
    }
    if (_p.flash > 0) {
        Vector2 m = place(_r.muzzle + fly + _p.weaponShift);
        _f.DrawSprite(FlashSprite(), m, 0, sc * (0.6f + 0.6f * _p.flash), c.WithAlpha(c.a * _p.flash), 2);
    }
    if (_p.cast > 0) {
        Vector2 m = place(_r.muzzle + fly + _p.weaponShift);
        _f.DrawSprite(CastGlow(), m, _p.cast * 90, sc * (0.5f + 0.7f * _p.cast), c.WithAlpha(c.a * _p.cast), 2);
    }
}

std::vector<ClipSequence> BaseSequences() {
    return {{"idle", 1.2f, true}, {"magnet", 0.5f, true},    {"new", 0.5f, false},
            {"run", 0.6f, true},  {"attack_1", 0.6f, false}, {"dead", 0.9f, false}};
}

// Figures are painted on a small canvas and drawn larger in units: at the template scale (0.3) a soldier
// stands about 72 px tall at 1280 x 720, a boss clearly taller, a tower nearly the field band's height.
constexpr float kFigureGrow = 2.2f, kBossGrow = 1.5f, kHeroGrow = 1.9f, kStructGrow = 1.8f;
// Screen pixels per painted pixel of a part drawn at scale 1 at the template scale: the template's 0.3
// on a field of 72 px to the unit at 1280 x 720, painted at 100 px to the unit.
constexpr float kDrawnPerPainted = 0.3f * 0.72f;

// Each part repainted once at the size it is drawn at, so a frame resamples no more pixels than it shows.
void ShrinkToDrawn(std::initializer_list<SpritePtr*> _parts, float _drawn) {
    // Keyed by the source sprite: a picture used in two slots, such as one leg for both sides, is
    // resampled once and stays shared. Empty slots are passed over.
    std::map<const engine::Sprite*, SpritePtr> done;
    for (SpritePtr* part : _parts) {
        if (!*part) continue;
        auto it = done.find(part->get());
        if (it == done.end()) it = done.emplace(part->get(), Resampled(*part, _drawn)).first;
        *part = it->second;
    }
}

Rig GrownRig(Rig _r, float _grow) {
    // The scale must grow before the parts are shrunk, because the factor is taken from the grown
    // scale. The scale stays in the rig, and DrawRig applies it to joints and sprites alike.
    _r.scale *= _grow;
    ShrinkToDrawn({&_r.body, &_r.legBack, &_r.legFront, &_r.weapon, &_r.wing, &_r.wheel, &_r.glow, &_r.badge},
                  kDrawnPerPainted * _r.scale);
    return _r;
}

// A figure's recipe together with its finished rig. Painting waits for the first Get, so
// registering hundreds of figures costs little and one that is not drawn is not painted.
struct FigureAsset {
    std::function<Look()> look;
    std::string key;
    float grow = kFigureGrow;
    bool built = false;
    Rig rig;
    const Rig& Get() {
        if (!built) {
            rig = GrownRig(BuildRig(look(), key), grow);
            // Set last, so the flag stands for a rig that is fully built.
            built = true;
        }
        return rig;
    }
};

void RegisterFigure(const std::string& _name, std::function<Look()> _look, std::vector<ClipSequence> _extra = {},
                    float _grow = kFigureGrow) {
    // Shared, not owned by one lambda: copies of the drawer keep pointing at the same asset, so
    // the rig is built once for all of them and lives as long as any of them does.
    auto asset = std::make_shared<FigureAsset>();
    asset->look = std::move(_look);
    asset->key = _name;
    asset->grow = _grow;
    ClipTemplate t;
    t.sequences = BaseSequences();
    for (auto& s : _extra)
        t.sequences.push_back(s);
    t.drawer = [asset](const ClipFrame& _f) {
        const Rig& r = asset->Get();
        // The sequence name is looked up on each draw, and a name without a pose kind draws the
        // figure at rest.
        DrawRig(_f, r, UnitPose(r, PoseKindOf(_f.sequence), _f.normalizedTime));
    };
    engine::ClipLibrary::Register(_name, std::move(t));
}

// ---- structures: walls, chest, gate, towers, dolls and the last boss ----
struct StructRig {
    // DrawStruct draws the base untested, so a builder must set it; the top may stay empty.
    SpritePtr base, top, door;
    // In units from the base's pivot, before the structure is grown; 100 painted pixels make one
    // unit.
    Vector2 topJoint, doorJoint, muzzle;
    int kind = 0; // 0 still, 1 aiming head, 2 swinging arm, 3 pulsing crystal, 4 hatch, 5 wobbling doll
};

constexpr float kSGround = 10; // px from the bottom of structure canvases

// Puts the pivot at the middle of the ground line, so structures of different heights stand level
// when placed at the same spot. For the 150 px barricade the second value is 10 / 150, about
// 0.067.
SpritePtr StructSprite(Painter& _p, const std::string& _name) {
    return _p.ToSprite(_name, {0.5f, kSGround / _p.height()});
}

void Bricks(Painter& _p, float _x, float _y, float _w, float _h, Color _c) {
    Box(_p, _x, _y, _w, _h, 6, _c, 3);
    // Courses are 14 px high and bricks 24 px long. Odd rows start their joints at 10 and even
    // rows at 22, half a brick apart, which gives the usual bond. Joints in the last course are
    // cut off 4 px above the lower edge.
    for (float y = _y + 14; y < _y + _h - 4; y += 14) {
        _p.DrawLine({_x + 2, y}, {_x + _w - 2, y}, 1.5f, Shade(_c, -0.35f));
        for (float x = _x + ((int((y - _y) / 14) % 2) ? 10 : 22); x < _x + _w - 6; x += 24)
            _p.DrawLine({x, y}, {x, y + 14 > _y + _h - 4 ? _y + _h - 4 : y + 14}, 1.5f, Shade(_c, -0.35f));
    }
}

void Crenels(Painter& _p, float _x, float _y, float _w, Color _c) {
    // Teeth 14 px wide at every 22 px leave gaps of 8. A tooth reaches 2 px below the top of the
    // wall, so no seam shows between the two.
    for (float x = _x; x < _x + _w - 4; x += 22)
        Box(_p, x, _y - 14, 14, 16, 2, _c, 2.5f);
}

// Paints one structure at full size. The index is that of the special enemy, and the badge shows
// it plus one. Sprite names are built from _key, so it has to differ between structures.
StructRig BuildStruct(int _idx, const std::string& _key) {
    StructRig r;
    Color wood = Hex(0x9a6a3a), stone = Hex(0xa8a49a), steel = Hex(0x6a7480), dark = Hex(0x2f3540);
    auto badge = [&](Painter& _p, float _x, float _y) { Badge(_p, _x, _y, 11, _idx + 1, Hex(0x5a2a3a)); };
    switch (_idx) {
    case 0: { // log barricade
        Painter p(200, 150);
        for (int i = 0; i < 3; ++i)
            Box(p, 20, 60 + i * 24.f, 160, 22, 11, Shade(wood, i * 0.08f), 2.5f);
        for (int i = 0; i < 4; ++i) {
            float x = 34 + i * 44.f;
            Poly(p, {{x - 8, 140}, {x + 8, 140}, {x + 14, 30}, {x + 6, 18}}, Shade(wood, -0.15f), 2.5f);
        }
        p.DrawLine({30, 70}, {170, 120}, 5, Hex(0xc9b48a));
        badge(p, 30, 130);
        r.base = StructSprite(p, _key + "/base");
        break;
    }
    case 1: { // treasure chest
        Painter p(130, 110);
        Box(p, 15, 46, 100, 54, 8, Hex(0xa0602a), 3);
        p.FillRect(15, 64, 100, 8, Hex(0xe1b23a));
        Box(p, 57, 58, 16, 20, 3, Hex(0xf2d16b), 2);
        badge(p, 26, 90);
        r.base = StructSprite(p, _key + "/base");
        Painter lid(130, 60);
        Box(lid, 15, 14, 100, 36, 16, Hex(0xb8702e), 3);
        lid.FillRect(15, 38, 100, 7, Hex(0xe1b23a));
        lid.FillCircle(65, 30, 6, Hex(0x6ee7ff));
        // The pivot is the lid's lower left corner, so the lid turns about its edge and not its
        // middle. The joint at -0.5 is 50 px left of the chest's centre line, which is pixel 65 -
        // 50 = 15, where the chest's box begins.
        r.top = lid.ToSprite(_key + "/lid", {15.0f / 130, 10.0f / 60});
        r.topJoint = {-0.5f, 0.52f};
        r.kind = 0;
        break;
    }
    case 2: { // fortress gate
        Painter p(240, 260);
        Bricks(p, 10, 40, 220, 210, stone);
        Crenels(p, 12, 40, 216, stone);
        p.FillEllipse(120, 150, 62, 70, Ink());
        p.FillRect(58, 150, 124, 100, Ink());
        Box(p, 62, 96, 116, 154, 50, wood, 2);
        p.FillRect(62, 160, 116, 90, wood);
        for (int i = 1; i < 5; ++i)
            p.DrawLine({62 + i * 23.f, 100}, {62 + i * 23.f, 248}, 2, Shade(wood, -0.35f));
        p.FillRect(60, 150, 120, 8, steel);
        p.FillRect(60, 210, 120, 8, steel);
        badge(p, 30, 236);
        r.base = StructSprite(p, _key + "/base");
        break;
    }
    case 3:
    case 4:
    // The three towers share one base and differ in the top, the kind and the joint.
    case 5: { // banner-era towers
        Painter p(150, 270);
        Bricks(p, 25, 90, 100, 170, stone);
        Crenels(p, 22, 90, 110, stone);
        Box(p, 62, 140, 26, 36, 13, Ink(), 0);
        p.FillRect(70, 70, 4, 24, dark);
        Poly(p, {{74, 70}, {104, 78}, {74, 86}}, Hex(0xc0392b), 2);
        badge(p, 40, 246);
        r.base = StructSprite(p, _key + "/base");
        Painter t(120, 120);
        if (_idx == 3) {
            Box(t, 30, 52, 60, 14, 4, wood, 2);
            Stick(t, {84, 36}, {84, 82}, 5, steel, 2);
            t.DrawLine({84, 38}, {40, 59}, 1.5f, Hex(0xf4f0e6));
            t.DrawLine({84, 80}, {40, 59}, 1.5f, Hex(0xf4f0e6));
            Stick(t, {40, 59}, {104, 59}, 3, Hex(0xc9a46b), 1);
            r.kind = 1;
            r.topJoint = {0, 1.0f};
        } else if (_idx == 4) {
            Stick(t, {60, 100}, {60, 16}, 8, wood, 2);
            Box(t, 42, 4, 36, 18, 8, Hex(0x6a4a2a), 2);
            Oval(t, 60, 8, 10, 9, Hex(0x9a948a), 2);
            r.kind = 2;
            r.topJoint = {0, 0.95f};
        } else {
            t.GradientCircle(60, 60, 50, Hex(0xc08aff, 0.7f), Hex(0x8a4ad0, 0));
            Poly(t, {{60, 18}, {82, 60}, {60, 102}, {38, 60}}, Hex(0xb06aff), 2.5f);
            t.FillPolygon({{60, 26}, {70, 60}, {60, 70}}, Color(1, 1, 1, 0.6f));
            r.kind = 3;
            r.topJoint = {0, 1.2f};
        }
        // The arm turns about its foot, painted at 100 of 120 px, hence 20 px from the bottom; the
        // other two tops turn about their middle.
        r.top = t.ToSprite(_key + "/top", {0.5f, _idx == 4 ? 20.0f / 120 : 0.5f});
        r.muzzle = r.topJoint + Vector2(0.4f, 0);
        break;
    }
    case 6:
    case 7: { // circuit-era towers
        Painter p(200, 200);
        if (_idx == 6) {
            Poly(p, {{20, 190}, {180, 190}, {156, 100}, {44, 100}}, Hex(0x6b7257), 3);
            p.FillRect(40, 150, 120, 12, Hex(0xf2c230));
            for (int i = 0; i < 6; ++i)
                p.FillRect(44 + i * 20.f, 150, 10, 12, dark);
            Box(p, 70, 116, 60, 14, 4, dark, 2);
        } else {
            Oval(p, 100, 140, 84, 60, Hex(0x4a5058), 3);
            for (int i = 0; i < 3; ++i) {
                Oval(p, 50 + i * 50.f, 130, 14, 12, dark, 2);
                p.FillCircle(50 + i * 50.f, 130, 7, Hex(0xff5a3a));
            }
            p.FillRect(10, 188, 180, 6, dark);
        }
        badge(p, 30, 176);
        r.base = StructSprite(p, _key + "/base");
        Painter t(140, 100);
        if (_idx == 6) {
            Oval(t, 50, 56, 34, 26, steel, 3);
            Box(t, 70, 46, 64, 16, 5, dark, 2);
            t.FillCircle(42, 50, 5, Hex(0xff3a3a));
            r.kind = 1;
            r.topJoint = {0, 1.05f};
        } else {
            Oval(t, 70, 50, 26, 14, Hex(0x8a7a6a), 2.5f);
            t.FillCircle(80, 48, 5, Hex(0xff3a3a));
            Poly(t, {{44, 40}, {20, 30}, {26, 46}}, Hex(0x9aa0a8), 2);
            Poly(t, {{96, 40}, {120, 30}, {114, 46}}, Hex(0x9aa0a8), 2);
            r.kind = 4;
            r.topJoint = {0, 1.1f};
        }
        // The turret turns about its dome, centred at pixel 50, not about the canvas centre. Its
        // barrel ends at 134, 84 px to the right, so the muzzle at 0.9 units lies just past the
        // tip.
        r.top = t.ToSprite(_key + "/top", {_idx == 6 ? 50.0f / 140 : 0.5f, 0.45f});
        r.muzzle = r.topJoint + Vector2(0.9f, 0.05f);
        break;
    }
    case 11:
    case 12:
    case 13: { // training dolls
        Painter p(120, 190);
        Stick(p, {60, 186}, {60, 60}, 10, wood);
        p.FillRect(30, 176, 60, 10, Shade(wood, -0.2f));
        r.base = StructSprite(p, _key + "/base");
        Painter d(120, 150);
        if (_idx == 11) {
            Oval(d, 60, 78, 34, 44, Hex(0xe6c86a), 3);
            for (int i = 0; i < 5; ++i)
                d.DrawLine({36 + i * 12.f, 50}, {32 + i * 12.f, 110}, 1.5f, Hex(0xb8963a));
            Oval(d, 60, 28, 20, 20, Hex(0xe6c86a), 3);
            d.DrawLine({26, 74}, {94, 74}, 4, Hex(0xc0392b));
        } else if (_idx == 12) {
            Box(d, 26, 40, 68, 80, 18, Hex(0xc0c6cc), 3);
            d.FillRect(56, 46, 8, 68, Shade(Hex(0xc0c6cc), -0.25f));
            Oval(d, 60, 26, 20, 20, Hex(0xb0b6bc), 3);
            d.FillRect(48, 22, 24, 5, Ink());
        } else {
            Box(d, 24, 36, 72, 84, 14, Hex(0xf2b531), 3);
            d.FillCircle(60, 78, 26, Color(1, 1, 1, 1));
            d.FillCircle(60, 78, 18, Hex(0xe0364a));
            d.FillCircle(60, 78, 10, Color(1, 1, 1, 1));
            d.FillCircle(60, 78, 4, Hex(0xe0364a));
            Box(d, 40, 8, 40, 24, 8, dark, 2);
            d.FillRect(46, 16, 28, 6, Hex(0x6ee7ff));
        }
        Badge(d, 96, 124, 11, _idx + 1, Hex(0x5a2a3a));
        // The pivot is 12 px above the canvas bottom, so the doll rocks about its foot while the
        // post stays still. Its badge is painted on this part and rocks with it.
        r.top = d.ToSprite(_key + "/top", {0.5f, 0.08f});
        r.topJoint = {0, 0.62f};
        r.kind = 5;
        break;
    }
    case 19: { // the citadel hull
        Painter p(400, 320);
        Poly(p, {{10, 310}, {390, 310}, {360, 80}, {40, 80}}, Hex(0x4a4e56), 4);
        for (int i = 0; i < 5; ++i)
            p.FillRect(50 + i * 64.f, 100, 40, 8, Hex(0xf2c230));
        Box(p, 150, 30, 100, 60, 12, Hex(0x5a606a), 3);
        p.FillRect(170, 50, 60, 12, Hex(0xff3a3a));
        // Three dark bays with centres at x = 90, 200 and 310 and y = 195. StructPortrait sets the
        // module doors at these same points, so move both together.
        for (int i = 0; i < 3; ++i)
            Box(p, 50 + i * 110.f, 150, 80, 90, 10, Ink(), 0);
        p.FillRect(10, 296, 380, 14, Hex(0x2a2e34));
        badge(p, 40, 286);
        r.base = StructSprite(p, _key + "/base");
        break;
    }
    // Any index without a case gets a plain block, which keeps the base set.
    default: {
        Painter p(64, 64);
        Box(p, 8, 8, 48, 48, 6, stone, 2);
        r.base = StructSprite(p, _key + "/base");
        break;
    }
    }
    return r;
}

// Poses a structure straight from the sequence name. Shifts are worked out in ungrown units and
// multiplied by _grow once, further down. An unlisted name leaves the structure standing still.
void DrawStruct(const ClipFrame& _f, const StructRig& _r, std::string_view _seq, float _t, float _grow) {
    Vector2 off;
    float rot = 0, alpha = 1, topRot = 0, topScale = 1;
    Color tint(1, 1, 1, 1);
    // "damage_attack" counts as both attack and hurt: the attack sets the shift first and the
    // shake is added to it.
    bool attack = _seq == "attack" || _seq == "attack_1" || _seq == "damage_attack";
    bool hurt = _seq == "damage" || _seq == "damage_attack";
    bool gone = _seq == "destroy" || _seq == "dead";
    float wave = std::sin(_t * 2 * kPi);
    if (_seq == "new") {
        float e = BackOut(Clamp01(_t / 0.8f));
        topScale = e;
        alpha = Clamp01(_t * 4);
        off.y = -0.2f * (1 - e);
    }
    if (_seq == "idle" || _seq == "run") {
        topRot = 4 * wave;
        if (_r.kind == 3) topScale = 1 + 0.06f * wave;
    }
    if (_seq == "magnet") topScale = 1 + 0.08f * std::sin(_t * 4 * kPi);
    if (attack) {
        float k = std::sin(Clamp01(_t / 0.7f) * kPi);
        if (_r.kind == 1) off.x = -0.03f * k, topRot = 4 * k;
        // The arm is drawn back to 40 degrees by 0.4, swings through 110 to -70 by 0.6, and stays
        // there until the sequence ends.
        if (_r.kind == 2) topRot = _t < 0.4f ? 40 * Ease(_t / 0.4f) : 40 - 110 * Ease(Clamp01((_t - 0.4f) / 0.2f));
        if (_r.kind == 3 || _r.kind == 4) topScale = 1 + 0.2f * k;
        if (_r.kind == 5) topRot = 12 * k;
    }
    if (hurt) {
        float k = 1 - _t;
        off.x += 0.04f * std::sin(_t * 40) * k;
        tint = Color(1, 1 - 0.5f * k, 1 - 0.5f * k, 1);
        // Assigns instead of adding, so for a doll the wobble of being hit replaces the turn set
        // by the attack.
        if (_r.kind == 5) topRot = 18 * std::sin(_t * 18) * k;
    }
    if (gone) {
        float f = Ease(Clamp01(_t / 0.7f));
        off.y = -0.25f * f;
        rot = 8 * f;
        alpha = 1 - Clamp01((_t - 0.4f) / 0.6f);
        // Of kind 0, a structure with a top (the chest and its lid) turns it by -70 degrees; other
        // tops tip by 30.
        topRot = _r.kind == 0 && _r.top ? -70 * f : 30 * f;
    }
    Color c = tint.WithAlpha(alpha);
    const float g = _grow;
    off = off * g;
    _f.DrawSprite(_r.base, off, rot, {g, g}, c, 0);
    if (_r.top) _f.DrawSprite(_r.top, off + _r.topJoint * g, rot + topRot, {topScale * g, topScale * g}, c, 1);
    if (attack && _r.kind != 5) {
        // One value is both size and opacity: the flash starts full at 0.35 and shrinks as it
        // fades, gone at 0.55. Dolls make none.
        float fl = (_t > 0.35f && _t < 0.55f) ? 1 - (_t - 0.35f) / 0.2f : 0;
        if (fl > 0) _f.DrawSprite(FlashSprite(), off + _r.muzzle * g, 0, {fl * g, fl * g}, c.WithAlpha(alpha * fl), 2);
    }
}

// A weapon module of the citadel: a door that opens and three weapons that slide out.
struct CitadelPart {
    SpritePtr frame, door, gun, missile, laser;
};

CitadelPart BuildCitadelPart(int _part) {
    CitadelPart c;
    std::string key = "Unit/Special/19/Part/" + std::to_string(_part);
    Painter f(110, 110);
    Box(f, 8, 8, 94, 94, 12, Hex(0x3a3e46), 3);
    f.FillRect(14, 14, 82, 82, Ink());
    c.frame = f.ToSprite(key + "/frame");
    Painter d(90, 90);
    Box(d, 4, 4, 82, 82, 8, Hex(0x6a7078), 2.5f);
    for (int i = 0; i < 4; ++i)
        d.DrawLine({10, 18 + i * 18.f}, {80, 18 + i * 18.f}, 2, Hex(0xf2c230));
    Badge(d, 45, 45, 10, _part + 1, Hex(0x5a2a3a));
    c.door = d.ToSprite(key + "/door");
    Painter g(120, 60);
    Box(g, 8, 14, 50, 32, 8, Hex(0x5a606a), 2.5f);
    for (int i = 0; i < 3; ++i)
        Box(g, 54, 18 + i * 9.f, 58, 5, 2, Hex(0x9aa0a8), 1.2f);
    // The three weapons have their pivot a fifth of the way along, so stretching them in
    // DrawCitadelPart lengthens them mostly to the right.
    c.gun = g.ToSprite(key + "/gun", {0.2f, 0.5f});
    Painter m(120, 60);
    Box(m, 8, 10, 60, 40, 8, Hex(0x5d6b43), 2.5f);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            Oval(m, 26 + i * 24.f, 22 + j * 16.f, 7, 6, Hex(0xd9482b), 1.5f);
    c.missile = m.ToSprite(key + "/missile", {0.2f, 0.5f});
    Painter l(120, 60);
    Box(l, 8, 16, 76, 28, 10, Hex(0xdfe6ee), 2.5f);
    l.FillCircle(90, 30, 12, Hex(0xff3a3a, 0.5f));
    l.FillCircle(90, 30, 7, Hex(0xff7a7a));
    c.laser = l.ToSprite(key + "/laser", {0.2f, 0.5f});
    return c;
}

// The name's prefix picks the weapon and its suffix the stage, so "missile_out" is the missile
// sliding back in. Names with no weapon and no door stage leave the door shut.
void DrawCitadelPart(const ClipFrame& _f, const CitadelPart& _c, std::string_view _seq, float _t) {
    float doorOpen = 0, out = 0, alpha = 1;
    SpritePtr weapon;
    auto starts = [&](const char* _w) { return _seq.rfind(_w, 0) == 0; };
    if (starts("gun")) weapon = _c.gun;
    if (starts("missile")) weapon = _c.missile;
    if (starts("laser")) weapon = _c.laser;
    // the hull's own state sequences play the gun cycle, so every part always shows its state
    std::string seq(_seq == "attack" || _seq == "attack_1" ? std::string_view("gun_attack") : _seq);
    if (seq == "gun_attack") weapon = _c.gun;
    auto ends = [&](const char* _s) {
        std::string s(_s);
        return seq.size() >= s.size() && seq.compare(seq.size() - s.size(), s.size(), s) == 0;
    };
    float scale = 1;
    if (_seq == "new") alpha = Clamp01(_t * 4), scale = BackOut(Clamp01(_t / 0.8f));
    if (_seq == "door_open")
        doorOpen = Ease(_t);
    else if (_seq == "door_close")
        doorOpen = 1 - Ease(_t);
    else if (weapon) {
        // While a weapon is in play the door counts as fully open, so door_open should run before
        // a "_in" sequence and door_close after "_out", or the door jumps.
        doorOpen = 1;
        if (ends("_in"))
            out = Ease(_t);
        else if (ends("_out"))
            out = 1 - Ease(_t);
        else
            out = 1;
    } else if (_seq == "dead") {
        alpha = 1 - Clamp01((_t - 0.3f) / 0.7f);
    }
    Color c(1, 1, 1, alpha);
    _f.DrawSprite(_c.frame, {}, 0, {scale, scale}, c, 0);
    if (weapon) {
        // The weapon kicks back four times in a sequence by up to 0.05 units, and the flash below
        // shows in the first 30 percent of the same four beats.
        float recoil = ends("_attack") ? -0.05f * std::fabs(std::sin(_t * 4 * kPi)) : 0;
        // From hidden to out, the weapon moves from -0.3 to 0.2 and stretches from 0.4 of its
        // length to the whole of it.
        _f.DrawSprite(weapon, {-0.3f + 0.5f * out + recoil, 0}, 0, {0.4f + 0.6f * out, 1}, c, 1);
        if (ends("_attack") && std::fmod(_t * 4, 1.0f) < 0.3f)
            _f.DrawSprite(FlashSprite(), {0.95f, 0}, 0, {1, 1}, c, 3);
    }
    // The door opens like a shutter: it shrinks to a tenth of its height while it moves up by 0.4.
    // Drawn above the weapon, it covers one that is still inside.
    _f.DrawSprite(_c.door, {0, 0.4f * doorOpen}, 0, {1, 1 - 0.9f * doorOpen}, c, 2);
}

// Comes on top of BaseSequences, which already holds "attack_1". The names must keep the weapon
// prefix and stage suffix that DrawCitadelPart tests for.
std::vector<ClipSequence> CitadelSequences() {
    std::vector<ClipSequence> s = {{"attack", 0.8f, false}, {"door_open", 0.5f, false}, {"door_close", 0.5f, false}};
    for (const char* w : {"gun", "missile", "laser"}) {
        std::string n(w);
        s.push_back({n + "_in", 0.4f, false});
        s.push_back({n + "_idle", 0.4f, false});
        s.push_back({n + "_attack", 0.5f, true});
        s.push_back({n + "_out", 0.4f, false});
    }
    return s;
}

bool IsStructure(int _idx) { return SpecialLook(_idx).body == BodyType::Structure; }

} // namespace

// Declared ahead because StructDrawn needs it before its definition below.
StructRig& StructAsset(int _idx);
// The citadel hull grows less: its weapon modules stand on it at places of their own.
float StructGrow(int _idx) {
    if (_idx == 19) return 1.6f;
    return _idx == 6 || _idx == 7 ? 2.4f : kStructGrow; // the circuit-era towers are painted lower
}

// The structure as the field draws it: grown, its parts repainted at the drawn size.
const StructRig& StructDrawn(int _idx) {
    static std::map<int, StructRig> cache;
    auto it = cache.find(_idx);
    if (it == cache.end()) {
        // A copy on purpose: shrinking replaces the sprites in it, while the cached original keeps
        // the full-size ones that StructPortrait draws from.
        StructRig r = StructAsset(_idx);
        ShrinkToDrawn({&r.base, &r.top, &r.door}, kDrawnPerPainted * StructGrow(_idx));
        it = cache.emplace(_idx, std::move(r)).first;
    }
    // Entries of a std::map stay where they are when others are added, so the returned reference
    // remains good.
    return it->second;
}

namespace {
std::vector<ClipSequence> SpecialExtra(int _idx) {
    // Tested before the general structure case, because the citadel needs its door and weapon
    // sequences instead.
    if (_idx == 19) return CitadelSequences();
    if (_idx >= 3 && _idx <= 7)
        return {
            {"attack", 0.7f, false}, {"damage", 0.3f, false}, {"damage_attack", 0.7f, false}, {"destroy", 0.9f, false}};
    if (IsStructure(_idx)) return {{"damage", 0.3f, false}, {"destroy", 0.9f, false}};
    return {{"attack", 0.8f, false}};
}
} // namespace

StructRig& StructAsset(int _idx) {
    static std::map<int, StructRig> cache;
    auto it = cache.find(_idx);
    if (it == cache.end()) it = cache.emplace(_idx, BuildStruct(_idx, "Unit/Special/" + std::to_string(_idx))).first;
    return it->second;
}

// Fills the clip library under the names that the functions at the end give out. Drawers capture
// their indices by value, since the loop variables are gone by the time a frame is drawn.
void RegisterUnitClips() {
    for (int e = 0; e < 3; ++e) {
        Orvanta era = static_cast<Orvanta>(e);
        for (int k = 0; k < AllyKindCount(era); ++k)
            RegisterFigure(UnitClipName(era, UnitSide::Ally, k), [e, k] { return AllyLook(e, k); });
        for (int k = 0; k < EnemyKindCount(era); ++k)
            RegisterFigure(UnitClipName(era, UnitSide::Enemy, k), [e, k] { return EnemyLook(e, k); });
    }
    for (int i = 0; i < kSpecialEnemyCount; ++i) {
        if (!IsStructure(i)) {
            RegisterFigure(
                SpecialEnemyClipName(i), [i] { return SpecialLook(i); }, SpecialExtra(i), kBossGrow);
            continue;
        }
        ClipTemplate t;
        t.sequences = BaseSequences();
        for (auto& s : SpecialExtra(i))
            t.sequences.push_back(s);
        t.drawer = [i](const ClipFrame& _f) {
            DrawStruct(_f, StructDrawn(i), _f.sequence, _f.normalizedTime, StructGrow(i));
        };
        engine::ClipLibrary::Register(SpecialEnemyClipName(i), std::move(t));
    }
    for (int p = 0; p < SpecialEnemyPartCount(19); ++p) {
        // The flag and the painted module sit together behind a shared pointer, so copies of the
        // drawer share one build, which happens at the module's first frame.
        auto part = std::make_shared<std::pair<bool, CitadelPart>>();
        ClipTemplate t;
        t.sequences = BaseSequences();
        for (auto& s : CitadelSequences())
            t.sequences.push_back(s);
        t.drawer = [part, p](const ClipFrame& _f) {
            if (!part->first) part->second = BuildCitadelPart(p), part->first = true;
            DrawCitadelPart(_f, part->second, _f.sequence, _f.normalizedTime);
        };
        engine::ClipLibrary::Register(SpecialEnemyPartClipName(19, p), std::move(t));
    }
    // These names need entries in kPoseNames, or a worker would stand still while playing them.
    std::vector<ClipSequence> workerSeqs = {{"run_1", 0.6f, true},     {"run_2", 0.7f, true},
                                            {"work", 0.8f, true},      {"fishing_1", 0.8f, false},
                                            {"fishing_2", 1.2f, true}, {"catch", 0.5f, false}};
    for (int i = 0; i < kWorkerCount; ++i)
        RegisterFigure(
            WorkerClipName(i), [i] { return WorkerLook(i); }, workerSeqs);
    for (int i = 0; i < kHeroCount; ++i)
        RegisterFigure(
            HeroClipName(i), [i] { return HeroLook(i); }, {}, kHeroGrow);
}

// The rig at rest of any figure, for portraits and icons.
SpritePtr FigurePortrait(const std::string& _key, const Look& _look) {
    // The rig comes straight from BuildRig, neither grown nor shrunk, so the portrait is made from
    // the parts at their painted size.
    return Cached(_key + "/portrait", [&] { return RestPicture(BuildRig(_look, _key), _key + "/portrait"); });
}

SpritePtr StructPortrait(int _idx) {
    std::string key = SpecialEnemyClipName(_idx) + "/portrait";
    return Cached(key, [&] {
        StructRig& r = StructAsset(_idx);
        if (_idx == 19) {
            CitadelPart part = BuildCitadelPart(0);
            // The hull's own canvas and pivot are kept, so the bays have the same pixel places as
            // in BuildStruct. A 90 px door at 0.9 is 81 px wide and just covers a bay of 80.
            Painter bg(r.base->width, r.base->height);
            return PainterWithParts(bg, key, r.base->pivot, [&](std::vector<uint8_t>& _d, int _w, int _h) {
                Blit(_d, _w, _h, *r.base, _w / 2.0f, _h - kSGround, 1);
                for (int i = 0; i < 3; ++i)
                    Blit(_d, _w, _h, *part.door, 90 + i * 110.f, 195, 0.9f);
            });
        }
        int w = r.base->width, h = r.base->height;
        // Room for the top: its joint height in pixels plus 70 above it. The chest needs 52 + 70 +
        // 10 = 132 rows, more than its base's 110, so the canvas grows; a tower of 270 rows
        // already has enough.
        float topY = r.top ? r.topJoint.y * 100 + 70 : 0;
        int H = std::max(h, static_cast<int>(topY + kSGround));
        // At least 140 px wide, the widest top painted in BuildStruct, though the chest and the
        // dolls have narrower bases.
        Painter bg(std::max(w, 140), H);
        float ox = bg.width() / 2.0f, oy = H - kSGround;
        return PainterWithParts(bg, key, {0.5f, kSGround / H}, [&](std::vector<uint8_t>& _d, int _w, int _h) {
            Blit(_d, _w, _h, *r.base, ox, oy, 1);
            // Units become pixels at 100 to one, and y is subtracted because pixel rows count
            // downward while joints count up.
            if (r.top) Blit(_d, _w, _h, *r.top, ox + r.topJoint.x * 100, oy - r.topJoint.y * 100, 1);
        });
    });
}

} // namespace content::art

namespace content {

// The registered name and the name asked for later both come from here, so a change to the format
// reaches both. EraIdx must give 0 to 2, the range of kEraNames.
std::string UnitClipName(Orvanta _era, UnitSide _side, int _kind) {
    return std::string("Unit/") + art::kEraNames[art::EraIdx(static_cast<int>(_era))] +
           (_side == UnitSide::Ally ? "/Ally/" : "/Enemy/") + std::to_string(_kind);
}
std::string SpecialEnemyClipName(int _idx) { return "Unit/Special/" + std::to_string(_idx); }
std::string SpecialEnemyPartClipName(int _idx, int _part) {
    return SpecialEnemyClipName(_idx) + "/Part/" + std::to_string(_part);
}
// Index 19 alone has modules, so the registering loop over its parts runs three times and other
// indices would give none.
int SpecialEnemyPartCount(int _idx) { return _idx == 19 ? 3 : 0; }
std::string WorkerClipName(int _idx) { return "Unit/Worker/" + std::to_string(_idx); }
std::string HeroClipName(int _idx) { return "Unit/Hero/" + std::to_string(_idx); }

engine::SpritePtr UnitPortrait(Orvanta _era, UnitSide _side, int _kind) {
    int e = art::EraIdx(static_cast<int>(_era));
    art::Look l = _side == UnitSide::Ally ? art::AllyLook(e, _kind) : art::EnemyLook(e, _kind);
    return art::FigurePortrait(UnitClipName(_era, _side, _kind), l);
}

engine::SpritePtr SpecialEnemyPortrait(int _idx) {
    // An index out of range shows the first special enemy instead of failing; the other portrait
    // functions pass theirs on unchecked.
    if (_idx < 0 || _idx >= kSpecialEnemyCount) _idx = 0;
    if (art::IsStructure(_idx)) return art::StructPortrait(_idx);
    return art::FigurePortrait(SpecialEnemyClipName(_idx), art::SpecialLook(_idx));
}

engine::SpritePtr WorkerPortrait(int _idx) { return art::FigurePortrait(WorkerClipName(_idx), art::WorkerLook(_idx)); }
engine::SpritePtr HeroPortrait(int _idx) { return art::FigurePortrait(HeroClipName(_idx), art::HeroLook(_idx)); }

} // namespace content
