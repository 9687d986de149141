/*
 * Plays the era-upgrade popup, the income scene with its statue and workers, the treasure boxes
 * and the automatic buttons against a hub that is entered through its scenes. A test enters a
 * scene, swaps in small tables with round numbers, sets balances and levels in the player record,
 * presses a button or runs frames, and then reads the record, the widgets or the log. The helpers
 * reach all state through Hub(), so the right scene has to be entered before they are used. Money,
 * stores and levels live in the shared player record and carry over from the main scene into the
 * income scene.
 */
#include <memory>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "hub/flow/FlowFixture.h"
#include "mainscreen/AutoButtons.h"
#include "mainscreen/IncomeStoneStatue.h"
#include "mainscreen/OrvantaUpgradePopUp.h"
#include "mainscreen/PlayBattleIncomeStateManager.h"
#include "mainscreen/PlayStateManager.h"
#include "objects/Guage.h"
#include "objects/ObjectManager.h"
#include "save/CharactorInfoData.h"
#include "save/OrvantaInfoData.h"
#include "save/QuestInfoData.h"
#include "support/LogCapture.h"
#include "units/IncomeWorkers.h"
#include "units/TreasureBoxes.h"

using engine::BigInt;
using engine::GameObject;
using flowtest::FlowTest;

namespace {

class IncomeTest : public FlowTest {
protected:
    // The flags are set on the hub returned by the second entry, so they hold for the scene the
    // test goes on with.
    DataManager* EnterMain() {
        Enter("PlayMainState", StageCurrent::PlayMain);
        DataManager* hub = Enter("PlayMainState", StageCurrent::PlayMain);
        hub->gamePlaying = true;
        hub->serverTimeInit = true;
        return hub;
    }
    // Passes through the main scene first, then writes the era number and has SetOrvantaParsing
    // take it over before the income scene starts. A test that needs other levels at scene start
    // sets them in the record after EnterMain, and they survive the second pass through it.
    DataManager* EnterIncome(Orvanta _era = Orvanta::Stone) {
        EnterMain();
        Hub()->savePlayerData->orvanta = static_cast<int>(_era);
        Hub()->SetOrvantaParsing();
        // The table is set before the entry for whatever the scene reads while starting, and again
        // afterwards so that the test's own steps surely work on these rows.
        SetIncomeTable(_era);
        DataManager* hub = Enter("PlayBattleIncome", StageCurrent::PlayIncome, GameMode::InCome);
        SetIncomeTable(_era);
        hub->gamePlaying = true;
        return hub;
    }
    // An income table with readable rows: coin income 20 + 10 a level, dia and stone stores of 100 and 200
    // lowered 1 % a level (capped at 50), six workers for 5 stone growing by half.
    static void SetIncomeTable(Orvanta _era) {
        // The conditional at the end selects one of the hub's three table pointers as an
        // assignment target, so the table of the given era alone is replaced. Rows 0 to 3 stand in
        // the order of the income buttons.
        auto t = std::make_shared<IncomeData>();
        t->list = {{0, "coin", 20, 10, 200, 500, 0.12f, 0, 0, 0, 0},
                   {1, "dia", 100, 0.01f, 50, 0, 0, 50, 0.1f, 0, 0},
                   {2, "stone", 200, 0.01f, 50, 0, 0, 80, 0.1f, 0, 0},
                   {3, "workers", 1, 1, 6, 0, 0, 0, 0, 5, 0.5f}};
        (_era == Orvanta::Stone        ? Hub()->incomeStoneData
         : _era == Orvanta::MiddleAges ? Hub()->incomeMiddleData
                                       : Hub()->incomeModernData) = t;
    }
    // Row i costs 20 * (i + 1) stone, takes 600 * (i + 1) seconds and costs 50 * (i + 1) dia to
    // finish at once. Piece 0 is therefore 20 stone, ten minutes and 50 dia.
    static void SetPieceTable() {
        auto t = std::make_shared<OrvanltaPiece>();
        for (int i = 0; i < 10; ++i)
            t->list.push_back({i, 20 * (i + 1), 600 * (i + 1), 50 * (i + 1)});
        Hub()->orvanltaPieceData = t;
    }
    // Replaces the balances instead of adding to them, so a currency passed as 0 is emptied.
    // Amounts beyond an int have to be set on the hub afterwards.
    static void Money(int _coin, int _dia, int _stone) {
        Hub()->SetGoldDiaStone(ItemKind::Coin, BigInt(_coin));
        Hub()->SetGoldDiaStone(ItemKind::Dia, BigInt(_dia));
        Hub()->SetGoldDiaStone(ItemKind::Stone, BigInt(_stone));
    }
    static BigInt Balance(ItemKind _k) { return Hub()->GetGoldDiaStone(_k); }
    // Hands out the record's own entry, so writing to it changes what the hub and the widgets
    // read.
    static std::shared_ptr<OrvantaInfoData> Era(int _e) { return Hub()->savePlayerData->orvantaList[_e]; }
    static PlayBattleIncomeStateManager* Income() { return Hub()->playBattleIncomeStateManager.get(); }
    static void Frames(int _n) { engine::Application::RunFrames(_n); }
    static std::vector<ObjectControllor*> Workers() {
        std::vector<ObjectControllor*> out;
        // A destroyed worker can still be found until its destruction is finished, and counting it
        // would make the number too high.
        for (auto* w : GameObject::FindObjectsOfType<IncomeWorker>(true))
            if (!w->gameObject()->IsDestroying()) out.push_back(w);
        return out;
    }
    // Null when the scene has no popup, which is why the tests assert on it before using it.
    static OrvantaUpgradePopUp* Popup() {
        auto all = GameObject::FindObjectsOfType<OrvantaUpgradePopUp>(true);
        return all.empty() ? nullptr : all.front();
    }
    static std::string Word(int _k) { return Hub()->GetLocalStringData(_k).word; }
};

// --- era-upgrade popup ----------------------------------------------------------------------------------

TEST_F(IncomeTest, EraPieceGateNeedsTheEraAStageStrictlyAboveTheThresholdAndTheQuest) {
    EnterMain();
    SetPieceTable();
    OrvantaUpgradePopUp* popup = Popup();
    ASSERT_NE(popup, nullptr);
    struct Case {
        int piecesDone, currentEra, stageFirst, stageLast;
        bool questClear, open;
    } cases[] = {
        {0, 0, 1, 1, false, true},   // piece 0: no threshold
        {2, 0, 11, 1, true, true},   // threshold 100 below stage 101
        {2, 0, 10, 10, true, false}, // stage exactly 100
        {2, 0, 11, 1, false, false}, // quest not cleared
        {3, 1, 50, 1, true, false},  // another era is played
    };
    // All cases share one popup and one record, so each sets every input again before Load works
    // out the button. Stage 11-1 is wave (11 - 1) * 10 + 1 = 101, just above the threshold of 100,
    // while 10-10 is exactly 100 and stays closed.
    for (const Case& c : cases) {
        SCOPED_TRACE("pieces " + std::to_string(c.piecesDone) + " stage " + std::to_string(c.stageFirst));
        auto& record = *Hub()->savePlayerData;
        record.orvanta = c.currentEra;
        Era(0)->num = c.piecesDone;
        // Has to follow the change of record.orvanta, because the stage numbers below go into the
        // entry it selects. In the last case that is era 1, while the popup still shows a piece of
        // era 0.
        Hub()->SelectCurrentEraRecord();
        Hub()->mCurOrvantaInfoData->stageFirstNum = c.stageFirst;
        Hub()->mCurOrvantaInfoData->stageLastNum = c.stageLast;
        popup->mCurOrvanta = 0;
        popup->mCurLocalIdx = c.piecesDone;
        // The popup itself maps the piece to its quest, so the flag lands on the quest that Load
        // looks up.
        record.questList[popup->QuestCalIdx(c.piecesDone)]->isClear = c.questClear;
        popup->Load();
        EXPECT_EQ(popup->BottomBtn->interactable, c.open);
    }
}

TEST_F(IncomeTest, EraPieceTablesAndSharePieces) {
    EnterMain();
    OrvantaUpgradePopUp* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // The played era and the era shown by the popup are separate values, and both are set to
    // MiddleAges here.
    Hub()->savePlayerData->orvanta = 1;
    popup->mCurOrvanta = 1;
    popup->mCurLocalIdx = 1;
    EXPECT_EQ(popup->GetQuestStageLvNum(), 50);
    EXPECT_EQ(popup->QuestCalIdx(5), 16);
    EXPECT_EQ(popup->QuestCalIdx(0), 0);
    popup->mCurLocalIdx = 0;
    EXPECT_TRUE(popup->IsShareIcon());
    popup->mCurOrvanta = 0;
    EXPECT_FALSE(popup->IsShareIcon());
    popup->mCurLocalIdx = 1;
    EXPECT_TRUE(popup->IsShareIcon());
    // An index past the ten pieces gives the text "NULL" instead of reading beyond the table.
    popup->mCurLocalIdx = 11;
    EXPECT_EQ(popup->GetMainTextString(), "NULL");
    // 307 seconds are 5 * 60 + 7, with both parts padded to two digits.
    EXPECT_EQ(OrvantaUpgradePopUp::TimeText(307), "05:07");
}

// Japanese and Chinese join the era names without spaces; the spaced languages keep theirs.
TEST_F(IncomeTest, EraSentencesJoinEraNamesAsEachLanguageWrites) {
    EnterMain();
    OrvantaUpgradePopUp* popup = Popup();
    ASSERT_NE(popup, nullptr);
    struct Case {
        PhoneLanguage language;
        const char* flint; // era names and sentence parts, as the language's text table has them
        const char* banner;
        const char* gather;
        const char* open;
        const char* opens;
        const char* achieved;
        const char* explain;
        const char* done;
    };
    const Case cases[] = {
        {PhoneLanguage::Chinese, "燧石时代", "旌旗时代", "集齐10块碎片，", "完成后开启", "！", "达成",
         "集齐10块碎片，燧石时代完成后开启旌旗时代！", "燧石时代达成"},
        {PhoneLanguage::Japanese, "火打石の時代", "旗の時代", "かけら10個を集めて", "を完成させると", "が開く！",
         "達成", "かけら10個を集めて火打石の時代を完成させると旗の時代が開く！", "火打石の時代達成"},
        {PhoneLanguage::English, "Flint Age", "Banner Age", "Gather all 10 pieces of the", "to open the", "!",
         "achieved", "Gather all 10 pieces of the Flint Age to open the Banner Age!", "Flint Age achieved"},
        {PhoneLanguage::German, "Feuersteinzeit", "Bannerzeit", "Sammle alle 10 Stücke der", "und öffne die", "!",
         "erreicht", "Sammle alle 10 Stücke der Feuersteinzeit und öffne die Bannerzeit!", "Feuersteinzeit erreicht"},
    };
    // Each case replaces the whole text table, so no word of the previous language can remain. The
    // explanation is built from keys 159, 7, 160, 8 and 161 in this order; the closing "!" gets no
    // space in front, even in English and German.
    for (const Case& c : cases) {
        auto table = std::make_shared<LocalStringData>();
        table->list.resize(200);
        // Words are stored by position, key 7 at index 6, and the table is sized first so that
        // every key used here has its slot.
        auto put = [&](int _key, const char* _word) { table->list[static_cast<size_t>(_key - 1)] = {_key, _word}; };
        put(7, c.flint);
        put(8, c.banner);
        put(123, c.achieved);
        put(159, c.gather);
        put(160, c.open);
        put(161, c.opens);
        Hub()->localStringData = table;
        Hub()->phoneLanguage = c.language;
        popup->mCurOrvanta = 0;
        // Index 10 means that all ten pieces are done, so the main text changes to the era name
        // with the word for achieved.
        popup->mCurLocalIdx = 10;
        EXPECT_EQ(popup->GetExplainTextString(), c.explain) << static_cast<int>(c.language);
        EXPECT_EQ(popup->GetMainTextString(), c.done) << static_cast<int>(c.language);
    }
}

// The stage sentence names the quest's stage as the battle's quest line does, the stage word spaced from its
// number; the era buttons read "<era> <travel> ", or "<era><travel>" where the language runs words together.
TEST_F(IncomeTest, EraStageSentenceAndEraButtonCaptionsInTheirLanguages) {
    EnterMain();
    OrvantaUpgradePopUp* popup = Popup();
    ASSERT_NE(popup, nullptr);
    struct Case {
        PhoneLanguage language;
        const char *flint, *banner, *circuit, *stage, *quest, *clear, *piece, *locked, *travel;
        const char* sentence;
        const char *flintCaption, *circuitCaption;
    };
    const Case cases[] = {
        {PhoneLanguage::English, "Flint Age", "Banner Age", "Circuit Age", "Stage", "Quest", " clear",
         "/10 can be crafted", "locked", "travel", "Quest 10 Stage clear\r\n3/10 can be crafted", "Flint Age travel ",
         "Circuit Age locked"},
        {PhoneLanguage::Japanese, "火打石の時代", "旗の時代", "回路の時代", "ステージ", "クエスト", "クリア",
         "個目のかけらを製作可能", "ロック中", "へ移動", "クエスト 10 ステージクリア\r\n3個目のかけらを製作可能",
         "火打石の時代へ移動", "回路の時代ロック中"},
    };
    auto& record = *Hub()->savePlayerData;
    // The English word for clear brings its own leading space, and the word for a piece follows
    // its number directly. Piece index 2 is shown as 3 because players count from 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        auto table = std::make_shared<LocalStringData>();
        table->list.resize(200);
        auto put = [&](int _key, const char* _word) { table->list[static_cast<size_t>(_key - 1)] = {_key, _word}; };
        put(7, c.flint);
        put(8, c.banner);
        put(9, c.circuit);
        put(31, "OK");
        put(35, c.stage);
        put(156, c.quest);
        put(157, c.clear);
        put(158, c.piece);
        put(162, c.locked);
        put(163, c.travel);
        Hub()->localStringData = table;
        Hub()->phoneLanguage = c.language;
        // Flint Age piece 2 waits for stage 100, that is quest stage 10
        popup->mCurOrvanta = 0;
        popup->mCurLocalIdx = 2;
        EXPECT_EQ(popup->GetMainTextString(), c.sentence);
        // playing the Banner Age with the Flint Age complete: Flint travels, Banner is this era, Circuit is locked
        Era(0)->isUpgrade = true;
        Era(1)->isUpgrade = false;
        record.orvanta = 1;
        popup->Load();
        EXPECT_EQ(popup->stone.btnText->text, c.flintCaption);
        EXPECT_EQ(popup->middle.btnText->text, "OK");
        EXPECT_EQ(popup->modern.btnText->text, c.circuitCaption);
        // Puts the played era and the completed flag back, so that the next language starts from
        // the same state.
        record.orvanta = 0;
        Era(0)->isUpgrade = false;
    }
}

