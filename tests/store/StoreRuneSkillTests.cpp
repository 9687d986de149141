/*
 * Checks the rune tab and the skill item tab, whose purchases depend on more than a price: rune
 * slots open at soldier levels, item prices follow upgrades and completed eras, and some items are
 * paid for by watching a video. The tests write the record, refresh the row, call its handler and
 * read back counts, sockets and balances. Skill item tests share a fixture that installs a simple
 * price table before opening the tab, so expected prices can be worked out by hand. Damaged stored
 * numbers are tried too.
 */
#include <string>
#include "engine/ui/Text.h"
#include "save/OrvantaInfoData.h"
#include "save/SKillItemInfoData.h"
#include "save/SocketSKillItemInfoData.h"
#include "store/StoreCommon.h"
#include "store/StoreFixture.h"
#include "store/StoreRuneStoneContentController.h"
#include "store/StoreSkillItemContentController.h"

using storetest::StoreTest;

namespace {

// The gate function is tested alone first, then through the row. Runes sell strictly in slot
// order, and highRuneStoneNum is both the number owned and the index of the next slot to sell.
TEST_F(StoreTest, RuneSlotsOpenAtTheirLevelsAndSellInOrder) {
    struct Gate {
        // The stored level at which the slot opens. Players see one more: slot 0 opens at a stored
        // 99 and its caption says 100.
        int slot, opensAt;
    } gates[] = {{0, 99}, {1, 199}, {2, 299}, {3, 399}, {4, 499}, {5, 649}, {6, 749}, {7, 998}};
    auto kind = Kind(0);
    for (const Gate& g : gates) {
        SCOPED_TRACE(g.slot);
        // Testing one level below and the level itself pins the gate exactly.
        kind->upgrade = g.opensAt - 1;
        EXPECT_FALSE(StoreRuneStoneContent::OpenNewRuneStoneAble(0, g.slot));
        kind->upgrade = g.opensAt;
        EXPECT_TRUE(StoreRuneStoneContent::OpenNewRuneStoneAble(0, g.slot));
    }
    // The loop has left the level at 998, where the eight real slots are open, so index 8 is
    // refused for being out of range.
    EXPECT_FALSE(StoreRuneStoneContent::OpenNewRuneStoneAble(0, 8));

    auto* tab = Open<StoreRuneStoneContentController>(StoreName::RuneStone);
    StoreRuneStoneContent* row = tab->list[0].get();
    // With no stone, the first rune can only be had through the tutorial freebie.
    hub->SetGoldDiaStone(ItemKind::Stone, engine::BigInt(0));
    // slot 0 closed at 98 with the level that opens it, open at 99
    kind->upgrade = 98;
    tab->ReLoad();
    EXPECT_EQ(row->runeTextList[0]->text, store::LocalText(10) + ".100");
    row->ButtonDown();
    EXPECT_EQ(kind->highRuneStoneNum, 0) << "a closed slot sells nothing";
    kind->upgrade = 99;
    tab->ReLoad();
    EXPECT_EQ(row->mButtonText->text, store::FreeLabel(1));
    row->ButtonDown();
    EXPECT_EQ(kind->highRuneStoneNum, 1);
    EXPECT_TRUE(kind->runeStone[0]);
    EXPECT_EQ(record->tutorialFreeRuneCount, 0);
    EXPECT_EQ(row->mButtonText->text, store::ShortPrice(engine::BigInt(row->GetPrice())));
    const auto prices = hub->GetCharactorUpgradeData(0, hub->GetOrvanta());
    ASSERT_TRUE(prices);
    // One rune is owned, so the next price comes from the second column.
    EXPECT_EQ(row->GetPrice(), prices->runeStoneUpgradePrice2);
    // slot 1 is not open at 99: nothing bought, nothing charged
    hub->SetGoldDiaStone(ItemKind::Stone, engine::BigInt(100000));
    // The player can pay, but slot 1 needs a stored 199, so the gate alone must stop the sale.
    row->ButtonDown();
    EXPECT_EQ(kind->highRuneStoneNum, 1);
    EXPECT_EQ(Balance(ItemKind::Stone), engine::BigInt(100000));
    kind->upgrade = 199;
    tab->ReLoad();
    row->ButtonDown();
    EXPECT_EQ(kind->highRuneStoneNum, 2);
    EXPECT_EQ(Balance(ItemKind::Stone), engine::BigInt(100000 - prices->runeStoneUpgradePrice2));

    // a damaged count prices the next rune with the last column and opens nothing
    kind->highRuneStoneNum = 12;
    EXPECT_EQ(row->GetPrice(), prices->runeStoneUpgradePrice10);
    // At the highest gate level no slot is closed by level, so the refusal comes from the count
    // being out of range.
    kind->upgrade = 998;
    tab->ReLoad();
    row->ButtonDown();
    EXPECT_EQ(kind->highRuneStoneNum, 12);
    // Eight is the full set: the row shows its finished caption and has nothing left to offer.
    kind->highRuneStoneNum = 8;
    tab->ReLoad();
    EXPECT_EQ(row->mButtonText->text, store::LocalText(42));
    EXPECT_FALSE(row->mButton->interactable);
    EXPECT_FALSE(row->BuyAble());
}

class SkillTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // one coin price per item, growing 10 % a level
        auto table = std::make_shared<SlotItemData>();
        // Item k costs 100 * (k + 1) coins before growth, so the seventh item, index 6, starts at
        // 700.
        for (int k = 0; k < 12; ++k)
            table->list.push_back({k, "item", 100 * (k + 1), 0.1f});
        // Must come before the tab is opened, so that its rows price themselves from this table.
        hub->slotItemData = table;
        tab = Open<StoreSkillItemContentController>(StoreName::SkillItem);
        ASSERT_NE(tab, nullptr);
    }
    // The numeric value of the item kind is also its row in the tab and its entry in the record's
    // item list.
    StoreSkillItemContent* Row(UseItemKind _k) { return tab->list[static_cast<size_t>(_k)].get(); }
    int Count(UseItemKind _k) { return record->itemUseList[static_cast<size_t>(_k)]->num; }
    StoreSkillItemContentController* tab = nullptr;
};

