#include "hub/flow/FlowFixture.h"
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "battle/BattleGameSpeedButton.h"
#include "battle/BattleStageNumView.h"
#include "battle/BossAttackAniDangerous.h"
#include "battle/PlayBattleStateManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/GameServices.h"
#include "engine/render/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "objects/ObjectAllyBattleState.h"
#include "objects/ObjectControllor.h"
#include "objects/MapSelecter.h"
#include "objects/ObjectManager.h"
#include "units/TrainingBot.h"
#include "units/WallsAndGate.h"
#include "save/CharactorInfoData.h"
#include "save/OrvantaInfoData.h"
#include "services/GameServiceIds.h"
#include "services/GameServiceManager.h"
#include "shell/FadePumping.h"
#include "shell/HeadsUpDisplay.h"
#include "shell/LoadingManager.h"
#include "support/FieldSteps.h"
#include "support/LogCapture.h"

using flowtest::FlowTest;

namespace {

class BattleFlowTest : public FlowTest, public testsupport::FieldSteps {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // The shipped tables: the battles fight real waves.
        engine::DataAssets::SetRoot(GAME_DATA_DIR);
    }
    // The main screen first, so the record can be shaped before the battle scene sets itself up.
    DataManager* MainFirst() { return Enter("PlayMainState", StageCurrent::PlayMain); }
    static std::shared_ptr<OrvantaInfoData> Era() { return Hub()->GetOrvantaCurData(); }
    static void Own(int _kind, int _num) { Hub()->GetOrvantaCharactorList(_kind, Hub()->GetOrvanta())->num = _num; }
    PlayBattleStateManager* Battle(GameMode _mode = GameMode::Bagic) {
        Enter("PlayBattleState", StageCurrent::PlayBattle, _mode);
        return Hub()->playBattleStateManager.get();
    }
    static int Count(const engine::Ref<engine::GameObject>& _c) { return _c ? _c->transform()->childCount() : 0; }
    static int Allies() { return Count(Hub()->objectManager->allyTranfrom); }
    static int Enemies() { return Count(Hub()->objectManager->enemyTranfrom); }
    // A stand-in on each side: no side is ever empty, so the battle never ends by itself.
    static void HoldBattle() {
        new engine::GameObject("Standing", Hub()->objectManager->allyTranfrom.get());
        new engine::GameObject("Standing", Hub()->objectManager->enemyTranfrom.get());
    }
    static void KillAll(const engine::Ref<engine::GameObject>& _c) {
        if (!_c) return;
        for (int i = _c->transform()->childCount() - 1; i >= 0; --i)
            engine::GameObject::Destroy(_c->transform()->GetChild(i)->gameObject());
    }
};

TEST_F(BattleFlowTest, StageLvUpTable) {
    struct Case {
        int stage, wave, clear;
        bool win;
        int stage2, wave2, clear2, stagesCounted;
    };
    const Case cases[] = {
        {3, 4, 20, true, 3, 5, 20, 0},   {3, 10, 20, true, 4, 1, 30, 1}, {3, 10, 70, true, 4, 1, 70, 1},
        {3, 1, 20, false, 2, 10, 20, 0}, {1, 1, 0, false, 1, 1, 0, 0},   {1000, 10, 9990, true, 1000, 10, 9990, 0},
        {7, 10, 60, true, 8, 1, 70, 1},
    };
    MainFirst();
    PlayBattleStateManager* b = Battle();
    ASSERT_NE(b, nullptr);
    for (const Case& c : cases) {
        auto era = Era();
        era->stageFirstNum = c.stage;
        era->stageLastNum = c.wave;
        era->heightStageClear = c.clear;
        const int before = Hub()->savePlayerData->achievementsList[4];
        b->StageLvUp(c.win);
        EXPECT_EQ(era->stageFirstNum, c.stage2) << c.stage << "-" << c.wave;
        EXPECT_EQ(era->stageLastNum, c.wave2) << c.stage << "-" << c.wave;
        EXPECT_EQ(era->heightStageClear, c.clear2) << c.stage << "-" << c.wave;
        EXPECT_EQ(Hub()->savePlayerData->achievementsList[4] - before, c.stagesCounted);
    }
}