TEST_F(IncomeTest, EraPieceIsBoughtForStoneFinishedForDiaAndFreeInTheLastMinute) {
    EnterMain();
    SetPieceTable();
    OrvantaUpgradePopUp* popup = Popup();
    popup->gameObject()->SetActive(true);
    // The balances are set before Load, which works out the price text and the buttons.
    Money(0, 1000, 1000);
    popup->Load();
    EXPECT_EQ(popup->buyPriceText->text, "20");
    // The same method does two jobs: with no piece in the making it pays stone and starts one, and
    // with one running it finishes it. The first call takes 1000 - 20 = 980 stone.
    popup->OrvantaUpgrade();
    EXPECT_EQ(Balance(ItemKind::Stone), BigInt(980));
    auto max = Hub()->GetOrvantaMaxData();
    ASSERT_TRUE(max->orvntaPieceMaking);
    EXPECT_TRUE(popup->makingBtnObject->activeSelf());
    // 10 of 10 minutes left: 50 dia; in the last minute nothing
    EXPECT_EQ(Hub()->GetOrvanltaPieceComsumeDia(0), 50);
    // Once the wait is below a minute, finishing costs nothing, so the second call leaves all 1000
    // dia.
    max->orvntaPieceWaitTime = 59;
    popup->OrvantaUpgrade();
    EXPECT_EQ(Balance(ItemKind::Dia), BigInt(1000));
    EXPECT_FALSE(max->orvntaPieceMaking);
    EXPECT_EQ(max->num, 1);
}

