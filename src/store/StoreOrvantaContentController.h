#pragma once
#include <string>
#include "engine/bignum/BigInt.h"
#include "engine/render/DrawList.h"
#include "store/StoreRow.h"
#include "store/StoreTabController.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine
class StoreOrvantaContentController;

// One of the ten upgrades of the current era, for dia (or stone for the four summon-chance rows); rows 4
// to 6 stay locked until the row above reaches 9, 24 and 49.
class StoreOrvantaContent : public StoreLevelContent {
public:
    ~StoreOrvantaContent() override;
    int storeOrvantaContentType = 0;
    engine::Ref<engine::Image> iconImg;
    engine::Ref<engine::Image> lockImg;
    engine::Ref<engine::Text> lockText;
    engine::Ref<engine::Text> level;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> explain;
    engine::Ref<engine::Text> LeftNum;
    engine::Ref<engine::Text> RightNum;
    engine::Ref<engine::Image> mButtonPriceImg;
    engine::BigInt mUpgradePrice;
    engine::BigInt mUpgradePrice10;
    engine::BigInt mUpgradePrice100;
    bool mlockOff = false;
    engine::Ref<StoreOrvantaContentController> mCtrl;

    void Init(StoreOrvantaContentController* _ctrl);
    void Load(int _idx);
    void PriceCal() override;
    bool BuyAble() override;
    [[nodiscard]] std::string GetNumberUnit() const;
    // Stone for the summon-chance rows (3 to 6), dia for the others.
    [[nodiscard]] static ItemKind Currency(int _type);

protected:
    int SavedLevel() const override;
    int Cap() const override;
    bool IsLocked() const override;
    store::Price PriceFor(int _k) const override;
    void SpendFreebie() override;
    void Raise(int _k) override;
    void ReLoadTab() override;

private:
    // The tutorial free count of rows 0 and 1 (null for the others).
    [[nodiscard]] int32_t* FreeCount() const;
    [[nodiscard]] std::string ValueText(int _level) const;
};

class StoreOrvantaContentController : public StoreTab<StoreOrvantaContent> {
public:
    ~StoreOrvantaContentController() override;
    engine::SpritePtr diaImg;
    engine::SpritePtr stoneImg;

    void ReLoad() override;

    static StoreOrvantaContentController* Create(engine::GameObject* _tabArea);

protected:
    void InitRow(StoreOrvantaContent& _row, int _index) override;
    void OpenTutorial() override;
};
