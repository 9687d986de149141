#pragma once
#include <vector>
#include "battle/BattleResultPopup.h"
#include "engine/render/DrawList.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

// The result of a quest battle. A win clears the quest and shows its two reward kinds; its video pays stone
// equal to the quest's price. A loss's video replays the quest battle, once per bought quest.
class QuestWinLosePopup : public BattleResultPopup {
public:
    engine::Ref<engine::GameObject> winObject;
    engine::Ref<engine::GameObject> loseObject;
    engine::Ref<engine::Text> winTitleText;
    engine::Ref<engine::Text> winRewardExplainext;
    engine::Ref<engine::Text> winExplainText;
    engine::Ref<engine::Text> winLeftBtnText;
    engine::Ref<engine::Text> winRightBtnText;
    engine::Ref<engine::Image> winImg_1;
    engine::Ref<engine::Image> winImg_2;
    engine::Ref<engine::Button> winRewardBtn;
    engine::Ref<engine::Text> loseTitleText;
    engine::Ref<engine::Text> loseExplainText;
    engine::Ref<engine::Text> loseLeftBtnText;
    engine::Ref<engine::Text> loseRightBtnText;
    engine::Ref<engine::Button> loseRewardBtn;
    // Icons of reward kinds 3 to 7, the era piece of each era, the legend heroes, the income scene of each era.
    std::vector<engine::SpritePtr> combineImgList;
    std::vector<engine::SpritePtr> orvantaPieceList;
    std::vector<engine::SpritePtr> legendHeroOpenList;
    std::vector<engine::SpritePtr> incomeOpenList;
    bool winGame = false;

    void Win();
    void Lose();
    // The icon of reward kind _num; none for other kinds.
    [[nodiscard]] engine::SpritePtr GetIconSprite(int _num) const;
    void RewardBtnActive();
    // 1 and 2: the video; any other value closes.
    void ButtonDown(int _intType) override;
    void RewardSuc() override;

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    static void ShowIcon(const engine::Ref<engine::Image>& _img, engine::SpritePtr _sprite);
};