TEST_F(IncomeTest, AFreePieceShowsTheFreeTextsAndTheNoPriceIsNeverCharged) {
    EnterMain();
    SetPieceTable();
    // A price of 0 is shown as a word and not as a number, and the piece can be started with no
    // stone at all.
    Hub()->orvanltaPieceData->list[0].bagicStone = 0;
    OrvantaUpgradePopUp* popup = Popup();
    popup->gameObject()->SetActive(true);
    Money(0, 100, 0);
    popup->Load();
    EXPECT_EQ(popup->buyPriceText->text, Word(172));
    popup->OrvantaUpgrade();
    EXPECT_EQ(popup->completePriceText->text, Word(173));
    EXPECT_FALSE(popup->BottomBtn->interactable);
    // The text right after the start and the button's lock are checked first; 70 frames later the
    // regular free text has to have replaced it.
    Frames(70);
    EXPECT_EQ(popup->completePriceText->text, Word(153));
    // a piece whose wait has run out has no price (-1): finished, nothing charged
    Hub()->orvanltaPieceData->list[0].bagicStone = 20;
    // Charging the price of -1 would turn the 100 dia into 101, so the unchanged balance proves
    // that nothing was booked.
    Hub()->GetOrvantaMaxData()->orvntaPieceWaitTime = 0;
    popup->OrvantaUpgrade();
    EXPECT_EQ(Balance(ItemKind::Dia), BigInt(100));
    EXPECT_EQ(Hub()->GetOrvantaMaxData()->num, 1);
}

