#pragma once
#include <string>
#include "engine/render/DrawList.h"
#include "store/StoreLevelTab.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine
class StoreOrvantaContentController;

// One of the ten upgrades of the current era, for dia (or stone for the four summon-chance rows); rows 4
// to 6 stay locked until the row above reaches 9, 24 and 49.
class StoreOrvantaContent : public StoreLevelRow<StoreOrvantaContentController, StoreOneCurrencyContent>,
                            public StoreEffectTexts {
public:
    ~StoreOrvantaContent() override;
    int storeOrvantaContentType = 0;
    engine::Ref<engine::Image> iconImg;
    engine::Ref<engine::Image> lockImg;
    engine::Ref<engine::Text> lockText;
    engine::Ref<engine::Image> mButtonPriceImg;
    bool mlockOff = false;

    void Init(StoreOrvantaContentController* _ctrl);
    void Load(int _idx);
    bool BuyAble() override;
    [[nodiscard]] std::string GetNumberUnit() const;
    // Stone for the summon-chance rows (3 to 6), dia for the others.
    [[nodiscard]] static ItemKind Currency(int _type);

protected:
    int SavedLevel() const override;
    int Cap() const override;
    bool IsLocked() const override;
    ItemKind PriceKind() const override { return Currency(mIdx); }
    engine::BigInt PriceOf(int _add) const override;
    // The tutorial free count of rows 0 and 1 (null for the others).
    int32_t* FreeCount() const override;
    void Raise(int _k) override;

private:
    [[nodiscard]] std::string ValueText(int _level) const;
};

class StoreOrvantaContentController : public StoreLevelTab<StoreOrvantaContentController, StoreOrvantaContent> {
public:
    ~StoreOrvantaContentController() override;
    engine::SpritePtr diaImg;
    engine::SpritePtr stoneImg;

    static StoreOrvantaContentController* Create(engine::GameObject* _tabArea);

protected:
    void OpenTutorial() override;
};