TEST_F(SkillTest, ItemPricesGrowWithTheGlobalUpgradeAndTheCompletedEras) {
    StoreSkillItemContent* row = Row(UseItemKind::DeathBall);
    // Level 3 means two growth steps, as level 1 is the base: 700, then 770, then 847.
    record->charactorBattleDeathBallPowerUp = 3;
    row->PriceCal();
    // 700 grown twice by 10 %
    EXPECT_EQ(row->mUpgradePriceStone, engine::BigInt(847));
    record->orvantaList[0]->isUpgrade = true;
    row->PriceCal();
    EXPECT_EQ(row->mUpgradePriceStone, engine::BigInt(847 * 3));
    // The era factors multiply: the first gives 3 and the second a further 6, so 847 becomes 2541
    // and then 15246.
    record->orvantaList[1]->isUpgrade = true;
    row->PriceCal();
    EXPECT_EQ(row->mUpgradePriceStone, engine::BigInt(847 * 18));
    EXPECT_TRUE(row->mUpgradePriceDia.IsZero());

    // x10 and x100 charge ten and a hundred single prices
    for (int n : {1, 10, 100}) {
        SCOPED_TRACE(n);
        // Refilled each round, so every size is checked against the same known balance.
        SetCoin(1'000'000'000);
        const int before = Count(UseItemKind::DeathBall);
        row->ButtonDown(n);
        EXPECT_EQ(Count(UseItemKind::DeathBall), before + n);
        EXPECT_EQ(Balance(ItemKind::Coin), engine::BigInt(1'000'000'000) - row->mUpgradePriceStone * engine::BigInt(n));
    }
    // near the 9999 cap nothing is paid for what could not be received
    record->itemUseList[static_cast<size_t>(UseItemKind::DeathBall)]->num = 9950;
    SetCoin(1'000'000'000);
    // 9950 + 100 = 10050 would pass 9999, so the whole bundle is refused instead of being cut to
    // 49. Ten more still fit and give 9960.
    row->ButtonDown(100);
    EXPECT_EQ(Count(UseItemKind::DeathBall), 9950);
    EXPECT_EQ(Balance(ItemKind::Coin), engine::BigInt(1'000'000'000));
    EXPECT_FALSE(row->SetViewButton10_And100(100));
    row->ButtonDown(10);
    EXPECT_EQ(Count(UseItemKind::DeathBall), 9960);
}

TEST_F(SkillTest, TheFreeShieldAndTooFewCoins) {
    StoreSkillItemContent* shield = Row(UseItemKind::Sheild);
    EXPECT_EQ(shield->buttonBuyText2->text, store::FreeLabel(1));
    SetCoin(0);
    shield->ButtonDown(1);
    EXPECT_EQ(Count(UseItemKind::Sheild), 1);
    EXPECT_EQ(record->tutorialFreeSheildCount, 0);
    // The freebie is gone and there are no coins, so this press must report a shortage and leave
    // the count at 1.
    shield->ButtonDown(1);
    EXPECT_EQ(Count(UseItemKind::Sheild), 1);
    EXPECT_TRUE(ShortOfCurrencyShown());
}

TEST_F(SkillTest, EquipFillsTheLowestFreeSocketAndShieldsConflict) {
    auto& sockets = record->socketItemSkillList;
    // A skillNum of -1 marks an empty socket. Clearing them all makes the lowest free one
    // predictable.
    for (auto& s : sockets)
        s->skillNum = -1;
    Row(UseItemKind::Potion25)->ButtonDownSkillEquip();
    EXPECT_EQ(sockets[0]->skillNum, 0);
    EXPECT_TRUE(record->itemUseList[0]->currentUsing);
    EXPECT_EQ(Row(UseItemKind::Potion25)->equipBtnText->text, store::LocalText(56));
    Row(UseItemKind::Potion25)->ButtonDownSkillEquip();
    EXPECT_EQ(sockets[1]->skillNum, -1) << "an equipped item is not equipped twice";
    Row(UseItemKind::Sheild)->ButtonDownSkillEquip();
    EXPECT_EQ(sockets[1]->skillNum, static_cast<int>(UseItemKind::Sheild));

    // the shield potion conflicts with a shield in any socket, usable or not
    sockets[1]->isUseAble = false;
    Row(UseItemKind::SheildPotion)->ButtonDownSkillEquip();
    // The helper named for currency shortages also reports this message.
    EXPECT_TRUE(ShortOfCurrencyShown()) << "the shield message opens";
    for (auto& s : sockets)
        EXPECT_NE(s->skillNum, static_cast<int>(UseItemKind::SheildPotion));
    CloseMessage();

    // unequipping frees the socket; the next item takes the lowest free usable one
    tab->skillSocektList[0]->ButtonDown();
    EXPECT_EQ(sockets[0]->skillNum, -1);
    EXPECT_FALSE(record->itemUseList[0]->currentUsing);
    Row(UseItemKind::Ice)->ButtonDownSkillEquip();
    EXPECT_EQ(sockets[0]->skillNum, static_cast<int>(UseItemKind::Ice));

    // a stored item number outside the list draws a clamped picture instead of reading past it
    sockets[0]->skillNum = 40;
    tab->ReLoad();
    EXPECT_EQ(tab->skillSocektList[0]->mainImg->sprite, tab->skillSpriteBtnList.back());
}

TEST_F(SkillTest, VideoRowsSpendTheirCountOnlyWhenAVideoStartsAndStopAtZero) {
    int shown = 0;
    bool plays = true;
    // Holds the reward callback, so the test decides when a video has been watched to the end.
    std::function<void()> pending;
    // The replacement refers to local variables of this test, so it has to be taken out again
    // before they go out of scope.
    store::RewardVideo() = {[&](const engine::Component*, std::function<void()> _pay, std::function<void()> _started) {
        ++shown;
        pending = std::move(_pay);
        // The started callback is what uses up the allowance. Leaving it out imitates a network
        // that has nothing to play.
        if (plays) _started();
    }};
    StoreSkillItemContent* fire = Row(UseItemKind::Fire);
    EXPECT_TRUE(fire->IsAdsItem());
    // no network can show a video: the count stays
    plays = false;
    const int32_t allowance = record->freeItemSkill1Count;
    fire->ButtonDown(1);
    EXPECT_EQ(record->freeItemSkill1Count, allowance);
    plays = true;
    // The failed attempt also left a callback and raised the counter. Both are cleared, so the
    // loop cannot pass on leftovers.
    pending = nullptr;
    shown = 0;
    for (int i = 0; i < 5; ++i) {
        fire->ButtonDown(1);
        ASSERT_TRUE(pending);
        // Finishing the video delivers the item; starting it has already lowered the allowance.
        pending();
        pending = nullptr;
    }
    EXPECT_EQ(shown, 5);
    EXPECT_EQ(Count(UseItemKind::Fire), 5);
    EXPECT_EQ(record->freeItemSkill1Count, 0);
    fire->ButtonDown(1);
    // The counter stays at 5, so with the allowance at zero no further video is even requested.
    EXPECT_EQ(shown, 5);
    EXPECT_TRUE(ShortOfCurrencyShown()) << "the message with local text 272 opens";
    EXPECT_FALSE(fire->SetViewButton10_And100(10));
    store::RewardVideo() = store::GameVideoFront();
}

} // namespace
