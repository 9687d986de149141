/*
 * Draws small symbols such as potions, shields, weapons and buildings straight into a painter the
 * caller passes in, so a symbol can stand alone or sit inside a larger picture. PaintSym picks the
 * drawing by kind; two helpers hold the flask and the shield that several kinds share, and two
 * kinds call PaintSym again for a smaller symbol on top. Shapes are placed as fractions of _r
 * around (_cx, _cy), with y growing downwards. Later calls paint over earlier ones, so the order
 * of calls within a symbol is part of the picture. Nothing is kept between calls except what is
 * already on the painter.
 */
#include <cmath>
#include "content/art/ArtKit.h"

namespace content::art {

namespace {
// Paints neck, glass bulb, liquid and shine in that order, so the liquid lies on the glass and the
// shine on both. _fill is meant for 0 to 1: it scales only the height of the liquid, not its
// width.
void Flask(Painter& _p, float _cx, float _cy, float _r, Color _liquid, float _fill) {
    Box(_p, _cx - _r * 0.16f, _cy - _r * 0.85f, _r * 0.32f, _r * 0.4f, 2, Hex(0xdfe9ee), 2);
    Oval(_p, _cx, _cy + _r * 0.15f, _r * 0.58f, _r * 0.58f, Hex(0xdfe9ee, 0.9f), 2.5f);
    // The centre sinks as _fill drops, so a part-filled flask holds its liquid near the bottom. At
    // 0.5 the centre is 0.295r below _cy and the half height 0.25r, giving a span from 0.045r to
    // 0.545r; at 1.0 it runs from -0.35r to 0.65r, still inside the bulb, which ends at 0.73r.
    _p.FillEllipse(_cx, _cy + _r * 0.15f + _r * 0.58f * (1 - _fill) * 0.5f, _r * 0.5f, _r * 0.5f * _fill, _liquid);
    Shine(_p, _cx, _cy + _r * 0.1f, _r * 0.5f);
}
void ShieldShape(Painter& _p, float _cx, float _cy, float _r, Color _c) {
    Poly(_p,
         {{_cx - _r * 0.65f, _cy - _r * 0.7f},
          {_cx + _r * 0.65f, _cy - _r * 0.7f},
          {_cx + _r * 0.6f, _cy},
          {_cx, _cy + _r * 0.8f},
          {_cx - _r * 0.6f, _cy}},
         _c, 2.5f);
    // A see-through white over the left half only, inset from the edge, so the shield's own colour
    // shows through and the outline stays visible.
    _p.FillPolygon(
        {{_cx - _r * 0.4f, _cy - _r * 0.5f}, {_cx, _cy - _r * 0.5f}, {_cx, _cy + _r * 0.5f}, {_cx - _r * 0.4f, _cy}},
        Color(1, 1, 1, 0.3f));
}
} // namespace

// _t multiplies only the colours that go through tint(). Parts given a plain Hex, Ink or Color
// keep their look, so a _t with low alpha does not fade a whole symbol: the sword's blade, for
// one, stays solid. Many outline widths and corner sizes are fixed numbers, so they weigh more as
// _r gets smaller. A value with no case paints nothing.
void PaintSym(Painter& _p, Sym _s, float _cx, float _cy, float _r, Color _t) {
    // Multiplies channel by channel, alpha included: white at full alpha leaves the colour as it
    // is, and a red of 0.5 halves its red.
    auto tint = [&](uint32_t _hex) {
        Color c = Hex(_hex);
        return Color(c.r * _t.r, c.g * _t.g, c.b * _t.b, c.a * _t.a);
    };
    switch (_s) {
    case Sym::Potion:
        // The three potions share one flask and differ by fill, 0.5, 0.75 and 1.0; the last also
        // has a pinker liquid.
        Flask(_p, _cx, _cy, _r, tint(0xe0364a), 0.5f);
        break;
    case Sym::Potion2:
        Flask(_p, _cx, _cy, _r, tint(0xe0364a), 0.75f);
        break;
    case Sym::Potion3:
        Flask(_p, _cx, _cy, _r, tint(0xff5a8a), 1.0f);
        break;
    case Sym::Shield:
        ShieldShape(_p, _cx, _cy, _r, tint(0x3a8ae0));
        break;
    case Sym::ShieldPotion:
        ShieldShape(_p, _cx, _cy, _r, tint(0x3ad08a));
        // Passes on the original _t, not a tinted colour, so the tint is applied just once to the
        // plus. The nesting ends there, as Plus does not call PaintSym.
        PaintSym(_p, Sym::Plus, _cx, _cy - _r * 0.05f, _r * 0.4f, _t);
        break;
    case Sym::Sword:
        Poly(_p,
             {{_cx - _r * 0.12f, _cy + _r * 0.3f},
              {_cx + _r * 0.12f, _cy + _r * 0.3f},
              {_cx + _r * 0.1f, _cy - _r * 0.7f},
              {_cx, _cy - _r * 0.9f},
              {_cx - _r * 0.1f, _cy - _r * 0.7f}},
             Hex(0xe6ebf0), 2);
        // The guard starts at 0.3r, where the blade ends, and is painted after it to cover the
        // joint. It is the only part of the sword that takes the tint.
        Box(_p, _cx - _r * 0.4f, _cy + _r * 0.3f, _r * 0.8f, _r * 0.14f, 2, tint(0xe1b23a), 2);
        Stick(_p, {_cx, _cy + _r * 0.45f}, {_cx, _cy + _r * 0.8f}, _r * 0.16f, Hex(0x6a3a22), 1.5f);
        break;
    case Sym::DeathBall:
        // The glow goes first and reaches 0.9r; the ball then covers the middle out to 0.55r,
        // leaving the glow as a ring around it.
        _p.GradientCircle(_cx, _cy, _r * 0.9f, tint(0xb06aff), Hex(0x3a1a5a, 0));
        Oval(_p, _cx, _cy, _r * 0.55f, _r * 0.55f, tint(0x4a1a7a), 2.5f);
        PaintSym(_p, Sym::Skull, _cx, _cy, _r * 0.4f, _t);
        break;
    case Sym::Skull:
        Oval(_p, _cx, _cy - _r * 0.1f, _r * 0.7f, _r * 0.62f, Hex(0xf3ecd8), 1.5f);
        // The jaw starts at 0.3r while the head reaches down to 0.52r, so the two overlap and the
        // jaw hides the head's lower edge between them.
        _p.FillRect(_cx - _r * 0.35f, _cy + _r * 0.3f, _r * 0.7f, _r * 0.35f, Hex(0xf3ecd8));
        _p.FillCircle(_cx - _r * 0.28f, _cy - _r * 0.1f, _r * 0.18f, Ink());
        _p.FillCircle(_cx + _r * 0.28f, _cy - _r * 0.1f, _r * 0.18f, Ink());
        break;
    case Sym::Bomb:
        Oval(_p, _cx - _r * 0.1f, _cy + _r * 0.1f, _r * 0.6f, _r * 0.6f, tint(0x2f3540), 2.5f);
        Shine(_p, _cx - _r * 0.1f, _cy + _r * 0.1f, _r * 0.6f);
        // The body is shifted down and left to make room for the fuse, which starts about 0.6r
        // from the body's centre, right on its rim. Moving or resizing the body means moving this
        // start too.
        Stick(_p, {_cx + _r * 0.3f, _cy - _r * 0.35f}, {_cx + _r * 0.55f, _cy - _r * 0.7f}, 3, Hex(0xc9a46b), 1);
        _p.FillPolygon(StarPts(_cx + _r * 0.6f, _cy - _r * 0.75f, _r * 0.25f, _r * 0.1f, 6), Hex(0xffd84a));
        break;
    case Sym::Fire:
        // The last point lies inside the line from the left corner to the tip and cuts a notch
        // into the flame. The outline is therefore concave, as the stars are, and FillPolygon has
        // to cope with that.
        _p.FillPolygon({{_cx, _cy - _r * 0.9f},
                        {_cx + _r * 0.6f, _cy},
                        {_cx + _r * 0.45f, _cy + _r * 0.6f},
                        {_cx - _r * 0.45f, _cy + _r * 0.6f},
                        {_cx - _r * 0.6f, _cy},
                        {_cx - _r * 0.2f, _cy - _r * 0.3f}},
                       tint(0xff6a1a));
        _p.FillEllipse(_cx, _cy + _r * 0.25f, _r * 0.3f, _r * 0.4f, tint(0xffe066));
        break;
    case Sym::Ice:
        for (int i = 0; i < 3; ++i) {
            // Each stick runs through the centre to both sides, so three of them at 0, 60 and 120
            // degrees give all six arms.
            float a = i * kPi / 3;
            Vector2 d{std::cos(a) * _r * 0.85f, std::sin(a) * _r * 0.85f};
            Stick(_p, {_cx - d.x, _cy - d.y}, {_cx + d.x, _cy + d.y}, _r * 0.14f, tint(0xbfefff), 1.5f);
        }
        _p.FillCircle(_cx, _cy, _r * 0.2f, Color(1, 1, 1, 1));
        break;
    case Sym::Bolt:
        Poly(_p,
             {{_cx + _r * 0.15f, _cy - _r * 0.9f},
              {_cx - _r * 0.5f, _cy + _r * 0.1f},
              {_cx - _r * 0.02f, _cy + _r * 0.1f},
              {_cx - _r * 0.2f, _cy + _r * 0.9f},
              {_cx + _r * 0.5f, _cy - _r * 0.15f},
              {_cx + _r * 0.02f, _cy - _r * 0.15f}},
             tint(0xffe23a), 2);
        break;
    case Sym::Spiral:
        for (int i = 0; i < 40; ++i) {
            // Each piece ends at the angle and radius where the next begins, so the line has no
            // gaps. Forty steps of 0.4 radians make 16 radians, about two and a half turns, while
            // the radius grows from 0.05r to 0.85r.
            float a0 = i * 0.4f, a1 = (i + 1) * 0.4f, r0 = _r * 0.05f + i * _r * 0.02f, r1 = r0 + _r * 0.02f;
            _p.DrawLine({_cx + std::cos(a0) * r0, _cy + std::sin(a0) * r0},
                        {_cx + std::cos(a1) * r1, _cy + std::sin(a1) * r1}, _r * 0.12f, tint(0xff5ac0));
        }
        break;
    case Sym::Plus:
        Box(_p, _cx - _r * 0.22f, _cy - _r * 0.7f, _r * 0.44f, _r * 1.4f, _r * 0.1f, tint(0x3ad05a), 2);
        Box(_p, _cx - _r * 0.7f, _cy - _r * 0.22f, _r * 1.4f, _r * 0.44f, _r * 0.1f, tint(0x3ad05a), 2);
        // The second bar lies across the first with its outline. This square in the same colour
        // goes over the crossing to join them, and at 0.2r each way it stays just within the bars'
        // 0.22r.
        _p.FillRect(_cx - _r * 0.2f, _cy - _r * 0.2f, _r * 0.4f, _r * 0.4f, tint(0x3ad05a));
        break;
    case Sym::Coin:
        Oval(_p, _cx, _cy, _r * 0.8f, _r * 0.8f, tint(0xf2b531), 2.5f);
        _p.OutlineEllipse(_cx, _cy, _r * 0.6f, _r * 0.6f, 2.5f, Hex(0xc98a1a));
        _p.FillPolygon(StarPts(_cx, _cy, _r * 0.4f, _r * 0.18f, 5), Hex(0xffe27a));
        Shine(_p, _cx, _cy, _r * 0.8f);
        break;
    case Sym::Gem:
        Poly(_p,
             {{_cx - _r * 0.8f, _cy - _r * 0.25f},
              {_cx - _r * 0.45f, _cy - _r * 0.7f},
              {_cx + _r * 0.45f, _cy - _r * 0.7f},
              {_cx + _r * 0.8f, _cy - _r * 0.25f},
              {_cx, _cy + _r * 0.85f}},
             tint(0x3ad8ff), 2.5f);
        // The light and dark facets reuse corners of the body and meet at (0, -0.25r), so a change
        // to the body's points has to be repeated here.
        _p.FillPolygon(
            {{_cx - _r * 0.45f, _cy - _r * 0.7f}, {_cx, _cy - _r * 0.25f}, {_cx - _r * 0.8f, _cy - _r * 0.25f}},
            Color(1, 1, 1, 0.45f));
        _p.FillPolygon({{_cx, _cy - _r * 0.25f}, {_cx + _r * 0.8f, _cy - _r * 0.25f}, {_cx, _cy + _r * 0.85f}},
                       Color(0, 0.2f, 0.4f, 0.2f));
        break;
    case Sym::Ore:
        Poly(_p,
             {{_cx - _r * 0.75f, _cy + _r * 0.5f},
              {_cx - _r * 0.55f, _cy - _r * 0.3f},
              {_cx - _r * 0.1f, _cy - _r * 0.75f},
              {_cx + _r * 0.55f, _cy - _r * 0.45f},
              {_cx + _r * 0.8f, _cy + _r * 0.4f},
              {_cx + _r * 0.2f, _cy + _r * 0.75f}},
             tint(0x9a7ad0), 2.5f);
        _p.FillPolygon({{_cx - _r * 0.55f, _cy - _r * 0.3f}, {_cx - _r * 0.1f, _cy - _r * 0.75f}, {_cx, _cy}},
                       Color(1, 1, 1, 0.4f));
        break;
    case Sym::ArrowUp:
        Poly(_p,
             {{_cx, _cy - _r * 0.85f},
              {_cx + _r * 0.7f, _cy - _r * 0.05f},
              {_cx + _r * 0.28f, _cy - _r * 0.05f},
              {_cx + _r * 0.28f, _cy + _r * 0.8f},
              {_cx - _r * 0.28f, _cy + _r * 0.8f},
              {_cx - _r * 0.28f, _cy - _r * 0.05f},
              {_cx - _r * 0.7f, _cy - _r * 0.05f}},
             tint(0xff7a3a), 2.5f);
        break;
    case Sym::Heart:
        // Two circles and a triangle make the heart, without outlines, since those would show
        // where the parts overlap. The circles reach past the middle (0.42r against 0.35r), and
        // the triangle's upper corners lie almost on their rims, so no gap opens.
        _p.FillCircle(_cx - _r * 0.35f, _cy - _r * 0.2f, _r * 0.42f, tint(0xe0364a));
        _p.FillCircle(_cx + _r * 0.35f, _cy - _r * 0.2f, _r * 0.42f, tint(0xe0364a));
        _p.FillPolygon(
            {{_cx - _r * 0.75f, _cy - _r * 0.05f}, {_cx + _r * 0.75f, _cy - _r * 0.05f}, {_cx, _cy + _r * 0.8f}},
            tint(0xe0364a));
        Shine(_p, _cx - _r * 0.3f, _cy - _r * 0.15f, _r * 0.4f);
        break;
    case Sym::Lock:
        _p.OutlineEllipse(_cx, _cy - _r * 0.3f, _r * 0.4f, _r * 0.45f, _r * 0.16f, Hex(0x8a9099));
        // Painted after the shackle to hide its lower part: the ring reaches down to 0.15r, but
        // the body covers it from -0.2r on.
        Box(_p, _cx - _r * 0.6f, _cy - _r * 0.2f, _r * 1.2f, _r * 0.95f, _r * 0.15f, tint(0xf2b531), 2.5f);
        _p.FillCircle(_cx, _cy + _r * 0.2f, _r * 0.14f, Ink());
        _p.FillRect(_cx - _r * 0.05f, _cy + _r * 0.2f, _r * 0.1f, _r * 0.3f, Ink());
        break;
    case Sym::Hand:
        Box(_p, _cx - _r * 0.35f, _cy - _r * 0.1f, _r * 0.75f, _r * 0.8f, _r * 0.25f, tint(0xffe0c0), 2);
        // The finger ends at 0.05r, below the palm's top at -0.1r, so the two stay joined. With _r
        // = 20 the overlap is 3 and the fingertip is 17 above _cy.
        Box(_p, _cx - _r * 0.12f, _cy - _r * 0.85f, _r * 0.26f, _r * 0.9f, _r * 0.13f, tint(0xffe0c0), 2);
        break;
    case Sym::Star:
        Poly(_p, StarPts(_cx, _cy, _r * 0.9f, _r * 0.4f, 5), tint(0xffd84a), 2.5f);
        break;
    case Sym::Crown:
        Poly(_p,
             {{_cx - _r * 0.8f, _cy + _r * 0.5f},
              {_cx - _r * 0.85f, _cy - _r * 0.5f},
              {_cx - _r * 0.35f, _cy},
              {_cx, _cy - _r * 0.7f},
              {_cx + _r * 0.35f, _cy},
              {_cx + _r * 0.85f, _cy - _r * 0.5f},
              {_cx + _r * 0.8f, _cy + _r * 0.5f}},
             tint(0xf7c934), 2.5f);
        break;
    case Sym::Clock:
        Oval(_p, _cx, _cy, _r * 0.8f, _r * 0.8f, Hex(0xf4f1e8), 2.5f);
        _p.DrawLine({_cx, _cy}, {_cx, _cy - _r * 0.55f}, 3, tint(0x3a3a44));
        _p.DrawLine({_cx, _cy}, {_cx + _r * 0.4f, _cy + _r * 0.1f}, 3, tint(0x3a3a44));
        break;
    case Sym::Eye:
        Oval(_p, _cx, _cy, _r * 0.85f, _r * 0.5f, Hex(0xf4f1e8), 2.5f);
        _p.FillCircle(_cx, _cy, _r * 0.35f, tint(0x2f9e5a));
        _p.FillCircle(_cx, _cy, _r * 0.16f, Ink());
        break;
    case Sym::Crit:
        Poly(_p, StarPts(_cx, _cy, _r * 0.9f, _r * 0.45f, 8), tint(0xff4a2a), 2.5f);
        _p.FillPolygon(StarPts(_cx, _cy, _r * 0.5f, _r * 0.25f, 8), Hex(0xffe066));
        break;
    case Sym::Wind:
        // i % 2 makes the middle gust longer: the right ends fall at 0.3r, 0.5r and 0.3r.
        for (int i = 0; i < 3; ++i)
            Stick(_p, {_cx - _r * 0.7f, _cy - _r * 0.4f + i * _r * 0.4f},
                  {_cx + _r * (0.3f + 0.2f * (i % 2)), _cy - _r * 0.4f + i * _r * 0.4f}, _r * 0.14f, tint(0x9affd0),
                  1.5f);
        break;
    case Sym::Magnet:
        _p.OutlineEllipse(_cx, _cy - _r * 0.1f, _r * 0.55f, _r * 0.55f, _r * 0.3f, tint(0xe0364a));
        _p.FillRect(_cx - _r * 0.8f, _cy - _r * 0.1f, _r * 1.6f, _r * 0.9f, Color::clear());
        // The legs are 0.3r wide and centred 0.55r from the middle, matching the arc's line width
        // and radius; change them together. The pale tips come later and end level with the legs
        // at 0.6r.
        Box(_p, _cx - _r * 0.7f, _cy - _r * 0.1f, _r * 0.3f, _r * 0.7f, 2, tint(0xe0364a), 2);
        Box(_p, _cx + _r * 0.4f, _cy - _r * 0.1f, _r * 0.3f, _r * 0.7f, 2, tint(0xe0364a), 2);
        _p.FillRect(_cx - _r * 0.7f, _cy + _r * 0.4f, _r * 0.3f, _r * 0.2f, Hex(0xdfe6ee));
        _p.FillRect(_cx + _r * 0.4f, _cy + _r * 0.4f, _r * 0.3f, _r * 0.2f, Hex(0xdfe6ee));
        break;
    case Sym::Barracks:
        Box(_p, _cx - _r * 0.75f, _cy - _r * 0.1f, _r * 1.5f, _r * 0.85f, 3, tint(0xb8702e), 2.5f);
        // The roof's base at -0.05r lies just below the wall's top at -0.1r, so painting it second
        // covers the wall's upper edge.
        Poly(_p, {{_cx - _r * 0.9f, _cy - _r * 0.05f}, {_cx, _cy - _r * 0.8f}, {_cx + _r * 0.9f, _cy - _r * 0.05f}},
             tint(0xc0392b), 2.5f);
        _p.FillRect(_cx - _r * 0.15f, _cy + _r * 0.3f, _r * 0.3f, _r * 0.45f, Ink());
        break;
    case Sym::Tent:
        Poly(_p, {{_cx - _r * 0.85f, _cy + _r * 0.7f}, {_cx, _cy - _r * 0.8f}, {_cx + _r * 0.85f, _cy + _r * 0.7f}},
             tint(0x6b8e3a), 2.5f);
        _p.FillPolygon({{_cx - _r * 0.2f, _cy + _r * 0.7f}, {_cx, _cy + _r * 0.1f}, {_cx + _r * 0.2f, _cy + _r * 0.7f}},
                       Ink());
        break;
    case Sym::Fist:
        Box(_p, _cx - _r * 0.55f, _cy - _r * 0.4f, _r * 1.1f, _r * 0.9f, _r * 0.3f, tint(0xf2c19a), 2.5f);
        for (int i = 1; i < 4; ++i)
            _p.DrawLine({_cx - _r * 0.55f + i * _r * 0.27f, _cy - _r * 0.4f}, {_cx - _r * 0.55f + i * _r * 0.27f, _cy},
                        2, Ink());
        break;
    }
}

} // namespace content::art
