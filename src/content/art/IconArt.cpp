/*
 * Paints its pictures in code and hands them out as cached sprites. The functions in content turn
 * an era, index or size into a cache key, a shape (name, size, pivot) and a maker; CachedLazy
 * takes all three and the maker runs at the first draw, so key and shape must be right before
 * anything is painted. Figure icons ask for a portrait, crop it with Trim, scale it into a tile
 * and blit it there. Skin pieces are reached through ArtSkin, which RegisterArt installs before it
 * registers the animation clips that portraits and scenes need.
 */
#include <cmath>
#include <map>
#include <optional>
#include "content/art/Art.h"
#include "content/art/UnitLooks.h"
#include <algorithm>
#include "engine/anim/AnimationClip.h"
#include "engine/util/Log.h"

// Icons by era, store pictures, tier symbols and the interface skin.
namespace content::art {

void RegisterEffectClips();

namespace {

// The opaque box of a sprite as a new sprite whose pivot is its bottom centre.
SpritePtr Trim(const SpritePtr& _s) {
    // Pixels are four bytes each, row by row with no padding, and the fourth byte is alpha. Alpha
    // of 8 or less counts as empty, so a faint soft edge does not widen the box.
    const std::vector<uint8_t>& px = _s->Pixels();
    // The box starts inside out, so the first opaque pixel sets all four sides, and x1 stays at -1
    // when there is none.
    int x0 = _s->width, y0 = _s->height, x1 = -1, y1 = -1;
    for (int y = 0; y < _s->height; ++y)
        for (int x = 0; x < _s->width; ++x)
            if (px[(size_t(y) * _s->width + x) * 4 + 3] > 8)
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    // A sprite with no opaque pixel is returned as it came, with its own size and pivot. Callers
    // divide by width and height, so the result must not be an empty box.
    if (x1 < x0) return _s;
    auto t = std::make_shared<engine::Sprite>();
    t->name = _s->name + "/trim";
    t->width = x1 - x0 + 1;
    t->height = y1 - y0 + 1;
    t->pivot = {0.5f, 0};
    t->version = 1;
    t->pixels.resize(size_t(t->width) * t->height * 4);
    // Copies the box one row at a time; each source row starts x0 pixels in, since the source is
    // usually wider than the result.
    for (int y = 0; y < t->height; ++y)
        std::copy_n(&px[(size_t(y + y0) * _s->width + x0) * 4], t->width * 4, &t->pixels[size_t(y) * t->width * 4]);
    return t;
}

// A square tile with the era's colours and a figure portrait fitted into it.
// Painted on its first draw: a scene holds many icons it may never show (store rows, hidden popups).
SpritePtr IconOf(const std::string& _key, std::function<SpritePtr()> _portrait, int _era, bool _special, int _badge,
                 Color _badgeColor) {
    // The maker copies every argument because it runs after IconOf has returned. The key is both
    // the cache key and the sprite's name, so two different pictures must not share one.
    return CachedLazy(_key, {_key, 128, 128}, [=] {
        const EraPalette& pal = Palette(_era);
        Painter p(128, 128);
        Color frame = _special ? Hex(0xf2c230) : Shade(pal.dark, 0.2f);
        Box(p, 4, 4, 120, 120, 18, frame, 2.5f);
        p.GradientRect(10, 10, 108, 108, 14, Shade(pal.sky, 0.2f), pal.ground);
        p.FillEllipse(64, 104, 40, 9, Color(0, 0, 0, 0.2f));
        // The portrait is asked for here, inside the maker, so an icon that is never drawn costs
        // no portrait either.
        SpritePtr por = Trim(_portrait());
        SpritePtr s = PainterWithParts(p, _key, {0.5f, 0.5f}, [&](std::vector<uint8_t>& _d, int _w, int _h) {
            // Fits the figure into 96 by 96 without distorting it, and never enlarges it more than
            // 1.6 times so tiny figures stay crisp. A 60 by 120 portrait gives min(1.6, 1.6, 0.8)
            // = 0.8 and is drawn 48 by 96.
            float scale = std::min(1.6f, std::min(96.0f / por->width, 96.0f / por->height));
            Blit(_d, _w, _h, *por, 64, 112, scale);
        });
        // A negative badge means no number.
        if (_badge < 0) return s;
        // The badge gets its own painter and is blitted last. Painted on p it would lie under the
        // figure, which is added when p becomes a sprite.
        Painter b(128, 128);
        Badge(b, 104, 104, 15, _badge, _badgeColor);
        // SpritePtr points to a const sprite. The cast shares the same object, so writing through
        // out also changes s, which is what gets returned; this must happen before the sprite
        // reaches the cache.
        auto out = std::const_pointer_cast<engine::Sprite>(s);
        Blit(out->pixels, 128, 128, *b.ToSprite("badge", {0.5f, 0.5f}), 64, 64, 1);
        return s;
    });
}

// Green for 'R', violet for 'S', and red for any other letter.
Color RoleBadge(char _role) { return _role == 'R' ? Hex(0x2f9e5a) : (_role == 'S' ? Hex(0x8a4ad0) : Hex(0xd0463a)); }

// The tile shared by relics, items and upgrades: a symbol on a coloured square, with a number in
// the corner when _badge is zero or more. Colours and badge are not part of the key by themselves,
// so the caller's key must differ wherever they do.
SpritePtr SymIcon(const std::string& _key, Sym _s, uint32_t _bg, Color _tint = Color(1, 1, 1, 1), int _badge = -1) {
    return CachedLazy(_key, {_key, 128, 128}, [=] {
        Painter p(128, 128);
        Color bg = Hex(_bg);
        Box(p, 6, 6, 116, 116, 22, bg, 3);
        p.GradientRect(12, 12, 104, 104, 18, Shade(bg, 0.3f), Shade(bg, -0.15f));
        PaintSym(p, _s, 64, 64, 40, _tint);
        if (_badge >= 0) Badge(p, 102, 102, 14, _badge, Hex(0x2a2230));
        return p.ToSprite(_key);
    });
}

void Landscape(Painter& _p, int _era, int _w, int _h, float _dark) {
    const EraPalette& pal = Palette(_era);
    // Painted back to front: sky, hills, ground, then the era's own shapes. Positions are
    // fractions of the width and height, so the scene keeps its layout at any size.
    _p.GradientRect(0, 0, _w, _h, 0, pal.sky, Shade(pal.sky, 0.4f));
    Color hill = Shade(pal.trim, -0.1f);
    _p.FillEllipse(_w * 0.25f, _h * 0.95f, _w * 0.45f, _h * 0.35f, hill);
    _p.FillEllipse(_w * 0.8f, _h, _w * 0.5f, _h * 0.42f, Shade(hill, -0.15f));
    _p.FillRect(0, _h * 0.82f, _w, _h * 0.18f, pal.ground);
    if (_era == 0) _p.FillCircle(_w * 0.8f, _h * 0.2f, _h * 0.1f, Hex(0xffe27a));
    if (_era == 1)
        for (int i = 0; i < 3; ++i)
            _p.FillRect(_w * (0.1f + i * 0.06f), _h * 0.45f, _w * 0.04f, _h * 0.4f, Hex(0x8a94a0));
    // Five blocks whose tops cycle through three heights: 0.35, 0.42, 0.49, 0.35 and 0.42 of the
    // picture. They are a full picture high, so they run past the bottom edge and cover the ground
    // where they stand.
    if (_era == 2)
        for (int i = 0; i < 5; ++i)
            _p.FillRect(_w * (0.05f + i * 0.09f), _h * (0.35f + 0.07f * (i % 3)), _w * 0.07f, _h, Hex(0x3a4450));
    // The veil goes last so that it dims everything above. StoreBackground passes 0 and darkens
    // its finished picture itself, because the figure is added later.
    if (_dark > 0) _p.FillRect(0, 0, _w, _h, Color(0.05f, 0.05f, 0.1f, _dark));
}

// In the order of the tier numbers. The names are part of the cache keys and sprite names in
// PvpTierPicture, which needs an entry here for each number below kTierCount.
const char* kTierNames[] = {"Bronze", "Silver", "Gold", "Platinum", "Diamond", "Master", "Challenger"};

// ---- interface skin ----
Color UiBase(UiColor _c) {
    // Indexed by the number of the UiColor, so the order here must follow the enum. A number
    // outside 0 to 5 gets the first colour.
    static const uint32_t kC[6] = {0x4cbf5a, 0x3a8ae0, 0xf29a2a, 0xe0463a, 0x9a5ae0, 0x8a9099};
    return Hex(kC[static_cast<int>(_c) < 0 || static_cast<int>(_c) > 5 ? 0 : static_cast<int>(_c)]);
}

// Panels and buttons are rounded boxes and vertical gradients: every column of a wide one's middle is the
// same. Such a picture is painted narrow, _ends columns at each side and one middle column, then the middle
// column is repeated; the corners and edges lie in the ends. _paint(p, w) paints at width w.
SpritePtr PaintWide(int _w, int _h, int _ends, const std::string& _name,
                    const std::function<void(Painter&, float)>& _paint) {
    // For a 200 by 80 button _ends is 40, so 81 columns are painted: 0 to 39 are the left end, 40
    // the middle and 41 to 80 the right end. The middle column then fills 40 to 159, and the right
    // end goes to 160 to 199.
    const int narrow = 2 * _ends + 1;
    // Too narrow to have a middle worth repeating, so it is painted directly at full width.
    if (_w <= narrow) {
        Painter p(_w, _h);
        _paint(p, static_cast<float>(_w));
        return p.ToSprite(_name);
    }
    Painter p(narrow, _h);
    // The painter must lay out its right side from the width it is given. Using the final width
    // here would push the right edge off the narrow canvas.
    _paint(p, static_cast<float>(narrow));
    auto s = std::make_shared<engine::Sprite>();
    s->name = _name;
    s->width = _w;
    s->height = _h;
    s->version = 1;
    s->pixels.resize(static_cast<size_t>(_w) * static_cast<size_t>(_h) * 4);
    const size_t endBytes = static_cast<size_t>(_ends) * 4;
    for (int y = 0; y < _h; ++y) {
        const uint8_t* from = &p.pixels()[static_cast<size_t>(y) * static_cast<size_t>(narrow) * 4];
        uint8_t* to = &s->pixels[static_cast<size_t>(y) * static_cast<size_t>(_w) * 4];
        std::copy_n(from, endBytes, to);
        const uint8_t* mid = from + endBytes;
        for (int x = _ends; x < _w - _ends; ++x)
            std::copy_n(mid, 4, to + static_cast<size_t>(x) * 4);
        // Skips the one middle pixel to reach the right end in the narrow row.
        std::copy_n(mid + 4, endBytes, to + static_cast<size_t>(_w - _ends) * 4);
    }
    return s;
}

SpritePtr MakeButton(int _w, int _h, UiColor _color, UiState _state) {
    Color c = _state == UiState::Disabled ? Hex(0x9a9aa0) : UiBase(_color);
    // Up, the face runs from y 1 to _h - 6; pressed, from 5 to _h - 2. Its height is _h - 7 both
    // ways (73 of 80), so pressing slides it down 4 pixels over the dark base instead of resizing
    // it.
    float r = std::min(_w, _h) * 0.3f, drop = _state == UiState::Pressed ? 2.f : 6.f;
    float top = _state == UiState::Pressed ? 5.f : 1.f;
    // The extra 16 columns cover the insets of the inner boxes, so that their corners also lie
    // wholly in the ends. A box inset further than that would have its curve smeared across the
    // middle. The lambda may capture by reference because PaintWide calls it before returning.
    return PaintWide(_w, _h, static_cast<int>(r) + 16, "Ui/button", [&](Painter& p, float w) {
        p.FillRoundedRect(1, 5, w - 2, _h - 6, r, Shade(c, -0.45f));
        p.FillRoundedRect(1, top, w - 2, _h - drop - top, r, Ink());
        p.GradientRect(4, top + 3, w - 8, _h - drop - top - 6, r - 3, Shade(c, 0.25f), Shade(c, -0.1f));
        p.FillRoundedRect(10, top + 6, w - 20, (_h - drop - top) * 0.25f, r * 0.5f, Color(1, 1, 1, 0.35f));
    });
}

SpritePtr MakePanel(int _w, int _h, PanelStyle _s) {
    // The corner radius is a fifth of the shorter side, reaching its limit of 24 at 120 pixels.
    float r = std::min(24.0f, std::min(_w, _h) * 0.2f);
    return PaintWide(_w, _h, static_cast<int>(r) + 16, "Ui/panel", [&](Painter& p, float w) {
        // Each style paints a full-size rim first and a smaller fill over it. There is no default,
        // so a value outside the four would leave the canvas unpainted.
        switch (_s) {
        case PanelStyle::Window:
            p.FillRoundedRect(0, 0, w, _h, r, Ink());
            p.GradientRect(4, 4, w - 8, _h - 8, r - 3, Hex(0xf7e7c4), Hex(0xe8cf9c));
            p.OutlineRect(10, 10, w - 20, _h - 20, r - 8, 2, Hex(0xc9a46b));
            break;
        case PanelStyle::Inner:
            p.FillRoundedRect(0, 0, w, _h, r, Hex(0xc9a46b, 0.6f));
            p.FillRoundedRect(3, 3, w - 6, _h - 6, r - 2, Hex(0xfff6e2));
            break;
        case PanelStyle::Dark:
            p.FillRoundedRect(0, 0, w, _h, r, Hex(0x151820, 0.9f));
            p.GradientRect(3, 3, w - 6, _h - 6, r - 2, Hex(0x3a4050, 0.95f), Hex(0x262a36, 0.95f));
            break;
        case PanelStyle::Paper:
            p.FillRoundedRect(0, 0, w, _h, r * 0.5f, Hex(0x8b6a35));
            p.FillRoundedRect(3, 3, w - 6, _h - 6, r * 0.4f, Hex(0xfdf3dc));
            break;
        }
    });
}

SpritePtr MakeLogo() {
    Painter p(640, 240);
    // a banner shield with two crossed swords and merge arrows: the game mark without letters
    Poly(p, {{40, 120}, {120, 70}, {520, 70}, {600, 120}, {520, 170}, {120, 170}}, Hex(0x3a8ae0), 5);
    p.GradientRect(130, 80, 380, 80, 30, Hex(0x6ab8ff), Hex(0x2a5ab0));
    // Six stars at x 160 to 480, 64 apart, alternating white and gold. The shield painted next
    // covers most of the middle two, at 288 and 352.
    for (int i = 0; i < 6; ++i)
        Poly(p, StarPts(160 + i * 64.f, 120, 22, 10, 5), i % 2 ? Hex(0xffd84a) : Hex(0xffffff), 3);
    Poly(p, {{320, 10}, {380, 40}, {370, 120}, {320, 160}, {270, 120}, {260, 40}}, Hex(0xf2c230), 5);
    p.FillPolygon({{320, 24}, {364, 46}, {356, 114}, {320, 144}}, Hex(0xffe27a));
    PaintSym(p, Sym::Magnet, 320, 84, 40, Color(1, 1, 1, 1));
    Poly(p, {{300, 170}, {340, 170}, {330, 230}, {310, 230}}, Hex(0xe0463a), 4);
    return p.ToSprite("Ui/logo");
}

// Paints a skin piece by name, at once and without caching, and returns null for an unknown name.
// Names, sizes and pivots here are repeated in NamedShape and the names again in UiSpriteNames, so
// a new or changed piece needs all three edited together.
SpritePtr Named(const std::string& _n) {
    if (_n == "title_logo") return MakeLogo();
    if (_n == "panel_window") return MakePanel(256, 256, PanelStyle::Window);
    if (_n == "panel_inner") return MakePanel(128, 128, PanelStyle::Inner);
    if (_n == "panel_dark") return MakePanel(256, 256, PanelStyle::Dark);
    if (_n == "panel_paper") return MakePanel(256, 256, PanelStyle::Paper);
    if (_n == "close") {
        Painter p(72, 72);
        Oval(p, 36, 36, 30, 30, Hex(0xe0463a), 3);
        p.DrawLine({24, 24}, {48, 48}, 8, Color(1, 1, 1, 1));
        p.DrawLine({48, 24}, {24, 48}, 8, Color(1, 1, 1, 1));
        return p.ToSprite("Ui/close");
    }
    if (_n == "badge_dot") {
        Painter p(32, 32);
        Oval(p, 16, 16, 12, 12, Hex(0xff2a3a), 2.5f);
        Shine(p, 16, 16, 12);
        return p.ToSprite("Ui/badge");
    }
    if (_n == "lock") {
        Painter p(56, 56);
        PaintSym(p, Sym::Lock, 28, 30, 26);
        return p.ToSprite("Ui/lock");
    }
    if (_n == "gauge_back" || _n == "loading_back") {
        Painter p(256, 32);
        p.FillRoundedRect(0, 0, 256, 32, 16, Ink());
        p.FillRoundedRect(4, 4, 248, 24, 12, Hex(0x4a4250));
        return p.ToSprite("Ui/" + _n);
    }
    if (_n == "gauge_fill" || _n == "loading_fill") {
        // 248 by 24 is the inner trough of the matching back piece, which is 256 by 32 with a rim
        // of 4.
        Painter p(248, 24);
        Color c = _n == "gauge_fill" ? Hex(0x4cbf5a) : Hex(0xf2b531);
        p.GradientRect(0, 0, 248, 24, 12, Shade(c, 0.3f), Shade(c, -0.15f));
        p.FillRoundedRect(8, 4, 232, 6, 3, Color(1, 1, 1, 0.4f));
        if (_n == "loading_fill")
            for (int i = 0; i < 12; ++i)
                p.DrawLine({10 + i * 20.f, 22}, {22 + i * 20.f, 2}, 5, Color(1, 1, 1, 0.18f));
        // The pivot is the middle of the left edge, so a bar scaled in width stays put on the left
        // and grows to the right.
        return p.ToSprite("Ui/" + _n, {0, 0.5f});
    }
    if (_n == "tab_on" || _n == "tab_off") {
        Painter p(160, 64);
        Color c = _n == "tab_on" ? Hex(0xf7e7c4) : Hex(0xb89a6a);
        // The box is 72 high on a canvas of 64, so the rim along its lower edge, from y 68 on,
        // lies outside and the tab is open at the bottom.
        p.FillRoundedRect(0, 0, 160, 72, 18, Ink());
        p.GradientRect(4, 4, 152, 64, 15, Shade(c, 0.2f), c);
        return p.ToSprite("Ui/" + _n);
    }
    if (_n == "toggle_on" || _n == "toggle_off") {
        bool on = _n == "toggle_on";
        Painter p(96, 48);
        p.FillRoundedRect(0, 0, 96, 48, 24, Ink());
        p.FillRoundedRect(4, 4, 88, 40, 20, on ? Hex(0x4cbf5a) : Hex(0x8a9099));
        // The knob sits 22 pixels right or left of the centre at 48.
        Oval(p, on ? 70.f : 26.f, 24, 16, 16, Color(1, 1, 1, 1), 2);
        return p.ToSprite("Ui/" + _n);
    }
    static const std::pair<const char*, UiColor> kColors[] = {{"green", UiColor::Green},   {"blue", UiColor::Blue},
                                                              {"orange", UiColor::Orange}, {"red", UiColor::Red},
                                                              {"purple", UiColor::Purple}, {"gray", UiColor::Gray}};
    for (auto& [name, color] : kColors) {
        // Whole names are compared, so "button_red" does not also catch "button_red_pressed".
        std::string b = std::string("button_") + name;
        if (_n == b) return MakeButton(200, 80, color, UiState::Normal);
        if (_n == b + "_pressed") return MakeButton(200, 80, color, UiState::Pressed);
        if (_n == b + "_disabled") return MakeButton(200, 80, color, UiState::Disabled);
    }
    return nullptr;
}

} // namespace

} // namespace content::art

