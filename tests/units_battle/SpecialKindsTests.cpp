/*
 * Checks how special enemy units (bosses, towers, walls, a dummy) take damage, wait, summon and
 * die, and how the damage board adds up hits. Battle() must come first: it enters the main screen,
 * writes stage and wave into the record, then starts the battle whose object manager Spawn() uses.
 * Tests then hit a unit or run frames, and compare its hit points, state or the board with
 * expected numbers. The hub is shared state, so a test that changes it, such as the map number or
 * the scene state, changes what later calls in that test see.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "battle/DPSContent.h"
#include "battle/DPSContentController.h"
#include "battle/PlayBattleStateManager.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "hub/flow/FlowFixture.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"
#include "save/OrvantaInfoData.h"
#include "units/EnemyTowers.h"
#include "units/EraBosses.h"
#include "units/ModernEnemyChactorBoss3.h"
#include "units/TrainingBot.h"
#include "units/WallsAndGate.h"

using flowtest::FlowTest;

namespace {

// These numbers are cast to ObjectEnemySpecialName in Spawn(), so they must follow that enum; the
// wall and gate numbers also select their rows in the hub's special monster data.
constexpr int kStoneBoss3 = 10;
constexpr int kMiddleTower2 = 4;
constexpr int kLastBoss = 19;
constexpr int kBarricade = 0;
constexpr int kGate = 2;
constexpr int kDoll1 = 11;

class SpecialKindsTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine::DataAssets::SetRoot(GAME_DATA_DIR);
    }
    // A normal battle on stage _stage, wave _wave of the Stone era, held open by a stand-in on each side.
    PlayBattleStateManager* Battle(int _stage = 3, int _wave = 4) {
        // The era record is edited between the two scene changes, so the battle starts with the
        // requested stage and wave already in place.
        Enter("PlayMainState", StageCurrent::PlayMain);
        auto era = Hub()->GetOrvantaCurData();
        era->stageFirstNum = _stage;
        era->stageLastNum = _wave;
        Enter("PlayBattleState", StageCurrent::PlayBattle, GameMode::Bagic);
        new engine::GameObject("Standing", Hub()->objectManager->allyTranfrom.get());
        new engine::GameObject("Standing", Hub()->objectManager->enemyTranfrom.get());
        return Hub()->playBattleStateManager.get();
    }
    // The dynamic_cast gives null when the created unit is of another class than Kind, so a null
    // check in a test also proves that the index produced the right class.
    template <class Kind> Kind* Spawn(int _idx, float _x = 12, Orvanta _era = Orvanta::Stone) {
        ObjectControllor* u = Hub()->objectManager->AddInitSpecialEnemyObject(
            _era, static_cast<ObjectEnemySpecialName>(_idx), {_x, 4.0f}, AI_Type::Enemy, false, CharacterState::Idle,
            true, ObjectDir::Right, 0);
        return dynamic_cast<Kind*>(u);
    }
    // One second is taken as 60 frames and a leftover fraction of a frame is dropped: 2.5 runs 150
    // frames.
    static void RunSeconds(float _s) {
        for (int i = 0; i < static_cast<int>(_s * 60); ++i)
            engine::Application::RunFrame();
    }
    // Returns -1 when there is no board or the kind lies past its list, which cannot be confused
    // with a real total of 0. The kind must not be negative, because only the upper end is checked
    // before indexing.
    static engine::BigInt BoardTotal(int _kind) {
        DPSContentController* board = Hub()->playBattleStateManager->dPSContentController.get();
        return board && _kind < static_cast<int>(board->damageList.size()) ? board->damageList[_kind]
                                                                           : engine::BigInt(-1);
    }
};

// Counts the summon requests of a boss per frame.
class CountingBoss : public StoneEnemyChactorBoss3 {
public:
    // One entry per request, holding the frame it came in; equal neighbours therefore belong to
    // the same frame.
    std::vector<long> frames;
    // Replaces the real request, so a batch can be counted without any monster being created.
    void RequestSummon(int /*_kind*/) override { frames.push_back(engine::Time::frameCount); }
    void Batch() { StartRoutine(SummonMonster()); }
};

