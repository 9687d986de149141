/*
 * Settles a PvP battle: books the result on the hub, fills the matching page and pays the reward
 * when the popup closes. Win() stores the reward in rewardNum, the video may double it there, and
 * OnHidden() credits it, so the player receives one payment. PlayToTheEnd tells a finished battle
 * from one that was left, which OnHidden() counts as a loss.
 */
#include "battle/WinLosePopUp.h"
#include <cmath>
#include "battle/PlayBattleStateManager.h"
#include "engine/ui/Image.h"
#include "hub/CurrencyConverter.h"
#include "hub/DataManager.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"
#include "shell/SpriteManager.h"

// The tier's base is scaled by the era level, the streak is added and the fraction dropped. Tier
// index 2 at era level 3 with a streak of 4 gives 10 * 0.65 + 4 = 10.5, so 10. A tier outside the
// table uses the first base, 5.
engine::BigInt WinLosePopUp::RewardOf(PvpRatingType _tier, int _eraLevel, int _streak) {
    static const int kBase[7] = {5, 7, 10, 15, 25, 30, 75};
    const int t = static_cast<int>(_tier);
    const float base = static_cast<float>(kBase[t >= 0 && t < 7 ? t : 0]);
    const float level = static_cast<float>(_eraLevel) * 0.05f;
    const float factor = level + 0.5f;
    const float amount = base * factor + static_cast<float>(_streak);
    return engine::BigInt(static_cast<int64_t>(std::trunc(amount)));
}

engine::BigInt WinLosePopUp::GetReward() const {
    DataManager* hub = Hub();
    if (!hub || !hub->savePlayerData) return engine::BigInt(0);
    auto era = hub->GetOrvantaCurData();
    return RewardOf(hub->GetPvpRating(0), era ? era->level : 1, hub->savePlayerData->pvpWinningStreak);
}

void WinLosePopUp::FillTier(const engine::Ref<engine::Text>& _class, const engine::Ref<engine::Image>& _img) {
    DataManager* hub = Hub();
    if (!hub || !hub->savePlayerData) return;
    SetText(_class, hub->GetPvpRatingText(0) + " " + std::to_string(hub->savePlayerData->pvpRating));
    SpriteManager* sprites = hub->spriteManager.get();
    const int tier = static_cast<int>(hub->GetPvpRating(0));
    // A tier past the end of the symbol list leaves the picture unchanged.
    if (engine::Image* img = _img.get(); img && sprites && tier < static_cast<int>(sprites->pvpSymbolList.size()))
        img->sprite = sprites->pvpSymbolList[static_cast<size_t>(tier)];
}

void WinLosePopUp::Win() {
    DataManager* hub = Hub();
    if (!hub || !hub->savePlayerData) return;
    hub->PlaySound(SoundName::Win);
    PlayToTheEnd = true;
    SavePlayerData* record = hub->savePlayerData.get();
    record->accPvpWin += 1;
    if (record->achievementsList.size() > 17) record->achievementsList[17] += 1;
    // The result is booked before the page is filled, so the rating, tier and reward below are
    // read from the updated record.
    const int points = hub->WinPvp();
    // winGame has to be set before RewardBtnActive(), which uses it to choose the flag and the
    // button to check.
    winGame = true;
    RewardBtnActive();
    ShowPage();
    SetText(winTitle1Text, Local(112));
    SetText(winTitle2Text, Local(111));
    FillTier(winClassText, winImg);
    rewardNum = GetReward();
    SetText(winRewardText, CurrencyConverter::GetCurrencyIntoString(rewardNum.ToString()));
    SetText(winExplainText, Local(268) + " +" + std::to_string(points) + Local(269) + " ");
    SetButtonTexts(31, 129);
}

void WinLosePopUp::Lose() {
    DataManager* hub = Hub();
    if (!hub || !hub->savePlayerData) return;
    hub->PlaySound(SoundName::Lose);
    PlayToTheEnd = true;
    const int points = hub->LosePvp();
    winGame = false;
    RewardBtnActive();
    ShowPage();
    SetText(loseTitle1Text, Local(114));
    SetText(loseTitle2Text, Local(113));
    FillTier(loseClassText, loseImg);
    SetText(loseExplainText, Local(270) + " -" + std::to_string(points) + Local(271) + " ");
    SetButtonTexts(31, 130);
}

void WinLosePopUp::OnShown() {
    TwoPageResultPopup::OnShown();
    // Set for a win and a loss alike, as soon as the popup is shown.
    if (DataManager* hub = Hub(); hub && hub->savePlayerData) hub->savePlayerData->pvpSeasonSitIn = true;
}

bool* WinLosePopUp::VideoUsedFlag(bool _win) {
    DataManager* hub = Hub();
    if (!hub) return nullptr;
    return _win ? &hub->pvpAlreadyWinReward : &hub->pvpAlreadyLoseReward;
}

void WinLosePopUp::OnWinVideo() {
    // Nothing is credited yet: a reward of 10 becomes 20 here and is paid on closing.
    rewardNum = rewardNum * engine::BigInt(2);
    SetText(winRewardText, CurrencyConverter::GetCurrencyIntoString(rewardNum.ToString()));
}

void WinLosePopUp::OnHidden() {
    DataManager* hub = Hub();
    if (!hub) return;
    // The battle controller, when present, does the counting so that a loss it has already booked
    // is not booked twice. A finished loss needs nothing here, since Lose() has taken its points.
    if (!PlayToTheEnd) {
        if (PlayBattleStateManager* battle = hub->playBattleStateManager.get())
            battle->CountPvpLossOnce();
        else
            hub->LosePvp();
    } else if (winGame) {
        hub->AddGoldDiaStone(ItemKind::Dia, rewardNum);
    }
    BackPlayMainState();
}
