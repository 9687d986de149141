/*
 * Runs the hub inside real scenes and checks currencies, items, era progress, capacities, logging,
 * camera shake and message windows. Most tests enter the battle scene, write directly into
 * savePlayerData or the hub's fields, call one hub method and read the saved values back. Anything
 * delayed is followed by counting frames at 60 a second. Where a test replaces a table, it does so
 * after the scene is loaded, because the hub exists only from then on.
 */
#include "hub/flow/FlowFixture.h"
#include <algorithm>
#include <cmath>
#include "battle/PlayBattleStateManager.h"
#include "shell/DebugWindow.h"
#include "engine/platform/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "save/CharactorInfoData.h"
#include "save/OrvantaInfoData.h"
#include "save/QuestInfoData.h"
#include "save/SKillItemInfoData.h"
#include "save/SocketSKillItemInfoData.h"
#include "mainscreen/PlayStateManager.h"
#include "shell/ExceptionWindow.h"
#include "shell/LoadingManager.h"
#include "shell/MainStateManager.h"
#include "shell/NoticeWindow.h"

using engine::BigInt;
using flowtest::FlowTest;

namespace {

class HubFlowTest : public FlowTest {
protected:
    DataManager* BattleScene(GameMode _mode = GameMode::Bagic) {
        return Enter("PlayBattleState", StageCurrent::PlayBattle, _mode);
    }
};

// --- currencies ---

TEST_F(HubFlowTest, CurrencySpendTable) {
    DataManager* hub = BattleScene();
    struct Case {
        const char* balance;
        int kind;
        long long price;
        bool paid;
        const char* after;
    } cases[] = {
        {"50", 1, 50, true, "0"},
        {"49", 1, 50, false, "49"},
        {"0", 0, 0, true, "0"},
        {"5", 2, -1, false, "5"}, // a negative price never mints currency
        {"5", 3, 1, false, "5"},  // no such kind
    };
    for (const Case& c : cases) {
        // The three balances start equal, so the checks below show that a payment touches the
        // named kind and leaves the other two alone. Kind 3 matches none of them, so every balance
        // must stay.
        hub->savePlayerData->coin = hub->savePlayerData->dia = hub->savePlayerData->stone = c.balance;
        EXPECT_EQ(hub->UseGoldDiaStone(static_cast<ItemKind>(c.kind), BigInt(c.price)), c.paid) << c.balance;
        EXPECT_EQ(hub->savePlayerData->coin, c.kind == 0 ? c.after : c.balance);
        EXPECT_EQ(hub->savePlayerData->dia, c.kind == 1 ? c.after : c.balance);
        EXPECT_EQ(hub->savePlayerData->stone, c.kind == 2 ? c.after : c.balance);
    }
    hub->savePlayerData->coin = "0";
    EXPECT_TRUE(hub->HaveGoldDiaStone(ItemKind::Coin, BigInt(0)));
    EXPECT_FALSE(hub->HaveGoldDiaStone(ItemKind::Coin, BigInt(1)));
    // An unknown kind is refused even at price 0, which a balance of 0 would cover for a real
    // kind.
    EXPECT_FALSE(hub->HaveGoldDiaStone(static_cast<ItemKind>(3), BigInt(0)));
}

TEST_F(HubFlowTest, CurrencyIsUnboundedDecimalText) {
    DataManager* hub = BattleScene();
    // 160 nines are far beyond 64 bits. Adding 1 carries through every digit to a 1 with 160
    // zeros, and spending the nines again leaves 1.
    const std::string huge(160, '9');
    hub->SetGoldDiaStone(ItemKind::Stone, *BigInt::Parse(huge));
    hub->AddGoldDiaStone(ItemKind::Stone, BigInt(1));
    EXPECT_EQ(hub->savePlayerData->stone, "1" + std::string(160, '0'));
    EXPECT_TRUE(hub->UseGoldDiaStone(ItemKind::Stone, *BigInt::Parse(huge)));
    EXPECT_EQ(hub->savePlayerData->stone, "1");
}

TEST_F(HubFlowTest, DelayedAddsLandSeparatelyInGameTime) {
    DataManager* hub = BattleScene();
    hub->savePlayerData->stone = "0";
    engine::Time::timeScale = 2;
    // Two adds with the same delay are both waiting at once. The second must not replace or
    // restart the first, so the sum 3 + 4 arrives.
    hub->AddGoldDiaStone(ItemKind::Stone, BigInt(3), 1.2f);
    hub->AddGoldDiaStone(ItemKind::Stone, BigInt(4), 1.2f);
    // 0.6 s of real time at scale 2 is 1.2 s of game time: 36 frames.
    engine::Application::RunFrames(34);
    EXPECT_EQ(hub->savePlayerData->stone, "0");
    engine::Application::RunFrames(4);
    EXPECT_EQ(hub->savePlayerData->stone, "7");
}

TEST_F(HubFlowTest, DelayedAddSurvivesSceneChange) {
    DataManager* hub = BattleScene();
    hub->savePlayerData->coin = "10";
    // The half second, 30 frames, is still running when the load begins. The wait therefore has to
    // belong to the hub, which outlives the battle scene.
    hub->AddGoldDiaStone(ItemKind::Coin, BigInt(5), 0.5f);
    hub->loadingManager->LoadScene("PlayMainState");
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "PlayMainState"; }));
    engine::Application::RunFrames(40);
    EXPECT_EQ(hub->savePlayerData->coin, "15");
}