namespace content {

using art::Cached;
using art::Hex;

engine::SpritePtr UnitIcon(Orvanta _era, int _kind) {
    int e = art::EraIdx(static_cast<int>(_era));
    // Kinds that are also specials get the gold frame; the rest get one from the era's palette.
    // The badge shows the kind counted from 1, coloured by role.
    bool special = SpecialIndexOf(_era, _kind) >= 0;
    return art::IconOf(
        "Icon/Unit/" + std::to_string(e) + "/" + std::to_string(_kind),
        [_era, _kind] { return UnitPortrait(_era, UnitSide::Ally, _kind); }, e, special, _kind + 1,
        art::RoleBadge(AllyRole(_era, _kind)));
}

engine::SpritePtr SpecialIcon(Orvanta _era, int _specialIdx) {
    // Turns the special's index into a unit kind; a negative answer means there is no such
    // special, which is logged and gives null, so callers must expect null.
    int kind = SpecialKindOf(_era, _specialIdx);
    if (kind < 0) {
        engine::Log::Error("[Error] SpecialIcon: index out of range " + std::to_string(_specialIdx));
        return nullptr;
    }
    int e = art::EraIdx(static_cast<int>(_era));
    std::string key = "Icon/Special/" + std::to_string(e) + "/" + std::to_string(_specialIdx);
    // The key is captured by value as well, since it names the sprite when the maker runs after
    // this function has ended.
    return art::CachedLazy(key, {key, 128, 128}, [_era, kind, key] {
        art::Painter p(128, 128);
        art::Box(p, 4, 4, 120, 120, 60, Hex(0xf2c230), 3);
        p.GradientCircle(64, 64, 56, Hex(0xfff0a0), Hex(0xd98a1a));
        // Ten small four-pointed stars spaced evenly on the rim of the disc.
        for (auto& q : art::Ngon(64, 64, 56, 10))
            p.FillPolygon(art::StarPts(q.x, q.y, 6, 2.5f, 4), Hex(0xffffff));
        engine::SpritePtr por = art::Trim(UnitPortrait(_era, UnitSide::Ally, kind));
        return art::PainterWithParts(p, key, {0.5f, 0.5f}, [&](std::vector<uint8_t>& _d, int _w, int _h) {
            float scale = std::min(1.6f, std::min(92.0f / por->width, 92.0f / por->height));
            art::Blit(_d, _w, _h, *por, 64, 110, scale);
        });
    });
}

engine::SpritePtr StoreBackground(Orvanta _era, int _specialIdx, bool _dark) {
    int kind = SpecialKindOf(_era, _specialIdx);
    if (kind < 0) {
        engine::Log::Error("[Error] StoreBackground: index out of range " + std::to_string(_specialIdx));
        return nullptr;
    }
    int e = art::EraIdx(static_cast<int>(_era));
    // The dark picture needs its own key, or whichever variant was made first would be shown for
    // both.
    std::string key = "Store/" + std::to_string(e) + "/" + std::to_string(_specialIdx) + (_dark ? "/dark" : "");
    // This maker captures locals by reference, so it has to run before the function returns.
    // Moving it to CachedLazy would first require capturing by value.
    return Cached(key, [&] {
        art::Painter p(256, 320);
        art::Landscape(p, e, 256, 320, 0);
        p.GradientCircle(128, 200, 120, Hex(0xffffff, 0.5f), Hex(0xffffff, 0));
        engine::SpritePtr por = art::Trim(UnitPortrait(_era, UnitSide::Ally, kind));
        auto s = art::PainterWithParts(p, key, {0.5f, 0.5f}, [&](std::vector<uint8_t>& _d, int _w, int _h) {
            // The figure may fill 200 by 220 but is enlarged at most 2.4 times: 50 by 80 could
            // grow 2.75 times by height and is held to 2.4.
            float scale = std::min(2.4f, std::min(200.0f / por->width, 220.0f / por->height));
            art::Blit(_d, _w, _h, *por, 128, 296, scale, _dark ? art::Color(0.08f, 0.08f, 0.12f, 1) : art::Color());
        });
        if (_dark) {
            auto m = std::const_pointer_cast<engine::Sprite>(s);
            // Scales the three colour bytes and leaves alpha alone, so the picture darkens without
            // turning see-through. Fractions are dropped: 101 becomes 35. The figure was already
            // tinted nearly black, so it ends up darker than the scenery.
            for (size_t i = 0; i < m->pixels.size(); i += 4)
                for (int c = 0; c < 3; ++c)
                    m->pixels[i + c] = static_cast<uint8_t>(m->pixels[i + c] * 0.35f);
        }
        return s;
    });
}

// Like UnitIcon but for the enemy side, with a plain frame and one badge colour for all kinds.
engine::SpritePtr MonsterIcon(Orvanta _era, int _kind) {
    int e = art::EraIdx(static_cast<int>(_era));
    return art::IconOf(
        "Icon/Monster/" + std::to_string(e) + "/" + std::to_string(_kind),
        [_era, _kind] { return UnitPortrait(_era, UnitSide::Enemy, _kind); }, e, false, _kind + 1, Hex(0x5a2a3a));
}

engine::SpritePtr SpecialEnemyIcon(int _idx) {
    // Picks the palette by index: 0 to 2 give era 0, 3 to 5 era 1, 6 and 7 era 2, 8 to 11 era 0,
    // 12 era 1, 13 era 2, 14 to 16 era 1, and anything higher era 2. Indices from 8 up also get
    // the gold frame.
    int era =
        _idx <= 2
            ? 0
            : (_idx <= 5 ? 1 : (_idx <= 7 ? 2 : (_idx <= 11 ? 0 : (_idx <= 13 ? _idx - 11 : (_idx <= 16 ? 1 : 2)))));
    return art::IconOf(
        "Icon/SpecialEnemy/" + std::to_string(_idx), [_idx] { return SpecialEnemyPortrait(_idx); }, era, _idx >= 8,
        _idx + 1, Hex(0x5a2a3a));
}

engine::SpritePtr WorkerIcon(int _idx) {
    // Two workers share each era's colours: 0 and 1 use era 0, 2 and 3 era 1, 4 and 5 era 2. The
    // quotient is passed on as it is, without EraIdx.
    return art::IconOf(
        "Icon/Worker/" + std::to_string(_idx), [_idx] { return WorkerPortrait(_idx); }, _idx / 2, false, _idx + 1,
        Hex(0x2f6ab0));
}

engine::SpritePtr HeroIcon(int _idx) {
    // Heroes belong to no era here: they all use the palette of era 1 and the gold frame.
    return art::IconOf(
        "Icon/Hero/" + std::to_string(_idx), [_idx] { return HeroPortrait(_idx); }, 1, true, _idx + 1, Hex(0xb0302a));
}

engine::SpritePtr PvpTierPicture(PvpRatingType _tier) {
    int t = static_cast<int>(_tier);
    // An unknown tier is shown as the lowest. This comes before the key is built, so it shares
    // that tier's cached picture.
    if (t < 0 || t >= kTierCount) t = 0;
    const std::string key = std::string("Tier/") + art::kTierNames[t];
    return art::CachedLazy(key, {key, 160, 160}, [t] {
        static const uint32_t kMetal[7] = {0xc07a3a, 0xc8ccd4, 0xf2c230, 0x7ad8d0, 0x6ab8ff, 0xb06aff, 0xff5a3a};
        art::Color c = Hex(kMetal[t]);
        art::Painter p(160, 160);
        // The spiked burst of the two top tiers is painted first so that the shield covers its
        // centre.
        if (t >= 5) art::Poly(p, art::StarPts(80, 80, 76, 56, 12), art::Shade(c, -0.2f), 3);
        art::Poly(p, {{80, 10}, {140, 34}, {132, 104}, {80, 150}, {28, 104}, {20, 34}}, c, 4);
        p.FillPolygon({{80, 22}, {128, 42}, {122, 98}, {80, 136}}, art::Shade(c, 0.3f));
        // One star per tier up to five, centred as a row: tier 0 has one at x 80, tier 1 two at 69
        // and 91, tier 4 five from 36 to 124. Higher tiers keep five and add a crown.
        for (int i = 0; i <= t && i < 5; ++i)
            art::Poly(p, art::StarPts(80 + (i - std::min(t, 4) / 2.0f) * 22, 80, 11, 5, 5), Hex(0xffffff), 2);
        if (t == 4) art::PaintSym(p, art::Sym::Gem, 80, 118, 14);
        if (t >= 5) art::PaintSym(p, art::Sym::Crown, 80, 40, 18);
        return p.ToSprite(std::string("Tier/") + art::kTierNames[t]);
    });
}

engine::SpritePtr PvpTierBackground(int _idx) {
    // 1 selects the gold and violet glow; any other index gives the silver one.
    int i = _idx == 1 ? 1 : 0;
    return art::CachedLazy("TierBack/" + std::to_string(i), {"TierBack/" + std::to_string(i), 220, 220}, [i] {
        art::Painter p(220, 220);
        p.GradientCircle(110, 110, 106, i ? Hex(0xffe7a0) : Hex(0xdfe6ee), i ? Hex(0xb06aff, 0) : Hex(0x6a7480, 0));
        // Sixteen thin rays, one every 22.5 degrees, each 0.16 radians wide. They end at 104, just
        // inside the glow's radius of 106.
        for (int k = 0; k < 16; ++k) {
            float a = k * art::kPi / 8;
            p.FillPolygon({{110, 110},
                           {110 + std::cos(a - 0.08f) * 104, 110 + std::sin(a - 0.08f) * 104},
                           {110 + std::cos(a + 0.08f) * 104, 110 + std::sin(a + 0.08f) * 104}},
                          art::Color(1, 1, 1, 0.25f));
        }
        return p.ToSprite("TierBack/" + std::to_string(i));
    });
}

engine::SpritePtr CitizenButton(Orvanta _era, bool _pressed) {
    int e = art::EraIdx(static_cast<int>(_era));
    std::string key = "Citizen/" + std::to_string(e) + (_pressed ? "/pressed" : "");
    // painted at the badge's own size in the heads-up display
    return art::CachedLazy(key, {key, 64, 64}, [e, _pressed, key] {
        // Indexed by era, so e must be 0, 1 or 2 here; that is why the era goes through EraIdx
        // first.
        static const art::Sym kSym[3] = {art::Sym::Tent, art::Sym::Barracks, art::Sym::Barracks};
        art::Painter p(64, 64);
        art::Color c = art::Palette(e).accent;
        // Pressed, the face and symbol move down 2 pixels while the dark disc behind stays, so
        // less of it shows below.
        float d = _pressed ? 2 : 0;
        p.FillCircle(32, 34, 29, art::Shade(c, -0.5f));
        art::Oval(p, 32, 31 + d, 28, 28, _pressed ? art::Shade(c, -0.2f) : c, 2);
        art::PaintSym(p, kSym[e], 32, 31 + d, 18);
        return p.ToSprite(key);
    });
}

engine::SpritePtr EraPieceIcon(Orvanta _era) {
    int e = art::EraIdx(static_cast<int>(_era));
    std::string key = "EraPiece/" + std::to_string(e);
    // Painted on its first draw: most eras' pieces sit in windows not open yet.
    return art::CachedLazy(key, {key, 128, 128}, [e, key] {
        art::Painter p(128, 128);
        art::Color c = art::Palette(e).accent;
        art::Poly(p, {{64, 8}, {116, 44}, {96, 118}, {32, 118}, {12, 44}}, c, 3.5f);
        // The pale and the dark facet meet at the centre, 64, 64, and give the flat pentagon a
        // cut-stone look. The badge with the era counted from 1 goes over that meeting point.
        p.FillPolygon({{64, 8}, {64, 64}, {12, 44}}, art::Color(1, 1, 1, 0.35f));
        p.FillPolygon({{64, 64}, {96, 118}, {32, 118}}, art::Color(0, 0, 0, 0.15f));
        art::Badge(p, 64, 66, 20, e + 1, art::Palette(e).dark);
        return p.ToSprite(key);
    });
}

engine::SpritePtr RelicIcon(int _idx) {
    using S = art::Sym;
    // Symbol and background are parallel tables indexed by relic. If kRelicCount grows, add to
    // both: the compiler accepts a short list and fills the rest with zeros, which means a black
    // background.
    static const S kSym[kRelicCount] = {S::Sword, S::Eye,   S::Coin,  S::Ore,    S::Gem,   S::Sword, S::Heart,
                                        S::Coin,  S::Eye,   S::Star,  S::Ore,    S::Heart, S::Lock,  S::Skull,
                                        S::Gem,   S::Skull, S::Heart, S::Shield, S::Crown, S::Gem};
    static const uint32_t kBg[kRelicCount] = {0xa0502a, 0x3a8a9a, 0x8a6a2a, 0x6a6a7a, 0x2a7ab0, 0xc09a2a, 0x8a1a2a,
                                              0xb07a1a, 0x5a4a8a, 0x2a8a5a, 0x4a5a6a, 0x2a9a6a, 0x6a6a6a, 0x3a2a2a,
                                              0x8a7a2a, 0x4a1a4a, 0x4a7a3a, 0x7a5a3a, 0x9a3a6a, 0x3a9ad0};
    // A bad index becomes 0 before the key is made, so it reuses the first relic's cached icon.
    int i = _idx < 0 || _idx >= kRelicCount ? 0 : _idx;
    return art::SymIcon("Relic/" + std::to_string(i), kSym[i], kBg[i], art::HueShift(art::Color(1, 1, 1, 1), 0), i + 1);
}

engine::SpritePtr SkillItemIcon(int _kind) {
    using S = art::Sym;
    // Parallel to kBg, one entry per item kind. The first three share a background, so the symbol
    // alone tells them apart; these icons carry no badge.
    static const S kSym[kSkillItemCount] = {S::Potion,       S::Potion2, S::Potion3,   S::Shield,
                                            S::ShieldPotion, S::Sword,   S::DeathBall, S::Bomb,
                                            S::Fire,         S::Ice,     S::Bolt,      S::Spiral};
    static const uint32_t kBg[kSkillItemCount] = {0x2a8a4a, 0x2a8a4a, 0x2a8a4a, 0x2a5aa0, 0x2a8a7a, 0xa03a2a,
                                                  0x4a2a7a, 0x7a5a2a, 0xa0461a, 0x2a7aa0, 0x5a5a2a, 0x8a2a7a};
    int i = _kind < 0 || _kind >= kSkillItemCount ? 0 : _kind;
    return art::SymIcon("Skill/" + std::to_string(i), kSym[i], kBg[i]);
}

engine::SpritePtr CurrencyIcon(ItemKind _kind) { return CurrencyPicture(_kind, 64); }

engine::SpritePtr CurrencyPicture(ItemKind _kind, int _size) {
    int k = static_cast<int>(_kind);
    // Unknown kinds are shown as the coin, and sizes below 8 are raised to 8. Both are settled
    // before the key, so equal pictures share one entry.
    if (k < 0 || k > 2) k = 0;
    if (_size < 8) _size = 8;
    // Size 64 has no suffix, so CurrencyIcon and a request for 64 here use the same entry.
    std::string key = "Currency/" + std::to_string(k) + (_size == 64 ? "" : "/" + std::to_string(_size));
    // painted when first drawn: most sizes stand in windows that are still hidden
    return art::CachedLazy(key, {key, _size, _size}, [k, _size, key] {
        art::Painter p(_size, _size);
        const float half = _size / 2.0f;
        // The symbol's radius keeps the proportion 28 to 32 of half the size: 28 at size 64, 56 at
        // size 128.
        art::PaintSym(p, k == 0 ? art::Sym::Coin : (k == 1 ? art::Sym::Gem : art::Sym::Ore), half, half,
                      half * 28 / 32);
        return p.ToSprite(key);
    });
}

engine::SpritePtr GlobalUpgradeIcon(int _idx) {
    using S = art::Sym;
    static const S kSym[kGlobalUpgradeCount] = {S::Magnet, S::Clock,  S::Gem,    S::Shield, S::Fist,      S::Eye,
                                                S::Crit,   S::Potion, S::Shield, S::Sword,  S::DeathBall, S::Bomb,
                                                S::Fire,   S::Ice,    S::Bolt,   S::Spiral};
    int i = _idx < 0 || _idx >= kGlobalUpgradeCount ? 0 : _idx;
    // The background marks three groups: 0 to 2 blue, 3 to 6 red, 7 and up violet.
    return art::SymIcon("Upgrade/Global/" + std::to_string(i), kSym[i],
                        i < 3 ? 0x3a6ab0 : (i < 7 ? 0xa03a2a : 0x6a3aa0), art::Color(1, 1, 1, 1), i + 1);
}

engine::SpritePtr EraUpgradeIcon(Orvanta _era, int _idx) {
    using S = art::Sym;
    static const S kSym[kEraUpgradeCount] = {S::Tent, S::Barracks, S::Clock, S::Star, S::Star,
                                             S::Star, S::Star,     S::Coin,  S::Gem,  S::Ore};
    int e = art::EraIdx(static_cast<int>(_era));
    int i = _idx < 0 || _idx >= kEraUpgradeCount ? 0 : _idx;
    static const uint32_t kBg[3] = {0x8a5a2a, 0x2a4a8a, 0x2a5a6a};
    // The symbol depends on the upgrade and the background on the era, so both numbers are in the
    // key.
    return art::SymIcon("Upgrade/Era/" + std::to_string(e) + "/" + std::to_string(i), kSym[i], kBg[e],
                        art::Color(1, 1, 1, 1), i + 1);
}

engine::SpritePtr UiPanel(int _w, int _h, PanelStyle _style) {
    // A bad size is logged and then brought into 8 to 2048, so the caller still gets a panel,
    // though not of the size it asked for. Clamping comes before the key, so 4 by 4 and 8 by 8
    // share one picture.
    if (_w < 8 || _h < 8 || _w > 2048 || _h > 2048) {
        engine::Log::Error("[Error] UiPanel: bad size " + std::to_string(_w) + "x" + std::to_string(_h));
        _w = std::clamp(_w, 8, 2048), _h = std::clamp(_h, 8, 2048);
    }
    return art::CachedLazy("Ui/panel/" + std::to_string(_w) + "x" + std::to_string(_h) + "/" +
                               std::to_string(static_cast<int>(_style)),
                           {"Ui/panel", _w, _h}, [_w, _h, _style] { return art::MakePanel(_w, _h, _style); });
}

engine::SpritePtr UiButton(int _w, int _h, UiColor _color, UiState _state) {
    // Clamped without a log entry, unlike UiPanel. The least side is 16 because the face and
    // highlight are inset by fixed amounts.
    _w = std::clamp(_w, 16, 2048), _h = std::clamp(_h, 16, 2048);
    return art::CachedLazy(
        "Ui/button/" + std::to_string(_w) + "x" + std::to_string(_h) + "/" + std::to_string(static_cast<int>(_color)) +
            "/" + std::to_string(static_cast<int>(_state)),
        {"Ui/button", _w, _h}, [_w, _h, _color, _state] { return art::MakeButton(_w, _h, _color, _state); });
}

engine::SpritePtr TitleLogo() { return UiSprite("title_logo"); }

const std::vector<std::string>& UiSpriteNames() {
    // Built once on first use and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {"title_logo",  "panel_window", "panel_inner",  "panel_dark",
                                      "panel_paper", "close",        "badge_dot",    "gauge_back",
                                      "gauge_fill",  "loading_back", "loading_fill", "tab_on",
                                      "tab_off",     "toggle_on",    "toggle_off",   "lock"};
        for (const char* c : {"green", "blue", "orange", "red", "purple", "gray"}) {
            std::string b = std::string("button_") + c;
            n.push_back(b);
            n.push_back(b + "_pressed");
            n.push_back(b + "_disabled");
        }
        return n;
    }();
    return names;
}

