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
class StoreUpgradeContentController;

// One soldier kind of the current era: its level for coin (1, 10 or 100 at a time, up to 998) and its
// merge lock.
class StoreUpgradeContent : public StoreLevelContent {
public:
    ~StoreUpgradeContent() override;
    engine::Ref<engine::Image> iconImg;
    engine::Ref<engine::Text> iconText;
    engine::Ref<engine::Text> Level;
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Text> Hp;
    engine::Ref<engine::Text> Power;
    engine::Ref<engine::Text> time;
    engine::Ref<engine::Image> btnPriceImg;
    engine::Ref<engine::Button> lockBtn;
    engine::BigInt mUpgradePrice;
    engine::BigInt mUpgradePrice10;
    engine::BigInt mUpgradePrice100;
    engine::Ref<StoreUpgradeContentController> mCtrl;

    void Init(StoreUpgradeContentController* _ctrl, int _idx);
    void Load(int _idx);
    // The first kind not yet made: everything unknown.
    void LoadQuestion(int _idx);
    void PriceCal() override;
    bool BuyAble() override;
    void LockMargeChactorSwitching();
    void ChaactorImgMargeColorChange();
    void SetLockImg(bool _able);
    void ChangeBtnImg(engine::SpritePtr _normal, engine::SpritePtr _pressed);

protected:
    int SavedLevel() const override;
    int Cap() const override;
    bool IsLocked() const override;
    store::Price PriceFor(int _k) const override;
    void SpendFreebie() override;
    void Raise(int _k) override;
    void ReLoadTab() override;

private:
    [[nodiscard]] bool FreebieLeft() const;
};

class StoreUpgradeContentController : public StoreTab<StoreUpgradeContent> {
public:
    ~StoreUpgradeContentController() override;
    // [0], [1] unlocked; [2], [3] locked.
    std::vector<engine::SpritePtr> lockBtnSpList;
    engine::SpritePtr mainImgEmptyNomal;
    engine::SpritePtr mainImgEmptySpecial;

    void ReLoad() override;

    static StoreUpgradeContentController* Create(engine::GameObject* _tabArea);

protected:
    void InitRow(StoreUpgradeContent& _row, int _index) override;
    void OpenTutorial() override;
    bool AnyRowBuyAble() override;

private:
    // Rows that stand for a kind of the current era.
    [[nodiscard]] int KindRows() const;
};
