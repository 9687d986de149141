#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "hub/DataManagerEconomy.h"
#include "save/SavePlayerData.h"
#include "shell/SpriteManager.h"

namespace {

struct TierRow {
    int winBonus;
    int lossPenalty;
    ItemKind rewardKind;
    int rewardAmount;
};

constexpr std::array<TierRow, 7> kTier = {{
    {15, 0, ItemKind::Coin, 3000000},
    {12, 1, ItemKind::Coin, 7500000},
    {10, 2, ItemKind::Dia, 10000},
    {7, 4, ItemKind::Dia, 25000},
    {2, 7, ItemKind::Dia, 50000},
    {1, 10, ItemKind::Stone, 2500},
    {0, 15, ItemKind::Stone, 5500},
}};

constexpr int kRatingMax = 15000;
constexpr int kSeasonStartRating = 2000;

const TierRow& Tier(PvpRatingType _tier) {
    const int idx = std::clamp(static_cast<int>(_tier), 0, static_cast<int>(kTier.size()) - 1);
    return kTier[static_cast<size_t>(idx)];
}

// Points of a streak and the streak after the match; a damaged stored streak reads as the nearest valid one.
int StreakPoints(int32_t& _streak) {
    static constexpr std::array<int, 5> points = {2, 5, 8, 12, 15};
    const int s = std::clamp(_streak, 0, 4);
    _streak = std::min(s + 1, 4);
    return points[static_cast<size_t>(s)];
}

} // namespace

bool DataManagerEconomy::GetPvpParticleOn(int _amount) const {
    const SavePlayerData* record = Hub().savePlayerData.get();
    const int64_t points = static_cast<int64_t>(record ? record->pvpRating : 0) + _amount;
    return points >= 7500;
}

engine::SpritePtr DataManagerEconomy::GetPvpRatingSprite(int _amount) {
    const SpriteManager* sprites = Hub().spriteManager.get();
    return sprites ? sprites->GetPvpRatingSprite(Hub().GetPvpRating(_amount)) : nullptr;
}

engine::SpritePtr DataManagerEconomy::GetPvpRatingBackgroundSprite(int _amount) const {
    const SpriteManager* sprites = Hub().spriteManager.get();
    return sprites ? sprites->GetPvpRatingBackgroundSprite(GetPvpParticleOn(_amount)) : nullptr;
}

std::string DataManagerEconomy::GetPvpRatingText(int _amount) {
    return Hub().GetLocalStringData(static_cast<int>(Hub().GetPvpRating(_amount)) + 90).word;
}

int DataManagerEconomy::WinPvp() {
    DataManager& hub = Hub();
    SavePlayerData* record = hub.savePlayerData.get();
    if (!record) return 0;
    record->pvpLosingStreak = 0;
    const int streak = StreakPoints(record->pvpWinningStreak);
    const int bonus = Tier(hub.GetPvpRating(0)).winBonus;
    const int before = record->pvpRating;
    const int64_t after = std::min<int64_t>(static_cast<int64_t>(before) + streak + bonus, kRatingMax);
    // A rating already past the cap (a damaged record) is brought back to it, which is no gain.
    record->pvpRating = static_cast<int32_t>(after);
    record->pvpWinNum += 1;
    return static_cast<int>(std::max<int64_t>(after - before, 0));
}

int DataManagerEconomy::LosePvp() {
    DataManager& hub = Hub();
    SavePlayerData* record = hub.savePlayerData.get();
    if (!record) return 0;
    record->pvpWinningStreak = 0;
    const int streak = StreakPoints(record->pvpLosingStreak);
    const int penalty = Tier(hub.GetPvpRating(0)).lossPenalty;
    const int before = record->pvpRating;
    const int64_t after = std::max<int64_t>(static_cast<int64_t>(before) - streak - penalty, 0);
    record->pvpRating = static_cast<int32_t>(after);
    record->pvpLoseNum += 1;
    return static_cast<int>(std::max<int64_t>(before - after, 0));
}

std::string DataManagerEconomy::GetPvpAiRandomName() {
    const DataManager& hub = Hub();
    if (!hub.pvpAiplayerName) return "UnKnown";
    const int rows = static_cast<int>(hub.pvpAiplayerName->list.size());
    return hub.GetLocalPvpAIPlayerNameStringData(engine::Random::Range(0, rows)).word;
}

void DataManagerEconomy::PaySeasonRewardAndReset() {
    DataManager& hub = Hub();
    SavePlayerData* record = hub.savePlayerData.get();
    if (!record) return;
    const PvpRatingType tier = hub.GetPvpRating(0);
    const TierRow& row = Tier(tier);
    const int64_t amount = SeasonRewardAmount(tier, record->playMonthAcc);
    hub.AddGoldDiaStone(row.rewardKind, engine::BigInt(amount));

    // The new season starts with the payment, so no later step can pay the same season again.
    record->pvpRating = kSeasonStartRating;
    record->pvpWinNum = 0;
    record->pvpLoseNum = 0;
    record->pvpChallengeNum = 0;
    record->pvpWinningStreak = 0;
    record->pvpLosingStreak = 0;
    record->pvpSeasonSitIn = false;
    record->playMonthAcc += 1;
    // The acknowledged tier stays: the new season's first result shows the notice when the tier then differs.

    seasonRewardShown = {true, tier, row.rewardKind, amount};
}

