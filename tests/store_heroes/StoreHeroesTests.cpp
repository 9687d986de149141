/*
 * Tests the store tabs for legend heroes, relics, special units, pets, the picture book and the
 * gift box, together with the popups that announce new units and relics. The fixtures build on
 * StoreTest, and a tab is opened either in SetUp or in the test itself. Tests then change the save
 * record, the recipe or chance tables and the wallet directly, because the tabs draw from that
 * shared state. Where a drawn text or button is checked after such a change, ReLoad usually comes
 * first. Presses go through the rows' own button methods, and their effect is read back from the
 * record, the balance and the widgets.
 */
#include <algorithm>
#include <memory>
#include <string>
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "mainscreen/CharactorBookPopupWindow.h"
#include "mainscreen/RelicsCharactorPopupWindow.h"
#include "save/LegendHeroInfoData.h"
#include "save/OrvantaInfoData.h"
#include "save/QuestInfoData.h"
#include "store/StoreCommon.h"
#include "store/StoreFixture.h"
#include "store/StoreGiftBoxItemContentController.h"
#include "store/StoreHeroContentController.h"
#include "store/StoreIllustratedBookContentController.h"
#include "store/StoreLegendHeroContentController.h"
#include "store/StoreMapContentController.h"
#include "store/StoreLegendItemContentController.h"
#include "store/StorePetContentController.h"

using storetest::StoreTest;

