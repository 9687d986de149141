/*
 * Tests the map tab, where quests are unlocked, bought and claimed, and the achievement tab. The
 * map fixture opens its tab on a record with no cleared quest and replaces the battle launcher
 * with a fake that reports a start through hub->isLoadingWait. Tests set waves, gauges and
 * counters straight in the record, redraw with ReLoad where drawn state matters, and press the
 * rows' buttons. The wallet then shows whether a press was paid for, refused or rewarded.
 */
#include <string>
#include "objects/Guage.h"
#include "save/QuestInfoData.h"
#include "store/StoreMapContentController.h"
#include "store/StoreQuestItemContentController.h"
#include "store_packs/PackFixture.h"

using packtest::PackTest;

namespace {

engine::BigInt B(long long _v) { return engine::BigInt(_v); }

// Puts the map in a state where a quest battle could start: time known, one soldier present, no
// quest cleared. Each test then takes away or adds just what it needs. The launches and
// battleStarts fields record and steer the fake launcher.
class MapQuestTest : public PackTest {
protected:
    void SetUp() override {
        PackTest::SetUp();
        tab = Open<StoreMapContentController>(StoreName::Map);
        ASSERT_NE(tab, nullptr);
        for (auto& q : record->questList)
            q->isClear = false;
        // The network time and a soldier are both needed to start a quest battle. They are given
        // here so that a test has to remove one to see a refusal.
        hub->serverTimeInit = true;
        Kind(0)->num = 1;
        // The fake counts the call and, if battleStarts is set, raises isLoadingWait as a real
        // scene change would. The tab takes the stone only after such a start.
        tab->startQuestBattle = [this] {
            ++launches;
            if (battleStarts) hub->isLoadingWait = true;
        };
    }
    void TearDown() override {
        // A started battle leaves the flag raised, so it is lowered before the base fixture takes
        // the hub down.
        hub->isLoadingWait = false;
        PackTest::TearDown();
    }
    // Looks a row up by quest index, as its place in the list (mListIdx) may differ. Returns null
    // if no row has that index.
    StoreMapContent* Row(int _idx) {
        for (auto& r : tab->list)
            if (r->Idx == _idx) return r.get();
        return nullptr;
    }
    // Turns a count of waves into the era's stage and the wave within it, ten waves to a stage. 49
    // gives stage 5, wave 9; 50 gives stage 5, wave 10. The count has to be at least 1.
    void SetStoneWaves(int _waves) {
        Era(Orvanta::Stone)->stageFirstNum = (_waves - 1) / 10 + 1;
        Era(Orvanta::Stone)->stageLastNum = (_waves - 1) % 10 + 1;
    }
    QuestInfoData& Quest(int _idx) { return *record->questList[static_cast<size_t>(_idx)]; }
    // The fixture's reward table names no timed kind, so the quest's widget is set up as the game's data does.
    IncomeRewardBackGround* TimedWidget(int _idx, OpenRewardBtn _side) {
        IncomeRewardBackGround* w = Row(_idx)->mIncomeRewardBackGround.get();
        // Clearing isInit lets Init set up a widget that the tab has already initialised.
        w->isInit = false;
        w->Init(_idx, _side, nullptr, nullptr);
        return w;
    }