// --- items ---

TEST_F(HubFlowTest, BattleItemAndRelicCaps) {
    DataManager* hub = BattleScene();
    // References into the save let the checks read the stored number after every call.
    auto& fire = hub->savePlayerData->itemUseList[static_cast<int>(UseItemKind::Fire)]->num;
    auto& relic = hub->savePlayerData->itemHaveList[23];
    fire = 9990;
    // 9990 + 10 would pass the cap of 9999, and the whole add is refused rather than cut to fit.
    // Adding 9 lands exactly on the cap and is taken.
    hub->AddItem(UseItemKind::Fire, 10);
    EXPECT_EQ(fire, 9990);
    hub->AddItem(UseItemKind::Fire, 9);
    EXPECT_EQ(fire, 9999);
    // A negative use would raise the number, so it is refused like a use of more than is held.
    EXPECT_FALSE(hub->UseItem(UseItemKind::Fire, -1));
    EXPECT_EQ(fire, 9999);
    EXPECT_FALSE(hub->UseItem(UseItemKind::Fire, 10000));
    EXPECT_TRUE(hub->UseItem(UseItemKind::Fire, 9999));
    EXPECT_EQ(fire, 0);
    EXPECT_FALSE(hub->HaveItem(UseItemKind::Fire));

    relic = 5;
    // Setting a relic above the cap is also refused and leaves the 5, unlike era pieces, which are
    // cut to their limit.
    hub->SetItem(static_cast<HaveItemKind>(23), 10000);
    EXPECT_EQ(relic, 5);
    hub->AddItem(static_cast<HaveItemKind>(23), 9994);
    EXPECT_EQ(relic, 9999);
    hub->AddItem(static_cast<HaveItemKind>(23), 1);
    EXPECT_EQ(relic, 9999);
}

TEST_F(HubFlowTest, EraPiecesClampAndCountTheirAchievementOnce) {
    DataManager* hub = BattleScene();
    auto& pieces = hub->savePlayerData->orvantaList[0]->num;
    auto& achievement = hub->savePlayerData->achievementsList[16];
    struct Case {
        // The achievement counts the step that reaches ten: 8 + 5 is cut to 10 and counts, while
        // 10 + 1 was already full and does not. 3 - 20 stops at 0.
        int before, add, after, counted;
    } cases[] = {{8, 5, 10, 1}, {10, 1, 10, 0}, {3, -20, 0, 0}, {9, 1, 10, 1}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        pieces = c.before;
        achievement = 0;
        hub->AddItem(HaveItemKind::OrvantaPieceStone, c.add);
        EXPECT_EQ(pieces, c.after) << c.before << " + " << c.add;
        EXPECT_EQ(achievement, c.counted) << c.before << " + " << c.add;
    }
    // Setting clamps as adding does, so 15 becomes 10.
    hub->SetItem(HaveItemKind::OrvantaPieceModern, 15);
    EXPECT_EQ(hub->savePlayerData->orvantaList[2]->num, 10);
}

// --- era and stage ---

