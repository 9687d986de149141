#pragma once
#include <vector>
#include "engine/render/DrawList.h"
#include "store/StoreLevelTab.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine
class StoreUpgradeContentController;

// One soldier kind of the current era: its level for coin (1, 10 or 100 at a time, up to 998) and its
// merge lock.
class StoreUpgradeContent : public StoreLevelRow<StoreUpgradeContentController, StoreOneCurrencyContent> {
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

    void Init(StoreUpgradeContentController* _ctrl, int _idx);
    void Load(int _idx);
    // The first kind not yet made: everything unknown.
    void LoadQuestion(int _idx);
    bool BuyAble() override;
    void LockMargeChactorSwitching();
    void ChaactorImgMargeColorChange();
    void SetLockImg(bool _able);
    void ChangeBtnImg(engine::SpritePtr _normal, engine::SpritePtr _pressed);

protected:
    int SavedLevel() const override;
    int Cap() const override;
    bool IsLocked() const override;
    ItemKind PriceKind() const override { return ItemKind::Coin; }
    engine::BigInt PriceOf(int _add) const override;
    // The two free levels of kind 0.
    int32_t* FreeCount() const override;
    void Raise(int _k) override;
};

class StoreUpgradeContentController : public StoreKindTab<StoreUpgradeContentController, StoreUpgradeContent> {
public:
    ~StoreUpgradeContentController() override;
    // [0], [1] unlocked; [2], [3] locked.
    std::vector<engine::SpritePtr> lockBtnSpList;
    engine::SpritePtr mainImgEmptyNomal;
    engine::SpritePtr mainImgEmptySpecial;

    static StoreUpgradeContentController* Create(engine::GameObject* _tabArea);

protected:
    void OpenTutorial() override;
    // The first kind not made yet shows as a question row.
    bool LoadFirstUnmade(StoreUpgradeContent& _row, int _index) override;
};
