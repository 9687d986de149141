/*
 * Checks what the store's pack tabs pay and when they refuse to pay. A test opens a tab, sets the
 * era records, the wallet or the free-row count in the save record, presses a row through
 * ButtonDown and reads back the balance or the row's text. Free rows work in two moments: the
 * start of the video spends the count, and its end, held in `pending` by the fixture, gives the
 * reward. One test puts the game's own front back to check that order against the engine's ads,
 * and the last enters the income scene with its own fixture.
 */
#include <string>
#include "engine/platform/Ads.h"
#include "services/RewardVideoManager.h"
#include "save/SKillItemInfoData.h"
#include "shell/ExceptionWindow.h"
#include "store/StoreInAppBoxContent.h"
#include "store/StoreInAppContent.h"
#include "store_packs/PackFixture.h"

using packtest::PackTest;

namespace {

engine::BigInt B(long long _v) { return engine::BigInt(_v); }

// The Stone stage adds (stage - 1) / 5 whole steps of x1.25. The ungrown base is then added once
// and the sum is doubled twice, so 2000 at stage 1 gives (2000 + 2000) x 4 = 16000.
TEST_F(PackTest, PackGrowthDoublesPerEraStepsEveryFiveStagesAndMultipliesByTheUpgrades) {
    struct Case {
        // up1 and up2 are the upgrade flags of the Stone and MiddleAges eras. The Modern flag
        // stays false here, as SetUp left it, and is tried alone after the loop.
        int stone, middle, modern;
        bool up1, up2;
        long long base, want;
    } cases[] = {
        {1, 1, 1, false, false, 2000, 16000},  // stage 1 everywhere: eight times the base
        {0, 1, 1, false, false, 2000, 16000},  // a stage below 1 takes no steps
        {11, 1, 1, false, false, 2000, 20500}, // 2000 -> 2500 -> 3125, + 2000, doubled twice
        {6, 1, 1, false, false, 2000, 18000},  // one step: 2000 + 2500, doubled twice
        {1, 1, 1, true, true, 2000, 180000},   // 16000 x 2.5 x 4.5
        {1, 1, 1, true, false, 2000, 40000},   {1, 1, 1, false, false, 0, 0},
    };
    // Each pass writes all five era values again, so no case leans on the one before. The trace
    // prints just the Stone stage, which several cases share.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stone);
        Era(Orvanta::Stone)->stageFirstNum = c.stone;
        Era(Orvanta::MiddleAges)->stageFirstNum = c.middle;
        Era(Orvanta::Modern)->stageFirstNum = c.modern;
        Era(Orvanta::Stone)->isUpgrade = c.up1;
        Era(Orvanta::MiddleAges)->isUpgrade = c.up2;
        EXPECT_EQ(store::PackGrowth(B(c.base)), B(c.want));
    }
    // the Modern upgrade plays no part
    Era(Orvanta::Stone)->stageFirstNum = 1;
    // With both flags cleared and all stages at 1 the growth is back at eight times the base, so
    // an effect of the Modern flag would show as a number other than 16000.
    Era(Orvanta::Stone)->isUpgrade = Era(Orvanta::MiddleAges)->isUpgrade = false;
    Era(Orvanta::Modern)->isUpgrade = true;
    EXPECT_EQ(store::PackGrowth(B(2000)), B(16000));
}

