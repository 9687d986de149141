#pragma once
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "store/StoreRow.h"
#include "store/StoreTabController.h"

// The twenty repeatable achievements, by their counter in the player record.
enum class QuestAciList {
    NewMargeCount = 0,
    AccnewMargeCount10 = 1,
    AccnewMargeCount100 = 2,
    AccnewMargeCount1000 = 3,
    AccStageClear = 4,
    AccRelicksNum = 5,
    AccConnectTimeCount10 = 6,
    AccConnectTimeCount30 = 7,
    AccConnectTimeCount60 = 8,
    AccConnectTimeCount120 = 9,
    AccConnectTimeCount360 = 10,
    WaveEnemyKill10 = 11,
    WaveEnemyBossKill = 12,
    OrvantaStoneLvUp = 13,
    OrvantaMiddleLvUp = 14,
    OrvantaModernLvUp = 15,
    GetMysteryPiece = 16,
    PvpWin5 = 17,
    BossModeKill = 18,
    AccDpsHeightScoreCount = 19
};

class StoreQuestItemContentController;

// One achievement: its name with the progress, a bar, and the claim button with its dia reward. A claim
// takes one goal off the counter, so the surplus counts towards the next claim.
class StoreQuestItemContent : public StoreRow {
public:
    ~StoreQuestItemContent() override;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Image> mainImg;
    engine::Ref<engine::Image> guageImg;
    engine::Ref<engine::Text> mButtonText;
    engine::Ref<engine::Button> mButton;
    engine::Ref<StoreQuestItemContentController> mCtrl;

    void Load(int _idx);
    [[nodiscard]] std::string GetRewardGuageString() const;
    [[nodiscard]] float GetRewardGuage() const;
    [[nodiscard]] static int AchiDevideAndMinusNum(QuestAciList _quest);
    [[nodiscard]] static int AchiRewardNum(QuestAciList _quest);
    bool BuyAble() override;
    void SetOpenImg(bool _able);
    void ButtonDown();

private:
    [[nodiscard]] int Counter() const;
    [[nodiscard]] int Goal() const { return AchiDevideAndMinusNum(static_cast<QuestAciList>(mIdx)); }
};

class StoreQuestItemContentController : public StoreTab<StoreQuestItemContent> {
public:
    ~StoreQuestItemContentController() override;
    engine::Ref<engine::GameObject> offObject;
    engine::SpritePtr onSpriteIcon, offSpriteIcon;

    void Open() override;
    void ReLoad() override;

    static StoreQuestItemContentController* Create(engine::GameObject* _tabArea);

protected:
    void InitRow(StoreQuestItemContent& _row, int _index) override;
};
