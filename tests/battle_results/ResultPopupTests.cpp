/*
 * Plays battles to a win, a loss or an early exit and checks the result popups: which page shows,
 * what is paid and when, and what a watched video adds. The hub outlives the scenes and carries
 * the player's record, the balances and the flags that say a video was already used, so tests set
 * these before the result and read them again after the scene change. Battle managers and popups
 * belong to their scene and have to be fetched anew after a rematch. The last tests build the
 * plain PvP window by hand instead of taking it from a battle scene.
 */
#include "hub/flow/FlowFixture.h"
#include <string>
#include "battle/BossModeWinPopUp.h"
#include "battle/PlayBattleStateManager.h"
#include "battle/PvpClearPopupWIndow.h"
#include "battle/QuestWinLosePopup.h"
#include "battle/WinLosePopUp.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Ads.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"
#include "save/QuestInfoData.h"

using flowtest::FlowTest;

namespace {

class ResultPopupTest : public FlowTest {
protected:
    // The ads are reset so that no state is left from an earlier test, and a video is cut to 0.2 s
    // to keep the waits short.
    void SetUp() override {
        FlowTest::SetUp();
        engine::DataAssets::SetRoot(GAME_DATA_DIR);
        engine::Ads::Reset();
        engine::Ads::SetShowSeconds(0.2f);
    }
    void TearDown() override {
        engine::Ads::Reset();
        FlowTest::TearDown();
    }
    // The main screen first (the hub's start-up), then the battle of _mode, with the network time known.
    PlayBattleStateManager* Battle(GameMode _mode) {
        // Tests that shape the record enter the main screen themselves before calling this. The
        // check then skips a second start-up, which also lets one test play several battles in a
        // row.
        if (!DataManager::IsAble()) Enter("PlayMainState", StageCurrent::PlayMain);
        Enter("PlayBattleState", StageCurrent::PlayBattle, _mode);
        Hub()->serverTimeInit = true;
        Hub()->rewardWaitTime = 0;
        return Hub()->playBattleStateManager.get();
    }
    static void Frames(int _n) {
        for (int i = 0; i < _n; ++i)
            engine::Application::RunFrame();
    }
    // Presses a button as the player does (only a pressable button acts).
    static void Press(const engine::Ref<engine::Button>& _button) {
        ASSERT_TRUE(_button);
        _button->Press();
        Frames(1);
    }
    // The first two frames give the pressed ad time to appear; without them the wait could end at
    // once because nothing is showing yet. The last two let the reward be handled before the
    // caller checks it.
    static void WatchVideo() {
        Frames(2);
        RunUntil([] { return !engine::Ads::isShowing(); }, 120);
        Frames(2);
    }
    static bool Pressable(const engine::Ref<engine::Button>& _button) { return _button && _button->interactable; }
    static engine::BigInt Balance(ItemKind _kind) { return Hub()->GetGoldDiaStone(_kind); }
    // The scene change asked for: the loading scene takes over.
    static bool SceneChangeAsked() { return Hub()->isLoadingWait; }
};

// The table fixes the diamond reward for each tier at chosen levels and streaks. Bronze and
// Silver, both at level 1 and streak 1, differ by one diamond: 3 against 4. RewardOf needs no
// popup, so no battle is started.
TEST_F(ResultPopupTest, PvpRewardByTierEraLevelAndStreak) {
    struct Case {
        PvpRatingType tier;
        int level, streak;
        int dia;
    };
    const Case cases[] = {
        {PvpRatingType::Bronze, 1, 1, 3},        {PvpRatingType::Silver, 1, 1, 4},   {PvpRatingType::Gold, 10, 2, 12},
        {PvpRatingType::Platinum, 3, 1, 10},     {PvpRatingType::Diamond, 2, 3, 18}, {PvpRatingType::Master, 1, 4, 20},
        {PvpRatingType::Challenger, 20, 4, 116},
    };
    Enter("PlayMainState", StageCurrent::PlayMain);
    for (const Case& c : cases)
        EXPECT_EQ(WinLosePopUp::RewardOf(c.tier, c.level, c.streak), engine::BigInt(c.dia))
            << static_cast<int>(c.tier) << " L" << c.level << " S" << c.streak;
}

TEST_F(ResultPopupTest, PvpWinPaysTheRewardOfTheNewTierDoubledByTheVideoOnceOnClosing) {
    Enter("PlayMainState", StageCurrent::PlayMain);
    SavePlayerData* record = Hub()->savePlayerData.get();
    // The rating sits just below Silver, so this one win must lift it into the next tier.
    record->pvpRating = 1495;
    record->pvpWinningStreak = 0;
    Hub()->GetOrvantaCurData()->level = 1;
    // The flag is cleared before the battle because a video already used would disable the button
    // this test presses.
    Hub()->pvpAlreadyWinReward = false;
    PlayBattleStateManager* b = Battle(GameMode::Pvp);
    ASSERT_NE(b, nullptr);
    WinLosePopUp* popup = b->winLosePopUp.get();
    ASSERT_NE(popup, nullptr);
    const engine::BigInt dia = Balance(ItemKind::Dia);
    const int wins = record->accPvpWin;
    b->Win();
    ASSERT_TRUE(popup->IsShown());
    EXPECT_TRUE(popup->winObject->activeSelf());
    EXPECT_FALSE(popup->loseObject->activeSelf());
    EXPECT_EQ(record->accPvpWin, wins + 1);
    EXPECT_TRUE(record->pvpSeasonSitIn);
    // The rating crossed into Silver: the Silver base pays, with the streak after the win.
    ASSERT_EQ(Hub()->GetPvpRating(0), PvpRatingType::Silver);
    // The reward is computed from the record as it stands after the win. At a streak of 1 the
    // table above gives 4 for Silver, and the video would make it 8.
    const engine::BigInt single = WinLosePopUp::RewardOf(PvpRatingType::Silver, 1, record->pvpWinningStreak);
    EXPECT_EQ(popup->rewardNum, single);
    EXPECT_NE(popup->winClassText->text.find(std::to_string(record->pvpRating)), std::string::npos);
    // Nothing is paid before the popup closes.
    Press(popup->winRewardBtn);
    WatchVideo();
    EXPECT_EQ(popup->rewardNum, single * engine::BigInt(2));
    EXPECT_FALSE(Pressable(popup->winRewardBtn));
    EXPECT_TRUE(Hub()->pvpAlreadyWinReward);
    // The video doubles the amount held by the popup, while the balance stays as it was until the
    // popup closes.
    EXPECT_EQ(Balance(ItemKind::Dia), dia);
    // A second press of the used button starts nothing.
    Hub()->rewardWaitTime = 0;
    Press(popup->winRewardBtn);
    EXPECT_FALSE(engine::Ads::isShowing());
    popup->ButtonDown(0);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(Balance(ItemKind::Dia), dia + single * engine::BigInt(2));
    EXPECT_TRUE(SceneChangeAsked());
    // Closing an already closed popup must not pay again. The balance is compared once more after
    // the scene change to catch a late second payment.
    popup->ButtonDown(0);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "PlayMainState"; }, 600));
    EXPECT_EQ(Balance(ItemKind::Dia), dia + single * engine::BigInt(2));
}