// _make is kept until the first draw, so what it captures must still be alive then. The width and
// height given here stand in for the picture until it is painted and should equal what _make
// paints.
engine::SpritePtr LazyPicture(const std::string& _key, int _width, int _height,
                              std::function<engine::SpritePtr()> _make) {
    return art::CachedLazy(_key, {_key, _width, _height}, std::move(_make));
}

namespace {

// What Named paints under each name, told without painting: most of a scene's skin pieces sit in windows
// that open later, so they are painted on their first draw.
std::optional<art::SpriteShape> NamedShape(const std::string& _n) {
    if (_n == "title_logo") return art::SpriteShape{"Ui/logo", 640, 240};
    if (_n == "panel_inner") return art::SpriteShape{"Ui/panel", 128, 128};
    if (_n == "panel_window" || _n == "panel_dark" || _n == "panel_paper")
        return art::SpriteShape{"Ui/panel", 256, 256};
    if (_n == "close") return art::SpriteShape{"Ui/close", 72, 72};
    if (_n == "badge_dot") return art::SpriteShape{"Ui/badge", 32, 32};
    if (_n == "lock") return art::SpriteShape{"Ui/lock", 56, 56};
    if (_n == "gauge_back" || _n == "loading_back") return art::SpriteShape{"Ui/" + _n, 256, 32};
    // The one shape with its own pivot; it must equal the pivot Named gives these bars, or they
    // would be placed differently before and after painting.
    if (_n == "gauge_fill" || _n == "loading_fill") return art::SpriteShape{"Ui/" + _n, 248, 24, {0, 0.5f}};
    if (_n == "tab_on" || _n == "tab_off") return art::SpriteShape{"Ui/" + _n, 160, 64};
    if (_n == "toggle_on" || _n == "toggle_off") return art::SpriteShape{"Ui/" + _n, 96, 48};
    if (_n.rfind("button_", 0) == 0) return art::SpriteShape{"Ui/button", 200, 80};
    return std::nullopt;
}

} // namespace