TEST_F(SpecialKindsTest, BossWaitsWholeSecondsAndKeepsItsWaitWithoutATarget) {
    Battle();
    auto* boss = Spawn<EnemyChactorBoss>(kStoneBoss3);
    ASSERT_NE(boss, nullptr);
    RunSeconds(0.2f);
    const int wait = boss->attackTime;
    // The wait is a whole number from 15 to 34. It is read after a few frames because the boss
    // sets it once it runs.
    EXPECT_GE(wait, 15);
    EXPECT_LT(wait, 35);
    // Nobody stands within reach: after a full wait it idles on with the same wait.
    RunSeconds(static_cast<float>(wait) + 1.5f);
    EXPECT_EQ(boss->GetState(), CharacterState::Idle);
    // An unchanged value shows that no new wait was drawn when the boss found nobody to attack.
    EXPECT_EQ(boss->attackTime, wait);
}

TEST_F(SpecialKindsTest, BossHitsLandInFullAndOnlyTheCurrentEraSoldiersCount) {
    Battle();
    auto* boss = Spawn<EnemyChactorBoss>(kStoneBoss3);
    ASSERT_NE(boss, nullptr);
    RunSeconds(0.1f);
    const double hp = boss->GetCurrentHp();
    // A certain miss and a certain critical change nothing: every hit is a plain one.
    EXPECT_FALSE(boss->Damage(Orvanta::Stone, false, 3, 40.9, false, 100, 0));
    // The last two arguments are the miss and critical chances; with a 100 miss chance the boss
    // still loses the full 40.9, while the board drops the fraction and counts 40.
    EXPECT_DOUBLE_EQ(boss->GetCurrentHp(), hp - 40.9);
    EXPECT_EQ(BoardTotal(3), engine::BigInt(40));
    // Three hits of 10 bring the loss to 40.9 + 30 = 70.9, but the board stays at 40: the first
    // names no kind, the second comes from another era and the third has the second argument set.
    boss->Damage(Orvanta::Stone, false, -1, 10, false, 0, 100);
    boss->Damage(Orvanta::MiddleAges, false, 3, 10, false, 0, 0);
    boss->Damage(Orvanta::Stone, true, 3, 10, false, 0, 0);
    EXPECT_EQ(BoardTotal(3), engine::BigInt(40));
    EXPECT_DOUBLE_EQ(boss->GetCurrentHp(), hp - 70.9);
}

TEST_F(SpecialKindsTest, ABossKilledByOneHitIsRemovedAndNoLongerHoldsTheBattle) {
    Battle();
    auto* boss = Spawn<EnemyChactorBoss>(kStoneBoss3);
    ASSERT_NE(boss, nullptr);
    // The reference turns false once the object is destroyed, so removal can be tested without
    // touching the boss pointer again.
    engine::Ref<engine::GameObject> object(boss->gameObject());
    RunSeconds(0.1f);
    EXPECT_TRUE(boss->Damage(Orvanta::Stone, false, 0, 1e12, false, 0, 0));
    // Only the killing hit reports true; a hit on a boss already dead reports false, so a kill is
    // not counted twice.
    EXPECT_FALSE(boss->Damage(Orvanta::Stone, false, 0, 5, false, 0, 0));
    // The dead sequence and the fade both end; whichever is later removes it, once.
    RunSeconds(2.5f);
    EXPECT_FALSE(object);
}

TEST_F(SpecialKindsTest, SummonBatchIssuesSixThenFivePerFrameAndStopsAtDeath) {
    Battle(5, 10);
    auto* boss = new engine::GameObject("CountingBoss");
    auto* counting = boss->AddComponent<CountingBoss>();
    counting->Batch();
    RunSeconds(1.0f);
    const int count = Hub()->GetCalSummonMonsterSummonNum(Hub()->GetCurBagicStageNum(1));
    ASSERT_EQ(static_cast<int>(counting->frames.size()), count);
    std::vector<int> perFrame;
    // Groups the requests by frame: six entries of one frame followed by five of the next give {6,
    // 5}.
    for (size_t i = 0; i < counting->frames.size(); ++i)
        if (i == 0 || counting->frames[i] != counting->frames[i - 1])
            perFrame.push_back(1);
        else
            ++perFrame.back();
    ASSERT_FALSE(perFrame.empty());
    EXPECT_EQ(perFrame[0], std::min(count, 6));
    // The last group is left out because it holds the remainder: 13 requests would come as 6, 5
    // and 2.
    for (size_t f = 1; f + 1 < perFrame.size(); ++f)
        EXPECT_EQ(perFrame[f], 5);
    // A boss that has died issues no more.
    counting->frames.clear();
    counting->mDeadChactor = true;
    counting->Batch();
    RunSeconds(0.2f);
    EXPECT_TRUE(counting->frames.empty());
}

