/*
 * Drives the developer panel, the test battle, the range overlay and the test unit tabs through
 * real scenes, then checks the records, objects and texts they leave behind. A test enters a scene
 * through the flow fixture, presses buttons or calls the managers directly, runs frames so that
 * delayed work lands, and compares the result with the shared hub and its save record. The
 * developer option is a setting override that has to be in place before the scene is entered.
 * Entering a scene again brings new managers, so pointers taken earlier must be fetched anew.
 */
#include <functional>
#include "hub/flow/FlowFixture.h"
#include "content/scenes/DevScenes.h"
#include "devtools/PlayBattleTestStateManager.h"
#include "devtools/SelectCharactorIconView.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "mainscreen/PlayStateManager.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"
#include "objects/PickingObject.h"
#include "objects/ViewAttackAndDefRadAndDist.h"
#include "save/CharactorInfoData.h"
#include "save/OrvantaInfoData.h"
#include "save/QuestInfoData.h"
#include "shell/DebugWindow.h"
#include "shell/ShellUi.h"
#include "engine/render/Camera.h"
#include <sstream>
#include "store/StoreControllerManager.h"
#include "store/StoreTestContentController.h"

using engine::GameObject;
using flowtest::FlowTest;

namespace {

// The settings overrides and the event system are global state, so both are cleared before and
// after a test. Without that, a developer option switched on in one test would carry over into the
// next, and the tests that expect the tools to be closed would fail.
class DevToolsTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine::Settings::ClearOverrides();
        // Touches go through the interface first, as in the game.
        engine::EventSystem::Reset();
        engine::Input::Uninstall();
        engine::EventSystem::Install();
    }
    void TearDown() override {
        // Undone before the base teardown, in the reverse order of SetUp.
        engine::EventSystem::Reset();
        engine::Settings::ClearOverrides();
        FlowTest::TearDown();
    }
    // The setting is stored as text. Call this before entering a scene: the tests look for the DEV
    // button and the unit tabs only after an entry made with the option on.
    static void DeveloperTools(bool _on) {
        engine::Settings::Set(DebugWindow::kDeveloperSetting, _on ? "true" : "false");
    }
    DataManager* MainScreen() {
        DataManager* hub = Enter("PlayMainState", StageCurrent::PlayMain);
        engine::Application::RunFrames(3);
        return hub;
    }
    // The test battle as the main screen's launcher opens it: the record is there first.
    PlayBattleTestStateManager* TestBattle() {
        MainScreen();
        DataManager* hub = Enter("PlayBattleTestState", StageCurrent::PlayBattleTest, GameMode::Test);
        engine::Application::RunFrames(3);
        // A raw pointer to the manager the hub holds at this moment. A test that enters the scene
        // a second time has to use the newly returned one.
        return hub->playBattleTestStateManager.get();
    }
    // The test battle's store window (built hidden).
    static StoreControllerManager* TestWindow() {
        // The true argument includes inactive objects, which is needed because the window starts
        // hidden. Matching by object name picks this window out from other windows of the same
        // type, and null means the scene was built without it.
        for (StoreControllerManager* w : GameObject::FindObjectsOfType<StoreControllerManager>(true))
            if (w->gameObject()->name == "TestStoreControllerManager") return w;
        return nullptr;
    }
    // Units made since _from (every unit takes the next key).
    static int Made(int _from) { return Hub()->objectUniqueKey - _from; }
    // Counts live children under the side's root object. A side other than Enemy reads the ally
    // root, and a root that does not exist counts as 0 units.
    static int Units(AI_Type _side) {
        ObjectManager* om = Hub()->objectManager.get();
        const engine::Ref<GameObject>& c = _side == AI_Type::Enemy ? om->enemyTranfrom : om->allyTranfrom;
        return c ? c->transform()->childCount() : 0;
    }
    // Views already marked removed are skipped, because an erased icon stays a child of the root
    // for a few frames before it is really gone.
    static std::vector<SelectCharactorIconView*> Icons(const engine::Ref<GameObject>& _root) {
        std::vector<SelectCharactorIconView*> out;
        for (engine::Transform* t : _root->transform()->children())
            if (auto* v = t->gameObject()->GetComponent<SelectCharactorIconView>(); v && !v->IsRemoved())
                out.push_back(v);
        return out;
    }
};

// --- developer panel ---

