/*
 * Turns a Look into a Rig by painting each moving part on its own canvas and noting the joints
 * where the parts meet. BuildRig picks a branch by body type, calls the shared painters for torso,
 * head, beast, legs and weapon, and converts pixel joints to units with ToUnits. Later strokes
 * cover earlier ones, so the order of calls decides what lies in front. RestPicture goes the other
 * way: it maps the joints back to pixels and stacks the sprites with Blit into a still image.
 * Resampled stands apart and shrinks a sprite that already exists.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include "content/art/UnitLooks.h"

// Painting of unit rigs: a body, optional legs, wings or wheels, and a held weapon, each its own
// sprite so the clips can move them. Bodies face right; the game mirrors them.
namespace content::art {

namespace {
// Pixel rows grow downwards, so negative y offsets in the painters go up. kGround is the row the
// feet stand on, with 10 px of canvas below it, and kCx is the middle column. The literal joints
// in BuildRig are tuned to these three values, so changing one means moving those coordinates too.
constexpr int kCanvas = 160;
constexpr float kCx = 80, kGround = 150;

// Canvas pixels become units at 100 px each, measured from the ground point with y pointing up.
// The standing human's hand at (103, 92) becomes (0.23, 0.58). RestPicture holds the inverse, so
// both must use the same factor of 100.
Vector2 ToUnits(float _px, float _py) { return {(_px - kCx) / 100.0f, (kGround - _py) / 100.0f}; }

Color Skin(const Look& _l) { return _l.skin; }

// The kind's own colour where it has one (soldiers), else the figure's second colour.
bool HasBand(const Look& _l) { return _l.band.a > 0; }
// The fallback lets a figure without a band keep a detail in another colour: the crown's jewel and
// the feather headdress pass a fixed colour here, while Headgear as a whole falls back to the
// second colour.
Color BandOr(const Look& _l, Color _else) { return HasBand(_l) ? _l.band : _else; }
// Helmets and plates of a soldier take a little of the kind's coat, so a row of them is not all steel.
Color Steel(const Look& _l) { return HasBand(_l) ? Color::Lerp(_l.metal, _l.main, 0.3f) : _l.metal; }

// Both eyes sit on the visible side of the face, the second about two radii to the right, because
// figures face right. The pupils are moved another 0.25 radii the same way, so the figure looks
// where it walks.
void Eyes(Painter& _p, float _x, float _y, float _r, const Look& _l) {
    if (_l.flags & kGlowEyes) {
        Color g = _l.second;
        // The wide translucent halo goes down before the solid eye; painted afterwards it would
        // tint the eye as well.
        _p.FillCircle(_x, _y, _r * 1.6f, g.WithAlpha(0.35f));
        _p.FillCircle(_x, _y, _r, g);
        _p.FillCircle(_x + _r * 2.2f, _y, _r * 0.9f, g);
        return;
    }
    Oval(_p, _x, _y, _r * 0.8f, _r, Color(1, 1, 1, 1), 1.2f);
    Oval(_p, _x + _r * 2.1f, _y, _r * 0.8f, _r, Color(1, 1, 1, 1), 1.2f);
    _p.FillCircle(_x + _r * 0.25f, _y + _r * 0.1f, _r * 0.45f, Ink());
    _p.FillCircle(_x + _r * 2.35f, _y + _r * 0.1f, _r * 0.45f, Ink());
}

// Two pointed shapes on a head (horns, ears), their corners given in head radii from its centre.
void HeadPoints(Painter& _p, float _hx, float _hy, float _hr, const std::array<Vector2, 3>& _left,
                const std::array<Vector2, 3>& _right, Color _c) {
    // Corners scale with the head, so one set fits several sizes. With a radius of 21, the horn
    // tip {-1.25, -1.5} lies 26.25 px left of the centre and 31.5 px above it.
    for (const auto* side : {&_left, &_right}) {
        std::vector<Vector2> pts;
        for (const Vector2& q : *side)
            pts.push_back({_hx + q.x * _hr, _hy + q.y * _hr});
        Poly(_p, pts, _c, 2);
    }
}

// HumanHead calls this for people, while BuildRig calls it directly for mechs, bots, ghosts and
// some flyers, which have no human head beneath. Sizes given as multiples of _hr follow the head,
// but plain pixel numbers do not. After changing one of those, compare a standing human (radius
// 21) with a mech or bot (radius 16).
void Headgear(Painter& _p, float _hx, float _hy, float _hr, const Look& _l) {
    Color m = Steel(_l), s = _l.second, band = BandOr(_l, s);
    switch (_l.head) {
    case Head::Bare:
        break;
    case Head::Hair:
        _p.FillEllipse(_hx - 2, _hy - _hr * 0.55f, _hr * 1.02f, _hr * 0.55f, Shade(s, -0.2f));
        _p.FillCircle(_hx - _hr * 0.7f, _hy - _hr * 0.2f, _hr * 0.4f, Shade(s, -0.2f));
        break;
    case Head::Mohawk:
        // The bases are 6 px wide and 6 px apart, so the four tufts join into one crest; each tip
        // lies 4 px behind its own base and leans backwards.
        for (int i = 0; i < 4; ++i)
            Poly(_p,
                 {{_hx - 10 + i * 6.f, _hy - _hr + 4},
                  {_hx - 14 + i * 6.f, _hy - _hr - 12},
                  {_hx - 4 + i * 6.f, _hy - _hr + 2}},
                 band, 1.5f);
        break;
    case Head::HornHelm:
    case Head::Horns: {
        Color hc = _l.head == Head::Horns ? Hex(0xefe3c8) : Hex(0xf1e6cf);
        HeadPoints(_p, _hx, _hy, _hr, {{{-0.6f, -0.6f}, {-1.25f, -1.5f}, {-0.2f, -0.9f}}},
                   {{{0.5f, -0.7f}, {1.1f, -1.55f}, {0.05f, -0.95f}}}, hc);
        // The helmet goes on after the horns so that its dome hides their roots and they seem to
        // grow out of the metal.
        if (_l.head == Head::HornHelm) {
            _p.FillEllipse(_hx, _hy - _hr * 0.45f, _hr * 1.05f, _hr * 0.62f, m);
            _p.FillRect(_hx - _hr, _hy - _hr * 0.25f, _hr * 2, _hr * 0.26f, HasBand(_l) ? band : Shade(m, -0.25f));
        }
        break;
    }
    case Head::Hood:
        // This ellipse covers the whole face, which is why a smaller one in skin colour follows.
        // Eyes have to be painted after this case, as the ghost does. HumanHead lays its own hood
        // behind the face and skips this case, since it would wipe out the eyes.
        _p.FillEllipse(_hx - 2, _hy - 4, _hr * 1.2f, _hr * 1.15f, s);
        _p.FillEllipse(_hx + 5, _hy + 2, _hr * 0.8f, _hr * 0.75f, Skin(_l));
        break;
    case Head::Helmet:
        Oval(_p, _hx, _hy - _hr * 0.35f, _hr * 1.08f, _hr * 0.75f, m, 2);
        _p.FillRect(_hx - _hr * 1.08f, _hy - _hr * 0.1f, _hr * 2.16f, _hr * 0.2f, Shade(m, -0.3f));
        if (HasBand(_l)) {
            // a plume in the kind's colour, swept back
            Poly(_p,
                 {{_hx - _hr * 0.2f, _hy - _hr * 1.0f},
                  {_hx - _hr * 0.1f, _hy - _hr * 1.75f},
                  {_hx - _hr * 1.3f, _hy - _hr * 1.3f},
                  {_hx - _hr * 1.0f, _hy - _hr * 0.75f}},
                 band, 1.5f);
        } else {
            _p.FillRect(_hx - 2, _hy - _hr * 1.15f, 4, _hr * 0.5f, s);
        }
        break;
    case Head::GreatHelm:
        // The box runs from 1.05 radii above the centre to 0.95 below, so it hides the eyes and
        // face that HumanHead has already painted. The ink slit and the upright bar take their
        // place.
        Box(_p, _hx - _hr * 1.02f, _hy - _hr * 1.05f, _hr * 2.04f, _hr * 2.0f, _hr * 0.5f, m, 2);
        _p.FillRect(_hx - _hr * 0.1f, _hy - _hr * 0.15f, _hr * 1.1f, _hr * 0.22f, Ink());
        _p.FillRect(_hx + _hr * 0.35f, _hy - _hr * 0.5f, _hr * 0.16f, _hr * 0.9f, Ink());
        Poly(_p, {{_hx - 4, _hy - _hr * 1.05f}, {_hx - 16, _hy - _hr * 1.9f}, {_hx + 8, _hy - _hr * 1.1f}}, band, 1.5f);
        break;
    case Head::Crown:
        Poly(_p,
             {{_hx - _hr * 0.8f, _hy - _hr * 0.6f},
              {_hx - _hr * 0.9f, _hy - _hr * 1.4f},
              {_hx - _hr * 0.4f, _hy - _hr * 1.0f},
              {_hx, _hy - _hr * 1.55f},
              {_hx + _hr * 0.4f, _hy - _hr},
              {_hx + _hr * 0.9f, _hy - _hr * 1.4f},
              {_hx + _hr * 0.8f, _hy - _hr * 0.6f}},
             Hex(0xf7c934), 2);
        _p.FillCircle(_hx, _hy - _hr * 0.85f, HasBand(_l) ? 4.5f : 3, BandOr(_l, Hex(0xe0364a)));
        break;
    case Head::Cap:
        Oval(_p, _hx - 2, _hy - _hr * 0.5f, _hr * 1.0f, _hr * 0.55f, band, 2);
        Box(_p, _hx + _hr * 0.3f, _hy - _hr * 0.45f, _hr * 1.0f, _hr * 0.22f, 3, Shade(band, -0.2f), 1.5f);
        break;
    case Head::Beret:
        Oval(_p, _hx - 4, _hy - _hr * 0.65f, _hr * 1.05f, _hr * 0.42f, band, 2);
        break;
    case Head::Visor:
        Oval(_p, _hx, _hy - _hr * 0.2f, _hr * 1.1f, _hr * 1.05f, m, 2);
        if (HasBand(_l)) _p.FillRect(_hx - _hr * 0.25f, _hy - _hr * 1.25f, _hr * 0.5f, _hr * 0.9f, band);
        Box(_p, _hx - _hr * 0.1f, _hy - _hr * 0.4f, _hr * 1.1f, _hr * 0.5f, 5, s, 1.5f);
        _p.FillRect(_hx + _hr * 0.1f, _hy - _hr * 0.3f, _hr * 0.5f, 3, Color(1, 1, 1, 0.6f));
        break;
    case Head::Goggles:
        _p.FillRect(_hx - _hr, _hy - _hr * 0.35f, _hr * 2, 5, Ink());
        Oval(_p, _hx + _hr * 0.35f, _hy - _hr * 0.2f, 6, 5, s, 2);
        Oval(_p, _hx + _hr * 0.85f, _hy - _hr * 0.2f, 5, 5, s, 2);
        break;
    case Head::WizardHat:
        Poly(_p,
             {{_hx - _hr * 1.3f, _hy - _hr * 0.5f},
              {_hx + _hr * 1.3f, _hy - _hr * 0.5f},
              {_hx + _hr * 0.3f, _hy - _hr * 0.9f},
              {_hx - _hr * 0.5f, _hy - _hr * 2.4f},
              {_hx - _hr * 0.4f, _hy - _hr * 0.9f}},
             s, 2);
        if (HasBand(_l)) _p.FillRect(_hx - _hr * 1.0f, _hy - _hr * 0.85f, _hr * 1.9f, _hr * 0.3f, band);
        _p.FillCircle(_hx - _hr * 0.1f, _hy - _hr * 1.2f, 3.5f, Hex(0xffe066));
        break;
    case Head::Feathers:
        // The angles run from -150 to -30 degrees in steps of 30, and a negative sine points up on
        // the canvas. The middle feather, i = 2, is at -90 degrees: it starts one radius above the
        // head's centre and ends 2.1 radii above it.
        for (int i = 0; i < 5; ++i) {
            float a = (-150 + i * 30) * kPi / 180;
            Vector2 b{_hx + std::cos(a) * _hr * 0.8f, _hy - _hr * 0.5f + std::sin(a) * _hr * 0.5f};
            Vector2 e{_hx + std::cos(a) * _hr * 1.8f, _hy - _hr * 0.5f + std::sin(a) * _hr * 1.6f};
            Stick(_p, b, e, 6, i % 2 ? s : Hex(0xfff1d6), 1.5f);
        }
        _p.FillRect(_hx - _hr, _hy - _hr * 0.55f, _hr * 2, 5, BandOr(_l, Hex(0xc0392b)));
        break;
    case Head::SkullMask:
        Oval(_p, _hx + 2, _hy - 3, _hr * 0.95f, _hr * 0.85f, Hex(0xf3ecd8), 2);
        _p.FillCircle(_hx + 2, _hy - 4, 4, Ink());
        _p.FillCircle(_hx + 12, _hy - 4, 4, Ink());
        break;
    case Head::Bandana:
        _p.FillRect(_hx - _hr, _hy - _hr * 0.55f, _hr * 2, _hr * 0.35f, band);
        Poly(_p, {{_hx - _hr, _hy - _hr * 0.5f}, {_hx - _hr * 1.6f, _hy - _hr * 0.1f}, {_hx - _hr * 1.4f, _hy + 2}},
             band, 1.5f);
        break;
    case Head::Antlers:
        // side is -1 and then +1, so one set of numbers gives both antlers. The tine leaves the
        // beam halfway up and ends 8 px further out and 8 px lower than the beam's tip.
        for (int side = -1; side <= 1; side += 2) {
            Vector2 b{_hx + side * _hr * 0.4f, _hy - _hr * 0.8f}, t{_hx + side * _hr * 1.1f, _hy - _hr * 1.9f};
            Stick(_p, b, t, 4, Hex(0xd9c29a), 1.5f);
            Stick(_p, Vector2::Lerp(b, t, 0.5f), {t.x + side * 8, t.y + 8}, 3, Hex(0xd9c29a), 1.5f);
        }
        break;
    case Head::Ears:
        Poly(_p,
             {{_hx - _hr * 0.6f, _hy - _hr * 0.3f},
              {_hx - _hr * 1.8f, _hy - _hr * 0.9f},
              {_hx - _hr * 0.7f, _hy + _hr * 0.15f}},
             Skin(_l), 2);
        break;
    case Head::Halo:
        _p.OutlineEllipse(_hx, _hy - _hr * 1.3f, _hr * 0.8f, _hr * 0.25f, 3.5f, Hex(0xffe27a));
        break;
    case Head::Antenna:
        Stick(_p, {_hx - 4, _hy - _hr * 0.8f}, {_hx - 8, _hy - _hr * 1.7f}, 2.5f, m, 1.2f);
        _p.FillCircle(_hx - 8, _hy - _hr * 1.7f, 4, s);
        break;
    case Head::Topknot:
        // hair tied up high with a bone pin through it
        _p.FillEllipse(_hx - 2, _hy - _hr * 0.6f, _hr * 1.0f, _hr * 0.5f, Shade(s, -0.2f));
        Oval(_p, _hx - _hr * 0.15f, _hy - _hr * 1.35f, _hr * 0.5f, _hr * 0.45f, Shade(s, -0.2f), 2);
        Stick(_p, {_hx - _hr * 0.9f, _hy - _hr * 1.55f}, {_hx + _hr * 0.6f, _hy - _hr * 1.15f}, 3.5f, Hex(0xf1e6cf),
              1.2f);
        _p.FillRect(_hx - _hr * 0.55f, _hy - _hr * 0.95f, _hr * 0.8f, _hr * 0.18f, band);
        break;
    case Head::Pelt: {
        // a beast's skin over the head: ears up, snout over the brow
        Color fur = Shade(s, 0.05f);
        HeadPoints(_p, _hx, _hy, _hr, {{{-0.7f, -0.7f}, {-0.55f, -1.7f}, {-0.1f, -0.9f}}},
                   {{{0.1f, -0.9f}, {0.45f, -1.75f}, {0.7f, -0.75f}}}, fur);
        // The cap covers the roots of the ears painted just before it, and the snout then overlaps
        // the cap. Reordering these would leave the ears stuck on the front.
        Oval(_p, _hx - 2, _hy - _hr * 0.55f, _hr * 1.1f, _hr * 0.6f, fur, 2);
        Poly(_p,
             {{_hx + _hr * 0.5f, _hy - _hr * 0.8f},
              {_hx + _hr * 1.45f, _hy - _hr * 0.45f},
              {_hx + _hr * 0.6f, _hy - _hr * 0.2f}},
             Shade(fur, -0.15f), 2);
        _p.FillCircle(_hx + _hr * 1.35f, _hy - _hr * 0.45f, 2.5f, Ink());
        Poly(_p,
             {{_hx - _hr * 0.9f, _hy - _hr * 0.3f},
              {_hx - _hr * 1.5f, _hy + _hr * 0.9f},
              {_hx - _hr * 0.7f, _hy + _hr * 0.5f}},
             fur, 2);
        break;
    }
    case Head::KettleHat:
        // an iron hat with a wide brim
        Oval(_p, _hx, _hy - _hr * 0.55f, _hr * 0.85f, _hr * 0.6f, m, 2);
        Box(_p, _hx - _hr * 1.55f, _hy - _hr * 0.42f, _hr * 3.1f, _hr * 0.3f, _hr * 0.15f, m, 2);
        _p.FillRect(_hx - _hr * 0.85f, _hy - _hr * 0.72f, _hr * 1.7f, _hr * 0.22f, band);
        break;
    }
}

// The head of a human-like figure at (_hx, _hy).
void HumanHead(Painter& _p, float _hx, float _hy, float _hr, const Look& _l) {
    // Hood and animal ears belong behind the face, so they are painted before the face oval. Other
    // headgear goes on at the very end, over eyes and beard. The last condition leaves out both
    // early cases, which would otherwise be painted a second time in front.
    bool hood = _l.head == Head::Hood;
    if (hood) Oval(_p, _hx - 2, _hy - 4, _hr * 1.2f, _hr * 1.15f, _l.second);
    if (_l.head == Head::Ears) Headgear(_p, _hx, _hy, _hr, _l);
    Oval(_p, _hx, _hy, _hr, _hr * 0.95f, Skin(_l));
    if (hood) _p.FillEllipse(_hx + 4, _hy + 1, _hr * 0.82f, _hr * 0.78f, Skin(_l));
    if (_l.flags & kBeard)
        _p.FillPolygon({{_hx - _hr * 0.4f, _hy + _hr * 0.3f},
                        {_hx + _hr * 0.9f, _hy + _hr * 0.3f},
                        {_hx + _hr * 0.3f, _hy + _hr * 1.4f}},
                       Shade(_l.second, -0.3f));
    // With a radius of 21 the eyes have a radius of about 4.6 and sit 4.2 and 13.9 px right of the
    // centre, both on the side the figure faces.
    Eyes(_p, _hx + _hr * 0.2f, _hy - _hr * 0.05f, _hr * 0.22f, _l);
    // Tusks take the place of the mouth line. The line is also left out under a skull mask, great
    // helm or visor, since Headgear later paints over that spot.
    if (_l.flags & kTusks) {
        Poly(_p,
             {{_hx + _hr * 0.4f, _hy + _hr * 0.5f},
              {_hx + _hr * 0.55f, _hy + _hr * 0.05f},
              {_hx + _hr * 0.7f, _hy + _hr * 0.5f}},
             Hex(0xfff6e0), 1.2f);
    } else if (_l.head != Head::SkullMask && _l.head != Head::GreatHelm && _l.head != Head::Visor) {
        _p.DrawLine({_hx + _hr * 0.35f, _hy + _hr * 0.5f}, {_hx + _hr * 0.75f, _hy + _hr * 0.45f}, 2, Ink());
    }
    if (_l.flags & kHorns) {
        // kHorns can be combined with other headgear, so a copy of the look with its head swapped
        // reuses the horn case. This happens before the real headgear, which lets a helmet cover
        // the horn roots.
        Look h = _l;
        h.head = Head::Horns;
        Headgear(_p, _hx, _hy, _hr, h);
    }
    if (_l.head != Head::Ears && !hood) Headgear(_p, _hx, _hy, _hr, _l);
}

// The cloth spreads to the left, which is behind a figure facing right. _h is the drop from the
// shoulders, and the inner lower corner hangs 4 px further.
void Cape(Painter& _p, float _x, float _y, float _h, Color _c) {
    Poly(_p, {{_x + 10, _y}, {_x - 26, _y + _h}, {_x - 4, _y + _h + 4}, {_x + 22, _y + 6}}, _c, 2);
}

// Torso and head of a standing (or riding) human, shoulders at _sy.
void HumanUpper(Painter& _p, float _cx, float _sy, const Look& _l, float _size = 1) {
    // bw is half the torso's width and th its full height. At bulk 1 and size 1 the torso is 42 px
    // square; a standing human has its shoulders at row 70, so the torso ends at row 112. The leg
    // joints are at row 110, which lets the torso hide the tops of the legs. Bulk widens the
    // figure without making it taller, so the joints still fit.
    float bw = 21 * _l.bulk * _size, th = 42 * _size;
    // The hunch pushes the head 10 px forward and 10 px down. It is a plain pixel amount and does
    // not shrink with _size.
    float hunch = (_l.flags & kHunch) ? 10 : 0;
    // From here on the order is back to front: cape, wings and far arm, then the torso with what
    // is worn on it, then head and shield. The near hand is absent because PaintWeapon puts it on
    // the weapon sprite, where it moves together with the weapon.
    if (_l.flags & kCape) Cape(_p, _cx - bw * 0.4f, _sy, th + 8, _l.second);
    if (_l.flags & kWings) {
        Poly(
            _p,
            {{_cx - 6, _sy + 8}, {_cx - 52, _sy - 24}, {_cx - 44, _sy + 6}, {_cx - 56, _sy + 14}, {_cx - 10, _sy + 24}},
            Shade(_l.main, -0.3f), 2);
    }
    // back arm
    Oval(_p, _cx - bw * 0.7f, _sy + th * 0.45f, 7 * _size, 12 * _size, Shade(_l.main, -0.25f));
    Box(_p, _cx - bw, _sy, bw * 2, th, 13 * _size, _l.main);
    _p.FillRoundedRect(_cx - bw + 3, _sy + th * 0.15f, bw * 0.5f, th * 0.6f, 6, Shade(_l.main, 0.18f));
    if (_l.flags & kArmor) {
        Box(_p, _cx - bw * 0.75f, _sy + 4, bw * 1.5f, th * 0.55f, 8, Steel(_l), 1.5f);
        _p.FillCircle(_cx - bw * 0.4f, _sy + 10, 2, Shade(_l.metal, -0.4f));
        _p.FillCircle(_cx + bw * 0.4f, _sy + 10, 2, Shade(_l.metal, -0.4f));
    }
    // The sash goes over the breastplate so that armoured soldiers still show their kind's colour,
    // and under the belt, which covers its lower end.
    if (HasBand(_l))
        Stick(_p, {_cx + bw * 0.75f, _sy + 3}, {_cx - bw * 0.8f, _sy + th * 0.72f}, 10 * _size, _l.band, 1.5f);
    _p.FillRect(_cx - bw, _sy + th * 0.72f, bw * 2, 6 * _size, _l.second);
    _p.FillRoundedRect(_cx - 4, _sy + th * 0.7f, 8, 8 * _size, 2, Hex(0xe8c25a));
    // The row starts at the back edge of the torso and spans 28 px whatever the bulk, so a wider
    // figure has its spikes further to the rear.
    if (_l.flags & kSpikes)
        for (int i = 0; i < 3; ++i)
            Poly(_p,
                 {{_cx - bw + 4 + i * 10.f, _sy + 2},
                  {_cx - bw + 8 + i * 10.f, _sy - 10},
                  {_cx - bw + 12 + i * 10.f, _sy + 2}},
                 _l.metal, 1.5f);
    // The head's centre sits 0.75 radii above the shoulders. With a radius of 21 that is 15.75 px,
    // while the oval reaches 19.95 px down, so the chin overlaps the torso by about 4 px and no
    // neck is needed.
    float hr = 21 * _size;
    HumanHead(_p, _cx + 4 + hunch, _sy - hr * 0.75f + hunch, hr, _l);
    if (_l.flags & kShield) {
        // a soldier's shield is big enough to read on the field and carries the kind's colour
        const float k = HasBand(_l) ? 1.3f : 1.0f;
        Oval(_p, _cx + bw * 0.55f, _sy + th * 0.5f, 14 * _size * k, 18 * _size * k, _l.metal, 2.5f);
        _p.FillEllipse(_cx + bw * 0.55f, _sy + th * 0.5f, 9 * _size * k, 12 * _size * k, _l.second);
        // This stripe ignores k on purpose of fit: at size 1 it reaches 15 px up and down, and the
        // enlarged inner oval reaches 12 * 1.3 = 15.6 px. A longer stripe would run out over the
        // metal rim.
        if (HasBand(_l))
            _p.FillRect(_cx + bw * 0.55f - 3 * _size, _sy + th * 0.5f - 15 * _size, 6 * _size, 30 * _size, _l.band);
        _p.FillCircle(_cx + bw * 0.55f, _sy + th * 0.5f, 3.5f * _size, Hex(0xf2d16b));
    }
}

// ---- beasts and mounts ----
void BeastBody(Painter& _p, const Look& _l, Mount _m, float _cy) {
    // Serves free beasts, which pass Mount::None, as well as mounts. Features come from the mount,
    // from the look's flags, or from either, so a flag can add wings or tusks to a mount that
    // lacks them. Legs are left out because LegSprite makes them as parts of their own.
    Color c = _l.main, c2 = _l.second;
    // rx and ry are the half axes of the trunk; hx, hy and hr place and size the head. Mounts
    // without a case below, such as the cat, griffin, dragon and eagle, keep these values. The
    // parts further down are placed relative to them, so a new shape mostly needs new numbers
    // here.
    float rx = 44, ry = 24, hx = 124, hy = _cy - 14, hr = 19;
    switch (_m) {
    case Mount::Mammoth:
        rx = 52;
        ry = 32;
        hx = 126;
        hy = _cy - 8;
        hr = 26;
        break;
    case Mount::Raptor:
        rx = 36;
        ry = 20;
        hx = 128;
        hy = _cy - 34;
        hr = 16;
        break;
    case Mount::Horse:
        rx = 42;
        ry = 22;
        hx = 126;
        hy = _cy - 30;
        hr = 15;
        break;
    default:
        break;
    }
    // The bit test binds tighter than ||, so this reads as flag or mount. A raptor's tail ends 2
    // px above the trunk's centre line instead of 18, which holds it almost level.
    if (_l.flags & kTail || _m == Mount::Raptor || _m == Mount::Cat || _m == Mount::Dragon)
        Stick(_p, {kCx - rx + 6, _cy - 4}, {kCx - rx - 22, _cy - 18 + (_m == Mount::Raptor ? 16 : 0)}, 9, c, 2);
    if (_m == Mount::Horse) Stick(_p, {kCx - rx + 4, _cy - 8}, {kCx - rx - 12, _cy + 16}, 8, c2, 2);
    // The wings come before the trunk so that it covers their roots. The eagle is not listed
    // because BuildRig gives flyers a separate wing sprite that can beat.
    if (_m == Mount::Griffin || _m == Mount::Dragon || (_l.flags & kWings))
        Poly(_p,
             {{kCx - 10, _cy - 12},
              {kCx - 40, _cy - 70},
              {kCx - 20, _cy - 56},
              {kCx + 4, _cy - 76},
              {kCx + 18, _cy - 14}},
             Shade(c2, -0.1f), 2);
    Oval(_p, kCx, _cy, rx, ry, c);
    _p.FillEllipse(kCx + 4, _cy + ry * 0.45f, rx * 0.7f, ry * 0.38f, Shade(c, 0.25f));
    if (_m == Mount::Cat)
        for (int i = 0; i < 4; ++i)
            _p.DrawLine({kCx - 24 + i * 14.f, _cy - ry + 2}, {kCx - 28 + i * 14.f, _cy - 4}, 4, Shade(c, -0.45f));
    // neck
    if (_m == Mount::Raptor || _m == Mount::Horse || _m == Mount::Dragon || _m == Mount::Griffin)
        Stick(_p, {kCx + rx * 0.6f, _cy - 6}, {hx - 4, hy + 4}, 16, c, 2);
    // head
    if (_m == Mount::Griffin || _m == Mount::Eagle) {
        Oval(_p, hx, hy, hr, hr * 0.9f, Hex(0xf4f1e8));
        Poly(_p, {{hx + hr * 0.7f, hy - 4}, {hx + hr * 1.6f, hy + 4}, {hx + hr * 0.7f, hy + 8}}, Hex(0xf2b531), 2);
    } else if (_m == Mount::Horse) {
        Oval(_p, hx + 6, hy + 4, hr * 1.3f, hr * 0.75f, c);
        _p.FillEllipse(hx - 6, hy - 8, 10, 6, c2);
    } else {
        Oval(_p, hx, hy, hr, hr * 0.9f, c);
        Oval(_p, hx + hr * 0.8f, hy + hr * 0.25f, hr * 0.55f, hr * 0.42f, Shade(c, 0.2f), 2);
        _p.FillCircle(hx + hr * 1.15f, hy + hr * 0.1f, 2.5f, Ink());
    }
    // ears
    if (_m == Mount::None || _m == Mount::Cat)
        Poly(_p, {{hx - hr * 0.6f, hy - hr * 0.5f}, {hx - hr * 0.3f, hy - hr * 1.5f}, {hx + hr * 0.1f, hy - hr * 0.7f}},
             Shade(c, -0.15f), 2);
    if (_l.flags & kHorns || _m == Mount::Dragon)
        Poly(_p, {{hx - 4, hy - hr * 0.7f}, {hx - 14, hy - hr * 1.7f}, {hx + 4, hy - hr * 0.9f}}, Hex(0xf1e6cf), 2);
    if (_l.flags & kGlowEyes) {
        _p.FillCircle(hx + hr * 0.3f, hy - hr * 0.2f, 5, _l.second.WithAlpha(0.4f));
        _p.FillCircle(hx + hr * 0.3f, hy - hr * 0.2f, 3, _l.second);
    } else {
        Oval(_p, hx + hr * 0.3f, hy - hr * 0.2f, 3.5f, 4, Color(1, 1, 1, 1), 1.2f);
        _p.FillCircle(hx + hr * 0.4f, hy - hr * 0.15f, 2, Ink());
    }
    if (_l.flags & kTusks || _m == Mount::Mammoth || _m == Mount::Cat) {
        // tl sets both the reach and the droop of the tusk. For the mammoth, with a head radius of
        // 26, the tip lies 13 + 26 = 39 px right of the head's centre and 13 + 15.6 = 28.6 px
        // below it.
        float tl = _m == Mount::Mammoth ? 26 : 12;
        Poly(_p,
             {{hx + hr * 0.5f, hy + hr * 0.5f},
              {hx + hr * 0.5f + tl, hy + hr * 0.5f + tl * 0.6f},
              {hx + hr * 0.3f, hy + hr * 0.8f}},
             Hex(0xfff6e0), 1.5f);
    }
    if (_m == Mount::Mammoth) Stick(_p, {hx + hr * 0.8f, hy + 4}, {hx + hr * 1.1f, hy + hr * 1.6f}, 10, c, 2);
    if (_l.flags & kSpikes)
        for (int i = 0; i < 4; ++i)
            Poly(_p,
                 {{kCx - 30 + i * 14.f, _cy - ry + 6},
                  {kCx - 26 + i * 14.f, _cy - ry - 12},
                  {kCx - 20 + i * 14.f, _cy - ry + 4}},
                 _l.metal, 1.5f);
    // The plate goes across the top of the trunk as the last stroke. BuildRig paints a rider after
    // this function returns, so the rider sits over the plate.
    if (_l.flags & kArmor) Box(_p, kCx - 26, _cy - ry + 4, 52, 16, 6, _l.metal, 1.5f);
}

// The canvas is wider than the leg because the boot sticks out. For a width of 12 it is 26 px
// wide, 13 to each side, and the boot reaches 3 + 8.64 = 11.64 px to the right. Boots are moved 3
// px forward and paws 1 px, so the toes point the way the figure faces.
SpritePtr LegSprite(const std::string& _name, Color _leg, Color _boot, float _len, float _w, bool _paw) {
    int w = static_cast<int>(_w + 14), h = static_cast<int>(_len + 10);
    Painter p(w, h);
    float cx = w / 2.0f;
    Box(p, cx - _w / 2, 1, _w, _len - 4, _w * 0.4f, _leg, 2);
    if (_paw)
        Oval(p, cx + 1, _len - 2, _w * 0.62f, 5, _boot, 2);
    else
        Oval(p, cx + 3, _len - 1, _w * 0.72f, 5.5f, _boot, 2);
    // Pivots count y from the bottom, so this joint lies 3 px below the top edge. A human leg of
    // length 38 has its boot centre at row 37 and its sole at 42.5, which is 39.5 px below the
    // joint. BuildRig hangs it at row 110, so the sole ends at 149.5, right at kGround. A
    // different length therefore needs a different joint row.
    return p.ToSprite(_name, {0.5f, 1.0f - 3.0f / h});
}

// ---- weapons (120 px canvas, grip at the centre; swing weapons point up, aimed ones right) ----
void Hand(Painter& _p, Color _skin) { Oval(_p, 60, 60, 7, 7, _skin, 2); }

void PaintWeapon(Painter& _p, Weapon _w, const Look& _l) {
    // Weapons with a common shape share a case, and small tests inside it choose size and colour.
    // A new drawing has to keep its grip at (60, 60), where the hand is painted, and its direction
    // has to suit the style StyleOf returns for it.
    Color wood = Hex(0x8b5a2b), m = _l.metal, s = _l.second, glow = Shade(_l.second, 0.35f);
    Color dark = Hex(0x3b3f46);
    switch (_w) {
    case Weapon::None:
    case Weapon::Tusk:
        break;
    case Weapon::Club:
        Stick(_p, {60, 72}, {60, 30}, 7, wood);
        Oval(_p, 60, 22, 11, 15, Shade(wood, 0.1f));
        // An odd variant changes a detail of the club, the axe or the arrow, so that figures with
        // the same weapon differ a little. The grip and the size stay the same.
        if (_l.variant % 2) _p.FillCircle(56, 18, 2.5f, Hex(0xe8e0d0));
        break;
    case Weapon::Pebble:
    case Weapon::Boulder: {
        // Raising the centre by 0.6 radii makes stones of both sizes rest in the hand. The
        // boulder's centre is at row 46.8 and its lower edge at 65.5; for the pebble these are
        // 55.2 and 62.
        float r = _w == Weapon::Boulder ? 22 : 8;
        Oval(_p, 62, 60 - r * 0.6f, r, r * 0.85f, Hex(0x9a948a));
        Shine(_p, 62, 60 - r * 0.6f, r);
        break;
    }
    case Weapon::Spear:
    case Weapon::Pike:
    case Weapon::Lance:
    case Weapon::PlasmaLance: {
        // The shaft stops at top + 18, and the head painted later reaches below that row, so no
        // gap shows. For a spear the shaft ends at row 24 and the point covers rows 6 to 32.
        float top = _w == Weapon::Lance ? 2 : 6;
        Stick(_p, {60, 100}, {60, top + 18}, 5, _w == Weapon::PlasmaLance ? dark : wood);
        Color tip = _w == Weapon::Spear ? Hex(0xefe6d2) : (_w == Weapon::PlasmaLance ? glow : m);
        if (_w == Weapon::Lance) {
            Poly(_p, {{60, top}, {68, 60}, {52, 60}}, m, 2);
            Oval(_p, 60, 62, 10, 4, s, 2);
        } else {
            Poly(_p, {{60, top}, {67, top + 20}, {60, top + 26}, {53, top + 20}}, tip, 2);
        }
        if (_w == Weapon::PlasmaLance) _p.FillCircle(60, top + 14, 12, glow.WithAlpha(0.35f));
        break;
    }
    case Weapon::Sling:
        _p.DrawLine({60, 60}, {48, 34}, 2.5f, wood);
        _p.DrawLine({60, 60}, {66, 32}, 2.5f, wood);
        Oval(_p, 57, 30, 7, 6, Hex(0x9a948a), 1.5f);
        break;
    case Weapon::Axe:
        Stick(_p, {60, 78}, {60, 24}, 6, wood);
        Poly(_p, {{58, 22}, {82, 14}, {86, 30}, {82, 44}, {58, 38}}, _l.variant % 2 ? Hex(0x34303a) : m, 2);
        break;
    case Weapon::Torch:
        Stick(_p, {60, 74}, {60, 34}, 6, wood);
        _p.FillEllipse(60, 22, 11, 16, Hex(0xff8a1f));
        _p.FillEllipse(60, 26, 6, 9, Hex(0xffe066));
        break;
    case Weapon::Bow:
        _p.OutlineEllipse(54, 60, 16, 38, 5, wood);
        _p.FillRect(36, 18, 20, 90, Color::clear());
        _p.DrawLine({54, 22}, {54, 98}, 1.5f, Hex(0xf4f0e6));
        Stick(_p, {52, 60}, {104, 60}, 2.5f, Hex(0xc9a46b), 1);
        Poly(_p, {{104, 54}, {114, 60}, {104, 66}}, _w == Weapon::Bow && _l.variant % 2 ? Hex(0xefe6d2) : m, 1.5f);
        break;
    case Weapon::Crossbow:
    case Weapon::Ballista:
    case Weapon::Remote: {
        // k lengthens the stock and moves the bow limb forward: its column is 82 at k = 1 and 93
        // at 1.5. Both halves of the string use the same expression, so they stay attached to the
        // limb.
        float k = _w == Weapon::Ballista ? 1.5f : 1;
        // The remote shares this case but leaves it early, before the bow parts, so k has no
        // effect on it.
        if (_w == Weapon::Remote) {
            Box(_p, 48, 50, 26, 18, 4, dark, 2);
            Stick(_p, {70, 50}, {78, 30}, 2, m, 1);
            _p.FillCircle(78, 30, 3, glow);
            _p.FillRect(52, 54, 12, 8, glow);
            break;
        }
        Box(_p, 46, 56, 58 * k, 8, 3, wood, 2);
        Stick(_p, {60 + 22 * k, 36}, {60 + 22 * k, 84}, 5, m, 2);
        _p.DrawLine({60 + 22 * k, 38}, {52, 60}, 1.5f, Hex(0xf4f0e6));
        _p.DrawLine({60 + 22 * k, 82}, {52, 60}, 1.5f, Hex(0xf4f0e6));
        break;
    }
    case Weapon::Staff:
    case Weapon::Wand:
    case Weapon::Orb:
    case Weapon::Scythe: {
        // top is the row of the orb or the blade. A wand's shaft runs from row 70 to 42, only 28
        // px, while the long ones run from 104 to 20.
        float top = _w == Weapon::Wand ? 34 : 12;
        Stick(_p, {60, _w == Weapon::Wand ? 70.f : 104.f}, {60, top + 8}, 5, _w == Weapon::Scythe ? dark : wood);
        if (_w == Weapon::Scythe) {
            Poly(_p, {{60, top + 8}, {96, top + 20}, {100, top + 34}, {84, top + 22}, {58, top + 18}}, m, 2);
        } else {
            _p.FillCircle(60, top, 16, glow.WithAlpha(0.35f));
            Oval(_p, 60, top, _w == Weapon::Orb ? 12.f : 9.f, _w == Weapon::Orb ? 12.f : 9.f, glow, 2);
            Shine(_p, 60, top, 9);
        }
        break;
    }
    case Weapon::Blowpipe:
        Box(_p, 40, 56, 70, 7, 3, Hex(0x7a8f3a), 2);
        _p.FillRect(52, 56, 3, 7, Hex(0xc0392b));
        _p.FillRect(76, 56, 3, 7, Hex(0xc0392b));
        break;
    case Weapon::Drum:
        Box(_p, 44, 50, 34, 26, 8, wood, 2);
        _p.FillEllipse(61, 50, 17, 5, Hex(0xf1e3c4));
        Stick(_p, {66, 38}, {80, 20}, 3, Hex(0xe9dcc0), 1.5f);
        break;
    case Weapon::Sword:
    case Weapon::Greatsword:
    case Weapon::Katana: {
        // len shifts the upper corners of the blade while the guard and the handle stay put at the
        // grip. At 44 the sword's edges end at row 12 and its point at row 4; the katana has a
        // single slanted end, with corners at rows 8 and 2.
        float len = _w == Weapon::Greatsword ? 58 : 44;
        Color blade = _w == Weapon::Katana ? Hex(0xdff6ff) : Hex(0xe6ebf0);
        if (_w == Weapon::Katana)
            Poly(_p, {{57, 52}, {63, 52}, {66, 52 - len}, {62, 46 - len}}, blade, 2);
        else
            Poly(_p, {{55, 52}, {65, 52}, {65, 56 - len}, {60, 48 - len}, {55, 56 - len}}, blade, 2);
        _p.DrawLine({60, 50}, {60, 58 - len}, 1.5f, Shade(blade, -0.2f));
        Box(_p, 48, 52, 24, 6, 2, _w == Weapon::Katana ? Ink() : Hex(0xe0b23a), 1.5f);
        Stick(_p, {60, 58}, {60, 70}, 5, Hex(0x5a3a22), 1.5f);
        if (_w == Weapon::Katana) _p.FillCircle(60, 12, 10, glow.WithAlpha(0.25f));
        break;
    }
    case Weapon::Flask:
    case Weapon::Grenade:
        if (_w == Weapon::Flask) {
            Oval(_p, 62, 44, 10, 10, glow, 2);
            Box(_p, 58, 28, 8, 10, 2, Hex(0xd6e4ea), 1.5f);
        } else {
            Oval(_p, 62, 46, 9, 10, Hex(0x5e6b3a), 2);
            Box(_p, 58, 32, 9, 6, 2, dark, 1.5f);
        }
        break;
    case Weapon::Halberd:
        Stick(_p, {60, 104}, {60, 10}, 5, wood);
        Poly(_p, {{60, 20}, {84, 14}, {86, 40}, {60, 36}}, m, 2);
        Poly(_p, {{60, 4}, {64, 20}, {56, 20}}, m, 1.5f);
        break;
    case Weapon::Mace:
    case Weapon::Hammer:
    case Weapon::Wrench:
        Stick(_p, {60, 76}, {60, 28}, 6, _w == Weapon::Wrench ? m : wood);
        if (_w == Weapon::Mace) {
            Oval(_p, 60, 22, 12, 12, m);
            for (auto& pt : Ngon(60, 22, 16, 6))
                _p.FillCircle(pt.x, pt.y, 3, m);
        } else if (_w == Weapon::Hammer) {
            Box(_p, 42, 10, 36, 22, 4, m, 2);
        } else {
            Poly(_p, {{50, 14}, {70, 14}, {74, 30}, {64, 32}, {60, 24}, {56, 32}, {46, 30}}, m, 2);
        }
        break;
    case Weapon::Baton:
    case Weapon::ShockBaton:
        Stick(_p, {60, 70}, {60, 22}, 7, dark);
        if (_w == Weapon::ShockBaton) {
            _p.FillCircle(60, 20, 10, glow.WithAlpha(0.4f));
            _p.DrawLine({54, 14}, {62, 22}, 2, Hex(0xfff27a));
            _p.DrawLine({62, 22}, {58, 28}, 2, Hex(0xfff27a));
        }
        break;
    case Weapon::Rifle:
    case Weapon::Sniper:
    case Weapon::Shotgun:
    case Weapon::Pistol:
    case Weapon::Railgun:
    case Weapon::LaserGun: {
        // The barrel starts at column 56, so the muzzle is at 56 + len: 112 for the sniper, 74 for
        // the pistol and 98 for the others. The energy guns place their muzzle glow with the same
        // sum, so it follows a change of length.
        float len = _w == Weapon::Sniper ? 56 : (_w == Weapon::Pistol ? 18 : 42);
        Color body = _w == Weapon::Railgun || _w == Weapon::LaserGun ? Hex(0xdfe6ee) : dark;
        Box(_p, 44, 54, 18, 10, 3, _w == Weapon::Pistol ? dark : Hex(0x6b4a2f), 2);
        Box(_p, 56, 52, len, _w == Weapon::Shotgun ? 9.f : 7.f, 2, body, 2);
        if (_w == Weapon::Sniper) Box(_p, 66, 44, 18, 6, 3, Ink(), 1);
        if (_w == Weapon::Railgun || _w == Weapon::LaserGun) {
            _p.FillRect(62, 54, len - 8, 3, glow);
            _p.FillCircle(56 + len, 55, 5, glow);
        }
        Box(_p, 62, 62, 6, 10, 2, dark, 1.5f);
        break;
    }
    case Weapon::Minigun:
        Box(_p, 44, 50, 28, 20, 5, dark, 2);
        for (int i = 0; i < 3; ++i)
            Box(_p, 68, 51 + i * 6.f, 38, 4, 2, Hex(0x8a9099), 1.2f);
        Box(_p, 40, 66, 14, 14, 3, Hex(0x8a6d2f), 1.5f);
        break;
    case Weapon::Flamer:
        Oval(_p, 48, 64, 10, 14, Hex(0xd9482b), 2);
        Box(_p, 54, 54, 44, 9, 3, dark, 2);
        _p.FillCircle(100, 58, 6, Hex(0xff8a1f));
        break;
    case Weapon::Rocket:
    case Weapon::Mortar:
    case Weapon::Cannon:
        if (_w == Weapon::Mortar) {
            Stick(_p, {52, 70}, {80, 34}, 14, Hex(0x556b3f), 2);
            Stick(_p, {60, 64}, {48, 80}, 3, dark, 1);
        } else {
            Box(_p, 30, 48, 70, 16, 6, _w == Weapon::Cannon ? Hex(0x6a7077) : Hex(0x5d6b43), 2);
            _p.FillCircle(100, 56, 7, Ink());
            if (_w == Weapon::Rocket) Poly(_p, {{100, 50}, {112, 56}, {100, 62}}, Hex(0xd9482b), 1.5f);
        }
        break;
    case Weapon::Tesla:
        Box(_p, 48, 52, 30, 12, 4, dark, 2);
        for (int i = 0; i < 3; ++i)
            Oval(_p, 82 + i * 8.f, 58, 3, 8, Hex(0xc98b3a), 1);
        _p.FillCircle(104, 58, 8, glow.WithAlpha(0.5f));
        break;
    case Weapon::Basket:
        Box(_p, 46, 40, 30, 22, 8, Hex(0xc69a55), 2);
        for (int i = 0; i < 3; ++i)
            _p.DrawLine({48, 46 + i * 6.f}, {74, 46 + i * 6.f}, 1.5f, Hex(0x8b6a35));
        _p.FillCircle(56, 38, 5, Hex(0xf2c230));
        _p.FillCircle(66, 38, 5, Hex(0xf2c230));
        break;
    case Weapon::Sack:
        Oval(_p, 58, 38, 18, 20, Hex(0xc9b48a), 2);
        _p.DrawLine({50, 22}, {64, 22}, 3, Hex(0x8b6a35));
        break;
    case Weapon::Rod:
        Stick(_p, {60, 70}, {92, 8}, 3, wood, 1.5f);
        _p.DrawLine({92, 8}, {100, 40}, 1, Hex(0xf4f0e6));
        break;
    case Weapon::Drill:
        Box(_p, 44, 50, 20, 18, 4, Hex(0xf2b531), 2);
        Poly(_p, {{64, 50}, {100, 59}, {64, 68}}, Hex(0xb8c0c8), 2);
        // The grooves get shorter towards the tip, 14, 10 and 6 px tall, to stay within the
        // narrowing cone.
        for (int i = 0; i < 3; ++i)
            _p.DrawLine({70 + i * 9.f, 52 + i * 2.f}, {74 + i * 9.f, 66 - i * 2.f}, 1.5f, dark);
        break;
    }
    // The fist is painted last so that it closes over the grip. Mechs, bots and flyers go without
    // one, and that includes an eagle's rider, whose body type is Flyer too.
    if (_w != Weapon::None && _w != Weapon::Tusk && _l.body != BodyType::Bot && _l.body != BodyType::Mech &&
        _l.body != BodyType::Flyer)
        Hand(_p, _l.skin);
}

} // namespace

// The style has to match how PaintWeapon draws the weapon: aimed ones lie to the right, swung ones
// stand upright. BuildRig stores the result in the rig and uses it again for the resting value and
// the muzzle point.
WeaponStyle StyleOf(Weapon _w) {
    switch (_w) {
    case Weapon::Bow:
    case Weapon::Crossbow:
    case Weapon::Blowpipe:
    case Weapon::Rifle:
    case Weapon::Sniper:
    case Weapon::Minigun:
    case Weapon::Flamer:
    case Weapon::Rocket:
    case Weapon::Shotgun:
    case Weapon::Railgun:
    case Weapon::LaserGun:
    case Weapon::Pistol:
    case Weapon::Ballista:
    case Weapon::Tesla:
    case Weapon::Cannon:
    case Weapon::Mortar:
    case Weapon::Remote:
    case Weapon::Drill:
        return WeaponStyle::Aim;
    case Weapon::Staff:
    case Weapon::Wand:
    case Weapon::Orb:
    case Weapon::Drum:
    case Weapon::Rod:
        return WeaponStyle::Cast;
    case Weapon::Pebble:
    case Weapon::Boulder:
    case Weapon::Flask:
    case Weapon::Grenade:
    case Weapon::Sling:
    case Weapon::Basket:
    case Weapon::Sack:
        return WeaponStyle::Throw;
    case Weapon::None:
    case Weapon::Tusk:
        return WeaponStyle::Bite;
    // A weapon not listed above counts as a swung one, which covers clubs, blades, pole arms and
    // batons. A new gun or thrown item therefore needs its own case, or it will be swung.
    default:
        return WeaponStyle::Swing;
    }
}

// _key is the prefix of the sprite names, so two different looks should not share one. Parts a
// body does not have stay null, and RestPicture tests for that. The body sprite is made for every
// body type, so a rig from here can always be passed to RestPicture.
Rig BuildRig(const Look& _l, const std::string& _key) {
    Rig r;
    r.scale = _l.scale;
    r.style = StyleOf(_l.weapon);
    Painter p(kCanvas, kCanvas);
    // kGround is a float, so this is a real division: 10 / 160 = 0.0625 of the height, counted
    // from the bottom. The body's pivot is therefore the ground point from which ToUnits measures
    // the joints.
    Vector2 pivot{0.5f, (kCanvas - kGround) / kCanvas};
    bool weaponOnBody = false;
    Color legC = Shade(_l.second, -0.25f), bootC = Hex(0x4a3322);
    // The comma keeps both assignments under the one condition; with a semicolon between them the
    // boot colour would change for everybody.
    if (_l.body == BodyType::Mech || _l.body == BodyType::Bot) legC = _l.metal, bootC = Shade(_l.metal, -0.45f);
    switch (_l.body) {
    case BodyType::Human:
    case BodyType::Mech: {
        bool mech = _l.body == BodyType::Mech;
        // A mount turns this into a beast with a rider, and that holds for mechs as well, which
        // then get no hull. The eagle is excluded because it is handled in the Flyer case; a Human
        // or Mech that has one stands on its own legs.
        if (_l.mount != Mount::None && _l.mount != Mount::Eagle) {
            BeastBody(p, _l, _l.mount, 108);
            Look rider = _l;
            // BeastBody has already used these flags for the mount. Clearing them in the copy
            // keeps the rider from growing the same wings, spikes, tusks and horns again, while
            // armour, cape and the rest still apply.
            rider.flags &= ~(kWings | kSpikes | kTusks | kHorns);
            HumanUpper(p, 74, 62, rider, 0.85f);
            r.hand = ToUnits(98, 86);
            r.legBack = LegSprite(_key + "/legB", Shade(_l.main, -0.2f), Shade(_l.main, -0.5f), 36, 11, true);
            // Both legs point to one sprite object, so a change made to its pixels would show in
            // both.
            r.legFront = r.legBack;
            r.legBackJoint = ToUnits(54, 116);
            r.legFrontJoint = ToUnits(108, 116);
            break;
        }
        if (mech) {
            // soldier mechs come in three hulls: a box, a dome and a wedge
            const int hull = HasBand(_l) ? _l.variant % 3 : 0;
            if (hull == 1)
                Oval(p, 80, 78, 44, 34, _l.main, 3);
            else if (hull == 2)
                Poly(p, {{30, 44}, {130, 44}, {112, 108}, {48, 108}}, _l.main, 3);
            else
                Box(p, 40, 46, 80, 62, 14, _l.main, 3);
            Box(p, 66, 54, 40, 24, 8, _l.second, 2);
            if (HasBand(_l)) Box(p, 42, 86, 76, 10, 3, _l.band, 1.5f);
            p.FillRect(72, 60, 26, 5, Color(1, 1, 1, 0.5f));
            Oval(p, 40, 66, 14, 14, _l.metal, 2);
            if (_l.flags & kGlowEyes) p.FillCircle(94, 66, 5, Shade(_l.second, 0.5f));
            if (_l.flags & kSpikes)
                for (int i = 0; i < 3; ++i)
                    Poly(p, {{48 + i * 20.f, 48}, {56 + i * 20.f, 30}, {64 + i * 20.f, 48}}, _l.metal, 2);
            // The centre is on row 46, level with the top of the box hull, so the headgear rests
            // on the hull without a head under it.
            Headgear(p, 84, 46, 16, _l);
            r.hand = ToUnits(112, 84);
            r.legBack = LegSprite(_key + "/legB", Shade(legC, -0.15f), bootC, 46, 16, false);
            r.legFront = LegSprite(_key + "/legF", legC, bootC, 46, 16, false);
            r.legBackJoint = ToUnits(62, 104);
            r.legFrontJoint = ToUnits(96, 104);
            break;
        }
        HumanUpper(p, kCx, 70, _l);
        r.hand = ToUnits(103, 92);
        r.legBack = LegSprite(_key + "/legB", Shade(legC, -0.15f), Shade(bootC, -0.2f), 38, 12, false);
        r.legFront = LegSprite(_key + "/legF", legC, bootC, 38, 12, false);
        r.legBackJoint = ToUnits(72, 110);
        r.legFrontJoint = ToUnits(88, 110);
        break;
    }
    case BodyType::Beast:
        BeastBody(p, _l, Mount::None, 108);
        r.hand = ToUnits(132, 98);
        r.legBack = LegSprite(_key + "/legB", Shade(_l.main, -0.15f), Shade(_l.main, -0.45f), 34, 12, true);
        r.legFront = LegSprite(_key + "/legF", _l.main, Shade(_l.main, -0.45f), 34, 12, true);
        r.legBackJoint = ToUnits(56, 118);
        r.legFrontJoint = ToUnits(104, 118);
        break;
    case BodyType::Blob: {
        r.motion = Motion::Hop;
        float cy = 116;
        // The arms start 30 px from the middle, inside the body oval that is painted after them,
        // so the body hides where they join.
        if (_l.flags & kClaws) {
            for (int side = -1; side <= 1; side += 2) {
                Stick(p, {kCx + side * 30, cy}, {kCx + side * 52, cy - 28}, 8, _l.main, 2);
                Poly(p, {{kCx + side * 52 - 10, cy - 30}, {kCx + side * 60, cy - 50}, {kCx + side * 64, cy - 24}},
                     Shade(_l.main, 0.1f), 2);
            }
        }
        // Bulk stretches the blob sideways only. Its half height stays 32, so its underside stays
        // at row 148, close to the ground, for every bulk.
        Oval(p, kCx, cy, 44 * _l.bulk, 32, _l.main, 3);
        p.FillEllipse(kCx + 6, cy + 12, 30 * _l.bulk, 14, Shade(_l.main, 0.25f));
        if (_l.flags & kArmor) {
            Oval(p, kCx - 6, cy - 10, 38 * _l.bulk, 22, _l.second, 2.5f);
            p.DrawLine({kCx - 6, cy - 32}, {kCx - 6, cy + 10}, 2.5f, Ink());
        }
        if (_l.flags & kSpikes)
            for (int i = 0; i < 4; ++i)
                Poly(p,
                     {{kCx - 30 + i * 16.f, cy - 26}, {kCx - 24 + i * 16.f, cy - 46}, {kCx - 16 + i * 16.f, cy - 26}},
                     _l.metal, 2);
        Shine(p, kCx, cy, 40);
        Look eyes = _l;
        // The eyes come after shell, spikes and shine, so none of these can cover them.
        Eyes(p, kCx + 12, cy - 12, 6, eyes);
        p.FillEllipse(kCx + 24, cy + 6, 10, 4, Shade(_l.main, -0.5f));
        if (_l.flags & kHorns)
            Poly(p, {{kCx - 10, cy - 28}, {kCx - 20, cy - 52}, {kCx + 2, cy - 30}}, Hex(0xf1e6cf), 2);
        r.hand = ToUnits(118, 118);
        if (_l.weapon != Weapon::None) weaponOnBody = true;
        break;
    }
    case BodyType::Flyer: {
        r.motion = Motion::Fly;
        // The body is painted at its usual place on the canvas and the height is added later.
        // RestPicture lifts body, wing, weapon and badge by these 0.2 units, which is 20 px.
        r.flyHeight = 0.2f;
        float cy = 84;
        if (_l.mount == Mount::Eagle) {
            BeastBody(p, _l, Mount::Eagle, 100);
            Look rider = _l;
            // Without this the rider would get a pair of wings of their own on top of the bird's.
            rider.flags &= ~kWings;
            HumanUpper(p, 72, 56, rider, 0.8f);
            r.hand = ToUnits(94, 78);
        } else {
            if (_l.flags & kTail) Stick(p, {kCx - 30, cy + 4}, {kCx - 56, cy + 20}, 7, _l.main, 2);
            Oval(p, kCx, cy, 32 * _l.bulk, 26, _l.main, 3);
            p.FillEllipse(kCx + 4, cy + 10, 20 * _l.bulk, 10, Shade(_l.main, 0.25f));
            if (_l.flags & kArmor) Box(p, kCx - 20, cy - 22, 40, 12, 5, _l.metal, 2);
            Eyes(p, kCx + 12, cy - 6, 5, _l);
            // A plain flyer has a round body and no separate head, so just these two kinds of
            // headgear are painted; other values are ignored here.
            if (_l.head == Head::Antenna || _l.head == Head::Horns) {
                Look h = _l;
                Headgear(p, kCx + 6, cy - 6, 18, h);
            }
            r.hand = ToUnits(104, 104);
        }
        Painter w(80, 56);
        Poly(w, {{6, 46}, {30, 6}, {52, 14}, {76, 4}, {64, 30}, {70, 40}, {40, 50}}, Shade(_l.second, 0.1f), 2.5f);
        w.DrawLine({12, 44}, {48, 16}, 2, Shade(_l.second, -0.3f));
        // This pivot is 6 px from the left and 10 px from the bottom of an 80 by 56 canvas, which
        // is the point (6, 46), the first corner of the wing. The wing thus turns about its root,
        // and moving that corner means changing the pivot as well.
        r.wing = w.ToSprite(_key + "/wing", {6.0f / 80, 10.0f / 56});
        // Eagle and plain flyer share this joint. cy is 84 for both here, even though the eagle's
        // trunk is painted at row 100, so the wing root is at row 74.
        r.wingJoint = ToUnits(76, cy - 10);
        break;
    }
    case BodyType::Bot:
    case BodyType::Vehicle: {
        r.motion = Motion::Roll;
        bool vehicle = _l.body == BodyType::Vehicle;
        if (vehicle) {
            Box(p, 34, 104, 92, 20, 8, _l.main, 3);
            Poly(p, {{40, 104}, {120, 104}, {108, 88}, {52, 92}}, _l.second, 2);
            Look rider = _l;
            HumanUpper(p, 76, 56, rider, 0.85f);
            r.hand = ToUnits(100, 82);
            r.twoWheels = true;
            r.wheelA = ToUnits(46, 128);
            r.wheelB = ToUnits(116, 128);
        } else {
            // The slab is painted before the hull, which covers it up to column 114; the last 6 px
            // stay visible as a shield in front.
            if (_l.flags & kShield) Box(p, 106, 60, 14, 60, 6, _l.second, 2);
            // Top and height change by the same amount, so the lower edge stays at row 128 above
            // the wheel. Bulk 1 starts the hull at row 52 and bulk 2 at row 46.
            Box(p, 46, 58 - 6 * _l.bulk, 68, 70 + 6 * _l.bulk, 14, _l.main, 3);
            Box(p, 62, 70, 42, 22, 8, Hex(0x1f2a33), 2);
            if (_l.flags & kGlowEyes) {
                p.FillCircle(76, 81, 6, _l.second.WithAlpha(0.5f));
                p.FillCircle(76, 81, 3.5f, _l.second);
                p.FillCircle(92, 81, 3.5f, _l.second);
            } else {
                p.FillRect(68, 78, 30, 6, Hex(0x6ee7ff));
            }
            p.FillRect(52, 104, 56, 6, _l.metal);
            if (HasBand(_l)) Box(p, 48, 94, 64, 9, 3, _l.band, 1.5f);
            Headgear(p, 80, 60, 16, _l);
            r.hand = ToUnits(112, 104);
            // A bot rolls on one central wheel. wheelB is not set in this branch, and RestPicture
            // reads it only if twoWheels is on.
            r.wheelA = ToUnits(80, 132);
        }
        Painter wh(40, 40);
        Oval(wh, 20, 20, 15, 15, Hex(0x2b2f36), 2);
        wh.FillCircle(20, 20, 7, _l.metal);
        // The bar across the hub breaks the round symmetry, so the turning of the wheel can be
        // seen.
        wh.FillRect(18, 6, 4, 28, Shade(_l.metal, -0.3f));
        r.wheel = wh.ToSprite(_key + "/wheel");
        break;
    }
    case BodyType::Crawler: {
        float cy = 112;
        Oval(p, kCx, cy, 36 * _l.bulk, 22, _l.main, 3);
        p.FillEllipse(kCx - 4, cy - 8, 24 * _l.bulk, 9, Shade(_l.main, 0.25f));
        if (_l.flags & kArmor) Box(p, kCx - 26, cy - 24, 52, 14, 6, _l.metal, 2);
        Eyes(p, kCx + 18, cy - 2, 4.5f, _l);
        r.hand = ToUnits(112, 108);
        // One sprite holds two bent legs, and it is used at both joints, which gives the crawler
        // four. The upper ends are at row 4 and the feet at row 36; with the pivot 2 px from the
        // top and the joint at row 114, the feet come to row 148.
        Painter lg(56, 40);
        for (int i = 0; i < 2; ++i) {
            float x = 8 + i * 26.f;
            Stick(lg, {x + 10, 4}, {x, 18}, 4, Shade(_l.main, -0.3f), 1.5f);
            Stick(lg, {x, 18}, {x + 6, 36}, 4, Shade(_l.main, -0.3f), 1.5f);
        }
        r.legBack = lg.ToSprite(_key + "/legs", {0.5f, 1.0f - 2.0f / 40});
        r.legFront = r.legBack;
        r.legBackJoint = ToUnits(62, 114);
        r.legFrontJoint = ToUnits(100, 114);
        break;
    }
    case BodyType::Ghost: {
        r.motion = Motion::Float;
        r.flyHeight = 0.1f;
        Color c = _l.main;
        std::vector<Vector2> pts;
        // The points run over the top from left to right, because angles from pi to 2 pi have a
        // negative sine, which is up here. They start at (46, 80), pass (80, 38) and end at (114,
        // 80).
        for (int i = 0; i <= 16; ++i) {
            float a = kPi + kPi * i / 16;
            pts.push_back({kCx + 34 * std::cos(a), 80 + 42 * std::sin(a)});
        }
        // The hem continues from the right side back to the left, so the outline does not cross
        // itself. Its seven points alternate between rows 134 and 118 and make the ragged edge.
        for (int i = 0; i <= 6; ++i)
            pts.push_back({kCx + 34 - i * 68 / 6.0f, 128 + (i % 2 ? -10.f : 6.f)});
        Poly(p, pts, c, 3);
        // Headgear comes before the eyes because the hood case fills the face again and would
        // cover them. Other kinds of headgear are not painted on a ghost.
        if (_l.head == Head::Hood || _l.head == Head::Crown || _l.head == Head::Helmet) {
            Look h = _l;
            Headgear(p, kCx + 4, 64, 22, h);
        }
        Eyes(p, kCx + 6, 70, 6, _l);
        r.hand = ToUnits(110, 96);
        break;
    }
    // Nothing is painted for a structure, yet the code below still makes a body sprite from the
    // blank canvas.
    case BodyType::Structure:
        break;
    }
    // big enough that its number reads on a figure about 70 px tall
    if (_l.badge >= 0) {
        // Zero is a valid badge and a negative value means none. The badge is a sprite of its own,
        // placed 42 px behind the figure's middle and 28 px above the ground.
        Painter b(36, 36);
        Badge(b, 18, 18, 16, _l.badge, _l.badgeColor);
        r.badge = b.ToSprite(_key + "/badge");
        r.badgeAt = ToUnits(38, 122);
    }
    if (_l.flags & kCrownAura) {
        // The aura uses a canvas of the same size and the same pivot as the body, so placing both
        // at one point lines them up. Its colour fades to zero alpha at the rim, which leaves no
        // visible edge.
        Painter g(kCanvas, kCanvas);
        g.GradientCircle(kCx, 84, 78, _l.second.WithAlpha(0.45f), _l.second.WithAlpha(0));
        r.glow = g.ToSprite(_key + "/glow", pivot);
    }
    // The branches above paint into p until here, so the body has to be turned into a sprite after
    // the switch.
    r.body = p.ToSprite(_key + "/body", pivot);
    // Bare hands and tusks get no sprite: weapon stays null, and the resting value and muzzle
    // point keep their defaults.
    if (_l.weapon != Weapon::None && _l.weapon != Weapon::Tusk) {
        Painter w(120, 120);
        PaintWeapon(w, _l.weapon, _l);
        r.weapon = w.ToSprite(_key + "/weapon");
        r.weaponRest = r.style == WeaponStyle::Aim ? 0 : -12;
        // Shots start 50 px in front of the hand and 4 px above it. For cast weapons the next line
        // moves the point to 50 px above the hand, near a staff's orb, whose centre at row 12 is
        // 48 px above the grip.
        r.muzzle = r.hand + Vector2(0.5f, 0.04f);
        if (r.style == WeaponStyle::Cast) r.muzzle = r.hand + Vector2(-0.02f, 0.5f);
    }
    (void)weaponOnBody;
    return r;
}

// Draws a sprite into an RGBA buffer so that its pivot lands on (_px, _py). _dst must hold at
// least _dw * _dh * 4 bytes with colour not multiplied by alpha. It reads four neighbours per
// pixel, which suits scales near 1 or larger; at 0.25 it would step over half of the source
// columns and rows.
void Blit(std::vector<uint8_t>& _dst, int _dw, int _dh, const engine::Sprite& _src, float _px, float _py, float _scale,
          Color _tint) {
    if (_src.width <= 0 || _src.height <= 0 || _scale <= 0) return;
    const std::vector<uint8_t>& src = _src.Pixels();
    float w = _src.width * _scale, h = _src.height * _scale;
    // The pivot counts y from the bottom while rows count from the top, hence 1 - pivot.y. A body
    // sprite with pivot 0.0625 and height 160 starts 150 rows above _py.
    float left = _px - _src.pivot.x * w, top = _py - (1 - _src.pivot.y) * h;
    // The range is cut to the target, so a sprite that lies partly outside is clipped, and one
    // entirely outside gives an empty loop.
    int x0 = std::max(0, static_cast<int>(std::floor(left))), x1 = std::min(_dw, static_cast<int>(std::ceil(left + w)));
    int y0 = std::max(0, static_cast<int>(std::floor(top))), y1 = std::min(_dh, static_cast<int>(std::ceil(top + h)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Pixel centres are at half coordinates, so 0.5 is added before scaling back and taken
            // off after. At scale 1 with left = 10, column 12 reads source 2 exactly; with left =
            // 10.5 it reads 1.5, an even mix of columns 1 and 2.
            float sx = (x + 0.5f - left) / _scale - 0.5f, sy = (y + 0.5f - top) / _scale - 0.5f;
            // floor is needed for the left and top edges: -0.3 has to become -1, while a plain
            // cast would give 0 and a negative weight.
            int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
            float fx = sx - ix, fy = sy - iy;
            float acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                int qx = ix + (k & 1), qy = iy + (k >> 1);
                float wgt = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy);
                // Neighbours outside the sprite add nothing and the weights are not rescaled, so
                // the border fades out instead of repeating its last pixel.
                if (qx < 0 || qy < 0 || qx >= _src.width || qy >= _src.height || wgt <= 0) continue;
                const uint8_t* s = &src[(static_cast<size_t>(qy) * _src.width + qx) * 4];
                // Colours are weighted by alpha as well as by distance. Otherwise the stored
                // colour of fully transparent pixels would bleed into the edges of the sprite.
                float a = s[3] / 255.0f * wgt;
                acc[0] += s[0] / 255.0f * a;
                acc[1] += s[1] / 255.0f * a;
                acc[2] += s[2] / 255.0f * a;
                acc[3] += a;
            }
            float sa = acc[3] * _tint.a;
            // Besides saving work, this protects the two divisions below: past this line both
            // acc[3] and oa are above zero.
            if (sa <= 0.002f) continue;
            float sr = acc[0] / acc[3] * _tint.r, sg = acc[1] / acc[3] * _tint.g, sb = acc[2] / acc[3] * _tint.b;
            uint8_t* d = &_dst[(static_cast<size_t>(y) * _dw + x) * 4];
            // Source-over blending for colour that is not premultiplied. With sa = 0.5 and da =
            // 0.5 the result has alpha 0.75; a source channel of 1 over 0 gives 0.5 / 0.75 =
            // 0.667, stored as 170.
            float da = d[3] / 255.0f, oa = sa + da * (1 - sa);
            auto mix = [&](float _s, uint8_t _d) {
                float v = (_s * sa + _d / 255.0f * da * (1 - sa)) / oa;
                return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            d[0] = mix(sr, d[0]);
            d[1] = mix(sg, d[1]);
            d[2] = mix(sb, d[2]);
            d[3] = static_cast<uint8_t>(std::lround(std::clamp(oa, 0.0f, 1.0f) * 255));
        }
    }
}

// Makes a smaller copy that keeps its size in units, because the pixels per unit shrink by the
// same factor.
SpritePtr Resampled(const SpritePtr& _src, float _k) {
    // There is nothing to shrink in these cases and the source pointer itself comes back, null
    // included. Callers must therefore not assume that they own a fresh copy.
    if (!_src || _k >= 1 || _k <= 0 || _src->width <= 0 || _src->height <= 0) return _src;
    auto s = std::make_shared<engine::Sprite>();
    s->name = _src->name;
    s->width = std::max(1, static_cast<int>(std::ceil(_src->width * _k)));
    s->height = std::max(1, static_cast<int>(std::ceil(_src->height * _k)));
    s->pixels.assign(static_cast<size_t>(s->width) * s->height * 4, 0);
    // the pivot keeps its place in the picture, so joints and feet stay where they were
    const float px = _src->pivot.x * _src->width * _k, py = (1 - _src->pivot.y) * _src->height * _k;
    // Rounding the size up changes the proportions, so the pivot is worked out again from its
    // pixel position. A width of 50 at 0.25 gives 13 px; a pivot of 0.5 lies at 6.25 px and
    // becomes 6.25 / 13 = 0.481.
    s->pivot = {px / s->width, 1 - py / s->height};
    s->pixelsPerUnit = _src->pixelsPerUnit * _k;
    s->version = 1;
    // box filter: each new pixel averages the old ones it covers (alpha-weighted), so thin outlines survive
    const std::vector<uint8_t>& src = _src->Pixels();
    const float left = px - _src->pivot.x * _src->width * _k, top = py - (1 - _src->pivot.y) * _src->height * _k;
    // One tap more than the covered source pixels keeps the step between taps below one source
    // pixel, so none is skipped. At 0.25 there are 5 taps over 4 pixels; for the first column they
    // read 0, 1, 2, 2 and 3.
    const int taps = static_cast<int>(std::ceil(1 / _k)) + 1;
    for (int y = 0; y < s->height; ++y) {
        for (int x = 0; x < s->width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int j = 0; j < taps; ++j) {
                for (int i = 0; i < taps; ++i) {
                    int sx = static_cast<int>(std::floor((x + (i + 0.5f) / taps - left) / _k));
                    int sy = static_cast<int>(std::floor((y + (j + 0.5f) / taps - top) / _k));
                    if (sx < 0 || sy < 0 || sx >= _src->width || sy >= _src->height) continue;
                    const uint8_t* q = &src[(static_cast<size_t>(sy) * _src->width + sx) * 4];
                    float a = q[3] / 255.0f;
                    acc[0] += q[0] * a, acc[1] += q[1] * a, acc[2] += q[2] * a, acc[3] += a;
                }
            }
            // A fully transparent spot stays at the zeros from assign, and the division by acc[3]
            // is avoided.
            if (acc[3] <= 0) continue;
            uint8_t* d = &s->pixels[(static_cast<size_t>(y) * s->width + x) * 4];
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>(std::lround(std::clamp(acc[c] / acc[3], 0.0f, 255.0f)));
            // The divisor counts the taps that fell outside the source too, so a half-covered
            // border turns translucent. In the example of 50 px at 0.25, 2 of 5 columns of taps
            // hit the source in the last column, and an opaque picture gets alpha 102 there.
            d[3] = static_cast<uint8_t>(std::lround(std::clamp(acc[3] / (taps * taps) * 255, 0.0f, 255.0f)));
        }
    }
    return s;
}

// Copies the painted background into a new sprite and then lets the callback draw straight into
// that sprite's pixels. _bg stays unchanged. The callback gets the vector by reference and must
// keep its size, since width and height are already set.
SpritePtr PainterWithParts(const Painter& _bg, const std::string& _name, Vector2 _pivot,
                           const std::function<void(std::vector<uint8_t>&, int, int)>& _blits) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = _name;
    s->width = _bg.width();
    s->height = _bg.height();
    s->pixels = _bg.pixels();
    s->pivot = _pivot;
    s->version = 1;
    // An empty function is allowed and leaves just the background.
    if (_blits) _blits(s->pixels, s->width, s->height);
    return s;
}

// Stacks the parts of a rig in their resting places. It needs a body sprite, while the other parts
// are optional. Turning and scaling are left out: weaponRest and the rig's scale are not used
// here.
SpritePtr RestPicture(const Rig& _r, const std::string& _name) {
    Painter bg(kCanvas + 40, kCanvas + 20);
    // The canvas is 40 px wider and 20 px taller than the one for bodies, and the origin moves by
    // (20, 10). The human hand at (0.23, 0.58) comes to (123, 102), its old pixel (103, 92) plus
    // that shift.
    float ox = kCx + 20, oy = kGround + 10;
    auto at = [&](Vector2 _u) { return Vector2{ox + _u.x * 100, oy - _u.y * 100}; };
    // Capturing by reference works because PainterWithParts runs the callback before it returns,
    // while at, ox, oy and the rig are still alive.
    return PainterWithParts(bg, _name, {0.5f, 10.0f / (kCanvas + 20)}, [&](std::vector<uint8_t>& _d, int _w, int _h) {
        // The flying height is added to wing, body, weapon and badge. A part that should rise with
        // the body needs it too, or the two will drift apart.
        Vector2 fly{0, _r.flyHeight};
        if (_r.wing) {
            Vector2 q = at(_r.wingJoint + fly);
            // The wing goes down first, behind everything else, and the tint darkens it a little
            // against the body.
            Blit(_d, _w, _h, *_r.wing, q.x, q.y, 1, Color(0.8f, 0.8f, 0.85f, 1));
        }
        if (_r.glow) Blit(_d, _w, _h, *_r.glow, ox, oy, 1);
        // Legs and wheels come before the body so that its lower edge hides the joints.
        if (_r.legBack) {
            Vector2 q = at(_r.legBackJoint);
            Blit(_d, _w, _h, *_r.legBack, q.x, q.y, 1);
        }
        if (_r.legFront && _r.legFront != _r.legBack) {
            Vector2 q = at(_r.legFrontJoint);
            Blit(_d, _w, _h, *_r.legFront, q.x, q.y, 1);
        } else if (_r.legFront) {
            Vector2 q = at(_r.legFrontJoint);
            Blit(_d, _w, _h, *_r.legFront, q.x, q.y, 1);
        }
        if (_r.wheel) {
            Vector2 q = at(_r.wheelA);
            Blit(_d, _w, _h, *_r.wheel, q.x, q.y, 1);
            if (_r.twoWheels) {
                q = at(_r.wheelB);
                Blit(_d, _w, _h, *_r.wheel, q.x, q.y, 1);
            }
        }
        Vector2 b = at(fly);
        Blit(_d, _w, _h, *_r.body, b.x, b.y, 1);
        // The weapon follows the body, so the hand painted on it appears in front of the torso and
        // its shield.
        if (_r.weapon) {
            Vector2 q = at(_r.hand + fly);
            Blit(_d, _w, _h, *_r.weapon, q.x, q.y, 1);
        }
        // Last of all, so that no other part can cover the number.
        if (_r.badge) {
            Vector2 q = at(_r.badgeAt + fly);
            Blit(_d, _w, _h, *_r.badge, q.x, q.y, 1);
        }
    });
}

} // namespace content::art