TEST_F(IncomeTest, TheTenthPieceOpensTheNextEra) {
    EnterMain();
    SetPieceTable();
    // Piece numbers count from 0, so 9 is the tenth. Its completion marks era 0 as done and raises
    // orvantaMax, and Load then shows the new era by itself.
    Hub()->SetOrvanltaPieceWaitTime(9);
    Hub()->ComplateOrvanltaPiece(9);
    EXPECT_TRUE(Era(0)->isUpgrade);
    EXPECT_EQ(Hub()->savePlayerData->orvantaMax, 1);
    OrvantaUpgradePopUp* popup = Popup();
    popup->Load();
    EXPECT_EQ(popup->mCurOrvanta, 1);
    EXPECT_TRUE(popup->middle.btn->interactable);
    // MiddleAges piece 0 waits until the player plays that era
    EXPECT_FALSE(popup->BottomBtn->interactable);
}

// --- income scene ---------------------------------------------------------------------------------------

TEST_F(IncomeTest, IncomeUpgradesChargeTheirCurrencyAndStopAtTheirCaps) {
    EnterIncome();
    PlayBattleIncomeStateManager* income = Income();
    ASSERT_NE(income, nullptr);
    ASSERT_EQ(income->IncomeBtnList.size(), 4u);
    // Money comes first because it sets the coins to 0; the amount of 10^40 does not fit an int
    // and is parsed from text.
    Money(0, 1000, 1000);
    Hub()->SetGoldDiaStone(ItemKind::Coin, BigInt::ParseOr("1" + std::string(40, '0'), BigInt(0)));
    auto era = Era(0);
    // past the row's level limit of 200: the coin income has no cap
    era->incomeCoinLevel = 250;
    income->ButtonDown(0);
    EXPECT_EQ(era->incomeCoinLevel, 251);
    EXPECT_TRUE(income->IncomeBtnList[0].btn->interactable);
    // the stone income is bought with dia
    const BigInt stonePrice = Hub()->GetIncomeStoneUpPrice(Orvanta::Stone);
    // The price is read before the click, since the click raises the level on which the price
    // depends. The stone balance must not move, as this upgrade is paid in dia.
    income->ButtonDown(2);
    EXPECT_EQ(era->incomeStoneLevel, 1);
    EXPECT_EQ(Balance(ItemKind::Dia), BigInt(1000) - stonePrice);
    EXPECT_EQ(Balance(ItemKind::Stone), BigInt(1000));
    // 6 is the limit in the workers' row. The click has to leave the level and the stone alone,
    // and the button turns into a disabled one with its own label.
    era->incomeWorkmanLevel = 6;
    const BigInt stone = Balance(ItemKind::Stone);
    income->ButtonDown(3);
    EXPECT_EQ(era->incomeWorkmanLevel, 6);
    EXPECT_EQ(Balance(ItemKind::Stone), stone);
    EXPECT_FALSE(income->IncomeBtnList[3].btn->interactable);
    EXPECT_EQ(income->IncomeBtnList[3].btnText->text, Word(14));
}

