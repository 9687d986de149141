/*
 * Drives whole scenes through scripted taps and back keys, and checks which popup or message
 * window the player ends up seeing. The fixture swaps the plain input step for the interface's
 * own, so a script command reaches buttons as a real press would. Tests either play their way in
 * from the title or enter a scene directly, then act through the hub or a script and look at the
 * windows of the controller that is current. Scene changes take several frames, so they are waited
 * for rather than read at once.
 */
#include "hub/flow/FlowFixture.h"
#include "battle/PlayBattleStateManager.h"
#include "shell/DebugWindow.h"
#include "devtools/PlayBattleTestStateManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "mainscreen/PlayBattleIncomeStateManager.h"
#include "mainscreen/PlayStateManager.h"
#include "shell/ExceptionWindow.h"
#include "shell/ExitPopup.h"
#include "shell/LoadingManager.h"
#include "shell/NoticeWindow.h"
#include "shell/OptionWindow.h"

using engine::GameObject;
using engine::ScriptedInput;
using flowtest::FlowTest;

namespace {

// The script and the event system are static state shared by all tests, so both are cleared before
// and after each one; otherwise leftover commands would run in the next test.
class SceneWindowTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        ScriptedInput::Clear();
        engine::EventSystem::Reset();
        // The interface's input step replaces the plain one (each would step the script once a frame).
        engine::Input::Uninstall();
        engine::EventSystem::Install();
    }
    void TearDown() override {
        ScriptedInput::Clear();
        engine::EventSystem::Reset();
        FlowTest::TearDown();
    }
    // Plays a script to its end, one command per frame.
    static bool Play(const std::string& _script) {
        // False means either that the script did not load or that it was still unfinished at the
        // limit of 2000, so callers assert on it before reading any state.
        if (!ScriptedInput::Load(_script)) return false;
        return RunUntil([] { return ScriptedInput::IsFinished(); }, 2000);
    }
    // The scene name alone is not enough: the hub must also have dropped its loading wait.
    bool Arrived(const std::string& _scene) {
        return RunUntil([&] { return ActiveScene() == _scene && !Hub()->isLoadingWait; });
    }
    // A missing object also counts as not shown. Tests therefore assert that a window exists
    // before expecting it hidden, or the check would pass for a window that was never wired.
    static bool Shown(const engine::Ref<GameObject>& _o) { return _o && _o->activeInHierarchy(); }
};

TEST_F(SceneWindowTest, MainScreenBackKeyOpensExitPopupAndNoClosesIt) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("MainState"));
    // The player waits out the splash and starts.
    ASSERT_TRUE(Play("wait 320\ntapname PlayBtn\n"));
    ASSERT_TRUE(Arrived("PlayMainState"));
    DataManager* hub = Hub();
    // Lets the new scene run before its popup is read from the loading manager.
    engine::Application::RunFrames(2);
    engine::Ref<GameObject> exitPopup = hub->loadingManager->exitPopup;
    ASSERT_TRUE(exitPopup);
    ASSERT_NE(exitPopup->GetComponent<ExitPopup>(), nullptr);
    EXPECT_FALSE(Shown(exitPopup));

    // The wait after the key gives the popup frames to react before the script counts as finished.
    ASSERT_TRUE(Play("back\nwait 2\n"));
    EXPECT_TRUE(Shown(exitPopup));
    EXPECT_EQ(engine::Time::timeScale, 0) << "the game stands still while the exit question is open";
    EXPECT_TRUE(hub->loadingManager->IsExceptionPopupOpen());

    ASSERT_TRUE(Play("tapname NoBtn\nwait 2\n"));
    EXPECT_FALSE(Shown(exitPopup));
    EXPECT_EQ(engine::Time::timeScale, 1);
    // Answering no must only close the question: the application keeps running and the scene
    // stays.
    EXPECT_FALSE(engine::Application::isQuitting());
    EXPECT_EQ(ActiveScene(), "PlayMainState");

    // Open again; now the back key closes it as one of the main screen's listed popups.
    ASSERT_TRUE(Play("back\nwait 2\n"));
    EXPECT_TRUE(Shown(exitPopup));
    ASSERT_TRUE(Play("back\nwait 2\n"));
    EXPECT_FALSE(Shown(exitPopup));
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(hub->isLoadingWait);
    EXPECT_EQ(ActiveScene(), "PlayMainState");
}

