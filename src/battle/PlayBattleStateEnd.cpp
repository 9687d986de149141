// The end of a battle: who won, what follows in each mode, and the stage and wave progression of normal battles.
#include <algorithm>
#include "battle/BattleStageNumView.h"
#include "battle/DPSContentController.h"
#include "objects/MagicUse.h"
#include "battle/PlayBattleStateManager.h"
#include "engine/bignum/BigInt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "hub/CurrencyConverter.h"
#include "hub/DataManager.h"
#include "objects/MapObject.h"
#include "objects/MapSelecter.h"
#include "objects/ObjectAllyBattleState.h"
#include "objects/ObjectManager.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"
#include "shell/FadePumping.h"

namespace {

// Null when the singleton is not available. Routines call this again after each wait instead of
// keeping an old pointer, since the hub may go while they sleep.
DataManager* Hub() { return DataManager::IsAble() ? DataManager::Instance() : nullptr; }

// An empty reference counts as no children, so a side whose container is gone reads the same as a
// side with no units left.
int ChildCount(const engine::Ref<engine::GameObject>& _container) {
    engine::GameObject* g = _container.get();
    return g ? g->transform()->childCount() : 0;
}

// Stored records compare as numbers, never as text ("9" is less than "10").
engine::BigInt RecordValue(const std::string& _text) { return engine::BigInt::ParseOr(_text, engine::BigInt(0)); }

} // namespace

// Reached both when a unit leaves the field and from the one-second loop. Repeated calls do no
// harm, because EndBattle lets only the first result of a battle through.
void PlayBattleStateManager::GameEndCheck() {
    DataManager* hub = Hub();
    if (!hub || !hub->gamePlaying) return;
    // An empty side is not a result while the battle is still being set up. Either BattleGameStart
    // or the first 2.5 seconds of OneSecondUpdate must have opened this gate.
    if (!hub->BattleGameStart && !mStartOneSecondPass) return;
    if (!hub->IsOneTeamAllDead()) return;
    // Both sides gone in the same moment is a loss.
    if (IsAllyTransformChildCountZero())
        Lose();
    else
        Win();
}

// Shared first step of Win and Lose. A null return means the battle has already ended, so the
// caller must stop there; otherwise a boss timer running out and a last death could each give a
// result. mGameEnd stays set until ClearInitValue lowers it for the next battle.
DataManager* PlayBattleStateManager::EndBattle() {
    DataManager* hub = Hub();
    if (mGameEnd || !hub) return nullptr;
    hub->BattleGameStart = false;
    mGameEnd = true;
    mStartOneSecondPass = false;
    ++hub->battleRound;
    StopRoutine("CamTrackingCol");
    hub->StopCameShake();
    return hub;
}