TEST_F(IncomeTest, TheFifthModernWorkerStandsInTheSecondColumn) {
    EnterIncome(Orvanta::Modern);
    PlayBattleIncomeStateManager* income = Income();
    std::vector<std::pair<float, float>> places;
    for (int i = 0; i < 5; ++i) {
        // CalModernPos works out the place for the current index and CalModernIdx moves on to the
        // next, so they are called in this order, once per worker.
        income->CalModernPos();
        places.emplace_back(income->modernXPos, income->modernYPos);
        income->CalModernIdx();
    }
    // Four workers fill a column from top to bottom. The fifth has the height of the first but
    // stands further right.
    EXPECT_GT(places[4].first, places[3].first);
    EXPECT_FLOAT_EQ(places[4].second, places[0].second);
    EXPECT_FLOAT_EQ(places[1].first, places[0].first);
    EXPECT_LT(places[3].second, places[2].second);
}

// --- statue ---------------------------------------------------------------------------------------------

TEST_F(IncomeTest, StatueFillsInWholePercentsShowsCommaGroupsAndClampsABrokenThreshold) {
    // Percents are cut, not rounded: 59 of 99 is 59.59 % and gives 0.59. A store thus shows full
    // only when it has reached its threshold, and 98 of 99 stays at 0.98.
    EXPECT_FLOAT_EQ(IncomeStoneStatue::Fill(BigInt(59), BigInt(99)), 0.59f);
    EXPECT_FLOAT_EQ(IncomeStoneStatue::Fill(BigInt(98), BigInt(99)), 0.98f);
    EXPECT_FLOAT_EQ(IncomeStoneStatue::Fill(BigInt(99), BigInt(99)), 1.0f);
    EXPECT_FLOAT_EQ(IncomeStoneStatue::Fill(BigInt(150), BigInt(99)), 1.0f);
    // A threshold below 1 counts as 1, which avoids a division by zero: 3 of 0 is full, and 0 of
    // -5 is empty.
    EXPECT_FLOAT_EQ(IncomeStoneStatue::Fill(BigInt(3), BigInt(0)), 1.0f);
    EXPECT_FLOAT_EQ(IncomeStoneStatue::Fill(BigInt(0), BigInt(-5)), 0.0f);
    EXPECT_EQ(IncomeStoneStatue::StoreLine(BigInt(12), BigInt(-3)), "12 / 1");
    // every digit, never a unit letter
    EXPECT_EQ(IncomeStoneStatue::StoreLine(BigInt(1234), BigInt(5000)), "1,234 / 5,000");
    EXPECT_EQ(IncomeStoneStatue::StoreLine(BigInt(int64_t{12345678901}), BigInt(999)), "12,345,678,901 / 999");
}

