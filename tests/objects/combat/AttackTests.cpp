/*
 * Checks who is hurt by an attack and by how much: splash around a target, a wave that travels
 * over the map's columns, and the number of columns an attack distance covers. Units are given
 * known hit points through Prepare, and miss and critical chances are set to zero, so a hit takes
 * off an exact amount and the remaining hit points tell how often a unit was struck.
 */
#include "CombatFixture.h"

using namespace combattest;

namespace {

// The index selects the special enemy: the test below relies on 0 being a tower and 2 being a unit
// that cannot be targeted, and asserts both.
ObjectControllor* Special(ObjectManager* _om, int _idx, float _x) {
    return _om->AddInitSpecialEnemyObject(Orvanta::Stone, static_cast<ObjectEnemySpecialName>(_idx), {_x, 3},
                                          AI_Type::Enemy, false, CharacterState::Idle, false, ObjectDir::Left, 0);
}

TEST_F(CombatTest, SplashSkipsTowersAndHiddenUnitsAndATowerTargetIsHitAlone) {
    DataManager* hub = BattleBoot();
    const float w = hub->offsetMap;
    ObjectControllor* thrower = Ally(w * 4);
    ObjectControllor* target = Enemy(w * 5 + 0.2f);
    ObjectControllor* near = Enemy(w * 5 + 0.3f);
    ObjectControllor* tower = Special(om, 0, w * 5 + 0.25f);
    ObjectControllor* hidden = Special(om, 2, w * 5 + 0.35f);
    ASSERT_TRUE(thrower && target && near && tower && hidden);
    ASSERT_FALSE(tower->isNotTower);
    ASSERT_TRUE(hidden->isTargetingNoObject);
    for (ObjectControllor* u : {target, near, tower, hidden})
        Prepare(u, 1000);
    thrower->mMissPercent = thrower->mCriticalPercent = 0;
    thrower->mDamage = 10;
    thrower->mDamageUpAmount = 0;
    thrower->splashAble = true;
    // Three columns wide, while the four enemies stand within 0.15 of each other. Whoever is
    // spared is spared by the rules, not by distance.
    thrower->mSplashDist = 3 * w;

    thrower->SetTarget(target);
    thrower->AttackAbleTargetEnemy(3, false, target->GetHitPos());
    // Exactly one hit of 10: the target does not take the splash on top of the direct damage.
    EXPECT_EQ(target->GetCurrentHp(), 990);
    EXPECT_EQ(near->GetCurrentHp(), 990);
    EXPECT_EQ(tower->GetCurrentHp(), 1000);
    EXPECT_EQ(hidden->GetCurrentHp(), 1000);

    thrower->SetTarget(tower);
    thrower->AttackAbleTargetEnemy(3, false, tower->GetHitPos());
    EXPECT_EQ(tower->GetCurrentHp(), 990);
    // Still 990 from the first attack, although both stand inside the splash distance of the
    // tower.
    EXPECT_EQ(target->GetCurrentHp(), 990);
    EXPECT_EQ(near->GetCurrentHp(), 990);
}

TEST_F(CombatTest, AWaveHitsEachColumnOnceAtMostElevenAndStopsAtTheEdge) {
    DataManager* hub = BattleBoot();
    const float w = hub->offsetMap;
    ObjectControllor* shooter = Ally(w * 1.5f);
    shooter->mMissPercent = shooter->mCriticalPercent = 0;
    std::vector<ObjectControllor*> crowd, next;
    // 15 units within 0.14 of each other share one column, more than the 11 a wave may hit there.
    for (int i = 0; i < 15; ++i)
        crowd.push_back(Enemy(w * 4 + 0.01f * i));
    for (int i = 0; i < 3; ++i)
        next.push_back(Enemy(w * 5 + 0.01f * i));
    for (auto* u : crowd)
        Prepare(u, 100);
    for (auto* u : next)
        Prepare(u, 100);
    auto countHit = [](const std::vector<ObjectControllor*>& _v) {
        int n = 0;
        for (auto* u : _v)
            n += u->GetCurrentHp() < 100 ? 1 : 0;
        return n;
    };
    auto* shot = new engine::GameObject("wave shot");
    shot->transform()->SetPosition(engine::Vector3(w * 4 + 0.5f, 3, 0));
    // The last argument is the damage: a struck unit drops from 100 to 95. The wave follows the
    // shot object, which the test moves by hand from column to column.
    engine::RoutineHandle h = shooter->StartRoutine(shooter->WaveAttack(engine::Ref<engine::GameObject>(shot), 0, 5));
    engine::Application::RunFrames(4);
    EXPECT_EQ(countHit(crowd), 11);
    RunSeconds(0.5f);
    // Still in the same column: nobody is hit twice.
    EXPECT_EQ(countHit(crowd), 11);
    for (auto* u : crowd)
        EXPECT_TRUE(u->GetCurrentHp() == 100 || u->GetCurrentHp() == 95);
    shot->transform()->SetPosition(engine::Vector3(w * 5 + 0.5f, 3, 0));
    RunSeconds(0.3f);
    EXPECT_EQ(countHit(next), 3);
    // Two columns beyond the map's width, which makes the routine end by itself.
    shot->transform()->SetPosition(engine::Vector3(w * (hub->widthMap + 2), 3, 0));
    RunSeconds(0.3f);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(CombatTest, AttackLengthCountsWholeCellsPlusOne) {
    BattleBoot();
    ObjectControllor* u = Ally(1);
    const float cell = map->GetMapOneCellLength();
    ASSERT_GT(cell, 0);
    struct {
        float dist;
        int cols;
    } cases[] = {{0, 1}, {cell, 2}, {cell * 2.5f, 3}, {1e30f, 2147483647}};
    // 2.5 cells hold 2 whole ones and give 3. The distance 1e30 does not fit an int, so the result
    // stops at the largest int instead of overflowing.
    for (auto c : cases) {
        u->mAttackDist = c.dist;
        EXPECT_EQ(u->GetAttackLength(), c.cols) << c.dist;
    }
}

} // namespace
