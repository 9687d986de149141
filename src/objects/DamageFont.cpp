/*
 * Shows damage and heal numbers as floating texts that are built once and reused. SetDamage picks
 * a text by type and hands it the position and number; that text cancels its running routine and
 * starts SetTextCol, which places, writes, pops, drifts, shrinks and fades it. Init has to run
 * before plain hits are shown, because it sets the pool size their rotation uses. Clear marks the
 * display and its texts dead, after which further numbers are ignored.
 */
#include "objects/DamageFont.h"
#include <string>
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"

// --- shared text behaviour -------------------------------------------------------------------------------

void DamageFontSub::Awake() {
    mCanvas = gameObject()->GetComponent<engine::Canvas>();
    mCanvasRect = gameObject()->GetComponent<engine::RectTransform>();
    textWord = gameObject()->GetComponentInChildren<engine::Text>(true);
    if (engine::Text* t = textWord.get()) textRectTr = t->gameObject()->GetComponent<engine::RectTransform>();
    oneWaitTime = 0.1f;
    upWaitTime = 0.4f;
}

// Falls back to this object's own transform when Awake found no canvas rect, so callers need no
// null check.
engine::Transform* DamageFontSub::CanvasTransform() const {
    if (engine::RectTransform* r = mCanvasRect.get()) return r->transform();
    return transform();
}

// Call it while the canvas has its resting scale, since the current x scale becomes the base for
// the pop. With the 0.01 from BuildDisplay, a plain hit (1.2, 0.8) pops to 0.012 and settles at
// 0.008, and a critical one (2.5, 1.6) goes to 0.025 and then 0.016.
void DamageFontSub::InitSub(int _sortingOrder, float _maxMul, float _resultMul) {
    // Init may come before this object's own set-up (a display built and initialised in one call).
    if (!textWord) Awake();
    mSortingOrder = _sortingOrder;
    if (engine::Canvas* c = mCanvas.get()) c->sortingOrder = _sortingOrder;
    if (engine::Text* t = textWord.get()) t->SetEnabled(false);
    const float s0 = CanvasTransform()->localScale().x;
    mInitScale = s0;
    mMaxScale = _maxMul * s0;
    mResultScale = _resultMul * s0;
}

void DamageFontSub::StartText(engine::Routine _routine) {
    ClearCol();
    mTextCol = StartRoutine(std::move(_routine));
}

// The tweens are killed separately because they can outlive the routine: the fade starts just
// before its end, while the drift is still moving. Left running, they would pull on the next
// number's position, scale and alpha. Without a routine handle it returns early and starts no
// fade.
void DamageFontSub::ClearCol() {
    if (!mTextCol) return;
    StopRoutine(mTextCol);
    mTextCol.reset();
    engine::Tweens::Kill(CanvasTransform());
    if (engine::Text* t = textWord.get()) {
        engine::Tweens::Kill(t);
        if (isDead) engine::DOFade(t, 0.0f, 0.4f);
    }
}

void DamageFontSub::Clear() {
    // Set before ClearCol, which reads the flag to choose between fading the text out and merely
    // stopping it.
    isDead = true;
    ClearCol();
}

void DamageFontSub::PlaceHidden(engine::Vector3 _initPos) {
    CanvasTransform()->SetPosition(_initPos);
    if (engine::Text* t = textWord.get()) {
        t->SetEnabled(false);
        // The previous number's fade may have left the alpha at 0, and a reused text would then
        // stay invisible.
        t->color = t->color.WithAlpha(1);
    }
}

void DamageFontSub::WriteNumber(int64_t _num) {
    const float s = mInitScale;
    // An earlier run can end at the result scale, so the base scale is restored for the next pop
    // to grow from.
    CanvasTransform()->SetLocalScale(engine::Vector3(s, s, s));
    if (engine::Text* t = textWord.get()) t->text = DamageFont::NumberText(_num);
}

void DamageFontSub::ShowText() {
    if (engine::Text* t = textWord.get()) t->SetEnabled(true);
}

void DamageFontSub::Drift(engine::Vector3 _initPos) {
    engine::DOMoveY(CanvasTransform(), _initPos.y + 0.28f, 0.5f).SetEase(engine::Ease::Linear);
}

