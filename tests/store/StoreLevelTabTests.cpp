/*
 * Drives the soldier, era and global upgrade tabs by opening one on a live store, writing levels
 * and balances straight into the save record, and calling the row handlers. Each purchase is
 * judged by three things together: the stored level, the balance left, and whether the shortage
 * message opened. Because levels are written behind the row's back, a test calls PriceCal before
 * it reads a price and ReLoad before it reads a caption or a lock. Handlers are called directly,
 * so a refusal comes from the handler itself and not from a disabled button.
 */
#include <string>
#include "engine/ui/Text.h"
#include "save/OrvantaInfoData.h"
#include "store/StoreBagicItemContentController.h"
#include "store/StoreCommon.h"
#include "store/StoreOrvantaContentController.h"
#include "store/StoreFixture.h"
#include "store/StoreUpgradeContentController.h"

using storetest::StoreTest;

namespace {

using UpgradeTab = StoreUpgradeContentController;

// The two free levels are used up first, so that each case in the table below is a paid purchase.
TEST_F(StoreTest, SoldierPurchaseFlowChargesOnePriceOrRefuses) {
    auto* tab = Open<UpgradeTab>(StoreName::Upgrade);
    ASSERT_NE(tab, nullptr);
    StoreUpgradeContent* row = tab->list[0].get();
    auto kind = Kind(0);
    ASSERT_TRUE(kind && kind->isMade);

    // A new player: two free levels for kind 0, shown as "2 Free".
    EXPECT_EQ(row->mButtonText->text, store::FreeLabel(2));
    // With no coins at all, two successful presses can only have been paid for by the free levels.
    SetCoin(0);
    row->ButtonDown(1);
    row->ButtonDown(1);
    EXPECT_EQ(kind->upgrade, 2);
    EXPECT_EQ(record->tutorialFreeUpgradeCount, 0);
    EXPECT_FALSE(ShortOfCurrencyShown());

    struct Case {
        // The text goes into SCOPED_TRACE, so a failing expectation names its case.
        const char* what;
        // The stored level before the press and the number of levels asked for. A purchase must
        // fit whole under the cap of 998: 988 + 10 lands on it and is sold, while 989 + 10 = 999
        // is refused outright and not cut down to nine levels.
        int level, k;
        // A negative amount stands for the price plus 7, worked out in the loop once the price is
        // known.
        long long coin;
        int levelAfter;
        // Expected for a lack of coins, not for a refusal at the cap, which stays silent.
        bool message;
    } cases[] = {
        {"too few coins", 5, 1, 0, 5, true},
        {"one level", 5, 1, 1'000'000'000, 6, false},
        {"ten levels for the price ten levels up", 5, 10, 1'000'000'000, 15, false},
        {"x10 up to the cap", 988, 10, -1, 998, false},
        {"x10 past the cap", 989, 10, -1, 989, false},
        {"x100 past the cap", 900, 100, -1, 900, false},
        {"one past the cap", 998, 1, -1, 998, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A message left open by the previous case would make ShortOfCurrencyShown true for this
        // one.
        CloseMessage();
        kind->upgrade = c.level;
        row->PriceCal();
        // Copied before the press, so the charge is compared with the price at the starting level
        // even if the row prices itself again after the sale.
        const engine::BigInt price = c.k == 10    ? row->mUpgradePrice10
                                     : c.k == 100 ? row->mUpgradePrice100
                                                  : row->mUpgradePrice;
        // The 7 spare coins rule out a shortage in the cap cases, and after the sale from 988 to
        // 998 exactly 7 must remain.
        const engine::BigInt coin = c.coin < 0 ? price + engine::BigInt(7) : engine::BigInt(c.coin);
        hub->SetGoldDiaStone(ItemKind::Coin, coin);
        // Taken at the starting level too. A single level is asked for with step 0, the bulk sizes
        // with 10 or 100.
        const engine::BigInt formula = hub->GetCharactorCalUpgradePrice(0, hub->GetOrvanta(), c.k == 1 ? 0 : c.k);
        row->ButtonDown(c.k);
        EXPECT_EQ(kind->upgrade, c.levelAfter);
        EXPECT_EQ(ShortOfCurrencyShown(), c.message);
        // one evaluation of the formula, never a sum of single prices
        EXPECT_EQ(Balance(ItemKind::Coin), c.levelAfter != c.level ? coin - price : coin);
        // Checked for refused cases as well: the price fields follow the formula even where
        // nothing can be sold.
        EXPECT_EQ(price, formula);
    }
    // At the cap the row reads the max text, its price icon is gone and it lights no badge.
    kind->upgrade = 998;
    // The level was set without a purchase, so the row has to be refreshed before its caption and
    // button can be read.
    tab->ReLoad();
    EXPECT_EQ(row->mButtonText->text, store::LocalText(14));
    EXPECT_FALSE(row->mButton->interactable);
    EXPECT_FALSE(row->btnPriceImg->gameObject()->activeSelf());
    EXPECT_FALSE(row->BuyAble());
}

// Two conditions have to hold together: the counted tutorial bonuses are used up, and four
// purchases follow one another without a long pause. Each is tested while the other is met or
// exceeded.
TEST_F(StoreTest, BulkButtonsShowOnTheFourthPurchaseOnlyOnceTheTutorialBonusesAreSpent) {
    auto* tab = Open<UpgradeTab>(StoreName::Upgrade);
    StoreUpgradeContent* row = tab->list[0].get();
    record->tutorialFreeUpgradeCount = 0;
    record->tutorialMainOrvatnaWindowOpen = true;
    // Sixty nines do not fit any built-in integer, hence the parse from text. The balance must
    // never be the reason a press fails here.
    hub->SetGoldDiaStone(ItemKind::Coin, engine::BigInt::ParseOr(std::string(60, '9'), 0));
    row->PriceCal();
    // a shield freebie left keeps the bulk buttons away however often the player buys
    record->tutorialFreeSheildCount = 1;
    // Six presses are more than the four that are enough further down, so the remaining shield
    // freebie is what holds the buttons back.
    for (int i = 0; i < 6; ++i)
        row->ButtonDown(1);
    EXPECT_FALSE(row->mOpenbtnBuy10And100);
    EXPECT_TRUE(hub->IsTutorialBonusConsume() == false);

    // rune and relic freebies do not count
    SpendTutorialBonuses();
    // Set after SpendTutorialBonuses, so both counts are really 1 when the check runs.
    record->tutorialFreeRuneCount = 1;
    record->tutorialFreeRelicCount = 1;
    EXPECT_TRUE(hub->IsTutorialBonusConsume());
    for (int i = 0; i < 3; ++i)
        row->ButtonDown(1);
    EXPECT_FALSE(row->btnBuy10And100->activeSelf()) << "three purchases are not enough";
    // The fourth purchase in a row is the one that opens the buttons.
    row->ButtonDown(1);
    EXPECT_TRUE(row->btnBuy10And100->activeSelf());
    EXPECT_TRUE(row->btnBuy100->interactable);

    // 3 s without a purchase close them; the count starts again
    engine::Application::RunFrames(200);
    EXPECT_FALSE(row->btnBuy10And100->activeSelf());
    // Were the count kept, one press would reopen the buttons; from zero it takes four again.
    EXPECT_EQ(row->mBuyCount, 0);
    for (int i = 0; i < 4; ++i)
        row->ButtonDown(1);
    EXPECT_TRUE(row->btnBuy10And100->activeSelf());
    // switching tabs closes them at once
    store->DownButton(StoreName::Orvanta);
    // The row gets one frame in which to react to the tab change.
    engine::Application::RunFrame();
    EXPECT_FALSE(row->mOpenbtnBuy10And100);
    EXPECT_FALSE(row->btnBuy10And100->activeSelf());
}

// The first unmade kind is shown as a question row and later unmade ones are hidden. With 0, 1, 2
// and 5 made, row 3 is the question, and 4 and 6 stay hidden although 5 between them is shown.
TEST_F(StoreTest, SoldierRowsShowMadeKindsAndOneQuestionRow) {
    for (int i = 0; i < 8; ++i)
        Kind(i)->isMade = i == 0 || i == 1 || i == 2 || i == 5;
    auto* tab = Open<UpgradeTab>(StoreName::Upgrade);
    auto shown = [&](int i) { return tab->list[i]->gameObject()->activeSelf(); };
    EXPECT_TRUE(shown(0) && shown(1) && shown(2) && shown(5));
    EXPECT_TRUE(shown(3));
    EXPECT_EQ(tab->list[3]->mButtonText->text, "???");
    EXPECT_FALSE(tab->list[3]->mButton->interactable);
    EXPECT_FALSE(shown(4));
    EXPECT_FALSE(shown(6));
    // an unmade kind cannot be bought even through its handler
    SetCoin(1'000'000);
    // Calling the handler bypasses the disabled button, and the million coins exclude a shortage,
    // so the handler must check isMade itself.
    tab->list[3]->ButtonDown(1);
    EXPECT_EQ(Kind(3)->upgrade, 0);
    // rows past the era's kinds stay hidden
    EXPECT_FALSE(tab->list[30]->gameObject()->activeSelf());

    // the merge lock toggles the saved flag and the caption over the icon
    tab->list[1]->LockMargeChactorSwitching();
    EXPECT_TRUE(Kind(1)->isMargeLock);
    EXPECT_EQ(tab->list[1]->iconText->text, store::LocalText(15));
    tab->list[1]->LockMargeChactorSwitching();
    EXPECT_FALSE(Kind(1)->isMargeLock);
    EXPECT_EQ(tab->list[1]->iconText->text, "");
}

// Rows 3 to 6 are paid in stone and the others in dia. Both balances are watched, so a charge to
// the wrong currency shows up.
TEST_F(StoreTest, EraUpgradesPayStoneForSummonChancesAndLockedRowsRefuse) {
    auto* tab = Open<StoreOrvantaContentController>(StoreName::Orvanta);
    ASSERT_EQ(tab->list.size(), 10u);
    auto era = hub->GetOrvantaCurData();
    // Without this the first two rows would hand out their free levels and the price check would
    // fail.
    SpendTutorialBonuses();
    hub->SetGoldDiaStone(ItemKind::Dia, engine::BigInt(1'000'000'000));
    hub->SetGoldDiaStone(ItemKind::Stone, engine::BigInt(1'000'000'000));
    for (int type = 0; type < 10; ++type) {
        SCOPED_TRACE(type);
        const ItemKind kind = type >= 3 && type <= 6 ? ItemKind::Stone : ItemKind::Dia;
        const ItemKind other = kind == ItemKind::Stone ? ItemKind::Dia : ItemKind::Stone;
        EXPECT_EQ(StoreOrvantaContent::Currency(type), kind);
        StoreOrvantaContent* row = tab->list[type].get();
        // Rows 4 to 6 have had their currency checked by now, but cannot be bought yet; row 4 is
        // taken up after the loop.
        if (type >= 4 && type <= 6) continue; // locked for now
        row->PriceCal();
        const engine::BigInt price = row->mUpgradePrice, before = Balance(kind), otherBefore = Balance(other);
        const int level = static_cast<int>(hub->GetOrvantaUpgradeAmount(static_cast<StoreOrvantaContentType>(type)));
        row->ButtonDown(1);
        EXPECT_EQ(static_cast<int>(hub->GetOrvantaUpgradeAmount(static_cast<StoreOrvantaContentType>(type))),
                  level + 1);
        EXPECT_EQ(Balance(kind), before - price);
        EXPECT_EQ(Balance(other), otherBefore);
    }
    // row 4 opens when row 3 passes 8, and stays open
    StoreOrvantaContent* row4 = tab->list[4].get();
    // The stored level 8 is the last one that keeps row 4 locked. The lock text names 10, while a
    // stored 9 already opens the row.
    era->charactorSummonHightLevel1 = 8;
    tab->ReLoad();
    EXPECT_TRUE(row4->lockImg->gameObject()->activeSelf());
    EXPECT_NE(row4->lockText->text.find("10"), std::string::npos);
    row4->ButtonDown(1);
    EXPECT_EQ(era->charactorSummonHightLevel2, 0) << "a row shown as locked sells nothing";
    era->charactorSummonHightLevel1 = 9;
    tab->ReLoad();
    EXPECT_FALSE(row4->lockImg->gameObject()->activeSelf());
    row4->ButtonDown(1);
    EXPECT_EQ(era->charactorSummonHightLevel2, 1);
    // Row 4 now has a level of its own, and dropping row 3 back to 0 must not lock it again.
    era->charactorSummonHightLevel1 = 0;
    tab->ReLoad();
    EXPECT_FALSE(row4->lockImg->gameObject()->activeSelf());
}

// Each row has its own five free levels. With no dia at all, the first five presses must succeed
// and the sixth must report a shortage.
TEST_F(StoreTest, EraFreebiesOfTheFirstTwoRows) {
    auto* tab = Open<StoreOrvantaContentController>(StoreName::Orvanta);
    hub->SetGoldDiaStone(ItemKind::Dia, engine::BigInt(0));
    for (int type : {0, 1}) {
        StoreOrvantaContent* row = tab->list[type].get();
        EXPECT_EQ(row->mButtonText->text, store::FreeLabel(5));
        for (int i = 0; i < 5; ++i)
            row->ButtonDown(1);
        EXPECT_EQ(static_cast<int>(hub->GetOrvantaUpgradeAmount(static_cast<StoreOrvantaContentType>(type))), 5);
        EXPECT_FALSE(ShortOfCurrencyShown());
        row->ButtonDown(1);
        EXPECT_TRUE(ShortOfCurrencyShown()) << "the sixth costs dia";
        CloseMessage();
    }
    EXPECT_EQ(record->tutorialFreeMaxCharactorCount, 0);
    EXPECT_EQ(record->tutorialFreeBarrackCount, 0);
}

// Global upgrades of fixed prices, 30 dia and 4 stone, and effects 1 + level.
void FlatGlobalUpgrades(DataManager* _hub) {
    // Rows are filled by position, so a change in the field order of the table's struct would
    // silently give these numbers another meaning. Tests call this before opening the tab, so its
    // rows are made with these prices.
    auto table = std::make_shared<ItemUpgradeData>();
    for (int k = 0; k < 16; ++k)
        table->list.push_back({k, "row", 1, 1, 0, 30, 0, 4, 0});
    _hub->itemUpgradeData = table;
}

TEST_F(StoreTest, GlobalUpgradesTakeDiaAndStoneTogetherUpToLevelThousand) {
    FlatGlobalUpgrades(hub);
    auto* tab = Open<StoreBagicItemContentController>(StoreName::Item);
    ASSERT_EQ(tab->list.size(), 16u);
    StoreBagicItemContent* row = tab->list[3].get();
    row->PriceCal();
    ASSERT_TRUE(row->mUpgradePriceDia.Sign() > 0 && row->mUpgradePriceStone.Sign() > 0);
    // enough dia, too little stone: nothing is spent
    hub->SetGoldDiaStone(ItemKind::Dia, row->mUpgradePriceDia);
    // One stone short: with prices of 30 and 4 the player holds 30 dia and 3 stone. The dia must
    // still be there after the refusal, so both balances have to be checked before either is
    // charged.
    hub->SetGoldDiaStone(ItemKind::Stone, row->mUpgradePriceStone - engine::BigInt(1));
    const int level = record->charactorAllHpUp;
    row->ButtonDown(1);
    EXPECT_EQ(record->charactorAllHpUp, level);
    EXPECT_EQ(Balance(ItemKind::Dia), row->mUpgradePriceDia);
    EXPECT_TRUE(ShortOfCurrencyShown());
    CloseMessage();
    // Now both balances match the prices exactly, which must be enough and leave zero of each.
    hub->SetGoldDiaStone(ItemKind::Stone, row->mUpgradePriceStone);
    row->ButtonDown(1);
    EXPECT_EQ(record->charactorAllHpUp, level + 1);
    EXPECT_TRUE(Balance(ItemKind::Dia).IsZero());
    EXPECT_TRUE(Balance(ItemKind::Stone).IsZero());

    // the cap: 999 buys one more, then the max text; x10 is refused from 991 on
    hub->SetGoldDiaStone(ItemKind::Dia, engine::BigInt::ParseOr("9999999999999999999999999999", 0));
    hub->SetGoldDiaStone(ItemKind::Stone, engine::BigInt::ParseOr("9999999999999999999999999999", 0));
    record->charactorAllHpUp = 991;
    tab->ReLoad();
    // 991 + 10 = 1001 would pass the cap of 1000, so the whole bundle is refused; 990 is the last
    // level that could take it.
    row->ButtonDown(10);
    EXPECT_EQ(record->charactorAllHpUp, 991);
    record->charactorAllHpUp = 999;
    tab->ReLoad();
    row->ButtonDown(1);
    EXPECT_EQ(record->charactorAllHpUp, 1000);
    EXPECT_EQ(row->mButtonText1->text, store::LocalText(14));
    EXPECT_FALSE(row->mButtonText2->gameObject()->activeSelf());
    EXPECT_FALSE(row->BuyAble());
}

// Here the effect's own limit ends the sale long before level 1000. Level 25 already counts as
// finished, level 24 can still be bought.
TEST_F(StoreTest, GlobalUpgradeAtItsEffectLimitShowsMaxAndRefusesEveryButton) {
    FlatGlobalUpgrades(hub);
    auto* tab = Open<StoreBagicItemContentController>(StoreName::Item);
    // a period that shrinks by 1 s a level and stops at 5 s
    auto table = std::make_shared<ItemUpgradeData>(*hub->itemUpgradeData);
    table->list[0].defaultNum = 30;
    table->list[0].upgradeIncraseAmount = -1;
    table->list[0].limitUpgradeTime = 5;
    hub->itemUpgradeData = table;
    hub->SetGoldDiaStone(ItemKind::Dia, engine::BigInt::ParseOr("99999999999999999999", 0));
    hub->SetGoldDiaStone(ItemKind::Stone, engine::BigInt::ParseOr("99999999999999999999", 0));
    StoreBagicItemContent* row = tab->list[0].get();
    record->autoCharactorCombine = 25;
    tab->ReLoad();
    EXPECT_EQ(row->mButtonText1->text, store::LocalText(14));
    EXPECT_FALSE(row->BuyAble());
    // The balances are ample, so it is the effect limit that stops all three sizes.
    for (int k : {1, 10, 100})
        row->ButtonDown(k);
    EXPECT_EQ(record->autoCharactorCombine, 25);
    EXPECT_FALSE(row->SetViewButton10_And100(10));
    record->autoCharactorCombine = 24;
    tab->ReLoad();
    EXPECT_TRUE(row->BuyAble());
}

} // namespace
