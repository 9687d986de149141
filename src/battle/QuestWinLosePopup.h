#pragma once
#include <vector>
#include "battle/TwoPageResultPopup.h"
#include "engine/render/DrawList.h"

namespace engine {
class Image;
} // namespace engine

// The result of a quest battle. A win clears the quest and shows its two reward kinds; its video pays stone
// equal to the quest's price. A loss's video replays the quest battle, once per bought quest.
class QuestWinLosePopup : public TwoPageResultPopup {
public:
    engine::Ref<engine::Text> winTitleText;
    engine::Ref<engine::Text> winRewardExplainext;
    engine::Ref<engine::Image> winImg_1;
    engine::Ref<engine::Image> winImg_2;
    engine::Ref<engine::Text> loseTitleText;
    // Icons of reward kinds 3 to 7, the era piece of each era, the legend heroes, the income scene of each era.
    std::vector<engine::SpritePtr> combineImgList;
    std::vector<engine::SpritePtr> orvantaPieceList;
    std::vector<engine::SpritePtr> legendHeroOpenList;
    std::vector<engine::SpritePtr> incomeOpenList;

    void Win();
    void Lose();
    // The icon of reward kind _num; none for other kinds.
    [[nodiscard]] engine::SpritePtr GetIconSprite(int _num) const;

protected:
    bool* VideoUsedFlag(bool _win) override;
    // Stone equal to the quest's price, at once; the popup stays open.
    void OnWinVideo() override;
    void OnHidden() override;

private:
    static void ShowIcon(const engine::Ref<engine::Image>& _img, engine::SpritePtr _sprite);
};