engine::Routine DamageFontSub::SetTextCol(engine::Vector3 _initPos, int64_t _num) {
    const Style style = TextStyle();
    co_await engine::NextFrame();
    if (isDead) co_return;
    PlaceHidden(_initPos);
    co_await engine::NextFrame();
    if (isDead) co_return;
    WriteNumber(_num);
    co_await engine::NextFrame();
    if (isDead) co_return;
    ShowText();
    engine::DOScale(CanvasTransform(), mMaxScale, style.popTime);
    co_await engine::Seconds(style.firstWaitIsUp ? upWaitTime : oneWaitTime);
    if (isDead) co_return;
    Drift(_initPos);
    co_await engine::Seconds(oneWaitTime);
    if (isDead) co_return;
    engine::DOScale(CanvasTransform(), mResultScale, style.resultTime);
    co_await engine::Seconds(oneWaitTime);
    if (isDead) co_return;
    if (engine::Text* t = textWord.get()) engine::DOFade(t, 0.0f, style.fadeTime);
    if (style.lastWaitIsOne)
        co_await engine::Seconds(oneWaitTime);
    else
        co_await engine::NextFrame();
}

// --- plain hits ------------------------------------------------------------------------------------------

void DamageFontBagicSub::Init() { InitSub(mSortingOrder, 1.2f, 0.8f); }

void DamageFontBagicSub::SetText(engine::Vector3 _initPos, int64_t _num, int _sortingOrder) {
    if (isDead) return;
    mSortingOrder = _sortingOrder;
    if (engine::Canvas* c = mCanvas.get()) c->sortingOrder = _sortingOrder;
    StartText(SetTextCol(_initPos, _num));
}

void DamageFontBagicSub::CalSortingOrder() {
    --mSortingOrder;
    if (engine::Canvas* c = mCanvas.get()) c->sortingOrder = mSortingOrder;
}

// --- critical hits ---------------------------------------------------------------------------------------

void DamageFontCriticalSub::Init(int _sortingOrder) { InitSub(_sortingOrder, 2.5f, 1.6f); }

void DamageFontCriticalSub::SetText(engine::Vector3 _initPos, int64_t _num) {
    if (isDead) return;
    StartText(SetTextCol(_initPos, _num));
}

// Subtracting the transformed origin removes the position and normalizing removes the canvas
// scale, so the 2 to 4 units are world distance. With r = 3 and sign = -1 the number lands 3 units
// to the left of where it started, after one arc lasting a second.
void DamageFontCriticalSub::Drift(engine::Vector3 _initPos) {
    const engine::Transform* basis = textWord ? textWord->transform() : CanvasTransform();
    const engine::Vector3 right =
        (basis->TransformPoint(engine::Vector3(1, 0, 0)) - basis->TransformPoint(engine::Vector3{})).normalized();
    const float r = engine::Random::Range(2.0f, 4.0f);
    const float sign = engine::Random::Range(0, 2) == 1 ? -1.0f : 1.0f;
    const float height = engine::Random::Range(1.0f, 3.0f);
    engine::DOJump(CanvasTransform(), _initPos + right * (r * sign), height, 1, 1.0f).SetEase(engine::Ease::Linear);
}

// --- heals -----------------------------------------------------------------------------------------------

void DamageFontHealSub::Init(int _sortingOrder) { InitSub(_sortingOrder, 1.2f, 0.8f); }

void DamageFontHealSub::SetText(engine::Vector3 _initPos, int64_t _num) {
    if (isDead) return;
    StartText(SetTextCol(_initPos, _num));
}

// --- the display -----------------------------------------------------------------------------------------

namespace {

bool IsUnder(const engine::Component* _c, const engine::GameObject* _root) {
    for (const engine::Transform* t = _c ? _c->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == _root) return true;
    return false;
}

} // namespace

// The present references are kept only if the pool is not empty and every text, critical and heal
// included, sits under this object. One missing or foreign reference makes all of them be looked
// up again.
void DamageFont::CollectTexts() {
    bool own = !bagicText.empty() && criticalText && healText;
    for (const auto& r : bagicText)
        own = own && r && IsUnder(r.get(), gameObject());
    own = own && IsUnder(criticalText.get(), gameObject()) && IsUnder(healText.get(), gameObject());
    if (own) return;
    // A display copied from another keeps references to the original's texts; take this display's own.
    bagicText.clear();
    for (DamageFontBagicSub* s : gameObject()->GetComponentsInChildren<DamageFontBagicSub>(true))
        bagicText.emplace_back(s);
    criticalText = gameObject()->GetComponentInChildren<DamageFontCriticalSub>(true);
    healText = gameObject()->GetComponentInChildren<DamageFontHealSub>(true);
}