TEST_F(BattleFlowTest, EndCheckWaitsForTheStartAndCountsBothSidesGoneAsALoss) {
    MainFirst();
    testsupport::LogCapture log;
    PlayBattleStateManager* b = Battle();
    ASSERT_NE(b, nullptr);
    // Nobody owns a soldier: the ally side is empty from the start, but nothing ends before the start flags.
    RunSeconds(2.0f);
    EXPECT_FALSE(Hub()->BattleGameStart);
    EXPECT_FALSE(b->IsStartOneSecondPass());
    b->GameEndCheck();
    EXPECT_FALSE(b->IsGameEnd());
    // Once open, the check finds the empty side: a loss, even while the enemies are gone as well.
    KillAll(Hub()->objectManager->enemyTranfrom);
    ASSERT_TRUE(RunUntil([&] { return b->IsGameEnd(); }, 120));
    EXPECT_TRUE(log.Any("일반모드 패배"));
    // Win and Lose act once.
    const int round = Hub()->battleRound;
    b->Win();
    b->Lose();
    EXPECT_EQ(Hub()->battleRound, round);
    EXPECT_FALSE(log.Any("일반모드 승리"));
}

TEST_F(BattleFlowTest, AWonWaveMovesOnKeepingHpAndTheFallenStayOut) {
    MainFirst();
    Own(0, 6);
    auto era = Era();
    era->stageFirstNum = 1;
    era->stageLastNum = 1;
    PlayBattleStateManager* b = Battle();
    ASSERT_NE(b, nullptr);
    // the spawners' intervals are drawn: six soldiers take up to about ten seconds
    ASSERT_TRUE(RunUntil([] { return Allies() == 6; }, 900));
    // Two soldiers fell in this wave; the others fight on.
    auto& records = b->objectAllyBattleStateList[0];
    ASSERT_EQ(records.size(), 6u);
    records[1]->hp = 0;
    records[4]->hp = 0;
    records[2]->hp = records[2]->maxHp / 2;
    KillAll(Hub()->objectManager->enemyTranfrom);
    ASSERT_TRUE(RunUntil([&] { return b->IsGameEnd(); }, 600));
    EXPECT_FALSE(b->isAllyHpiLstReset);
    // After the 2.5 s fade the next wave is placed at stage 1-2: at most the four survivors return.
    ASSERT_TRUE(RunUntil([&] { return era->stageLastNum == 2 && !b->IsGameEnd(); }, 400));
    ASSERT_TRUE(RunUntil([] { return Allies() >= 1; }, 300));
    EXPECT_EQ(records[2]->hp, records[2]->maxHp / 2);
    RunSeconds(12);
    EXPECT_LE(Allies(), 4);
    EXPECT_EQ(records.size(), 6u);
    EXPECT_EQ(records[1]->hp, 0);
    EXPECT_EQ(records[4]->hp, 0);
}

TEST_F(BattleFlowTest, ALostWaveBringsEveryoneBackAtFullHp) {
    MainFirst();
    Own(0, 3);
    PlayBattleStateManager* b = Battle();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(RunUntil([] { return Allies() == 3; }, 400));
    auto& records = b->objectAllyBattleStateList[0];
    records[0]->hp = 0;
    b->objectAllyBattleStateDeadList.push_back(0);
    Hub()->BattleGameStart = true;
    b->Lose();
    EXPECT_TRUE(b->isAllyHpiLstReset);
    EXPECT_TRUE(b->objectAllyBattleStateDeadList.empty());
    for (const auto& r : records)
        EXPECT_EQ(r->hp, 1);
    ASSERT_TRUE(RunUntil([&] { return !b->IsGameEnd(); }, 400));
    ASSERT_TRUE(RunUntil([] { return Allies() == 3; }, 400));
    for (const auto& r : records)
        EXPECT_EQ(r->hp, r->maxHp);
}