int64_t DataManagerEconomy::SeasonRewardAmount(PvpRatingType _tier, float _seasons) {
    const int base = Tier(_tier).rewardAmount;
    const float grown = _seasons * 0.5f * static_cast<float>(base);
    const int64_t extra = std::clamp<int64_t>(rules::SaturatingInt64(static_cast<double>(grown)), 0,
                                              std::numeric_limits<int64_t>::max() - base);
    return base + extra;
}

ItemKind DataManagerEconomy::SeasonRewardKind(PvpRatingType _tier) { return Tier(_tier).rewardKind; }

int DataManagerEconomy::SeasonRewardBase(PvpRatingType _tier) { return Tier(_tier).rewardAmount; }

void DataManagerEconomy::EndOfSeasonPvpReWard() {
    PaySeasonRewardAndReset();
    if (Hub().savePlayerData) Hub().savePlayerData->Save();
}

void DataManagerEconomy::EndOfSeasonPvp() {
    DataManager& hub = Hub();
    if (!mSeasonCheck.IsRunning()) mSeasonCheck = hub.StartRoutine(hub.EndOfSeasonPvpCheck());
}

void DataManagerEconomy::DailyAndMonthlyCheck(const engine::DateTime& _now) {
    SavePlayerData* record = Hub().savePlayerData.get();
    if (!record) return;
    // Whole dates: a return on the same day of a later month, or of the same month a year later,
    // is a new day and a new season. An unknown year (a fresh run) compares month and day only.
    const bool sameYear = mSeasonYear == -1 || mSeasonYear == _now.year;
    const bool newMonth = !sameYear || record->pvpSeasonMonth != _now.month;
    const bool newDay = newMonth || record->pvpSeasonDay != _now.day;
    if (!newDay) {
        mSeasonYear = _now.year;
        return;
    }
    if (newMonth && record->pvpSeasonSitIn) PaySeasonRewardAndReset();
    record->bossBagicNum = 1;
    record->pvpBagicNum = 10;
    record->pvpDoubleNum = 5;
    // An unclaimed day breaks the daily-bonus run.
    if (record->dailyBonusAble) record->dailyBonusCount = 0;
    record->dailyBonusAble = true;
    record->pvpSeasonMonth = _now.month;
    record->pvpSeasonDay = _now.day;
    mSeasonYear = _now.year;
    // Reward, reset, refill and the new date go to the store in one transaction: a kill before it
    // repeats the whole check, a kill after it repeats nothing.
    record->Save();
}

engine::Routine DataManagerEconomy::SeasonCheckRoutine() {
    co_await engine::NextFrame();
    for (;;) {
        DataManager& hub = Hub();
        const bool pastLoading = hub.stageCurrent != StageCurrent::Main && hub.stageCurrent != StageCurrent::Loading;
        if (hub.gamePlaying && pastLoading) {
            if (hub.serverUpdateCount < 61) {
                hub.WriteLog(std::to_string(hub.serverUpdateCount) + "/60(분) - 서버 업데이트 시간 차징..", 0);
                hub.serverUpdateCount += 1;
            } else if (hub.stageCurrent == StageCurrent::PlayMain && hub.playStateManager &&
                       !engine::Clock::UtcNow().SameDate(hub.curTime)) {
                // The network time is read once; the device clock, in UTC like it, tells when it is stale.
                hub.serverTimeInit = false;
                hub.UpdateTime();
                hub.serverUpdateCount = 0;
            }
            co_await engine::NextFrame();
            // Leaving the main screen while the time is unknown skips this check.
            std::function<bool()> ready = [this] {
                const DataManager& h = Hub();
                return h.stageCurrent != StageCurrent::PlayMain || h.serverTimeInit;
            };
            co_await engine::Until(ready);
            if (Hub().stageCurrent == StageCurrent::PlayMain && Hub().serverTimeInit)
                DailyAndMonthlyCheck(Hub().curTime);
        }
        co_await engine::Seconds(60.0f);
    }
}

void DataManagerEconomy::BossTimer() {
    DataManager& hub = Hub();
    SavePlayerData* record = hub.savePlayerData.get();
    if (!record || hub.gameMode == GameMode::Boss) return;
    if (record->bossBagicNum > 0) return;
    // counted first, so a ticket taken with 1800 s on the clock is back on the 1800th tick
    if (record->bossTimerCount > 0) record->bossTimerCount -= 1;
    if (record->bossTimerCount <= 0) record->bossBagicNum = 1;
}

std::string DataManagerEconomy::BossTimerText() const {
    const SavePlayerData* record = Hub().savePlayerData.get();
    const int count = std::max(record ? record->bossTimerCount : 0, 0);
    char text[32];
    std::snprintf(text, sizeof(text), "%02d:%02d", count / 60, count % 60);
    return text;
}

void DataManagerEconomy::PvpBagicTimer() {
    SavePlayerData* record = Hub().savePlayerData.get();
    if (!record || record->pvpBagicNum > 0) return;
    if (record->pvpTimerCount <= 0)
        record->pvpBagicNum = 1;
    else
        record->pvpTimerCount -= 1;
}

void DataManagerEconomy::PvpDoubleTimer() {
    SavePlayerData* record = Hub().savePlayerData.get();
    if (!record || record->pvpDoubleNum > 0) return;
    if (record->pvpTimerDoubleCount <= 0)
        record->pvpDoubleNum = 1;
    else
        record->pvpTimerDoubleCount -= 1;
}