TEST_F(ResultPopupTest, PvpLossVideoStartsOneRematchPerLaunchAndCountsEachLossOnce) {
    Enter("PlayMainState", StageCurrent::PlayMain);
    SavePlayerData* record = Hub()->savePlayerData.get();
    record->pvpRating = 800;
    Hub()->pvpAlreadyLoseReward = false;
    // Losses are compared with this starting count at each stage, so a loss booked both at the
    // result and on leaving the scene would show up.
    const int losses = record->pvpLoseNum;
    PlayBattleStateManager* b = Battle(GameMode::Pvp);
    WinLosePopUp* popup = b->winLosePopUp.get();
    ASSERT_NE(popup, nullptr);
    const engine::BigInt dia = Balance(ItemKind::Dia);
    b->Lose();
    ASSERT_TRUE(popup->IsShown());
    EXPECT_TRUE(popup->loseObject->activeSelf());
    EXPECT_EQ(record->pvpLoseNum, losses + 1);
    EXPECT_TRUE(Pressable(popup->loseRewardBtn));
    Press(popup->loseRewardBtn);
    WatchVideo();
    EXPECT_TRUE(Hub()->pvpAlreadyLoseReward);
    // The rematch: the battle scene again, still PvP; the popup that went with the old scene paid nothing.
    ASSERT_TRUE(RunUntil([] { return Hub()->playBattleStateManager && Hub()->gamePlaying; }, 900));
    EXPECT_EQ(ActiveScene(), "PlayBattleState");
    EXPECT_EQ(Hub()->gameMode, GameMode::Pvp);
    EXPECT_EQ(record->pvpLoseNum, losses + 1);
    EXPECT_EQ(Balance(ItemKind::Dia), dia);
    // The old battle and popup went with their scene, so both pointers are fetched again before
    // use.
    b = Hub()->playBattleStateManager.get();
    b->Lose();
    popup = b->winLosePopUp.get();
    EXPECT_EQ(record->pvpLoseNum, losses + 2);
    // The used-video flag lives on the hub and survives the rematch, so the second loss offers no
    // further one.
    EXPECT_FALSE(Pressable(popup->loseRewardBtn));
    // This time the popup is closed through Hide instead of its button; it must lead to the main
    // screen too, without paying or counting another loss.
    popup->Hide();
    EXPECT_EQ(Balance(ItemKind::Dia), dia);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "PlayMainState"; }, 600));
    EXPECT_EQ(record->pvpLoseNum, losses + 2);
}