void PlayBattleStateManager::Win() {
    DataManager* hub = EndBattle();
    if (!hub) return;
    switch (mBattleMode) {
    case GameMode::Bagic:
        // Unlike Lose, a win leaves the ally records and the list of the dead as they are.
        isAllyHpiLstReset = false;
        WriteBattleLog("일반모드 승리");
        mStageCol = StartRoutine(StageReset(true), "StageReset");
        break;
    case GameMode::Boss:
        isAllyHpiLstReset = false;
        WriteBattleLog("보스 승리");
        ++hub->bossChallengeNum;
        hub->SetBossWinArchievement();
        mStageCol = StartRoutine(StageBoss(2), "StageBoss");
        break;
    case GameMode::Pvp:
        WriteBattleLog("pvp 승리");
        // If no result popup opens, the timed return leaves the scene, so the player is not stuck
        // on a finished battle.
        if (!OpenResultPopup(true)) StartRoutine(ReturnToMainCol());
        if (ObjectManager* om = hub->objectManager.get()) om->EndPvpDestoryObject(true);
        break;
    case GameMode::Dps: {
        // Without a damage board the total is 0, which cannot beat a record of 0 and so changes
        // nothing.
        const engine::BigInt total = dPSContentController ? dPSContentController->GetTotalDamage() : engine::BigInt(0);
        SavePlayerData* save = hub->savePlayerData.get();
        auto era = hub->GetOrvantaCurData();
        const std::string best = save->dpsHeightScore.empty() ? "0" : save->dpsHeightScore;
        const std::string eraBest = !era || era->accDps.empty() ? "0" : era->accDps;
        if (debugWindow)
            WriteBattleLog("DPS 승리 - 누적 데미지: " + CurrencyConverter::GetCurrencyIntoString(total.ToString()) +
                           " / 기존: " + CurrencyConverter::GetCurrencyIntoString(best) +
                           " / 오르반타최고: " + CurrencyConverter::GetCurrencyIntoString(eraBest));
        // The era record and the overall record are tested apart. A total of 900 against an era
        // best of 500 and an overall best of 1000 rewrites only the era's. An equal total rewrites
        // neither.
        if (era && RecordValue(eraBest) < total) era->accDps = total.ToString();
        if (RecordValue(best) < total) {
            save->dpsHeightScore = total.ToString();
            // Entry 19 exists only from 20 entries on; a shorter list skips the count instead of
            // writing past its end.
            if (save->achievementsList.size() > 19) save->achievementsList[19] += 1;
        }
        // This lowers mGameEnd again, but GameEndCheck still stays shut, because EndBattle has
        // cleared both of its start flags.
        ClearInitValue();
        break;
    }
    case GameMode::Quest:
        WriteBattleLog("퀘스트 승리");
        if (!OpenResultPopup(true)) StartRoutine(ReturnToMainCol());
        ClearInitValue();
        break;
    default:
        break;
    }
}

// Also called by UpdateCol when the boss timer runs out, so allies may still be standing here.
void PlayBattleStateManager::Lose() {
    DataManager* hub = EndBattle();
    if (!hub) return;
    if (mBattleMode == GameMode::Bagic || mBattleMode == GameMode::Boss) {
        // The whole army returns at full HP.
        isAllyHpiLstReset = true;
        // IsAllyStateFallen takes hp <= 0 as fallen, so the 1 written below is enough to make each
        // record count as alive again. Null slots are skipped.
        objectAllyBattleStateDeadList.clear();
        for (auto& kind : objectAllyBattleStateList)
            for (auto& record : kind)
                if (record) record->hp = 1;
    }
    switch (mBattleMode) {
    case GameMode::Bagic:
        WriteBattleLog("일반모드 패배");
        mStageCol = StartRoutine(StageReset(false), "StageReset");
        break;
    case GameMode::Pvp:
        WriteBattleLog("pvp 패배");
        if (!OpenResultPopup(false)) StartRoutine(ReturnToMainCol());
        if (ObjectManager* om = hub->objectManager.get()) om->EndPvpDestoryObject(false);
        break;
    case GameMode::Boss:
        WriteBattleLog("보스 패배");
        // The pulse may have been started by UpdateCol in the last fifth of the time. Raising the
        // flag again lets it start once more in a later fight.
        if (FadePumping* pulse = bossTimerFadePumping.get()) pulse->StopFadeImg();
        isBossFadeTimeAble = true;
        if (!OpenResultPopup(false)) StartRoutine(ReturnToMainCol());
        break;
    case GameMode::Dps:
        WriteBattleLog("DPS 패배");
        break;
    case GameMode::Quest:
        WriteBattleLog("퀘스트 패배");
        if (!OpenResultPopup(false)) StartRoutine(ReturnToMainCol());
        break;
    default:
        break;
    }
}

// If the player leaves during the wait, OnDisable has lowered gamePlaying and the exit is not
// asked for a second time.
engine::Routine PlayBattleStateManager::ReturnToMainCol() {
    co_await engine::Seconds(2.5f);
    DataManager* hub = Hub();
    if (hub && hub->gamePlaying) ExitGame();
}

// The running fade is killed first, or two tweens would pull the same alpha in different
// directions.
void PlayBattleStateManager::FadeStage(float _alpha, float _time) {
    if (engine::Image* img = stageFadeInOutImg.get()) {
        engine::Tweens::Kill(img);
        engine::DOFade(img, _alpha, _time);
    }
}

