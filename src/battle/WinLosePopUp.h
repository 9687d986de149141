#pragma once
#include "battle/TwoPageResultPopup.h"
#include "engine/bignum/BigInt.h"
#include "hub/Enums.h"

namespace engine {
class Image;
} // namespace engine

// The result of a player-against-player battle: the rating change, the tier and the rating. After a win the
// video doubles the dia reward, paid when the popup closes; after a loss the video starts a rematch at once.
class WinLosePopUp : public TwoPageResultPopup {
public:
    engine::Ref<engine::Text> winTitle1Text;
    engine::Ref<engine::Text> winTitle2Text;
    engine::Ref<engine::Text> winClassText;
    engine::Ref<engine::Text> winRewardText;
    engine::Ref<engine::Image> winImg;
    engine::Ref<engine::Text> loseTitle1Text;
    engine::Ref<engine::Text> loseTitle2Text;
    engine::Ref<engine::Text> loseClassText;
    engine::Ref<engine::Image> loseImg;
    // A result was shown (the battle was played to its end).
    bool PlayToTheEnd = false;
    engine::BigInt rewardNum;

    void Win();
    void Lose();
    [[nodiscard]] engine::BigInt GetReward() const;
    // The dia of a win: base of the tier x (era level x 0.05 + 0.5) + streak, in 32-bit floats, cut to whole.
    [[nodiscard]] static engine::BigInt RewardOf(PvpRatingType _tier, int _eraLevel, int _streak);

protected:
    bool* VideoUsedFlag(bool _win) override;
    // Doubles the dia shown; it is paid when the popup closes.
    void OnWinVideo() override;
    // Both pages hidden; the player has taken part in this season.
    void OnShown() override;
    // A win pays its dia; a popup shown without a result counts the battle as lost (once).
    void OnHidden() override;

private:
    // The tier name and rating, and the tier symbol, of the view shown.
    void FillTier(const engine::Ref<engine::Text>& _class, const engine::Ref<engine::Image>& _img);
};
