/*
 * Drives each gauge from a routine started in OnEnable: while the game plays it asks the hub for
 * the item's level and hands the frame time to Step, which advances the timer and fires Action.
 * The concrete buttons supply the item, switch, timer and action. Switch and timer point into the
 * player record, so ButtonDown needs no signal to the routine: the next Step reads the new value.
 */
#include "mainscreen/AutoButtons.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "hub/DataManager.h"
#include "mainscreen/PlayStateManager.h"
#include "save/SavePlayerData.h"

namespace {

DataManager* Hub() { return DataManager::Instance(); }
// The record must exist before this is called, since the pointer is dereferenced unchecked.
SavePlayerData& Record() { return *Hub()->savePlayerData; }

const engine::Color kOffTint(0.75f, 0.25f, 0.25f, 1);

} // namespace

AutoGaugeButton::~AutoGaugeButton() = default;

void AutoGaugeButton::OnEnable() {
    // IsAble comes first so that enabling a button does not create a hub.
    if (!DataManager::IsAble() || Hub()->GetStageType() != StageCurrent::PlayMain) return;
    StartRoutine(UpdateGuage(), "UpdateGuage");
    if (Switch()) SetViewImage();
}

void AutoGaugeButton::ButtonDown() {
    bool* on = Switch();
    if (!on) return;
    *on = !*on;
    SetViewImage();
}

void AutoGaugeButton::SetViewImage() {
    engine::Image* img = mainImg.get();
    bool* on = Switch();
    if (!img || !on) return;
    Hub()->SetDoColor(img, *on ? OnTint() : kOffTint, 0.25f);
}

engine::Routine AutoGaugeButton::UpdateGuage() {
    co_await engine::NextFrame();
    while (Hub()->gamePlaying) {
        co_await engine::NextFrame();
        if (Hub()->GetItemUpgradeAmount(Item()) <= 0) {
            if (auto* img = mainImg.get()) img->sprite = offSprite;
            // Without a level the hub is asked about once a second, so a purchase can take that
            // long to start the gauge.
            co_await engine::Seconds(1.0f);
            continue;
        }
        Step(engine::Time::deltaTime);
    }
}

void AutoGaugeButton::Step(float _dt) {
    if (!mIsActive) {
        mIsActive = true;
        if (auto* img = mainImg.get()) img->sprite = onSprite;
    }
    engine::Image* gauge = autoGuage.get();
    if (!gauge) return;
    // The test below is written as !(period > 0) so that NaN is refused along with zero and
    // negatives.
    const float period = Hub()->GetLegnedItemUpgradeCalData(Item(), -1);
    // a broken period would fire every frame and divide by zero: the button simply waits
    if (!(period > 0)) {
        if (!mBadPeriodReported)
            Hub()->SetLogText("[Dangerous] 자동 버튼의 주기가 0 이하입니다: " + std::to_string(period));
        mBadPeriodReported = true;
        return;
    }
    float& t = Timer();
    const bool* on = Switch();
    if (!on || *on) {
        // Tested before the timer grows, so the action comes one frame after the period is reached
        // and the excess is dropped: with period 1 and frames of 0.4 the timer reads 0.4, 0.8,
        // 1.2, then 0 as the action runs.
        if (t >= period) {
            t = 0;
            Action();
        } else {
            t += _dt;
        }
    }
    // Also reached with the switch off, so a halted gauge keeps showing its fill.
    gauge->SetFillAmount(t / period);
}

StoreBagicItemContentType CreateAuto::Item() const { return static_cast<StoreBagicItemContentType>(1); }
bool* CreateAuto::Switch() const { return &Record().isCreateAuto; }
float& CreateAuto::Timer() const { return Record().createAutoGuageTime; }
void CreateAuto::Action() {
    if (PlayStateManager* play = Hub()->playStateManager.get()) play->AddNewObject();
}

StoreBagicItemContentType CombineAuto::Item() const { return static_cast<StoreBagicItemContentType>(0); }
bool* CombineAuto::Switch() const { return &Record().isCombineAuto; }
float& CombineAuto::Timer() const { return Record().combineAutoGuageTime; }
void CombineAuto::Action() {
    if (PlayStateManager* play = Hub()->playStateManager.get()) play->MargeAuto();
}

StoreBagicItemContentType GemAuto::Item() const { return static_cast<StoreBagicItemContentType>(2); }
float& GemAuto::Timer() const { return Record().diaAutoGuageTime; }
void GemAuto::Action() { Hub()->AddGoldDiaStone(ItemKind::Dia, engine::BigInt(1)); }