namespace {

// Quest indexes into record->questList whose clearing opens heroes. Entry h is also the quest
// named on the lock of row h, although the row opens by how many of the six are cleared, not by
// its own quest.
const int kHeroQuests[6] = {3, 8, 12, 15, 24, 28};

// Opens the legend hero tab for each test and gives short access to the save data and the row of
// one hero. Hero and Row take the same index 0 to 5, so a change made through Hero(h) is checked
// on Row(h).
class HeroTabTest : public StoreTest {
protected:
    void SetUp() override {
        // The base goes first: Open, hub and record, used from here on, all come from it.
        StoreTest::SetUp();
        tab = Open<StoreLegendHeroContentController>(StoreName::LegendHero);
        // A fatal assertion in SetUp keeps the test body from running, so the tests may use tab
        // and rows 0 to 5 without checking them again.
        ASSERT_NE(tab, nullptr);
        ASSERT_EQ(tab->list.size(), 6u);
    }
    // Writes only the record. A test that reads drawn texts or buttons has to call ReLoad
    // afterwards.
    void Clear(int _quest) { record->questList[static_cast<size_t>(_quest)]->isClear = true; }
    LegendHeroInfoData& Hero(int _h) { return *record->legendHeroList[static_cast<size_t>(_h)]; }
    StoreLegendHeroContent& Row(int _h) { return *tab->list[static_cast<size_t>(_h)]; }
    // Sets the balance to this amount rather than adding to it, so a test can state the exact sum
    // a purchase starts from.
    void Stone(long long _v) { hub->SetGoldDiaStone(ItemKind::Stone, engine::BigInt(_v)); }
    StoreLegendHeroContentController* tab = nullptr;
};

TEST_F(HeroTabTest, RowsOpenByTheCountOfClearedHeroQuests) {
    // The round for 0 clears nothing and expects six locked rows. Later rounds keep the earlier
    // clears, so round 2 has quests 28 and 24 cleared and expects rows 0 and 1 open.
    for (int cleared = 0; cleared <= 6; ++cleared) {
        SCOPED_TRACE(cleared);
        if (cleared > 0)
            Clear(kHeroQuests[6 - cleared]); // cleared from the last quest down: which ones does not matter
        // Clear has touched only the record; the lock texts follow once the tab is redrawn.
        tab->ReLoad();
        for (int h = 0; h < 6; ++h) {
            EXPECT_EQ(Row(h).IsLoadAble(), h < cleared) << h;
            EXPECT_EQ(Row(h).LockBtnText->gameObject()->activeSelf(), h >= cleared) << h;
        }
    }
}

TEST_F(HeroTabTest, TwoClearedQuestsOpenTheFirstTwoHeroesAndTheOthersNameTheirQuestsAsTheMapDoes) {
    // Neither quest is the first in kHeroQuests, yet rows 0 and 1 must open, since two clears
    // count as two whichever quests they are.
    Clear(8);
    Clear(24);
    tab->ReLoad();
    EXPECT_EQ(Row(0).TitleName->text, hub->GetLocalLegendHeroStringData(0).word1);
    EXPECT_TRUE(Row(1).mainBuyBtn->gameObject()->activeSelf());
    // The lock texts are copied before the map tab is opened, so the comparison below does not
    // depend on what happens to the hero rows after the tab change.
    std::string locks[6];
    for (int h = 2; h < 6; ++h) {
        EXPECT_EQ(Row(h).TitleName->text, "??????");
        EXPECT_FALSE(Row(h).mainBuyBtn->gameObject()->activeSelf());
        EXPECT_FALSE(Row(h).BuyAble());
        locks[h] = Row(h).LockBtnText->text;
    }
    // the lock reads as the quest's tile on the map: its era, then its stage
    auto* map = Open<StoreMapContentController>(StoreName::Map);
    ASSERT_NE(map, nullptr);
    for (int h = 2; h < 6; ++h) {
        const StoreMapContent* tile = nullptr;
        // The tile is searched by its quest index, because a position in the map's list need not
        // equal the quest number. Empty entries are skipped.
        for (const auto& r : map->list)
            if (r && r->Idx == kHeroQuests[h]) tile = r.get();
        ASSERT_NE(tile, nullptr) << h;
        // Era names start at string 7, so a tile with StageOrvanta 0 takes string 7 and one with 1
        // takes string 8. The stage part is taken from the tile's own text, which ties the two
        // tabs to the same wording.
        const std::string named = hub->GetLocalStringData(7 + tile->StageOrvanta).word + " " + tile->stageText->text;
        EXPECT_EQ(locks[h], named + "\r\n" + store::LocalText(141)) << h;
    }
    // The stage is not the quest index: quest 15 is stage 13 of its era. An index outside the
    // quests gives -1.
    EXPECT_EQ(StoreMapContentController::QuestStage(15), 13);
    EXPECT_EQ(StoreMapContentController::QuestStage(99), -1);
}

TEST_F(HeroTabTest, PricesComeFromTheHeroTable) {
    const int buy[6] = {2500, 2500, 25000, 75000, 250000, 500000};
    for (int h = 0; h < 6; ++h)
        EXPECT_EQ(Row(h).GetBuyPrice(), buy[h]) << h;
    // Level-up prices grow by a factor that differs between heroes. Hero 0 goes up by 1.25 a
    // level: 500, 625, then 781.25, which shows as 781. Hero 2 goes up by 1.35: 5000, then 6750.
    const struct {
        int hero, level;
        long long price;
    } ups[] = {{0, 0, 500}, {0, 1, 625}, {0, 2, 781}, {2, 0, 5000}, {2, 1, 6750}, {4, 1, 77500}, {5, 0, 50000}};
    for (const auto& u : ups) {
        // No ReLoad follows, so GetUpgradePrice has to work from the level in the record and not
        // from anything drawn earlier.
        Hero(u.hero).level = u.level;
        EXPECT_EQ(Row(u.hero).GetUpgradePrice(), engine::BigInt(u.price)) << u.hero << " at " << u.level;
    }
}

TEST_F(HeroTabTest, BuyingFillsTheSlotsAndLevelsRaiseTheBattleTime) {
    for (int q : kHeroQuests)
        Clear(q);
    tab->ReLoad();
    // short of stone: nothing bought, the short-of-currency question
    Stone(100);
    // 100 stone against a price of 2500: the row is open and the hero not owned, so the balance is
    // the only thing that stops this press.
    Row(0).ButtonDownBuy();
    EXPECT_FALSE(Hero(0).isBuy);
    EXPECT_TRUE(ShortOfCurrencyShown());
    CloseMessage();

    // Enough for all three purchases, which cost 30000 together and leave 970000. The failed press
    // above must have taken nothing and counted nothing.
    Stone(1000000);
    Row(0).ButtonDownBuy();
    Row(1).ButtonDownBuy();
    // Buying also puts the hero to work: the first goes to slot 1 (useLegnedHeroNum), the second
    // to slot 2 (useLegnedHero2Num).
    EXPECT_EQ(record->useLegnedHeroNum, 0);
    EXPECT_EQ(record->useLegnedHero2Num, 1);
    Row(2).ButtonDownBuy();
    EXPECT_EQ(record->useLegnedHeroNum, 2) << "both slots filled: the new hero takes slot 1";
    EXPECT_EQ(record->useLegnedHero2Num, 1);
    // Hero 2 pushed hero 0 out of slot 1. Hero 0 stays owned but is no longer in use, and its row
    // now shows the notice while the row of the hero in use does not.
    EXPECT_TRUE(Hero(0).isBuy);
    EXPECT_FALSE(Hero(0).isUse);
    EXPECT_TRUE(Row(0).noticeImage->gameObject()->activeSelf());
    EXPECT_FALSE(Row(2).noticeImage->gameObject()->activeSelf());
    EXPECT_EQ(record->accLegendHeroBuy, 3);
    EXPECT_EQ(Balance(ItemKind::Stone), engine::BigInt(1000000 - 2500 - 2500 - 25000));
    // a second buy of an owned hero does nothing
    Row(2).ButtonDownBuy();
    EXPECT_EQ(record->accLegendHeroBuy, 3);

    // Levels are stored from 0 and shown from 1, so a freshly bought hero reads as level 1.
    EXPECT_EQ(Row(2).timerBtnLvText->text, store::LocalText(120) + ".1");
    EXPECT_EQ(Row(2).timerBtnTimeText->text, "30" + store::LocalText(51));
    // The upgrade button shows the present time followed by the time after the next level in red.
    // For hero 2 a level adds 2.5 seconds, from 30 to 32.5.
    EXPECT_NE(Row(2).mainUpgradeBtnPerformanceText->text.find("30" + store::LocalText(51) + "><color=red>32.5"),
              std::string::npos);
    // One level-up moves the stored level from 0 to 1, the shown level from 1 to 2, and the time
    // to the 32.5 promised on the button. The row redraws itself here, as the test calls no
    // ReLoad.
    Row(2).ButtonDownUpgrade();
    EXPECT_EQ(Hero(2).level, 1);
    EXPECT_EQ(Row(2).timerBtnLvText->text, store::LocalText(120) + ".2");
    EXPECT_EQ(Row(2).timerBtnTimeText->text, "32.5" + store::LocalText(51));
    // not owned: no level-up
    Row(3).ButtonDownUpgrade();
    EXPECT_EQ(Hero(3).level, 0);
}

TEST_F(HeroTabTest, SwapPressesAlternateBetweenTheSlots) {
    for (int q : kHeroQuests)
        Clear(q);
    // Ownership is written straight into the record instead of buying, because a purchase would
    // already fill the slots and this test needs both empty.
    Hero(0).isBuy = true;
    Hero(1).isBuy = true;
    tab->ReLoad();
    // The sequence below depends on where the toggle starts. From false, the first press serves
    // slot 1.
    ASSERT_FALSE(hub->summonHeroSwap);
    Row(0).ButtonDownSwapHero();
    EXPECT_EQ(record->useLegnedHeroNum, 0);
    EXPECT_TRUE(Hero(0).isUse);
    // the toggle moves on to slot 2, where hero 0 may not go while it sits in slot 1
    Row(0).ButtonDownSwapHero();
    // The refused press still uses up its turn: the flag is back at its starting value, so the
    // next press serves slot 1 again. Slot 2 stays at -1, the value for an empty slot.
    EXPECT_FALSE(hub->summonHeroSwap);
    EXPECT_EQ(record->useLegnedHero2Num, -1);
    Row(1).ButtonDownSwapHero(); // toggle to slot 1: hero 1 replaces hero 0
    EXPECT_EQ(record->useLegnedHeroNum, 1);
    EXPECT_FALSE(Hero(0).isUse);
    // Hero 0 was refused slot 2 while it held slot 1. Now that hero 1 has replaced it there, the
    // same press is accepted, and the row's button text changes to that of a hero in use.
    Row(0).ButtonDownSwapHero(); // slot 2
    EXPECT_EQ(record->useLegnedHero2Num, 0);
    EXPECT_EQ(Row(0).swapBtnText->text, store::LocalText(144));
    // a hero not owned never moves
    Row(4).ButtonDownSwapHero();
    EXPECT_NE(record->useLegnedHeroNum, 4);
    EXPECT_NE(record->useLegnedHero2Num, 4);
}

TEST_F(HeroTabTest, TheBadgeWantsAnOpenRowThePlayerCanPay) {
    // Plenty of stone, so the locks alone keep the badge dark.
    Stone(1000000);
    EXPECT_FALSE(tab->BuyAbleList()) << "every row locked";
    // One cleared quest opens row 0, whose hero costs 2500. BuyAbleList is asked without a ReLoad,
    // so it must see the record as it stands now.
    Clear(3);
    EXPECT_TRUE(tab->BuyAbleList());
    // One stone below the cheapest price, which pins the limit exactly.
    Stone(2499);
    EXPECT_FALSE(tab->BuyAbleList());
    Hero(0).isBuy = true;
    EXPECT_TRUE(tab->BuyAbleList()) << "the level-up (500) is within reach";
    // The same hero and balance lit the badge a moment ago; only the screen has changed, and
    // during a battle the badge stays off.
    hub->stageCurrent = StageCurrent::PlayBattle;
    EXPECT_FALSE(tab->BuyAbleList());
}

// Opens the relic tab with its announcement redirected into shown, so a test can check which
// relics were announced, and in what order, without the popup. Chances replaces the random table
// when a test needs a certain outcome.
class RelicTabTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        tab = Open<StoreLegendItemContentController>(StoreName::LegendItem);
        ASSERT_NE(tab, nullptr);
        // Stands in for the popup that would announce the relic; it receives the relic's index.
        tab->viewNewRelic = [this](int _k) { shown.push_back(_k); };
    }
    // One row of every chance in _percent.
    void Chances(std::vector<float> _percent) {
        // Builds a whole new table and hands it to the hub, so no row of an earlier one remains.
        // Despite the parameter's name the values are fractions: 1 makes a relic certain and 0.25
        // gives it a quarter.
        auto table = std::make_shared<RelicGetPercent>();
        for (size_t i = 0; i < _percent.size(); ++i)
            table->list.push_back({static_cast<int>(i), "relic" + std::to_string(i), _percent[i]});
        hub->relicGetPercent = table;
    }
    // Relics share itemHaveList with other items and begin at entry 20, so relic 2 is entry 22.
    // The reference lets tests set a count as well as read it.
    int& Owned(int _k) { return record->itemHaveList[static_cast<size_t>(20 + _k)]; }
    StoreLegendItemContentController* tab = nullptr;
    std::vector<int> shown;
};