TEST_F(DevToolsTest, PaneKeepsElevenLinesNewestRedAndTurnsCyanAfterAnError) {
    DeveloperTools(true);
    DataManager* hub = MainScreen();
    DebugWindow* panel = hub->playStateManager->debugWindow.get();
    ASSERT_TRUE(panel);
    for (int i = 0; i < 12; ++i)
        panel->Write("line" + std::to_string(i));
    // Twelve writes go into a pane of eleven lines, so line0 is dropped and the count stays at 11.
    // The list runs from oldest to newest, while the pane text is built the other way round, with
    // line11 on top.
    ASSERT_EQ(panel->textList.size(), 11u);
    EXPECT_EQ(panel->logCount, 11);
    EXPECT_EQ(panel->textList.front(), "line1\r\n");
    // rfind with position 0 can match only at the start of the string, so a result of 0 means the
    // text begins with this prefix.
    EXPECT_EQ(panel->paneText().rfind("<color=red>line11\r\n</color>line10\r\n", 0), 0u);
    EXPECT_EQ(panel->logText->text, panel->paneText());

    // Warnings and plain lines write nothing; an error turns every later redraw cyan, the newest line too.
    panel->HandleLog("just a warning", "", engine::Log::Level::Warning);
    panel->HandleLog("just info", "", engine::Log::Level::Info);
    EXPECT_EQ(panel->textList.back(), "line11\r\n");
    EXPECT_FALSE(panel->isExceptionError);
    // This goes through the engine log instead of calling HandleLog, so it also proves that the
    // panel is listening to the log.
    engine::Log::Error("[Error] broken table");
    EXPECT_TRUE(panel->isExceptionError);
    // The stack trace is empty here, which leaves its newline directly before the line ending that
    // every written line gets.
    EXPECT_EQ(panel->textList.back(), "log : [Error] broken table\nstack trace : \n\r\n");
    panel->Write("after");
    // Once the error flag is set, the newest line loses its red tag and older lines get a cyan tag
    // of their own. A plain Write is enough to show it, since the flag outlives the error line
    // itself.
    EXPECT_EQ(panel->paneText().rfind("<color=cyan>after\r\n</color><color=cyan>log : ", 0), 0u);
    EXPECT_EQ(panel->paneText().find("<color=red>"), std::string::npos);
    EXPECT_TRUE(panel->isExceptionErrorPrint);

    // Button 0 clears the list, the counter and the pane text together; a counter left at 11 would
    // no longer match the empty list.
    panel->RunButton(0);
    EXPECT_TRUE(panel->textList.empty());
    EXPECT_EQ(panel->logCount, 0);
    EXPECT_TRUE(panel->paneText().empty());
}