TEST_F(IncomeTest, StatuePaysOnlyFullStoresWithTheirOvershootAndBlocksTheButtonsMeanwhile) {
    EnterIncome();
    PlayBattleIncomeStateManager* income = Income();
    IncomeStoneStatue* statue = income->stoneStatueObject.get();
    ASSERT_NE(statue, nullptr);
    // The coins make sure that the refused upgrade below is due to the running payout and not to
    // an empty wallet.
    Money(100000, 0, 0);
    auto& record = *Hub()->savePlayerData;
    record.incomeDiaNum = "120";   // over its 99
    record.incomeStoneNum = "120"; // 60 % of 198
    // The stores were written straight into the record, so the gauges have to be refreshed before
    // the statue is pressed.
    statue->UpdateGuage(true);
    statue->ButtonDown();
    EXPECT_TRUE(statue->mDropItem);
    // While mDropItem is set, the income buttons must do nothing, so the level is kept for
    // comparison.
    const int coinLevel = Era(0)->incomeCoinLevel;
    income->ButtonDown(0);
    EXPECT_EQ(Era(0)->incomeCoinLevel, coinLevel);
    // After the payout the whole 120 dia has arrived, not just the threshold of 99, and that store
    // is back at 0. The stone store was below 198 and keeps its 120.
    Frames(40);
    EXPECT_FALSE(statue->mDropItem);
    EXPECT_EQ(Balance(ItemKind::Dia), BigInt(120));
    EXPECT_EQ(record.incomeDiaNum, "0");
    EXPECT_EQ(record.incomeStoneNum, "120");
    EXPECT_EQ(Balance(ItemKind::Stone), BigInt(0));
}

