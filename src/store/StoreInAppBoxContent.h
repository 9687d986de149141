#pragma once
#include <array>
#include "store/StoreInAppContent.h"

// The random boxes (InApp3): row 0 is the limited package, always sold out; rows 1 to 4 pay dia or stone
// drawn from a range that grows with progress.
class StoreInApp3Content : public StoreInAppRow {
public:
    ~StoreInApp3Content() override;
    engine::Ref<engine::GameObject> numQuantityObject;
    engine::Ref<engine::Text> numQuantityText;

    [[nodiscard]] engine::BigInt GetRewardMin() const;
    [[nodiscard]] engine::BigInt GetRewardPer() const;
    [[nodiscard]] engine::BigInt GetRewardMax() const;
    // What a box pays for the draw _k (0 to 10).
    [[nodiscard]] engine::BigInt RewardFor(int _k) const;
    [[nodiscard]] ItemKind Currency() const;
    void SetText() override;
    void Load() override;
    void ButtonDown() override;
};

// The item sets (InApp4): row 0 gives one of each of six battle items by video, ten times per save; rows 1
// to 4 give 10, 25, 50 or 100 of each plus coin.
class StoreInApp4Content : public StoreInAppRow {
public:
    static constexpr std::array<UseItemKind, 6> kItems = {UseItemKind::DeathBall,    UseItemKind::DeathBallFlux,
                                                          UseItemKind::PowerUp,      UseItemKind::Ice,
                                                          UseItemKind::SheildPotion, UseItemKind::Potion100};
    ~StoreInApp4Content() override;

    [[nodiscard]] int GetPriceItem() const;
    [[nodiscard]] engine::BigInt GetPriceCoin() const;
    void SetText() override;
    void ButtonDown() override;
    void GetFreeItem();
};

// The packages (InAppHit): ten packages, each with dia, stone and a feature the game always has, so every
// row shows sold out.
class StoreInAppHitContent : public StoreInAppRow {
public:
    ~StoreInAppHitContent() override;
    [[nodiscard]] engine::BigInt GetPriceDia() const;
    [[nodiscard]] engine::BigInt GetPriceStone() const;
    void SetText() override;
    // Sold out while the feature is there, which is always.
    void Load() override;
    void ButtonDown() override {}
};

class StoreInApp3ContentController : public StoreInAppTab<StoreInApp3Content> {
public:
    ~StoreInApp3ContentController() override;
    static StoreInApp3ContentController* Create(engine::GameObject* _tabArea);

protected:
    void LoadRow(StoreInApp3Content& _row, int _index) override;
};

class StoreInApp4ContentController : public StoreInAppTab<StoreInApp4Content> {
public:
    ~StoreInApp4ContentController() override;
    static StoreInApp4ContentController* Create(engine::GameObject* _tabArea);
};

class StoreInAppHitContentController : public StoreInAppTab<StoreInAppHitContent> {
public:
    ~StoreInAppHitContentController() override;
    static StoreInAppHitContentController* Create(engine::GameObject* _tabArea);

protected:
    void LoadRow(StoreInAppHitContent& _row, int _index) override;
};