TEST_F(BattleFlowTest, BossTimerPausesWithoutEnemiesPulsesOnceAndLosesAtZero) {
    MainFirst();
    PlayBattleStateManager* b = Battle(GameMode::Boss);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetBossTimerMax(), 120);
    RunSeconds(0.2f);
    EXPECT_TRUE(b->bossTimerStart);
    // No more spawns: the routines of this battle round end at their next turn.
    ++Hub()->battleRound;
    RunSeconds(3);
    KillAll(Hub()->objectManager->enemyTranfrom);
    engine::Application::RunFrame();
    b->SetTimerGuage(true);
    RunSeconds(0.5f);
    EXPECT_EQ(b->isBossTimeCur, 0.0f);
    // With an enemy standing, the time runs: below 20 % left the pulse starts, once; at 0 the battle is lost.
    new engine::GameObject("Standing", Hub()->objectManager->enemyTranfrom.get());
    b->isBossTimeMax = 10;
    RunSeconds(0.5f);
    EXPECT_GT(b->isBossTimeCur, 0.4f);
    EXPECT_TRUE(b->isBossFadeTimeAble);
    b->isBossTimeCur = 8.1f;
    RunSeconds(0.1f);
    EXPECT_FALSE(b->isBossFadeTimeAble);
    EXPECT_FALSE(b->IsGameEnd());
    b->isBossTimeCur = 9.99f;
    RunSeconds(0.1f);
    EXPECT_TRUE(b->IsGameEnd());
}

TEST_F(BattleFlowTest, BossTimeLimitByEra) {
    MainFirst();
    PlayBattleStateManager* b = Battle(GameMode::Boss);
    ASSERT_NE(b, nullptr);
    const int32_t eras[] = {0, 1, 2};
    const float limits[] = {120, 90, 75};
    for (int i = 0; i < 3; ++i) {
        Hub()->savePlayerData->orvanta = eras[i];
        EXPECT_EQ(b->GetBossTimerMax(), limits[i]);
    }
    Hub()->savePlayerData->orvanta = 0;
}

TEST_F(BattleFlowTest, TwentyFiveMonstersTakeThreeSpawnersAndPlaceTwentyFiveToTwentySeven) {
    MainFirst();
    PlayBattleStateManager* b = Battle();
    ASSERT_NE(b, nullptr);
    HoldBattle();
    // The set-up's own spawners end; a fresh wave of 25 on the running battle.
    ++Hub()->battleRound;
    RunSeconds(2.5f);
    Hub()->summonMonsterCount = 0;
    Hub()->summonTowerNum = 0;
    for (int s = 0; s < 25 / 10 + 1; ++s)
        Hub()->StartRoutine(Hub()->BattleObjectEnemyCol(AI_Type::Enemy, Hub()->GetOrvanta(), 25));
    // Keep the field standing still: nothing ends the battle while they come.
    RunSeconds(12);
    EXPECT_GE(Hub()->summonMonsterCount, 25);
    EXPECT_LE(Hub()->summonMonsterCount, 27);
}

TEST_F(BattleFlowTest, PvpOpponentKindsFollowTheTier) {
    struct Case {
        PvpRatingType tier;
        const char* line;
    };
    // 24 Stone kinds: 24 - 0 - 6 = 18 for Bronze; 24 - 6 - 6 = 12 for Challenger.
    const Case cases[] = {{PvpRatingType::Bronze, "PVP 적군유닛 종류: 18개"},
                          {PvpRatingType::Challenger, "PVP 적군유닛 종류: 12개"}};
    MainFirst();
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        Hub()->pvpRatingCurrent = c.tier;
        Hub()->SetPvpBattleCharactorCreate();
        EXPECT_TRUE(log.Any(c.line)) << c.line;
    }
    // A kind count that the formula drives below zero faces 3 kinds.
    testsupport::LogCapture log;
    Hub()->pvpRatingCurrent = static_cast<PvpRatingType>(20);
    Hub()->SetPvpBattleCharactorCreate();
    EXPECT_TRUE(log.Any("PVP 적군유닛 종류: 3개"));
}

