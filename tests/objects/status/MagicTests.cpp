/*
 * Exercises the effects that Magic puts on a unit: heals, hypnosis, power-up, shields, ice,
 * knock-back and random self buffs. A timed effect usually leaves three traces that have to agree:
 * a flag or value on Magic or the unit, an icon in the buff list, and a pending end call. The
 * tests cast an effect, move the clock to just before and just after its expected end, and compare
 * these traces. Recasting, overlapping effects, dead units and field edges get cases of their own.
 */
#include <cmath>
#include "StatusFixture.h"
#include "engine/tween/Tween.h"

using namespace statustest;

namespace {

class MagicTest : public StatusTest {};

// --- buff icons ----------------------------------------------------------------------------------------------

TEST_F(MagicTest, BuffIconRefreshReplacesTheCountdownUnlessTheNewTimeIsMinusOne) {
    struct Case {
        float first, refresh; // refresh 0.5 s after the first call
        double goneAt;        // seconds after the first call; < 0 = never within 4 s
    };
    // A refresh at 0.5 s starts a new countdown: 0.5 + 2 = 2.5 s, or 0.5 + 1 = 1.5 s for an icon
    // that had none. A refresh of -1 leaves things as they were, so the first icon still goes at 1
    // s and an endless one stays.
    const Case cases[] = {{1.0f, 2.0f, 2.5}, {1.0f, -1.0f, 1.0}, {-1.0f, -1.0f, -1}, {-1.0f, 1.0f, 1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.refresh);
        auto* o = new engine::GameObject("icon");
        auto* icon = o->AddComponent<BuffAttachObject>();
        Frames(1);
        engine::Ref<engine::GameObject> ref(o);
        const double t0 = engine::Time::time;
        icon->Init(AttachObjectName::BuffImmortal, c.first);
        RunFor(0.5f);
        icon->SetDestroyTime(c.refresh);
        double gone = -1;
        // The search stops at 4 s, well past the latest expected end of 2.5 s, which is how an
        // endless icon gets through the loop.
        while (engine::Time::time - t0 < 4.0 && gone < 0) {
            Frames(1);
            if (!ref) gone = engine::Time::time - t0;
        }
        if (c.goneAt < 0)
            EXPECT_LT(gone, 0);
        else
            EXPECT_NEAR(gone, c.goneAt, 1.5 / 60);
        // The raw pointer may be used only while the reference holds, because an expired icon has
        // already been destroyed.
        if (ref) engine::GameObject::Destroy(o);
        Frames(1);
    }
}

// --- heals ---------------------------------------------------------------------------------------------------

TEST_F(MagicTest, PotionsHealAPercentOfMaxHpWithAtLeastOnePointAndShowTheAmount) {
    struct Case {
        UseItemKind kind;
        double maxHp, hp;
        double expectHp;
        const char* shown;
    };
    // The number shown is the heal before it is capped by the max HP: the first unit gains only
    // 4900 but shows 999999. In the last case 50% of 1000 is 500, which takes 100 HP to 600.
    const Case cases[] = {
        {UseItemKind::Potion100, 5000, 100, 5000, "999999"}, // a full heal is 999999 below that max HP
        {UseItemKind::Potion100, 3e9, 1, 3e9, "2147483647"}, // above it, the max HP (shown saturated)
        {UseItemKind::Potion25, 2, 1, 2, "1"},               // 0.5 raised to 1
        {UseItemKind::Potion50, 1000, 100, 600, "500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        ObjectControllor* u = Spawn(AI_Type::Ally, {3, 1, 0}, ObjectDir::Right, c.maxHp);
        auto* fontObj = new engine::GameObject("font", u->gameObject());
        // Each unit gets its own display, so the number read below can only come from the heal of
        // this case.
        DamageFont* font = DamageFont::BuildDisplay(fontObj, 3);
        font->Init(AI_Type::Ally);
        u->damageFont = font;
        u->SetCurrentHp(c.hp);
        MagicOf(u)->MagicUse(c.kind, 0, true, -1);
        EXPECT_EQ(u->GetCurrentHp(), c.expectHp);
        Frames(3);
        EXPECT_EQ(font->healText->textWord->text, c.shown);
        EXPECT_TRUE(font->healText->textWord->enabled());
    }
}

TEST_F(MagicTest, HealMirrorsIntoTheStoredHpOfAnAllyAndDoesNothingOnADeadUnit) {
    ObjectControllor* u = Spawn(AI_Type::Ally, {3, 1, 0}, ObjectDir::Right, 1000);
    u->objectAllyBattleState = std::make_shared<ObjectAllyBattleState>();
    u->objectAllyBattleState->hp = 100;
    u->SetCurrentHp(100);
    // 50% of 1000 is 500, so 100 becomes 600 both on the unit and in its stored state.
    MagicOf(u)->Heal(false, 50);
    EXPECT_EQ(u->GetCurrentHp(), 600);
    EXPECT_EQ(u->objectAllyBattleState->hp, 600);

    u->mDeadChactor = true;
    MagicOf(u)->Heal(false, 50);
    MagicOf(u)->MagicUse(UseItemKind::Sheild, 5, false, -1);
    EXPECT_EQ(u->GetCurrentHp(), 600);
    EXPECT_FALSE(MagicOf(u)->mIsImmortality);
    // The shield on a dead unit must leave no scheduled end call either, not just an unset flag.
    EXPECT_FALSE(MagicOf(u)->IsInvoking("ImmortalityEnd"));
}

// --- timed effects -------------------------------------------------------------------------------------------

TEST_F(MagicTest, SecondHypnosisReleasesAtOnceAndAnImmortalUnitIsNotHypnotised) {
    ObjectControllor* u = Spawn(AI_Type::Enemy, {5, 1, 0}, ObjectDir::Left);
    Magic* m = MagicOf(u);
    m->MagicUse(UseItemKind::Hypnosis, 10, false, -1);
    EXPECT_TRUE(m->mIsHypnosis);
    EXPECT_TRUE(u->GetIsHypnosis());
    EXPECT_EQ(u->GetLookDir(), ObjectDir::Right); // turned about to fight for the other side
    EXPECT_EQ(m->CountBuff(AttachObjectName::BuffHypnosis), 1);
    RunFor(1);
    // One second into a ten-second hypnosis, a second cast works as a release and does not extend
    // it.
    m->MagicUse(UseItemKind::Hypnosis, 10, false, -1);
    EXPECT_FALSE(m->mIsHypnosis);
    EXPECT_EQ(u->GetLookDir(), ObjectDir::Left);
    // The end call has to be cancelled along with the release. Left pending, it would still fire
    // nine seconds later, when the unit is no longer hypnotised.
    EXPECT_FALSE(m->IsInvoking("HypnosisEnd"));
    EXPECT_EQ(m->CountBuff(AttachObjectName::BuffHypnosis), 0);

    m->MagicUse(UseItemKind::Sheild, 5, false, -1);
    m->MagicUse(UseItemKind::Hypnosis, 10, false, -1);
    EXPECT_FALSE(m->mIsHypnosis);
    EXPECT_EQ(u->GetLookDir(), ObjectDir::Left);
}

TEST_F(MagicTest, PowerUpRefreshRearmsIconAndEndAndRecapturesTheBaseDamage) {
    ObjectControllor* u = Spawn(AI_Type::Ally, {3, 1, 0}, ObjectDir::Right);
    Magic* m = MagicOf(u);
    u->SetPureDamage(40);
    m->MagicUse(UseItemKind::PowerUp, 5, false, -1);
    // The flag tells whether a power-up may start, so false means one is running.
    EXPECT_FALSE(m->mIsBufDmgUpAble);
    EXPECT_EQ(u->mDamageUpAmount, 40);
    RunFor(3);
    // The base damage changes while the first power-up runs, which shows whether a recast reads it
    // again.
    u->SetPureDamage(70);
    m->MagicUse(UseItemKind::PowerUp, 5, false, -1);
    // The bonus equals the current base damage of 70. It is neither the old 40 nor the sum of 110.
    EXPECT_EQ(u->mDamageUpAmount, 70);
    EXPECT_EQ(m->CountBuff(AttachObjectName::BuffDmgUp), 1);
    RunFor(3); // 6 s: the first end time has passed
    EXPECT_FALSE(m->mIsBufDmgUpAble);
    EXPECT_EQ(m->CountBuff(AttachObjectName::BuffDmgUp), 1);
    // This is 5.1 s after the recast, just past its own five seconds, and 8.1 s after the first
    // cast.
    RunFor(2.1f);
    EXPECT_TRUE(m->mIsBufDmgUpAble);
    EXPECT_EQ(u->mDamageUpAmount, 0);
    EXPECT_EQ(m->CountBuff(AttachObjectName::BuffDmgUp), 0);
}

// Each shield holds its own immortality: the end of one leaves the other running.
TEST_F(MagicTest, ShieldAndShieldWithHealKeepSeparateImmortality) {
    struct Case {
        UseItemKind first, second;
        double immortalUntil; // seconds after the first cast (the second comes 1 s later)
    };
    // The later end decides. A plain shield from 0 to 5 s with a healing one from 1 to 11 s gives
    // 11. A healing shield from 0 to 9 s with a plain one from 1 to 6 s gives 9.
    const Case cases[] = {{UseItemKind::Sheild, UseItemKind::SheildPotion, 11},
                          {UseItemKind::SheildPotion, UseItemKind::Sheild, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.first));
        ObjectControllor* u = Spawn(AI_Type::Ally, {3, 1, 0}, ObjectDir::Right, 1000);
        Magic* m = MagicOf(u);
        u->SetCurrentHp(100);
        m->MagicUse(c.first, c.first == UseItemKind::Sheild ? 5 : 9, false, 2);
        RunFor(1);
        m->MagicUse(c.second, c.second == UseItemKind::Sheild ? 5 : 10, false, 2);
        // The two shields use different icons, so both are listed at once and neither replaces the
        // other.
        EXPECT_EQ(m->CountBuff(AttachObjectName::BuffImmortal), 1);
        EXPECT_EQ(m->CountBuff(AttachObjectName::BuffSheildHeal), 1);
        // Past the earlier end, the other shield still holds; damage does nothing.
        RunFor(static_cast<float>(c.immortalUntil) - 1.1f);
        // The clock stands 0.1 s before the later end, at 10.9 s or 8.9 s, and the wait of 0.2 s
        // below carries it 0.1 s past.
        EXPECT_TRUE(m->mIsImmortality);
        EXPECT_FALSE(u->Damage(Orvanta::Stone, false, 0, 50, false, 0, 0));
        RunFor(0.2f);
        EXPECT_FALSE(m->mIsImmortality);
        EXPECT_EQ(m->CountBuff(AttachObjectName::BuffImmortal), 0);
        EXPECT_EQ(m->CountBuff(AttachObjectName::BuffSheildHeal), 0);
        // Removes the unit before the next case puts one in the same place. The extra frame lets
        // the destruction take effect.
        engine::GameObject::Destroy(u->gameObject());
        Frames(1);
    }
}

TEST_F(MagicTest, HealOverTimeHealsOncePerSecondAndSurvivesAllBuffDelete) {
    ObjectControllor* u = Spawn(AI_Type::Ally, {3, 1, 0}, ObjectDir::Right, 1000);
    Magic* m = MagicOf(u);
    u->SetCurrentHp(100);
    // The last argument is the heal in percent: 2% of 1000 HP is 20 points each second.
    m->MagicUse(UseItemKind::SheildPotion, 5, false, 2);
    EXPECT_EQ(u->GetCurrentHp(), 100); // the first heal comes a frame later
    Frames(1);
    EXPECT_EQ(u->GetCurrentHp(), 120);
    RunFor(1.5f);
    // Called after 1.5 s, in the middle of the effect. It clears the icons and the pending end
    // call, but the heals themselves go on.
    m->AllBuffDelete();
    EXPECT_EQ(m->CountBuff(AttachObjectName::BuffSheildHeal), 0);
    EXPECT_TRUE(m->mBuffList.empty());
    EXPECT_FALSE(m->IsInvoking("SheildAndHealEnd"));
    RunFor(6);
    // 100 + 5 x 20 = 200. The wait runs well past five seconds, so a sixth heal would show up as
    // 220.
    EXPECT_EQ(u->GetCurrentHp(), 200); // five heals of 20
}

TEST_F(MagicTest, EndCallRemovesEveryIconOfItsKindEvenSideBySide) {
    ObjectControllor* u = Spawn(AI_Type::Ally, {3, 1, 0}, ObjectDir::Right);
    Magic* m = MagicOf(u);
    // The icons are attached by hand with a time of -1, so none runs out by itself and only the
    // end call can remove them.
    auto icon = [&](AttachObjectName _n) {
        auto* b = (new engine::GameObject("icon", m->BufListTransform.get()))->AddComponent<BuffAttachObject>();
        b->Init(_n, -1);
        m->AddBuffList(b);
    };
    // The order matters: two equal icons side by side catch a loop that skips the neighbour of an
    // entry it has just removed, and the one after the power-up icon catches a loop that stops
    // early.
    icon(AttachObjectName::BuffImmortal);
    icon(AttachObjectName::BuffImmortal);
    icon(AttachObjectName::BuffDmgUp);
    icon(AttachObjectName::BuffImmortal);
    m->ImmortalityEnd();
    // Must stop the test on failure, because the next line reads the first entry.
    ASSERT_EQ(m->mBuffList.size(), 1u);
    EXPECT_EQ(m->mBuffList[0]->GetBufName(), AttachObjectName::BuffDmgUp);
}

TEST_F(MagicTest, IceHoldsTheUnitIdleUntilItsEnd) {
    ObjectControllor* u = Spawn(AI_Type::Ally, {3, 1, 0}, ObjectDir::Right);
    Magic* m = MagicOf(u);
    // The unit is running before the freeze, so that the return to Run at the end can be told
    // apart from simply staying idle.
    u->mState = CharacterState::Run;
    m->SetIceMode(2);
    m->SetIceMode(9); // a second freeze while frozen changes nothing
    EXPECT_TRUE(m->mIsIce);
    EXPECT_EQ(u->GetState(), CharacterState::Idle);
    // The checks at 1.9 s and 2.1 s bracket the first freeze of 2 s. Had the second call replaced
    // it, the unit would still be frozen at the later check.
    RunFor(1.9f);
    EXPECT_TRUE(m->mIsIce);
    RunFor(0.2f);
    EXPECT_FALSE(m->mIsIce);
    EXPECT_EQ(u->GetState(), CharacterState::Run);
}

// --- knock-back ----------------------------------------------------------------------------------------------

TEST_F(MagicTest, KnockbackJumpsForPointFourPerUnitAndClampsAtTheFieldEdges) {
    struct Case {
        AI_Type side;
        ObjectDir dir;
        float x, expectX;
    };
    // Facing right, the unit is pushed to the left and the other way round.
    const Case cases[] = {{AI_Type::Ally, ObjectDir::Right, 5, 3},
                          {AI_Type::Ally, ObjectDir::Right, 1, 0.1f},
                          {AI_Type::Enemy, ObjectDir::Left, 5, 7},
                          {AI_Type::Enemy, ObjectDir::Left, 9, 9.9f}};
    // Traced for a push of 2 on the field of 10: 5 - 2 = 3 and 5 + 2 = 7 land freely, while 1 - 2
    // = -1 and 9 + 2 = 11 are held 0.1 inside the edges, at 0.1 and 9.9.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        ObjectControllor* u = Spawn(c.side, {c.x, 1, 0}, c.dir);
        Magic* m = MagicOf(u);
        m->Knockback(2, 0.8f);
        EXPECT_FALSE(m->mIsKnockbackAble);
        Frames(2); // the jump begins two frames after the call
        // Taken before the frame that first moves the unit, so that the whole jump is counted.
        const double jumpStart = engine::Time::time;
        Frames(1);
        EXPECT_NE(u->transform()->position().x, c.x);
        // If this second push were accepted, the unit at x = 5 would not come to rest 2 units
        // away.
        m->Knockback(2, 0.8f); // ignored while one runs
        // The small margin keeps a clock that has summed to a hair under 0.8 from running one
        // frame too many.
        while (engine::Time::time - jumpStart < 0.8 - 1e-6)
            Frames(1);
        EXPECT_NEAR(u->transform()->position().x, c.expectX, 1e-4);
        EXPECT_NEAR(u->transform()->position().y, 1, 1e-4);
        // Landing does not yet allow another knock-back. The flag comes back 0.96 s after the
        // start, about 0.16 s after landing.
        EXPECT_FALSE(m->mIsKnockbackAble);
        while (!m->mIsKnockbackAble && engine::Time::time - jumpStart < 2)
            Frames(1);
        EXPECT_NEAR(engine::Time::time - jumpStart, 0.96, 1.5 / 60);
        EXPECT_NEAR(u->transform()->position().x, c.expectX, 1e-4);
        // The column is the whole part of x: 0.1 belongs to column 0 and 9.9 to column 9, so the
        // clamped positions still lie in valid columns.
        EXPECT_EQ(u->mMapOeffset, std::trunc(c.expectX)); // re-filed in the column it landed in
        engine::GameObject::Destroy(u->gameObject());
        Frames(1);
    }
}