TEST_F(ResultPopupTest, LeavingPvpBeforeTheResultCountsOneLossAndThePopupNothing) {
    Enter("PlayMainState", StageCurrent::PlayMain);
    SavePlayerData* record = Hub()->savePlayerData.get();
    const int losses = record->pvpLoseNum;
    const engine::BigInt dia = Balance(ItemKind::Dia);
    PlayBattleStateManager* b = Battle(GameMode::Pvp);
    ASSERT_NE(b, nullptr);
    // The battle is left with no result, so the loss has to be booked by the exit itself and no
    // popup reward may follow.
    b->ExitGame();
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "PlayMainState"; }, 600));
    EXPECT_EQ(record->pvpLoseNum, losses + 1);
    EXPECT_EQ(Balance(ItemKind::Dia), dia);
}

TEST_F(ResultPopupTest, BossRewardSumsTheBossesOfTheRunByEra) {
    struct Case {
        Orvanta era;
        int bosses;
        int stone;
    };
    // One boss is worth 11 stones in the Stone era, 27 in the Middle Ages and 81 in the Modern
    // era, so three Stone bosses give 33. No bosses give nothing, and an era value outside the
    // named ones pays like Stone.
    const Case cases[] = {{Orvanta::Stone, 3, 33},
                          {Orvanta::MiddleAges, 2, 54},
                          {Orvanta::Modern, 1, 81},
                          {Orvanta::Stone, 0, 0},
                          {static_cast<Orvanta>(7), 3, 33}};
    Enter("PlayMainState", StageCurrent::PlayMain);
    for (const Case& c : cases)
        EXPECT_EQ(BossModeWinPopUp::RewardStoneOf(c.era, c.bosses), engine::BigInt(c.stone))
            << static_cast<int>(c.era) << " x" << c.bosses;
}

