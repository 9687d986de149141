/*
 * Builds and plays a full-screen maker splash. Create assembles the objects in a passive state,
 * with the backdrop disabled and the logo and text at alpha 0. Start decides whether the timed
 * routine runs; StartCol then enables the backdrop, fades the logo and text in and out, starts the
 * looped sound and switches the root off. The hub's showLogo flag keeps a later instance from
 * playing again. The logo picture is drawn by code and shared through one static sprite.
 */
#include "shell/QuorvelLogo.h"
#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "shell/ShellUi.h"
#include "shell/SoundPlay.h"

QuorvelLogo::~QuorvelLogo() = default;

// Without a hub, or once showLogo is set, no routine starts: the objects stay as Create left them,
// and the looped sound is not started from here.
void QuorvelLogo::Start() {
    if (!DataManager::IsAble() || DataManager::Instance()->showLogo) return;
    StartRoutine(StartCol(), "StartCol");
}

engine::Routine QuorvelLogo::StartCol() {
    co_await engine::NextFrame();
    if (parent) {
        parent->raycastTarget = true;
        parent->SetEnabled(true);
    }
    // Set as the splash begins, not when it ends, so a splash created later skips its routine even
    // if this one was cut short.
    if (DataManager::IsAble()) DataManager::Instance()->showLogo = true;
    if (text) engine::DOFade(text.get(), 1.0f, 1.0f);
    if (logo) engine::DOFade(logo.get(), 1.0f, 1.0f);
    // This wait includes the 1-second fade-in, so the logo stands at full strength for about 3
    // seconds; with the fade-out the backdrop is up for about 4.5.
    co_await engine::Seconds(4);
    if (text) engine::DOFade(text.get(), 0.0f, 0.5f);
    if (logo) engine::DOFade(logo.get(), 0.0f, 0.5f);
    co_await engine::Seconds(0.5f);
    if (parent) {
        parent->raycastTarget = false;
        parent->SetEnabled(false);
    }
    // Create does not assign sound; its owner has to do so before this point, or the splash ends
    // without music.
    if (sound) sound->PlayLoopSound();
    co_await engine::NextFrame();
    if (rootObject) rootObject->SetActive(false);
}

namespace {
constexpr int kMakerLogoSide = 320;

std::vector<uint8_t> PaintMakerLogo() {
    using engine::Color;
    using engine::Vector2;
    engine::Painter p(kMakerLogoSide, kMakerLogoSide);
    // A rounded violet tile holding a stylised "Q": a ring with a comet tail and three sparks.
    p.GradientRect(16, 16, 288, 288, 64, Color(0.45f, 0.3f, 0.85f, 1), Color(0.2f, 0.1f, 0.45f, 1));
    p.OutlineRect(16, 16, 288, 288, 64, 6, Color(1, 1, 1, 0.35f));
    p.OutlineEllipse(160, 150, 78, 78, 26, Color(1, 0.86f, 0.35f, 1));
    p.OutlineEllipse(160, 150, 78, 78, 6, Color(1, 0.97f, 0.8f, 1));
    p.FillPolygon({{190, 190}, {262, 262}, {238, 276}, {172, 206}}, Color(1, 0.86f, 0.35f, 1));
    p.FillCircle(160, 150, 22, Color(1, 1, 1, 0.9f));
    const Vector2 sparks[] = {{88, 70}, {240, 84}, {92, 242}};
    // Each spark is a cross reaching 12 to every side of its centre: the one at (88, 70) spans x
    // 76 to 100 and y 58 to 82.
    for (Vector2 s : sparks) {
        p.DrawLine({s.x - 12, s.y}, {s.x + 12, s.y}, 4, Color(1, 1, 1, 0.9f));
        p.DrawLine({s.x, s.y - 12}, {s.x, s.y + 12}, 4, Color(1, 1, 1, 0.9f));
    }
    return p.pixels();
}
} // namespace

engine::SpritePtr QuorvelLogo::MakerLogoSprite() {
    // One sprite serves every caller, so a change made to it shows wherever it is used.
    static engine::SpritePtr cached;
    if (cached) return cached;
    // Painted on its first draw: the splash fades in from clear, so the title's first frame never needs it.
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "Ui/quorvel_logo";
    sprite->width = kMakerLogoSide;
    sprite->height = kMakerLogoSide;
    sprite->version = 1;
    sprite->paintLater = [](std::vector<uint8_t>& _pixels) { _pixels = PaintMakerLogo(); };
    cached = sprite;
    return cached;
}

QuorvelLogo* QuorvelLogo::Create(engine::GameObject* _parent) {
    auto* root = shellui::MakeRect(_parent, "QuorvelLogo", {0, 0}, {0, 0});
    root->GetComponent<engine::RectTransform>()->Stretch();
    auto* splash = root->AddComponent<QuorvelLogo>();
    splash->rootObject = root;
    auto* back = new engine::GameObject("Parent", root);
    back->AddComponent<engine::RectTransform>()->Stretch();
    splash->parent = back->AddComponent<engine::Image>();
    splash->parent->color = engine::Color(0.06f, 0.05f, 0.1f, 1);
    // Placed passive: on a later visit in the run the splash never starts and must not cover the title.
    splash->parent->raycastTarget = false;
    splash->parent->SetEnabled(false);
    auto* logoObject = shellui::MakeRect(root, "Logo", {0, 50}, {300, 300});
    splash->logo = logoObject->AddComponent<engine::Image>();
    splash->logo->sprite = MakerLogoSprite();
    splash->logo->color = engine::Color::white().WithAlpha(0);
    splash->text = shellui::MakeText(root, "Text", {0, -150}, {700, 70}, "QUORVEL GAMES", 44,
                                     engine::TextAnchor::MiddleCenter, engine::Color(1, 0.95f, 0.85f, 0));
    // The maker's name is Latin in every language.
    splash->text->fontKey = "eng";
    return splash;
}