TEST_F(BattleFlowTest, FallenSoldiersAreSkippedOnlyInNormalAndBossBattles) {
    for (GameMode mode : {GameMode::Bagic, GameMode::Quest}) {
        MainFirst();
        Own(0, 4);
        PlayBattleStateManager* b = Battle(mode);
        ASSERT_NE(b, nullptr);
        HoldBattle();
        // The set-up's own spawners end before they place anyone.
        ++Hub()->battleRound;
        RunSeconds(0.1f);
        // Records of this battle: soldier 1 fell earlier.
        auto& records = b->objectAllyBattleStateList[0];
        records.clear();
        for (int i = 0; i < 4; ++i) {
            auto r = std::make_shared<ObjectAllyBattleState>();
            r->hp = i == 1 ? 0 : 10;
            r->maxHp = 10;
            records.push_back(r);
        }
        engine::Application::RunFrame();
        const int before = Allies();
        Hub()->StartRoutine(Hub()->BattleObjectCol(0, AI_Type::Ally, Hub()->GetOrvanta(), 4));
        RunSeconds(9);
        EXPECT_EQ(Allies() - before, mode == GameMode::Bagic ? 3 : 4) << static_cast<int>(mode);
    }
}

TEST_F(BattleFlowTest, SpeedButtonLevelsAndModes) {
    MainFirst();
    Hub()->savePlayerData->gameSpeed = 2;
    PlayBattleStateManager* b = Battle();
    ASSERT_NE(b, nullptr);
    auto* speed = engine::GameObject::Find("FastButton")->GetComponent<BattleGameSpeedButton>();
    ASSERT_NE(speed, nullptr);
    // A saved 2 opens at normal speed.
    EXPECT_EQ(Hub()->savePlayerData->gameSpeed, 0);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    speed->ButtonDown();
    EXPECT_EQ(Hub()->savePlayerData->gameSpeed, 1);
    EXPECT_EQ(engine::Time::timeScale, 2.0f);
    // In PvP the level toggles but the battle runs at x1.
    Hub()->gameMode = GameMode::Pvp;
    speed->ButtonDown();
    speed->ButtonDown();
    EXPECT_EQ(Hub()->savePlayerData->gameSpeed, 1);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    // Leaving the battle puts the speed back to 1; the saved level stays for the next battle.
    Hub()->gameMode = GameMode::Bagic;
    speed->ButtonDown();
    speed->ButtonDown();
    MainFirst();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(Hub()->savePlayerData->gameSpeed, 1);
    Battle();
    EXPECT_EQ(engine::Time::timeScale, 2.0f);
}

TEST_F(BattleFlowTest, SpeedButtonHiddenInTheTestBattle) {
    MainFirst();
    Battle(GameMode::Test);
    engine::GameObject* fast = engine::GameObject::Find("FastButton");
    EXPECT_TRUE(fast == nullptr || !fast->activeInHierarchy());
}

TEST_F(BattleFlowTest, StageArrowsApplyAtTheWaveEnd) {
    struct Case {
        int stage, wave, clear, left, right, stage2, wave2;
    };
    const Case cases[] = {
        {1, 4, 0, 3, 0, 1, 1},         // floor 1
        {5, 3, 20, 0, 4, 5, 1},        // beyond the stage after the best cleared: only the wave goes back to 1
        {2, 3, 20, 0, 4, 3, 1},        // up to the stage after the best cleared
        {3, 6, 20, 0, 1, 3, 1},        // at the stage after the best: only the wave goes back to 1
        {999, 5, 9990, 0, 3, 1000, 1}, // never past 1000
        {4, 7, 50, 1, 1, 4, 7},        // presses that cancel out keep stage and wave
        {4, 7, 0, 0, 2, 4, 7},         // nothing cleared: right presses change nothing
    };
    MainFirst();
    PlayBattleStateManager* b = Battle();
    BattleStageNumView* view = b->battleStageNumView.get();
    ASSERT_NE(view, nullptr);
    for (const Case& c : cases) {
        auto era = Era();
        era->stageFirstNum = c.stage;
        era->stageLastNum = c.wave;
        era->heightStageClear = c.clear;
        for (int i = 0; i < c.left; ++i)
            view->StageMoveButton(true);
        for (int i = 0; i < c.right; ++i)
            view->StageMoveButton(false);
        EXPECT_TRUE(view->IsStageMoving());
        view->SetStageNum();
        EXPECT_FALSE(view->IsStageMoving());
        EXPECT_EQ(era->stageFirstNum, c.stage2) << c.stage << "-" << c.wave;
        EXPECT_EQ(era->stageLastNum, c.wave2) << c.stage << "-" << c.wave;
    }
}

