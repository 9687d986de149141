/*
 * Steps a running game frame by frame and checks hub state between a scene request and its
 * arrival. A request raises isLoadingWait and stores nextStage at once; the loading scene then
 * brings up the target, and the change is over when the target is active and the flag is down
 * again. Tests either boot the title or use Enter to begin in a given scene, then act through the
 * loading manager, the back key or a time answer. Since the hub carries state from scene to scene,
 * the order of calls in a test matters.
 */
#include "hub/flow/FlowFixture.h"
#include "battle/PlayBattleStateManager.h"
#include "devtools/PlayBattleTestStateManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mainscreen/PlayStateManager.h"
#include "shell/LoadingManager.h"
#include "shell/LoadingNotice.h"
#include "shell/ExceptionWindow.h"
#include "shell/NoticeWindow.h"
#include "shell/MainStateManager.h"

using engine::GameObject;
using flowtest::FlowTest;

namespace {

class SceneChangeTest : public FlowTest {
protected:
    // The title scene as the game boots into it.
    DataManager* BootTitle() {
        // A frame runs between the load and the hub lookup, because callers read the title's
        // managers from the hub straight away.
        EXPECT_TRUE(engine::SceneManager::LoadScene("MainState"));
        engine::Application::RunFrame();
        return Hub();
    }
    // The scene name alone is not enough, as the scene can be active while the change is still
    // closing; both must hold in the same frame. The result is false when the wait runs out, so
    // callers have to check it.
    bool Arrived(const std::string& _scene) {
        return RunUntil([&] { return ActiveScene() == _scene && !Hub()->isLoadingWait; });
    }
};

TEST_F(SceneChangeTest, TitleThroughLoadingToMainScreenForReal) {
    DataManager* hub = BootTitle();
    ASSERT_TRUE(hub->mainStateManager);
    EXPECT_EQ(hub->GetStageType(), StageCurrent::Main);
    // Two values with opposite fates: the coins must survive the change, while the key counter
    // must be back at 0 on arrival.
    hub->savePlayerData->coin = "777";
    hub->objectUniqueKey = 41;

    // No frame runs between the press and these checks, so the flag, the stage and the target name
    // have to be set inside the call itself.
    hub->mainStateManager->OnPlayButton();
    EXPECT_TRUE(hub->isLoadingWait);
    EXPECT_EQ(hub->GetStageType(), StageCurrent::Loading);
    EXPECT_EQ(hub->nextStage, "PlayMainState");

    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "LoadingState"; }));
    // The loading scene's own changer takes over and its display shows the percentage.
    engine::Application::RunFrame();
    // The stage already names the target while gamePlaying is still false, so the stage alone does
    // not tell that the main screen is up.
    EXPECT_EQ(hub->GetStageType(), StageCurrent::PlayMain);
    EXPECT_FALSE(hub->gamePlaying);
    auto* notice = GameObject::Find("LoadingNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->activeSelf());

    ASSERT_TRUE(Arrived("PlayMainState"));
    EXPECT_EQ(hub->GetStageType(), StageCurrent::PlayMain);
    EXPECT_TRUE(hub->gamePlaying);
    EXPECT_EQ(hub->objectUniqueKey, 0);
    EXPECT_EQ(hub->gameMode, GameMode::Null);
    EXPECT_TRUE(hub->playStateManager);
    EXPECT_FALSE(hub->mainStateManager);
    // Saved and read back on the way.
    EXPECT_EQ(hub->savePlayerData->coin, "777");
    // The value in the store is compared too, since the one in memory would match even if nothing
    // had been written.
    EXPECT_EQ(engine::KeyValueStore::Default().GetString("coinString", ""), "777");
}