TEST_F(RelicTabTest, PriceGrowsEverySecondDrawAndTheFirstIsFree) {
    // A fresh record holds one free draw. While it lasts the price is 0 and the label shows the
    // free text instead of an amount.
    EXPECT_EQ(record->tutorialFreeRelicCount, 1);
    EXPECT_EQ(tab->GetPrice(), engine::BigInt(0));
    EXPECT_EQ(tab->priceText->text, store::FreeLabel(1));
    record->tutorialFreeRelicCount = 0;
    // Two draws share a price, and the figures match a growth of 1.95 per pair, cut to a whole
    // number at each step: 50, 97, 189, 368, 717, 1398. Draws 10 and 11 are five steps up, and
    // draw 20 is ten steps up at 39407.
    const struct {
        int draws;
        long long price;
    } table[] = {{0, 50}, {1, 50}, {2, 97}, {3, 97}, {4, 189}, {10, 1398}, {11, 1398}, {20, 39407}};
    for (const auto& t : table) {
        record->getLegendItemNum = t.draws;
        EXPECT_EQ(tab->GetPrice(), engine::BigInt(t.price)) << t.draws;
    }
}

TEST_F(RelicTabTest, DrawsPayAnnounceAndCount) {
    // Relic 2 holds the whole chance, so the expected results below do not depend on the random
    // numbers.
    Chances({0, 0, 1});
    // With an empty wallet the first draw can succeed only because it is free.
    hub->SetGoldDiaStone(ItemKind::Stone, engine::BigInt(0));
    tab->GetNewItem(); // the free draw
    EXPECT_EQ(shown, std::vector<int>{2});
    EXPECT_EQ(Owned(2), 1);
    EXPECT_EQ(record->tutorialFreeRelicCount, 0);
    // The free draw counts towards the price as well. One draw is made, which still belongs to the
    // first price pair, so the label now shows 50.
    EXPECT_EQ(record->getLegendItemNum, 1);
    EXPECT_EQ(record->achievementsList[5], 1);
    EXPECT_EQ(tab->priceText->text, store::ShortPrice(engine::BigInt(50)));
    EXPECT_EQ(tab->list[2]->itemNum->text, "1");
    EXPECT_EQ(tab->list[2]->mainImg->sprite, tab->list[2]->activeItem);
    EXPECT_EQ(tab->list[0]->itemNum->text, "0");
    // short of stone: no relic
    tab->GetNewItem();
    EXPECT_EQ(Owned(2), 1);
    EXPECT_TRUE(ShortOfCurrencyShown());
    CloseMessage();
    // Exactly the next two prices: the second draw costs 50 and the third 97. A refused draw that
    // had raised the count would have shifted them.
    hub->SetGoldDiaStone(ItemKind::Stone, engine::BigInt(147));
    tab->GetNewItem();
    tab->GetNewItem();
    EXPECT_EQ(Owned(2), 3);
    EXPECT_EQ(Balance(ItemKind::Stone), engine::BigInt(0)) << "50, then 97";
    // One free and two paid draws were announced; the refused one was not.
    EXPECT_EQ(shown.size(), 3u);
}