// Covers the screen for 2.5 s, changes the wave while it is covered, then uncovers it in 2.5 *
// 0.85 = 2.125 s. The win flag decides whether StageLvUp steps forward or back.
engine::Routine PlayBattleStateManager::StageReset(bool _winBagicMode) {
    co_await engine::NextFrame();
    DataManager* hub = Hub();
    if (hub && hub->gamePlaying) FadeStage(1, 2.5f);
    co_await engine::Seconds(2.5f);
    // Play may have stopped during the wait, so both the hub and the flag are tested anew before
    // the field is touched.
    hub = Hub();
    if (!hub || !hub->gamePlaying) co_return;
    BattleStageNumView* view = battleStageNumView.get();
    // While the view is moving between stages, it sets the stage number itself and the step for
    // this win or loss is skipped.
    if (view && view->IsStageMoving())
        view->SetStageNum();
    else
        StageLvUp(_winBagicMode);
    auto record = hub->GetOrvantaCurData();
    // Wave 1 is where a newly entered stage begins, but a loss on wave 2 also leads here.
    if (record && record->stageLastNum == 1 && view) {
        if (hub->GetCurBagicStageNum(1) > 1) StageImageChangeRandom();
        view->ViewWaveLv(true);
    }
    GameReStart();
    co_await engine::NextFrame();
    hub = Hub();
    if (!hub || !hub->gamePlaying) co_return;
    SetBossSliderAndSummonBossAndTower();
    FadeStage(0, 2.5f * 0.85f);
    int filled = 0;
    for (const auto& kind : objectAllyBattleStateList)
        if (!kind.empty()) ++filled;
    hub->WriteLog("소환된 아군 캐릭터 종류: " + std::to_string(filled) + "/" +
                      std::to_string(objectAllyBattleStateList.size()),
                  0);
}

// Follows the same cover, change and uncover path as StageReset, but moves no stage or wave. The
// timer is refilled after GameReStart, so the next boss gets the full time.
engine::Routine PlayBattleStateManager::StageBoss(int _mapNum) {
    co_await engine::NextFrame();
    DataManager* hub = Hub();
    if (hub && hub->gamePlaying) FadeStage(1, 2.5f);
    co_await engine::Seconds(2.5f);
    hub = Hub();
    if (!hub || !hub->gamePlaying) co_return;
    if (hub->savePlayerData) (void)hub->savePlayerData->SimpleBattleSave(hub->GetOrvantaNum());
    hub->RefreshHud();
    if (FadePumping* pulse = bossTimerFadePumping.get()) pulse->StopFadeImg();
    isBossFadeTimeAble = true;
    StageImageChangeRandom();
    hub->SetMapNum(_mapNum);
    GameReStart();
    SetTimerGuage(true);
    FadeStage(0, 2.5f * 0.85f);
}

// Moves one wave forward or back and carries over into the stage. With 10 waves per stage, a win
// on 3-10 leads to 4-1, a loss on 3-1 leads to 2-10, and a loss on 1-1 stays there.
void PlayBattleStateManager::StageLvUp(bool _able) {
    DataManager* hub = Hub();
    if (!hub) return;
    auto record = hub->GetOrvantaCurData();
    if (!record) return;
    if (_able) {
        record->stageLastNum += 1;
        if (record->stageLastNum > hub->maxLastStageNum) {
            if (record->stageFirstNum < hub->maxFirstStageNum) {
                const int n = hub->GetCurBagicStageNum(1);
                // The best clear is only ever raised: with n = 5 a stored 3 becomes 4, while a
                // stored 6 stays. n is read before stageFirstNum goes up.
                if (record->heightStageClear < n - 1) record->heightStageClear = n - 1;
                auto& ach = hub->savePlayerData->achievementsList;
                if (ach.size() > 4) ach[4] += 1;
                record->stageFirstNum += 1;
                record->stageLastNum = 1;
            } else {
                // The last stage's boss wave is fought again.
                record->stageFirstNum = hub->maxFirstStageNum;
                record->stageLastNum = hub->maxLastStageNum;
            }
        }
    } else {
        record->stageLastNum -= 1;
        if (record->stageLastNum <= 0) {
            if (record->stageFirstNum > 1) {
                record->stageFirstNum -= 1;
                record->stageLastNum = hub->maxLastStageNum;
            } else {
                record->stageFirstNum = 1;
                record->stageLastNum = 1;
            }
        }
    }
    // Achievements, save and HUD come after the step, so they work with the new stage and wave.
    hub->SetStageClearArchievement();
    if (hub->savePlayerData) (void)hub->savePlayerData->SimpleBattleSave(hub->GetOrvantaNum());
    hub->RefreshHud();
}