    StoreMapContentController* tab = nullptr;
    int launches = 0;
    bool battleStarts = true;
};

TEST_F(MapQuestTest, AQuestUnlocksAtTenTimesItsStageInWavesAndTheReloadFindsItWithinThirtySeconds) {
    StoreMapContent* row = Row(2);
    ASSERT_EQ(row->StageNum, 5);
    ASSERT_EQ(row->StageOrvanta, 0);
    // The quest stands at stage 5 and so needs 50 waves; 49 is one short.
    SetStoneWaves(49);
    tab->ReLoad();
    EXPECT_FALSE(row->mainBtn->interactable);
    EXPECT_FALSE(row->BuyAble());
    SetStoneWaves(50);
    EXPECT_FALSE(row->mainBtn->interactable) << "not redrawn yet";
    // The limit is counted in frames, 60 to the second, which leaves one second beyond the 30 s
    // reload.
    EXPECT_TRUE(RunUntil([&] { return row->mainBtn->interactable; }, 31 * 60)) << "the 30 s reload redraws it";
    EXPECT_TRUE(row->BuyAble());
    EXPECT_TRUE(tab->BuyAbleList());
    // The particle list follows the order of the rows, so it is indexed by mListIdx and not by the
    // quest index.
    EXPECT_TRUE(tab->backParticleList[static_cast<size_t>(row->mListIdx)]->activeSelf());
    // outside the main screen no badge lights
    hub->stageCurrent = StageCurrent::PlayIncome;
    EXPECT_FALSE(tab->BuyAbleList());
    hub->stageCurrent = StageCurrent::PlayMain;

    // a cleared quest shows its mark and opens no popup
    Quest(2).isClear = true;
    tab->ReLoad();
    EXPECT_TRUE(row->stageClearImg->gameObject()->activeSelf());
    EXPECT_FALSE(tab->backParticleList[static_cast<size_t>(row->mListIdx)]->activeSelf());
    row->ButtonDown();
    EXPECT_FALSE(tab->buyPopup->activeSelf());
    EXPECT_FALSE(row->BuyAble()) << "cleared and without a full gauge";
    tab->PopupSet(B(25), 0, 1, 99, false);
    EXPECT_FALSE(tab->buyPopup->activeSelf()) << "a quest past the list opens nothing";
}

TEST_F(MapQuestTest, OpeningTheTabAndPressingARowServeTheMapQuestChapter) {
    record->tutorialMainMapQuestStart = false;
    hub->tutorialNext = true;
    hub->tutoriaCurIdx = 0;
    // The chapter waits with tutorialNext raised, and the expected action lowers it: opening the
    // tab serves step 0, pressing a row serves step 1.
    tab->Open();
    EXPECT_FALSE(hub->tutorialNext);
    hub->tutorialNext = true;
    hub->tutoriaCurIdx = 1;
    Row(0)->ButtonDown();
    EXPECT_FALSE(hub->tutorialNext);
    // a finished chapter is left alone
    record->tutorialMainMapQuestStart = true;
    hub->tutorialNext = true;
    Row(0)->ButtonDown();
    EXPECT_TRUE(hub->tutorialNext);
    hub->tutorialNext = false;
}

TEST_F(MapQuestTest, BuyingSpendsTheStoneOnlyWhenTheQuestBattleReallyStarts) {
    SetStoneWaves(10);
    tab->ReLoad();
    StoreMapContent* row = Row(0);
    row->ButtonDown();
    ASSERT_TRUE(tab->buyPopup->activeSelf());
    EXPECT_EQ(hub->curBuyQuestIdx, 0);
    EXPECT_EQ(tab->mCurQuestPrice, B(hub->GetQuestPrice(0)));
    EXPECT_EQ(tab->buypopupTitleText->text, store::LocalText(261));
    const engine::BigInt price = tab->mCurQuestPrice;

    // short of stone: the short-of-currency question, nothing started
    hub->SetGoldDiaStone(ItemKind::Stone, price - B(1));
    tab->ButtonDownBuyQuest();
    EXPECT_TRUE(ShortOfCurrencyShown());
    EXPECT_EQ(launches, 0);
    EXPECT_FALSE(tab->buyPopup->activeSelf());
    CloseMessage();

    // In the rows with no soldier or no known time the fake still raises isLoadingWait, so the
    // flag alone must not lead to payment. In the first row the flag was up beforehand, so it
    // proves no new start.
    struct Case {
        const char* what;
        bool pending, haveUnit, timeKnown, starts;
        bool spent;
    } cases[] = {
        {"a scene change already pending", true, true, true, true, false},
        {"no soldier of the era", false, false, true, true, false},
        {"network time unknown", false, true, false, true, false},
        {"the launcher starts nothing after all", false, true, true, false, false},
        {"the battle starts", false, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The wallet is refilled with exactly the price for each case, so a payment leaves 0 and a
        // refusal leaves the full price.
        hub->SetGoldDiaStone(ItemKind::Stone, price);
        hub->isLoadingWait = c.pending;
        Kind(0)->num = c.haveUnit ? 1 : 0;
        hub->serverTimeInit = c.timeKnown;
        battleStarts = c.starts;
        launches = 0;
        // Each purchase attempt closes the popup, so it has to be opened again for the next case.
        row->ButtonDown();
        tab->ButtonDownBuyQuest();
        EXPECT_EQ(launches, 1) << "the launcher is asked in every case (it shows its own message)";
        EXPECT_EQ(Balance(ItemKind::Stone), c.spent ? B(0) : price);
        EXPECT_FALSE(tab->buyPopup->activeSelf());
        hub->isLoadingWait = false;
    }
}

TEST_F(MapQuestTest, TheTimedGaugeAllowsHandClaimsAlternatingOneAndOneAndAHalf) {
    EXPECT_EQ(hub->GetQuestDiaAndStoneMaxTime(6), 30.0f);
    EXPECT_EQ(hub->GetQuestDiaAndStoneMaxTime(5), 60.0f);
    SetStoneWaves(200);
    Quest(6).isClear = true;
    IncomeRewardBackGround* w = TimedWidget(6, OpenRewardBtn::Right);
    tab->ReLoad();
    StoreMapContent* row = Row(6);
    ZeroWallet();
    // 29 minutes: not full, a press pays nothing
    Quest(6).timeCount = 29;
    row->ButtonDownGetReward(1);
    EXPECT_EQ(Balance(ItemKind::Dia), B(0));
    EXPECT_FALSE(row->BuyAble());
    // Claims alternate between the plain reward of 25 and one and a half times that, 37.5 cut to
    // 37. The three add up to 87 dia.
    const long long pays[] = {25, 37, 25};
    long long total = 0;
    for (long long p : pays) {
        Quest(6).timeCount = 30;
        tab->ReLoad();
        EXPECT_TRUE(row->BuyAble()) << "a full gauge lights the badge";
        EXPECT_TRUE(w->rightNotice->activeSelf());
        EXPECT_TRUE(w->rightBtn->interactable);
        // The widget was set up for the right side, so only that button may react, even with a
        // full gauge.
        EXPECT_FALSE(w->leftBtn->interactable);
        row->ButtonDownGetReward(1);
        total += p;
        EXPECT_EQ(Balance(ItemKind::Dia), B(total));
        // A claim empties both the stored time and the drawn gauge, so the next round has to fill
        // it again.
        EXPECT_EQ(Quest(6).timeCount, 0.0f);
        EXPECT_EQ(w->rightBtnGuage->GetGuageFillAmount(), 0.0f);
    }
    // the stone quest's period is 60 minutes
    Quest(5).isClear = true;
    TimedWidget(5, OpenRewardBtn::Right);
    Quest(5).timeCount = 59;
    Row(5)->ButtonDownGetReward(1);
    EXPECT_EQ(Balance(ItemKind::Stone), B(0));
    Quest(5).timeCount = 60;
    Row(5)->ButtonDownGetReward(0);
    EXPECT_EQ(Balance(ItemKind::Stone), B(3));
    // a quest without a timed reward: both buttons off, a press pays nothing
    Quest(0).isClear = true;
    IncomeRewardBackGround* none = TimedWidget(0, OpenRewardBtn::Null);
    tab->ReLoad();
    EXPECT_FALSE(none->leftBtn->interactable);
    EXPECT_FALSE(none->rightBtn->interactable);
    // Far beyond either period, so only the missing reward can be the reason that the balances
    // stay as they were.
    Quest(0).timeCount = 500;
    Row(0)->ButtonDownGetReward(0);
    EXPECT_EQ(Balance(ItemKind::Stone), B(3));
    EXPECT_EQ(Balance(ItemKind::Dia), B(total));
}

TEST_F(PackTest, AchievementsShowTheirProgressAndPayOncePerCompletedGoal) {
    auto* tab = Open<StoreQuestItemContentController>(StoreName::Questitem);
    ASSERT_EQ(tab->list.size(), 20u);
    // All counters start at zero, so an achievement that the record already held cannot light the
    // badge or pay out.
    for (auto& c : record->achievementsList)
        c = 0;
    ZeroWallet();
    // The progress each achievement needs for one payment, which is also the amount a claim takes
    // off. An index past the twenty falls back to 1 for both goal and reward.
    const int goals[] = {1, 10, 100, 1000, 1, 2, 10, 30, 60, 120, 360, 10, 1, 1, 1, 1, 1, 5, 10, 5};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(StoreQuestItemContent::AchiDevideAndMinusNum(static_cast<QuestAciList>(i)), goals[i]) << i;
    EXPECT_EQ(StoreQuestItemContent::AchiDevideAndMinusNum(static_cast<QuestAciList>(20)), 1);
    EXPECT_EQ(StoreQuestItemContent::AchiRewardNum(static_cast<QuestAciList>(20)), 1);

    StoreQuestItemContent* played = tab->list[6].get();
    record->achievementsList[6] = 9;
    tab->ReLoad();
    EXPECT_FALSE(played->BuyAble());
    EXPECT_FALSE(played->mButton->interactable);
    played->ButtonDown();
    EXPECT_EQ(Balance(ItemKind::Dia), B(0)) << "one below the goal pays nothing";
    EXPECT_FALSE(tab->BuyAbleList());
    record->achievementsList[6] = 10;
    tab->ReLoad();
    EXPECT_EQ(played->title->text, hub->GetQuestRewardDataStringData(6).word + " ( 10 / 10 )");
    EXPECT_EQ(played->guageImg->fillAmount(), 1.0f);
    EXPECT_EQ(played->mainImg->sprite, tab->onSpriteIcon);
    EXPECT_EQ(played->mButtonText->text, "3");
    EXPECT_TRUE(tab->BuyAbleList());
    played->ButtonDown();
    EXPECT_EQ(Balance(ItemKind::Dia), B(3));
    // The claim took 10 off the counter, and the press redrew the row itself, since no ReLoad is
    // called here.
    EXPECT_EQ(played->title->text, hub->GetQuestRewardDataStringData(6).word + " ( 0 / 10 )");
    played->ButtonDown();
    EXPECT_EQ(Balance(ItemKind::Dia), B(3)) << "one payment per completion";

    // the surplus stays: 25 on a goal of 10 allows two claims, leaving 5
    record->achievementsList[1] = 25;
    tab->list[1]->ButtonDown();
    tab->list[1]->ButtonDown();
    tab->list[1]->ButtonDown();
    EXPECT_EQ(record->achievementsList[1], 5);
    EXPECT_EQ(Balance(ItemKind::Dia), B(3 + 2 * 2));

    // rewards that follow progress
    record->getLegendItemNum = 5;
    EXPECT_EQ(StoreQuestItemContent::AchiRewardNum(QuestAciList::AccRelicksNum), 150);
    hub->GetOrvantaCurData()->level = 4;
    EXPECT_EQ(StoreQuestItemContent::AchiRewardNum(QuestAciList::OrvantaStoneLvUp), 30);
    EXPECT_EQ(StoreQuestItemContent::AchiRewardNum(QuestAciList::OrvantaModernLvUp), 150);
    hub->GetOrvantaCurData()->madeHeightChacrtor = 6;
    EXPECT_EQ(StoreQuestItemContent::AchiRewardNum(QuestAciList::NewMargeCount), 7);

    hub->stageCurrent = StageCurrent::PlayIncome;
    // Achievement 4 has a goal of 1, so 3 would be enough to light the badge; the screen alone
    // prevents it.
    record->achievementsList[4] = 3;
    EXPECT_FALSE(tab->BuyAbleList()) << "no badge outside the main screen";
    hub->stageCurrent = StageCurrent::PlayMain;
}

} // namespace