TEST_F(SceneChangeTest, LoadingDisplayShowsPercentAfterFirstPage) {
    DataManager* hub = BootTitle();
    auto* changerObject = new GameObject("Changer");
    auto* changer = changerObject->AddComponent<LoadingManager>();
    changer->backBtnState = "";
    // A hand-made operation takes the place of a real load, so the test decides the progress and
    // can hold it still while frames pass.
    auto op = std::make_shared<engine::AsyncOperation>();
    op->progress = 0.42f;
    changer->mLoading = op;
    hub->loadingManager = changer;

    auto* noticeObject = new GameObject("Notice");
    auto* notice = noticeObject->AddComponent<LoadingNotice>();
    notice->loadingText = noticeObject->AddComponent<engine::Text>();
    notice->spriteBar = (new GameObject("Bar", noticeObject))->AddComponent<engine::Image>();
    // Hiding and showing with a frame between starts the display afresh with its text and bar
    // assigned, and the frame counts below run from that show.
    noticeObject->SetActive(false);
    engine::Application::RunFrame();
    noticeObject->SetActive(true);
    engine::Application::RunFrames(2);
    // Two frames after the show there is still no percentage; it is there by the fourth, as 0.42
    // turned into "42 %".
    EXPECT_EQ(notice->loadingText->text, "");
    engine::Application::RunFrames(2);
    EXPECT_EQ(notice->loadingText->text, "42 %");
    EXPECT_FLOAT_EQ(notice->spriteBar->fillAmount(), 0.42f);
    // The display follows the same operation, so a later progress value needs no new show, just a
    // few frames to be picked up.
    op->progress = 0.9f;
    engine::Application::RunFrames(4);
    EXPECT_EQ(notice->loadingText->text, "90 %");
    EXPECT_EQ(changer->GetLoadingPercent(), 90);
}

TEST_F(SceneChangeTest, SecondRequestInTheSameFrameIsDropped) {
    DataManager* hub = BootTitle();
    hub->loadingManager->LoadScene("PlayBattleState");
    hub->loadingManager->LoadScene("PlayMainState");
    // The first request wins: the second leaves nextStage alone and is not queued for later
    // either, as the arrival below shows.
    EXPECT_EQ(hub->nextStage, "PlayBattleState");
    ASSERT_TRUE(Arrived("PlayBattleState"));
    EXPECT_EQ(hub->GetStageType(), StageCurrent::PlayBattle);
}

TEST_F(SceneChangeTest, UnknownTargetIsRefusedAndNeverBlocksLaterChanges) {
    hubtest::LogCapture log;
    DataManager* hub = BootTitle();
    hub->loadingManager->LoadScene("NoSuchScene");
    // The refusal happens within the call, before the flag or the stage changes. The five frames
    // further down show that nothing starts late.
    EXPECT_FALSE(hub->isLoadingWait);
    EXPECT_EQ(hub->GetStageType(), StageCurrent::Main);
    EXPECT_TRUE(log.AnyStartsWith("[Error] "));
    engine::Application::RunFrames(5);
    EXPECT_EQ(ActiveScene(), "MainState");

    // A wait flag left up by the refused request would make this valid one fail.
    hub->loadingManager->LoadScene("PlayMainState");
    EXPECT_TRUE(Arrived("PlayMainState"));
}

TEST_F(SceneChangeTest, TargetLostAfterAcceptanceFallsBackToTitle) {
    hubtest::LogCapture log;
    DataManager* hub = BootTitle();
    hub->loadingManager->LoadScene("PlayBattleIncome");
    // A target that cannot be built by the time the loading scene asks for it.
    hub->nextStage = "Gone";
    // The fallback has to be a complete change of its own: Arrived also wants the flag down, so a
    // title shown with the change still pending would not pass.
    ASSERT_TRUE(Arrived("MainState"));
    EXPECT_TRUE(log.AnyStartsWith("[Error] "));
    EXPECT_EQ(hub->GetStageType(), StageCurrent::Main);
}

// --- back key ---

