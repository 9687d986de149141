// Kill rewards: counters, era experience, the drawn currency with its amount, and the pickups.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include "engine/core/Transform.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/BillBoardManager.h"
#include "objects/ObjectControllor.h"
#include "save/CharactorInfoData.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"

using engine::BigInt;
using engine::NextFrame;
using engine::Routine;

namespace {

// These three keys go to GetOrvantaUpgradeCalData: 7 feeds the coin multiplier in GetGoldAmount, 8
// the dia share and 9 the stone share of the draw in DropItemCol.
constexpr auto kGoldGetAmountUp = static_cast<StoreOrvantaContentType>(7);
constexpr auto kDiaGetAmountUpPer = static_cast<StoreOrvantaContentType>(8);
constexpr auto kStoneGetAmountUpPer = static_cast<StoreOrvantaContentType>(9);

// A counter at the int32 maximum stays there, because one more step would be signed overflow.
void Increment(int32_t& _v) {
    if (_v < std::numeric_limits<int32_t>::max()) ++_v;
}

// An entry outside the list is ignored, so a record with a shorter achievements list loses the
// count instead of being written past its end.
void CountAchievement(SavePlayerData& _record, int _entry) {
    auto& list = _record.achievementsList;
    if (_entry >= 0 && _entry < static_cast<int>(list.size())) Increment(list[_entry]);
}

// The relic's coin bonus on a base: only what the growth adds (a +5 % bonus pays 5 % more, not the base again).
int32_t RelicCoinExtra(DataManager* _hub, int32_t _rewardCoin, int _percent) {
    if (_percent <= 0) return 0;
    // The percent goes in as a fraction, so 5 becomes 0.05.
    const float grown =
        _hub->GetmultipleNumFloat(static_cast<float>(_rewardCoin), static_cast<float>(_percent) / 100.0f, 1, 0);
    // The grown value is saturated to int32 first and the subtraction runs in 64 bits, so neither
    // step can overflow. A base of 200 that grew to 210 gives 10.
    const int64_t extra = static_cast<int64_t>(rules::SaturatingInt32(std::trunc(static_cast<double>(grown)))) -
                          static_cast<int64_t>(_rewardCoin);
    return rules::ClampInt32(extra);
}

// The largest float prints as 39 digits, a point and two decimals; with a sign and the terminator
// that still fits in 48 bytes.
std::string TwoDecimals(float _v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(_v));
    return buf;
}

} // namespace

// Pays a kill at most once per unit, and only for an enemy monster outside Test mode. The Dead
// state calls it during PlayBattle.
void ObjectControllor::DropItem(bool /*_isNotDrop*/) {
    DataManager* hub = DataManager::Instance();
    if (hub->gameMode == GameMode::Test || mDropItem) return;
    if (objectIdentityType != ObjectIdentityType::Monster || mAI_Type != AI_Type::Enemy) return;
    // This return comes before mDropItem is set, so a unit without a record is not marked as paid.
    if (!hub->savePlayerData) {
        hub->SetLogText("[Error] 플레이어 기록이 없어 처치 보상을 줄 수 없습니다");
        return;
    }
    SavePlayerData& record = *hub->savePlayerData;
    // A boss counts in entry 18 in Boss mode and in entry 12 elsewhere. Other monsters count in
    // entry 11, and only in Bagic mode.
    if (isBoss)
        CountAchievement(record, hub->gameMode == GameMode::Boss ? 18 : 12);
    else if (hub->gameMode == GameMode::Bagic)
        CountAchievement(record, 11);
    // The flag goes up before the routine starts, so a second call returns at the top. AddEXP
    // stays outside the routine, which keeps the kill counters and experience independent of
    // whether a reward row is found.
    mDropItem = true;
    StartRoutine(DropItemCol(), "DropItemCol");
    AddEXP();
}

void ObjectControllor::AddEXP() {
    DataManager* hub = DataManager::Instance();
    if (!hub->savePlayerData) return;
    // One kill raises exactly one of the two counters, plus one point of era experience when era
    // data exists.
    Increment(isBoss ? hub->savePlayerData->accBossKill : hub->savePlayerData->accWaveMonsterKill);
    if (auto era = hub->GetOrvantaCurData()) Increment(era->exp);
}

// --- amounts ---------------------------------------------------------------------------------------------------

int ObjectControllor::GetGoldAmount() {
    DataManager* hub = DataManager::Instance();
    // The result is how many extra times the base is paid, not a total factor: DropItemCol
    // computes k + k * multiplier, so 0 pays the plain base and 3 pays four times the base.
    const int g = rules::SaturatingInt32(std::trunc(hub->GetOrvantaUpgradeCalData(kGoldGetAmountUp, -1)));
    // Rune 5 pays only for the player's own soldier of that kind.
    if (mLastAttackModelNum >= 0 && mLastAttackPlayerSoldier && hub->savePlayerData)
        if (auto rec = hub->GetOrvantaCharactorList(mLastAttackModelNum, mOrvanta); rec && rec->runeStone[5])
            return rules::ClampInt32(static_cast<int64_t>(g) + static_cast<int64_t>(std::trunc(g * 0.5)));
    return g;
}