TEST_F(ResultPopupTest, BossRunPaysItsStoneOnceOnClosingDoubledByTheVideo) {
    PlayBattleStateManager* b = Battle(GameMode::Boss);
    ASSERT_NE(b, nullptr);
    BossModeWinPopUp* popup = b->bossModeWinPopUp.get();
    ASSERT_NE(popup, nullptr);
    const engine::BigInt stone = Balance(ItemKind::Stone);
    // A four-digit count is used to check the thousands separator in the kill text.
    Hub()->bossChallengeNum = 1234;
    b->Lose();
    ASSERT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->bossKillText->text, "1,234");
    // The count is lowered before the popup is filled again, which shows that the reward is worked
    // out at that call: 3 bosses at 11 stones make 33.
    Hub()->bossChallengeNum = 3;
    popup->EndGameBossMode();
    EXPECT_EQ(popup->mRewardStone, engine::BigInt(33));
    EXPECT_EQ(Balance(ItemKind::Stone), stone);
    Press(popup->rewardBtn);
    WatchVideo();
    EXPECT_EQ(popup->mRewardStone, engine::BigInt(66));
    EXPECT_FALSE(Pressable(popup->rewardBtn));
    EXPECT_TRUE(Hub()->bossAlreadyReward);
    popup->ButtonDown(0);
    EXPECT_EQ(Balance(ItemKind::Stone), stone + engine::BigInt(66));
    // Closing clears the flag again, so the video is on offer for the next boss run, unlike the
    // PvP flag, which stays set for the rematch.
    EXPECT_FALSE(Hub()->bossAlreadyReward);
    EXPECT_TRUE(SceneChangeAsked());
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "PlayMainState"; }, 600));
    EXPECT_EQ(Balance(ItemKind::Stone), stone + engine::BigInt(66));

    // A boss run left before it ended shows nothing and pays nothing.
    b = Battle(GameMode::Boss);
    Hub()->bossChallengeNum = 2;
    b->ExitGame();
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "PlayMainState"; }, 600));
    EXPECT_EQ(Balance(ItemKind::Stone), stone + engine::BigInt(66));
}

TEST_F(ResultPopupTest, QuestWinClearsTheQuestAndItsVideoRefundsThePriceOnce) {
    Enter("PlayMainState", StageCurrent::PlayMain);
    const int q = 0;
    Hub()->curBuyQuestIdx = q;
    Hub()->questAlreadyWinReward = false;
    auto quest = Hub()->savePlayerData->questList[q];
    quest->isClear = false;
    PlayBattleStateManager* b = Battle(GameMode::Quest);
    QuestWinLosePopup* popup = b->questWinLosePopup.get();
    ASSERT_NE(popup, nullptr);
    const engine::BigInt stone = Balance(ItemKind::Stone);
    b->Win();
    ASSERT_TRUE(popup->IsShown());
    EXPECT_TRUE(popup->winObject->activeSelf());
    EXPECT_TRUE(quest->isClear);
    // A quest win puts up its popup and marks the quest as cleared without setting the battle's
    // end flag.
    EXPECT_FALSE(b->IsGameEnd());
    const engine::Vector2 kinds = Hub()->GetQuestRewardType(q);
    // The x of the reward pair holds the kind of the first reward, and the first icon must match
    // it.
    EXPECT_EQ(popup->winImg_1->sprite, popup->GetIconSprite(static_cast<int>(kinds.x)));
    Press(popup->winRewardBtn);
    WatchVideo();
    const engine::BigInt price(Hub()->GetQuestPrice(q));
    // Unlike the PvP reward, the refund is paid as soon as the video ends, while the popup is
    // still open. The check after the scene change makes sure that closing does not pay it a
    // second time.
    EXPECT_EQ(Balance(ItemKind::Stone), stone + price);
    EXPECT_FALSE(Pressable(popup->winRewardBtn));
    EXPECT_TRUE(popup->IsShown());
    popup->ButtonDown(0);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "PlayMainState"; }, 600));
    EXPECT_EQ(Balance(ItemKind::Stone), stone + price);
    // The quest is read from the hub's list again, to see that the clear mark is still there after
    // the scene change.
    EXPECT_TRUE(Hub()->savePlayerData->questList[q]->isClear);
}

