/*
 * Runs the main screen's controllers inside a booted hub and checks soldier stock, merging, fever,
 * texts and mode launches, often through tables of cases. Tests enter the screen first, then
 * overwrite the hub's records and upgrade tables, then call a controller or feed mouse input and
 * let frames pass. The hub holds the state they share, so a loop over cases has to set again each
 * value that the previous case may have changed. Results are read back from the hub's records, the
 * widgets' texts or the units found in the scene.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Fonts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/flow/FlowFixture.h"
#include "mainscreen/CaptionFit.h"
#include "mainscreen/PlayStateManager.h"
#include "mainscreen/UIManager.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"
#include "objects/PickingObject.h"
#include "save/CharactorInfoData.h"
#include "save/OrvantaInfoData.h"
#include "objects/Guage.h"
#include "shell/ExceptionWindow.h"
#include "shell/LoadingManager.h"
#include "shell/RandJumpDestroyFever.h"

using engine::GameObject;
using flowtest::FlowTest;

namespace {

// Positions of the era store's rows in OrvantaUpgradeData's list, for use with SetStoreValue.
constexpr int kCapRow = 0, kBarracksRow = 1, kSpeedRow = 2;

// Shared helpers for arranging and reading the hub's state. They reach the hub's managers through
// live pointers, so they need a screen entered before them.
class MainScreenControllerTest : public FlowTest {
protected:
    // Entered twice: the first load boots the hub, which finds the display's widgets by the scene state.
    DataManager* EnterMain() {
        Enter("PlayMainState", StageCurrent::PlayMain);
        DataManager* hub = Enter("PlayMainState", StageCurrent::PlayMain);
        hub->gamePlaying = true;
        // Launchers refuse to start a battle while this is false; the launcher test clears it to
        // show that.
        hub->serverTimeInit = true;
        return hub;
    }
    static PlayStateManager* Play() { return Hub()->playStateManager.get(); }
    // The cast gives null when the hub holds some other kind of UI manager, which HudTexts checks
    // for before using it.
    static UIManager* Ui() { return dynamic_cast<UIManager*>(Hub()->uiManager.get()); }
    static std::shared_ptr<OrvantaInfoData> Era() { return Hub()->GetOrvantaCurData(); }
    // Fixes one era-store row of the current tables to a value at every level.
    static void SetStoreValue(int _row, float _value) {
        // Works on a copy and then swaps the pointer, so the table object loaded before is not
        // itself edited.
        auto table = std::make_shared<OrvantaUpgradeData>(*Hub()->orvantaUpgradeData);
        ASSERT_GT(static_cast<int>(table->list.size()), _row);
        table->list[_row].defaultNum = _value;
        // With no increase per level, the value holds whatever level the era record has reached.
        table->list[_row].upgradeIncraseAmount = 0;
        Hub()->orvantaUpgradeData = table;
    }
    // Capacities as the era store and the always-owned features give them (each adds 10).
    static void SetUnitCap(int _cap) { SetStoreValue(kCapRow, static_cast<float>(_cap - 10)); }
    // The stored number may go below zero: a capacity of 5 is written as -5, and the added 10
    // brings it back to 5.
    static void SetBarracksCap(int _cap) { SetStoreValue(kBarracksRow, static_cast<float>(_cap - 10)); }
    // Changes only the count in the current era's record. No unit appears on the field, which is
    // enough for tests that only look at numbers.
    static void SetOwned(int _kind, int _num) {
        auto rec = Hub()->GetOrvantaCharactorList(_kind, Hub()->GetOrvanta());
        ASSERT_TRUE(rec);
        rec->num = _num;
    }
    // Writes the era record directly, with no limit applied, so tests can also start from a
    // negative stock. Stock() reads it back through the hub.
    static void SetStock(int _n) { Era()->charactorSummonBarracksSummonAbleNum = _n; }
    static int Stock() { return Hub()->GetHaveBarracksCharactor(); }
    static int Owned() { return Hub()->GetHaveCharactor(Hub()->GetOrvanta()); }
    static std::vector<ObjectControllor*> FieldUnits(int _kind) {
        std::vector<ObjectControllor*> out;
        // Hidden units are searched too. Those dying or waiting for destruction are dropped, so a
        // merged soldier is not handed to a tap.
        for (ObjectControllor* u : GameObject::FindObjectsOfType<ObjectControllor>(true))
            if (u->mModelNum == _kind && !u->gameObject()->IsDestroying() && !u->IsDead()) out.push_back(u);
        return out;
    }
    // Spawns _num soldiers of a kind on the field, as the saved roster would, and lets them appear.
    static void Field(int _kind, int _num) {
        // The roster count is set here and the spawns are expected not to add to it: the
        // double-tap test still reads 2 after Field(0, 2).
        SetOwned(_kind, _num);
        for (int i = 0; i < _num; ++i)
            Hub()->objectManager->AddRandPosObject(_kind);
        Frames(40);
    }
    // Tests reckon 60 frames to a second, so Frames(48) stands for 0.8 s and Frames(60 * 3) for
    // three seconds.
    static void Frames(int _n) {
        for (int i = 0; i < _n; ++i)
            engine::Application::RunFrame();
    }
    // A tap (press, then release a frame later) on a unit where it stands now.
    static void TapUnit(ObjectControllor* _u) {
        // The position is taken once, so press and release land on the same point even if the unit
        // walks during the frame between. A world position of (1.5, 2) becomes pixel (150, 200).
        const engine::Vector3 p = _u->transform()->position();
        const engine::Vector2 screen(p.x * 100, p.y * 100);
        engine::Input::FeedMouseDown(screen);
        engine::Application::RunFrame();
        engine::Input::FeedMouseUp(screen);
        engine::Application::RunFrame();
    }
    // Counts a window that does not exist as closed. PopupTitle has no such check and needs the
    // window to be there.
    static bool PopupOpen() { return Play()->exceptionWindow && Play()->exceptionWindow->gameObject()->activeSelf(); }
    static std::string PopupTitle() { return Play()->exceptionWindow->titleText->text; }
    // Expected texts are looked up by key instead of being spelled out, so they follow the
    // language in use.
    static std::string Word(int _key) { return Hub()->GetLocalStringData(_key).word; }
};

// Rows pair a starting stock with the expected one. On a first arrival the stock rises to the
// larger of 5 and a tenth of the capacity, within the capacity: 7 of 120 becomes 12, 3 of 4
// becomes 4, and 20 of 120 stays. Catch-up adds one soldier per whole interval and keeps the rest:
// 25 s at 10 s each give two soldiers and leave 5 s. A stock of -5 counts from zero and ends at 2,
// but -1 with only 5 s saved stays -1.
TEST_F(MainScreenControllerTest, BarracksTopUpOnFirstArrivalAndCatchUp) {
    struct Case {
        int cap, stock;
        float saved, interval;
        bool firstArrival;
        int wantStock;
        float wantSaved;
    } cases[] = {
        {30, 2, 0, 10, true, 5, 0},    {120, 7, 0, 10, true, 12, 0},  {120, 20, 0, 10, true, 20, 0},
        {30, 2, 0, 10, false, 2, 0},   {4, 3, 25, 10, false, 4, 5},   {4, 3, 0, 10, true, 4, 0},
        {30, -5, 25, 10, false, 2, 5}, {30, -1, 5, 10, false, -1, 5},
    };
    DataManager* hub = EnterMain();
    for (const Case& c : cases) {
        SCOPED_TRACE("cap " + std::to_string(c.cap) + " stock " + std::to_string(c.stock));
        SetBarracksCap(c.cap);
        SetStoreValue(kSpeedRow, c.interval);
        SetStock(c.stock);
        hub->savePlayerData->barracksSpawnGugaeTime = c.saved;
        // The flag means the top-up has already happened, hence the negation. It must read true
        // after each case, whichever way it started.
        hub->isFirstFiveUnit = !c.firstArrival;
        // The top-up comes before the catch-up, and the expected numbers are for the two together.
        Play()->FirstArrivalTopUp();
        Play()->CalAddNewBarracksCharactor();
        EXPECT_EQ(Stock(), c.wantStock);
        EXPECT_FLOAT_EQ(hub->savePlayerData->barracksSpawnGugaeTime, c.wantSaved);
        EXPECT_TRUE(hub->isFirstFiveUnit);
    }
}

TEST_F(MainScreenControllerTest, TheBarracksAreToppedUpOnlyOnTheFirstArrivalOfARun) {
    // Entered once and not through EnterMain, so that the very first load has to do the topping
    // up.
    DataManager* hub = Enter("PlayMainState", StageCurrent::PlayMain);
    EXPECT_TRUE(hub->isFirstFiveUnit);
    EXPECT_GE(Stock(), 5);
    EXPECT_EQ(hub->curBuyQuestIdx, -1);
    SetStock(2);
    // With no saved time the catch-up has nothing to add, so a stock still at 2 proves that the
    // second arrival gave no top-up.
    hub->savePlayerData->barracksSpawnGugaeTime = 0;
    EnterMain();
    EXPECT_EQ(Stock(), 2);
}

// An interval of zero cannot divide the saved time. The stock and the 42 saved seconds must both
// come through unchanged.
TEST_F(MainScreenControllerTest, ABarracksIntervalOfZeroNeitherRefillsNorCrashes) {
    DataManager* hub = EnterMain();
    SetBarracksCap(30);
    SetStoreValue(kSpeedRow, 0);
    SetStock(3);
    hub->savePlayerData->barracksSpawnGugaeTime = 42;
    // Capturing starts before the catch-up, because that call's own message is one of the two
    // counted below.
    hubtest::LogCapture log;
    Play()->CalAddNewBarracksCharactor();
    Frames(120);
    EXPECT_EQ(Stock(), 3);
    EXPECT_FLOAT_EQ(hub->savePlayerData->barracksSpawnGugaeTime, 42);
    int dangerous = 0;
    // rfind with position 0 matches only at the start of the line, and the comparison adds 1 or 0
    // to the count.
    for (const std::string& l : log.lines)
        dangerous += l.rfind("[Dangerous] ", 0) == 0;
    // one from the catch-up, one from the gauge's loop, however many frames pass
    EXPECT_EQ(dangerous, 2);
}

// One soldier arrives per 10 s. After 19 s the stock went from 3 to 4, after 22 s to 5, and by 34
// s the gauge has filled again but waits, since the barracks are full.
TEST_F(MainScreenControllerTest, BarracksGaugeFillsToCapacityThenUsesItsFullMarkAtOnce) {
    DataManager* hub = EnterMain();
    SetBarracksCap(5);
    SetUnitCap(40);
    SetStoreValue(kSpeedRow, 10);
    SetStock(3);
    hub->savePlayerData->barracksSpawnGugaeTime = 0;
    // The visible gauge is emptied together with the saved time, so that the first interval starts
    // from nothing.
    Ui()->personDownImg->SetGuage(0);
    Frames(60 * 19);
    EXPECT_EQ(Stock(), 4);
    Frames(60 * 3);
    EXPECT_EQ(Stock(), 5);
    Frames(60 * 12);
    EXPECT_EQ(Stock(), 5);
    EXPECT_TRUE(Ui()->personDownImg->IsMaxGuage());
    EXPECT_EQ(Ui()->personDownText->text, "5 / 5");
    // Taking two soldiers leaves 3, and the waiting full gauge turns into one more on the very
    // next frame, giving 4 without another 10 s.
    hub->AddRandPosInitObject(2);
    EXPECT_EQ(Stock(), 3);
    Frames(1);
    EXPECT_EQ(Stock(), 4);
}

// A press brings the smallest of the free slots, the stock and 4. With 17 of 20 owned and 10 in
// stock, 3 come and 7 remain; with 5 owned and 9 in stock, 4 come and 5 remain. During a fever the
// stock is left alone, so 18 of 20 gains 2 and the stock stays 5.
TEST_F(MainScreenControllerTest, SummonPressTakesFreeSlotsThenStock) {
    struct Case {
        int cap, owned, stock;
        bool fever;
        int wantSummoned, wantStock;
    } cases[] = {
        {20, 17, 10, false, 3, 7}, {20, 10, 1, false, 1, 0}, {20, 10, 0, false, 0, 0}, {20, 20, 9, false, 0, 9},
        {20, 5, 9, false, 4, 5},   {20, 18, 5, true, 2, 5},  {20, 20, 5, true, 0, 5},
    };
    DataManager* hub = EnterMain();
    for (const Case& c : cases) {
        SCOPED_TRACE("owned " + std::to_string(c.owned) + " stock " + std::to_string(c.stock));
        SetUnitCap(c.cap);
        SetOwned(0, c.owned);
        // The other kinds are emptied because earlier presses may have added to them, and they
        // would take up slots and be counted by Owned().
        for (int k = 1; k < hub->GetOrvantaCharactorNum(hub->GetOrvanta()); ++k)
            SetOwned(k, 0);
        SetStock(c.stock);
        hub->feverLetsPartyToNight = c.fever;
        Play()->NewChactor();
        // Read with no frame in between: the roster and the stock have to change during the press
        // itself, before the units appear.
        EXPECT_EQ(Owned() - c.owned, c.wantSummoned);
        EXPECT_EQ(Stock(), c.wantStock);
    }
    hub->feverLetsPartyToNight = false;
}

// No spot receives more than two units: 4 arrive as 2 and 2, 3 as 1 and 2, 2 as 1 and 1. A
// multiset compares the sizes without regard to which batch came first.
TEST_F(MainScreenControllerTest, SummonsComeInBatchesAtOneSpotEach) {
    DataManager* hub = EnterMain();
    SetUnitCap(60);
    struct Case {
        int k;
        std::multiset<int> batches;
    } cases[] = {{4, {2, 2}}, {3, {1, 2}}, {2, {1, 1}}, {1, {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        // The field is cleared first, and the frame after it lets the removal take effect, so only
        // this case's units are grouped.
        for (ObjectControllor* u : GameObject::FindObjectsOfType<ObjectControllor>(true))
            GameObject::Destroy(u->gameObject());
        Frames(1);
        SetStock(10);
        hub->AddRandPosInitObject(c.k);
        // The stock drops at once for the whole summon, while the units themselves get 30 frames
        // to show up.
        EXPECT_EQ(Stock(), 10 - c.k);
        Frames(30);
        // the units of one batch share the spot's height
        std::map<float, int> perSpot;
        // the summon chances decide the kinds
        for (ObjectControllor* u : GameObject::FindObjectsOfType<ObjectControllor>(true))
            if (!u->gameObject()->IsDestroying()) perSpot[u->transform()->position().y] += 1;
        std::multiset<int> batches;
        for (const auto& [y, n] : perSpot)
            batches.insert(n);
        EXPECT_EQ(batches, c.batches);
    }
}

// Takes one pair through a late second tap, a locked kind and a real merge. The order matters: the
// pair has to survive the first two for the last to have something to merge.
TEST_F(MainScreenControllerTest, DoubleTapMergesOnlyWithinItsWindowAndBlocksFor105Seconds) {
    DataManager* hub = EnterMain();
    SetUnitCap(60);
    hub->sortingUnit = true;
    Field(0, 2);
    Field(1, 1);
    // a second tap after 0.8 s opens a new window instead of merging
    std::vector<ObjectControllor*> pair = FieldUnits(0);
    ASSERT_EQ(pair.size(), 2u);
    TapUnit(pair[0]);
    EXPECT_TRUE(hub->pickingObject->on);
    Frames(48);
    TapUnit(pair[0]);
    EXPECT_EQ(hub->GetHaveCharactor(0, Orvanta::Stone), 2);
    EXPECT_TRUE(hub->pickingObject->on);
    // Lets the window opened by the late tap run out, so it cannot join with the taps that follow.
    Frames(60);
    // a kind with one soldier is only picked and dragged
    ObjectControllor* single = FieldUnits(1).front();
    engine::Input::FeedMouseDown(
        engine::Vector2(single->transform()->position().x * 100, single->transform()->position().y * 100));
    engine::Application::RunFrame();
    EXPECT_TRUE(hub->pickingObject->clickCharactor);
    EXPECT_EQ(hub->pickingObject->objectCtrl.get(), single);
    engine::Input::FeedMouseUp(
        engine::Vector2(single->transform()->position().x * 100, single->transform()->position().y * 100));
    engine::Application::RunFrame();
    // This is the second tap on the lone soldier within a short time, and its count must still be
    // 1.
    TapUnit(single);
    EXPECT_EQ(hub->GetHaveCharactor(1, Orvanta::Stone), 1);
    Frames(60);
    // a locked kind opens no window
    hub->SetOrvantaCharactorMargeAble(0, true, Orvanta::Stone);
    TapUnit(FieldUnits(0).front());
    EXPECT_FALSE(hub->pickingObject->on);
    // Passing true locked the kind; false frees it again, which the merge below depends on.
    hub->SetOrvantaCharactorMargeAble(0, false, Orvanta::Stone);
    Frames(60);
    // the real double tap merges, then touches, summons and automatic merges wait 1.05 s
    pair = FieldUnits(0);
    TapUnit(pair[0]);
    TapUnit(pair[1]);
    // Two soldiers of kind 0 become one of kind 1, which joins the one already there: 0 and 2.
    EXPECT_EQ(hub->GetHaveCharactor(0, Orvanta::Stone), 0);
    EXPECT_EQ(hub->GetHaveCharactor(1, Orvanta::Stone), 2);
    EXPECT_FALSE(Play()->mPickAble);
    SetStock(5);
    Play()->AddNewObject();
    EXPECT_EQ(Stock(), 5);
    // Kind 1 now has a pair that an automatic pass could merge, so a count still at 2 shows that
    // the pass was held back.
    Play()->MargeAuto();
    Frames(3);
    EXPECT_EQ(hub->GetHaveCharactor(1, Orvanta::Stone), 2);
    // Together with the 3 frames above this makes 63 frames, which is 1.05 s.
    Frames(60);
    EXPECT_TRUE(Play()->mPickAble);
    Play()->AddNewObject();
    // Only a drop is checked, since one call may bring several soldiers.
    EXPECT_LT(Stock(), 5);
}

// Five of kind 0 give two pairs and one left over, so kind 1 grows from 3 to 5. Kind 1 has pairs
// of its own, but they wait for another pass and kind 2 stays at 0.
TEST_F(MainScreenControllerTest, OneAutomaticPassMergesOnlyTheLowestKind) {
    DataManager* hub = EnterMain();
    SetUnitCap(60);
    Field(0, 5);
    Field(1, 3);
    Play()->MargeAuto();
    EXPECT_FALSE(Play()->mPickAble);
    Frames(90);
    EXPECT_EQ(hub->GetHaveCharactor(0, Orvanta::Stone), 1);
    EXPECT_EQ(hub->GetHaveCharactor(1, Orvanta::Stone), 5);
    EXPECT_EQ(hub->GetHaveCharactor(2, Orvanta::Stone), 0);
    EXPECT_TRUE(Play()->mPickAble);
}

// Each summon on a full count resets it to 0 and draws a new limit from 5 to 8, plus a tenth of
// the upgrade level rounded down. Level 25 adds 2, so the limits run from 7 to 10.
TEST_F(MainScreenControllerTest, FeverLimitGrowsWithTheCapacityUpgrade) {
    DataManager* hub = EnterMain();
    SetUnitCap(200);
    for (int level : {0, 25}) {
        SCOPED_TRACE(level);
        Era()->charactorSummonMaxUp = level;
        std::set<int> limits;
        // The limit is random, so it is drawn 60 times to make both ends of the range practically
        // certain to turn up.
        for (int i = 0; i < 60; ++i) {
            Era()->feverBallCount = 6;
            Era()->feverBallMaxCount = 6;
            // Each round uses up one soldier from the stock, so it is refilled before the next
            // summon.
            SetStock(1);
            hub->AddRandPosInitObject(1);
            EXPECT_EQ(Era()->feverBallCount, 0);
            limits.insert(Era()->feverBallMaxCount);
        }
        EXPECT_EQ(*limits.begin(), 5 + level / 10);
        EXPECT_EQ(*limits.rbegin(), 8 + level / 10);
    }
}

// Two free slots and a stock of 4: the fever must fill the roster to 20 and still leave 4. The
// second half starts another fever and leaves the scene in the middle of it.
TEST_F(MainScreenControllerTest, FeverSummonsFreelyOnceAndLeavingClearsIt) {
    DataManager* hub = EnterMain();
    SetUnitCap(20);
    SetOwned(0, 18);
    SetStock(4);
    // All letters set at once make the set complete, ready for FeverOn.
    Era()->FeverList.fill(true);
    Play()->FeverOn();
    Frames(2);
    EXPECT_TRUE(hub->feverPlaying);
    EXPECT_TRUE(hub->feverLetsPartyToNight);
    // a second start and a letter completing the set again change nothing while it runs
    Play()->FeverOn();
    Play()->CreateRandFever(0, engine::Vector2(5, 3), false, 0, 1, 1);
    Frames(60);
    EXPECT_EQ(Owned(), 20);
    EXPECT_EQ(Stock(), 4);
    EXPECT_TRUE(hub->feverPlaying);
    // after 15 to 20 s the set is spent
    Frames(60 * 21);
    // The 21 s just run exceed the longest fever, so it has ended whatever length was drawn.
    EXPECT_FALSE(hub->feverPlaying);
    EXPECT_FALSE(hub->feverLetsPartyToNight);
    for (bool b : Era()->FeverList)
        EXPECT_FALSE(b);
    for (const auto& img : Play()->feverImgList)
        EXPECT_FALSE(img->enabled());
    // leaving during a fever loses the letters and the flags
    Era()->FeverList.fill(true);
    Play()->FeverOn();
    Frames(5);
    // Without a running fever the checks after the scene change would pass without proving
    // anything.
    ASSERT_TRUE(hub->feverPlaying);
    Hub()->loadingManager->LoadScene("PlayBattleState");
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "PlayBattleState"; }, 900));
    EXPECT_FALSE(hub->feverPlaying);
    EXPECT_FALSE(hub->feverLetsPartyToNight);
    for (bool b : Era()->FeverList)
        EXPECT_FALSE(b);
}

// Checks the formatting helpers with direct calls and the widgets through the hub, whose setter
// updates the coin text without a frame passing.
TEST_F(MainScreenControllerTest, HudTexts) {
    DataManager* hub = EnterMain();
    UIManager* ui = Ui();
    ASSERT_NE(ui, nullptr);
    hub->SetGoldDiaStone(ItemKind::Coin, engine::BigInt(999));
    EXPECT_EQ(ui->coinText->text, "999");
    hub->SetGoldDiaStone(ItemKind::Coin, engine::BigInt(1234));
    EXPECT_NE(ui->coinText->text.find("1.23"), std::string::npos);
    // From 1234 on the number is shortened, and something must stand beside the 1.23 to mark its
    // size.
    EXPECT_NE(ui->coinText->text, "1.23");
    // Levels are passed counting from zero and shown counting from one: 4 reads as 5. The last
    // one, 19 of 20, gets a different word and no number.
    EXPECT_EQ(UIManager::LevelLine(4, 20), Word(10) + ".5");
    EXPECT_EQ(UIManager::LevelLine(19, 20), Word(14));
    EXPECT_EQ(UIManager::LevelLine(1233, 9999), Word(10) + ".1,234");
    EXPECT_EQ(UIManager::CountLine(7, 12345), "7 / 12,345");
    // the era badge takes its picture's own size, which is the size of its place in the band
    ui->UpdateUI();
    ASSERT_TRUE(ui->citizenImg && ui->citizenImg->sprite);
    EXPECT_FLOAT_EQ(ui->citizenImg->rectTransform()->sizeDelta.x, static_cast<float>(ui->citizenImg->sprite->width));
    EXPECT_FLOAT_EQ(ui->citizenImg->rectTransform()->sizeDelta.y, static_cast<float>(ui->citizenImg->sprite->height));
    EXPECT_EQ(ui->citizenImg->sprite->width, 64);

    struct Case {
        GameMode mode;
        int bossNum, questIdx;
        std::string want;
        bool changes;
    } cases[] = {
        {GameMode::Pvp, 0, 0, Word(36), true},
        {GameMode::Boss, 0, 0, Word(38), true},
        {GameMode::Boss, 3, 0, Word(38) + "\r\n3" + Word(139), true},
        {GameMode::Dps, 0, 0, Word(140), true},
        {GameMode::Quest, 0, 2, Word(156) + "\r\n30" + Word(35), true},
        {GameMode::Test, 0, 0, "", false},
    };
    // StageLine returns whether it wrote a line. In Test mode it returns false and leaves the text
    // as it was. In Boss mode the second row appears only once the challenge number is above 0.
    for (const Case& c : cases) {
        hub->gameMode = c.mode;
        hub->bossChallengeNum = c.bossNum;
        hub->curBuyQuestIdx = c.questIdx;
        std::string line;
        EXPECT_EQ(UIManager::StageLine(line), c.changes);
        EXPECT_EQ(line, c.want);
    }
    hub->gameMode = GameMode::Bagic;
    Era()->stageFirstNum = 12;
    Era()->stageLastNum = 3;
    std::string line;
    ASSERT_TRUE(UIManager::StageLine(line));
    EXPECT_EQ(line, Word(35) + " 12 - 3\r\n" + Word(39) + " 0");
}

// The first round has soldiers only in the Middle Ages and the second has three in the current era
// but no network time. Both refusals use the same title and must leave the mode and the loading
// flag untouched.
TEST_F(MainScreenControllerTest, LaunchersCheckSoldiersThenNetworkTimeThenTickets) {
    using Launch = void (PlayStateManager::*)();
    const Launch all[] = {&PlayStateManager::GameModeBagic, &PlayStateManager::GameModePVP,
                          &PlayStateManager::GameModeDPS,   &PlayStateManager::GameModeBoss,
                          &PlayStateManager::GameModeQuest, &PlayStateManager::GameModeTestBattle};
    DataManager* hub = EnterMain();
    const std::string refusal = Word(225) + "\r\n" + Word(226);
    // soldiers only in another era, and then no network time: nothing starts
    for (int step = 0; step < 2; ++step) {
        for (Launch l : all) {
            SetOwned(0, step == 0 ? 0 : 3);
            hub->GetOrvantaCharactorList(0, Orvanta::MiddleAges)->num = 4;
            hub->serverTimeInit = step == 0;
            // Closed before each launch, so that an open window can only come from the launcher
            // just called.
            Play()->exceptionWindow->Close();
            (Play()->*l)();
            EXPECT_TRUE(PopupOpen());
            EXPECT_EQ(PopupTitle(), refusal);
            EXPECT_FALSE(hub->isLoadingWait);
            EXPECT_EQ(hub->gameMode, GameMode::Null);
        }
    }
    hub->serverTimeInit = true;
    // Soldiers and network time are in order now, so the missing ticket alone has to stop the boss
    // battle.
    hub->savePlayerData->bossBagicNum = 0;
    Play()->exceptionWindow->Close();
    Play()->GameModeBoss();
    EXPECT_TRUE(PopupOpen());
    EXPECT_FALSE(hub->isLoadingWait);

    hub->savePlayerData->bossBagicNum = 1;
    // Values the launch has to replace: the challenge number goes back to 0 and the map jumps to
    // the boss mode's highest.
    hub->bossChallengeNum = 4;
    hub->mapNum = 1;
    Play()->GameModeBoss();
    EXPECT_EQ(hub->savePlayerData->bossBagicNum, 0);
    // Spending the last ticket starts the wait for the next one, 1800 seconds or half an hour.
    EXPECT_EQ(hub->savePlayerData->bossTimerCount, 1800);
    EXPECT_EQ(hub->bossChallengeNum, 0);
    EXPECT_EQ(hub->mapNum, hub->bossModeMaxMapNum);
    EXPECT_FALSE(hub->bossChallengeAble);
    EXPECT_EQ(hub->gameMode, GameMode::Boss);
    EXPECT_EQ(hub->nextStage, "PlayBattleState");
}

TEST_F(MainScreenControllerTest, EachLauncherSetsItsModeAndScene) {
    // Boss mode is not in this table because it also needs a ticket; the test above covers its
    // launch.
    struct Case {
        void (PlayStateManager::*launch)();
        GameMode mode;
        const char* scene;
        int mapNum;
    } cases[] = {
        {&PlayStateManager::GameModeBagic, GameMode::Bagic, "PlayBattleState", 1},
        {&PlayStateManager::GameModePVP, GameMode::Pvp, "PlayBattleState", 1},
        {&PlayStateManager::GameModeDPS, GameMode::Dps, "PlayBattleState", 4},
        {&PlayStateManager::GameModeQuest, GameMode::Quest, "PlayBattleState", 1},
        {&PlayStateManager::GameModeTestBattle, GameMode::Test, "PlayBattleTestState", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + std::to_string(static_cast<int>(c.mode)));
        // Each launch leaves the main screen, so every case enters it again and sets up its
        // soldiers and map afresh.
        DataManager* hub = EnterMain();
        SetOwned(0, 2);
        hub->mapNum = 1;
        // All reward flags start as true, so a flag that reads false afterwards was cleared by
        // this launch. Pvp and Quest each clear only their own.
        hub->pvpAlreadyWinReward = hub->pvpAlreadyLoseReward = true;
        hub->questAlreadyWinReward = hub->questAlreadyLoseReward = true;
        (Play()->*c.launch)();
        EXPECT_EQ(hub->gameMode, c.mode);
        EXPECT_EQ(hub->nextStage, c.scene);
        EXPECT_EQ(hub->mapNum, c.mapNum);
        EXPECT_EQ(hub->pvpAlreadyWinReward, c.mode != GameMode::Pvp);
        EXPECT_EQ(hub->questAlreadyLoseReward, c.mode != GameMode::Quest);
        // Besides proving that the scene really opens, this lets the load finish before the next
        // case enters the main screen.
        ASSERT_TRUE(RunUntil([&] { return ActiveScene() == c.scene; }, 900));
    }
}

// Tries values on both sides of each limit. In Bronze, Silver and Gold the low numbers give the
// later era: Bronze 9 is Middle Ages and 10 is Stone. From Platinum up it turns round, with higher
// numbers giving later eras: 34 is Stone, 35 to 74 Middle Ages, 75 Modern.
TEST_F(MainScreenControllerTest, PvpOpponentEraByTierAtItsBoundaries) {
    using O = Orvanta;
    using T = PvpRatingType;
    struct Case {
        T tier;
        int r;
        O want;
    } cases[] = {
        {T::Bronze, 9, O::MiddleAges},     {T::Bronze, 10, O::Stone},         {T::Bronze, 99, O::Stone},
        {T::Silver, 19, O::MiddleAges},    {T::Silver, 20, O::Stone},         {T::Gold, 39, O::MiddleAges},
        {T::Gold, 40, O::Stone},           {T::Gold, 99, O::Stone},           {T::Platinum, 34, O::Stone},
        {T::Platinum, 35, O::MiddleAges},  {T::Platinum, 74, O::MiddleAges},  {T::Platinum, 75, O::Modern},
        {T::Diamond, 19, O::Stone},        {T::Diamond, 20, O::MiddleAges},   {T::Diamond, 39, O::MiddleAges},
        {T::Diamond, 40, O::Modern},       {T::Master, 9, O::Stone},          {T::Master, 10, O::MiddleAges},
        {T::Master, 24, O::MiddleAges},    {T::Master, 25, O::Modern},        {T::Challenger, 4, O::Stone},
        {T::Challenger, 5, O::MiddleAges}, {T::Challenger, 9, O::MiddleAges}, {T::Challenger, 10, O::Modern},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.tier)) + " r " + std::to_string(c.r));
        EXPECT_EQ(PlayStateManager::PvpEnemyOrvanta(c.tier, c.r), c.want);
    }
}

// With no ticket, 65 seconds show as 01:05 over a disabled button. One ticket removes the cover on
// the next frame, although the timer has not run out.
TEST_F(MainScreenControllerTest, BossCoverCountsDownOnlyWithoutATicket) {
    DataManager* hub = EnterMain();
    PlayStateManager* play = Play();
    ASSERT_TRUE(play->bossMainBtn && play->bossLoadingText && play->bossLoadingBackImg);
    hub->savePlayerData->bossBagicNum = 0;
    hub->savePlayerData->bossTimerCount = 65;
    Frames(1);
    EXPECT_EQ(play->bossLoadingText->text, "01:05");
    EXPECT_TRUE(play->bossLoadingBackImg->gameObject()->activeSelf());
    EXPECT_FALSE(play->bossMainBtn->interactable);
    hub->savePlayerData->bossBagicNum = 1;
    Frames(1);
    EXPECT_FALSE(play->bossLoadingText->gameObject()->activeSelf());
    EXPECT_FALSE(play->bossLoadingBackImg->gameObject()->activeSelf());
    EXPECT_TRUE(play->bossMainBtn->interactable);
}

TEST_F(MainScreenControllerTest, CaptionsShrinkSoNoWordIsCut) {
    EnterMain();
    // Sizes from 9 to 22 are allowed in a width of 88. The caption can wrap at its space, so its
    // longest word is what has to fit.
    const int fit = CaptionFit::FitSize("Boss Challenge", "eng", 88, 9, 22);
    EXPECT_LE(engine::Fonts::Measure("Challenge", "eng", static_cast<float>(fit)).x, 88);
    EXPECT_EQ(CaptionFit::FitSize("PvP", "eng", 88, 9, 22), 22);
    // This text is far wider than 20 yet keeps the full size, since it has no spaces and Chinese
    // may break between characters.
    EXPECT_EQ(CaptionFit::FitSize("很长很长很长很长很长很长", "chi", 20, 9, 22), 22);
}

} // namespace