// Percentage points that DropItemCol adds to the dia share and takes from the coin share.
float ObjectControllor::GetDiaAmountPercent() {
    return DataManager::Instance()->GetOrvantaUpgradeCalData(kDiaGetAmountUpPer, -1);
}

float ObjectControllor::GetStoneAmountPercent() {
    return DataManager::Instance()->GetOrvantaUpgradeCalData(kStoneGetAmountUpPer, -1);
}

// Base coin share of the draw per era. Together with GetDiaBagicPercent it fixes the stone share
// as the remainder: 0.7 for MiddleAges, 0.5 for Modern and 1 for the default.
float ObjectControllor::GetCoinBagicPercent() {
    switch (DataManager::Instance()->GetOrvanta()) {
    case Orvanta::MiddleAges:
        return 97;
    case Orvanta::Modern:
        return 98;
    default:
        return 96.5f;
    }
}

float ObjectControllor::GetDiaBagicPercent() {
    switch (DataManager::Instance()->GetOrvanta()) {
    case Orvanta::MiddleAges:
        return 2.3f;
    case Orvanta::Modern:
        return 1.5f;
    default:
        return 2.5f;
    }
}

// --- the drop routine -----------------------------------------------------------------------------------------

Routine ObjectControllor::DropItemCol() {
    // The amounts are worked out and credited before the first co_await; the later frames only
    // create pickups. A missing reward row ends the routine with no currency and no pickups.
    DataManager* hub = DataManager::Instance();
    BigInt coin(0), dia(0), stone(0);
    const std::string head = "[" + std::to_string(mModelNum) + (isSpeicailInit ? "스페셜" : "");
    const int percent = hub->GetRelicAddCoinUpAmountPer();
    const BigInt multiplier(GetGoldAmount());
    int coinPickups = 0;
    // Copied before the first wait, so a later change of isBoss does not alter which pickups
    // appear.
    bool bossDrop = isBoss;
    float c = 0, d = 0;

    if (isBoss) {
        auto row = hub->GetMonsterSpecialAddData(mModelNum);
        if (!row) {
            hub->SetLogText("[Dangerous] 특수 몬스터 보상 데이터가 없습니다: " + std::to_string(mModelNum));
            co_return;
        }
        // Both factors fit in int32, so the product below fits in 64 bits before the clamp. With b
        // = 100 and a multiplier of 2 the base is 100 + 200 = 300, plus the quest coins, which
        // come from the raw row value without the relic bonus.
        const int64_t b = static_cast<int64_t>(row->rewardCoin) + RelicCoinExtra(hub, row->rewardCoin, percent);
        const int32_t base =
            rules::ClampInt32(static_cast<int64_t>(rules::ClampInt32(b + b * multiplier.ToInt64Saturated())) +
                              hub->QuestAddCoinAmount(row->rewardCoin));
        const int s = hub->GetCurBagicStageNum(10);
        coin = hub->GetCalBossMonsterDropCoin(base, s, static_cast<double>(row->rewardCoinMax));
        dia = hub->GetCalBossMonsterDropDia(row->rewardDia, s, static_cast<double>(row->rewardDiaMax));
        stone = BigInt(hub->GetCalBossMonsterDropStone(row->rewardStone, s, row->rewardStoneMax));
        // A boss pays all three currencies, while the other branch credits just the one it draws.
        hub->AddGoldDiaStone(ItemKind::Coin, coin, 1.2f);
        hub->AddGoldDiaStone(ItemKind::Dia, dia, 1.2f);
        hub->AddGoldDiaStone(ItemKind::Stone, stone, 1.2f);
        hub->WriteLog(head + "보스몹 드랍] 코인: " + coin.ToString() + ", 다이아: " + dia.ToString() +
                          ", 강화석: " + stone.ToString(),
                      0);
        coinPickups = engine::Random::Range(5, 12);
    } else {
        // The era level's chance bonuses count what they add to their 0.05 base, like every grown bonus.
        const float levelDia = hub->GetOrvantaLvDiaUp(0.05f) - 0.05f;
        const float levelStone = hub->GetOrvantaLvStoneUp(0.05f) - 0.05f;
        const float dd = GetDiaAmountPercent() + hub->GetRelicAddDiaUpPer() + levelDia;
        const float ds = GetStoneAmountPercent() + hub->GetRelicAddStoneUpPer() + levelStone;
        // Both shares are cut to two decimals, and whatever they leave of 100 is the stone share.
        // In the default era with dd = 1 and ds = 0.5, coin is 95, dia is 3.5 and stone is 1.5.
        c = std::trunc((GetCoinBagicPercent() - dd - ds) * 100.0f) / 100.0f;
        d = std::trunc((GetDiaBagicPercent() + dd) * 100.0f) / 100.0f;
        // However large the bonuses grow, coin keeps at least 50 and dia gets at most 25.
        if (c <= 50) c = 50;
        if (d >= 25) d = 25;
        const ItemKind kind = hub->GetWhatItemCoinDiaStone(c, d);
        // Special monsters have their own reward table, so the same model number can lead to a
        // different row.
        auto row = isSpeicailInit ? hub->GetMonsterSpecialAddData(mModelNum) : hub->GetMonsterAddData(mModelNum);
        if (!row) {
            hub->SetLogText("[Dangerous] 몬스터 보상 데이터가 없습니다: " + std::to_string(mModelNum));
            co_return;
        }
        switch (kind) {
        case ItemKind::Stone:
            stone = BigInt(hub->GetCalMonsterDropStone(row->rewardStone, row->rewardStoneMax));
            hub->AddGoldDiaStone(ItemKind::Stone, stone, 1.2f);
            break;
        case ItemKind::Dia:
            dia = BigInt(hub->GetCalMonsterDropDia(row->rewardDia, row->rewardDiaMax));
            hub->AddGoldDiaStone(ItemKind::Dia, dia, 1.2f);
            break;
        case ItemKind::Coin: {
            BigInt k;
            if (isSpeicailInit) {
                const int32_t b = rules::ClampInt32(static_cast<int64_t>(row->rewardCoin) +
                                                    RelicCoinExtra(hub, row->rewardCoin, percent));
                // The era level adds what it grows the base by, not the grown total on top of the drop.
                const BigInt levelExtra = hub->GetOrvantaLvCoinUp(b) - BigInt(b);
                // If the era level grows a b of 100 to 120, only 20 is added to the stage-based
                // drop.
                k = hub->GetCalMonsterDropCoin(b, hub->GetCurBagicStageNum(5), BigInt(row->rewardCoinMax)) + levelExtra;
            } else {
                const WaveMonsterStatus* status = hub->gameMode == GameMode::Test
                                                      ? hub->FindWaveEnemyStatus(mModelNum)
                                                      : hub->FindOrMakeWaveEnemyStatus(mModelNum);
                // Without a wave status the kill itself is worth 0, but the quest coins below are
                // still paid.
                k = status ? status->dropCoin : BigInt(0);
            }
            // With k = 10, a multiplier of 3 and 4 quest coins, the drop is 10 + 30 + 4 = 44.
            coin = k + k * multiplier + BigInt(hub->QuestAddCoinAmount(row->rewardCoin));
            hub->AddGoldDiaStone(ItemKind::Coin, coin, 1.2f);
            break;
        }
        }
        hub->WriteLog(head + "몹 드랍] 코인: " + coin.ToString() + ", 다이아: " + dia.ToString() +
                          ", 강화석: " + stone.ToString() + " 확률: " + TwoDecimals(c) + "/" + TwoDecimals(d) + "/" +
                          TwoDecimals(100 - c - d) + "%",
                      0);
        // The integer division gives models 0 and 1 one pickup and model 7 four.
        coinPickups = mModelNum / 2 + 1;
    }

    co_await NextFrame();
    // The position is read once after the wait, so the pickups share one starting point and draw
    // order.
    const engine::Vector3 at = transform()->position();
    const engine::Vector2 from(at.x, at.y);
    // A lower position gets a larger order: y = 1.5 gives -150 and y = -2 gives 200.
    const int order = -rules::SaturatingInt32(std::trunc(static_cast<double>(at.y) * 100.0));
    const BigInt zero(0);
    // Each coin pickup is handed the full amount, not a share of it. When dia or stone was drawn,
    // coin is 0, so the loop creates nothing but still waits its frames before the other pickups.
    for (int i = 0; i < coinPickups; ++i) {
        // Fetched again on each pass, because the manager can change or go away while the routine
        // waits.
        BillBoardManager* f = hub->billBoardManager.get();
        if (f && hub->gamePlaying && coin > zero)
            f->CreateItem(ItemKind::Coin, coin, 0, from, order, false, false, 0, 1, 1);
        // One pickup in the first frame, then up to five per frame.
        if (i % 5 == 0) co_await NextFrame();
    }
    BillBoardManager* f = hub->billBoardManager.get();
    if (!f) co_return;
    // A boss always shows its dia and stone pickups, even for an amount of 0.
    if (bossDrop || (hub->gamePlaying && dia > zero))
        f->CreateItem(ItemKind::Dia, dia, 0, from, order, false, false, 0, 1, 1);
    if (bossDrop || (hub->gamePlaying && stone > zero))
        f->CreateItem(ItemKind::Stone, stone, 0, from, order, false, false, 0, 1, 1);
}