TEST_F(SceneChangeTest, BackKeyClosesAllListedPopupsThenGoesBack) {
    DataManager* hub = Enter("PlayBattleState", StageCurrent::PlayBattle, GameMode::Bagic);
    auto* battle = hub->playBattleStateManager.get();
    ASSERT_NE(battle, nullptr);
    // The option and exit popups, the three result popups and every window of the window canvas, the message
    // and notice windows among them.
    ASSERT_GE(battle->ExceptionPopupExit.size(), 7u);
    // Entries are compared by object identity, since the list holds references and not names.
    auto listed = [&](engine::GameObject* _o) {
        for (auto& p : battle->ExceptionPopupExit)
            if (p.get() == _o) return true;
        return false;
    };
    ASSERT_TRUE(battle->exceptionWindow && battle->noticeWindow);
    EXPECT_TRUE(listed(battle->exceptionWindow->gameObject()));
    EXPECT_TRUE(listed(battle->noticeWindow->gameObject()));
    // Everything is opened at once, so one press has to close the whole list and not just the
    // topmost popup.
    for (auto& p : battle->ExceptionPopupExit)
        p->SetActive(true);
    EXPECT_TRUE(hub->loadingManager->IsExceptionPopupOpen());

    PressBack();
    for (auto& p : battle->ExceptionPopupExit)
        EXPECT_FALSE(p->activeSelf());
    // The press was used up by the popups, so no change may have begun.
    EXPECT_FALSE(hub->isLoadingWait);

    // The empty back target means the main screen, with the battle mode cleared.
    PressBack();
    EXPECT_EQ(hub->gameMode, GameMode::Null);
    EXPECT_EQ(hub->nextStage, "PlayMainState");
    EXPECT_TRUE(Arrived("PlayMainState"));
}

TEST_F(SceneChangeTest, BackKeyIgnoredWhileRewardedVideoShows) {
    DataManager* hub = Enter("PlayBattleState", StageCurrent::PlayBattle, GameMode::Bagic);
    auto& popups = hub->playBattleStateManager->ExceptionPopupExit;
    // With a popup open and a mode set, either effect of the key, closing or leaving, would show
    // in the checks below.
    popups[0]->SetActive(true);
    hub->isRewardVideoPlaying = true;
    PressBack();
    EXPECT_TRUE(popups[0]->activeSelf());
    EXPECT_FALSE(hub->isLoadingWait);
    EXPECT_EQ(hub->gameMode, GameMode::Bagic);
}

TEST_F(SceneChangeTest, BackKeyOnMainScreenOpensExitPopup) {
    DataManager* hub = Enter("PlayMainState", StageCurrent::PlayMain);
    auto* exitPopup = hub->loadingManager->exitPopup.get();
    ASSERT_NE(exitPopup, nullptr);
    EXPECT_FALSE(exitPopup->activeSelf());
    PressBack();
    EXPECT_TRUE(exitPopup->activeSelf());
    EXPECT_FALSE(hub->isLoadingWait);
}

TEST_F(SceneChangeTest, BackKeyDuringChangeDoesNothing) {
    DataManager* hub = Enter("PlayBattleTestState", StageCurrent::PlayBattleTest, GameMode::Test);
    // The target set on the scene's manager reaches the loading manager through the Init call that
    // follows; without it the old target would still be in use.
    hub->playBattleTestStateManager->backBtnState = "PlayBattleIncome";
    hub->loadingManager->InitLoadingStateExceptionPopupExit();
    EXPECT_EQ(hub->loadingManager->GetBackBtnState(), "PlayBattleIncome");
    // Raised by hand with no change under way, so the flag by itself must be what holds the key
    // back.
    hub->isLoadingWait = true;
    PressBack();
    EXPECT_EQ(ActiveScene(), "PlayBattleTestState");
    EXPECT_EQ(hub->gameMode, GameMode::Test);
    hub->isLoadingWait = false;
    // A named back target keeps the mode.
    PressBack();
    EXPECT_TRUE(Arrived("PlayBattleIncome"));
    EXPECT_EQ(hub->gameMode, GameMode::Test);
}

TEST_F(SceneChangeTest, BackKeyOnTitleQuits) {
    BootTitle();
    // One press is enough here; the title has no popup step like the main screen's.
    PressBack();
    EXPECT_TRUE(engine::Application::isQuitting());
}

// --- scene start per battle mode ---

