/*
 * Tests the store window around its tabs: opening and closing, menu entries, the two ways of
 * enlarging it, the tutorial step cleared on hiding, and a full purchase by tap that is saved and
 * loaded. Window changes may take effect over several frames, so the tests advance the application
 * before they measure positions or sizes. Layout is read from the rect transforms, and saved
 * choices from the record. The last test replaces direct handler calls with scripted taps, which
 * go through the event system as a player's would.
 */
#include "engine/core/Application.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/HeadsUpDisplay.h"
#include "shell/LocalText.h"
#include "store/ItemStoreMaxAction.h"
#include "store/StoreCommon.h"
#include "store/StoreFixture.h"
#include "store/StoreRuneStoneContentController.h"
#include "store/StoreTopMenuContentController.h"
#include "store/StoreUpgradeContentController.h"

using engine::GameObject;
using engine::ScriptedInput;
using storetest::StoreTest;

namespace {

// Returns null both for a missing object and for one without a rect transform; callers have to
// check.
engine::RectTransform* Rect(const char* _name) {
    GameObject* o = GameObject::Find(_name);
    return o ? o->GetComponent<engine::RectTransform>() : nullptr;
}

TEST_F(StoreTest, OpeningNoTabShowsTheWindowWithEveryEntryUnselected) {
    store->OpenStore(StoreName::NULL_);
    EXPECT_TRUE(store->gameObject()->activeSelf());
    // Store names without a tab give null and are skipped.
    for (int i = 0; i < kStoreNameCount; ++i)
        if (StoreTabController* t = store->Tab(static_cast<StoreName>(i))) EXPECT_FALSE(t->rootObject->activeSelf());
    for (const auto& e : store->storeTopMenuContentController->list)
        EXPECT_NE(e->backGround->sprite, store->storeTopMenuContentController->backgroundSelectImg);
    // A real tab must still open normally when the window is already showing none.
    store->OpenStore(StoreName::RuneStone);
    EXPECT_TRUE(store->Tab(StoreName::RuneStone)->rootObject->activeSelf());
    EXPECT_EQ(store->selectStoreName, StoreName::RuneStone);
}

// The level, rune and map tabs make their rows on their first Init (their first showing, or a badge's first
// question), in the face the scene's texts were given; captions that pick their own face keep it.
TEST_F(StoreTest, ManyRowedTabsMakeTheirRowsOnFirstInitInTheScenesFace) {
    ASSERT_TRUE(hub->uiManager);
    // Both fonts get the same key, so it does not matter which of the two a text uses. This has to
    // happen before Init, because the rows take their face when they are made.
    hub->uiManager->baminFont = hub->uiManager->bagicFont = "jp";
    hub->ChangeFont();
    int checked = 0;
    for (StoreName name : {StoreName::Upgrade, StoreName::RuneStone, StoreName::Map}) {
        StoreTabController* tab = store->Tab(name);
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(tab->content);
        engine::Transform* rows = tab->content->gameObject()->transform();
        // A tab that something else has already set up cannot show its first Init. The final check
        // on the counter makes sure at least one tab was really tested.
        if (tab->initialised()) continue;
        ++checked;
        EXPECT_EQ(rows->childCount(), 0);
        tab->Init();
        EXPECT_GT(rows->childCount(), 0);
        int texts = 0;
        for (const engine::Text* t : tab->content->gameObject()->GetComponentsInChildren<engine::Text>(true)) {
            // Texts with a LocalText component choose their own face and are left out.
            if (t->gameObject()->GetComponent<LocalText>()) continue;
            ++texts;
            EXPECT_EQ(t->fontKey, "jp") << t->gameObject()->name;
        }
        // Without this the font check would also pass for rows that hold no plain text.
        EXPECT_GT(texts, 0);
        const int made = rows->childCount();
        // A second Init must leave the row count alone; otherwise each later opening would add
        // another set of rows.
        tab->Init();
        EXPECT_EQ(rows->childCount(), made);
    }
    EXPECT_GT(checked, 0);
}

// Each menu entry keeps its caption clear of its badge: both inside the entry, the caption left of the badge.
TEST_F(StoreTest, TabCaptionsStandBesideTheirBadges) {
    // Enough coins to give a badge something to report, which the check for lit badges at the end
    // relies on.
    SetCoin(1'000'000'000);
    store->DownButton(StoreName::Upgrade);
    engine::Application::RunFrame();
    int captions = 0, lit = 0;
    for (const auto& e : store->storeTopMenuContentController->list) {
        ASSERT_TRUE(e && e->badge);
        auto* entry = e->gameObject()->GetComponent<engine::RectTransform>();
        auto* badge = e->badge->gameObject()->GetComponent<engine::RectTransform>();
        // Positions are taken as offsets from the middle of the entry, with each rectangle centred
        // on its own position, so an edge is the position plus or minus half the size. A badge 20
        // wide at x = 60 spans 50 to 70.
        const float halfW = entry->sizeDelta.x / 2, halfH = entry->sizeDelta.y / 2;
        const float badgeLeft = badge->anchoredPosition.x - badge->sizeDelta.x / 2;
        EXPECT_LE(badge->anchoredPosition.x + badge->sizeDelta.x / 2, halfW) << e->gameObject()->name;
        EXPECT_LE(badge->anchoredPosition.y + badge->sizeDelta.y / 2, halfH) << e->gameObject()->name;
        if (e->badge->gameObject()->activeSelf()) ++lit;
        // An entry may have no caption. The count after the loop keeps this skip from emptying the
        // test.
        if (!e->label) continue;
        auto* label = e->label->gameObject()->GetComponent<engine::RectTransform>();
        EXPECT_GE(label->anchoredPosition.x - label->sizeDelta.x / 2, -halfW) << e->gameObject()->name;
        EXPECT_LT(label->anchoredPosition.x + label->sizeDelta.x / 2, badgeLeft) << e->gameObject()->name;
        ++captions;
    }
    EXPECT_GT(captions, 10);
    EXPECT_GT(lit, 0);
}

// One press of this toggle changes the tab area's height and position, the menu's position and the
// saved flag together, and a second press must restore each of them exactly.
TEST_F(StoreTest, TheWideScreenToggleSwitchesBothHeightsAndSavesThem) {
    store->DownButton(StoreName::Upgrade);
    engine::Application::RunFrame();
    auto* area = Rect("StoreTabArea");
    auto* menu = Rect("StoreMainRect");
    ASSERT_TRUE(area && menu);
    EXPECT_FALSE(store->expandBtn->gameObject()->activeSelf()) << "at 16:9 only one toggle shows";
    auto* toggle = GameObject::Find("StoreMaxSizeBtn")->GetComponent<ItemStoreMaxAction>();
    EXPECT_EQ(area->sizeDelta.y, 278);
    toggle->ButtonDown();
    EXPECT_TRUE(record->isItemShopMaxSize);
    EXPECT_EQ(area->sizeDelta.y, 460);
    EXPECT_EQ(area->anchoredPosition.y, -70);
    EXPECT_EQ(menu->anchoredPosition.x, -3200);
    toggle->ButtonDown();
    EXPECT_FALSE(record->isItemShopMaxSize);
    EXPECT_EQ(area->sizeDelta.y, 278);
    EXPECT_EQ(area->anchoredPosition.y, -255);
    EXPECT_EQ(menu->anchoredPosition.x, 0);
}

TEST_F(StoreTest, TheSlidingExpandGrowsTheOpenTabAndIgnoresPressesWhileItSlides) {
    store->DownButton(StoreName::Upgrade);
    engine::Application::RunFrame();
    StoreTabController* tab = store->Tab(StoreName::Upgrade);
    // A copy of the size before growing, since the live value changes below.
    const engine::Vector2 normal = tab->viewPortRectTr->sizeDelta;
    auto* rt = store->gameObject()->GetComponent<engine::RectTransform>();
    store->ButtonDownExpandWindow();
    // Three frames are enough to start the slide but not to finish it.
    engine::Application::RunFrames(3);
    store->ButtonDownExpandWindow(); // during the slide: nothing
    // Had the second press counted, the flag would have been switched back to false.
    EXPECT_TRUE(record->isItemShopMaxSize);
    EXPECT_LT(rt->anchoredPosition.y, 0) << "the grown window slides up from below";
    // Long enough for the slide to end; until isExpandAniReady is true again, presses are ignored.
    engine::Application::RunFrames(60);
    EXPECT_TRUE(store->isExpandAniReady);
    EXPECT_EQ(rt->anchoredPosition.y, 0);
    EXPECT_EQ(tab->viewPortRectTr->sizeDelta.y, normal.y + 130);
    store->ButtonDownExpandWindow();
    engine::Application::RunFrames(60);
    EXPECT_FALSE(record->isItemShopMaxSize);
    EXPECT_EQ(tab->viewPortRectTr->sizeDelta.y, normal.y);
    EXPECT_EQ(rt->anchoredPosition.y, 0);

    // a tab that does not grow keeps its size; the flag still toggles
    store->OpenStore(StoreName::Map);
    store->ButtonDownExpandWindow();
    engine::Application::RunFrames(60);
    EXPECT_TRUE(record->isItemShopMaxSize);
    EXPECT_EQ(tab->viewPortRectTr->sizeDelta.y, normal.y);
}

TEST_F(StoreTest, HidingTheWindowClearsTheTutorialStepItServes) {
    // Progress flags copied into the record, followed by the tutorial step that hiding the window
    // should complete in that state.
    struct Case {
        bool battle, upgrade, orvatna, item, windowOpen, rune;
        int step;
    } cases[] = {
        {true, false, false, false, false, false, 2},
        {true, true, false, false, false, false, 3},
        {true, true, true, false, false, false, 3},
        {true, true, true, true, true, false, 3},
    };
    for (const Case& c : cases) {
        // All six flags are written for each case, so nothing carries over from the one before.
        record->tutorialBattleStart = c.battle;
        record->tutorialMainUpgrade = c.upgrade;
        record->tutorialMainOrvatna = c.orvatna;
        record->tutorialMainItem = c.item;
        record->tutorialMainOrvatnaWindowOpen = c.windowOpen;
        record->tutorialMainRuneStoneStart = c.rune;
        // The step before the expected one is tried too: hiding must clear tutorialNext for the
        // matching step and leave it set for the other.
        for (int step : {c.step - 1, c.step}) {
            // Hide closed the window in the previous round, so it is opened again each time.
            store->OpenStore(StoreName::NULL_);
            hub->tutorialNext = true;
            hub->tutoriaCurIdx = step;
            store->Hide();
            EXPECT_EQ(hub->tutorialNext, step != c.step) << "step " << step;
        }
    }
    // a step flag that is not set stays as it is
    store->OpenStore(StoreName::NULL_);
    hub->tutorialNext = false;
    store->Hide();
    EXPECT_FALSE(hub->tutorialNext);
}

// A player taps the store open from the main screen, buys a soldier level and a rune, closes the store and
// finds both after a restart.
TEST_F(StoreTest, PurchasesByTapSurviveARestart) {
    // Begins with a fresh event system and an empty script, so no input from an earlier test can
    // reach these taps.
    engine::EventSystem::Reset();
    engine::Input::Uninstall();
    engine::EventSystem::Install();
    ScriptedInput::Clear();
    // At a stored 99 the first rune slot is open, and buying one level gives 100.
    Kind(0)->upgrade = 99;
    SetCoin(1'000'000);
    // the soldier button opens after the first battle; it comes up at its next test
    record->tutorialBattleStart = true;
    // The button does not appear in the same frame as the flag, so frames are run until it is
    // active, up to the limit of 120.
    ASSERT_TRUE(RunUntil(
        [] {
            engine::GameObject* b = engine::GameObject::Find("SoldierStoreBtn");
            return b && b->activeInHierarchy();
        },
        120));
    // The waits give each tap time to take effect before the next one looks for its target by
    // name.
    ASSERT_TRUE(ScriptedInput::Load("tapname SoldierStoreBtn\nwait 3\ntapname UpgradeRow0Buy\nwait 3\n"
                                    "tapname StoreMenu1\nwait 3\ntapname RuneRow0Buy\nwait 3\n"
                                    "tapname StoreCloseBtn\nwait 3\n"));
    ASSERT_TRUE(RunUntil([] { return ScriptedInput::IsFinished(); }, 200));
    EXPECT_FALSE(store->gameObject()->activeSelf());
    EXPECT_EQ(Kind(0)->upgrade, 100);
    EXPECT_EQ(Kind(0)->highRuneStoneNum, 1);
    // the rune tab, opened after the level was bought in the soldier tab, shows that level
    EXPECT_EQ(store->TabOf<StoreRuneStoneContentController>(StoreName::RuneStone)->list[0]->Level->text,
              store::LocalText(10) + ".101");

    // the record is saved at the next scene change or quit, then read back by the next run
    record->Save();
    // A separate object is loaded, so the values below come from the saved data and not from the
    // record in memory.
    SavePlayerData again;
    again.Load();
    ASSERT_FALSE(again.charactorStoneList.empty());
    EXPECT_EQ(again.charactorStoneList[0]->upgrade, 100);
    EXPECT_EQ(again.charactorStoneList[0]->highRuneStoneNum, 1);
    EXPECT_TRUE(again.charactorStoneList[0]->runeStone[0]);
    // A new player has two free levels. One is left, so the soldier level was paid with a freebie,
    // and that use was saved as well.
    EXPECT_EQ(again.tutorialFreeUpgradeCount, 1);
    // Input state is shared by the whole program, so it is cleared for the tests that follow.
    ScriptedInput::Clear();
    engine::EventSystem::Reset();
}

} // namespace
