#pragma once
#include <memory>
#include <optional>
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/time/Routine.h"
#include "hub/DataTables.h"
#include "hub/Enums.h"
#include "store/StoreRow.h"
#include "store/StoreTabController.h"

namespace engine {
class GameObject;
class Image;
class Slider;
} // namespace engine
class StoreControllerManager;
class StoreTestContentController;
class CharactorInfoData;

// The three range sliders of a test row and their texts.
struct CharactorBattleEdit {
    engine::Ref<engine::Slider> AtkDistSlider;
    engine::Ref<engine::Slider> DefRadSlider;
    engine::Ref<engine::Slider> AtkRadSlider;
    engine::Ref<engine::Text> AtkDistText;
    engine::Ref<engine::Text> DefRadText;
    engine::Ref<engine::Text> AtkRadText;
};

// One unit kind of a test tab: its icon, how many are picked for the test battle, its name and stats, and
// sliders for the three range values added to the kind's base ranges (written into its saved unit record).
class StoreTestContent : public StoreRow {
public:
    StoreTestContent();
    ~StoreTestContent() override;

    AI_Type aI_Type = AI_Type::Ally;
    engine::Ref<engine::Image> iconImg;
    engine::Ref<engine::Text> Level;
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Text> Hp;
    engine::Ref<engine::Text> Power;
    engine::Ref<engine::Text> time;
    engine::Ref<engine::Image> btnPriceImg;
    CharactorBattleEdit charactorBattleEdit;
    engine::Ref<engine::Button> mButton;
    engine::Ref<engine::Text> mButtonText;
    int mUpgradePrice = 10;
    std::optional<CharactorData::Attribute> data;
    engine::Ref<StoreTestContentController> mCtrl;

    void Init(StoreTestContentController* _ctrl, int _idx);
    void Load(int _idx);
    void UpdateText();
    void ButtonDown() {}
    void ButtonDownEraseCharactor();
    bool BuyAble() override { return false; }
    [[nodiscard]] bool IsEnemyRow() const { return aI_Type == AI_Type::Enemy; }

    engine::Routine NewUpdate();
    engine::Routine NextUpdateText();

private:
    [[nodiscard]] static bool InTestBattle();
    [[nodiscard]] std::shared_ptr<CharactorInfoData> RangeRecord() const;
    [[nodiscard]] std::shared_ptr<CharactorInfoData> AllyRecord() const;
};

// A developer tab of the store window (ally kinds or enemy kinds). It hides itself when it comes up and
// whenever it is enabled; only ShowForDeveloper, with developer tools on, brings it up and sets its rows up.
class StoreTestContentController : public StoreTab<StoreTestContent> {
public:
    ~StoreTestContentController() override;
    AI_Type ai_Type = AI_Type::Ally;
    engine::SpritePtr buttonbackgroundBagicImg;
    engine::SpritePtr buttonbackgroundPressImg;
    engine::SpritePtr buttonbackgroundDisableImg;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ReLoad() override;
    void AllApply();
    // Rows 0 to n - 1 stand for kinds in play in the current era.
    [[nodiscard]] int ShownRows() const;
    // With developer tools on: shows the tab's object, records its sizes and sets its rows up.
    bool ShowForDeveloper();

    // A tab of _rows rows under the store window's tab area.
    static StoreTestContentController* Create(engine::GameObject* _tabArea, AI_Type _side, int _rows);
    // The test battle's store window: its frame, the two test tabs and the close button, hidden.
    static StoreControllerManager* CreateTestWindow(engine::GameObject* _canvas, int _rows);
    // Opens test tab _name of _window (the developer's own way in: the menu entries of these tabs hide).
    static void OpenTestTab(StoreControllerManager* _window, StoreName _name);

protected:
    void InitRow(StoreTestContent& _row, int _index) override { _row.Init(this, _index); }
    bool AnyRowBuyAble() override { return false; }

private:
    bool mShowRequested = false;
};
