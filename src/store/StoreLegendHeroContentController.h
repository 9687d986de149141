#pragma once
#include <cstdint>
#include <vector>
#include "engine/bignum/BigInt.h"
#include "engine/render/DrawList.h"
#include "store/StoreRow.h"
#include "store/StoreTabController.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine
class StoreLegendHeroContentController;
class LegendHeroInfoData;

// One legend hero: bought and levelled for stone, placed into one of the two hero slots. The row opens once
// as many of the six hero quests are cleared as its position counts.
class StoreLegendHeroContent : public StoreRow {
public:
    ~StoreLegendHeroContent() override;
    engine::Ref<engine::Image> backGroundImg;
    engine::Ref<engine::Text> TitleName;
    engine::Ref<engine::Text> ExplainText;
    engine::Ref<engine::Text> LockBtnText;
    engine::Ref<engine::Button> mainBuyBtn;
    engine::Ref<engine::Text> mainBuyBtnPriceText;
    engine::Ref<engine::Button> mainUpgradeBtn;
    engine::Ref<engine::Text> mainUpgradeBtnPriceText;
    engine::Ref<engine::Text> mainUpgradeBtnPerformanceText;
    engine::Ref<engine::Button> swapBtn;
    engine::Ref<engine::Image> swapBtnImg;
    engine::Ref<engine::Text> swapBtnText;
    engine::Ref<engine::Image> noticeImage;
    engine::Ref<engine::GameObject> timerObject;
    engine::Ref<engine::Text> timerBtnLvText;
    engine::Ref<engine::Text> timerBtnTimeText;
    engine::Ref<StoreLegendHeroContentController> mCtrl;

    void Init(StoreLegendHeroContentController* _ctrl);
    bool Load(int _idx);
    void Clear(int _idx);
    [[nodiscard]] bool IsLoadAble() const;
    [[nodiscard]] int32_t GetBuyPrice() const;
    [[nodiscard]] engine::BigInt GetUpgradePrice() const;
    void SetContent(bool _able);
    void ButtonDownBuy();
    void ButtonDownUpgrade();
    void ButtonDownSwapHero();
    void ButtonDownSwapHero1();
    void ButtonDownSwapHero2();
    bool BuyAble() override;

    // The hero's seconds on the battlefield at a level: the whole seconds of the base time + 2.5 per level.
    [[nodiscard]] static float FieldSeconds(int _level);

private:
    [[nodiscard]] LegendHeroInfoData* Hero() const;
    // Slot 0 or 1: the hero goes there unless it sits in the other one.
    void PlaceInSlot(int _slot);
};

class StoreLegendHeroContentController : public StoreTab<StoreLegendHeroContent> {
public:
    ~StoreLegendHeroContentController() override;
    engine::SpritePtr buttonFlagActivebackgroundChangeImg;
    engine::SpritePtr buttonFlagActivebackgroundChangePressImg;
    engine::SpritePtr buttonFlagWaitbackgroundChangeImg;
    engine::SpritePtr buttonFlagWaitbackgroundChangePressImg;
    engine::SpritePtr diaSprite;
    engine::SpritePtr stoneSprite;
    std::vector<engine::SpritePtr> heroBackGroundSpriteList;
    int mSelectCount = 0;

    void ReLoad() override;

    static StoreLegendHeroContentController* Create(engine::GameObject* _tabArea);

protected:
    void CollectRows() override;
    void InitRow(StoreLegendHeroContent& _row, int _index) override;
    bool AnyRowBuyAble() override;

private:
    [[nodiscard]] int RowsInUse() const;
};
