/*
 * Casts magic in a running battle and checks what it does to the units under the circle: healing,
 * damage, burning, freezing, changing sides, shielding. A test starts the battle, places
 * motionless units at some x, casts there, steps frames and then reads HP or status flags.
 * StartBattle has to come first, because a player's Cast writes to the battle it stores, and
 * because it sets the numbers the expectations use: 1000 base damage, plus 77 damage and 4 seconds
 * for enemy casts. Strengths and durations are mostly read from the upgrade table, so those checks
 * follow the shipped data.
 */
#include <cmath>
#include "MagicFixture.h"
#include "engine/core/Transform.h"

using namespace magictest;

namespace {

TEST_F(MagicTest, TheCircleIsHeldInsideTheMapWhileYFollowsTheFinger) {
    StartBattle();
    MagicUse* c = nullptr;
    // CreateMagic is called directly because Cast would release a player's circle at once, and a
    // released circle can no longer be dragged.
    ASSERT_TRUE(Hub()->CreateMagic(UseItemKind::Fire, 0, {5, 3.5f}, false, true, false, 1));
    RunFrames(1);
    c = battle->PlayerMagicUse.get();
    ASSERT_NE(c, nullptr);
    // The right limit is the map width in world units less a margin of 0.1; the left limit is the
    // same margin from zero.
    const float end = static_cast<float>(Hub()->widthMap) * Hub()->offsetMap - 0.1f;
    c->DragMagicAt({1e6f, 300});
    EXPECT_FLOAT_EQ(c->transform()->position().x, end);
    // The finger's y is divided by 100 and added to the circle's starting height, so 300 gives 3.
    // There is no limit on y: 90000 below gives 900, and the tolerance is wider there because
    // floats are coarser at that size.
    EXPECT_NEAR(c->transform()->position().y, 3 + c->mInitPos.y, 1e-4f);
    c->DragMagicAt({-1e6f, 90000});
    EXPECT_FLOAT_EQ(c->transform()->position().x, 0.1f);
    EXPECT_NEAR(c->transform()->position().y, 900 + c->mInitPos.y, 1e-2f);
    // Once released it no longer follows.
    c->UseMagic(UseItemKind::Fire, true);
    RunFrames(2);
    c->DragMagicAt({400, 300});
    EXPECT_FLOAT_EQ(c->transform()->position().x, 0.1f);
}

TEST_F(MagicTest, PotionHealsAllEightyAndShowsSeventySixNumbers) {
    StartBattle();
    auto units = PlaceMany(AI_Type::Ally, 4, 80, 1000);
    for (ObjectControllor* u : units)
        u->SetCurrentHp(100);
    // An enemy at the same x and with the same wounds shows that the potion picks by side and not
    // just by place.
    ObjectControllor* enemy = Place(AI_Type::Enemy, 4, 1000);
    enemy->SetCurrentHp(100);
    Cast(UseItemKind::Potion50, {4, 3.5f}, true);
    RunFrames(14);
    // Half of the maximum of 1000 is 500, so 100 becomes 600. The healing reaches units whose
    // number is not shown: 80 are healed, 76 show it.
    for (ObjectControllor* u : units)
        EXPECT_DOUBLE_EQ(u->GetCurrentHp(), 600);
    EXPECT_EQ(ShowingNumbers(units, true), 76);
    EXPECT_DOUBLE_EQ(enemy->GetCurrentHp(), 100);
}

TEST_F(MagicTest, InPvpOnTheRightThePlayersPotionStillHealsThePlayersArmy) {
    StartBattle();
    Hub()->gameMode = GameMode::Pvp;
    Hub()->playerRightSpawn = true;
    // With the player on the right, its soldiers stand in the enemy grid.
    ObjectControllor* own = Place(AI_Type::Enemy, 4, 1000);
    ObjectControllor* other = Place(AI_Type::Ally, 4, 1000);
    own->SetCurrentHp(10);
    other->SetCurrentHp(10);
    Cast(UseItemKind::Potion25, {4, 3.5f}, true);
    RunFrames(12);
    // A quarter of the maximum of 1000 is 250, so 10 becomes 260.
    EXPECT_DOUBLE_EQ(own->GetCurrentHp(), 260);
    EXPECT_DOUBLE_EQ(other->GetCurrentHp(), 10);
    Hub()->playerRightSpawn = false;
    Hub()->gameMode = GameMode::Bagic;
}

TEST_F(MagicTest, DeathBallHitsAllTwoHundredPlainlyWithOneHundredFiftyOneNumbers) {
    StartBattle();
    auto units = PlaceMany(AI_Type::Enemy, 6, 200);
    for (ObjectControllor* u : units)
        u->mMissPercent = 100; // a magic hit never misses
    // The table's percentage is applied to the 1000 base damage from StartBattle. The assertion
    // after it keeps the test from passing on a hit of zero.
    const double dmg = magicmath::PercentOf(Upgrade(10), 1000);
    ASSERT_GT(dmg, 0);
    MagicUse* c = Cast(UseItemKind::DeathBall, {6, 3.5f}, true);
    ASSERT_NE(c, nullptr);
    // Frames are counted from the release, since the one frame inside Cast runs before it. The hit
    // must land after frame 58 and by frame 84.
    RunFrames(58);
    EXPECT_DOUBLE_EQ(units.front()->GetCurrentHp(), 1e9); // the ball is still in the air
    RunFrames(26);
    // A hit is taken in whole points.
    for (ObjectControllor* u : units)
        EXPECT_DOUBLE_EQ(u->GetCurrentHp(), 1e9 - std::trunc(dmg));
    // As with the potion, the numbers are capped but the damage is not: all 200 units lose HP
    // while 151 show it.
    EXPECT_EQ(ShowingNumbers(units, false), 151);
    EXPECT_FALSE(battle->mMagicUse);
}

TEST_F(MagicTest, EnemyDeathBallAddsTheEnemyBonusAndHitsThePlayer) {
    StartBattle();
    ObjectControllor* mine = Place(AI_Type::Ally, 6);
    ObjectControllor* theirs = Place(AI_Type::Enemy, 6);
    Cast(UseItemKind::DeathBall, {6, 3.5f}, false);
    RunSeconds(1.5f);
    // The bonus of 77 is added after the percentage, and the sum is cut to whole points once.
    EXPECT_DOUBLE_EQ(mine->GetCurrentHp(), 1e9 - std::trunc(magicmath::PercentOf(Upgrade(10), 1000) + 77));
    EXPECT_DOUBLE_EQ(theirs->GetCurrentHp(), 1e9);
}

TEST_F(MagicTest, FireBurnsTwoPercentForEveryStartedSecondAndLeavesBossesAlone) {
    StartBattle();
    ObjectControllor* monster = Place(AI_Type::Enemy, 5, 10000);
    ObjectControllor* boss = Place(AI_Type::Enemy, 5, 10000);
    boss->isBoss = true;
    ObjectControllor* immune = Place(AI_Type::Enemy, 5, 10000);
    immune->isMagicImmunity = true;
    MagicUse* c = Cast(UseItemKind::Fire, {5, 3.5f}, true);
    // One pulse only: the cast is called off before the second.
    RunSeconds(0.5f);
    c->Clear();
    const float burn = Upgrade(12);
    RunSeconds(burn + 1.5f);
    // One tick takes 2% of 10000, which is 200, and a started second counts in full: a burn of 2.5
    // s would take 3 ticks, or 600. The run above lasts 1.5 s longer than the burn, so the last
    // tick is included.
    EXPECT_NEAR(monster->GetCurrentHp(), 10000 - 200.0 * std::ceil(burn), 1e-3);
    EXPECT_DOUBLE_EQ(boss->GetCurrentHp(), 10000);
    EXPECT_DOUBLE_EQ(immune->GetCurrentHp(), 10000);
}

TEST_F(MagicTest, IceFreezesAgainAtEachPulseAfterAFreezeEndsUntilTheLastPulse) {
    StartBattle();
    ObjectControllor* m = Place(AI_Type::Enemy, 5);
    Cast(UseItemKind::Ice, {5, 3.5f}, true);
    const float freeze = Upgrade(13);
    ASSERT_GT(freeze, 0);
    // Pulses run 0.5 s apart from 0.2 s to 5.7 s after the release; a frozen unit is skipped, and the pulse
    // of the frame its freeze ends freezes it again: it stands still throughout.
    int freezes = 0;
    float firstStart = -1, end = -1;
    bool was = false;
    // Frames are stepped one by one so that even a single unfrozen frame between two freezes would
    // raise the count above 1.
    for (int f = 1; f < 60 * 14; ++f) {
        engine::Application::RunFrame();
        const bool now = m->magic->mIsIce;
        const float t = static_cast<float>(f) / 60;
        if (now && !was) {
            ++freezes;
            if (firstStart < 0) firstStart = t;
        }
        if (!now && was) end = t;
        was = now;
    }
    EXPECT_EQ(freezes, 1);
    EXPECT_LT(firstStart, 0.35f);
    EXPECT_GE(end, 5.7f);
    // The last pulse at 5.7 s can start one more full freeze, so the end may come a freeze later,
    // with 0.1 s of slack.
    EXPECT_LE(end, 5.8f + freeze);
    EXPECT_FALSE(m->magic->mIsIce);
}

TEST_F(MagicTest, HypnosisTurnsAMonsterToTheOtherSideASecondCastWakesItAndItEndsBack) {
    StartBattle();
    ObjectControllor* m = Place(AI_Type::Enemy, 5);
    Cast(UseItemKind::Hypnosis, {5, 3.5f}, true);
    RunFrames(12);
    ASSERT_TRUE(m->GetIsHypnosis());
    EXPECT_EQ(m->GetAI_Type(), AI_Type::Ally);
    // Now it fights for the player: a hypnosis of the enemy side reaches it there and wakes it.
    Cast(UseItemKind::Hypnosis, {5, 3.5f}, false);
    RunFrames(12);
    EXPECT_FALSE(m->GetIsHypnosis());
    EXPECT_EQ(m->GetAI_Type(), AI_Type::Enemy);
    Cast(UseItemKind::Hypnosis, {5, 3.5f}, true);
    RunFrames(12);
    ASSERT_TRUE(m->GetIsHypnosis());
    // The third cast is left to run out by itself, which checks the timed return to the old side
    // as well as the early one above.
    RunSeconds(Upgrade(15) + 0.5f);
    EXPECT_FALSE(m->GetIsHypnosis());
    EXPECT_EQ(m->GetAI_Type(), AI_Type::Enemy);
}

// The two units stand at 3 and 9 so that each shield reaches just one of them. With v the table's
// duration, the checks fall at about 0.3, v - 0.3, v + 0.5 and v + 4.5 seconds: the shield with
// healing ends around v, the plain one around v + 4.
TEST_F(MagicTest, EnemyShieldAddsTheTimeBonusAndShieldWithHealDoesNot) {
    StartBattle();
    const float v = Upgrade(8);
    ObjectControllor* a = Place(AI_Type::Enemy, 3);
    ObjectControllor* b = Place(AI_Type::Enemy, 9);
    Cast(UseItemKind::Sheild, {3, 3.5f}, false);
    Cast(UseItemKind::SheildPotion, {9, 3.5f}, false);
    RunSeconds(0.3f);
    EXPECT_TRUE(a->magic->mIsImmortality);
    EXPECT_TRUE(b->magic->mIsImmortality);
    RunSeconds(v - 0.6f);
    EXPECT_TRUE(b->magic->mIsImmortality);
    RunSeconds(0.8f);
    EXPECT_FALSE(b->magic->mIsImmortality);
    EXPECT_TRUE(a->magic->mIsImmortality);
    RunSeconds(4);
    EXPECT_FALSE(a->magic->mIsImmortality);
}

TEST_F(MagicTest, StormGivesEachUnitSevenSeriesOfThreeTicksAndSkipsTheImmune) {
    StartBattle();
    ObjectControllor* m = Place(AI_Type::Enemy, 5);
    ObjectControllor* immune = Place(AI_Type::Enemy, 5);
    immune->isMagicImmunity = true;
    const double dmg = magicmath::PercentOf(Upgrade(14), 1000);
    // The capture has to exist before the cast, or the line of the first series could be missed.
    LogLines log;
    Cast(UseItemKind::Storm, {5, 3.5f}, true);
    RunSeconds(10);
    EXPECT_EQ(log.CountHolding("썬더 마법사용 (타겟 갯수: "), 7);
    // Seven series of three ticks make 21 hits of the same damage.
    EXPECT_NEAR(m->GetCurrentHp(), 1e9 - 21 * dmg, 1e-3);
    EXPECT_DOUBLE_EQ(immune->GetCurrentHp(), 1e9);
}

TEST_F(MagicTest, ALaterPulseThatFindsNobodyActsAgainOnTheLastList) {
    StartBattle();
    ObjectControllor* m = Place(AI_Type::Enemy, 5);
    MagicUse* c = Cast(UseItemKind::Storm, {5, 3.5f}, true);
    RunSeconds(0.5f);
    ASSERT_TRUE(c->_selectObject.has_value());
    // The unit walks far out of the circle; the next pulses find nothing there and reuse the list.
    Hub()->objectManager->UpdateObjectPos(m->GetObjectIdx(), engine::Vector3(15, 3.5f, 0), m->mMapOeffset,
                                          AI_Type::Enemy);
    m->transform()->SetPosition(engine::Vector3(15, 3.5f, 0));
    EXPECT_FALSE(c->SearchObjectList(AI_Type::Player, engine::Vector3(5, 3.5f, 0), c->mRadius).has_value());
    const double before = m->GetCurrentHp();
    RunSeconds(1.2f);
    EXPECT_LT(m->GetCurrentHp(), before);
    ASSERT_EQ(c->_selectObject->size(), 1u);
    // A unit that is gone meanwhile is passed over.
    engine::GameObject::Destroy(m->gameObject());
    // Nothing is asserted after this; the test passes if the remaining pulses get through a list
    // whose unit has been destroyed.
    RunSeconds(1.2f);
}

TEST_F(MagicTest, CarpetBombingDropsFiveToFourteenBombsAndGoesTwoSecondsAfterTheLast) {
    StartBattle();
    Place(AI_Type::Enemy, 6);
    for (int round = 0; round < 4; ++round) {
        // A new capture in each round keeps the bombs of earlier rounds out of the count. Several
        // rounds are run because the number of bombs may differ from cast to cast.
        LogLines log;
        MagicUse* c = Cast(UseItemKind::DeathBallFlux, {6, 3.5f}, false);
        engine::Ref<engine::GameObject> obj(c->gameObject());
        int frames = 0;
        // The reference turns false when the cast destroys its object, which is the end being
        // timed. The limit of 480 frames stops the loop if that does not happen.
        while (obj && frames < 60 * 8) {
            engine::Application::RunFrame();
            ++frames;
        }
        const int bombs = log.CountHolding("융단폭격 마법사용 대기");
        EXPECT_GE(bombs, 5);
        // With 5 bombs the cast must last between about 146 and 201 frames, the slack of 4 and 6
        // frames included.
        EXPECT_LE(bombs, 14);
        // n bombs t apart (0.1 to 0.25 s), then 2 s.
        EXPECT_GE(frames, static_cast<int>((bombs * 0.1f + 2.0f) * 60) - 4);
        EXPECT_LE(frames, static_cast<int>((bombs * 0.25f + 2.0f) * 60) + 6);
    }
}

} // namespace