TEST_F(PackTest, DiaAndStonePacksPayAmountPlusBonusAtFirstMiddleAndLastRow) {
    auto* dia = Open<StoreInApp1ContentController>(StoreName::InApp1);
    ASSERT_EQ(dia->list.size(), 6u);
    // Indexed by row, so it holds all six rows although the loop below visits four of them. Row 0
    // is the free video row and has the smallest pay, 80.
    const long long diaPays[] = {80, 17600, 72000, 182000, 420000, 1380000};
    for (int i : {0, 1, 3, 5}) {
        SCOPED_TRACE(i);
        StoreInApp1Content* row = dia->list[static_cast<size_t>(i)].get();
        EXPECT_EQ(row->GetPriceDia() + row->GetPriceDiaBonus(), B(diaPays[i]));
    }
    // Emptying the wallet first makes the balance exactly the sum of the presses that follow, 2 x
    // 17600 = 35200 here.
    ZeroWallet();
    dia->list[1]->ButtonDown();
    dia->list[1]->ButtonDown();
    EXPECT_EQ(Balance(ItemKind::Dia), B(2 * 17600)) << "no limit on how often a pack is taken";
    EXPECT_EQ(dia->header.diaText->text, store::ShortPrice(B(2 * 17600)));
    // Row 1 pays 16000 plus a bonus of 1600, and the row's text has to show the bonus in its short
    // form.
    EXPECT_NE(dia->list[1]->itemExplain->text.find(store::ShortPrice(B(1600))), std::string::npos);

    auto* stone = Open<StoreInApp2ContentController>(StoreName::InApp2);
    // Zeroed again because the Dia packs above have paid; otherwise the check that a Stone pack
    // adds no Dia could not hold.
    ZeroWallet();
    stone->list[5]->ButtonDown();
    EXPECT_EQ(Balance(ItemKind::Stone), B(92000 + 46000));
    EXPECT_EQ(Balance(ItemKind::Dia), B(0));
    EXPECT_EQ(stone->list[0]->GetPriceStone(), B(16));
    // both upgrades: the free row grows by its own factors
    Era(Orvanta::Stone)->isUpgrade = Era(Orvanta::MiddleAges)->isUpgrade = true;
    // The getters read the era records when called, so the open tab follows the change without a
    // reload. The free row goes from 80 to 225, x2.8125, while the paid row goes from 17600 to
    // 198000, x11.25.
    EXPECT_EQ(dia->list[0]->GetPriceDia(), B(225));
    EXPECT_EQ(dia->list[1]->GetPriceDia() + dia->list[1]->GetPriceDiaBonus(), B(180000 + 18000));
}

// The count runs from 10 to 9 on a video that is dropped and then to 0 over nine watched ones,
// which is why the wallet ends at 9 x 80 = 720 and not at 800.
TEST_F(PackTest, FreeVideoRowPaysTenTimesPerSaveSpendingTheCountOnlyWhenAVideoStarts) {
    auto* dia = Open<StoreInApp1ContentController>(StoreName::InApp1);
    StoreInApp1Content* free = dia->list[0].get();
    EXPECT_EQ(record->freeItemInAppDiaCount, 10);
    ZeroWallet();
    // the front refuses (a wait, a video under way): nothing is spent and nothing pays
    able = false;
    free->ButtonDown();
    EXPECT_EQ(record->freeItemInAppDiaCount, 10);
    EXPECT_EQ(shown, 0);
    able = true;
    // taken, but no network can show a video: the count stays
    plays = false;
    free->ButtonDown();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(record->freeItemInAppDiaCount, 10);
    plays = true;
    // a video that started but was not watched to the end keeps the count spent
    free->ButtonDown();
    EXPECT_EQ(record->freeItemInAppDiaCount, 9);
    // Throwing the handler away stands for leaving the video early: the reward can no longer be
    // paid, yet the count was already spent at the start.
    pending = nullptr;
    EXPECT_EQ(Balance(ItemKind::Dia), B(0));
    for (int i = 0; i < 9; ++i) {
        free->ButtonDown();
        WatchToEnd();
    }
    EXPECT_EQ(record->freeItemInAppDiaCount, 0);
    EXPECT_EQ(Balance(ItemKind::Dia), B(9 * 80));
    // the eleventh press shows the used-up message and pays nothing
    free->ButtonDown();
    // WatchToEnd emptied `pending`, so a handler found here could only come from a new request.
    EXPECT_FALSE(pending);
    EXPECT_TRUE(ShortOfCurrencyShown()) << "the message window shows local text 272";
    EXPECT_EQ(hub->playStateManager->exceptionWindow->titleText->text, store::LocalText(272));
    CloseMessage();
    // a damaged negative count is repaired to 0
    record->freeItemInAppDiaCount = -3;
    free->ButtonDown();
    EXPECT_EQ(record->freeItemInAppDiaCount, 0);
    // the stone tab's count is its own
    auto* stone = Open<StoreInApp2ContentController>(StoreName::InApp2);
    // The Dia count is at 0 by now, so a shared count would refuse this press. The Stone row still
    // goes from 10 to 9 and pays 16.
    stone->list[0]->ButtonDown();
    WatchToEnd();
    EXPECT_EQ(record->freeItemInAppStoneCount, 9);
    EXPECT_EQ(Balance(ItemKind::Stone), B(16));
    // no video front at all: the press is ignored
    store::RewardVideo() = {};
    stone->list[0]->ButtonDown();
    EXPECT_EQ(record->freeItemInAppStoneCount, 9);
}