TEST_F(RelicTabTest, ARelicAtItsCapIsRefusedBeforePaying) {
    Chances({1});
    record->tutorialFreeRelicCount = 0;
    hub->SetGoldDiaStone(ItemKind::Stone, engine::BigInt(1000));
    // 9999 is the most a relic can reach. Relic 0 is the only row of the table, so the draw must
    // land on it and be turned down.
    Owned(0) = 9999;
    tab->GetNewItem();
    // A refused draw leaves no trace: the stone is kept, the draw count that drives the price
    // stays put, and nothing is announced.
    EXPECT_EQ(Balance(ItemKind::Stone), engine::BigInt(1000));
    EXPECT_EQ(record->getLegendItemNum, 0);
    EXPECT_TRUE(shown.empty());
}

TEST_F(RelicTabTest, ThePickWalksTheChancesAndFallsBackToTheLastRow) {
    // sums 0.25, 0.5, 0.75, 1: the rows split [0, 1) in quarters
    Chances({0.25f, 0.25f, 0.25f, 0.25f});
    int seen[4] = {};
    // A fixed seed gives the same 400 picks in each run. About 100 per row are expected, and the
    // bound of 50 leaves wide room for chance.
    engine::Random::InitState(7);
    for (int i = 0; i < 400; ++i) {
        const int k = hub->GetCalRelicNum(4);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 4);
        ++seen[k];
    }
    for (int k = 0; k < 4; ++k)
        EXPECT_GT(seen[k], 50) << k;
    // fractions that leave r uncovered give the last row asked for
    Chances({0, 0, 0});
    // The argument is the number of rows to consider. With no chance to hit, the last considered
    // row wins: index 2 of three, index 1 of two.
    EXPECT_EQ(hub->GetCalRelicNum(3), 2);
    EXPECT_EQ(hub->GetCalRelicNum(2), 1);
    // more rows asked for than the table holds: the table's last row
    EXPECT_EQ(hub->GetCalRelicNum(40), 2);
}