TEST_F(BattleFlowTest, BannerHolderShifts36PerExtraDigit) {
    MainFirst();
    PlayBattleStateManager* b = Battle();
    BattleStageNumView* view = b->battleStageNumView.get();
    ASSERT_NE(view, nullptr);
    HoldBattle();
    RunSeconds(4.5f);
    auto* holder = view->stageRootObject->GetComponent<engine::RectTransform>();
    const float rest = holder->anchoredPosition.x;
    for (int stage : {7, 1000}) {
        Era()->stageFirstNum = stage;
        view->ViewWaveLv(false);
        RunSeconds(0.2f);
        const float digits = stage >= 1000 ? 4 : 1;
        EXPECT_EQ(view->DigitObjects().size(), static_cast<size_t>(digits));
        EXPECT_FLOAT_EQ(holder->anchoredPosition.x, rest - (digits * 36 - 36));
        EXPECT_TRUE(view->onRootObject->activeSelf());
        RunSeconds(3.5f);
        EXPECT_FALSE(view->onRootObject->activeSelf());
        EXPECT_FLOAT_EQ(holder->anchoredPosition.x, rest);
    }
}

TEST_F(BattleFlowTest, LeavingPvpEarlyCountsExactlyOneLoss) {
    MainFirst();
    const int losses = Hub()->savePlayerData->pvpLoseNum;
    PlayBattleStateManager* b = Battle(GameMode::Pvp);
    ASSERT_NE(b, nullptr);
    RunSeconds(0.5f);
    // The back key leaves the battle.
    PressBack();
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "PlayMainState"; }, 600));
    EXPECT_EQ(Hub()->savePlayerData->pvpLoseNum, losses + 1);
    // A PvP battle left after its result counts nothing more.
    b = Battle(GameMode::Pvp);
    b->Win();
    b->ExitGame();
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "PlayMainState"; }, 600));
    EXPECT_EQ(Hub()->savePlayerData->pvpLoseNum, losses + 1);
}

TEST_F(BattleFlowTest, ANormalWaveIsFoughtToItsEndAndTheStageMovesUp) {
    MainFirst();
    Own(0, 10);
    Own(1, 6);
    PlayBattleStateManager* b = Battle();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(RunUntil([] { return Enemies() > 0; }, 300));
    ASSERT_TRUE(RunUntil([&] { return b->IsGameEnd(); }, 60 * 120));
    ASSERT_TRUE(RunUntil([&] { return !b->IsGameEnd(); }, 400));
    EXPECT_EQ(Era()->stageFirstNum, 1);
    EXPECT_EQ(Era()->stageLastNum, 2);
}

TEST_F(BattleFlowTest, CurrencyPillsFollowTheWalletAndShowTheTripleTags) {
    MainFirst();
    PlayBattleStateManager* b = Battle();
    ASSERT_NE(b, nullptr);
    engine::GameObject* coin = engine::GameObject::FindWithTag("coinText");
    ASSERT_NE(coin, nullptr);
    auto* text = coin->GetComponent<engine::Text>();
    Hub()->SetGoldDiaStone(ItemKind::Coin, engine::BigInt(0));
    EXPECT_EQ(text->text, "0");
    Hub()->AddGoldDiaStone(ItemKind::Coin, engine::BigInt(1234));
    EXPECT_EQ(text->text, "1.23A");
    // the pickups fly to where the pill stands
    RunSeconds(0.1f);
    ASSERT_TRUE(Hub()->uiManager);
    EXPECT_TRUE(Hub()->uiManager->CounterScreenPosition(ItemKind::Coin).has_value());
    ASSERT_EQ(b->tripleObjectList.size(), 4u); // three tags and the time label
    b->OnTripleObject(true);
    EXPECT_TRUE(b->tripleObjectList[0]->activeSelf());
    b->OnTripleObject(false);
    EXPECT_FALSE(b->tripleObjectList[2]->activeSelf());
}