TEST_F(PackTest, WithTheGameFrontNoAllowanceIsSpentWhileNoNetworkCanShowAVideo) {
    // From here on the fixture's `able`, `plays`, `shown` and `pending` have no part; the video
    // state lives in engine::Ads and in the hub.
    store::RewardVideo() = store::GameVideoFront();
    engine::Ads::Reset();
    engine::Ads::SetShowSeconds(0.5f);
    hub->serverTimeInit = true;
    // These two hub fields hold back a new request while one is taken or the wait runs, so both
    // start clear.
    hub->isRewardVideoPlaying = false;
    hub->rewardWaitTime = 0;
    auto* dia = Open<StoreInApp1ContentController>(StoreName::InApp1);
    ZeroWallet();
    // every network down: the first press is taken and waits for a video, longer than any give-up
    dia->list[0]->ButtonDown();
    // 720 frames, which is 12 seconds at 60 frames a second.
    for (int i = 0; i < 60 * 12; ++i)
        engine::Application::RunFrame();
    // The first request is still held, so these presses and the one on the item-set tab must leave
    // both free counts at 10.
    for (int i = 0; i < 3; ++i)
        dia->list[0]->ButtonDown();
    auto* sets = Open<StoreInApp4ContentController>(StoreName::InApp4);
    sets->list[0]->ButtonDown();
    EXPECT_EQ(record->freeItemInAppDiaCount, 10);
    EXPECT_EQ(record->freeItemInAppSkillCount, 10);
    EXPECT_EQ(Balance(ItemKind::Dia), B(0));
    EXPECT_TRUE(hub->isRewardVideoPlaying) << "taken until the scene changes";

    // freed as a scene change and the wait do, with the video network up: the start spends, the end pays
    hub->isRewardVideoPlaying = false;
    hub->rewardWaitTime = 0;
    // Registering one network is enough for the next press to start a video at once; the count
    // drops to 9 while it shows, and the 80 Dia come after it ends.
    engine::Ads::Initialize(RewardVideoManager::kNetwork, "id");
    dia->list[0]->ButtonDown();
    EXPECT_TRUE(engine::Ads::isShowing());
    EXPECT_EQ(record->freeItemInAppDiaCount, 9);
    EXPECT_TRUE(RunUntil([] { return !engine::Ads::isShowing(); }, 300));
    // One more frame lets a reward that is handed over after the video closes reach the wallet
    // before it is read.
    engine::Application::RunFrame();
    EXPECT_EQ(Balance(ItemKind::Dia), B(80));
    // The ads state is static and outlives the fixture, so a network left up would change how
    // later tests behave.
    engine::Ads::Reset();
}

