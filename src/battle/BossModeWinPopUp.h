#pragma once
#include "battle/BattleResultPopup.h"
#include "engine/bignum/BigInt.h"
#include "hub/Enums.h"

namespace engine {
class Text;
}

// The result of a boss-challenge run: the bosses beaten and the stone it earns; a video doubles the stone
// once; closing pays it and returns to the main screen.
class BossModeWinPopUp : public BattleResultPopup {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> bossKillText;
    // Shows the stone reward.
    engine::Ref<engine::Text> diaRewardText;
    engine::Ref<engine::Button> rewardBtn;
    engine::BigInt mRewardStone;

    // The run has ended: reward, texts, popup.
    void EndGameBossMode();
    [[nodiscard]] engine::BigInt GetRewardStoneCal() const;
    // The stone of a run of _bosses bosses beaten in era _era.
    [[nodiscard]] static engine::BigInt RewardStoneOf(Orvanta _era, int _bosses);
    void RewardSuc() override;
    void RewardBtnActive();

protected:
    // 1: the video.
    [[nodiscard]] bool IsVideoButton(int _intType) const override { return _intType == 1; }
    // Pays the stone and leaves for the main screen.
    void OnHidden() override;
};