TEST_F(SpecialKindsTest, LastBossTakesThirtyPercentBehindItsDoorsAndTheBoardTheFullHit) {
    Battle();
    Hub()->SetMapNum(4);
    auto* boss = Spawn<ModernEnemyChactorBoss3>(kLastBoss, 12, Orvanta::Stone);
    ASSERT_NE(boss, nullptr);
    RunSeconds(0.1f);
    ASSERT_TRUE(boss->mIsDeffence);
    double hp = boss->GetCurrentHp();
    boss->Damage(Orvanta::Stone, false, 2, 1000, false, 0, 0);
    EXPECT_NEAR(hp - boss->GetCurrentHp(), 300, 1e-3);
    EXPECT_EQ(BoardTotal(2), engine::BigInt(1000));
    hp = boss->GetCurrentHp();
    boss->Damage(Orvanta::Stone, false, 2, 2, false, 0, 0);
    // Thirty percent of 2 is 0.6, yet the boss loses a whole point.
    EXPECT_DOUBLE_EQ(hp - boss->GetCurrentHp(), 1);
    boss->mIsDeffence = false;
    hp = boss->GetCurrentHp();
    boss->Damage(Orvanta::Stone, false, 2, 1000, false, 0, 0);
    EXPECT_DOUBLE_EQ(hp - boss->GetCurrentHp(), 1000);
    // The board ignores the reduction: 1000 + 2 + 1000 = 2002.
    EXPECT_EQ(BoardTotal(2), engine::BigInt(2002));
    EXPECT_STREQ(ModernEnemyChactorBoss3::GetAttackAniString(CruAttackWeaponType::laser), "laser");
}

TEST_F(SpecialKindsTest, CrossingShotsTakeTheFieldLengthOverTheScreensAndAMapOfNoScreensCountsAsOne) {
    Battle();
    const float length = Hub()->objectManager->GetMapLengthX();
    // Set directly to isolate the division: a length of 40 over 4 screens gives 10 * 0.42 = 4.2,
    // and with 0 screens the whole length counts, 16.8, instead of a division by zero.
    Hub()->mapNum = 4;
    EXPECT_FLOAT_EQ(StandingUnit::CrossTravelTime(), length / 4 * 0.42f);
    Hub()->mapNum = 0;
    EXPECT_FLOAT_EQ(StandingUnit::CrossTravelTime(), length * 0.42f);
}

TEST_F(SpecialKindsTest, TowerReachLooksOnlyAheadAndTowerDeathLowersTheCount) {
    Battle(12, 4);
    auto* tower = Spawn<ShootingTower>(kMiddleTower2, 10);
    ASSERT_NE(tower, nullptr);
    // The count is set by hand so that the tower's death has something to lower.
    Hub()->summonTowerNum = 1;
    RunSeconds(0.1f);
    const float x = tower->transform()->position().x;
    const float w = Hub()->offsetMap;
    ObjectControllor* ahead =
        Hub()->objectManager->AddInitBattleObject(Orvanta::Stone, ObjectName::Ally_1, {x - w, 4}, AI_Type::Ally, 0,
                                                  CharacterState::Idle, true, ObjectDir::Right, false);
    ASSERT_NE(ahead, nullptr);
    // The ally stands one map offset to the left, well inside the reach of three.
    EXPECT_TRUE(tower->GetColliderObjectCheckX({x, 4}, 3 * w, AI_Type::Enemy, 1));
    // The same distance behind it (to its right) is never looked at.
    ahead->transform()->SetPosition({x + 1.5f * w, 4, 0});
    ahead->SetUpdatePos();
    EXPECT_FALSE(tower->GetColliderObjectCheckX({x, 4}, 3 * w, AI_Type::Enemy, 1));
    tower->Damage(Orvanta::Stone, false, 0, 1e15, false, 0, 0);
    RunSeconds(0.1f);
    EXPECT_EQ(Hub()->summonTowerNum, 0);
}

