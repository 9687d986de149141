/*
 * Moves the player between stages on request and shows the stage number as a fading banner. Arrow
 * presses are only counted; SetStageNum later turns their difference into single steps of
 * WaveLvUp, saves and refreshes the display. The banner is a routine that builds one object per
 * digit, fades everything in and out, and checks the battle after its waits. AllKill is its common
 * end and puts the holder back where the routine found it.
 */
#include "battle/BattleStageNumView.h"
#include <string>
#include "battle/PlayBattleStateManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hub/DataManager.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"

namespace {

DataManager* Hub() { return DataManager::IsAble() ? DataManager::Instance() : nullptr; }

void SetAlpha(engine::Image* _img, float _a) {
    if (_img) _img->color.a = _a;
}

} // namespace

BattleStageNumView::~BattleStageNumView() = default;

void BattleStageNumView::Start() {
    // The stage moves belong to the normal battle: the other modes show no arrows.
    const DataManager* hub = Hub();
    if (hub && hub->gameMode != GameMode::Bagic)
        for (const auto& arrow : {stageLeftBtn, stageRightBtn})
            if (engine::Button* b = arrow.get()) b->gameObject()->SetActive(false);
    // The listeners test this link first, so a press after the view is gone does nothing.
    engine::Ref<BattleStageNumView> self(this);
    if (engine::Button* left = stageLeftBtn.get())
        left->onClick.AddListener([self] {
            if (self) self->StageMoveButton(true);
        });
    if (engine::Button* right = stageRightBtn.get())
        right->onClick.AddListener([self] {
            if (self) self->StageMoveButton(false);
        });
}

// The flag is raised even when presses cancel out: one left and one right bring the amount back to
// 0, yet IsStageMoving stays true until SetStageNum.
void BattleStageNumView::StageMoveButton(bool _isleft) {
    if (_isleft) {
        ++mLvDownCount;
        --mStageMoveAmount;
    } else {
        ++mLvUpCount;
        ++mStageMoveAmount;
    }
    mIsMoveStage = true;
}

// The early returns leave the counts and the flag untouched, so the presses still wait for the
// next call.
void BattleStageNumView::SetStageNum() {
    DataManager* hub = Hub();
    if (!hub || !hub->playBattleStateManager) return;
    auto record = hub->GetOrvantaCurData();
    if (!record) return;
    const int up = mLvUpCount;
    const int down = mLvDownCount;
    const int s = hub->GetCurBagicStageNum(1) / 10;
    // Equal counts also come here and take no step.
    if (down >= up) {
        for (int i = 0; i < down - up; ++i)
            WaveLvUp(false);
    } else if (record->heightStageClear >= 10) {
        // At most to the stage after the best one cleared; a press past it only sends the wave back to 1.
        const int best = record->heightStageClear / 10;
        int n = up - down;
        // With a best of 5, s at 4 and three presses up, 5 < 7 cuts n to 1. With s already at 5, n
        // becomes 0 and only the wave changes.
        if (best < s + n) {
            record->stageLastNum = 1;
            n = best - s;
        }
        for (int i = 0; i < n; ++i)
            WaveLvUp(true);
    }
    // Cleared whether or not the presses led to a move, so the next wave starts counting from
    // nothing.
    mStageMoveAmount = 0;
    mLvUpCount = 0;
    mLvDownCount = 0;
    mIsMoveStage = false;
    if (hub->savePlayerData) (void)hub->savePlayerData->SimpleBattleSave(hub->GetOrvantaNum());
    hub->RefreshHud();
}

// One stage up or down, held between 1 and maxFirstStageNum. The wave goes back to 1 even when the
// limit stops the step.
void BattleStageNumView::WaveLvUp(bool _able) {
    DataManager* hub = Hub();
    auto record = hub ? hub->GetOrvantaCurData() : nullptr;
    if (!record) return;
    if (_able) {
        record->stageFirstNum += 1;
        if (record->stageFirstNum >= hub->maxFirstStageNum) record->stageFirstNum = hub->maxFirstStageNum;
    } else {
        record->stageFirstNum -= 1;
        if (record->stageFirstNum <= 1) record->stageFirstNum = 1;
    }
    record->stageLastNum = 1;
}

void BattleStageNumView::ViewWaveLv(bool _isWaitStart) {
    DataManager* hub = Hub();
    if (!hub || !hub->gamePlaying || !hub->playBattleStateManager) return;
    // The earlier showing is stopped first, as two routines would work on the same digits and
    // holder.
    StopRoutine(mViewCol);
    mViewCol = StartRoutine(ViewWaveLvCol(_isWaitStart));
}

// Asked after a wait, as the battle may have ended meanwhile. The caller passes the holder's first
// position because it exists only inside the routine, and AllKill needs it to undo the shift.
bool BattleStageNumView::StepStops(engine::Vector2 _initPos) {
    DataManager* hub = Hub();
    if (!hub || !hub->gamePlaying) return true;
    PlayBattleStateManager* battle = hub->playBattleStateManager.get();
    if (battle && battle->IsGameEnd()) {
        AllKill(_initPos);
        return true;
    }
    return false;
}