TEST_F(RelicTabTest, TheTabDrawsOnlyAmongItsRelics) {
    // a table longer than the relic list never draws past the last relic
    std::vector<float> chances(30, 0.0f);
    // The whole chance lies on row 25, beyond the tab's 20 relics. The tab considers rows 0 to 19,
    // finds nothing there and falls back to row 19.
    chances[25] = 1;
    Chances(chances);
    EXPECT_EQ(tab->mLegendItemNum, 20);
    tab->GetNewItem();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], 19);
    EXPECT_EQ(Owned(19), 1);
}

// Gives the special unit tests a recipe table with round numbers, so costs can be worked out by
// hand. The tab is opened in the tests because the units made beforehand decide how its rows are
// ordered.
class SpecialTabTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // every Stone kind's recipe: three units of the kind below, 50 dia and 5 stone, growing by _rate a level
        Recipes(0);
    }
    void Recipes(int _rate) {
        // One recipe for each of the 24 Stone kinds, all alike except for their index. A tab that
        // is already open needs a ReLoad to show a replaced table.
        auto table = std::make_shared<CombineCharactorData>();
        for (int k = 0; k < 24; ++k)
            table->list.push_back({k, k, 3, 50, 5, _rate});
        hub->combineCharactorData = table;
    }
    void Made(int _kind) { Kind(_kind)->isMade = true; }
};