// Paints anew on each call, past the cache, and returns null for an unknown name without logging.
engine::SpritePtr PaintUiSprite(const std::string& _name) { return art::Named(_name); }

engine::SpritePtr UiSprite(const std::string& _name) {
    const std::string key = "UiNamed/" + _name;
    // A known shape lets the painting wait. The name is copied into the maker because the caller's
    // string may be gone by the first draw.
    if (auto shape = NamedShape(_name))
        return art::CachedLazy(key, std::move(*shape), [_name] { return art::Named(_name); });
    // Names without a shape are ones Named cannot paint either, so this path ends in the error
    // below and a null result.
    auto s = Cached(key, [&] { return art::Named(_name); });
    if (!s) engine::Log::Error("[Error] UiSprite: unknown name " + _name);
    return s;
}

namespace {

// Holds no state: it passes the interface's requests to the cached functions above, so shellui
// gets its art without calling them directly.
class ArtSkin final : public shellui::UiSkin {
public:
    engine::SpritePtr Panel(int _w, int _h, PanelStyle _style) override { return UiPanel(_w, _h, _style); }
    engine::SpritePtr Button(int _w, int _h, UiColor _color, UiState _state) override {
        return UiButton(_w, _h, _color, _state);
    }
    engine::SpritePtr Piece(const std::string& _name) override { return UiSprite(_name); }
};

} // namespace

void RegisterArt() {
    // Static because Install is given its address, which must stay valid after this function
    // returns.
    static ArtSkin skin;
    shellui::UiSkin::Install(&skin);
    // Both tests must hold to skip. The flag makes the first call register everything whatever the
    // library holds, and the clip test makes a later call register again once the library has been
    // emptied. The skin is installed on every call, before this check.
    static bool done = false;
    // the library may have been cleared (tests do), so check one name before skipping
    if (done && engine::ClipLibrary::Has(UnitClipName(Orvanta::Stone, UnitSide::Ally, 0))) return;
    art::RegisterUnitClips();
    art::RegisterEffectClips();
    done = true;
}

} // namespace content