TEST_F(SceneChangeTest, BattleSetUpFollowsGameMode) {
    hubtest::LogCapture log;
    DataManager* hub = Enter("PlayBattleState", StageCurrent::PlayBattle, GameMode::Boss);
    EXPECT_TRUE(hub->bossModeFirstInitEnd);
    EXPECT_EQ(hub->mapNum, 2);
    // A restart in the same scene keeps the map length.
    hub->mapNum = 5;
    // Only the first boss set-up picks the length: it gave 2 above, and a second run leaves the 5
    // alone.
    hub->StateInit();
    EXPECT_EQ(hub->mapNum, 5);

    hub->gameMode = GameMode::Pvp;
    hub->StateInit();
    EXPECT_EQ(log.Count("PVP 적군유닛 종류: 3개"), 0); // Bronze with 24 kinds: 24 - 0 - 6 = 18 kinds
    EXPECT_EQ(log.Count("PVP 적군유닛 종류: 18개"), 1);

    hub->gameMode = GameMode::Bagic;
    // The basic mode clears this 7, which is what makes the untouched 7 in the Null mode below a
    // sign that no units were set up.
    hub->summonMonsterCount = 7;
    hub->StateInit();
    EXPECT_EQ(hub->summonMonsterCount, 0);

    // No units in the Null mode, but the battle still counts as started after the heroes' 2 s.
    hub->gameMode = GameMode::Null;
    hub->summonMonsterCount = 7;
    // Lowered first, or the wait below could end at once on a value from an earlier set-up. Two
    // seconds are 120 frames, well within the limit of 200.
    hub->BattleGameStart = false;
    hub->StateInit();
    EXPECT_EQ(hub->summonMonsterCount, 7);
    EXPECT_TRUE(RunUntil([&] { return hub->BattleGameStart; }, 200));
    EXPECT_EQ(hub->mCurOrvantaInfoData, hub->savePlayerData->orvantaList[hub->GetOrvantaNum()]);
}

// --- network time ---

TEST_F(SceneChangeTest, TimeIsAskedOnTheMainScreenOnly) {
    DataManager* hub = Enter("PlayBattleState", StageCurrent::PlayBattle, GameMode::Bagic);
    // Ten frames in battle bring no time, while the main screen further down gets it within
    // twenty.
    engine::Application::RunFrames(10);
    EXPECT_FALSE(hub->serverTimeInit);
    hub->loadingManager->LoadScene("PlayMainState");
    ASSERT_TRUE(Arrived("PlayMainState"));
    EXPECT_TRUE(RunUntil([&] { return hub->serverTimeInit; }, 20));
}

TEST_F(SceneChangeTest, TimeFailureInBattleGoesBackToTitle) {
    DataManager* hub = Enter("PlayBattleState", StageCurrent::PlayBattle, GameMode::Bagic);
    // The answer handler is called directly with a failure, so the result does not depend on a
    // request or its timing.
    hub->CheckInterNetStateAndTimeCheck(false, "offline", {});
    EXPECT_FALSE(hub->serverTimeInit);
    EXPECT_EQ(hub->nextStage, "MainState");
    ASSERT_TRUE(Arrived("MainState"));
    EXPECT_EQ(hub->GetStageType(), StageCurrent::Main);
}

TEST_F(SceneChangeTest, TimeFailureOnTitleDisablesStart) {
    DataManager* hub = BootTitle();
    hub->CheckInterNetStateAndTimeCheck(false, "offline", {});
    engine::Application::RunFrames(2);
    EXPECT_EQ(ActiveScene(), "MainState");
    EXPECT_FALSE(hub->isLoadingWait);
    // On the title there is nowhere to go back to, so the failure shows in the button's text. A
    // search is used because the message may be only part of it.
    EXPECT_NE(hub->mainStateManager->playBtnText->text.find("인터넷 상태가 불안정합니다.\r\n"), std::string::npos);
}

TEST_F(SceneChangeTest, LateTimeFailureActsOnTheCurrentScene) {
    // Both settings must come before Enter, because reaching the main screen sends the request.
    engine::NetworkTime::SetOffline(true);
    engine::NetworkTime::SetDelayFrames(30);
    DataManager* hub = Enter("PlayMainState", StageCurrent::PlayMain);
    // The request is out; the player leaves for a battle before the answer comes.
    hub->gameMode = GameMode::Bagic;
    hub->loadingManager->LoadScene("PlayBattleState");
    // The battle has to be current before the failure is awaited, or the answer would be handled
    // by the wrong scene.
    ASSERT_TRUE(Arrived("PlayBattleState"));
    // The failure then leads from the battle back to the title, touching nothing of the main screen.
    ASSERT_TRUE(RunUntil([&] { return hub->nextStage == "MainState"; }, 60));
    EXPECT_TRUE(Arrived("MainState"));
}

} // namespace
