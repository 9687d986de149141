/*
 * Spawns units on a booted battle map, lands hits, burns and auras on them, and checks the hit
 * points and stats left over. Miss and critical percentages are set to 0 or 100 where an exact
 * result is expected, which takes chance out of the roll. Where an effect is random by design, the
 * tests repeat it and check a range or a count instead. Timed effects move only when frames are
 * run, at 60 frames to the second.
 */
#include "CombatFixture.h"

using namespace combattest;

namespace {

// One hit from a soldier on a monster, through the attack path (reflection, attacker, roll, floor).
TEST_F(CombatTest, HitOutcomesFollowTheRollTheBuffAndTheAttackersCriticalBonus) {
    BattleBoot();
    struct Case {
        const char* name;
        double hp, dmg;
        float miss, crit, victimCritAdd, attackerCritAdd;
        bool defBuff;
        double expectHp;
        bool dies;
    };
    // With the buff a hit is scaled by 0.6 first: 100 becomes 60, leaving 140 of 200, and a
    // critical doubles that to 120, leaving 80. The attacker's bonus adds to the factor of two: 20
    // * (2 + 0.5) = 50.
    const Case cases[] = {
        {"miss still costs one", 50, 20, 100, 0, 0, 0, false, 49, false},
        {"plain", 50, 20, 0, 0, 0, 0, false, 30, false},
        {"critical ignores the victim's bonus", 50, 20, 0, 100, 5, 0, false, 10, false},
        {"critical uses the attacker's bonus", 100, 20, 0, 100, 0, 0.5f, false, 50, false},
        {"defence buff before the roll", 200, 100, 0, 0, 0, 0, true, 140, false},
        {"defence buff and critical", 200, 100, 0, 100, 0, 0, true, 80, false},
        {"a fraction costs one", 10, 0.4, 0, 0, 0, 0, false, 9, false},
        {"exactly lethal", 10, 10, 0, 0, 0, 0, false, 10, true},
        {"half a point survives", 10.5, 10, 0, 0, 0, 0, false, 0.5, false},
    };
    ObjectControllor* soldier = Ally(1);
    ASSERT_NE(soldier, nullptr);
    for (const Case& c : cases) {
        // A fresh monster per row keeps death and the defence buff from carrying over. The soldier
        // is shared, so its three roll fields are set again in each row.
        ObjectControllor* monster = Enemy(9);
        ASSERT_NE(monster, nullptr);
        Prepare(monster, c.hp);
        monster->mCriticalAddDamage = c.victimCritAdd;
        if (c.defBuff) monster->OnHeroDefBuff();
        soldier->mMissPercent = c.miss;
        soldier->mCriticalPercent = c.crit;
        soldier->mCriticalAddDamage = c.attackerCritAdd;
        EXPECT_EQ(soldier->GiveDamage(monster, c.dmg, false), c.dies) << c.name;
        EXPECT_EQ(monster->IsDead(), c.dies) << c.name;
        // A lethal hit returns true but does not lower the hit points, which is why the "exactly
        // lethal" row still expects 10.
        EXPECT_DOUBLE_EQ(monster->GetCurrentHp(), c.expectHp) << c.name;
    }
}

TEST_F(CombatTest, HitsAreRefusedWhenDeadOrShieldedAndAHitWithoutAttackerStaysPlain) {
    BattleBoot();
    ObjectControllor* monster = Enemy(9);
    Prepare(monster, 100);
    Magic* m = GiveMagic(monster);
    m->mIsImmortality = true;
    // A refused hit returns false just as a survived one does, so the hit points must be checked
    // as well.
    EXPECT_FALSE(monster->Damage(Orvanta::Stone, false, 0, 30, false, 0, 0));
    EXPECT_EQ(monster->GetCurrentHp(), 100);
    m->mIsImmortality = false;
    // No unit dealt it (model -1): a critical doubles and reads no roster entry.
    EXPECT_FALSE(monster->Damage(Orvanta::Stone, false, -1, 30, false, 0, 100));
    EXPECT_EQ(monster->GetCurrentHp(), 40);
    EXPECT_EQ(monster->mLastAttackModelNum, -1);
    EXPECT_FALSE(monster->mLastAttackPlayerSoldier);
    // The 40 points left equal the damage, so this kills. The hit after it is refused, and the
    // count stays at 40.
    EXPECT_TRUE(monster->DamageCal(40, false, DamageFontType::Bagic));
    EXPECT_FALSE(monster->Damage(Orvanta::Stone, false, 0, 30, false, 0, 0));
    EXPECT_EQ(monster->GetCurrentHp(), 40);
}

// Runes belong to the player's soldiers: a monster of the same model number triggers none.
TEST_F(CombatTest, RunesFireOnlyForThePlayersSoldierOfThatKind) {
    DataManager* hub = BattleBoot();
    auto rec = hub->GetOrvantaCharactorList(0, Orvanta::Stone);
    ASSERT_TRUE(rec);
    rec->runeStone[6] = true; // ice on critical hits

    ObjectControllor* soldier = Ally(1, 3, 0);
    ObjectControllor* monster = Enemy(9, 3, 0);
    ASSERT_EQ(soldier->mModelNum, monster->mModelNum);
    soldier->mMissPercent = monster->mMissPercent = 0;
    soldier->mCriticalPercent = monster->mCriticalPercent = 100;

    int icedMonsters = 0, icedSoldiers = 0;
    for (int i = 0; i < 60; ++i) {
        // New victims each round, so one freeze cannot be counted twice. The huge hit points keep
        // them alive through the critical.
        ObjectControllor* v = Enemy(8, 3, 1);
        Prepare(v, 1e6);
        GiveMagic(v);
        soldier->GiveDamage(v, 1, false);
        icedMonsters += v->magic->mIsIce ? 1 : 0;

        ObjectControllor* s = Ally(2, 3, 1);
        Prepare(s, 1e6);
        GiveMagic(s);
        monster->GiveDamage(s, 1, false);
        icedSoldiers += s->magic->mIsIce ? 1 : 0;
    }
    // 15 % per critical hit: 60 hits freeze some (none would happen with odds 0.85^60).
    EXPECT_GT(icedMonsters, 0);
    // About 9 of 60 are expected at 15 %, so 30 leaves wide room for luck while still catching a
    // rune that fires far too often.
    EXPECT_LT(icedMonsters, 30);
    EXPECT_EQ(icedSoldiers, 0);
}

TEST_F(CombatTest, ReflectionReturnsAFifthToAFourteenthExceptToTowers) {
    BattleBoot();
    ObjectControllor* soldier = Ally(1);
    soldier->mMissPercent = soldier->mCriticalPercent = 0;
    ObjectControllor* mirror = Enemy(9);
    mirror->isReflect = true;
    for (int i = 0; i < 20; ++i) {
        // Refilled each round so the loss is measured from 10000. The returned share is random:
        // 1400 / 14 = 100 at the least, 1400 / 5 = 280 at the most.
        Prepare(soldier, 10000);
        Prepare(mirror, 1e9);
        soldier->GiveDamage(mirror, 1400, false);
        const double lost = 10000 - soldier->GetCurrentHp();
        EXPECT_GE(lost, 100.0);
        EXPECT_LE(lost, 280.0);
    }
    soldier->isNotTower = false;
    Prepare(soldier, 10000);
    soldier->GiveDamage(mirror, 1400, false);
    EXPECT_EQ(soldier->GetCurrentHp(), 10000);
}

TEST_F(CombatTest, BurnTicksOncePerSecondAndAShieldEndsIt) {
    BattleBoot();
    ObjectControllor* monster = Enemy(9);
    Prepare(monster, 1000);
    Magic* m = GiveMagic(monster);
    monster->DotDamage(5, false, 10);
    EXPECT_EQ(monster->GetCurrentHp(), 1000);
    // The first tick comes from the running frames, not from the DotDamage call. Four more follow
    // in the next 4.5 seconds, so five ticks of 10 leave 950.
    engine::Application::RunFrames(2);
    EXPECT_EQ(monster->GetCurrentHp(), 990);
    RunSeconds(4.5f);
    EXPECT_EQ(monster->GetCurrentHp(), 950);
    RunSeconds(2);
    EXPECT_EQ(monster->GetCurrentHp(), 950);

    monster->DotDamage(5, false, 10);
    engine::Application::RunFrames(2);
    EXPECT_EQ(monster->GetCurrentHp(), 940);
    m->mIsImmortality = true;
    // Just over a second, so one tick falls due under the shield. The five seconds afterwards show
    // that the burn ended and was not merely paused.
    RunSeconds(1.1f);
    m->mIsImmortality = false;
    RunSeconds(5);
    EXPECT_EQ(monster->GetCurrentHp(), 940);
}

TEST_F(CombatTest, HeroAurasLastOneAndAHalfSecondsAfterTheLastCall) {
    BattleBoot();
    ObjectControllor* u = Ally(1);
    u->mInitMoveSpeed = u->mSpeed = 1;
    u->mInitAttackSpeed = u->mAttackSpeed = 2;
    u->OnHeroGravity();
    EXPECT_FLOAT_EQ(u->mSpeed, 0.4f);
    EXPECT_FLOAT_EQ(u->mAttackSpeed, 0.8f);
    RunSeconds(1);
    u->OnHeroGravity();
    // This is 2.2 s after the first call but 1.2 s after the second, so the slow holds only
    // because the second call restarted the time.
    RunSeconds(1.2f);
    EXPECT_FLOAT_EQ(u->mSpeed, 0.4f);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(u->mSpeed, 1);
    EXPECT_FLOAT_EQ(u->mAttackSpeed, 2);

    u->mDamage = 40;
    u->OnHeroDmgBuff();
    u->OnHeroDefBuff();
    // Half of the 40 damage is kept as a separate amount. The defence factor rests at 1 when no
    // buff is active.
    EXPECT_EQ(u->mDamageUpHeroBufAmount, 20);
    EXPECT_FLOAT_EQ(u->mDefUpHeroBufAmount, 0.6f);
    RunSeconds(1.6f);
    EXPECT_EQ(u->mDamageUpHeroBufAmount, 0);
    EXPECT_FLOAT_EQ(u->mDefUpHeroBufAmount, 1);
}

} // namespace
