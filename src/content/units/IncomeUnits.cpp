/*
 * Hands engine::Templates one builder callback for each income worker, for the battle treasure box
 * and for the income reward box. Workers and the treasure box start from a spec turned into an
 * object by BuildUnit, and then get the extra children that their own class holds references to;
 * the reward box is put together from a bare object instead. UseIncomeRewardBox is a separate step
 * that writes the reward box's template name into the factory's effect list, so both public
 * functions have to run before that slot names a registered template.
 */
#include "content/units/IncomeUnits.h"
#include "content/art/Art.h"
#include "content/units/UnitTemplates.h"
#include "engine/anim/AnimationClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "objects/BillBoardManager.h"
#include "shell/LocalText.h"
#include "shell/ShellUi.h"
#include "units/IncomeWorkers.h"
#include "units/TreasureBoxes.h"

namespace content {
namespace {

// Shared by the registration, the built object's name and the factory slot, which keeps the three
// in step.
constexpr const char* kRewardBoxTemplate = "IncomeRewardBox";
// World canvases are laid out in canvas units: 100 make one world unit.
constexpr float kCanvasToWorld = 0.01f;

// A world canvas under a unit whose own scale is _parentScale, so its units stay 100 to the world unit.
engine::GameObject* WorldCanvas(engine::GameObject* _parent, const char* _name, engine::Vector2 _size,
                                float _parentScale, engine::Vector3 _at) {
    auto* o = new engine::GameObject(_name, _parent);
    auto* c = o->AddComponent<engine::Canvas>();
    c->renderMode = engine::RenderMode::WorldSpace;
    c->overrideSorting = true;
    c->sortingOrder = 20000;
    o->AddComponent<engine::RectTransform>()->sizeDelta = _size;
    // Dividing cancels the scale inherited from the parent: under a unit at 0.3 the canvas gets
    // 0.01 / 0.3 = 0.0333, which comes out as 0.01 in the world, so an 80 unit board is 0.8 wide.
    // _parentScale must not be zero. _at is not corrected this way and still shrinks with the
    // parent.
    const float s = kCanvasToWorld / _parentScale;
    o->transform()->SetLocalScale(engine::Vector3(s, s, s));
    o->transform()->SetLocalPosition(_at);
    return o;
}

engine::GameObject* Shadow(engine::GameObject* _unit) {
    auto* s = new engine::GameObject("Shadow", _unit);
    auto* r = s->AddComponent<engine::SpriteRenderer>(AttachSprite(static_cast<int>(AttachObjectName::ShadowCircle)));
    // under every unit of the field, above the backdrop
    r->sortingOrder = -29000;
    s->transform()->SetLocalScale(engine::Vector3(1.2f, 1.2f, 1.2f));
    // Starts hidden; the worker receives it through its shadow field and decides when it shows.
    s->SetActive(false);
    return s;
}

engine::GameObject* BuildWorker(int _idx) {
    // The class repeats every three kinds: 0 and 3 are Stone workers, 1 and 4 Middle, 2 and 5
    // Modern.
    const int era = _idx % 3;
    UnitTemplateSpec spec = WorkerSpec(_idx);
    engine::GameObject* o = nullptr;
    if (era == 0) {
        o = BuildUnit(
            spec, [](engine::GameObject* _o) -> ObjectControllor* { return _o->AddComponent<StoneIncomeRobot1>(); });
        o->GetComponent<StoneIncomeRobot1>()->shadow = Shadow(o);
    } else if (era == 1) {
        o = BuildUnit(
            spec, [](engine::GameObject* _o) -> ObjectControllor* { return _o->AddComponent<MiddleIncomeRobot1>(); });
    } else {
        o = BuildUnit(
            spec, [](engine::GameObject* _o) -> ObjectControllor* { return _o->AddComponent<ModernIncomeRobot1>(); });
        auto* w = o->GetComponent<ModernIncomeRobot1>();
        w->shadow = Shadow(o);
        // The worker's own scale goes in so that the board's 80 by 48 units keep their world size.
        // Its height of 3.8 is in the unit's local space, a little below the default gauge anchor
        // at 4.0.
        engine::GameObject* board = WorldCanvas(o, "CountBoard", {80, 48}, spec.initLocalScale, {0, 3.8f, 0});
        engine::Text* count = shellui::MakeText(board, "CountText", {0, 0}, {80, 48}, "30", 30,
                                                engine::TextAnchor::MiddleCenter, engine::Color::white());
        // Neither the number nor the icon may catch touches, or they would cover whatever lies
        // behind the board.
        count->raycastTarget = false;
        w->countText = count;
        auto* item = shellui::MakeRect(board, "ViewGetItemImg", {0, 0}, {44, 44})->AddComponent<engine::Image>();
        item->raycastTarget = false;
        // Disabled because no sprite is set yet; the three currency icons stored below give the
        // worker the pictures to choose from.
        item->SetEnabled(false);
        w->viewGetItemImg = item;
        w->coin = CurrencyIcon(ItemKind::Coin);
        w->dia = CurrencyIcon(ItemKind::Dia);
        w->stone = CurrencyIcon(ItemKind::Stone);
    }
    return o;
}

engine::GameObject* BuildRewardBox() {
    auto* o = new engine::GameObject(kRewardBoxTemplate);
    auto* look =
        o->AddComponent<engine::AnimationClipPlayer>(EffectClipName(static_cast<int>(EffectName::IncomeRewardBox)));
    look->Play("idle");
    auto* box = o->AddComponent<PumpingIncomeTreasureBox>();
    box->time = 0.5f;
    box->power = 1.2f;
    box->numJump = 1;
    box->minPos = 0.4f;
    box->maxPos = 1.0f;
    // The click listeners hold this reference, not the raw pointer, and test it first, so a click
    // that arrives after the box is gone does nothing.
    engine::Ref<PumpingIncomeTreasureBox> ref(box);
    // The box is built at scale 1, so the canvas needs no correction and 90 units make 0.9 world
    // units.
    engine::GameObject* face = WorldCanvas(o, "TapCanvas", {90, 90}, 1, {0, 0.35f, 0});
    // the whole box is the tap target; it takes touches once it has landed
    auto* hit = face->AddComponent<engine::Image>();
    // Almost transparent: the image exists to give the button a graphic to hit, not to be seen.
    hit->color = engine::Color(1, 1, 1, 0.01f);
    auto* btn = face->AddComponent<engine::Button>();
    btn->targetGraphic = hit;
    btn->transition = engine::Button::Transition::None;
    btn->interactable = false;
    btn->onClick.AddListener([ref] {
        if (ref) ref->ButtonDown();
    });
    box->btn = btn;
    // Asked each time a box is built, not once at registration, so a box has the video button only
    // if videos were available at that moment.
    if (PumpingIncomeTreasureBox::VideoAble()) {
        engine::Text* label = nullptr;
        engine::Button* video = shellui::MakeButton(face, "VideoBtn", {0, -62}, {96, 34}, UiColor::Purple, "", &label);
        // Lets the text shrink as far as size 8 to stay inside the 96 by 34 button.
        label->resizeTextForBestFit = true;
        label->resizeTextMinSize = 8;
        label->gameObject()->AddComponent<LocalText>()->index = 104;
        video->onClick.AddListener([ref] {
            if (ref) ref->Reward();
        });
    }
    return o;
}

} // namespace

// The workers and special enemy 1 already have plain templates under these names from
// RegisterUnitTemplates, so this has to run after it; the other way round, the plain builders
// would replace these.
void RegisterIncomeUnitTemplates() {
    for (int i = 0; i < kWorkerCount; ++i)
        engine::Templates::Register(WorkerTemplateName(i), [i] { return BuildWorker(i); });
    engine::Templates::Register(SpecialEnemyTemplateName(1), [] {
        engine::GameObject* o = BuildUnit(SpecialEnemySpec(1), [](engine::GameObject* _o) -> ObjectControllor* {
            return _o->AddComponent<TreasureBox>();
        });
        auto* hit = new engine::GameObject("DamagePos", o);
        hit->transform()->SetLocalPosition(engine::Vector3(0, 1.5f, 0));
        // Set after BuildUnit because the spec has no field for it; the point sits 1.5 above the
        // box's origin in local space.
        o->GetComponent<TreasureBox>()->damagePos = hit;
        return o;
    });
    engine::Templates::Register(kRewardBoxTemplate, [] { return BuildRewardBox(); });
}

void UseIncomeRewardBox(BillBoardManager& _factory) {
    const auto slot = static_cast<size_t>(EffectName::IncomeRewardBox);
    // An effect list too short to hold the slot is left as it is.
    if (slot < _factory.effectList.size()) _factory.effectList[slot].name = kRewardBoxTemplate;
}

} // namespace content
