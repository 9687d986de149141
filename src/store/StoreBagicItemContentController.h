#pragma once
#include <string>
#include "engine/bignum/BigInt.h"
#include "store/StoreLevelTab.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine
class StoreBagicItemContentController;

// One of the sixteen global upgrades: each level costs dia and stone together, up to level 1000 or until
// the effect reaches its limit.
class StoreBagicItemContent : public StoreLevelRow<StoreBagicItemContentController>, public StoreEffectTexts {
public:
    ~StoreBagicItemContent() override;
    int storeBagicItemContentType = 0;
    engine::Ref<engine::Text> mButtonText1;
    engine::Ref<engine::Text> mButtonText2;
    engine::Ref<engine::Image> mButtonImage1;
    engine::Ref<engine::Image> mButtonImage2;
    engine::BigInt mUpgradePriceDia, mUpgradePriceDia10, mUpgradePriceDia100;
    engine::BigInt mUpgradePriceStone, mUpgradePriceStone10, mUpgradePriceStone100;

    // Takes the first button among its children and, from that button's children 0 to 3, the two price
    // texts and the two icons.
    void Init(StoreBagicItemContentController* _ctrl);
    void Load(int _idx);
    void PriceCal() override;
    void DisableButton();
    [[nodiscard]] std::string GetNumberUnit() const;
    bool BuyAble() override;

protected:
    int SavedLevel() const override;
    int Cap() const override;
    bool PastLimit(int _k) const override;
    store::Price PriceFor(int _k) const override;
    void Raise(int _k) override;

private:
    // The effect has come down (or up) to the row's limit.
    [[nodiscard]] bool AtEffectLimit() const;
    [[nodiscard]] std::string ValueText(int _level) const;
};

class StoreBagicItemContentController : public StoreLevelTab<StoreBagicItemContentController, StoreBagicItemContent> {
public:
    ~StoreBagicItemContentController() override;

    static StoreBagicItemContentController* Create(engine::GameObject* _tabArea);
};
