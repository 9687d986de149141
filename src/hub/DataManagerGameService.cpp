// The hub's reports to the game service: the achievements it checks and the sign-in at every scene start.
#include "hub/DataManager.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"
#include "services/GameServiceIds.h"
#include "services/GameServiceManager.h"

namespace {

// The service's front when it exists; never created from here.
GameServiceManager* Service() { return GameServiceManager::IsAble() ? GameServiceManager::Instance() : nullptr; }

// Stone and any value outside the other two eras share the default branch.
std::string CollectAllOf(Orvanta _era) {
    switch (_era) {
    case Orvanta::MiddleAges:
        return GameServiceIds::achievement_collect_all_the_warriors_in_the_middle_ages();
    case Orvanta::Modern:
        return GameServiceIds::achievement_collect_all_the_warriors_of_the_modern_age();
    default:
        return GameServiceIds::achievement_collect_all_the_warriors_of_the_primitive_period();
    }
}

std::string StageClearOf(Orvanta _era) {
    switch (_era) {
    case Orvanta::MiddleAges:
        return GameServiceIds::achievement_100_stage_clear_in_the_middle_ages();
    case Orvanta::Modern:
        return GameServiceIds::achievement_100_stage_clear_of_modern_ages();
    default:
        return GameServiceIds::achievement_primitive_age_100_stage_clear();
    }
}

// Gives null for a missing save, an era outside the list or an empty slot, so callers can fetch
// and test in one condition. The record still belongs to the save.
const OrvantaInfoData* EraInfoOf(const SavePlayerData* _record, int _era) {
    if (!_record || _era < 0 || _era >= static_cast<int>(_record->orvantaList.size())) return nullptr;
    return _record->orvantaList[static_cast<size_t>(_era)].get();
}

} // namespace

void DataManager::GameServiceLogin() {
    if (GameServiceManager* service = Service()) service->Login();
}

// Nothing here remembers what was sent, so a goal once met is posted again on each call that finds
// it met.
void DataManager::SetArchievement() {
    GameServiceManager* service = Service();
    // OneMinuteStep calls this in whatever scene the tick runs, but only the main play scene
    // reports. A goal reached elsewhere waits for a later call made there.
    if (!service || GetStageType() != StageCurrent::PlayMain) return;
    const SavePlayerData* record = savePlayerData.get();
    if (!record) return;
    const Orvanta era = GetOrvanta();
    // The goal is the era's number of kinds less one: with 24 kinds, a recorded 23 is enough.
    if (const OrvantaInfoData* cur = EraInfoOf(record, static_cast<int>(era)))
        if (cur->madeHeightChacrtor >= GetOrvantaCharactorNum(era) - 1)
            service->PostArchievement(CollectAllOf(era), 100);
    // playTime grows by 1 at each minute step, so 1440 is 24 * 60 minutes.
    if (record->playTime >= 1440) service->PostArchievement(GameServiceIds::achievement_play_time_24_hours(), 100);
    if (record->playTime > 5)
        service->PostArchievement(GameServiceIds::achievement_collect_the_hidden_legend_warriors(), 100);
    // Looks at the modern era's record whichever era is being played, unlike the first check,
    // which follows the current one.
    if (const OrvantaInfoData* modern = EraInfoOf(record, static_cast<int>(Orvanta::Modern)))
        if (modern->madeHeightChacrtor >= GetOrvantaCharactorNum(Orvanta::Modern) - 1)
            service->PostArchievement(GameServiceIds::achievement_84th_best_warrior(), 100);
}

void DataManager::SetBossWinArchievement() {
    GameServiceManager* service = Service();
    // The first count to pass is 10000.
    if (service && savePlayerData && savePlayerData->accBossKill > 9999)
        service->PostArchievement(GameServiceIds::achievement_boss_wins_10000(), 100);
}

// No scene is checked here, so the caller decides when to report. The stage count is read from the
// current era's record only, and progress in the other eras is not looked at.
void DataManager::SetStageClearArchievement() {
    GameServiceManager* service = Service();
    if (!service) return;
    const Orvanta era = GetOrvanta();
    if (const OrvantaInfoData* cur = EraInfoOf(savePlayerData.get(), static_cast<int>(era)))
        if (cur->heightStageClear >= 100) service->PostArchievement(StageClearOf(era), 100);
}
