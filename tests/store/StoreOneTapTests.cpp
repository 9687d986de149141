/*
 * Guards against purchases that run twice for one tap. A tab can be set up early, when a menu
 * badge asks what it sells, and again when the player opens it; a click handler added both times
 * would buy and charge double. The fixture recreates that early setup with the window hidden, then
 * the tests open the tabs. One test counts the listeners on each button, the other presses real
 * buttons and compares stock, levels and balances before and after.
 */
#include <functional>
#include <string>
#include "engine/ui/Button.h"
#include "mainscreen/NoticeNewCheck.h"
#include "save/SKillItemInfoData.h"
#include "store/StoreBagicItemContentController.h"
#include "store/StoreInAppBoxContent.h"
#include "store/StoreInAppContent.h"
#include "store/StoreOrvantaContentController.h"
#include "store/StoreRuneStoneContentController.h"
#include "store/StoreSkillItemContentController.h"
#include "store/StoreUpgradeContentController.h"
#include "store/StoreFixture.h"

using storetest::StoreTest;

namespace {

engine::BigInt B(long long _v) { return engine::BigInt(_v); }

// The main screen after its badges have asked what each tab can buy: the window is still hidden, so the tabs
// were set up then, and are set up again when the player first opens them.
class OneTapTest : public StoreTest {
protected:
    // The order matters: badges first, then the remaining tabs, all while the window is hidden.
    // Opening a tab before this would skip the early setup that the tests depend on.
    void SetUp() override {
        StoreTest::SetUp();
        ASSERT_FALSE(store->gameObject()->activeSelf());
        // The true argument includes inactive objects, which is needed as the store window is
        // hidden.
        for (NoticeNewCheck* badge : engine::GameObject::FindObjectsOfType<NoticeNewCheck>(true))
            badge->Cal();
        ASSERT_TRUE(store->Tab(StoreName::Upgrade)->initialised()) << "the soldier badge looked its tab up";
        // a badge stops at the first tab with something to buy; set every other hidden tab up the same way
        for (int n = 0; n < kStoreNameCount; ++n)
            if (StoreTabController* t = store->Tab(static_cast<StoreName>(n)); t && !t->initialised()) t->Init();
        SpendTutorialBonuses();
        // A billion of each currency, so no purchase in these tests fails for lack of money.
        for (ItemKind k : {ItemKind::Coin, ItemKind::Dia, ItemKind::Stone})
            hub->SetGoldDiaStone(k, B(1'000'000'000));
    }
    int Count(UseItemKind _k) { return record->itemUseList[static_cast<size_t>(_k)]->num; }
    // A tap on the button: what its click handlers do, once.
    static void Tap(engine::Button* _b) {
        // A failed ASSERT leaves only Tap and not the calling test, which goes on and reports its
        // own mismatches too.
        ASSERT_NE(_b, nullptr);
        ASSERT_TRUE(_b->IsInteractable()) << _b->gameObject()->name;
        _b->Press();
        // One frame lets work that was put off by the press finish before the caller looks at the
        // result.
        engine::Application::RunFrame();
    }
};

TEST_F(OneTapTest, EveryButtonOfEveryTabRunsOneHandlerPerTap) {
    for (int n = 0; n < kStoreNameCount; ++n) {
        StoreTabController* tab = store->Tab(static_cast<StoreName>(n));
        if (!tab) continue;
        // This is the second setup for a tab the fixture has prepared, so a handler added twice
        // would now be counted as 2.
        store->DownButton(static_cast<StoreName>(n));
        engine::Application::RunFrame();
        // Inactive buttons are included, such as bulk buttons not yet on show. A button with no
        // handler passes, since the limit is at most one.
        for (engine::Button* b : tab->gameObject()->GetComponentsInChildren<engine::Button>(true))
            EXPECT_LE(b->onClick.listenerCount(), 1) << "tab " << n << ": " << b->gameObject()->name;
    }
}

TEST_F(OneTapTest, OneTapInEachSellingTabBuysOnceAndChargesOnce) {
    // Small Potion: one more, one price
    auto* items = Open<StoreSkillItemContentController>(StoreName::SkillItem);
    StoreSkillItemContent* potion = items->list[static_cast<size_t>(UseItemKind::Potion25)].get();
    const int potions = Count(UseItemKind::Potion25);
    // Balances and prices are copied before the tap, because the purchase changes the first and
    // may change the second.
    const engine::BigInt coin = Balance(ItemKind::Coin), dia = Balance(ItemKind::Dia);
    const engine::BigInt potionCoin = potion->mUpgradePriceStone, potionDia = potion->mUpgradePriceDia;
    // If both prices were zero, the balance checks below would hold even for a purchase that
    // charged nothing.
    ASSERT_GT(potionCoin + potionDia, B(0));
    Tap(potion->mButton.get());
    EXPECT_EQ(Count(UseItemKind::Potion25), potions + 1);
    EXPECT_EQ(Balance(ItemKind::Coin), coin - potionCoin);
    EXPECT_EQ(Balance(ItemKind::Dia), dia - potionDia);

    // the tutorial's free shield: one shield, nothing charged
    record->tutorialFreeSheildCount = 1;
    StoreSkillItemContent* shield = items->list[static_cast<size_t>(UseItemKind::Sheild)].get();
    // The freebie was granted after the tab had opened, so the row must be refreshed before it is
    // tapped.
    items->ReLoad();
    const int shields = Count(UseItemKind::Sheild);
    // Read again, because the potion may have used coins since the first reading.
    const engine::BigInt coinNow = Balance(ItemKind::Coin);
    Tap(shield->mButton.get());
    EXPECT_EQ(Count(UseItemKind::Sheild), shields + 1);
    EXPECT_EQ(Balance(ItemKind::Coin), coinNow);
    EXPECT_EQ(record->tutorialFreeSheildCount, 0);

    // the level tabs: one level for one price
    struct Level {
        const char* name;
        // Functions and not values, since level and price have to be read at the moment of each
        // check; a stored value would be stale after earlier purchases.
        std::function<engine::Button*()> button;
        std::function<long long()> level;
        std::function<engine::BigInt()> price;
        ItemKind kind;
    };
    auto* soldiers = Open<StoreUpgradeContentController>(StoreName::Upgrade);
    StoreUpgradeContent* soldier = soldiers->list[0].get();
    // Row pointers are captured by value, so these closures depend on the row staying alive, not
    // on the local variables.
    const Level soldierRow{"soldier", [=] { return soldier->mButton.get(); }, [this] { return Kind(0)->upgrade; },
                           [=] { return soldier->mUpgradePrice; }, ItemKind::Coin};
    // Reads level, price and balance, taps once, then expects one level more and one price less. A
    // handler that ran twice would give level + 2.
    const auto check = [this](const Level& _l) {
        SCOPED_TRACE(_l.name);
        const long long level = _l.level();
        const engine::BigInt price = _l.price(), before = Balance(_l.kind);
        ASSERT_GT(price, B(0));
        Tap(_l.button());
        EXPECT_EQ(_l.level(), level + 1);
        EXPECT_EQ(Balance(_l.kind), before - price);
    };
    check(soldierRow);
    Kind(0)->upgrade = 100; // the runes open at level 100
    // A free rune would leave the stone balance untouched and break the price check.
    record->tutorialFreeRuneCount = 0;
    auto* runes = Open<StoreRuneStoneContentController>(StoreName::RuneStone);
    StoreRuneStoneContent* rune = runes->list[0].get();
    check({"rune", [=] { return rune->mButton.get(); }, [this] { return Kind(0)->highRuneStoneNum; },
           [=] { return rune->mUpgradePrice; }, ItemKind::Stone});
    auto* eras = Open<StoreOrvantaContentController>(StoreName::Orvanta);
    StoreOrvantaContent* era = eras->list[0].get();
    check({"era", [=] { return era->mButton.get(); },
           [this] { return static_cast<long long>(hub->GetOrvantaUpgradeAmount(StoreOrvantaContentType{0})); },
           [=] { return era->mUpgradePrice; }, StoreOrvantaContent::Currency(0)});
    // a global upgrade (fixed prices of 30 dia and 4 stone) takes dia and stone together
    auto table = std::make_shared<ItemUpgradeData>();
    // Put in place before the tab is opened below, so its row carries these prices.
    for (int k = 0; k < 16; ++k)
        table->list.push_back({k, "row", 1, 1, 0, 30, 0, 4, 0});
    hub->itemUpgradeData = table;
    auto* globals = Open<StoreBagicItemContentController>(StoreName::Item);
    StoreBagicItemContent* global = globals->list[3].get();
    const engine::BigInt gDia = global->mUpgradePriceDia, gStone = global->mUpgradePriceStone;
    const engine::BigInt diaNow = Balance(ItemKind::Dia), stoneNow = Balance(ItemKind::Stone);
    const int globalLevel = record->charactorAllHpUp;
    Tap(global->mButton.get());
    EXPECT_EQ(record->charactorAllHpUp, globalLevel + 1);
    EXPECT_EQ(Balance(ItemKind::Dia), diaNow - gDia);
    EXPECT_EQ(Balance(ItemKind::Stone), stoneNow - gStone);

    // the packs pay once per tap
    auto* packs = Open<StoreInApp1ContentController>(StoreName::InApp1);
    StoreInApp1Content* pack = packs->list[1].get();
    // The pack's payment is its base amount plus its bonus, and is read before the tap.
    const engine::BigInt pays = pack->GetPriceDia() + pack->GetPriceDiaBonus(), diaBefore = Balance(ItemKind::Dia);
    Tap(pack->buyBtn.get());
    EXPECT_EQ(Balance(ItemKind::Dia), diaBefore + pays);
    auto* sets = Open<StoreInApp4ContentController>(StoreName::InApp4);
    const int deathBalls = Count(UseItemKind::DeathBall);
    Tap(sets->list[1]->buyBtn.get());
    // This set contains ten death balls, so a doubled handler would show as 20.
    EXPECT_EQ(Count(UseItemKind::DeathBall), deathBalls + 10);
}

} // namespace