void DamageFont::Init(AI_Type _Ai_Type) {
    CollectTexts();
    mAi_Type = _Ai_Type;
    mInitPos = transform()->position();
    mBagicCanvasMaxNum = static_cast<int>(bagicText.size());
    for (auto& r : bagicText)
        if (DamageFontBagicSub* s = r.get()) s->Init();
    // Plain texts get at most the pool size as their order, so criticals draw above them and heals
    // above both: with a pool of 3, that is 4 and 5.
    if (DamageFontCriticalSub* c = criticalText.get()) c->Init(mBagicCanvasMaxNum + 1);
    if (DamageFontHealSub* h = healText.get()) h->Init(mBagicCanvasMaxNum + 2);
}

void DamageFont::SetDamage(engine::Vector3 _initPos, int64_t _num, DamageFontType _damageFontType) {
    if (isDead) return;
    transform()->SetEulerAngles(engine::Vector3{});
    switch (_damageFontType) {
    case DamageFontType::Jump:
        if (DamageFontCriticalSub* c = criticalText.get()) c->SetText(_initPos, _num);
        break;
    case DamageFontType::Heal:
        if (DamageFontHealSub* h = healText.get()) h->SetText(_initPos, _num);
        break;
    default: {
        // Also the state before Init, when the size is still 0; it keeps the modulo below from
        // dividing by zero.
        if (mBagicCanvasMaxNum <= 0) return;
        mIdx = (mIdx + 1) % mBagicCanvasMaxNum;
        // The newest hit takes the top order and the others sink by one. Once a pool of 3 has gone
        // round, the orders stay at 3, 2 and 1 from newest to oldest, and the next hit reuses the
        // oldest text even if it is still showing.
        for (int i = 0; i < mBagicCanvasMaxNum; ++i)
            if (i != mIdx)
                if (DamageFontBagicSub* s = bagicText[i].get()) s->CalSortingOrder();
        if (DamageFontBagicSub* s = bagicText[mIdx].get()) s->SetText(_initPos, _num, mBagicCanvasMaxNum);
        break;
    }
    }
}

void DamageFont::Clear() {
    isDead = true;
    for (auto& r : bagicText)
        if (DamageFontSub* s = r.get()) s->Clear();
    if (DamageFontSub* c = criticalText.get()) c->Clear();
    if (DamageFontSub* h = healText.get()) h->Clear();
}

// Zero is still written as "0"; only values below it give the localized word.
std::string DamageFont::NumberText(int64_t _num) {
    if (_num < 0) return DataManager::Instance()->GetLocalStringData(180).word;
    return std::to_string(_num);
}

namespace {

template <class Sub>
Sub* MakeText(engine::GameObject* _root, const std::string& _name, engine::Color _color, int _fontSize) {
    auto* canvasObj = new engine::GameObject(_name, _root);
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->overrideSorting = true;
    canvasObj->AddComponent<engine::RectTransform>()->sizeDelta = engine::Vector2(240, 60);
    // 100 canvas units per world unit, as sprites are drawn.
    canvasObj->transform()->SetLocalScale(engine::Vector3(0.01f, 0.01f, 0.01f));
    auto* textObj = new engine::GameObject("Text", canvasObj);
    textObj->AddComponent<engine::RectTransform>()->Stretch();
    auto* text = textObj->AddComponent<engine::Text>();
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    text->verticalOverflow = engine::VerticalWrapMode::Overflow;
    text->fontSize = _fontSize;
    text->color = _color;
    text->SetEnabled(false);
    // Added last, so the canvas, its rect and the child text already exist when Awake looks them
    // up.
    return canvasObj->AddComponent<Sub>();
}

} // namespace

// Only builds the objects and references. Init must still follow to set the scales, the sorting
// orders and the pool size.
DamageFont* DamageFont::BuildDisplay(engine::GameObject* _root, int _poolSize) {
    auto* font = _root->AddComponent<DamageFont>();
    for (int i = 0; i < _poolSize; ++i)
        font->bagicText.emplace_back(
            MakeText<DamageFontBagicSub>(_root, "BagicText" + std::to_string(i), engine::Color::white(), 34));
    font->criticalText = MakeText<DamageFontCriticalSub>(_root, "CriticalText", engine::Color(1, 0.8f, 0.1f, 1), 44);
    font->healText = MakeText<DamageFontHealSub>(_root, "HealText", engine::Color(0.3f, 1, 0.35f, 1), 34);
    if (engine::Text* t = font->healText->gameObject()->GetComponentInChildren<engine::Text>(true))
        font->healTextRectTr = t->gameObject()->GetComponent<engine::RectTransform>();
    return font;
}