TEST_F(MagicTest, SelfBufDrawsDistinctOptionsAndAllFourAppliesEachOnce) {
    ObjectControllor* u = Spawn(AI_Type::Ally, {3, 1, 0}, ObjectDir::Right);
    Magic* m = MagicOf(u);
    m->SelfBuf(3);
    // The size has to be certain before the three entries are compared pair by pair.
    ASSERT_EQ(m->mNumSelect.size(), 3u);
    EXPECT_NE(m->mNumSelect[0], m->mNumSelect[1]);
    EXPECT_NE(m->mNumSelect[1], m->mNumSelect[2]);
    EXPECT_NE(m->mNumSelect[0], m->mNumSelect[2]);
    // The values are set again here because the first draw may already have changed them.
    u->SetPureDamage(100);
    u->mAttackDist = 2;
    u->mAttackSpeed = 1;
    u->mSpeed = 1;
    // Asking for four options takes all of them, so the outcome no longer depends on the random
    // draw. Each is applied once: damage 100 is halved to 50, reach 2 grows to 2.5, and both
    // speeds go from 1 to 1.25, where a second round would give more.
    m->SelfBuf(4);
    EXPECT_EQ(u->GetPureDamage(), 50);
    EXPECT_FLOAT_EQ(u->GetAttackDist(), 2.5f);
    EXPECT_FLOAT_EQ(u->GetAttackSpeed(), 1.25f);
    EXPECT_FLOAT_EQ(u->GetMoveSpeed(), 1.25f);
}

} // namespace