TEST_F(HubFlowTest, CurBagicStageNumTable) {
    DataManager* hub = BattleScene();
    // In Bagic mode the stage is (first - 1) * 10 + last, so 12 and 7 make 117, and divisor 10
    // gives 11 by whole division. Stage 3 divided by 10 would be 0 and is raised to 1. A divisor
    // of 0 is answered without dividing: 1 in Bagic mode and 0 in Quest mode.
    struct Case {
        GameMode mode;
        int first, last, boss, quest, divisor, expected;
    } cases[] = {
        {GameMode::Bagic, 12, 7, 0, 0, 10, 11}, {GameMode::Bagic, 12, 7, 0, 0, 1, 117},
        {GameMode::Bagic, 1, 3, 0, 0, 10, 1},   {GameMode::Bagic, 1, 3, 0, 0, 0, 1},
        {GameMode::Boss, 1, 1, 3, 0, 1, 30},    {GameMode::Boss, 1, 1, 0, 0, 10, 0},
        {GameMode::Quest, 1, 1, 0, 2, 10, 30},  {GameMode::Quest, 1, 1, 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        hub->gameMode = c.mode;
        hub->mCurOrvantaInfoData->stageFirstNum = c.first;
        hub->mCurOrvantaInfoData->stageLastNum = c.last;
        hub->bossChallengeNum = c.boss;
        hub->curBuyQuestIdx = c.quest;
        EXPECT_EQ(hub->GetCurBagicStageNum(c.divisor), c.expected) << static_cast<int>(c.mode) << " / " << c.divisor;
    }
}

// Adds a piece table of ten rows to the battle scene. A row holds its index, a stone price of 100
// plus the index, a wait of 3600 seconds and a full dia price of 120.
class EraPieceTest : public HubFlowTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because BattleScene needs the registered scenes and
        // the test folders.
        HubFlowTest::SetUp();
        hub = BattleScene();
        auto table = std::make_shared<OrvanltaPiece>();
        for (int i = 0; i < 10; ++i)
            table->list.push_back({i, 100 + i, 3600, 120});
        hub->orvanltaPieceData = table;
    }
    DataManager* hub = nullptr;
};

TEST_F(EraPieceTest, PriceFallsByWholeMinutes) {
    // With no piece in the making, both the dia price and the wait answer -1, while the stone
    // price can already be asked for.
    EXPECT_EQ(hub->GetOrvanltaPieceComsumeDia(0), -1);
    EXPECT_EQ(hub->GetOrvanltaPieceWaitTime(), -1);
    EXPECT_EQ(hub->GetOrvanltaPieceConsumeStone(4), 104);
    hub->SetOrvanltaPieceWaitTime(4);
    EXPECT_EQ(hub->GetOrvanltaPieceWaitTime(), 3600);
    auto record = hub->GetOrvantaMaxData();
    // 120 dia over 60 minutes is 2 a minute. 3599 seconds hold 59 whole minutes, so the price is
    // 118, and 59 seconds hold none, so finishing is free.
    record->orvntaPieceWaitTime = 3599;
    EXPECT_EQ(hub->GetOrvanltaPieceComsumeDia(4), 118);
    record->orvntaPieceWaitTime = 59;
    EXPECT_EQ(hub->GetOrvanltaPieceComsumeDia(4), 0);
}

TEST_F(EraPieceTest, CountdownFinishesThePieceAndTheTenthRaisesTheEra) {
    auto record = hub->GetOrvantaMaxData();
    hub->savePlayerData->orvantaList[0]->num = 9;
    hub->SetOrvanltaPieceWaitTime(4);
    // Two seconds are left, so the first update leaves the piece in the making and the one that
    // reaches 0 finishes it.
    record->orvntaPieceWaitTime = 2;
    hub->UpdateMinusOrvanltaPieceWaitTime();
    EXPECT_TRUE(record->orvntaPieceMaking);
    // While the game is not playing the countdown holds, so the wait stays at 1.
    hub->gamePlaying = false;
    hub->UpdateMinusOrvanltaPieceWaitTime();
    EXPECT_EQ(record->orvntaPieceWaitTime, 1);
    hub->gamePlaying = true;
    hub->UpdateMinusOrvanltaPieceWaitTime();
    EXPECT_FALSE(record->orvntaPieceMaking);
    EXPECT_EQ(record->orvntaPieceHeightNum, 5);
    // Finishing piece 4 sets the number to its index plus one, which replaces the 9 stored before
    // and does not add to it.
    EXPECT_EQ(hub->savePlayerData->orvantaList[0]->num, 5);
    EXPECT_EQ(hub->savePlayerData->orvantaMax, 0);

    // Index 9 is the tenth piece: it marks the era as upgraded and raises the highest era from 0
    // to 1.
    hub->ComplateOrvanltaPiece(9);
    EXPECT_TRUE(record->isUpgrade);
    EXPECT_EQ(hub->savePlayerData->orvantaMax, 1);

    // Era 2 is the last one, so its tenth piece still marks the upgrade but the highest era stays
    // at 2.
    hub->savePlayerData->orvantaMax = 2;
    hub->ComplateOrvanltaPiece(9);
    EXPECT_TRUE(hub->savePlayerData->orvantaList[2]->isUpgrade);
    EXPECT_EQ(hub->savePlayerData->orvantaMax, 2);
}

