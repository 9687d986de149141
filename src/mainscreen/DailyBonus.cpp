/*
 * Offers the daily dia bonus and pays it once, either plain or tripled after a video. Start hides
 * the panel, and NextCheck shows it a second later if the record still has dailyBonusAble set.
 * Both payment paths raise dailyBonusCount and clear dailyBonusAble, which is what stops a second
 * payment. Closing the popup leads to OnDisable, where the record is saved.
 */
#include "mainscreen/DailyBonus.h"
#include <algorithm>
#include <string>
#include "engine/bignum/BigInt.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"
#include "services/RewardVideoManager.h"

namespace {

SavePlayerData* Record() { return DataManager::IsAble() ? DataManager::Instance()->savePlayerData.get() : nullptr; }

std::string Word(int _key) { return DataManager::Instance()->GetLocalStringData(_key).word; }

} // namespace

DailyBonus::~DailyBonus() = default;

int DailyBonus::RewardDia(int _count, int _num) {
    // in 64 bits: a damaged count must not wrap into a huge or negative bonus
    const int64_t c = std::max(0, _count);
    // Count 0 gives 50 and count 3 with _num 3 gives (30 + 50) x 3 = 240. The cap is reached at
    // count 495, where 4950 + 50 = 5000.
    return static_cast<int>(std::min((c * 10 + 50) * _num, int64_t{5000} * _num));
}

int DailyBonus::GetRewardDia(int _num) {
    const SavePlayerData* r = Record();
    return RewardDia(r ? r->dailyBonusCount : 0, _num);
}

void DailyBonus::Start() {
    if (rootCanvas) rootCanvas->SetActive(false);
    const SavePlayerData* r = Record();
    // Before this tutorial flag is set no check is started, and the panel stays hidden.
    if (r && r->tutorialMainOrvatnaWindowOpen) StartRoutine(NextCheck());
}

engine::Routine DailyBonus::NextCheck() {
    co_await engine::Seconds(1);
    const SavePlayerData* r = Record();
    if (!r || !r->dailyBonusAble) {
        Hide();
        co_return;
    }
    isReward = false;
    if (rootCanvas) rootCanvas->SetActive(true);
    if (titleText)
        titleText->text = Word(216) + " " + std::to_string(static_cast<int64_t>(r->dailyBonusCount) + 1) + Word(217) +
                          "\r\n" + Word(218);
    if (rewwardText) rewwardText->text = "+" + DataManager::AddingCommaToNumber(GetRewardDia(1)) + " ";
    if (leftBtnText) leftBtnText->text = Word(219);
    if (rightBtnText) rightBtnText->text = "X3 " + Word(215);
    if (leftBtn) leftBtn->interactable = true;
    if (rightBtn) rightBtn->interactable = true;
}

void DailyBonus::ButtonDown() { RewardBagic(); }

void DailyBonus::RewardBagic() {
    SavePlayerData* r = Record();
    // a second press, or one after the video paid, takes nothing more
    if (!r || !r->dailyBonusAble || isReward) {
        Hide();
        return;
    }
    // Read before the count goes up, because the amount depends on it: the title's day 3 is count
    // 2 and pays 70.
    const int amount = GetRewardDia(1);
    r->dailyBonusCount += 1;
    r->dailyBonusAble = false;
    DataManager::Instance()->AddGoldDiaStone(ItemKind::Dia, engine::BigInt(amount));
    Hide();
}

void DailyBonus::ButtonDownReward() {
    if (isReward) {
        Hide();
        return;
    }
    RewardVideoManager* videos = RewardVideoManager::IsAble() ? RewardVideoManager::Instance() : nullptr;
    // The video ends later, when the popup may be gone, so the callback tests this reference
    // first.
    engine::Ref<DailyBonus> self(this);
    if (videos)
        videos->ShowAds(this, [self] {
            if (self) self->RewardGift();
        });
}

void DailyBonus::RewardGift() {
    SavePlayerData* r = Record();
    if (!r || !r->dailyBonusAble || isReward) return;
    // The popup stays open to show the tripled amount; from here a press on either handler only
    // closes it.
    isReward = true;
    const int amount = GetRewardDia(3);
    r->dailyBonusCount += 1;
    r->dailyBonusAble = false;
    if (leftBtn) leftBtn->interactable = false;
    if (rightBtnText) rightBtnText->text = Word(175);
    if (rewwardText) rewwardText->text = "+" + DataManager::AddingCommaToNumber(amount);
    DataManager::Instance()->AddGoldDiaStone(ItemKind::Dia, engine::BigInt(amount));
}

void DailyBonus::Hide() { gameObject()->SetActive(false); }

void DailyBonus::OnDisable() {
    SavePlayerData* r = Record();
    // Skipped while the object is being destroyed, so only an ordinary hide saves.
    if (r && !gameObject()->IsDestroying())
        r->SimpleBattleSave(static_cast<int32_t>(DataManager::Instance()->GetOrvanta()));
}
