// The launchers of the battle modes: each checks that a battle may start, prepares the hub and the record for
// its mode and loads the battle scene.
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "mainscreen/PlayStateManager.h"
#include "save/SavePlayerData.h"
#include "shell/LoadingManager.h"

namespace {

// Without a loading manager on the hub this does nothing, and the caller gets no sign of it.
void Load(const char* _scene) {
    if (LoadingManager* loading = DataManager::Instance()->loadingManager.get()) loading->LoadScene(_scene);
}

// One message serves each refusal: no soldier, no network time or, for the boss, no ticket.
void RefuseLaunch() {
    DataManager* hub = DataManager::Instance();
    hub->SetExceptionWindow(hub->GetLocalStringData(225).word + "\r\n" + hub->GetLocalStringData(226).word,
                            hub->GetLocalStringData(84).word);
}

} // namespace

// The launchers call this before they touch the hub or the record, so a refused press changes
// neither. Only soldiers of the current era count; units kept in another era do not open a battle.
bool PlayStateManager::LaunchAble() {
    DataManager* hub = DataManager::Instance();
    if (hub->GetHaveCharactor(hub->GetOrvanta()) >= 1 && hub->serverTimeInit) return true;
    RefuseLaunch();
    return false;
}

void PlayStateManager::GameModeBagic() {
    if (!LaunchAble()) return;
    DataManager::Instance()->SetGameMode(GameMode::Bagic);
    Load("PlayBattleState");
}

// With Platinum's bounds 35 and 75, a roll of 34 gives Stone, 35 and 74 give MiddleAges, and 75
// gives Modern.
Orvanta PlayStateManager::PvpEnemyOrvanta(PvpRatingType _tier, int _r) {
    // per tier: rolls below the first bound meet the first era, below the second the next, the rest the third
    struct Bounds {
        Orvanta low, mid, high;
        int lowEnd, midEnd;
    };
    // Rows are picked by the tier's number, so their order must follow the enum. The bounds are
    // running ends, not shares: 35 and 75 mean 35, 40 and 25 rolls out of 100. An end of 100
    // leaves the third era without a roll.
    static constexpr Bounds kTable[] = {
        {Orvanta::MiddleAges, Orvanta::Stone, Orvanta::Stone, 10, 100}, // Bronze: MiddleAges 0-9
        {Orvanta::MiddleAges, Orvanta::Stone, Orvanta::Stone, 20, 100}, // Silver
        {Orvanta::MiddleAges, Orvanta::Stone, Orvanta::Stone, 40, 100}, // Gold
        {Orvanta::Stone, Orvanta::MiddleAges, Orvanta::Modern, 35, 75}, // Platinum
        {Orvanta::Stone, Orvanta::MiddleAges, Orvanta::Modern, 20, 40}, // Diamond
        {Orvanta::Stone, Orvanta::MiddleAges, Orvanta::Modern, 10, 25}, // Master
        {Orvanta::Stone, Orvanta::MiddleAges, Orvanta::Modern, 5, 10},  // Challenger
    };
    const int t = static_cast<int>(_tier);
    // A tier number outside the table falls back to the first row instead of reading past it.
    const Bounds& b = kTable[(t >= 0 && t <= 6) ? t : 0];
    if (_r < b.lowEnd) return b.low;
    if (_r < b.midEnd) return b.mid;
    return b.high;
}

void PlayStateManager::GameModePVP() {
    if (!LaunchAble()) return;
    DataManager* hub = DataManager::Instance();
    hub->pvpAlreadyWinReward = false;
    hub->pvpAlreadyLoseReward = false;
    hub->SetGameMode(GameMode::Pvp);
    const int r = engine::Random::Range(0, 100);
    hub->pvpEnemyOrvanta = PvpEnemyOrvanta(hub->GetPvpRating(0), r);
    Load("PlayBattleState");
}

void PlayStateManager::GameModeDPS() {
    if (!LaunchAble()) return;
    DataManager* hub = DataManager::Instance();
    hub->mapNum = 4;
    hub->SetGameMode(GameMode::Dps);
    Load("PlayBattleState");
}

void PlayStateManager::GameModeBoss() {
    if (!LaunchAble()) return;
    DataManager* hub = DataManager::Instance();
    SavePlayerData* record = hub->savePlayerData.get();
    // The ticket is checked before anything is written, so a refused boss launch costs nothing.
    if (!record || record->bossBagicNum < 1) {
        RefuseLaunch();
        return;
    }
    hub->mapNum = hub->bossModeMaxMapNum;
    hub->bossChallengeAble = false;
    // The ticket is spent before the scene loads. The countdown restarts at 1800 on each launch,
    // even when tickets are left.
    record->bossBagicNum -= 1;
    hub->bossChallengeNum = 0;
    record->bossTimerCount = 1800;
    hub->SetGameMode(GameMode::Boss);
    Load("PlayBattleState");
}

void PlayStateManager::GameModeQuest() {
    if (!LaunchAble()) return;
    DataManager* hub = DataManager::Instance();
    hub->questAlreadyWinReward = false;
    hub->questAlreadyLoseReward = false;
    hub->SetGameMode(GameMode::Quest);
    Load("PlayBattleState");
}

void PlayStateManager::GameModeTestBattle() {
    if (!LaunchAble()) return;
    DataManager::Instance()->SetGameMode(GameMode::Test);
    Load("PlayBattleTestState");
}