TEST_F(BattleFlowTest, TripleRewardHoldsWithTheFeatureAndRunsOutWithoutIt) {
    MainFirst();
    PlayBattleStateManager* b = Battle();
    ASSERT_NE(b, nullptr);
    HoldBattle();
    ASSERT_TRUE(b->tripleTimeText);
    // owned (as sold): the reward stays on and the label keeps its full time
    RunSeconds(6);
    EXPECT_TRUE(Hub()->isTripleReward);
    EXPECT_EQ(Hub()->tripleRewardCount, 600);
    EXPECT_EQ(b->tripleTimeText->text, "10:00");
    EXPECT_TRUE(b->tripleTimeText->gameObject()->activeSelf());
    // not owned: one second off per tick, shown on the label, and the reward ends at zero
    Hub()->savePlayerData->inAppActiveList[static_cast<size_t>(InAppActiveType::tripleReward)] = false;
    Hub()->tripleRewardCount = 63;
    RunSeconds(3.05f);
    EXPECT_EQ(Hub()->tripleRewardCount, 60);
    EXPECT_EQ(b->tripleTimeText->text, "01:00");
    Hub()->tripleRewardCount = 1;
    RunSeconds(2.05f);
    EXPECT_FALSE(Hub()->isTripleReward);
    EXPECT_EQ(Hub()->tripleRewardCount, 0);
    EXPECT_FALSE(b->tripleObjectList[0]->activeSelf());
    EXPECT_FALSE(b->tripleTimeText->gameObject()->activeSelf());
}

// PvP runs no triple reward: neither its tags nor a "00:00" label show.
TEST_F(BattleFlowTest, APvpBattleShowsNoTripleRewardMarkers) {
    MainFirst();
    Hub()->DisableTripleReward();
    PlayBattleStateManager* b = Battle(GameMode::Pvp);
    ASSERT_NE(b, nullptr);
    HoldBattle();
    RunSeconds(4);
    EXPECT_FALSE(Hub()->isTripleReward);
    ASSERT_FALSE(b->tripleObjectList.empty());
    for (const auto& o : b->tripleObjectList)
        EXPECT_FALSE(o->activeInHierarchy()) << o->name;
}

TEST_F(BattleFlowTest, BossWarningShowsAtABossAttackAndLeavesAfterItsSweep) {
    MainFirst();
    PlayBattleStateManager* b = Battle(GameMode::Boss);
    ASSERT_NE(b, nullptr);
    HoldBattle();
    RunSeconds(0.5f);
    ASSERT_TRUE(Hub()->gamePlaying);
    EXPECT_FALSE(b->shownBossWarning);
    b->OnBossAttack();
    EXPECT_TRUE(b->isBossActive);
    engine::GameObject* shown = b->shownBossWarning.get();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->activeInHierarchy());
    // the copy animates its own strips, not the hidden model's
    auto* warning = shown->GetComponent<BossAttackAniDangerous>();
    ASSERT_NE(warning, nullptr);
    ASSERT_TRUE(warning->upImg);
    EXPECT_EQ(warning->upImg->transform()->parent(), shown->transform());
    EXPECT_EQ(warning->downRectTr->transform()->parent(), shown->transform());
    // a second attack while it plays shows no second copy
    b->OnBossAttack();
    EXPECT_EQ(b->shownBossWarning.get(), shown);
    RunSeconds(0.1f);
    EXPECT_LT(warning->upImg->color.a, 0.5f);
    RunSeconds(5);
    EXPECT_FALSE(b->shownBossWarning);
    EXPECT_FALSE(b->bossWarningObject->activeSelf());
    // the next attack shows it again
    b->OnBossAttack();
    EXPECT_TRUE(b->shownBossWarning);
}

} // namespace