TEST_F(ResultPopupTest, QuestLossVideoReplaysTheQuestOncePerBoughtQuest) {
    Enter("PlayMainState", StageCurrent::PlayMain);
    // The bought quest's index has to survive the replay, so a value other than the first quest is
    // used; an index reset to 0 would be noticed.
    Hub()->curBuyQuestIdx = 2;
    Hub()->questAlreadyLoseReward = false;
    PlayBattleStateManager* b = Battle(GameMode::Quest);
    QuestWinLosePopup* popup = b->questWinLosePopup.get();
    ASSERT_NE(popup, nullptr);
    b->Lose();
    ASSERT_TRUE(popup->IsShown());
    EXPECT_TRUE(popup->loseObject->activeSelf());
    EXPECT_TRUE(Pressable(popup->loseRewardBtn));
    Press(popup->loseRewardBtn);
    WatchVideo();
    ASSERT_TRUE(RunUntil([] { return Hub()->playBattleStateManager && Hub()->gamePlaying; }, 900));
    EXPECT_EQ(Hub()->gameMode, GameMode::Quest);
    EXPECT_EQ(Hub()->curBuyQuestIdx, 2);
    EXPECT_FALSE(Hub()->savePlayerData->questList[2]->isClear);
    b = Hub()->playBattleStateManager.get();
    b->Lose();
    // The replay does not give the video back: the flag set by the first one still holds for this
    // purchase.
    EXPECT_FALSE(Pressable(b->questWinLosePopup->loseRewardBtn));
}

// With both videos already used, a win in a fresh scene: PvP marks the win first and so disables the win
// page's button; a quest checks before it marks the win, so its loss page's button goes off instead.
class WinVideoButtonTest : public ResultPopupTest, public ::testing::WithParamInterface<GameMode> {};

TEST_P(WinVideoButtonTest, AWinChecksTheVideoButtonOfThePageItsModeLooksAt) {
    const bool pvp = GetParam() == GameMode::Pvp;
    Enter("PlayMainState", StageCurrent::PlayMain);
    Hub()->curBuyQuestIdx = 0;
    PlayBattleStateManager* b = Battle(GetParam());
    // The two popups are different types, so one branch is cast to their common base to give the
    // conditional a single type.
    TwoPageResultPopup* popup =
        pvp ? static_cast<TwoPageResultPopup*>(b->winLosePopUp.get()) : b->questWinLosePopup.get();
    ASSERT_NE(popup, nullptr);
    // All four flags are set before the win, so the only thing that can differ between the modes
    // is which page's button gets checked.
    Hub()->pvpAlreadyWinReward = Hub()->pvpAlreadyLoseReward = true;
    Hub()->questAlreadyWinReward = Hub()->questAlreadyLoseReward = true;
    b->Win();
    ASSERT_TRUE(popup->IsShown());
    EXPECT_TRUE(popup->winGame);
    // In PvP the win button is off and the loss button stays on; in a quest it is the other way
    // round.
    EXPECT_EQ(Pressable(popup->winRewardBtn), !pvp);
    EXPECT_EQ(Pressable(popup->loseRewardBtn), pvp);
}

INSTANTIATE_TEST_SUITE_P(TwoPagePopups, WinVideoButtonTest, ::testing::Values(GameMode::Pvp, GameMode::Quest));

