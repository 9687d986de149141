/*
 * Drives the work that happens once a second and once a minute. OneSecondTick waits in real time
 * and calls OneSecondStep, which lowers the timers, adds income according to the scene, and calls
 * OneMinuteStep when its countdown runs out. The countdown and the income states live in a
 * TickState local to the routine, so a restarted tick begins with fresh ones, while play time and
 * achievements are kept in the save record.
 */
#include "engine/time/Time.h"
#include "hub/DataManager.h"
#include "hub/DataManagerEconomy.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"

void DataManagerEconomy::OneSecondStep(TickState& _tick) {
    DataManager& hub = Hub();
    // The same delayTime is the wait between two steps, so the minute follows real time, not the
    // game speed.
    _tick.time -= _tick.delayTime;
    if (hub.rewardWaitTime > 0) hub.rewardWaitTime -= 1;
    BossTimer();
    PvpBagicTimer();
    PvpDoubleTimer();
    hub.UpdateMinusOrvanltaPieceWaitTime();

    SavePlayerData* record = hub.savePlayerData.get();
    // Scenes not listed earn no income, but the timers above have already been stepped for them.
    switch (hub.GetStageType()) {
    case StageCurrent::PlayMain:
        StoneIncome(_tick.incomeStone);
        MiddleIncome(_tick.incomeMiddle);
        ModernIncome(_tick.incomeModern);
        break;
    case StageCurrent::PlayBattle:
    case StageCurrent::PlayBattleTest:
        StoneIncome(_tick.incomeStone);
        MiddleIncome(_tick.incomeMiddle);
        ModernIncome(_tick.incomeModern);
        if (record) record->barracksSpawnGugaeTime += _tick.delayTime;
        break;
    case StageCurrent::PlayIncome:
        if (record) record->barracksSpawnGugaeTime += _tick.delayTime;
        // The income scene itself produces the current era's income.
        switch (hub.GetOrvanta()) {
        case Orvanta::MiddleAges:
            StoneIncome(_tick.incomeStone);
            ModernIncome(_tick.incomeModern);
            break;
        case Orvanta::Modern:
            StoneIncome(_tick.incomeStone);
            MiddleIncome(_tick.incomeMiddle);
            break;
        default:
            MiddleIncome(_tick.incomeMiddle);
            ModernIncome(_tick.incomeModern);
            break;
        }
        break;
    default:
        break;
    }

    if (_tick.time <= 0) {
        OneMinuteStep();
        // The countdown restarts at 60 instead of adding 60, so any overshoot is dropped.
        _tick.time = 60;
    }
}

void DataManagerEconomy::OneMinuteStep() {
    DataManager& hub = Hub();
    SavePlayerData* record = hub.savePlayerData.get();
    if (!record) return;
    // The fast speeds are rewards of limited time: the minute step takes them back.
    if (engine::Time::timeScale > 2) {
        record->gameSpeed = 0;
        hub.SetBattleGameSpeed();
    }
    // Raised before SetArchievement, so its play time checks already see this minute.
    record->playTime += 1;
    hub.playTime += 1;
    hub.SetArchievement();
    for (size_t i = 6; i <= 10 && i < record->achievementsList.size(); ++i)
        record->achievementsList[i] += 1;
    if (auto era = hub.GetOrvantaCurData()) {
        const int have = hub.GetHaveCharactor(hub.GetOrvanta());
        // Keeps the highest count found at a minute step; a peak that comes and goes between two
        // steps is not caught here.
        if (era->accHeightChactorSummon < have) era->accHeightChactorSummon = have;
    }
    hub.GetRelicAddDiaGetTime();
    hub.GetRelicAddStoneGetTime();
    UpdateQuestDiaAndStone();
}

engine::Routine DataManagerEconomy::OneSecondTick() {
    TickState tick;
    co_await engine::NextFrame();
    // The scene is read once, after the first frame. A later change of scene does not end the loop
    // below by itself.
    const StageCurrent stage = Hub().GetStageType();
    if (stage == StageCurrent::Main || stage == StageCurrent::Loading) {
        // An ended tick must not look running, or the next scene start would never start it again.
        Hub().mTimeCount.reset();
        co_return;
    }
    for (;;) {
        co_await engine::RealSeconds(tick.delayTime);
        OneSecondStep(tick);
    }
}

void DataManagerEconomy::StartTimedRoutines() {
    DataManager& hub = Hub();
    // The running checks let this be called repeatedly without a second copy of a routine doubling
    // the timers.
    if (!mSeasonCheck.IsRunning()) mSeasonCheck = hub.StartRoutine(hub.EndOfSeasonPvpCheck());
    if (!hub.mTimeCount.IsRunning()) hub.mTimeCount = hub.StartRoutine(hub.OneSecondUpdate());
}