TEST_F(IncomeTest, AnUpgradeLowersTheThresholdSoAStoreBecomesPayable) {
    EnterIncome();
    IncomeStoneStatue* statue = Income()->stoneStatueObject.get();
    // Starting at level 1 is needed: from level 0 the upgrade would leave the threshold at 99.
    Money(0, 1000, 0);
    // levels 0 and 1 both give 99; the next level gives 98
    Era(0)->incomeDiaLevel = 1;
    Hub()->savePlayerData->incomeDiaNum = "98";
    statue->UpdateGuage(true);
    EXPECT_LT(statue->diaGuage->GetGuageFillAmount(), 1.0f);
    // The click raises the level to 2, which lowers the threshold to 98. The store itself does not
    // change, but its 98 now fills the gauge without another UpdateGuage call from the test.
    Income()->ButtonDown(1);
    EXPECT_EQ(statue->stoneIncomeDiaMax, BigInt(98));
    EXPECT_FLOAT_EQ(statue->diaGuage->GetGuageFillAmount(), 1.0f);
}

// --- workers --------------------------------------------------------------------------------------------

TEST_F(IncomeTest, APlacedStoneWorkerPaysOnlyWhenHomeAWalkedInOnePaysOnLanding) {
    EnterMain();
    // Set before the income scene is entered, so that the scene places this worker itself. Being
    // placed does not count as coming home, so the store stays at 0 during the first frames.
    Era(0)->incomeWorkmanLevel = 1;
    DataManager* hub = EnterIncome();
    ASSERT_EQ(Workers().size(), 1u);
    Frames(10);
    EXPECT_EQ(hub->savePlayerData->incomeDiaNum, "0");
    Money(0, 0, 1000);
    Income()->ButtonDown(3);
    ASSERT_EQ(Workers().size(), 2u);
    // Stops at the first payout, so later ones cannot add to the number compared below. The limit
    // keeps the test from running forever if nobody pays.
    ASSERT_TRUE(RunUntil([&] { return hub->savePlayerData->incomeDiaNum != "0"; }, 300));
    // one unit, doubled by the always-owned worker upgrade
    EXPECT_EQ(hub->savePlayerData->incomeDiaNum, "2");
}

TEST_F(IncomeTest, ModernWorkersPayAt33And67And101Seconds) {
    DataManager* hub = EnterIncome(Orvanta::Modern);
    // With normal time speed 60 frames make one second, which the conversion in the loop relies
    // on.
    engine::Time::timeScale = 1;
    Income()->CalModernPos();
    ObjectControllor* unit = hub->AddRandPosInitIncomeObject(
        engine::Vector3(Income()->modernXPos, Income()->modernYPos, 0), CharacterState::Idle);
    ASSERT_NE(unit, nullptr);
    int payouts = 0;
    // Modern pay shows up as a change of the wallet. Comparing the counter before and after each
    // frame records a second once, even if the signal fires several times within that frame.
    auto listening = hub->walletChanged.Connect([&] { ++payouts; });
    std::vector<int> seconds;
    // Runs for 102 seconds, just long enough to include the third payout. The division drops the
    // fraction, so frames 1980 to 2039 all count as second 33.
    for (int frame = 0; frame < 60 * 102; ++frame) {
        const int before = payouts;
        engine::Application::RunFrame();
        if (payouts > before) seconds.push_back(frame / 60);
    }
    EXPECT_EQ(seconds, (std::vector<int>{33, 67, 101}));
}

// --- boxes ----------------------------------------------------------------------------------------------

TEST_F(IncomeTest, BoxChancesAtEraLevelOne) {
    EnterMain();
    // no era-store bonuses (the dia and stone rows)
    auto table = std::make_shared<OrvantaUpgradeData>(*Hub()->orvantaUpgradeData);
    // Works on a copy of the table, so the shared one keeps its bonuses and the base chances show
    // up unchanged.
    for (int row : {8, 9}) {
        table->list[row].defaultNum = 0;
        table->list[row].upgradeIncraseAmount = 0;
    }
    Hub()->orvantaUpgradeData = table;
    float coin = 0, dia = 0;
    // Chances are percentages returned through the two arguments. There is no third one for stone,
    // which gets what is left: 100 - 74.9 - 20.05 = 5.05.
    TreasureReward::Chances(coin, dia);
    EXPECT_NEAR(coin, 74.9f, 1e-4);
    EXPECT_NEAR(dia, 20.05f, 1e-4);
    EXPECT_NEAR(100 - coin - dia, 5.05f, 1e-4);
}

