#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "engine/render/DrawList.h"
#include "hub/DataTables.h"
#include "store/StoreRow.h"
#include "store/StoreTabController.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine
class StoreSpecialTabController;

// One special kind of the current era: its recipe (units of the kind below it, dia and stone, growing with
// that kind's level) and, once the kind below has been made, the button of the special merge.
class StoreSpecialContent : public StoreRow {
public:
    ~StoreSpecialContent() override;
    engine::Ref<engine::Image> CharactorImg;
    engine::Ref<engine::Text> TitleName;
    engine::Ref<engine::Image> charactorCombineImg;
    engine::Ref<engine::Text> charactorText;
    engine::Ref<engine::Text> diaText;
    engine::Ref<engine::Text> stoneText;
    int mCharactorDataInIdx = 0;
    engine::Ref<engine::Button> mButton;
    std::optional<CombineCharactorData::Attribute> data;
    engine::Ref<StoreSpecialTabController> mCtrl;

    void Init(StoreSpecialTabController* _ctrl);
    // List position idx shows special S - 1 - idx: the highest first.
    void GetRealIdx(int _idx);
    [[nodiscard]] bool IsLoadAble(int _idx);
    bool Load(int _idx);
    void Clear(int _idx);
    void SetContent(bool _able);
    void ButtonDown();
    // The dia and stone the special merge asks now (the recipe's base grown by the lower kind's level).
    [[nodiscard]] float DiaCost() const;
    [[nodiscard]] float StoneCost() const;
    // Whether the special merge of this row could be done now.
    [[nodiscard]] bool MergeAble() const;

private:
    [[nodiscard]] float Cost(int _base) const;
};

// The rows of special kinds, highest first: the available ones, then the locked ones. The special hero and the
// pet tab are this tab; only the special hero tab lights a badge.
class StoreSpecialTabController : public StoreTabController {
public:
    ~StoreSpecialTabController() override;
    std::vector<engine::Ref<StoreSpecialContent>> list;
    engine::SpritePtr buttonbackgroundBagicImg;
    engine::SpritePtr buttonbackgroundPressImg;
    engine::SpritePtr buttonbackgroundDisableImg;
    engine::SpritePtr diaSprite;
    engine::SpritePtr stoneSprite;
    engine::SpritePtr mainImgEmptySpecial;
    engine::SpritePtr mainImgEmptyNomal;
    std::vector<int> mCheckList;
    int mSpecialListNum = 0;

    void ReLoad() override;

protected:
    void CollectRows() override;
    bool AnyRowBuyAble() override { return false; }
    // The tab's sprites and rows; _addRow puts the row component of the tab's kind on a row object.
    static void Build(StoreSpecialTabController& _ctrl, const std::string& _name,
                      const std::function<StoreSpecialContent*(engine::GameObject*)>& _addRow);
    [[nodiscard]] int RowsInUse() const;
};

class StoreHeroContent : public StoreSpecialContent {
public:
    ~StoreHeroContent() override;
    bool BuyAble() override { return MergeAble(); }
};

class StoreHeroContentController : public StoreSpecialTabController {
public:
    ~StoreHeroContentController() override;
    static StoreHeroContentController* Create(engine::GameObject* _tabArea);

protected:
    bool AnyRowBuyAble() override;
};