TEST_F(HubFlowTest, EraChangeNeedsThePreviousEraUpgraded) {
    DataManager* hub = BattleScene();
    hub->savePlayerData->orvantaList[1]->isUpgrade = false;
    // A refused change must leave no trace: the era stays 0 and no loading begins.
    EXPECT_FALSE(hub->OrvantaChange(2, "PlayMainState"));
    EXPECT_EQ(hub->savePlayerData->orvanta, 0);
    EXPECT_FALSE(hub->isLoadingWait);

    EXPECT_TRUE(hub->OrvantaChange(1, "PlayMainState"));
    // The new era is saved as soon as the call returns, before the scene has changed, and
    // isLoadingWait stays set until the load is over.
    EXPECT_EQ(hub->savePlayerData->orvanta, 1);
    EXPECT_TRUE(hub->savePlayerData->socketItemSkillList[2]->isUseAble);
    EXPECT_TRUE(hub->isLoadingWait);
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "PlayMainState" && !hub->isLoadingWait; }));
    // The current record is the very object in the save list, not a copy, so later writes through
    // it reach the save.
    EXPECT_EQ(hub->mCurOrvantaInfoData, hub->savePlayerData->orvantaList[1]);
}

TEST_F(HubFlowTest, RosterAndCapacities) {
    DataManager* hub = BattleScene();
    auto& stone = hub->savePlayerData->charactorStoneList;
    for (auto& c : stone)
        c->num = 0;
    stone[0]->num = 3;
    // Index 23 is the last valid entry, as the null answer for 24 shows, so the total of 5 proves
    // that both ends of the list are counted.
    stone[23]->num = 2;
    EXPECT_EQ(hub->GetHaveCharactor(Orvanta::Stone), 5);
    EXPECT_EQ(hub->GetOrvantaCharactorList(24, Orvanta::Stone), nullptr);
    EXPECT_EQ(hub->GetOrvantaCharactorNum(Orvanta::Modern), 32);
    // An era outside the known ones still gets a number, 12, instead of failing.
    EXPECT_EQ(hub->GetOrvantaCharactorEnemyNum(static_cast<Orvanta>(7)), 12);
    hub->SetOrvantaCharactorMargeSwitching(3, Orvanta::Stone);
    EXPECT_TRUE(hub->GetOrvantaCharactorMargeLock(3, Orvanta::Stone));

    auto upgrades = std::make_shared<OrvantaUpgradeData>();
    // Row 1 feeds the barracks limit and row 0 the field limit. Both add 10 on top, so with no
    // upgrades the barracks hold 10 + 10 = 20.
    upgrades->list.resize(2);
    upgrades->list[0].defaultNum = 20;
    upgrades->list[0].upgradeIncraseAmount = 1;
    upgrades->list[1].defaultNum = 10;
    upgrades->list[1].upgradeIncraseAmount = 0.5f;
    hub->orvantaUpgradeData = upgrades;
    hub->mCurOrvantaInfoData->charactorSummonBarracksMaxUp = 0;
    hub->mCurOrvantaInfoData->charactorSummonMaxUp = 4;
    // Cleared quests raise the limits, so they are reset before the first sum is read.
    for (auto& q : hub->savePlayerData->questList)
        q->isClear = false;
    EXPECT_EQ(hub->GetMaxBarracksCharactor(), 20);
    hub->savePlayerData->questList[1]->isClear = true;
    EXPECT_EQ(hub->GetMaxBarracksCharactor(), 22);
    // 20 + 4 * 1 + 10 makes 34. Quest 1 added 2 to the barracks but nothing here, while quest 2
    // adds 3 and brings it to 37.
    EXPECT_EQ(hub->GetMaxCharactor(), 34);
    hub->savePlayerData->questList[2]->isClear = true;
    EXPECT_EQ(hub->GetMaxCharactor(), 37);
    hub->mCurOrvantaInfoData->charactorSummonBarracksMaxUp = 3;
    EXPECT_EQ(hub->GetMaxBarracksCharactor(), 23); // 10 + 1.5 + 2 + 10, truncated
}

