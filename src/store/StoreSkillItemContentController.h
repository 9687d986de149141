#pragma once
#include <vector>
#include "engine/bignum/BigInt.h"
#include "engine/render/DrawList.h"
#include "store/StoreRow.h"
#include "store/StoreTabController.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine
class StoreSkillItemContentController;

// One battle item: bought for coin (1, 10 or 100 at a time, one price times the count), or, for fire and
// hypnosis, one per rewarded video a limited number of times; and put into the first free socket.
class StoreSkillItemContent : public StoreBulkRow {
public:
    static constexpr int kItemCap = 9999;
    ~StoreSkillItemContent() override;
    engine::Ref<engine::Image> skillImg;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> explain;
    engine::Ref<engine::Text> num;
    engine::Ref<engine::Image> equipBtnImg;
    engine::Ref<engine::Text> equipBtnText;
    engine::Ref<engine::Button> equipBtn;
    engine::Ref<engine::Text> buttonBuyText1;
    engine::Ref<engine::Text> buttonBuyText2;
    engine::Ref<engine::Image> buttonBuyImage1;
    engine::Ref<engine::Image> buttonBuyImage2;
    // The dia price is always 0; the other price is paid in coin.
    engine::BigInt mUpgradePriceDia;
    engine::BigInt mUpgradePriceStone;
    engine::Ref<StoreSkillItemContentController> mCtrl;

    void Init(int _idx, StoreSkillItemContentController* _ctrl);
    void PriceCal();
    // The level of the global upgrade that prices the item.
    [[nodiscard]] int GetUpgradeAmount() const;
    void Load();
    [[nodiscard]] bool IsAdsItem() const;
    void ButtonDown(int _num) override;
    // The video reward: one item.
    void GetFreeItem();
    void UpdateUI();
    void ButtonDownSkillEquip();
    bool SetViewButton10_And100(int _num) override;
    bool BuyAble() override;

private:
    [[nodiscard]] int Owned() const;
    // A purchase of _num would carry the count past 9999.
    [[nodiscard]] bool WouldPassCap(int _num) const;
    void VideoButtonDown();
};

// One battle-item socket of the tab: pressing a filled socket empties it.
class SkillSocketStoreBtn : public engine::Behaviour {
public:
    ~SkillSocketStoreBtn() override;
    engine::Ref<engine::Image> mainImg;
    engine::Ref<engine::Text> btnText;
    engine::Ref<engine::Button> button;
    engine::BigInt mPrice = engine::BigInt(1000000);
    engine::Ref<StoreSkillItemContentController> mCtrl;
    int mIdx = 0;

    void Init(int _idx, StoreSkillItemContentController* _ctrl);
    void Load();
    void ButtonDown();
    // The fifth socket is every player's already.
    void AddSlot() {}
};

class StoreSkillItemContentController : public StoreTab<StoreSkillItemContent> {
public:
    ~StoreSkillItemContentController() override;
    std::vector<engine::Ref<SkillSocketStoreBtn>> skillSocektList;
    std::vector<engine::SpritePtr> skillSpriteBtnList;
    engine::SpritePtr skillSpriteBagic;
    engine::SpritePtr buttonbackgroundBagicImg;
    engine::SpritePtr buttonbackgroundBagicPressImg;
    engine::SpritePtr buttonbackgroundSelectImg;
    engine::SpritePtr buttonbackgroundSelectPressImg;
    engine::SpritePtr FreeIconImg;

    void ReLoad() override;
    // The picture of an item kind; a value outside the twelve items is reported and clamped.
    [[nodiscard]] engine::SpritePtr ItemSprite(int _kind) const;

    static StoreSkillItemContentController* Create(engine::GameObject* _tabArea);

protected:
    void CollectRows() override;
    void InitRow(StoreSkillItemContent& _row, int _index) override;
    void OpenTutorial() override;
};
