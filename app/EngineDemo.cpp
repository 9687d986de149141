/*
 * Builds a demo scene in code, drawing its ball, panel and walker sprites with Painter instead of
 * loading image files. BuildDemo is handed to the scene manager as the builder and puts together
 * the camera, a tweened ball, a clip-driven walker, a sound source and a canvas. The button joins
 * these parts: its click listener plays the sound and switches the walker's clip. The sequence
 * names in RegisterDemoClip must match the strings passed to Play.
 */
#include "EngineDemo.h"
#include <cmath>
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

SpritePtr MakeBall() {
    Painter p(96, 96);
    p.GradientCircle(48, 48, 44, Color(1, 0.9f, 0.4f), Color(0.9f, 0.45f, 0.1f));
    p.OutlineEllipse(48, 48, 44, 44, 3, Color(0.35f, 0.15f, 0.05f));
    return p.ToSprite("demo_ball");
}

SpritePtr MakePanel(Color _fill) {
    Painter p(64, 64);
    p.FillRoundedRect(2, 2, 60, 60, 14, _fill);
    p.OutlineRect(2, 2, 60, 60, 14, 3, Color(1, 1, 1, 0.8f));
    return p.ToSprite("demo_panel");
}

// Registers the clip under its key once; a later build of the scene finds the key and returns
// early. The sprite is static, so the drawer can use it without a capture after this function has
// returned.
void RegisterDemoClip() {
    if (ClipLibrary::Has("Demo/Walker")) return;
    static SpritePtr body = MakeBall();
    ClipTemplate t;
    t.sequences = {{"idle", 1.0f, true}, {"attack_1", 0.5f, false}};
    t.drawer = [](const ClipFrame& _f) {
        // A full sine turn: the offset is 0.1 at time 0.25, -0.1 at 0.75 and back to 0 at 1, so
        // the loop repeats without a jump.
        float bob = _f.sequence == "idle" ? 0.1f * std::sin(_f.normalizedTime * 6.2831853f) : 0;
        // Half a sine turn: the angle rises from 0 to 40 at time 0.5 and returns to 0 at the end.
        float swing = _f.sequence == "attack_1" ? 40.0f * std::sin(_f.normalizedTime * 3.1415926f) : 0;
        _f.DrawSprite(body, {0, bob}, swing, {1, 1});
    };
    ClipLibrary::Register("Demo/Walker", std::move(t));
}

Text* AddText(GameObject* _parent, const std::string& _text, const std::string& _font, Vector2 _pos, int _size) {
    auto* o = new GameObject("Text_" + _font, _parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = _pos;
    rt->sizeDelta = {520, 48};
    auto* t = o->AddComponent<Text>();
    t->text = _text;
    t->fontKey = _font;
    t->fontSize = _size;
    t->color = Color::white();
    return t;
}

void BuildDemo() {
    auto* cam = new GameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = 3.6f;

    auto* ball = new GameObject("Ball");
    ball->AddComponent<SpriteRenderer>()->sprite = MakeBall();
    ball->transform()->SetPosition({-4, 1.5f, 0});
    DOMoveX(ball->transform(), 4, 2.0f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

    // Must run before SetTemplate below, which looks the clip up by its key.
    RegisterDemoClip();
    auto* walker = new GameObject("Walker");
    walker->transform()->SetPosition({0, -1.8f, 0});
    auto* clip = walker->AddComponent<AnimationClipPlayer>();
    clip->SetTemplate("Demo/Walker");
    clip->Play("idle", AnimationClipPlayer::LoopMode::Loop);

    auto* beep = new GameObject("Beep");
    auto* src = beep->AddComponent<AudioSource>();
    std::vector<float> tone = Synth::Tone(Synth::Wave::Triangle, Synth::NoteFrequency("E5"), 0.18f, 0.4f);
    Synth::Append(tone, Synth::Tone(Synth::Wave::Triangle, Synth::NoteFrequency("A5"), 0.22f, 0.4f));
    src->SetClip(Synth::ToClip("demo_beep", tone));

    auto* canvasObj = new GameObject("Canvas");
    canvasObj->AddComponent<Canvas>();
    canvasObj->AddComponent<RectTransform>();
    // Each pair is the font key, then the text to show in it.
    const char* samples[][2] = {{"kr", "안녕하세요, 용사님"}, {"eng", "Hello, hero"},     {"jp", "こんにちは、勇者"},
                                {"chi", "你好，勇士"},       {"rus", "Привет, герой"},   {"tai", "สวัสดี ผู้กล้า! เลเวล 100"},
                                {"ger", "Hallo, Held – Größe"}};
    // Rows step down by 52, from y = 300 to -12 for the seventh; the bound must match the number
    // of pairs.
    for (int i = 0; i < 7; ++i) AddText(canvasObj, samples[i][1], samples[i][0], {-330, 300.0f - i * 52.0f}, 30);

    auto* btnObj = new GameObject("ButtonPlay", canvasObj);
    auto* brt = btnObj->AddComponent<RectTransform>();
    brt->anchoredPosition = {420, -260};
    brt->sizeDelta = {260, 90};
    auto* img = btnObj->AddComponent<Image>();
    img->sprite = MakePanel(Color(0.2f, 0.55f, 0.95f));
    auto* btn = btnObj->AddComponent<Button>();
    Ref<AudioSource> srcRef(src);
    Ref<AnimationClipPlayer> clipRef(clip);
    btn->onClick.AddListener([srcRef, clipRef] {
        // Each Ref is tested at click time, not when the listener is added.
        if (srcRef) srcRef->Play();
        if (clipRef) clipRef->Play("attack_1", AnimationClipPlayer::LoopMode::Once);
    });
    AddText(btnObj, "Play", "eng", {0, 0}, 34)->alignment = TextAnchor::MiddleCenter;
}

} // namespace

void RegisterEngineDemoScene() { SceneManager::RegisterScene("EngineDemo", BuildDemo); }