// --- services ---

TEST_F(HubFlowTest, DeveloperLogGoesToTheShownPanelElseTheEngineLog) {
    hubtest::LogCapture log;
    DataManager* hub = BattleScene();
    DebugWindow* panel = hub->playBattleStateManager->debugWindow.get();
    ASSERT_NE(panel, nullptr);
    // The panel stores its lines with a line end, so the count has to look for the same ending.
    auto onPanel = [&](const std::string& _line) {
        return std::count(panel->textList.begin(), panel->textList.end(), _line + "\r\n");
    };
    // The panel exists but is not shown yet, so the line goes to the engine log.
    hub->SetLogText("hidden");
    EXPECT_EQ(log.Count("hidden"), 1);
    EXPECT_EQ(onPanel("hidden"), 0);

    // The developer setting has to be on while TimeSetActive runs. It is cleared right after, and
    // the panel stays shown without it.
    engine::Settings::Set(DebugWindow::kDeveloperSetting, "true");
    panel->TimeSetActive();
    engine::Settings::ClearOverrides();
    hub->SetLogText("shown");
    EXPECT_EQ(log.Count("shown"), 0);
    EXPECT_EQ(onPanel("shown"), 1);

    // The loading state has no panel.
    hub->stageCurrent = StageCurrent::Loading;
    // The battle panel is still shown, yet the stage decides the target, so the line goes to the
    // engine log.
    hub->SetLogText("loading");
    EXPECT_EQ(log.Count("loading"), 1);
    hub->stageCurrent = StageCurrent::PlayBattle;

    // Two seconds are 120 frames: the line is missing after 110 and present after 125.
    hub->WriteLog("later", 2);
    engine::Application::RunFrames(110);
    EXPECT_EQ(onPanel("later"), 0);
    engine::Application::RunFrames(15);
    EXPECT_EQ(onPanel("later"), 1);
    hub->WriteLog("dropped", 0.5f);
    // Play stops before the half second is over, so the waiting line is dropped and reaches
    // neither the panel nor the engine log.
    hub->gamePlaying = false;
    engine::Application::RunFrames(60);
    EXPECT_EQ(onPanel("dropped"), 0);
    EXPECT_EQ(log.Count("dropped"), 0);
}

TEST_F(HubFlowTest, DebugWindowKeepsElevenLinesNewestFirst) {
    DataManager* hub = BattleScene();
    DebugWindow* panel = hub->playBattleStateManager->debugWindow.get();
    for (int i = 0; i < 13; ++i)
        panel->Write("line" + std::to_string(i));
    ASSERT_EQ(panel->textList.size(), 11u);
    // Thirteen writes into eleven places push out line0 and line1. The list keeps the oldest line
    // in front, while the pane text begins with the newest one, in red.
    EXPECT_EQ(panel->textList.front(), "line2\r\n");
    EXPECT_EQ(panel->paneText().rfind("<color=red>line12\r\n</color>", 0), 0u);
    panel->Clear();
    EXPECT_EQ(panel->logCount, 0);
    EXPECT_TRUE(panel->textList.empty());
}

