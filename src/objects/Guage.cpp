/*
 * Drives a fill image, either as a directional gauge or as an HP bar. A gauge keeps its progress
 * in the image's fill itself: SetGuage and GuageUp write it, GuageCal advances it by frame time
 * for a cool-down, and IsFull reads it back, with the direction deciding which end counts as full.
 * Init sets the direction and cool time that stepping and counting rely on, so it comes first. The
 * HP bar sets its fill at once and fades its colour separately.
 */
#include "objects/Guage.h"
#include <cmath>
#include <string>
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace {

// Whole seconds, halves away from zero.
std::string WholeSeconds(float _v) { return std::to_string(static_cast<long long>(std::round(_v))); }

// One decimal, halves away from zero; built from the rounded tenths so no float printing shifts it.
std::string TenthSeconds(float _v) {
    // Rounding whole tenths lets a carry reach the seconds: 2.96 becomes 29.6, then 30, and prints
    // as 3.0.
    const long long tenths = static_cast<long long>(std::round(static_cast<double>(_v) * 10.0));
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

} // namespace

// --- Guage -----------------------------------------------------------------------------------------------

void Guage::Awake() {
    if (defaultInit) Init(GuageDir::Left, guageAmount, 1, false);
}

void Guage::Init(GuageDir _dir, float _amount, float _coolTime, bool _reset) {
    ViewGuage(startViewGuage);
    gameObject()->SetActive(true);
    mCoolTime = _coolTime;
    mGuageDir = _dir;
    rewindGuage = _reset;
    if (engine::Text* t = timeText.get()) t->SetEnabled(false);
    // Needs mGuageDir set above: an amount of 0.25 becomes fill 0.75 for Right but stays 0.25 for
    // Left.
    SetGuage(_amount);
}

void Guage::ViewGuage(bool _able) {
    if (engine::GameObject* c = chieldObject.get()) c->SetActive(_able);
}

bool Guage::IsViewGuage() const {
    const engine::GameObject* c = chieldObject.get();
    return c && c->activeSelf();
}

void Guage::SetFill(float _fill) {
    if (engine::Image* img = guageImg.get()) img->SetFillAmount(_fill);
}

void Guage::SetGuage(float _amount) { SetFill(RunsDown() ? 1 - _amount : _amount); }

float Guage::GetGuageFillAmount() const {
    const engine::Image* img = guageImg.get();
    return img ? img->fillAmount() : 0.0f;
}

bool Guage::IsFull() const {
    const float f = GetGuageFillAmount();
    return RunsDown() ? f <= 0 : f >= 1;
}

// The call that reaches the full end still returns false. Steps of 0.5 from empty return false,
// false, true, and the third call rewinds or sets mMaxGuage.
bool Guage::GuageUp(float _upAmount) {
    if (IsFull()) {
        if (rewindGuage)
            SetFill(RunsDown() ? 1.0f : 0.0f);
        else
            mMaxGuage = true;
        return true;
    }
    mMaxGuage = false;
    const float f = GetGuageFillAmount();
    SetFill(RunsDown() ? f - _upAmount : f + _upAmount);
    return false;
}

bool Guage::GuageCal() {
    engine::Text* text = timeText.get();
    const float f = GetGuageFillAmount();
    if (RunsDown() ? f == 0 : f == 1) {
        if (text && text->enabled()) text->SetEnabled(false);
        return true;
    }
    // A cool time of zero or less covers the whole range in one step and avoids the division.
    const float step = mCoolTime > 0 ? engine::Time::deltaTime / mCoolTime : 1.0f;
    SetFill(RunsDown() ? f - step : f + step);
    if (text) {
        text->SetEnabled(true);
        const float v = GetGuageFillAmount() * mCoolTime;
        // Tenths are kept for the last second: with a cool time of 5, a filling gauge shows 3.4 as
        // 3 and 4.27 as 4.3.
        const bool whole = RunsDown() ? v > 1 : v < mCoolTime - 1;
        text->text = whole ? WholeSeconds(v) : TenthSeconds(v);
    }
    return false;
}

void Guage::DestroyGuage() {
    gameObject()->SetActive(false);
    engine::GameObject::Destroy(gameObject());
}

// --- HpBar -----------------------------------------------------------------------------------------------

void HpBar::Awake() {
    mStartColor = engine::Color(0.36f, 0.96f, 0, 1);
    mMiddleColr = engine::Color(1, 0.39f, 0, 1);
    mEndColor = engine::Color(1, 0, 0, 1);
}

engine::Color HpBar::TargetColor(float _amount) const {
    // Shifts the base by k times the difference between a and b, so a negative k moves it towards
    // b.
    auto mix = [](engine::Color _base, engine::Color _a, engine::Color _b, float _k) {
        return engine::Color(_base.r + (_a.r - _b.r) * _k, _base.g + (_a.g - _b.g) * _k, _base.b + (_a.b - _b.b) * _k,
                             _base.a + (_a.a - _b.a) * _k);
    };
    // At 0.75 k is 0.5, halfway between the middle and start colours.
    if (_amount > 0.5f) return mix(mMiddleColr, mStartColor, mMiddleColr, (_amount - 0.5f) / 0.5f);
    return mix(mMiddleColr, mMiddleColr, mEndColor, (_amount - 0.4f) / 0.4f);
}

void HpBar::SetHpBar(float _amount) {
    if (engine::Image* img = bar.get())
        engine::DOColor(img, TargetColor(_amount), 0.5f).SetEase(engine::Ease::InOutExpo);
    SetHpBarNoaml(_amount);
}

void HpBar::SetHpBarNoaml(float _amount) {
    engine::Image* img = bar.get();
    if (!img) return;
    img->SetFillAmount(_amount);
    // An empty bar takes the image's whole object with it, not just the fill.
    if (img->fillAmount() <= 0) engine::GameObject::Destroy(img->gameObject());
}