TEST_F(SpecialTabTest, AvailableSpecialsListHighestFirstThenTheLockedOnes) {
    // A special row becomes available once the kind just below it is made: 9 opens kind 10 and 13
    // opens kind 14.
    Made(9);
    Made(13);
    auto* tab = Open<StoreHeroContentController>(StoreName::Hero);
    ASSERT_EQ(tab->mSpecialListNum, 8);
    // The available kinds 14 and 10 come first, then the locked ones from 23 down to 16. Both
    // groups run from the highest kind to the lowest.
    const int expected[8] = {14, 10, 23, 22, 21, 20, 18, 16};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(tab->list[i]->mCharactorDataInIdx, expected[i]) << i;
        // Only the two available rows at the top show their button.
        EXPECT_EQ(tab->list[i]->mButton->gameObject()->activeSelf(), i < 2) << i;
    }
    EXPECT_EQ(tab->list[2]->TitleName->text, "??????");
    EXPECT_EQ(tab->list[0]->TitleName->text, hub->GetLocalCharactorStringData(Orvanta::Stone, 14).word);
    // the pet tab shows the same rows and never lights a badge
    auto* pets = Open<StorePetContentController>(StoreName::Pet);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(pets->list[i]->mCharactorDataInIdx, expected[i]) << i;
    // Ten units of kind 9 cover the three that the recipe for kind 10 asks for, and both
    // currencies are plentiful. The hero tab therefore lights its badge, which makes the pet tab's
    // refusal meaningful.
    Kind(9)->num = 10;
    hub->SetGoldDiaStone(ItemKind::Dia, engine::BigInt(100000));
    hub->SetGoldDiaStone(ItemKind::Stone, engine::BigInt(100000));
    EXPECT_TRUE(tab->BuyAbleList());
    EXPECT_FALSE(pets->BuyAbleList());
}

TEST_F(SpecialTabTest, CostsGrowWithTheLowerKindsLevel) {
    Made(9);
    auto* tab = Open<StoreHeroContentController>(StoreName::Hero);
    // With a rate of 1 the cost doubles per level of the lower kind. Kind 9 at level 2 gives 50 x
    // 2 x 2 = 200 dia and 5 x 2 x 2 = 20 stone, while the number of units stays at 3.
    Recipes(1);
    Kind(9)->upgrade = 2;
    tab->ReLoad();
    StoreSpecialContent& row = *tab->list[0];
    ASSERT_EQ(row.mCharactorDataInIdx, 10);
    ASSERT_TRUE(row.data);
    EXPECT_FLOAT_EQ(row.DiaCost(), 200);
    EXPECT_FLOAT_EQ(row.StoneCost(), 20);
    // the recipe count stands by its unit icon as a bare number, like the two costs
    EXPECT_EQ(row.charactorText->text, "3");
    EXPECT_EQ(row.diaText->text, "200");
    // short of units: the merge is refused and nothing changes
    Kind(9)->num = 1;
    hub->SetGoldDiaStone(ItemKind::Dia, engine::BigInt(100000));
    row.ButtonDown();
    EXPECT_EQ(Kind(9)->num, 1);
    EXPECT_EQ(Balance(ItemKind::Dia), engine::BigInt(100000));
}

TEST_F(StoreTest, ThePictureBookFollowsTheErasAndItsNews) {
    auto* tab = Open<StoreIllustratedBookContentController>(StoreName::IllustratedBook);
    // The book lists all eras in one row of indexes: 24 Stone, 28 Middle Ages and 32 Modern kinds.
    ASSERT_EQ(tab->list.size(), 84u);
    std::vector<int> opened;
    // Replaces the popup with a recorder, so the press on a picture can be checked by the index it
    // passes on.
    tab->viewNewChactor = [&](int _i) { opened.push_back(_i); };
    Kind(0)->isMade = true;
    // Kind 6 of the Middle Ages stands at book index 24 + 6 = 30. It is made here before its era
    // is reached, to show that a made kind alone does not open its picture.
    auto middle = hub->GetOrvantaCharactorList(6, Orvanta::MiddleAges);
    middle->isMade = true;
    tab->ReLoad();
    EXPECT_TRUE(tab->list[0]->mButton->interactable);
    EXPECT_FALSE(tab->list[1]->mButton->interactable);
    EXPECT_EQ(tab->list[30]->mOrvanta, Orvanta::MiddleAges);
    EXPECT_EQ(tab->list[30]->mRealIdx, 6);
    EXPECT_FALSE(tab->list[30]->mButton->interactable) << "the era is not reached";
    // Upgrading the first era opens the second, and the kind made earlier becomes viewable after
    // the redraw.
    record->orvantaList[0]->isUpgrade = true;
    tab->ReLoad();
    EXPECT_TRUE(tab->list[30]->mButton->interactable);
    EXPECT_EQ(tab->list[83]->mOrvanta, Orvanta::Modern);
    EXPECT_EQ(tab->list[83]->mRealIdx, 31);
    tab->list[30]->ButtonDown();
    // The press hands over the book index 30, not the kind's index 6 within its era.
    EXPECT_EQ(opened, std::vector<int>{30});

    // news lights the badge on the main screen only; showing the book puts it out
    record->viewIllustratedBook = true;
    EXPECT_TRUE(tab->BuyAbleList());
    hub->stageCurrent = StageCurrent::PlayBattle;
    EXPECT_FALSE(tab->BuyAbleList());
    hub->stageCurrent = StageCurrent::PlayMain;
    // Another tab is opened in between, so that the second Open shows the book anew and clears the
    // flag.
    Open<StoreGiftBoxItemContentController>(StoreName::GiftBox);
    Open<StoreIllustratedBookContentController>(StoreName::IllustratedBook);
    EXPECT_FALSE(record->viewIllustratedBook);
}