TEST_F(IncomeTest, ABattleBoxPaysOnceThoughItsDropRunsFiveTimes) {
    DataManager* hub = EnterMain();
    // Installed before the drop, so that no payout line can be missed.
    testsupport::LogCapture log;
    auto* o = new GameObject("Box");
    auto* box = o->AddComponent<TreasureBox>();
    box->objectIdentityType = ObjectIdentityType::Monster;
    box->mAI_Type = AI_Type::Enemy;
    box->DropItems();
    // Leaves time for later rounds of the drop to run, as a second payout would show up only then.
    // The payouts are counted by their log line.
    Frames(200);
    int lines = 0;
    for (const std::string& l : log.lines)
        if (l.find("[트레저 박스] ") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    (void)hub;
}

TEST_F(IncomeTest, AWatchedVideoPaysTheIncomeBoxOnceEvenWhenTheBoxIsGone) {
    EnterMain();
    auto* o = new GameObject("Box");
    auto* box = o->AddComponent<PumpingIncomeTreasureBox>();
    Frames(2);
    // Taken while the box still exists and called after its destruction, so the handler must not
    // depend on the box being there.
    std::function<void()> handler = box->RewardHandler();
    GameObject::Destroy(o);
    Frames(2);
    // The kind of reward is drawn at random, so the test adds up all three balances instead of
    // looking at one.
    const BigInt before = Balance(ItemKind::Coin) + Balance(ItemKind::Dia) + Balance(ItemKind::Stone);
    handler();
    handler();
    Frames(120);
    const BigInt after = Balance(ItemKind::Coin) + Balance(ItemKind::Dia) + Balance(ItemKind::Stone);
    EXPECT_GT(after, before);
    const BigInt once = after;
    // Another call long after the payout has to leave the total as it is, so the handler must
    // remember that it has already paid.
    handler();
    Frames(120);
    EXPECT_EQ(Balance(ItemKind::Coin) + Balance(ItemKind::Dia) + Balance(ItemKind::Stone), once);
}

// --- automatic buttons ----------------------------------------------------------------------------------

TEST_F(IncomeTest, AutomaticButtonsWaitForTheirItemFreezeWhenOffAndTheGemPaysOneDiaPerPeriod) {
    DataManager* hub = EnterMain();
    auto table = std::make_shared<ItemUpgradeData>(*hub->itemUpgradeData);
    // Gives the three automatic buttons a period of 1 with no change per level. The copy is shared
    // with the hub from here on, so later edits through table take effect at once.
    for (int i = 0; i < 3; ++i) {
        table->list[i].defaultNum = 1;
        table->list[i].upgradeIncraseAmount = 0;
    }
    hub->itemUpgradeData = table;
    auto& record = *hub->savePlayerData;
    // Without the item the gauge must not even start to fill, so it is still 0 after 120 frames.
    record.autoDia = 0;
    record.diaAutoGuageTime = 0;
    Money(0, 0, 0);
    Frames(120);
    EXPECT_FLOAT_EQ(record.diaAutoGuageTime, 0.0f);
    record.autoDia = 1;
    // 390 frames are six and a half periods at 60 frames a second. The bounds of 4 and 6 leave
    // room for where the first period starts.
    Frames(60 * 5 + 90);
    const BigInt dia = Balance(ItemKind::Dia);
    EXPECT_GE(dia, BigInt(4));
    EXPECT_LE(dia, BigInt(6));
    record.autoCharactorCreate = 1;
    // The item is owned but switched off. The gauge has to keep its 0.4, neither filling up nor
    // falling back to 0.
    record.isCreateAuto = false;
    record.createAutoGuageTime = 0.4f;
    Frames(60);
    EXPECT_FLOAT_EQ(record.createAutoGuageTime, 0.4f);
    // a period of 0 neither fires nor divides: one warning line
    testsupport::LogCapture log;
    table->list[2].defaultNum = 0;
    const BigInt held = Balance(ItemKind::Dia);
    // With a period of 0 the button is asked again on every frame, yet it may warn just once and
    // must not pay.
    Frames(30);
    EXPECT_EQ(Balance(ItemKind::Dia), held);
    int warnings = 0;
    for (const std::string& l : log.lines)
        if (l.find("[Dangerous] 자동 버튼") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

} // namespace