TEST_F(ResultPopupTest, QuestRewardIconsByKind) {
    PlayBattleStateManager* b = Battle(GameMode::Quest);
    QuestWinLosePopup* popup = b->questWinLosePopup.get();
    ASSERT_NE(popup, nullptr);
    // Kinds 0 and 2 pick their picture by the player's era, so with era 1 both must come from
    // index 1 of their lists.
    Hub()->savePlayerData->orvanta = 1;
    EXPECT_EQ(popup->GetIconSprite(0), popup->orvantaPieceList[1]);
    EXPECT_EQ(popup->GetIconSprite(2), popup->incomeOpenList[1]);
    // Kinds 3 to 7 map to list places 0 to 4; kind 5, for example, takes place 2. Kinds outside
    // the known range give no sprite, as the two checks after the loop show.
    for (int kind = 3; kind <= 7; ++kind)
        EXPECT_EQ(popup->GetIconSprite(kind), popup->combineImgList[static_cast<size_t>(kind - 3)]) << kind;
    EXPECT_EQ(popup->GetIconSprite(8), nullptr);
    EXPECT_EQ(popup->GetIconSprite(-1), nullptr);
    // A quest with no legend hero of its own shows no hero icon.
    for (int q = 0; q < DataManagerEconomy::kQuestNum; ++q) {
        Hub()->curBuyQuestIdx = q;
        const int hero = Hub()->QuestLegendHeroOpenClearArrayNum(q);
        if (hero < 0) {
            EXPECT_EQ(popup->GetIconSprite(1), nullptr) << q;
        } else {
            EXPECT_EQ(popup->GetIconSprite(1), popup->legendHeroOpenList[static_cast<size_t>(hero)]) << q;
        }
    }
}

TEST_F(ResultPopupTest, EveryResultPopupCountsTowardsTheInterstitial) {
    PlayBattleStateManager* b = Battle(GameMode::Boss);
    // The ad must last longer than the 40 frames run below, or it would be over before the test
    // looks for it.
    engine::Ads::SetShowSeconds(3);
    Hub()->playCount = 0;
    b->Lose();
    Frames(40);
    EXPECT_EQ(Hub()->playCount, 1);
    EXPECT_FALSE(engine::Ads::isShowing());
    // Filling the popup again counts as a second showing. That one brings up the interstitial and
    // sets the count back to 0.
    b->bossModeWinPopUp->EndGameBossMode();
    Frames(40);
    EXPECT_EQ(Hub()->playCount, 0);
    EXPECT_TRUE(engine::Ads::isShowing());
    EXPECT_EQ(engine::Ads::showingFormat(), engine::AdFormat::Interstitial);
}