TEST_F(SpecialKindsTest, WallsGrowWithTheStageAndTheGateMovesOnceOnItsFirstIdle) {
    Battle(41, 4);
    auto* barricade = Spawn<Barricade>(kBarricade, 8);
    auto* gate = Spawn<Gate>(kGate, 14);
    ASSERT_NE(barricade, nullptr);
    ASSERT_NE(gate, nullptr);
    // Taken before any frame runs, because the gate shifts on its first idle and the later checks
    // need the untouched spawn point.
    const engine::Vector3 spawned = gate->transform()->position();
    RunSeconds(0.1f);
    // Rebuilds the expected hit points from the hub's own formula, adding 0 when a kind has no
    // extra data and cutting the fraction. The barricade and the gate pass different arguments to
    // GetCurBagicStageNum, so their levels must not be swapped.
    auto hpOf = [](int _idx, int _level) {
        auto add = Hub()->GetMonsterSpecialAddData(_idx);
        return std::trunc(Hub()->GetSpeicalMonsterCalHp(_idx, _level, add ? static_cast<double>(add->hpMaxLimit) : 0));
    };
    EXPECT_DOUBLE_EQ(barricade->GetMaxHp(), hpOf(kBarricade, Hub()->GetCurBagicStageNum(2)));
    EXPECT_DOUBLE_EQ(gate->GetMaxHp(), hpOf(kGate, Hub()->GetCurBagicStageNum(1)));
    // Several idle frames have passed, so a shift repeated on each of them would overshoot 1.5.
    EXPECT_NEAR(gate->mInitPos.x, spawned.x - 1.5f, 1e-4);
    EXPECT_NEAR(gate->mInitPos.y, spawned.y + 1.5f, 1e-4);
    EXPECT_FLOAT_EQ(gate->transform()->localEulerAngles().y, 0);
    // A certain miss still costs one point.
    const double hp = barricade->GetCurrentHp();
    barricade->Damage(Orvanta::Stone, false, 0, 500, false, 100, 0);
    EXPECT_DOUBLE_EQ(barricade->GetCurrentHp(), hp - 1);
}

TEST_F(SpecialKindsTest, DummyLosesOnePointPerHitWhateverItDealsAndTheBoardKeepsTheRealDamage) {
    Battle();
    auto* doll = Spawn<TrainingBot>(kDoll1);
    ASSERT_NE(doll, nullptr);
    doll->myHp = 5;
    doll->SetHP(5);
    RunSeconds(0.1f);
    const double hits[] = {0.4, 1e6, 3, 7};
    // The four hits take the dummy from 5 to 1 whatever their size, leaving the fifth to kill it.
    double left = 5;
    for (double h : hits) {
        EXPECT_FALSE(doll->Damage(Orvanta::Stone, false, 1, h, false, 0, 0));
        EXPECT_DOUBLE_EQ(doll->GetCurrentHp(), --left);
    }
    EXPECT_TRUE(doll->Damage(Orvanta::Stone, false, 1, 5e9, false, 0, 0));
    EXPECT_TRUE(doll->IsDead());
    // The 0.4 hit adds nothing, so the total is 1000000 + 3 + 7 + 5000000000, which needs a 64-bit
    // value.
    EXPECT_EQ(BoardTotal(1), engine::BigInt(static_cast<int64_t>(5001000010)));
}

TEST_F(SpecialKindsTest, BoardRanksTheKindsKeepsTheTopThreeAndShowsOnlyKindsThatDealtDamage) {
    PlayBattleStateManager* b = Battle();
    DPSContentController* board = b->dPSContentController.get();
    ASSERT_NE(board, nullptr);
    RunSeconds(0.1f);
    const int kinds = Hub()->GetOrvantaCharactorNum(Hub()->GetOrvanta());
    ASSERT_EQ(static_cast<int>(board->damageList.size()), kinds);
    board->AddDmg(0, 300);
    board->AddDmg(2, 1200);
    board->AddDmg(3, 50);
    // Valid kinds run from 0 to kinds - 1; both this call and the one with -1 must be ignored,
    // leaving 300 + 1200 + 50 = 1550.
    board->AddDmg(kinds, 999);
    board->AddDmg(-1, 999);
    board->ReLoad();
    ASSERT_GE(board->list.size(), 5u);
    // Three kinds dealt damage, so rows 0 to 2 show and row 3 is hidden. The largest total, 1200,
    // comes first, hence the "1.2" in the top row.
    EXPECT_TRUE(board->list[2]->gameObject()->activeSelf());
    EXPECT_FALSE(board->list[3]->gameObject()->activeSelf());
    EXPECT_NE(board->list[0]->dpsText->text.find("1.2"), std::string::npos) << board->list[0]->dpsText->text;
    EXPECT_EQ(board->GetTotalDamage(), engine::BigInt(1550));
    // Outside the battle scene state nothing is counted.
    Hub()->stageCurrent = StageCurrent::PlayMain;
    board->AddDmg(0, 1);
    // The state is put back before the total is read, so the check covers only what AddDmg did
    // while the battle state was off.
    Hub()->stageCurrent = StageCurrent::PlayBattle;
    EXPECT_EQ(board->GetTotalDamage(), engine::BigInt(1550));
}

} // namespace