TEST_F(DevToolsTest, PanelIsUnreachableWithoutTheDeveloperOption) {
    DataManager* hub = MainScreen();
    DebugWindow* panel = hub->playStateManager->debugWindow.get();
    ASSERT_TRUE(panel);
    EXPECT_EQ(GameObject::Find("DevPanelOpenBtn"), nullptr);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // This is the call that shows the panel when the option is on, as the record test does later;
    // without the option it must leave the panel hidden.
    panel->TimeSetActive();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // Whatever enables it, it hides itself again.
    panel->gameObject()->SetActive(true);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // While the panel is hidden the hub's text must not reach its list. The same call after the
    // panel is opened below does land there.
    hub->SetLogText("to the engine log");
    EXPECT_TRUE(panel->textList.empty());

    // With the option the DEV button opens it and the press of its last button hides it.
    DeveloperTools(true);
    // The scene is entered again with the option on, and the panel pointer is fetched again
    // because the old one belonged to the previous scene.
    hub = MainScreen();
    panel = hub->playStateManager->debugWindow.get();
    GameObject* open = GameObject::Find("DevPanelOpenBtn");
    ASSERT_TRUE(open);
    open->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
    hub->SetLogText("on the pane");
    EXPECT_EQ(panel->textList.back(), "on the pane\r\n");
    GameObject::Find("DebugBtn23")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

// Children 0 to 23 are the panel's own buttons and anything after them is surplus. Child 20 stays
// visible but has no action and no label, which is why 24 buttons give 23 bound actions.
TEST_F(DevToolsTest, ButtonsBindTwentyThreeActionsAndHideChildrenPastTheLast) {
    DeveloperTools(true);
    DataManager* hub = MainScreen();
    DebugWindow* panel = hub->playStateManager->debugWindow.get();
    GameObject* root = panel->btnCanvasRoot.get();
    // Six extra buttons bring the root to 30 children, which the loop below relies on when it asks
    // for children 0 to 29.
    for (int i = 24; i < 30; ++i) {
        shellui::MakeButton(root, "Extra" + std::to_string(i), {0, 0}, {10, 10}, shellui::UiColor::Gray, "keep");
    }
    panel->GetBtnList();
    // The second call is deliberate: binding again must replace the old listener. If it added one,
    // the listener count below would be 2 and a press would run its action twice.
    panel->GetBtnList();
    int bound = 0;
    for (int i = 0; i < 30; ++i) {
        GameObject* child = root->transform()->GetChild(i)->gameObject();
        EXPECT_EQ(child->activeSelf(), i < 24) << i;
        const int listeners = child->GetComponent<engine::Button>()->onClick.listenerCount();
        if (i < 24) {
            EXPECT_EQ(listeners, i == 20 ? 0 : 1) << i;
        }
        bound += i < 24 && listeners > 0;
    }
    EXPECT_EQ(bound, 23);
    EXPECT_EQ(root->transform()->GetChild(3)->gameObject()->GetComponentInChildren<engine::Text>(true)->text,
              "웨이브 레벨 + 1");
    EXPECT_TRUE(
        root->transform()->GetChild(20)->gameObject()->GetComponentInChildren<engine::Text>(true)->text.empty());
}

// The cases run in table order on one shared record, so each sets up the fields its check depends
// on. Case 2 leans on case 1: the balances that were just filled make the check for zero
// meaningful.
TEST_F(DevToolsTest, EachButtonChangesTheRecordAsLabelled) {
    DeveloperTools(true);
    DataManager* hub = MainScreen();
    DebugWindow* panel = hub->playStateManager->debugWindow.get();
    SavePlayerData* r = hub->savePlayerData.get();
    // The checks keep reading through this pointer, so the buttons have to change the record in
    // place. A reset that swapped in a new record would leave the old values visible here.
    std::shared_ptr<OrvantaInfoData> era = hub->GetOrvantaCurData();
    ASSERT_TRUE(era);
    // Forty-three nines are far beyond a 64-bit integer, so the amount is parsed from text into a
    // BigInt.
    const engine::BigInt nines = engine::BigInt::ParseOr(std::string(43, '9'), 0);
    // child is the button's index, before puts the record into a known state and after is
    // evaluated once the button has run. The lambdas capture by reference, so after sees the
    // values as the button left them.
    struct Case {
        int child;
        std::function<void()> before;
        std::function<bool()> after;
    } cases[] = {
        {1, [&] { hub->SetGoldDiaStone(ItemKind::Dia, 5); },
         [&] {
             // Dia started at 5, so nines + 5 shows that the button adds to the balance instead of
             // overwriting it. Coin and Stone start from whatever the record held, hence the
             // looser comparison.
             return hub->GetGoldDiaStone(ItemKind::Coin) >= nines && hub->GetGoldDiaStone(ItemKind::Dia) == nines + 5 &&
                    hub->GetGoldDiaStone(ItemKind::Stone) >= nines;
         }},
        {2, [] {},
         [&] {
             return hub->GetGoldDiaStone(ItemKind::Coin) == 0 && hub->GetGoldDiaStone(ItemKind::Dia) == 0 &&
                    hub->GetGoldDiaStone(ItemKind::Stone) == 0;
         }},
        {3, [&] { era->stageLastNum = 4; }, [&] { return era->stageLastNum == 5 && panel->textList.empty(); }},
        {4, [&] { era->stageFirstNum = 7; }, [&] { return era->stageFirstNum == 8; }},
        {5, [&] { era->stageFirstNum = 7; }, [&] { return era->stageFirstNum == 17; }},
        {6, [&] { era->stageFirstNum = 40, era->stageLastNum = 6, era->heightStageClear = 30; },
         [&] { return era->stageFirstNum == 1 && era->stageLastNum == 1 && era->heightStageClear == 0; }},
        {7, [&] { era->level = 3; }, [&] { return era->level == 4; }},
        {8, [&] { era->level = 3; }, [&] { return era->level == 13; }},
        {9, [&] { era->level = 3; }, [&] { return era->level == 0; }},
        // No piece in the making: nothing to finish.
        {13,
         [&] {
             hub->GetOrvantaMaxData()->orvntaPieceMaking = false, hub->GetOrvantaMaxData()->orvntaPieceHeightNum = 0;
         },
         [&] { return hub->GetOrvantaMaxData()->orvntaPieceHeightNum == 0; }},
        {13,
         [&] {
             // The piece being made has index 2, and finishing it raises the height to 3, one more
             // than the index, and ends the making state.
             hub->GetOrvantaMaxData()->orvntaPieceMaking = true;
             hub->GetOrvantaMaxData()->orvntaPieceMakeingNum = 2;
         },
         [&] {
             return !hub->GetOrvantaMaxData()->orvntaPieceMaking && hub->GetOrvantaMaxData()->orvntaPieceHeightNum == 3;
         }},
        {14, [] {},
         [&] {
             // Every quest has to be both clear and at a time count of 59; a single one left out
             // fails the case.
             for (int q = 0; q < SavePlayerData::questTotalMaxNum; ++q)
                 if (!r->questList[q]->isClear || r->questList[q]->timeCount != 59) return false;
             return true;
         }},
        {15, [&] { era->charactorSummonBarracksSummonAbleNum = 2; },
         [&] { return era->charactorSummonBarracksSummonAbleNum == 7; }},
        {16, [&] { r->accBossKill = 5, r->accPvpWin = 2, r->accWaveMonsterKill = 9, era->heightStageClear = 4; },
         [&] {
             return r->accBossKill == 0 && r->accPvpWin == 0 && r->accWaveMonsterKill == 0 &&
                    r->orvantaList[0]->heightStageClear == 0 && r->orvantaList[2]->accHeightChactorSummon == 0;
         }},
        {17, [&] { r->bossTimerCount = 1200; }, [&] { return r->bossTimerCount == 0; }},
        {18, [&] { r->accBossKill = 5; }, [&] { return r->accBossKill == 0; }},
        {22, [&] { r->playMonthAcc = 2; }, [&] { return r->playMonthAcc == 3; }},
    };
    for (const Case& c : cases) {
        c.before();
        panel->RunButton(c.child);
        EXPECT_TRUE(c.after()) << "button " << c.child;
    }
    // The wave line went to the engine log: the panel was hidden.
    panel->TimeSetActive();
    // The expected text is built after the press, so it holds the stage number already raised by
    // the button.
    panel->RunButton(4);
    EXPECT_EQ(panel->textList.back(), "스테이지 레벨: " + std::to_string(era->stageFirstNum) + "\r\n");
}

TEST_F(DevToolsTest, TutorialResetClearsTheFlagsAndReloadsTheMainScreen) {
    DeveloperTools(true);
    DataManager* hub = MainScreen();
    SavePlayerData* r = hub->savePlayerData.get();
    // Each value is set away from what the reset should produce, for example 0 free runes against
    // an expected 1, so a field the reset forgot would show up.
    r->tutorialMainStart = r->tutorialMainDpsStart = r->tutorialBattleItem = true;
    r->tutorialFreeRuneCount = 0;
    r->autoDia = 4;
    hub->tutoriaCurIdx = 6;
    hub->playStateManager->debugWindow->RunButton(19);
    EXPECT_TRUE(hub->tutorialInit);
    EXPECT_FALSE(r->tutorialMainStart || r->tutorialMainDpsStart || r->tutorialBattleItem);
    EXPECT_EQ(r->tutorialFreeRuneCount, 1);
    EXPECT_EQ(r->tutorialFreeUpgradeCount, 2);
    EXPECT_EQ(r->autoDia, 0);
    EXPECT_EQ(hub->tutoriaCurIdx, 0);
    EXPECT_EQ(r->orvantaList[0]->stageLastNum, 3);
    EXPECT_EQ(r->orvantaList[0]->charactorSummonBarracksSummonAbleNum, 8);
    // No frame has run since the press, so this reads the requested scene, not one already loaded.
    EXPECT_EQ(hub->nextStage, "PlayMainState");
}

TEST_F(DevToolsTest, TestSceneButtonOpensTheTestBattleOnlyFromTheMainScreen) {
    DeveloperTools(true);
    DataManager* hub = MainScreen();
    hub->playStateManager->debugWindow->RunButton(11);
    // The test battle is launched with units already owned; this stops the test early if button 11
    // did not provide any.
    ASSERT_GT(hub->GetHaveCharactor(hub->GetOrvanta()), 0);
    hub->playStateManager->debugWindow->RunButton(21);
    EXPECT_EQ(hub->nextStage, "PlayBattleTestState");
    EXPECT_EQ(hub->gameMode, GameMode::Test);
    // The scene name alone is not enough, since loading may still be under way when the scene
    // becomes active, so the wait also covers the loading flag.
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "PlayBattleTestState" && !hub->isLoadingWait; }, 900));
    // Elsewhere the button does nothing.
    hub->nextStage.clear();
    // nextStage was emptied first, because the earlier request would otherwise look like a new
    // one. The press comes from the test battle's own panel.
    hub->playBattleTestStateManager->debugWindow->RunButton(21);
    EXPECT_TRUE(hub->nextStage.empty());
}

