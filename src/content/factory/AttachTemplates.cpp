/*
 * Builds the scene objects for the AttachObjectName slots and hands the engine one builder
 * function per slot, stored under the name TemplateName gives it. Build picks the route: gauges,
 * labels, bubbles, tap markers and the like have their own builders, while the remaining slots get
 * a clip or sprite and, for some, one extra behaviour. SetUpAttachList registers the builders
 * first and then lists the same names in enum order, so a position in etcList equals the enum
 * value. The canvas builders share WorldCanvas, Widget and AddText. BufListLayout works at run
 * time, spacing out the children of the strip object.
 */
#include "content/factory/AttachTemplates.h"
#include "content/art/Art.h"
#include "content/factory/FactoryContent.h"
#include "content/scenes/DevScenes.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "objects/MargeLock.h"
#include "objects/DamageFont.h"
#include "objects/Guage.h"
#include "objects/HaveNumUi.h"
#include "objects/Magic.h"
#include "objects/TextScript.h"
#include "shell/AttackingModernParitcle.h"
#include "shell/RuneStoneMagicEffect.h"
#include "tutorial/TutorialTap.h"

namespace attach {

namespace {

using N = AttachObjectName;
// Slots are walked as 0 to kCount - 1 and cast back to the enum, so Count has to stay last and the
// values have to run without gaps.
constexpr int kCount = static_cast<int>(N::Count);
// World canvases are laid out in canvas units; 100 of them make one world unit, as sprites are drawn.
constexpr float kCanvasToWorld = 0.01f;

int Idx(N _n) { return static_cast<int>(_n); }

// The art's animated look of a slot when it has one, else its still picture.
void AddLook(engine::GameObject* _o, N _n) {
    // A slot gets either a clip player or a sprite renderer here, not both; a clip has to offer an
    // "idle" state, since that is what starts playing.
    const std::string clip = content::AttachClipName(Idx(_n));
    if (engine::ClipLibrary::Has(clip)) {
        _o->AddComponent<engine::AnimationClipPlayer>(clip)->Play("idle");
        return;
    }
    _o->AddComponent<engine::SpriteRenderer>(content::AttachSprite(Idx(_n)));
}

// Sizes are given in canvas units and shrunk by the scale: {120, 20} ends up 1.2 by 0.2 world
// units. The sorting order of 20000 is below the 30000 that SetUpMapSelecter gives the forward
// map.
engine::GameObject* WorldCanvas(const std::string& _name, engine::Vector2 _size,
                                engine::GameObject* _parent = nullptr) {
    auto* o = new engine::GameObject(_name, _parent);
    auto* c = o->AddComponent<engine::Canvas>();
    c->renderMode = engine::RenderMode::WorldSpace;
    c->overrideSorting = true;
    c->sortingOrder = 20000;
    o->AddComponent<engine::RectTransform>()->sizeDelta = _size;
    o->transform()->SetLocalScale(engine::Vector3(kCanvasToWorld, kCanvasToWorld, kCanvasToWorld));
    return o;
}

// Stretches to the parent's rectangle first, so offsets a caller sets afterwards act as insets
// from the parent's edges.
engine::GameObject* Widget(const std::string& _name, engine::GameObject* _parent) {
    auto* o = new engine::GameObject(_name, _parent);
    o->AddComponent<engine::RectTransform>()->Stretch();
    return o;
}

engine::Text* AddText(engine::GameObject* _o, int _size, engine::Color _color) {
    auto* t = _o->AddComponent<engine::Text>();
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    t->verticalOverflow = engine::VerticalWrapMode::Overflow;
    t->fontSize = _size;
    t->color = _color;
    return t;
}

// The Guage sits on the root and keeps a pointer to the inactive "View", so the bar can be hidden
// while the root and its component stay active.
engine::GameObject* HpGuage(N _n) {
    engine::GameObject* root = WorldCanvas(TemplateName(_n), {120, 20});
    auto* g = root->AddComponent<Guage>();
    // Hidden until the unit is first hurt or healed.
    engine::GameObject* view = Widget("View", root);
    view->SetActive(false);
    Widget("Frame", view)->AddComponent<engine::Image>()->sprite = content::AttachSprite(Idx(_n));
    engine::GameObject* fillObj = Widget("Fill", view);
    // Four units come off every side, which leaves a 112 by 12 bar inside the 120 by 20 frame.
    fillObj->GetComponent<engine::RectTransform>()->SetOffsetMin({4, 4});
    fillObj->GetComponent<engine::RectTransform>()->SetOffsetMax({-4, -4});
    auto* fill = fillObj->AddComponent<engine::Image>();
    fill->sprite = content::HpGaugeFill(_n == N::EnemyHpGuage ? 1 : 0);
    // The bar is cropped by its fill amount instead of being resized, so its rectangle can stay
    // fixed; an amount of 1 shows it whole.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->SetFillAmount(1);
    g->guageImg = fill;
    g->chieldObject = view;
    return root;
}

engine::GameObject* CountLabel() {
    engine::GameObject* root = WorldCanvas(TemplateName(N::HaveNumUi), {72, 36});
    auto* label = root->AddComponent<HaveNumUi>();
    auto* bg = Widget("BackGround", root)->AddComponent<engine::Image>();
    bg->sprite = content::AttachSprite(Idx(N::HaveNumUi));
    label->backGround = bg;
    label->numText = AddText(Widget("Num", root), 22, engine::Color(1, 0.95f, 0.75f, 1));
    return label->gameObject();
}

engine::GameObject* SpeechBubble() {
    engine::GameObject* root = WorldCanvas(TemplateName(N::TextScript), {160, 96});
    auto* bubble = Widget("Bubble", root)->AddComponent<engine::Image>();
    bubble->sprite = content::AttachSprite(Idx(N::TextScript));
    bubble->raycastTarget = false;
    engine::GameObject* textObj = Widget("Text", root);
    // Insets of 12 left and right, 30 below and 10 above leave a text area of 136 by 56 in the 160
    // by 96 bubble.
    textObj->GetComponent<engine::RectTransform>()->SetOffsetMin({12, 30});
    textObj->GetComponent<engine::RectTransform>()->SetOffsetMax({-12, -10});
    engine::Text* text = AddText(textObj, 18, engine::Color(0.1f, 0.08f, 0.12f, 1));
    // Replaces the Overflow set by AddText, so long speech breaks at the width of the text area
    // instead of running out of the bubble.
    text->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    root->AddComponent<TextScript>()->textUI = text;
    return root;
}

engine::GameObject* BuffIcon(N _n) {
    auto* o = new engine::GameObject(TemplateName(_n));
    AddLook(o, _n);
    // The icon is told its own slot, so the component carries the same value that chose its look.
    o->AddComponent<BuffAttachObject>()->SetBufName(_n);
    return o;
}

engine::GameObject* RangeOverlay() { return content::BuildRangeOverlay(TemplateName(N::ViewAtkDefDist).c_str()); }

engine::GameObject* TapMarker(N _n) {
    engine::GameObject* root = WorldCanvas(TemplateName(_n), {120, 120});
    // Outline and hand use the same sprite; only the tint differs. Both leave raycasting, so the
    // marker's pictures don't catch the pointer meant for what lies beneath.
    auto* outline = Widget("Outline", root)->AddComponent<TapOutline>();
    outline->sprite = content::AttachSprite(Idx(_n));
    outline->color = engine::Color(1, 0.85f, 0.3f, 1);
    outline->raycastTarget = false;
    auto* hand = Widget("Image", root)->AddComponent<engine::Image>();
    hand->sprite = content::AttachSprite(Idx(_n));
    hand->raycastTarget = false;
    engine::GameObject* textObj = Widget("Text", root);
    // On a 120 high marker the bottom edge goes to -40 and the top edge to 120 - 100 = 20, so the
    // caption is 60 high and mostly hangs below the marker.
    textObj->GetComponent<engine::RectTransform>()->SetOffsetMin({0, -40});
    textObj->GetComponent<engine::RectTransform>()->SetOffsetMax({0, -100});
    AddText(textObj, 22, engine::Color::white());
    auto* tap = root->AddComponent<TutorialTap>();
    tap->IsRotate = true;
    return root;
}

// The first switch returns finished objects. What reaches its default gets a plain look, and the
// second switch then adds behaviour where there is some. A new slot without a case in either
// therefore still yields an object with just its look.
engine::GameObject* Build(N _n) {
    switch (_n) {
    case N::AllyHpGuage:
    case N::EnemyHpGuage:
        return HpGuage(_n);
    case N::DamageFont: {
        auto* o = new engine::GameObject(TemplateName(_n));
        DamageFont::BuildDisplay(o);
        return o;
    }
    case N::HaveNumUi:
        return CountLabel();
    case N::TextScript:
        return SpeechBubble();
    case N::BuffDmgUp:
    case N::BuffImmortal:
    case N::BuffHypnosis:
    case N::BuffSheildHeal:
        return BuffIcon(_n);
    case N::BufList: {
        auto* o = new engine::GameObject(TemplateName(_n));
        // The strip has no look of its own; it only positions the children placed under it.
        o->AddComponent<BufListLayout>();
        return o;
    }
    case N::ViewAtkDefDist:
        return RangeOverlay();
    case N::DoubleTap:
    case N::ItemTap:
        return TapMarker(_n);
    default:
        break;
    }
    auto* o = new engine::GameObject(TemplateName(_n));
    AddLook(o, _n);
    switch (_n) {
    case N::HealParticle:
        // Has to be set before the component's Start runs, because Start reads it once to schedule
        // the removal.
        o->AddComponent<content::TimedRemoval>()->lifeTime = 0.8f;
        break;
    case N::RuneWind:
    case N::RuneIce:
    case N::RuneFire:
        o->AddComponent<RuneStoneMagicEffect>();
        o->AddComponent<content::TimedRemoval>()->lifeTime = 1.0f;
        break;
    case N::AttackModern2:
        o->AddComponent<AttackingModernParitcle>();
        break;
    case N::LockMarge:
        o->AddComponent<MargeLock>();
        break;
    default:
        break;
    }
    return o;
}

} // namespace

std::string TemplateName(AttachObjectName _name) {
    // A slot without a look name falls back to its number, so slot 5 would become "UnitAttach/5".
    // Look names must differ between slots, or two slots would claim one template name.
    const std::string look = content::AttachLookName(Idx(_name));
    return "UnitAttach/" + (look.empty() ? std::to_string(Idx(_name)) : look);
}

void RegisterAttachTemplates() {
    for (int i = 0; i < kCount; ++i) {
        const N n = static_cast<N>(i);
        // The slot is captured by value because the builder outlives this loop pass.
        engine::Templates::Register(TemplateName(n), [n] { return Build(n); });
    }
}

void SetUpAttachList(BillBoardManager& _factory) {
    RegisterAttachTemplates();
    // Emptied first so that a repeated call rebuilds the list instead of doubling it and shifting
    // the match between position and slot.
    _factory.etcList.clear();
    for (int i = 0; i < kCount; ++i)
        _factory.etcList.push_back({TemplateName(static_cast<N>(i)), {}});
}

} // namespace attach

// Positions are worked out afresh on each call, so the row closes up when an icon goes. With three
// icons and the middle one being destroyed, the others land at 0 and 0.5: the slot number advances
// only for children that stay.
void BufListLayout::LateUpdate() {
    int slot = 0;
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->IsDestroying()) continue;
        child->SetLocalPosition(engine::Vector3(spacing * static_cast<float>(slot), 0, 0));
        ++slot;
    }
}
