// The main screen's small pictures: the reward pig (a flying piggy bank, one colour per kind, looking left)
// and the icons of the top buttons and the arrange switch.
#include "content/art/Art.h"
#include "content/art/ArtKit.h"

namespace content {

engine::SpritePtr PigPicture(int _pig) {
    static const uint32_t kBody[3] = {0xf4a6b8, 0xf2c94c, 0x8fc3f0};
    const int i = _pig < 1 || _pig > 3 ? 0 : _pig - 1;
    const std::string key = "Pig/" + std::to_string(i + 1);
    // Painted on its first draw: the pig flies only now and then.
    return art::CachedLazy(key, {key, 128, 104}, [i, key] {
        art::Painter p(128, 104);
        const art::Color body = art::Hex(kBody[i]);
        // wings behind the body
        art::Poly(p, {{70, 40}, {104, 8}, {96, 44}}, art::Color(1, 1, 1, 1));
        art::Poly(p, {{58, 42}, {82, 14}, {80, 46}}, art::Shade(art::Color(1, 1, 1, 1), -0.1f));
        // legs
        for (float x : {40.0f, 58.0f, 78.0f, 94.0f})
            art::Box(p, x - 5, 78, 11, 16, 4, art::Shade(body, -0.2f));
        art::Oval(p, 68, 60, 46, 32, body);
        art::Shine(p, 62, 52, 28);
        // ear, snout with nostrils, eye and the coin slot
        art::Poly(p, {{44, 34}, {50, 16}, {60, 32}}, art::Shade(body, -0.15f));
        art::Oval(p, 22, 64, 12, 10, art::Shade(body, -0.1f));
        p.FillCircle(18, 63, 2.5f, art::Ink());
        p.FillCircle(26, 63, 2.5f, art::Ink());
        p.FillCircle(40, 50, 4, art::Ink());
        p.FillRoundedRect(60, 32, 22, 5, 2, art::Shade(body, -0.45f));
        // curly tail
        art::Stick(p, {112, 56}, {122, 48}, 3, art::Shade(body, -0.2f), 1.5f);
        return p.ToSprite(key);
    });
}

namespace {
std::string MainMenuIconKey(MainMenuIconKind _kind) {
    return "MainMenuIcon/" + std::to_string(static_cast<int>(_kind));
}
} // namespace

engine::SpritePtr PaintMainMenuIcon(MainMenuIconKind _kind) {
    const std::string key = MainMenuIconKey(_kind);
    art::Painter p(64, 64);
    const art::Color paper = art::Hex(0xf3e2b8), red = art::Hex(0xd0473a), ink = art::Ink();
    switch (_kind) {
    case MainMenuIconKind::MapQuest:
        art::Poly(p, {{8, 14}, {24, 8}, {40, 14}, {56, 8}, {56, 50}, {40, 56}, {24, 50}, {8, 56}}, paper);
        art::Stick(p, {36, 26}, {46, 36}, 3, red, 1);
        art::Stick(p, {46, 26}, {36, 36}, 3, red, 1);
        p.FillCircle(18, 42, 3, ink);
        p.FillCircle(26, 36, 2, ink);
        break;
    case MainMenuIconKind::QuestGift:
        art::Box(p, 10, 26, 44, 30, 4, red);
        art::Box(p, 6, 18, 52, 12, 3, art::Shade(red, 0.15f));
        art::Box(p, 28, 18, 8, 38, 1, art::Hex(0xf2c94c), 1.5f);
        art::Oval(p, 24, 14, 8, 5, art::Hex(0xf2c94c), 1.5f);
        art::Oval(p, 40, 14, 8, 5, art::Hex(0xf2c94c), 1.5f);
        break;
    case MainMenuIconKind::PictureBook:
        art::Box(p, 8, 10, 48, 46, 4, art::Hex(0x3a6ab0));
        art::Box(p, 14, 14, 36, 38, 2, paper, 1.5f);
        art::Oval(p, 32, 28, 8, 8, art::Hex(0xf4a6b8), 1.5f);
        art::Box(p, 20, 40, 24, 4, 1, ink, 0);
        break;
    case MainMenuIconKind::TapHint:
        art::Oval(p, 32, 32, 26, 26, art::Hex(0xffffff, 0.85f), 2);
        art::PaintSym(p, art::Sym::Hand, 32, 32, 20);
        break;
    case MainMenuIconKind::PigBurst:
        art::Poly(p, art::StarPts(32, 32, 30, 12, 8), art::Hex(0xfff3a0, 0.9f), 1.5f);
        art::Poly(p, art::StarPts(32, 32, 16, 7, 8, -67.5f), art::Hex(0xffffff, 0.95f), 0);
        break;
    case MainMenuIconKind::ArrangeOn:
    case MainMenuIconKind::ArrangeOff: {
        const art::Color dot = _kind == MainMenuIconKind::ArrangeOn ? art::Hex(0xfff3a0) : art::Hex(0x9a9a9a);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                art::Oval(p, 12 + col * 13.3f, 16 + row * 16.0f, 5, 5, dot, 1.5f);
        break;
    }
    }
    return p.ToSprite(key);
}

engine::SpritePtr MainMenuIcon(MainMenuIconKind _kind) {
    // Painted on its first draw: most of these buttons and hints come up only as the game goes on.
    const std::string key = MainMenuIconKey(_kind);
    return art::CachedLazy(key, {key, 64, 64}, [_kind] { return PaintMainMenuIcon(_kind); });
}

} // namespace content