// --- test battle ---

TEST_F(DevToolsTest, PicksShowOneIconPerKindAndErasingRemovesIt) {
    PlayBattleTestStateManager* test = TestBattle();
    ASSERT_TRUE(test);
    // Guards the index 3 used below.
    ASSERT_GT(test->allyNumList.size(), 3u);
    test->AllyAdd(3);
    test->AllyAdd(3);
    std::vector<SelectCharactorIconView*> icons = Icons(test->allySelectIconViewRootTr);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]->mIdx, 3);
    EXPECT_EQ(icons[0]->selectNum, 2);
    EXPECT_EQ(icons[0]->numText->text, "3번: 2개");
    test->EnemyErase(3); // no enemy icon: nothing happens
    test->AllyErase(3);
    EXPECT_EQ(icons[0]->selectNum, 1);
    test->AllyErase(3);
    EXPECT_TRUE(Icons(test->allySelectIconViewRootTr).empty());
    // The icon counts as removed at once, but its object leaves the root only after some frames,
    // so the child count is checked after this run.
    engine::Application::RunFrames(6);
    EXPECT_EQ(test->allySelectIconViewRootTr->transform()->childCount(), 0);
    EXPECT_EQ(test->allyNumList[3], 0);
}

TEST_F(DevToolsTest, EnemyPicksPastTheMonsterKindsAreClamped) {
    PlayBattleTestStateManager* test = TestBattle();
    DataManager* hub = Hub();
    const int monsters = hub->GetOrvantaCharactorEnemyNum(hub->GetOrvanta());
    // The pick list has more slots than there are monster kinds, which is what makes a pick past
    // the last kind possible at all.
    ASSERT_LT(monsters, static_cast<int>(test->enemyNumList.size()));
    // With 5 kinds, for example, index 8 becomes 4, the last valid kind, while index 2 passes
    // through unchanged.
    EXPECT_EQ(PlayBattleTestStateManager::MonsterKindOf(monsters + 3), monsters - 1);
    EXPECT_EQ(PlayBattleTestStateManager::MonsterKindOf(2), 2);
    test->EnemyAdd(static_cast<int>(test->enemyNumList.size()) - 1);
    // The pick is stored under the clamped index, so the spawn below never sees a kind that does
    // not exist.
    EXPECT_EQ(test->enemyNumList[static_cast<size_t>(monsters - 1)], 1);
    test->GameStart();
    ASSERT_TRUE(RunUntil([&] { return Units(AI_Type::Enemy) == 1; }, 200));
}