// A box pays min + per x k with a random k from 0 to 10. The test pins both ends through RewardFor
// and then checks one real press against the range.
TEST_F(PackTest, RandomBoxesPayMinPlusPerTimesKAndTheLimitedRowIsSoldOut) {
    auto* tab = Open<StoreInApp3ContentController>(StoreName::InApp3);
    ASSERT_EQ(tab->list.size(), 5u);
    struct Box {
        int row;
        ItemKind kind;
        long long min, per, max;
    } boxes[] = {{1, ItemKind::Dia, 60000, 4000, 100000},
                 {2, ItemKind::Dia, 180000, 22000, 400000},
                 {3, ItemKind::Stone, 6000, 400, 10000},
                 {4, ItemKind::Stone, 18000, 2200, 40000}};
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.row);
        StoreInApp3Content* row = tab->list[static_cast<size_t>(b.row)].get();
        EXPECT_EQ(row->Currency(), b.kind);
        EXPECT_EQ(row->RewardFor(0), B(b.min));
        EXPECT_EQ(row->RewardFor(10), B(b.min + 10 * b.per));
        EXPECT_EQ(row->GetRewardMax(), B(b.max));
        EXPECT_NE(row->itemExplain->text.find(store::ShortPrice(B(b.max))), std::string::npos);
        ZeroWallet();
        row->ButtonDown();
        const engine::BigInt paid = Balance(b.kind);
        EXPECT_GE(paid, B(b.min));
        EXPECT_LE(paid, B(b.min + 10 * b.per));
        // k is not known after a press, so the remainder is tested instead: for row 1 a pay of
        // 72000 fits, since 12000 is 3 x 4000, while 70000 would not.
        EXPECT_EQ((paid - B(b.min)) % B(b.per), B(0)) << "min + per x k";
    }
    StoreInApp3Content* limited = tab->list[0].get();
    EXPECT_FALSE(limited->buyBtn->interactable);
    EXPECT_TRUE(limited->soldOutImg->gameObject()->activeSelf());
    EXPECT_EQ(limited->buyBtnText->text, store::LocalText(184));
    ZeroWallet();
    // ButtonDown is called directly, past the disabled button, to show that the row itself also
    // refuses to pay.
    limited->ButtonDown();
    EXPECT_EQ(Balance(ItemKind::Dia), B(0));
    EXPECT_TRUE(tab->list[1]->buyBtn->interactable);

    // each era grows the range by its own record
    Era(Orvanta::Stone)->stageFirstNum = 101;
    Era(Orvanta::Stone)->isUpgrade = true;
    // Min, per and max are grown apart from one another, and each x1.25 step drops its fraction.
    // For per, 4000 / 8 = 500 becomes 43301 after 20 steps; (43301 + 500) x 4 x 2.5 = 438010. The
    // rounding makes max differ from min + 10 x per, which is 10959120.
    EXPECT_EQ(tab->list[1]->GetRewardMin(), B(6579020));
    EXPECT_EQ(tab->list[1]->GetRewardPer(), B(438010));
    EXPECT_EQ(tab->list[1]->GetRewardMax(), B(10966120));
}

TEST_F(PackTest, ItemSetsGiveSixItemsEachPlusCoinAndSkipOnlyAnItemAtItsCap) {
    auto* tab = Open<StoreInApp4ContentController>(StoreName::InApp4);
    // Reads the record on each call, so it gives the current number and not one kept from the
    // start of the test.
    auto count = [&](UseItemKind _k) { return record->itemUseList[static_cast<size_t>(_k)]->num; };
    for (UseItemKind k : StoreInApp4Content::kItems)
        record->itemUseList[static_cast<size_t>(k)]->num = 0;
    // Slot 0 belongs to the free row, which the loop skips, so its zeros are never compared.
    const long long coins[] = {0, 80000, 280000, 680000, 2040000};
    const int items[] = {0, 10, 25, 50, 100};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tab->list[static_cast<size_t>(i)]->GetPriceItem(), items[i]);
        EXPECT_EQ(tab->list[static_cast<size_t>(i)]->GetPriceCoin(), B(coins[i]));
    }
    ZeroWallet();
    const int other = count(UseItemKind::Potion25);
    // 9950 + 100 would pass 9999, and then the item gets nothing at all: it is not filled up to
    // the cap.
    record->itemUseList[static_cast<size_t>(UseItemKind::DeathBall)]->num = 9950;
    tab->list[4]->ButtonDown();
    EXPECT_EQ(count(UseItemKind::DeathBall), 9950) << "past the cap the item keeps its count";
    for (UseItemKind k : StoreInApp4Content::kItems)
        if (k != UseItemKind::DeathBall) EXPECT_EQ(count(k), 100);
    EXPECT_EQ(count(UseItemKind::Potion25), other) << "only the six items of a set";
    EXPECT_EQ(Balance(ItemKind::Coin), B(2040000));

    // the free row: one of each per video; an item at its cap keeps its count and the others are paid
    StoreInApp4Content* free = tab->list[0].get();
    record->itemUseList[static_cast<size_t>(UseItemKind::DeathBall)]->num = 9999;
    // `shown` is still 0 before this press because the coin-paying sets ask for no video.
    free->ButtonDown();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(record->freeItemInAppSkillCount, 9);
    WatchToEnd();
    EXPECT_EQ(count(UseItemKind::DeathBall), 9999);
    EXPECT_EQ(count(UseItemKind::Ice), 101);
    EXPECT_EQ(count(UseItemKind::Potion100), 101);
    // Back below the cap, so the item must grow again: nine videos take it from 0 to 9 and
    // Potion100 from 101 to 110.
    record->itemUseList[static_cast<size_t>(UseItemKind::DeathBall)]->num = 0;
    for (int i = 0; i < 9; ++i) {
        free->ButtonDown();
        WatchToEnd();
    }
    EXPECT_EQ(count(UseItemKind::DeathBall), 9);
    EXPECT_EQ(count(UseItemKind::Potion100), 110);
    // Ten videos have started by now, so this press finds the count at 0 and shows the message
    // instead of asking for a video.
    free->ButtonDown();
    EXPECT_FALSE(pending);
    EXPECT_TRUE(ShortOfCurrencyShown());
}