// Starts the next fight in the same scene without loading it again. ClearInitValue runs first,
// because EndBattle refuses any result while mGameEnd is still set.
void PlayBattleStateManager::GameReStart() {
    DataManager* hub = Hub();
    if (!hub) return;
    ClearInitValue();
    if (engine::Camera* cam = engine::Camera::main())
        cam->transform()->SetPosition(engine::Vector3(hub->centerPos.x, hub->centerPos.y, -10));
    if (MapSelecter* map = hub->mapSelecter.get()) map->MoveForawrdBackGround();
    hub->StateInit();
    StartRoutine(InitCamTrackingCal(), "InitCamTrackingCal");
}

void PlayBattleStateManager::ClearInitValue() {
    DataManager* hub = Hub();
    // These two are reset even without a hub; the rest needs one.
    isBossActive = false;
    mGameEnd = false;
    if (!hub) return;
    hub->BattleGameStart = false;
    hub->objectUniqueKey = 0;
    if (MapSelecter* map = hub->mapSelecter.get()) map->TouchUpScreen();
    hub->CalOrvantaLvUp();
    // The circle must be cleared before the reference is dropped below, as it can no longer be
    // reached from here afterwards.
    if (MagicUse* magic = PlayerMagicUse.get()) magic->Clear();
    mMagicUseEnd = true;
    mMagicUse = false;
    mMagicUseDrag = false;
    PlayerMagicUse = nullptr;
    if (mBattleMode != GameMode::Pvp) mTocuhCharactor = true;
    ItemButtonActiveCal();
    ResetItem();
}

// With playerRightSpawn the player's units stand in the enemy container, so the sides are swapped.
// Without an object manager the answer is true, which GameEndCheck reads as a loss.
bool PlayBattleStateManager::IsAllyTransformChildCountZero() const {
    DataManager* hub = Hub();
    ObjectManager* om = hub ? hub->objectManager.get() : nullptr;
    if (!om) return true;
    return ChildCount(hub->playerRightSpawn ? om->enemyTranfrom : om->allyTranfrom) == 0;
}

// Tells only whether there is a manager to hold the grids; a grid that exists but is empty still
// gives false.
bool PlayBattleStateManager::IsAllyArrayNull() const {
    DataManager* hub = Hub();
    return !hub || !hub->objectManager;
}

// The grid belongs to the ObjectManager, so the caller must neither delete it nor keep it longer
// than the manager lives.
std::vector<MapObject>* PlayBattleStateManager::GetAllyArryList() {
    DataManager* hub = Hub();
    ObjectManager* om = hub ? hub->objectManager.get() : nullptr;
    if (!om) return nullptr;
    return hub->playerRightSpawn ? &om->mapArrayEnemy : &om->mapArrayAlly;
}

// Any index outside the grid gives null. The pointer leads into the vector and goes stale if the
// vector reallocates.
MapObject* PlayBattleStateManager::GetAllyArryList(int _idx) {
    std::vector<MapObject>* grid = GetAllyArryList();
    if (!grid || _idx < 0 || _idx >= static_cast<int>(grid->size())) return nullptr;
    return &(*grid)[static_cast<size_t>(_idx)];
}