TEST_F(DevToolsTest, StartSpawnsThePicksEachTimeAndTheBattleNeverEnds) {
    PlayBattleTestStateManager* test = TestBattle();
    test->AllyAdd(0);
    test->AllyAdd(0);
    test->AllyAdd(1);
    // Taken before the start, so that the units already numbered are left out of the count.
    const int key = Hub()->objectUniqueKey;
    test->GameStart();
    // Picks made after a start only come with the next start.
    test->AllyAdd(2);
    engine::Application::RunFrames(300);
    EXPECT_EQ(Made(key), 3);
    EXPECT_FALSE(test->IsGameEnd());
    // A second start brings the same composition (and the new pick) again.
    test->GameStart();
    engine::Application::RunFrames(300);
    // The first start made 3 units and the second makes 4, the same three plus the later pick, for
    // 7 in total.
    EXPECT_EQ(Made(key), 7);
    // Alone on the field, nothing ends the test battle.
    EXPECT_FALSE(test->IsGameEnd());
    EXPECT_TRUE(Hub()->gamePlaying);
}

TEST_F(DevToolsTest, RestartStopsTheComingUnitsAndEmptiesTheField) {
    PlayBattleTestStateManager* test = TestBattle();
    for (int i = 0; i < 6; ++i)
        test->AllyAdd(0);
    test->GameStart();
    const int key = Hub()->objectUniqueKey;
    // Waits for the first unit but not the whole batch of six, so that the restart hits a spawn
    // run still in progress; the next assertion confirms that.
    ASSERT_TRUE(RunUntil([&] { return Made(key) >= 1; }, 200));
    ASSERT_EQ(test->RunningSpawns(), 1);
    const int before = Made(key);
    // false keeps the picks and true, further down, clears them as well.
    test->GameReStart(false);
    engine::Application::RunFrames(240);
    // The restart sets the unit key back to 0, so Made(0) counts the units made since then. The
    // 240 frames give a spawn run that was not stopped time to betray itself; the earlier count is
    // printed only on failure.
    EXPECT_EQ(Made(0), 0) << before;
    EXPECT_EQ(test->RunningSpawns(), 0);
    EXPECT_TRUE(test->IsGameEnd());
    EXPECT_EQ(Units(AI_Type::Ally), 0);
    // The picks stay; a start brings the same batch again.
    EXPECT_EQ(test->allyNumList[0], 6);
    test->GameReStart(true);
    EXPECT_EQ(test->allyNumList[0], 0);
    test->AllyAdd(1);
    // The key has to be 0 here for the final count of 1 to mean exactly one new unit.
    EXPECT_EQ(Hub()->objectUniqueKey, 0);
    test->GameStart();
    engine::Application::RunFrames(200);
    EXPECT_EQ(Made(0), 1);
}