TEST_F(StoreTest, BookIndexesMapToTheirErasAndStopAtTheLast) {
    // The starting values differ from the first expected pair (Stone, 0), so BookEntry has to
    // write both outputs to pass.
    Orvanta era = Orvanta::Modern;
    int kind = -1;
    // The first and last index of each era. A kind is the book index less the eras before it: 51 -
    // 24 = 27, and 83 - 52 = 31.
    const struct {
        int idx;
        Orvanta era;
        int kind;
    } cases[] = {{0, Orvanta::Stone, 0},        {23, Orvanta::Stone, 23}, {24, Orvanta::MiddleAges, 0},
                 {51, Orvanta::MiddleAges, 27}, {52, Orvanta::Modern, 0}, {83, Orvanta::Modern, 31}};
    for (const auto& c : cases) {
        ASSERT_TRUE(CharactorBookPopupWindow::BookEntry(c.idx, era, kind)) << c.idx;
        EXPECT_EQ(era, c.era) << c.idx;
        EXPECT_EQ(kind, c.kind) << c.idx;
    }
    EXPECT_FALSE(CharactorBookPopupWindow::BookEntry(84, era, kind));
    EXPECT_FALSE(CharactorBookPopupWindow::BookEntry(-1, era, kind));
    auto* popup = engine::GameObject::FindObjectOfType<CharactorBookPopupWindow>(true);
    ASSERT_NE(popup, nullptr);
    // An index past the end must leave the popup closed. The valid index 24 that follows shows
    // that the same popup does open.
    popup->ViewNewChactor(84);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    popup->ViewNewChactor(24);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->shownIdx(), 24);
    // The name is read only after the picture object appears, because the popup shows its picture
    // later than its frame.
    ASSERT_TRUE(RunUntil([&] { return popup->charactorObject->activeSelf(); }, 60));
    EXPECT_EQ(popup->charactorText->text, hub->GetLocalCharactorStringData(Orvanta::MiddleAges, 0).word);
}

TEST_F(StoreTest, EachGiftPaysOnceAcrossRestarts) {
    auto* tab = Open<StoreGiftBoxItemContentController>(StoreName::GiftBox);
    ASSERT_EQ(tab->list.size(), 9u);
    EXPECT_TRUE(tab->BuyAbleList());
    // Both balances start at zero, so at the end they equal the sum of the gifts.
    hub->SetGoldDiaStone(ItemKind::Dia, engine::BigInt(0));
    hub->SetGoldDiaStone(ItemKind::Stone, engine::BigInt(0));
    long long dia = 0;
    for (int g = 0; g < 9; ++g) {
        StoreGiftBoxItemContent& row = *tab->list[g];
        const auto gift = static_cast<GiftBoxList>(g);
        EXPECT_EQ(row.BtnRewardImg->sprite,
                  StoreGiftBoxItemContent::IsStoneReward(gift) ? tab->stoneSprite : tab->diaSprite);
        // Pressed twice on purpose: the second press must pay nothing, or the totals below would
        // be too high.
        row.ButtonDown();
        row.ButtonDown();
        if (!StoreGiftBoxItemContent::IsStoneReward(gift)) dia += StoreGiftBoxItemContent::GetRewardAmount(gift);
        EXPECT_EQ(row.mButtonText->text, store::LocalText(152));
        EXPECT_FALSE(row.mButton->interactable);
    }
    // A fixed total, needed because the balance check alone compares the payout with amounts from
    // the same GetRewardAmount.
    EXPECT_EQ(dia, 5500);
    EXPECT_EQ(Balance(ItemKind::Dia), engine::BigInt(dia));
    EXPECT_EQ(Balance(ItemKind::Stone), engine::BigInt(500));
    EXPECT_FALSE(tab->BuyAbleList());

    // after a save and a restart every gift stays claimed
    record->Save();
    // Wiping the list in memory imitates a restart. The claimed states can then only come back
    // through Load.
    record->giftBoxList.assign(record->giftBoxList.size(), 0);
    record->Load();
    for (int g = 0; g < 9; ++g)
        EXPECT_EQ(record->giftBoxList[static_cast<size_t>(g)], static_cast<int>(GiftBoxState::AlreadyReward)) << g;
    // The claim must also hold for a press after loading, not just in the stored list.
    tab->list[0]->ButtonDown();
    EXPECT_EQ(Balance(ItemKind::Dia), engine::BigInt(dia));
}