// The plain PvP result window, built as a scene would hold it.
TEST_F(ResultPopupTest, PlainPvpResultWindowAppliesTheResultAndItsVideoDoublesTheCoinLine) {
    Enter("PlayMainState", StageCurrent::PlayMain);
    DataManager* hub = Hub();
    // Battle is not used here, so the network time and the reward wait are set by hand for the
    // video to be available.
    hub->serverTimeInit = true;
    hub->rewardWaitTime = 0;
    auto* root = new engine::GameObject("PvpClear");
    // The root is switched off while its fields are being filled in, so the window starts out
    // closed.
    root->SetActive(false);
    auto* w = root->AddComponent<PvpClearPopupWIndow>();
    auto text = [root](const char* _name) {
        return (new engine::GameObject(_name, root))->AddComponent<engine::Text>();
    };
    auto button = [root](const char* _name, float _x) {
        auto* o = new engine::GameObject(_name, root);
        // The buttons start left and right of the middle at a height of -200, so the later move of
        // the left one to x 0 can be told from a reset of the whole position.
        o->AddComponent<engine::RectTransform>()->anchoredPosition = {_x, -200};
        return o->AddComponent<engine::Button>();
    };
    w->WinObj = new engine::GameObject("WinPage", root);
    w->LoseObj = new engine::GameObject("LosePage", root);
    w->WinPointText = text("WinPoint");
    w->LosePointText = text("LosePoint");
    w->WinGetCoinText = text("WinCoin");
    w->loseGetCoinText = text("LoseCoin");
    w->LeftButtonT = text("Left");
    w->RightButtonT = text("Right");
    w->LeftButton = button("LeftBtn", -150);
    w->RightButton = button("RightBtn", 150);
    w->coin = 600;
    // Expected texts are put together from the hub's own word table, so the checks do not depend
    // on the language in use.
    auto word = [hub](int _k) { return hub->GetLocalStringData(_k).word; };

    SavePlayerData& r = *hub->savePlayerData;
    r.pvpRating = 2000;
    r.pvpWinningStreak = 0;
    r.pvpSeasonSitIn = false;
    const int wins = r.pvpWinNum;
    const std::string coinBefore = r.coin;
    w->Win();
    // Silver: 12 for the tier and 2 for the first win of a streak
    EXPECT_EQ(r.pvpRating, 2014);
    EXPECT_EQ(r.pvpWinNum, wins + 1);
    EXPECT_TRUE(r.pvpSeasonSitIn);
    EXPECT_TRUE(w->WinObj->activeSelf());
    EXPECT_FALSE(w->LoseObj->activeSelf());
    EXPECT_EQ(w->WinPointText->text, word(528) + " 14 " + word(532) + "!");
    EXPECT_EQ(w->WinGetCoinText->text, word(87) + " 600" + word(88));
    EXPECT_EQ(w->LeftButtonT->text, word(90));
    EXPECT_EQ(w->RightButtonT->text, word(91));
    // a second result while it is up changes nothing
    w->Win();
    EXPECT_EQ(r.pvpRating, 2014);

    // Button 1 starts the video and button 0 closes the window.
    w->ButtonDown(1);
    WatchVideo();
    // The coin line doubles from 600 to 1,200 and gains a separator. With its video used, the
    // right button disappears and the left one moves to the middle at the same height.
    EXPECT_EQ(w->WinGetCoinText->text, word(87) + " 1,200" + word(88));
    EXPECT_FALSE(w->RightButton->gameObject()->activeSelf());
    auto* left = w->LeftButton->gameObject()->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(left->anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(left->anchoredPosition.y, -200);
    EXPECT_EQ(r.coin, coinBefore) << "the window pays nothing";

    // closed: back to the main screen
    w->ButtonDown(0);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(SceneChangeAsked());
}

// Only some of the window's fields are set here. The win texts, the left button's text and both
// buttons stay empty, so the loss path has to work without them.
TEST_F(ResultPopupTest, PlainPvpResultWindowLossPage) {
    Enter("PlayMainState", StageCurrent::PlayMain);
    DataManager* hub = Hub();
    auto* root = new engine::GameObject("PvpClear");
    root->SetActive(false);
    auto* w = root->AddComponent<PvpClearPopupWIndow>();
    w->WinObj = new engine::GameObject("WinPage", root);
    w->LoseObj = new engine::GameObject("LosePage", root);
    w->LosePointText = (new engine::GameObject("LosePoint", root))->AddComponent<engine::Text>();
    w->loseGetCoinText = (new engine::GameObject("LoseCoin", root))->AddComponent<engine::Text>();
    w->RightButtonT = (new engine::GameObject("Right", root))->AddComponent<engine::Text>();
    SavePlayerData& r = *hub->savePlayerData;
    r.pvpRating = 3000;
    r.pvpLosingStreak = 0;
    const std::string coinBefore = r.coin;
    w->Lose();
    // Gold: 2 for the tier and 2 for the first loss of a streak
    EXPECT_EQ(r.pvpRating, 2996);
    EXPECT_TRUE(w->LoseObj->activeSelf());
    EXPECT_FALSE(w->WinObj->activeSelf());
    auto word = [hub](int _k) { return hub->GetLocalStringData(_k).word; };
    EXPECT_EQ(w->LosePointText->text, word(528) + " -4 " + word(533) + "!");
    EXPECT_EQ(w->RightButtonT->text, word(95));
    // The reward is called directly, with no video played. On the loss page it replaces the coin
    // line with a fixed text, and the record's coins stay the same.
    w->RewardSuc();
    EXPECT_EQ(w->loseGetCoinText->text, word(89));
    EXPECT_EQ(r.coin, coinBefore);
    // Separators start at four digits, and a minus sign stays in front without counting as a
    // digit.
    EXPECT_EQ(PvpClearPopupWIndow::AddingCommaToNumber(999), "999");
    EXPECT_EQ(PvpClearPopupWIndow::AddingCommaToNumber(1234567), "1,234,567");
    EXPECT_EQ(PvpClearPopupWIndow::AddingCommaToNumber(-1234), "-1,234");
}

} // namespace