// After the optional delay of 1.5 seconds the banner takes 0.5 for the background, 1.5 for the
// stage image and digits, and 1 to fade out. Each wait is as long as the fades started before it,
// so the stages follow one another.
engine::Routine BattleStageNumView::ViewWaveLvCol(bool _isWaitStart) {
    engine::Vector2 initPos;
    co_await engine::NextFrame();
    auto* holder = stageRootObject ? stageRootObject->GetComponent<engine::RectTransform>() : nullptr;
    // Read before the holder is shifted below; this is the place AllKill returns it to.
    if (holder) initPos = holder->anchoredPosition;
    if (_isWaitStart) {
        co_await engine::Seconds(1.5f);
        if (StepStops(initPos)) co_return;
    }
    co_await engine::NextFrame();
    if (StepStops(initPos)) co_return;
    DataManager* hub = Hub();
    auto record = hub ? hub->GetOrvantaCurData() : nullptr;
    mNumlist.clear();
    // Stage 27 gives 2 and 7; without a record the banner shows 1.
    for (char c : std::to_string(record ? record->stageFirstNum : 1))
        mNumlist.push_back(c - '0');
    // Removes digits left by a showing that was stopped before its own clean-up.
    for (const auto& d : mDigits)
        if (d) engine::GameObject::Destroy(d.get());
    mDigits.clear();
    if (engine::GameObject* sample = sampleNumObject.get()) {
        for (size_t i = 0; i < mNumlist.size(); ++i) {
            engine::GameObject* digit = engine::GameObject::Instantiate(sample, numCanvasRootObject.get());
            if (!digit) continue;
            digit->SetActive(true);
            digit->transform()->SetLocalScale(engine::Vector3(1, 1, 1));
            if (auto* rt = digit->GetComponent<engine::RectTransform>())
                rt->anchoredPosition.x += 36.0f * static_cast<float>(i);
            if (auto* img = digit->GetComponent<engine::Image>()) {
                const int n = mNumlist[i];
                // The range check leaves the sample's sprite in place when the list has none for
                // this value.
                if (n >= 0 && n < static_cast<int>(numList.size())) img->sprite = numList[static_cast<size_t>(n)];
                SetAlpha(img, 0);
            }
            mDigits.emplace_back(digit);
        }
    }
    // The holder's right end stays put: each digit past the first moves it 36 to the left.
    const float digits = static_cast<float>(mNumlist.size());
    // Three digits move it by 3 * 36 - 36 = 72, a single digit by 0.
    if (holder) holder->anchoredPosition = engine::Vector2(initPos.x - (digits * 36 - 36), initPos.y);
    SetAlpha(rootBackGroundImg.get(), 0);
    SetAlpha(stageImg.get(), 0);
    // Turned on after the parts were made transparent, so nothing flashes up before the fade.
    if (onRootObject) onRootObject->SetActive(true);
    co_await engine::NextFrame();
    if (StepStops(initPos)) co_return;
    if (rootBackGroundImg) engine::DOFade(rootBackGroundImg.get(), 1, 0.5f);
    co_await engine::Seconds(0.5f);
    if (StepStops(initPos)) co_return;
    if (stageImg) engine::DOFade(stageImg.get(), 1, 1.5f);
    for (const auto& d : mDigits)
        if (d)
            if (auto* img = d->GetComponent<engine::Image>()) engine::DOFade(img, 1, 1.5f);
    co_await engine::Seconds(1.5f);
    if (StepStops(initPos)) co_return;
    if (rootBackGroundImg) engine::DOFade(rootBackGroundImg.get(), 0, 1);
    if (stageImg) engine::DOFade(stageImg.get(), 0, 1);
    for (const auto& d : mDigits)
        if (d)
            if (auto* img = d->GetComponent<engine::Image>()) engine::DOFade(img, 0, 1);
    co_await engine::Seconds(1);
    if (StepStops(initPos)) co_return;
    AllKill(initPos);
}

// Stops the fades before the digits go, so no tween works on a dying image. The list is emptied at
// once although the objects live another 0.125 seconds. Without the holder's return, the next
// showing would take the shifted place as its start and drift further left.
void BattleStageNumView::AllKill(engine::Vector2 _initPos) {
    if (rootBackGroundImg) engine::Tweens::Kill(rootBackGroundImg.get());
    if (stageImg) engine::Tweens::Kill(stageImg.get());
    for (const auto& d : mDigits)
        if (engine::GameObject* g = d.get()) {
            if (auto* img = g->GetComponent<engine::Image>()) engine::Tweens::Kill(img);
            engine::GameObject::Destroy(g, 0.125f);
        }
    mDigits.clear();
    if (stageRootObject)
        if (auto* holder = stageRootObject->GetComponent<engine::RectTransform>()) holder->anchoredPosition = _initPos;
    if (onRootObject) onRootObject->SetActive(false);
}
