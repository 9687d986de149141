/*
 * Settles a finished boss run: EndGameBossMode computes the stone into mRewardStone and shows the
 * popup, RewardSuc doubles it, and OnHidden pays it. The amount lives in that one field, so the
 * text and the payment follow the same number. The hub's bossAlreadyReward flag turns the reward
 * button off after the doubling and is reset on closing, so the next run starts with the button
 * usable.
 */
#include "battle/BossModeWinPopUp.h"
#include "hub/CurrencyConverter.h"
#include "hub/DataManager.h"

namespace {

struct EraRow {
    int base, step;
};

EraRow RowOf(Orvanta _era) {
    switch (_era) {
    case Orvanta::MiddleAges:
        return {25, 7};
    case Orvanta::Modern:
        return {75, 9};
    default:
        return {10, 5};
    }
}

} // namespace

// Sums one term per boss, with the step multiplied by k: three bosses in MiddleAges use base 25
// with 7, 14 and 21. A count of zero or less skips the loop and returns zero.
engine::BigInt BossModeWinPopUp::RewardStoneOf(Orvanta _era, int _bosses) {
    engine::BigInt sum(0);
    if (!DataManager::IsAble()) return sum;
    const DataManager* hub = DataManager::Instance();
    const EraRow row = RowOf(_era);
    for (int k = 1; k <= _bosses; ++k)
        sum +=
            hub->GetmultipleNumBigFloat(engine::BigInt(row.base), engine::BigInt(row.step * k), engine::BigInt(100), 1);
    return sum;
}

engine::BigInt BossModeWinPopUp::GetRewardStoneCal() const {
    if (!DataManager::IsAble()) return engine::BigInt(0);
    const DataManager* hub = DataManager::Instance();
    return RewardStoneOf(hub->GetOrvanta(), hub->bossChallengeNum);
}

void BossModeWinPopUp::EndGameBossMode() {
    DataManager* hub = Hub();
    if (!hub) return;
    mRewardStone = GetRewardStoneCal();
    SetText(titleText, Local(38));
    SetText(bossKillText, DataManager::AddingCommaToNumber(hub->bossChallengeNum));
    SetText(diaRewardText, CurrencyConverter::GetCurrencyIntoString(mRewardStone.ToString()));
    RewardBtnActive();
    Show();
}

void BossModeWinPopUp::RewardSuc() {
    if (!DataManager::IsAble()) return;
    // Set before RewardBtnActive, which reads the flag to turn the button off.
    DataManager::Instance()->bossAlreadyReward = true;
    RewardBtnActive();
    mRewardStone = mRewardStone * engine::BigInt(2);
    SetText(diaRewardText, CurrencyConverter::GetCurrencyIntoString(mRewardStone.ToString()));
}

void BossModeWinPopUp::RewardBtnActive() {
    const bool used = DataManager::IsAble() && DataManager::Instance()->bossAlreadyReward;
    SetPressable(rewardBtn, !used);
}

void BossModeWinPopUp::OnHidden() {
    if (!DataManager::IsAble()) return;
    DataManager* hub = DataManager::Instance();
    hub->AddGoldDiaStone(ItemKind::Stone, mRewardStone);
    hub->bossAlreadyReward = false;
    BackPlayMainState();
}