namespace {

// A boss win past 9999 kills and a stage step that completes stage 10 of the era report their achievements.
TEST_F(BattleFlowTest, BossWinsAndStageStepsReportTheirAchievements) {
    engine::GameServices::Reset();
    DataManager* hub = MainFirst();
    GameServiceManager* service = hub->gameServiceManager.get();
    ASSERT_NE(service, nullptr);
    ASSERT_TRUE(RunUntil([service] { return service->isLogin; }));

    PlayBattleStateManager* b = Battle(GameMode::Bagic);
    ASSERT_NE(b, nullptr);
    auto era = Era();
    era->stageFirstNum = 9;
    era->stageLastNum = 10;
    era->heightStageClear = 80;
    b->StageLvUp(true);
    engine::Application::RunFrames(3);
    EXPECT_FALSE(engine::GameServices::IsUnlocked(GameServiceIds::achievement_primitive_age_100_stage_clear()));
    era->stageLastNum = 10;
    b->StageLvUp(true);
    engine::Application::RunFrames(3);
    EXPECT_EQ(era->heightStageClear, 100);
    EXPECT_TRUE(engine::GameServices::IsUnlocked(GameServiceIds::achievement_primitive_age_100_stage_clear()));

    b = Battle(GameMode::Boss);
    ASSERT_NE(b, nullptr);
    hub->savePlayerData->accBossKill = 10000;
    EXPECT_FALSE(engine::GameServices::IsUnlocked(GameServiceIds::achievement_boss_wins_10000()));
    b->Win();
    engine::Application::RunFrames(3);
    EXPECT_TRUE(engine::GameServices::IsUnlocked(GameServiceIds::achievement_boss_wins_10000()));
}

// Barricades and training dolls stand in rows from the enemy's end, four a frame.
TEST_F(BattleFlowTest, BarricadeAndDollRowsStandFourAFrameFromTheEnemysEnd) {
    MainFirst();
    ASSERT_NE(Battle(), nullptr);
    HoldBattle();
    DataManager* hub = Hub();
    hub->SetMapNum(4);
    const float third = hub->mapSelecter->GetMapBackWidthOneSize() / 3.0f;
    const float end = hub->BattleMapEnd();
    const float h = static_cast<float>(engine::Screen::height) / 100.0f;
    auto row = [](auto _of) {
        std::vector<ObjectControllor*> out;
        engine::Transform* c = Hub()->objectManager->enemyTranfrom->transform();
        for (int k = 0; k < c->childCount(); ++k)
            if (auto* u = c->GetChild(k)->gameObject()->GetComponent<ObjectControllor>(); u && _of(u)) out.push_back(u);
        std::sort(out.begin(), out.end(), [](ObjectControllor* _a, ObjectControllor* _b) {
            return _a->transform()->position().x > _b->transform()->position().x;
        });
        return out;
    };
    auto barricades = [&] { return row([](ObjectControllor* _u) { return dynamic_cast<Barricade*>(_u) != nullptr; }); };
    auto dolls = [&] { return row([](ObjectControllor* _u) { return dynamic_cast<TrainingBot*>(_u) != nullptr; }); };

    hub->StartRoutine(hub->BattleBariObjectEnemyCol(-1, AI_Type::Enemy, Orvanta::Stone, 6));
    hub->StartRoutine(hub->BattleDpsObjectEnemyCol(-1, AI_Type::Enemy, Orvanta::Stone, 5));
    std::vector<size_t> perFrame;
    for (int f = 0; f < 4; ++f) {
        perFrame.push_back(barricades().size() * 10 + dolls().size());
        engine::Application::RunFrame();
    }
    EXPECT_EQ(perFrame, (std::vector<size_t>{0, 44, 65, 65}));
    const auto b = barricades();
    ASSERT_EQ(b.size(), 6u);
    for (size_t x = 0; x < b.size(); ++x) {
        EXPECT_NEAR(b[x]->transform()->position().x, end - 2.1f * hub->screenselectScale - third * x, 1e-3) << x;
        EXPECT_NEAR(b[x]->transform()->position().y, h * 0.4f + 0.27f, 1e-3) << x;
        EXPECT_EQ(b[x]->GetLookDir(), ObjectDir::Left);
    }
    for (size_t x = 0; x < dolls().size(); ++x) {
        ObjectControllor* d = dolls()[x];
        EXPECT_NEAR(d->transform()->position().x, end - 2.0f - third * x, 1e-3) << x;
        EXPECT_NEAR(d->transform()->position().y, h * 0.63f, 1e-3) << x;
        EXPECT_GE(d->mModelNum, 11);
        EXPECT_LE(d->mModelNum, 13);
    }
}

} // namespace
