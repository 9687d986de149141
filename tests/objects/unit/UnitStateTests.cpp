/*
 * Runs units through their states and checks the timing: sequence changes, attacks and cool-downs,
 * the hidden start, death, fades and the end of a battle. Units come from Spawn and are driven by
 * application frames, 60 to a second, with the probe recording when hits and delayed calls happen.
 * Since several steps take effect a frame or more after the call that caused them, the frame
 * counts between checks matter. Objects that are expected to vanish are watched through a Ref,
 * because the raw unit pointer must not be used after that.
 */
#include <cmath>
#include "UnitFixture.h"
#include "objects/BillBoardManager.h"

using namespace unittest;
using engine::Application;

namespace {

// Rounds up to whole frames, so 0.25 s is 15 frames and 0.01 s is still one.
void RunSeconds(float _s) { Application::RunFrames(static_cast<int>(std::ceil(_s * 60.0f))); }

// Waits up to 60 frames, one second, for the current shot to be a different object. The previous
// shot is only compared by address, so it may be gone by then.
bool RunUntilNewShot(BillBoardManager* _bb, engine::GameObject* _last) {
    for (int i = 0; i < 60; ++i) {
        Application::RunFrame();
        if (_bb->GetCurCreateObject() && _bb->GetCurCreateObject() != _last) return true;
    }
    return false;
}

TEST_F(UnitTest, SetStateOnADeadUnitOnlyResetsThePlayRate) {
    ProbeUnit* u = Spawn(Melee(), AI_Type::Ally, {2, 1, 0}, ObjectDir::Right);
    Application::RunFrames(3);
    ASSERT_EQ(u->clip->currentSequence(), "idle");
    // The flag is set directly, without going through a death, so that the refusal in SetState is
    // tested by itself.
    u->mDeadChactor = true;
    u->SetAniSpeed(2.5f);
    u->SetState(CharacterState::Run);
    EXPECT_EQ(u->GetState(), CharacterState::Idle);
    // The play rate goes back from 2.5 to 1 although the state change was refused.
    EXPECT_FLOAT_EQ(u->clip->rateScale, 1.0f);
    // Sequences follow a state change a frame late, so a run wrongly accepted would show only
    // after some frames.
    Application::RunFrames(3);
    EXPECT_EQ(u->clip->currentSequence(), "idle");
}

TEST_F(UnitTest, StateChangePlaysTheStateSequenceOneFrameLater) {
    ProbeUnit* u = Spawn(Melee(), AI_Type::Ally, {2, 1, 0}, ObjectDir::Right);
    Application::RunFrames(3);
    u->SetState(CharacterState::Magent);
    EXPECT_EQ(u->GetState(), CharacterState::Magent);
    // The state value changes at once but the clip still plays the old sequence until the next
    // frame, so the two disagree right after SetState.
    EXPECT_EQ(u->clip->currentSequence(), "idle");
    Application::RunFrame();
    EXPECT_EQ(u->clip->currentSequence(), "magnet");
}

// A merge flight stops the walk timer on the main screen; elsewhere the timer is left alone.
TEST_F(UnitTest, OnlyTheMainScreensMergeFlightCancelsTheWalkTimer) {
    const std::pair<StageCurrent, bool> cases[] = {{StageCurrent::PlayMain, false}, {StageCurrent::PlayIncome, true}};
    for (auto [stage, kept] : cases) {
        hub->stageCurrent = stage;
        hub->sortingUnit = true; // no wandering of its own
        ProbeUnit* u = Spawn(Melee(), AI_Type::Ally, {2, 1, 0}, ObjectDir::Right);
        Application::RunFrames(2);
        // Five seconds are far longer than the few frames run here. If the timer is missing
        // afterwards it was cancelled and has not simply fired.
        u->Invoke("InitObjectState", 5);
        u->SetState(CharacterState::Magent);
        Application::RunFrames(4);
        EXPECT_EQ(u->IsInvoking("InitObjectState"), kept) << static_cast<int>(stage);
        engine::GameObject::Destroy(u->gameObject());
        Application::RunFrame();
    }
}

// Once the pace wait has begun, the strike comes even when the attack was ended during the wait.
TEST_F(UnitTest, AStrikeFollowsItsPaceWaitEvenWhenTheStateChangedMeanwhile) {
    ProbeUnit* ally = Spawn(Melee(), AI_Type::Ally, {2, 1, 0}, ObjectDir::Right);
    ProbeUnit* monster = Spawn(Monster(), AI_Type::Enemy, {2.6f, 1, 0}, ObjectDir::Left);
    // High HP keeps the monster alive through the strike, so its death cannot disturb the count of
    // hits.
    monster->mCurrentHp = monster->mMaxHp = 100;
    ally->attackDmgWaitTime = 0.3f;
    Application::RunFrames(2);
    ally->SetTarget(monster);
    ally->SetState(CharacterState::Attack1);
    Application::RunFrames(6); // inside the 0.3 s wait
    ASSERT_TRUE(monster->hits.empty());
    // Going idle does not call off the wait. With 0.1 s already spent, the next 0.4 s pass the 0.3
    // s mark, and the strike lands without putting the unit back into the attack.
    ally->SetState(CharacterState::Idle);
    RunSeconds(0.4f);
    EXPECT_EQ(monster->hits.size(), 1u);
    EXPECT_EQ(ally->GetState(), CharacterState::Idle);
}

// The circle attack's shots leave from where the unit stands at each shot.
TEST_F(UnitTest, CircleShotsLeaveFromTheUnitsPositionOfTheMoment) {
    engine::GameObject* wd = engine::GameObject::FindWithTag("WD");
    auto* bb = wd->AddComponent<BillBoardManager>();
    bb->bulletAdminList = new engine::GameObject("bullets", wd);
    engine::Templates::Register("Test/Shot", [] { return new engine::GameObject("shot"); });
    // All 50 slots hold the same plain template, so the bullet name chosen below leads to an
    // object that can be built.
    bb->bulletList = std::vector<BillBoardManager::Slot>(50, {"Test/Shot", {}});
    hub->billBoardManager = bb;
    ProbeUnit* caster = Spawn(Melee(), AI_Type::Ally, {3, 1, 0}, ObjectDir::Right);
    ProbeUnit* monster = Spawn(Monster(), AI_Type::Enemy, {4, 1, 0}, ObjectDir::Left);
    monster->mCurrentHp = monster->mMaxHp = 1000;
    Application::RunFrames(2);
    caster->bulletName = static_cast<BulletName>(0);
    caster->attackAttribute = AttackAttribute::Defaut;
    caster->SetTarget(monster);
    // The routine is started directly, without entering an attack state, so the shots come from it
    // alone.
    caster->StartRoutine(caster->MagicCirlceAttack(monster->transform()->position(), 1, 0.2f));
    Application::RunFrames(2);
    ASSERT_TRUE(bb->GetCurCreateObject());
    EXPECT_NEAR(bb->GetCurCreateObject()->transform()->position().x, 3, 0.15f);
    engine::GameObject* first = bb->GetCurCreateObject();
    // The unit is moved between two shots. A position remembered from the start of the attack
    // would put the next shot near 3 instead of 5.
    caster->transform()->SetPosition(engine::Vector3(5, 1, 0));
    ASSERT_TRUE(RunUntilNewShot(bb, first));
    EXPECT_NEAR(bb->GetCurCreateObject()->transform()->position().x, 5, 0.15f);
}

// The cool-down after an attack: wait time x initial attack speed / attack speed.
TEST_F(UnitTest, CoolDownFollowsTheAttackSpeedRatio) {
    struct Case {
        float wait, initSpeed, speed, expected;
    };
    // Worked through: 0.5 x 1 / 0.4 = 1.25, 1.2 x 2 / 1 = 2.4 and 0.8 x 1 / 2 = 0.4. A lower
    // attack speed therefore lengthens the wait.
    const Case cases[] = {{0.5f, 1, 1, 0.5f}, {0.5f, 1, 0.4f, 1.25f}, {1.2f, 2, 1, 2.4f}, {0.8f, 1, 2, 0.4f}};
    for (const auto& c : cases) {
        ProbeUnit* u = Spawn(Melee(), AI_Type::Ally, {2, 1, 0}, ObjectDir::Right);
        // Without this flag no cool-down is scheduled at all, as the next test shows.
        u->mFirstAttack = true;
        u->mAttackWaitTime = c.wait;
        u->mInitAttackSpeed = c.initSpeed;
        u->mAttackSpeed = c.speed;
        double t0 = engine::Time::time;
        RunSeconds(c.expected + 0.2f);
        ASSERT_EQ(u->attackWaitTimes.size(), 1u) << c.expected;
        // The idle state settles two frames after it begins, then schedules the call.
        EXPECT_NEAR(u->attackWaitTimes[0] - t0, c.expected + 2.0 / 60.0, 1.5 / 60.0) << c.expected;
        // Nobody to fight: a soldier runs on.
        EXPECT_EQ(u->GetState(), CharacterState::Run);
        engine::GameObject::Destroy(u->gameObject());
        Application::RunFrame();
    }
}

TEST_F(UnitTest, AUnitThatNeverAttackedSchedulesNoCoolDown) {
    ProbeUnit* u = Spawn(Melee(), AI_Type::Ally, {2, 1, 0}, ObjectDir::Right);
    RunSeconds(2);
    // The flag for a first attack is left as built here. No delayed call comes, so nothing sends
    // the unit running and it stays idle.
    EXPECT_TRUE(u->attackWaitTimes.empty());
    EXPECT_EQ(u->GetState(), CharacterState::Idle);
}

TEST_F(UnitTest, AnEnemyWaitsAtALiveWallAndRunsWhenItFalls) {
    // The wall comes from the special enemy kinds but is placed on the ally side, which makes it
    // an obstacle for the monster.
    ProbeUnit* wall = Spawn(content::SpecialEnemySpec(0), AI_Type::Ally, {4, 1, 0}, ObjectDir::Right);
    ProbeUnit* monster = Spawn(Monster(), AI_Type::Enemy, {5.5f, 1, 0}, ObjectDir::Left);
    monster->mEnemyObject = wall;
    // With this flag set, the missing cool-down below must come from the wall and not from the
    // rule that a unit which never attacked schedules none.
    monster->mFirstAttack = true;
    RunSeconds(2);
    EXPECT_EQ(monster->GetState(), CharacterState::Idle);
    EXPECT_EQ(monster->mEnemyObject.get(), wall);
    // No cool-down runs while it waits at the wall.
    EXPECT_TRUE(monster->attackWaitTimes.empty());
    // Marking the wall dead is enough: within two frames the monster drops it as its target and
    // runs, even though the wall object still exists.
    wall->mDeadChactor = true;
    Application::RunFrames(2);
    EXPECT_EQ(monster->GetState(), CharacterState::Run);
    EXPECT_EQ(monster->mEnemyObject.get(), nullptr);
}

// Two units meet: the soldier walks, swings, hits, cools down and swings again until the monster dies.
TEST_F(UnitTest, TwoUnitsMeetAndFightFrameByFrame) {
    ProbeUnit* ally = Spawn(Melee(), AI_Type::Ally, {2, 1, 0}, ObjectDir::Right, CharacterState::Run);
    ProbeUnit* monster = Spawn(Monster(), AI_Type::Enemy, {4, 1, 0}, ObjectDir::Left);
    float startX = ally->transform()->position().x;
    int frames = 0;
    while (ally->GetState() != CharacterState::Attack1 && frames < 300) {
        Application::RunFrame();
        ++frames;
    }
    ASSERT_EQ(ally->GetState(), CharacterState::Attack1);
    // It stopped within reach (1 unit) after walking toward the monster.
    float x = ally->transform()->position().x;
    EXPECT_GT(x, startX);
    // The target's defence distance is added to the attacker's reach. That is why the soldier can
    // stop with a gap larger than 1 unit.
    EXPECT_LT(monster->transform()->position().x - x, ally->GetAttackDist() + monster->GetDeffecneDist());
    EXPECT_GT(monster->transform()->position().x - x, 1.0f);
    EXPECT_EQ(ally->mEnemyObject.get(), monster);

    frames = 0;
    while (monster->hits.empty() && frames < 10) {
        Application::RunFrame();
        ++frames;
    }
    // The hit belongs to the swing just begun and has to land within ten frames of it. It takes
    // one point, leaving 3 of 4.
    ASSERT_EQ(monster->hits.size(), 1u);
    EXPECT_EQ(monster->GetCurrentHp(), 3);
    EXPECT_EQ(ally->clip->currentSequence(), "attack_1");
    // The swing plays once, then the unit idles and the next attack comes after the cool-down.
    float swing = ally->clip->duration();
    // The extra 0.1 s lets the unit return to idle but is too short for the cool-down, so there is
    // still one hit.
    RunSeconds(swing + 0.1f);
    EXPECT_EQ(ally->GetState(), CharacterState::Idle);
    EXPECT_EQ(monster->hits.size(), 1u);
    // This stretch covers the cool-down and the second strike that follows it.
    RunSeconds(0.6f);
    EXPECT_EQ(ally->attackWaitTimes.size(), 1u);
    EXPECT_EQ(monster->hits.size(), 2u);

    engine::Ref<engine::GameObject> monsterObj = monster->gameObject();
    frames = 0;
    while (!monster->IsDead() && frames < 600) {
        Application::RunFrame();
        ++frames;
    }
    ASSERT_TRUE(monster->IsDead());
    // Four points of HP, one point per swing, every swing a cool-down apart.
    ASSERT_EQ(monster->hits.size(), 4u);
    // Compares the second and third gaps between hits with the first one, allowing 2.5 frames for
    // rounding to whole frames.
    for (size_t i = 2; i < 4; ++i)
        EXPECT_NEAR(monster->hits[i] - monster->hits[i - 1], monster->hits[1] - monster->hits[0], 2.5 / 60.0);
    EXPECT_GT(monster->hits[1] - monster->hits[0], swing + 0.5);
    // IsDead turns true with the last hit, but the Dead state is checked one frame later.
    Application::RunFrame();
    EXPECT_EQ(monster->GetState(), CharacterState::Dead);
    RunSeconds(0.9f);
    // The body stays for about one second: it still exists after 0.9 s and is gone 0.2 s later.
    EXPECT_TRUE(monsterObj);
    // The test battle grants no kill rewards.
    EXPECT_EQ(monster->dropCalls, 0);
    RunSeconds(0.2f);
    EXPECT_FALSE(monsterObj);
    EXPECT_FALSE(ally->IsDead());
}

TEST_F(UnitTest, TheHiddenStartAndTheJumpOfANewUnit) {
    ProbeUnit* u = Spawn(Melee(), AI_Type::Ally, {2, 1, 0}, ObjectDir::Right, CharacterState::New);
    EXPECT_EQ(u->clip->sortingOrder, -15000);
    RunSeconds(0.45f);
    // The low draw order holds for about half a second: it is unchanged at 0.45 s and replaced by
    // 0.55 s.
    EXPECT_EQ(u->clip->sortingOrder, -15000);
    EXPECT_EQ(u->GetState(), CharacterState::New);
    RunSeconds(0.1f);
    EXPECT_NE(u->clip->sortingOrder, -15000);
    RunSeconds(0.75f);
    EXPECT_EQ(u->GetState(), CharacterState::Idle);
    engine::Vector3 p = u->transform()->position();
    // The jump must land in the middle half of the screen's width, 3.2 to 9.6, at any height on
    // the screen. The small margin absorbs float rounding.
    EXPECT_GE(p.x, 0.25f * 12.8f - 1e-4f);
    EXPECT_LE(p.x, 0.75f * 12.8f + 1e-4f);
    EXPECT_GE(p.y, 0.0f);
    EXPECT_LE(p.y, 7.2f);
    Application::RunFrame();
    EXPECT_EQ(u->clip->currentSequence(), "idle");
}

TEST_F(UnitTest, DeathInBattleRewardsOnceListsTheAllyAndDestroysAfterOneSecond) {
    // Unlike the test battle, this stage grants rewards, so the death has to call DropItem once.
    hub->stageCurrent = StageCurrent::PlayBattle;
    auto* obj = new engine::GameObject("PlayBattleStateManager");
    obj->SetActive(false);
    auto* battle = obj->AddComponent<PlayBattleStateManager>();
    hub->playBattleStateManager = battle;
    hub->sceneController = battle; // the current controller, as the scene start makes it
    ProbeUnit* u = Spawn(Melee(), AI_Type::Ally, {2, 1, 0}, ObjectDir::Right);
    // The unit and its record carry the same number, 7, which the list of dead allies must contain
    // afterwards.
    u->mModelNum = 7;
    u->objectAllyBattleState = std::make_shared<ObjectAllyBattleState>(ObjectAllyBattleState{7, 0, 4, 4});
    Application::RunFrames(2);
    // DamageCal returns true for the killing hit alone. From 4 HP, 3 damage leaves 1 and returns
    // false, 0.4 counts as 1 and kills, and a further hit on the dead unit returns false again.
    EXPECT_FALSE(u->DamageCal(3, false, CurrentAttackKind::Bagic));
    EXPECT_EQ(u->objectAllyBattleState->hp, 1);
    // A hit below one point still costs one.
    EXPECT_TRUE(u->DamageCal(0.4, false, CurrentAttackKind::Bagic));
    EXPECT_TRUE(u->IsDead());
    EXPECT_EQ(u->objectAllyBattleState->hp, 0);
    EXPECT_FALSE(u->DamageCal(5, false, CurrentAttackKind::Bagic));
    engine::Ref<engine::GameObject> ref = u->gameObject();
    RunSeconds(0.5f);
    ASSERT_TRUE(ref);
    EXPECT_EQ(u->dropCalls, 1);
    EXPECT_EQ(battle->objectAllyBattleStateDeadList, std::vector<int>{7});
    // Fading at 0.75 per second: still visible when the one-second timer removes it.
    EXPECT_GT(u->clip->tint.a, 0.4f);
    // After 0.5 s the alpha is about 1 - 0.5 x 0.75 = 0.625, well inside both limits.
    EXPECT_LT(u->clip->tint.a, 0.8f);
    RunSeconds(0.6f);
    EXPECT_FALSE(ref);
}

TEST_F(UnitTest, TheEndOfTheBattleRemovesIdleAndRunningUnits) {
    ProbeUnit* idle = Spawn(Melee(), AI_Type::Ally, {2, 1, 0}, ObjectDir::Right);
    ProbeUnit* runner = Spawn(Monster(), AI_Type::Enemy, {8, 1, 0}, ObjectDir::Left, CharacterState::Run);
    engine::Ref<engine::GameObject> a = idle->gameObject(), b = runner->gameObject();
    Application::RunFrames(5);
    // Both units must survive the first frames, so that their removal can be put down to the end
    // of the game.
    ASSERT_TRUE(a && b);
    testBattle->EndGame();
    Application::RunFrames(3);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

TEST_F(UnitTest, FadesReachTheirEndAndAFinishedUnitIsRemovedByItsFadeOut) {
    ProbeUnit* u = Spawn(Melee(), AI_Type::Ally, {2, 1, 0}, ObjectDir::Right);
    engine::Ref<engine::GameObject> ref = u->gameObject();
    u->clip->tint = engine::Color::white().WithAlpha(0);
    // The argument is alpha per second: at 2 the alpha is 0.5 after 0.25 s and full after 0.5 s.
    // The later check is exact, so the fade must stop at 1 without overshooting.
    u->FadeIn(2);
    RunSeconds(0.25f);
    EXPECT_NEAR(u->clip->tint.a, 0.5f, 0.05f);
    RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(u->clip->tint.a, 1.0f);
    u->FadeOut(4);
    RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(u->clip->tint.a, 0.0f);
    // A plain fade out leaves the object in place, even when it is fully transparent.
    EXPECT_TRUE(ref);
    hub->gameMode = GameMode::Pvp;
    // Here the unit counts as dead at once, while the object itself goes later, within the next
    // two seconds.
    u->EndPvpDestoryObject();
    EXPECT_TRUE(u->IsDead());
    RunSeconds(2);
    EXPECT_FALSE(ref);
}

} // namespace
