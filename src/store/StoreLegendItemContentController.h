#pragma once
#include <functional>
#include "engine/bignum/BigInt.h"
#include "engine/render/DrawList.h"
#include "store/StoreRow.h"
#include "store/StoreTabController.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine
class StoreLegendItemContentController;

// One relic with the number the player owns; the picture lights up once one is owned.
class StoreLegendItemContent : public StoreRow {
public:
    ~StoreLegendItemContent() override;
    engine::Ref<engine::Image> mainImg;
    engine::SpritePtr activeItem;
    engine::Ref<engine::Text> itemName;
    engine::Ref<engine::Text> itemExplain;
    engine::Ref<engine::Text> itemNum;
    engine::Ref<StoreLegendItemContentController> mCtrl;

    void Init(StoreLegendItemContentController* _ctrl, int _idx);
    void Load(int _haveNum);
    // Shows a count of 0 and leaves the picture as it is (the row stays shown).
    void Clear();
    // The draw belongs to the tab, not to a row.
    bool BuyAble() override { return false; }
};

// The relic draw: one random relic for stone, the price growing every second draw, the first draw free.
class StoreLegendItemContentController : public StoreTab<StoreLegendItemContent> {
public:
    static constexpr int kRelicKinds = 20;
    static constexpr int kMaxRelicCount = 9999;
    ~StoreLegendItemContentController() override;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Button> drawButton;
    int mLegendItemNum = 0;
    int mLegnedItemFirstNum = 20;
    // The main screen's new-relic popup, given the drawn relic; set by the scene.
    std::function<void(int)> viewNewRelic;

    [[nodiscard]] engine::BigInt GetPrice() const;
    void UpdatePrice();
    void GetNewItem();
    void ReLoad() override;

    static StoreLegendItemContentController* Create(engine::GameObject* _tabArea);

protected:
    void CollectRows() override;
    void InitRow(StoreLegendItemContent& _row, int _index) override;
    bool AnyRowBuyAble() override;
    void OpenTutorial() override;
};
