#pragma once
#include <cstdint>
#include <vector>
#include "engine/bignum/BigInt.h"
#include "engine/render/DrawList.h"
#include "store/StoreLevelTab.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine
class StoreRuneStoneContentController;

// The eight rune slots of one soldier kind, bought in order for stone once the kind's level opens them.
class StoreRuneStoneContent : public StoreRow {
public:
    static constexpr int kSlots = 8;
    ~StoreRuneStoneContent() override;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> Level;
    std::vector<engine::Ref<engine::Text>> runeTextList;
    std::vector<engine::Ref<engine::Image>> runeImageList;
    std::vector<engine::Ref<engine::Button>> runeButtonList;
    engine::Ref<engine::Image> btnPriceImg;
    engine::Ref<engine::Button> mButton;
    engine::Ref<engine::Text> mButtonText;
    engine::BigInt mUpgradePrice;
    engine::Ref<StoreRuneStoneContentController> mCtrl;

    void Init(StoreRuneStoneContentController* _ctrl, int _idx);
    // The stone price of the kind's next rune.
    [[nodiscard]] int64_t GetPrice() const;
    void Load(int _idx);
    void OpenRune(int _slot);
    void CloseRune(int _slot, int _level);
    // Whether slot _slot of kind _kind is open at the kind's level.
    [[nodiscard]] static bool OpenNewRuneStoneAble(int _kind, int _slot);
    // The level at which a slot opens (the upgrade level), and the level shown on it while closed.
    [[nodiscard]] static int SlotGate(int _slot);
    void ButtonDown();
    bool BuyAble() override;

private:
    // The runes bought, read safely: a stored value outside 0..8 is reported and clamped.
    [[nodiscard]] int RunesBought() const;
};

// Only made kinds show a row.
class StoreRuneStoneContentController : public StoreKindTab<StoreRuneStoneContentController, StoreRuneStoneContent> {
public:
    ~StoreRuneStoneContentController() override;
    engine::SpritePtr OnSpirte;
    std::vector<engine::SpritePtr> stoneSpriteList;

    static StoreRuneStoneContentController* Create(engine::GameObject* _tabArea);

protected:
    void OpenTutorial() override;
};