TEST_F(HubFlowTest, EffectOrderTruncatesTowardZero) {
    // The order is y times -100 with the fraction cut off: 1.234 gives -123, and 0.009 gives 0
    // where rounding down would give -1. Without the flag the order is 0.
    struct Case {
        float y;
        bool z;
        int order;
    } cases[] = {{1.234f, true, -123}, {-2.5f, true, 250}, {0.009f, true, 0}, {1.234f, false, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(DataManager::EffectOrder(engine::Vector2(0, c.y), c.z), c.order) << c.y;
}

TEST_F(HubFlowTest, CameraShakeStaysWithinPowerAndReturnsToRest) {
    DataManager* hub = BattleScene();
    engine::Transform* cam = hub->mainCamera->transform();
    cam->SetPosition(engine::Vector3(4, 1, -10));
    // A zero component of the position keeps the camera's own coordinate, so the rest point is x 4
    // and z -10 from the camera and y 3 from the argument.
    hub->SetCameraShakePosXY(0.5f, engine::Vector3(0, 3, 0));
    EXPECT_FLOAT_EQ(hub->mStandardPos.x, 4);
    EXPECT_FLOAT_EQ(hub->mStandardPos.y, 3);
    EXPECT_FLOAT_EQ(hub->mStandardPos.z, -10);
    bool moved = false;
    for (int i = 0; i < 70; ++i) {
        engine::Application::RunFrame();
        const engine::Vector3 p = cam->position();
        EXPECT_LE(std::fabs(p.x - 4), 0.5f);
        EXPECT_LE(std::fabs(p.y - 3), 0.5f);
        EXPECT_FLOAT_EQ(p.z, -10);
        // Remembers whether the camera left its rest point, since a shake that did nothing would
        // also pass the bounds above.
        moved = moved || p.x != 4 || p.y != 3;
    }
    EXPECT_TRUE(moved);
    EXPECT_FLOAT_EQ(cam->position().x, 4);
    EXPECT_FLOAT_EQ(cam->position().y, 3);

    // A stopped shake leaves the camera where it was; the next shake rests there.
    hub->SetCameraShakePosXY(0.5f, engine::Vector3());
    // Five frames stop the shake midway, so the place it leaves the camera in becomes the rest
    // point of the next one.
    engine::Application::RunFrames(5);
    hub->StopCameShake();
    const engine::Vector3 off = cam->position();
    hub->SetCameraShakePosXY(0.5f, engine::Vector3());
    EXPECT_FLOAT_EQ(hub->mStandardPos.x, off.x);
    EXPECT_FLOAT_EQ(hub->mStandardPos.y, off.y);
}

TEST_F(HubFlowTest, WindowsOpenOnlyInPlayScenesWithAWindow) {
    DataManager* hub = Enter("MainState", StageCurrent::Main);
    {
        // The title has no windows: nothing opens, the answer never comes, and the log keeps the message.
        hubtest::LogCapture log;
        bool answered = false;
        // Covers both forms of the exception window, with and without an answer callback, and the
        // notice window.
        hub->SetExceptionWindow("t1", "ok");
        hub->SetExceptionWindow([&](bool) { answered = true; }, "t2", "ok", "no");
        hub->SetNoticeWindow("t3", "ok");
        engine::Application::RunFrames(3);
        EXPECT_TRUE(engine::GameObject::FindObjectsOfType<ExceptionWindow>(true).empty());
        EXPECT_TRUE(engine::GameObject::FindObjectsOfType<NoticeWindow>(true).empty());
        EXPECT_FALSE(answered);
        for (const char* title : {"t1", "t2", "t3"})
            EXPECT_EQ(log.Count(std::string("[Dangerous] 창이 없는 장면의 메시지: ") + title), 1) << title;
    }
    // The main screen has them: the same call opens its window.
    hub = Enter("PlayMainState", StageCurrent::PlayMain);
    ExceptionWindow* window = hub->playStateManager->exceptionWindow.get();
    ASSERT_NE(window, nullptr);
    // The window already exists but is hidden, so the call has to show this one.
    EXPECT_FALSE(window->gameObject()->activeSelf());
    hub->SetExceptionWindow("t", "ok");
    EXPECT_TRUE(window->gameObject()->activeSelf());
    hub->SetTripleReward();
    // A second call puts the count back to 600 instead of adding to the 5 that are left.
    hub->tripleRewardCount = 5;
    hub->SetTripleReward();
    EXPECT_EQ(hub->tripleRewardCount, 600);
    hub->DisableTripleReward();
    EXPECT_FALSE(hub->isTripleReward);
    EXPECT_EQ(hub->tripleRewardCount, 0);
}

TEST_F(HubFlowTest, CommaTextsForEveryOverload) {
    // 999 and 1000 sit on either side of the first comma. 10000000000 does not fit into 32 bits,
    // so it needs the wider overload.
    EXPECT_EQ(DataManager::AddingCommaToNumber(999), "999");
    EXPECT_EQ(DataManager::AddingCommaToNumber(1000), "1,000");
    EXPECT_EQ(DataManager::AddingCommaToNumber(10000000000L), "10,000,000,000");
    EXPECT_EQ(DataManager::AddingCommaToNumber(BigInt(1234567)), "1,234,567");
}

} // namespace