TEST_F(StoreTest, PopupsGrowOpenThenFadeTheirPictureIn) {
    auto* popup = hub->playStateManager->relicsCharactorPopupWindow.get();
    ASSERT_NE(popup, nullptr);
    engine::Transform* frame = popup->rootTr->gameObject()->transform();
    // Cleared first, so the true value checked below can only come from ViewNewChactor.
    record->viewIllustratedBook = false;
    popup->ViewNewChactor(3);
    EXPECT_TRUE(record->viewIllustratedBook) << "a new kind is news for the book at once";
    // the frame grows from nothing while the picture waits; the picture comes once the 0.125 s are over
    float lowest = 1;
    // Time is taken from the engine's clock, which advances with RunFrame, not from the wall
    // clock.
    const double start = engine::Time::time;
    // Runs until the picture appears, but for at most 30 frames. The scale is noted before each
    // frame, so lowest also catches the state right after the call.
    for (int i = 0; i < 30 && !popup->charactorObject->activeSelf(); ++i) {
        lowest = std::min(lowest, frame->localScale().y);
        engine::Application::RunFrame();
    }
    const double grownAt = engine::Time::time - start;
    // Tells apart the two ways out of the loop: if the frames ran out first, the checks that
    // follow would mean nothing.
    ASSERT_TRUE(popup->charactorObject->activeSelf());
    // The frame was seen at under a fifth of its height, so it really grew and did not appear at
    // full size. Its end scale is checked with a small tolerance.
    EXPECT_LT(lowest, 0.2f);
    EXPECT_GE(grownAt, 0.125f);
    EXPECT_NEAR(frame->localScale().y, 1.0f, 0.02f);
    EXPECT_LT(popup->charactorImg->color.a, 0.5f) << "the picture fades in after the frame";
    ASSERT_TRUE(RunUntil([&] { return popup->charactorImg->color.a >= 0.999f; }, 10));
    EXPECT_EQ(popup->shownIdx(), 3);
    // the picture at its own size
    const engine::SpritePtr unit = popup->charactorImg->sprite;
    ASSERT_TRUE(unit);
    EXPECT_FLOAT_EQ(popup->charactorImg->rectTransform()->sizeDelta.x, static_cast<float>(unit->width));
    EXPECT_FLOAT_EQ(popup->charactorImg->rectTransform()->sizeDelta.y, static_cast<float>(unit->height));
    EXPECT_LE(unit->width, PicturePopupWindow::kPictureSize) << "painted for the frame's picture place";

    // a relic announcement does not touch the book's news nor stop the unit's; hiding collapses the frame again
    record->viewIllustratedBook = false;
    popup->ViewNewRelic(4);
    ASSERT_TRUE(RunUntil([&] { return popup->relicObject->activeSelf(); }, 30));
    EXPECT_TRUE(popup->charactorObject->activeSelf());
    EXPECT_EQ(popup->shownIdx(), 3);
    EXPECT_FLOAT_EQ(popup->relicImg->rectTransform()->sizeDelta.x, static_cast<float>(popup->relicImg->sprite->width));
    // Relic names start at string 317, so relic 4 reads string 321.
    EXPECT_EQ(popup->relicText->text, hub->GetLocalStringData(317 + 4).word);
    EXPECT_FALSE(record->viewIllustratedBook);
    popup->Close();
    // Closing brings the height back to 0, from where the next opening can grow again.
    EXPECT_FLOAT_EQ(frame->localScale().y, 0.0f);
    EXPECT_FALSE(popup->relicObject->activeSelf());
}

} // namespace