TEST_F(DevToolsTest, UnitsAreDraggedAndCarryTheirRanges) {
    PlayBattleTestStateManager* test = TestBattle();
    DataManager* hub = Hub();
    test->AllyAdd(0);
    test->GameStart();
    ASSERT_TRUE(RunUntil([&] { return Units(AI_Type::Ally) == 1; }, 200));
    // The overlay is laid out a frame after it receives its ranges, so its scales are not final
    // when the unit appears.
    engine::Application::RunFrames(2);
    auto* unit =
        hub->objectManager->allyTranfrom->transform()->GetChild(0)->gameObject()->GetComponent<ObjectControllor>();
    ASSERT_TRUE(unit);
    ViewAttackAndDefRadAndDist* view = unit->viewAttackAndDefRadAndDist.get();
    ASSERT_TRUE(view);
    // The attack bar's width is the distance itself, while the defence circle is scaled by its
    // diameter and so by twice the range.
    EXPECT_NEAR(view->AtkDist->transform()->localScale().x, unit->mAttackDist, 1e-4f);
    EXPECT_NEAR(view->DefRad->transform()->localScale().x, 2 * unit->mDeffenceDist, 1e-4f);

    const engine::Vector3 p = unit->transform()->position();
    const float camX = engine::Camera::main()->transform()->position().x;
    // Converts the unit's world position to touch coordinates at 100 per world unit. The camera's
    // x minus the half width gives the left edge of the view: with the camera at 8.4, a half width
    // of 6.4 and the unit at 3, the touch lands at x = 100. The y axis has no camera offset.
    const engine::Vector2 at((p.x - (camX - hub->centerPos.x)) * 100, p.y * 100);
    engine::Input::FeedMouseDown(at);
    engine::Application::RunFrame();
    EXPECT_TRUE(test->mTocuhCharactor);
    EXPECT_EQ(hub->pickingObject->objectCtrl.get(), unit);
    engine::Input::FeedMouseMove({at.x + 150, 400});
    engine::Application::RunFrames(2);
    // A touch at y = 400 is 4.0 world units at the same scale of 100.
    EXPECT_NEAR(unit->transform()->position().y, 4.0f, 0.05f);
    engine::Input::FeedMouseUp({at.x + 150, 400});
    engine::Application::RunFrame();
    // Releasing must clear both the battle's touch flag and the picked object, or the unit would
    // go on following later moves.
    EXPECT_FALSE(test->mTocuhCharactor);
    EXPECT_FALSE(hub->pickingObject->objectCtrl);
}

