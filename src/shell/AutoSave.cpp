/*
 * Saves the player record from an end-of-frame hook, either when enough play time has built up or
 * when SaveSoon has raised its flag. Both live in one shared State, which Step resets just before
 * saving.
 */
#include "shell/AutoSave.h"
#include "engine/core/FrameHook.h"
#include "engine/time/Time.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"

namespace autosave {

namespace {

struct State {
    float sinceSave = 0;
    bool soon = false;
};

State& S() {
    static State s;
    return s;
}

bool InPlay(const DataManager& _hub) {
    switch (_hub.GetStageType()) {
    case StageCurrent::PlayMain:
    case StageCurrent::PlayBattle:
    case StageCurrent::PlayBattleTest:
    case StageCurrent::PlayIncome:
        return !_hub.isLoadingWait;
    default:
        return false;
    }
}

void Step() {
    if (!DataManager::IsAble()) return;
    DataManager* hub = DataManager::Instance();
    // Outside play the flag stays raised, so a requested save waits for the first frame back in
    // play.
    if (!hub->savePlayerData || !InPlay(*hub)) return;
    State& s = S();
    // Unscaled time keeps counting when the game's time scale is changed.
    s.sinceSave += engine::Time::unscaledDeltaTime;
    if (!s.soon && s.sinceSave < kPeriodSeconds) return;
    s.soon = false;
    s.sinceSave = 0;
    hub->savePlayerData->Save();
}

engine::FrameHook& Hook() {
    static auto* hook = new engine::FrameHook(engine::Application::Phase::EndOfFrame, Step, [] { S() = State{}; });
    return *hook;
}

} // namespace

void Install() { Hook().Ensure(); }

void SaveSoon() {
    Install();
    S().soon = true;
}

} // namespace autosave
