#pragma once
#include <functional>
#include <vector>
#include "engine/bignum/BigInt.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "store/StoreRow.h"
#include "store/StoreTabController.h"

class Guage;
class StoreMapContentController;

enum class OpenRewardBtn { Null = -1, Left = 0, Right = 1 };

// The reward widget of a quest row: the quest's two reward icons as buttons, the timed side carrying a gauge
// of how far the current grant period has run and a notice once it is full.
class IncomeRewardBackGround : public engine::Behaviour {
public:
    ~IncomeRewardBackGround() override;
    engine::Ref<Guage> leftBtnGuage, rightBtnGuage;
    engine::Ref<engine::Button> leftBtn, rightBtn;
    engine::Ref<engine::GameObject> leftNotice, rightNotice;
    engine::Ref<engine::Image> leftImg, rightImg;
    float mMaxTime = 30;
    int mIdx = 0;
    OpenRewardBtn mIsLeftBtn = OpenRewardBtn::Null;
    bool isInit = false;

    void Init(int _idx, OpenRewardBtn _isLefBtn, engine::SpritePtr _leftSprite, engine::SpritePtr _rightSprite);
    // Fills the timed side's gauge; whether the period is complete (false without a timed side).
    bool SetGuage();
    [[nodiscard]] float GuageCoolTime() const;
    void Load(int _questNum, bool _able);
    void EnableRewardButton(bool _able);
    void InitGuage();
    void EnableRewardObjectView(bool _isAble);
    [[nodiscard]] OpenRewardBtn GetBtnType() const { return mIsLeftBtn; }

private:
    [[nodiscard]] Guage* TimedGuage() const;
    [[nodiscard]] float Fill() const;
};

// One quest on the map: playable once the era's progress reaches StageNum x 10 waves, bought through the
// tab's popup for stone, cleared by winning its battle; a cleared timed quest pays a grant every period.
class StoreMapContent : public StoreRow {
public:
    ~StoreMapContent() override;
    int StageOrvanta = 0;
    int StageNum = 1;
    bool isBossStage = false;
    engine::Ref<engine::Button> mainBtn;
    engine::Ref<engine::Text> stageText;
    engine::Ref<engine::Image> stageClearImg;
    int Idx = 0;
    engine::Ref<IncomeRewardBackGround> mIncomeRewardBackGround;
    int mLeftAndRightBtn = 0;
    engine::Ref<StoreMapContentController> mCtrl;
    bool isInit = false;
    int mListIdx = 0;

    void Init(StoreMapContentController* _ctrl, int _listIdx);
    [[nodiscard]] engine::SpritePtr GetIconSprite(int _num) const;
    void Load();
    void ButtonDown();
    void ButtonDownGetReward(int _num);
    void GetBagicReward();
    void GetAutoDoubleReward();
    bool BuyAble() override;
    // The era's progress in waves against the row's threshold.
    [[nodiscard]] bool IsUnlocked() const;

private:
    [[nodiscard]] bool IsCleared() const;
    void Pay(bool _enlarged);
};

class StoreMapContentController : public StoreTab<StoreMapContent> {
public:
    StoreMapContentController();
    ~StoreMapContentController() override;
    engine::Ref<engine::GameObject> backParticleRoot;
    std::vector<engine::Ref<engine::GameObject>> backParticleList;
    engine::Ref<engine::GameObject> buyPopup;
    engine::Ref<engine::Text> buypopupTitleText;
    engine::Ref<engine::Text> buypopupOkText;
    // The popup's two reward icons.
    engine::Ref<engine::Image> buypopupLeftIcon, buypopupRightIcon;
    std::vector<engine::SpritePtr> combineImgList, orvantaPieceList, legendHeroOpenList, incomeOpenList;
    engine::BigInt mCurQuestPrice;
    // The scene's quest launcher (the main screen's); without it no quest is bought.
    std::function<void()> startQuestBattle;

    void Open() override;
    void Close() override;
    void OnDisable() override;
    void PopupSet(const engine::BigInt& _price, int _stageOrvanta, int _stageNum, int _idx, bool _isBoss);
    void ButtonDownBuyQuest();
    void HidePopup();
    void ReLoad() override;
    engine::Routine UpdateReLoad();

    static StoreMapContentController* Create(engine::GameObject* _tabArea, engine::GameObject* _popupParent);
    // The stage number the map's tile of quest _questIdx shows; -1 for a quest not on the map.
    [[nodiscard]] static int QuestStage(int _questIdx);

protected:
    void InitRow(StoreMapContent& _row, int _index) override { _row.Init(this, _index); }
    void CollectRows() override;

private:
    // Lays the rows out as map tiles, four to a line.
    void LayTiles();
};