TEST_F(SceneWindowTest, MainScreenStartClearsTheBattleModeAndWiresItsWindows) {
    // Entered with a battle mode on purpose, so the Null expected next can only come from the
    // scene's own start.
    DataManager* hub = Enter("PlayMainState", StageCurrent::PlayMain, GameMode::Bagic);
    EXPECT_EQ(hub->gameMode, GameMode::Null);
    PlayStateManager* play = hub->playStateManager.get();
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->exceptionWindow);
    ASSERT_TRUE(play->noticeWindow);
    ASSERT_TRUE(play->debugWindow);
    EXPECT_FALSE(Shown(play->debugWindow->gameObject()));
    EXPECT_FALSE(Shown(play->exceptionWindow->gameObject()));
    EXPECT_FALSE(Shown(play->noticeWindow->gameObject()));
    // The scene changer took over the controller's popup list: the exit popup and the options.
    ASSERT_TRUE(hub->loadingManager->ExceptionPopupExit.has_value());
    // The flags accumulate over the whole list, so neither order nor extra popups matter, and null
    // entries are skipped.
    bool listsExit = false, listsOption = false;
    for (const auto& p : *hub->loadingManager->ExceptionPopupExit) {
        listsExit = listsExit || (p && p->GetComponent<ExitPopup>());
        listsOption = listsOption || (p && p->GetComponent<OptionWindow>());
    }
    EXPECT_TRUE(listsExit);
    EXPECT_TRUE(listsOption);

    // The hub is given no window; the checks show that it picks the one held by the current
    // scene's controller.
    hub->SetExceptionWindow("title", "close");
    EXPECT_TRUE(Shown(play->exceptionWindow->gameObject()));
    EXPECT_EQ(play->exceptionWindow->titleText->text, "title");
    hub->SetNoticeWindow("notice", "ok");
    EXPECT_TRUE(Shown(play->noticeWindow->gameObject()));
    EXPECT_EQ(play->noticeWindow->okText->text, "ok");
    // The two-button form reports the confirmation once.
    int confirmed = 0;
    // Only a true answer is counted, so 1 means that ButtonDown reported yes exactly once; a
    // report of no would leave 0. The button must also close the window.
    hub->SetExceptionWindow([&](bool _ok) { confirmed += _ok ? 1 : 0; }, "sure?", "yes", "no");
    play->exceptionWindow->ButtonDown();
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(Shown(play->exceptionWindow->gameObject()));
}

TEST_F(SceneWindowTest, BattleAndIncomeOpenTheirOwnWindows) {
    DataManager* hub = Enter("PlayBattleState", StageCurrent::PlayBattle, GameMode::Bagic);
    PlayBattleStateManager* battle = hub->playBattleStateManager.get();
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(battle->exceptionWindow);
    ASSERT_TRUE(battle->noticeWindow);
    hub->SetExceptionWindow("battle", "close");
    EXPECT_TRUE(Shown(battle->exceptionWindow->gameObject()));
    hub->SetNoticeWindow("battle notice", "ok");
    EXPECT_TRUE(Shown(battle->noticeWindow->gameObject()));

    // The hub is fetched again because the scene changed. The battle controller reference must now
    // be empty, which proves that the messages below land in the income windows and not in those
    // opened above.
    hub = Enter("PlayBattleIncome", StageCurrent::PlayIncome, GameMode::InCome);
    PlayBattleIncomeStateManager* income = hub->playBattleIncomeStateManager.get();
    ASSERT_NE(income, nullptr);
    EXPECT_FALSE(hub->playBattleStateManager);
    ASSERT_TRUE(income->exceptionWindow);
    ASSERT_TRUE(income->noticeWindow);
    ASSERT_TRUE(income->debugWindow);
    hub->SetExceptionWindow("income", "close");
    EXPECT_TRUE(Shown(income->exceptionWindow->gameObject()));
    EXPECT_EQ(income->exceptionWindow->titleText->text, "income");
    hub->SetNoticeWindow("income notice", "ok");
    EXPECT_TRUE(Shown(income->noticeWindow->gameObject()));
}

TEST_F(SceneWindowTest, IncomeBackKeyReturnsToTheMainScreen) {
    DataManager* hub = Enter("PlayBattleIncome", StageCurrent::PlayIncome, GameMode::InCome);
    ASSERT_TRUE(hub->playBattleIncomeStateManager);
    // Read before the key is pressed, so a wrong target is told apart from a back key that does
    // nothing.
    EXPECT_EQ(hub->loadingManager->GetBackBtnState(), "PlayMainState");
    // No wait follows the back command, so the next two checks see the requested stage and the
    // cleared mode before Arrived runs the frames that complete the change.
    ASSERT_TRUE(Play("wait 2\nback\n"));
    EXPECT_EQ(hub->nextStage, "PlayMainState");
    EXPECT_EQ(hub->gameMode, GameMode::Null);
    EXPECT_TRUE(Arrived("PlayMainState"));
}

TEST_F(SceneWindowTest, TestBattleControllerComesUpWithItsPanel) {
    DataManager* hub = Enter("PlayBattleTestState", StageCurrent::PlayBattleTest, GameMode::Test);
    // The controller is asserted first because the panel is reached through it; the panel must
    // exist yet start hidden, while play is already under way.
    ASSERT_TRUE(hub->playBattleTestStateManager);
    EXPECT_TRUE(hub->gamePlaying);
    ASSERT_TRUE(hub->playBattleTestStateManager->debugWindow);
    EXPECT_FALSE(Shown(hub->playBattleTestStateManager->debugWindow->gameObject()));
}

} // namespace
