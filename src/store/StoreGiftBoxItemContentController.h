#pragma once
#include <cstdint>
#include "engine/render/DrawList.h"
#include "store/StoreRow.h"
#include "store/StoreTabController.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine
class StoreGiftBoxItemContentController;

// The one-time gifts, one row each, in this order.
enum class GiftBoxList {
    NewUserDown = 0,
    NewPlay = 1,
    ShareFriend = 2,
    DevFacebookLike = 3,
    CommunityRegistration = 4,
    CloudSave = 5,
    FreeDia = 6,
    EasterEggHint = 7,
    HappyNewYear = 8,
};
constexpr int kGiftBoxCount = 9;
// The saved state of one gift.
enum class GiftBoxState { RewardAble = 0, AlreadyReward = 1 };

// One gift: claimed once by its button for a fixed amount of dia (stone for the New Year gift).
class StoreGiftBoxItemContent : public StoreRow {
public:
    ~StoreGiftBoxItemContent() override;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> explain;
    engine::Ref<engine::Text> mButtonText;
    engine::Ref<engine::Image> mainImg;
    engine::Ref<engine::Image> BtnRewardImg;
    engine::Ref<engine::Button> mButton;
    int64_t mUpgradePriceDia = 0;
    int64_t mUpgradePriceStone = 0;
    engine::Ref<StoreGiftBoxItemContentController> mCtrl;

    void Init(StoreGiftBoxItemContentController* _ctrl, int _idx);
    // Draws the row's own gift; the argument is not read.
    void Load(int _idx);
    [[nodiscard]] static int32_t GetRewardAmount(GiftBoxList _list);
    [[nodiscard]] static bool IsStoneReward(GiftBoxList _list);
    void SetOpenImg(GiftBoxState _state);
    bool BuyAble() override;
    void Reward();
    void ButtonDown();

private:
    // The saved state of the row's gift; -1 for a row past the saved list.
    [[nodiscard]] int State() const;
};

class StoreGiftBoxItemContentController : public StoreTab<StoreGiftBoxItemContent> {
public:
    ~StoreGiftBoxItemContentController() override;
    engine::SpritePtr onSpriteIcon;
    engine::SpritePtr offSpriteIcon;
    engine::SpritePtr diaSprite;
    engine::SpritePtr stoneSprite;

    void ReLoad() override;

    static StoreGiftBoxItemContentController* Create(engine::GameObject* _tabArea);

protected:
    void InitRow(StoreGiftBoxItemContent& _row, int _index) override { _row.Init(this, _index); }
};