TEST_F(PackTest, PackagesShowTheirContentsAndAreAlwaysSoldOut) {
    auto* tab = Open<StoreInAppHitContentController>(StoreName::InAppHit);
    ASSERT_EQ(tab->list.size(), 10u);
    const long long dia[] = {4000, 8000, 28000, 28000, 40000, 48000, 68000, 100000, 100000, 100000};
    const long long stone[] = {400, 960, 2800, 2800, 4000, 4800, 6800, 9600, 9600, 9600};
    ZeroWallet();
    // The second pass runs after ReLoad, which must not put a package back on sale or change its
    // contents.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(i);
            StoreInAppHitContent* row = tab->list[static_cast<size_t>(i)].get();
            EXPECT_EQ(row->GetPriceDia(), B(dia[i]));
            EXPECT_EQ(row->GetPriceStone(), B(stone[i]));
            // The name texts follow the row order: row 0 uses text 194 and row 9 uses text 203.
            EXPECT_NE(row->itemExplain->text.find("<color=red>" + store::LocalText(194 + i) + "</color>"),
                      std::string::npos);
            EXPECT_FALSE(row->buyBtn->interactable);
            EXPECT_FALSE(row->buyBtn->image()->raycastTarget);
            EXPECT_TRUE(row->soldOutImg->gameObject()->activeSelf());
            EXPECT_EQ(row->buyBtnText->text, store::LocalText(184));
            // Pressed in spite of the disabled button; the two balances below stay at 0 after 20
            // such presses.
            row->ButtonDown();
        }
        tab->ReLoad();
    }
    EXPECT_EQ(Balance(ItemKind::Dia), B(0));
    EXPECT_EQ(Balance(ItemKind::Stone), B(0));
    EXPECT_FALSE(tab->BuyAbleList()) << "pack tabs light no badge";
}

} // namespace

namespace {

// The income scene carries a store of its own with only the pack tabs; its header counts the workers.
class IncomeStoreTest : public flowtest::FlowTest {};

TEST_F(IncomeStoreTest, TheIncomeSceneStoreCarriesThePackTabsWithTheWorkersInItsHeader) {
    DataManager* hub = Enter("PlayBattleIncome", StageCurrent::PlayIncome);
    hub->gamePlaying = true;
    auto* store = engine::GameObject::FindObjectOfType<StoreControllerManager>(true);
    ASSERT_NE(store, nullptr);
    for (StoreName n : {StoreName::Upgrade, StoreName::Map, StoreName::Questitem})
        EXPECT_EQ(store->Tab(n), nullptr);
    EXPECT_EQ(store->mainStoreName, StoreName::InApp1);
    // Set before the store opens, so that the header drawn on opening already holds the 3.
    hub->GetOrvantaCurData()->incomeWorkmanLevel = 3;
    store->DownButton();
    engine::Application::RunFrame();
    auto* dia = store->TabOf<StoreInApp1ContentController>(StoreName::InApp1);
    ASSERT_NE(dia, nullptr);
    EXPECT_TRUE(dia->rootObject->activeSelf());
    EXPECT_EQ(dia->header.personText->text, "3 / " + DataManager::AddingCommaToNumber(hub->GetIncomeWorkManMax()));
    // Row 1 needs no video, so this works without the fixture's front; from an empty wallet the
    // balance is one pack's amount plus bonus.
    hub->SetGoldDiaStone(ItemKind::Dia, engine::BigInt(0));
    dia->list[1]->ButtonDown();
    EXPECT_EQ(hub->GetGoldDiaStone(ItemKind::Dia), dia->list[1]->GetPriceDia() + dia->list[1]->GetPriceDiaBonus());
    for (StoreName n : {StoreName::InApp2, StoreName::InApp3, StoreName::InApp4, StoreName::InAppHit})
        EXPECT_NE(store->Tab(n), nullptr);
}

} // namespace