// --- range overlay ---

TEST_F(DevToolsTest, OverlayLaysItsThreeSpritesOutOneFrameLater) {
    Enter("PlayBattleTestState", StageCurrent::PlayBattleTest, GameMode::Test);
    GameObject* o = content::BuildRangeOverlay("Overlay");
    auto* view = o->GetComponent<ViewAttackAndDefRadAndDist>();
    engine::Application::RunFrame();
    view->Set(ObjectDir::Left, 2, 0.5f, 1);
    // Set only takes the values in; the sprites still have their initial scale until a frame has
    // run.
    EXPECT_EQ(view->AtkDist->transform()->localScale(), engine::Vector3(1, 1, 1));
    engine::Application::RunFrames(2);
    // The attack bar is 2 long and 0.5 high, and its centre sits at x = 1, so it reaches from the
    // unit to x = 2. The attack circle is centred on that end point, while the defence circle
    // stays on the unit with a diameter of 2.
    EXPECT_EQ(view->AtkDist->transform()->localScale(), engine::Vector3(2, 0.5f, 1));
    EXPECT_EQ(view->AtkDist->transform()->localPosition(), engine::Vector3(1, 0, 0));
    EXPECT_EQ(view->DefRad->transform()->localScale(), engine::Vector3(2, 2, 2));
    EXPECT_EQ(view->DefRad->transform()->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(view->AtkRad->transform()->localScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(view->AtkRad->transform()->localPosition(), engine::Vector3(2, 0, 0));
    // A range of 0 leaves nothing to see.
    view->Set(ObjectDir::Right, 0, 0, 0);
    engine::Application::RunFrames(2);
    EXPECT_EQ(view->AtkRad->transform()->localScale(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(view->AtkDist->transform()->localScale().x, 0);
}

// --- test unit tabs ---

TEST_F(DevToolsTest, TestTabsOpenOnlyForADeveloperAndShowTheKindsInPlay) {
    StoreTestContentController* refused = nullptr;
    {
        PlayBattleTestStateManager* test = TestBattle();
        ASSERT_TRUE(test);
        // Without the option the scene carries no unit tabs at all, and a tab refuses to show.
        EXPECT_EQ(TestWindow(), nullptr);
        // With no tabs in the scene, one is built by hand under the battle canvas to test the
        // refusal by itself.
        GameObject* area = shellui::MakeRect(GameObject::Find("TestBattleCanvas"), "Area", {0, 0}, {1160, 340});
        refused = StoreTestContentController::Create(area, AI_Type::Ally, 2);
        engine::Application::RunFrame();
        EXPECT_FALSE(refused->ShowForDeveloper());
        EXPECT_FALSE(refused->gameObject()->activeSelf());
    }
    DeveloperTools(true);
    // Entered again because the window is created with the scene, and the earlier entry was made
    // without the option.
    PlayBattleTestStateManager* test = TestBattle();
    DataManager* hub = Hub();
    auto* window = TestWindow();
    ASSERT_TRUE(window);
    auto* tab = window->TabOf<StoreTestContentController>(StoreName::TestCreateUnit);
    ASSERT_TRUE(tab);
    // The window coming up by itself does not bring the tab up.
    window->gameObject()->SetActive(true);
    EXPECT_FALSE(tab->gameObject()->activeSelf());
    test->AllyAdd(1);
    test->AllyAdd(1);
    StoreTestContentController::OpenTestTab(window, StoreName::TestCreateUnit);
    engine::Application::RunFrames(2);
    ASSERT_TRUE(tab->rootObject->activeInHierarchy());
    const int kinds = hub->GetOrvantaCharactorNum(hub->GetOrvanta());
    // The number of visible rows is capped both by the kinds in play and by the rows that were
    // built.
    ASSERT_EQ(tab->ShownRows(), std::min(kinds, static_cast<int>(tab->list.size())));
    StoreTestContent* row = tab->list[1].get();
    // In the test battle this label shows how many units of the kind are picked, here the two
    // AllyAdd calls, not a level.
    EXPECT_EQ(row->Level->text, "2");
    EXPECT_EQ(row->Name->text, hub->GetLocalCharactorStringData(hub->GetOrvanta(), 1).word);
    // The erase button takes one pick away in the test battle.
    row->ButtonDownEraseCharactor();
    engine::Application::RunFrames(2);
    EXPECT_EQ(test->allyNumList[1], 1);
    EXPECT_EQ(row->Level->text, "1");
}

TEST_F(DevToolsTest, RowsPastTheKindsInPlayHideAndEnemyRowsNameTheMonster) {
    DeveloperTools(true);
    TestBattle();
    DataManager* hub = Hub();
    const Orvanta era = hub->GetOrvanta();
    const int monsters = hub->GetOrvantaCharactorEnemyNum(era);
    GameObject* area = shellui::MakeRect(GameObject::Find("TestBattleCanvas"), "Area", {0, 0}, {1160, 340});
    // Four more rows than monster kinds are requested, so there are rows that must hide.
    auto* tab = StoreTestContentController::Create(area, AI_Type::Enemy, monsters + 4);
    engine::Application::RunFrame();
    ASSERT_TRUE(tab->ShowForDeveloper());
    tab->Open();
    engine::Application::RunFrames(2);
    for (int i = 0; i < monsters + 4; ++i)
        EXPECT_EQ(tab->list[i]->gameObject()->activeSelf(), i < monsters) << i;
    StoreTestContent* row = tab->list[2].get();
    // The name counts from one, so the row at index 2 reads 3.
    EXPECT_EQ(row->Name->text, "적군 3");
    // The expected hit points come from the unit record with the same index, which the enemy row
    // shows on both sides of its arrow.
    const auto ally = hub->GetCharactorData(2, era);
    ASSERT_TRUE(ally);
    const std::string hp = std::to_string(ally->hp);
    EXPECT_NE(row->Hp->text.find(" : " + hp + "("), std::string::npos) << row->Hp->text;
    EXPECT_NE(row->Hp->text.find(") > " + hp + "("), std::string::npos) << row->Hp->text;
}

TEST_F(DevToolsTest, SlidersAreWrittenIntoTheRecordOneFrameLater) {
    DeveloperTools(true);
    TestBattle();
    DataManager* hub = Hub();
    auto* window = TestWindow();
    StoreTestContentController::OpenTestTab(window, StoreName::TestCreateUnit);
    auto* tab = window->TabOf<StoreTestContentController>(StoreName::TestCreateUnit);
    engine::Application::RunFrames(2);
    StoreTestContent* row = tab->list[0].get();
    std::shared_ptr<CharactorInfoData> rec = hub->GetOrvantaCharactorList(0, hub->GetOrvanta());
    ASSERT_TRUE(rec && row->data);
    CharactorBattleEdit& e = row->charactorBattleEdit;
    // The first two sliders are set silently and only the third notifies. All three values must
    // still arrive in the record, so the write has to read every slider and not just the one that
    // changed.
    e.AtkDistSlider->SetValueWithoutNotify(1.5f);
    e.DefRadSlider->SetValueWithoutNotify(0.5f);
    e.AtkRadSlider->SetValue(2);
    // Still 0 directly after the change, because the write waits for a later frame.
    EXPECT_EQ(rec->calAtkRad, 0);
    engine::Application::RunFrames(2);
    EXPECT_FLOAT_EQ(rec->calAtkLength, 1.5f);
    EXPECT_FLOAT_EQ(rec->calDefRad, 0.5f);
    EXPECT_FLOAT_EQ(rec->calAtkRad, 2);
    // A stream drops trailing zeros as the label does; std::to_string would turn 2 into 2.000000
    // and the texts would differ.
    std::ostringstream base;
    base << row->data->attackDist;
    EXPECT_EQ(e.AtkDistText->text, base.str() + " + 1.5");
    // A unit of that kind made now adds them to its base ranges.
    hub->playBattleTestStateManager->AllyAdd(0);
    hub->playBattleTestStateManager->GameStart();
    ASSERT_TRUE(RunUntil([&] { return Units(AI_Type::Ally) == 1; }, 200));
    auto* unit =
        hub->objectManager->allyTranfrom->transform()->GetChild(0)->gameObject()->GetComponent<ObjectControllor>();
    // The unit reads the edited record when it is made: a base distance of 2 with the slider at
    // 1.5 gives 3.5.
    EXPECT_NEAR(unit->mAttackDist, row->data->attackDist + 1.5f, 1e-3f);
}

} // namespace
