#include "units_heroes/HeroFixture.h"
#include <set>

using herotest::HeroTest;
using herotest::LogLines;

namespace {

constexpr int kHero1 = 0, kHero3 = 2, kHero4 = 3, kHero5 = 4, kHero6 = 5;

TEST_F(HeroTest, TheTemplatesCarryTheHeroClasses) {
    const std::vector<const std::type_info*> kinds = {&typeid(HeroAlly1), &typeid(HeroAlly2), &typeid(HeroAlly3),
                                                      &typeid(HeroAlly4), &typeid(HeroAlly5), &typeid(HeroAlly6)};
    Soldier(AI_Type::Ally, 2);
    Soldier(AI_Type::Enemy, 15);
    for (int h = 0; h < 6; ++h) {
        Record(h).timeCount = 100;
        HeroAllyBase* hero = SpawnHero(h, AI_Type::Ally, 3);
        ASSERT_NE(hero, nullptr) << h;
        EXPECT_EQ(typeid(*hero), *kinds[h]) << h;
        // Outside the containers and the grids: no side count and no query sees it.
        EXPECT_EQ(hero->transform()->parent(), nullptr);
        EXPECT_EQ(hero->mSortCol, 65);
    }
    EXPECT_EQ(om->allyTranfrom->transform()->childCount(), 1);
}

TEST_F(HeroTest, APlayerHeroWithNoTimeLeftLeavesAtOnceWithItsExit) {
    Soldier(AI_Type::Ally, 2);
    Soldier(AI_Type::Enemy, 15);
    hub->BattleGameStart = false;
    Record(kHero1).timeCount = 0;
    LogLines log;
    engine::Ref<HeroAllyBase> hero = SpawnHero(kHero1, AI_Type::Ally, 3, CharacterState::Run);
    ASSERT_TRUE(hero);
    EXPECT_EQ(log.CountHolding("0번 영웅 서먼 남은시간: 0"), 1);
    RunFrames(3);
    EXPECT_TRUE(hero->mIsRealDead);
    EXPECT_TRUE(hero->IsDead());
    // The exit sets the battle's start flag; the fade then removes the hero.
    EXPECT_TRUE(hub->BattleGameStart);
    RunSeconds(2.2f);
    EXPECT_FALSE(hero);
}

TEST_F(HeroTest, OpponentHeroTimesPerTier) {
    const struct {
        int tier;
        int count;
        float last;
    } cases[] = {{0, 5, 50}, {6, 17, 110}};
    for (const auto& c : cases) {
        const int bound = HeroAllyBase::EnemyLifeDrawBound(c.tier);
        std::set<float> times;
        for (int r = 0; r < bound; ++r)
            times.insert(HeroAllyBase::EnemyLifeTime(30, r));
        EXPECT_EQ(static_cast<int>(times.size()), c.count);
        EXPECT_EQ(*times.begin(), 30);
        EXPECT_EQ(*times.rbegin(), c.last);
    }
    // A spawned opponent hero at Bronze draws one of the five.
    Soldier(AI_Type::Ally, 2);
    Soldier(AI_Type::Enemy, 15);
    hub->savePlayerData->pvpRating = 0;
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        LogLines log;
        SpawnHero(kHero1, AI_Type::Enemy, 12);
        for (const auto& l : log.lines)
            if (auto p = l.find("번 적군영웅 서먼 남은시간: "); p != std::string::npos) seen.insert(l.substr(p));
    }
    EXPECT_GE(seen.size(), 3u);
    for (const auto& s : seen) {
        const float t = std::stof(s.substr(s.find(": ") + 2));
        EXPECT_TRUE(t == 30 || t == 35 || t == 40 || t == 45 || t == 50) << s;
    }
}

TEST_F(HeroTest, NoWipeCheckBeforeTheSeventhTickAndTimersCountBySide) {
    Soldier(AI_Type::Ally, 2);
    Record(kHero1).timeCount = 100;
    Record(kHero6).timeCount = 100;
    Record(kHero5).timeCount = 100;
    Record(kHero5).attackCoolTime = 0;
    // The enemy side is empty the whole time.
    engine::Ref<HeroAllyBase> mine = SpawnHero(kHero1, AI_Type::Ally, 3);
    engine::Ref<HeroAllyBase> theirAura = SpawnHero(kHero6, AI_Type::Enemy, 12);
    engine::Ref<HeroAllyBase> theirSkill = SpawnHero(kHero5, AI_Type::Enemy, 13);
    RunSeconds(6.5f);
    ASSERT_EQ(mine->TickCount(), 6);
    EXPECT_FALSE(mine->IsDead());
    EXPECT_FALSE(theirAura->IsDead());
    // The player's hero and the opponent's skill hero take from the player's records; the opponent's aura
    // hero does not.
    EXPECT_FLOAT_EQ(Record(kHero1).timeCount, 94);
    EXPECT_FLOAT_EQ(Record(kHero6).timeCount, 100);
    EXPECT_FLOAT_EQ(Record(kHero5).timeCount, 94);
    RunSeconds(1.0f);
    EXPECT_EQ(mine->TickCount(), 7);
    EXPECT_TRUE(mine->IsDead());
    // Removed by the wipe: no exit effect's flag.
    EXPECT_FALSE(mine->mIsRealDead);
}

TEST_F(HeroTest, AuraReachIsTheColumnClampPlusTheDefenceRadius) {
    // Hero1: reach 2.85, column reach int(2.85 / 1) + 1 = 3.
    Record(kHero1).timeCount = 100;
    ObjectControllor* near = Soldier(AI_Type::Ally, 5.5f);
    ObjectControllor* edge = Soldier(AI_Type::Ally, 8.6f); // dx 3.1: within 2.85 + 0.5 only by its radius
    ObjectControllor* far = Soldier(AI_Type::Ally, 9.5f);  // dx 4.0: its radius would reach, its column does not
    ObjectControllor* foe = Soldier(AI_Type::Enemy, 6.0f); // the other side
    ASSERT_TRUE(near && edge && far && foe);
    near->mDeffenceDist = 0;
    edge->mDeffenceDist = 0.5f;
    far->mDeffenceDist = 5; // in reach by radius, but its column 9 lies past 5 + 3
    auto* hero = SpawnHero<AuraHero>(kHero1, AI_Type::Ally, 5.5f);
    ASSERT_NE(hero, nullptr);
    hero->mSpeed = 0;
    EXPECT_FLOAT_EQ(hero->Reach(), 2.85f);
    EXPECT_EQ(hero->ReachedSideParam(), AI_Type::Enemy);
    RunSeconds(1.1f);
    EXPECT_GT(near->mDamageUpHeroBufAmount, 0);
    EXPECT_DOUBLE_EQ(near->mDamageUpHeroBufAmount, near->mDamage * 0.5);
    EXPECT_GT(edge->mDamageUpHeroBufAmount, 0);
    EXPECT_EQ(far->mDamageUpHeroBufAmount, 0);
    EXPECT_EQ(foe->mDamageUpHeroBufAmount, 0);
    // Out of reach, the buff lapses 1.5 s after the last pass that reached it.
    hero->transform()->SetPosition(engine::Vector3(18, 3, 0));
    RunSeconds(1.3f);
    EXPECT_GT(near->mDamageUpHeroBufAmount, 0);
    RunSeconds(1.3f);
    EXPECT_EQ(near->mDamageUpHeroBufAmount, 0);
    // Off the map (column -1) a pass reaches nobody.
    hero->transform()->SetPosition(engine::Vector3(-0.5f, 3, 0));
    near->transform()->SetPosition(engine::Vector3(0.2f, 3, 0));
    RunSeconds(2.0f);
    EXPECT_EQ(near->mDamageUpHeroBufAmount, 0);
}

TEST_F(HeroTest, TheSlowReachesTheOtherSideAndRestoresTheInitialSpeeds) {
    Record(kHero6).timeCount = 100;
    ObjectControllor* foe = Soldier(AI_Type::Enemy, 6);
    ObjectControllor* friendUnit = Soldier(AI_Type::Ally, 5);
    foe->mInitMoveSpeed = 2;
    foe->mSpeed = 2;
    foe->mInitAttackSpeed = 1.5f;
    foe->mAttackSpeed = 1.5f;
    auto* hero = SpawnHero<AuraHero>(kHero6, AI_Type::Ally, 5.5f);
    ASSERT_NE(hero, nullptr);
    hero->mSpeed = 0;
    EXPECT_EQ(hero->ReachedSideParam(), AI_Type::Ally);
    RunSeconds(1.1f);
    EXPECT_FLOAT_EQ(foe->mSpeed, 0.8f);
    EXPECT_FLOAT_EQ(foe->mAttackSpeed, 0.6f);
    EXPECT_EQ(friendUnit->mSpeed, 0);
    // Something else changed the speed meanwhile: the lapse still restores the initial values.
    foe->mSpeed = 7;
    engine::GameObject::Destroy(hero->gameObject());
    RunSeconds(1.6f);
    EXPECT_FLOAT_EQ(foe->mSpeed, 2);
    EXPECT_FLOAT_EQ(foe->mAttackSpeed, 1.5f);
}

TEST_F(HeroTest, TheHealShowsEachSecondAtFullHp) {
    Record(kHero3).timeCount = 100;
    ObjectControllor* s = Soldier(AI_Type::Ally, 5);
    Soldier(AI_Type::Enemy, 15);
    s->mCurrentHp = s->mMaxHp - 1;
    auto* hero = SpawnHero<AuraHero>(kHero3, AI_Type::Ally, 5.5f);
    hero->mSpeed = 0;
    RunSeconds(1.1f);
    EXPECT_EQ(s->mCurrentHp, s->mMaxHp);
    // The opponent's healer reaches the opponent's side.
    auto* theirs = SpawnHero<AuraHero>(kHero3, AI_Type::Enemy, 14);
    EXPECT_EQ(theirs->ReachedSideParam(), AI_Type::Ally);
}

TEST_F(HeroTest, SkillFiresOnTheEleventhTickAndTheNextTickComesAfterThePose) {
    Soldier(AI_Type::Ally, 2);
    Soldier(AI_Type::Enemy, 15);
    Record(kHero5).timeCount = 100;
    Record(kHero5).attackCoolTime = 0;
    LogLines log;
    auto* hero = SpawnHero(kHero5, AI_Type::Ally, 3);
    ASSERT_NE(hero, nullptr);
    hero->mSpeed = 0;
    RunSeconds(10.5f);
    EXPECT_FLOAT_EQ(Record(kHero5).attackCoolTime, 10);
    EXPECT_FALSE(hero->mAttackAni);
    RunSeconds(1.0f);
    // The eleventh tick found it full: the pose plays and the counter is back at 0.
    EXPECT_EQ(hero->TickCount(), 11);
    EXPECT_TRUE(hero->mAttackAni);
    EXPECT_EQ(hero->LastAniName(), "attack_1");
    EXPECT_FLOAT_EQ(Record(kHero5).attackCoolTime, 0);
    // The twelfth tick comes 1.62 s after the eleventh (about 11.03 s): not yet at 12.5 s, done by 12.8 s.
    RunSeconds(1.0f);
    EXPECT_EQ(hero->TickCount(), 11);
    EXPECT_FALSE(hero->mAttackAni);
    RunSeconds(0.3f);
    EXPECT_EQ(hero->TickCount(), 12);
    EXPECT_FLOAT_EQ(Record(kHero5).attackCoolTime, 1);
}

TEST_F(HeroTest, AFullCounterHoldsOrKeepsCountingWhileTheSkillCannotFire) {
    Soldier(AI_Type::Ally, 2);
    // No fallen soldier for Hero4 (no battle controller keeps any), and no enemy for Hero5.
    Record(kHero4).timeCount = 100;
    Record(kHero4).attackCoolTime = 10;
    Record(kHero5).timeCount = 100;
    Record(kHero5).attackCoolTime = 10;
    auto* reviver = SpawnHero(kHero4, AI_Type::Ally, 3);
    auto* caller = SpawnHero(kHero5, AI_Type::Ally, 3);
    reviver->mSpeed = caller->mSpeed = 0;
    RunSeconds(3.1f);
    EXPECT_FLOAT_EQ(Record(kHero4).attackCoolTime, 10);
    EXPECT_FLOAT_EQ(Record(kHero5).attackCoolTime, 13);
    EXPECT_FALSE(reviver->mAttackAni);
    // Both sides have units again: Hero5 fires on its next tick.
    Soldier(AI_Type::Enemy, 15);
    RunSeconds(1.0f);
    EXPECT_TRUE(caller->mAttackAni);
    EXPECT_FLOAT_EQ(Record(kHero5).attackCoolTime, 0);
}

TEST_F(HeroTest, SkillHeroIgnoresARepeatedSequenceAndAuraHeroRestartsIt) {
    Soldier(AI_Type::Ally, 2);
    Soldier(AI_Type::Enemy, 15);
    Record(kHero5).timeCount = 100;
    Record(kHero1).timeCount = 100;
    auto* skill = SpawnHero(kHero5, AI_Type::Ally, 3);
    auto* aura = SpawnHero(kHero1, AI_Type::Ally, 3);
    RunFrames(5);
    for (HeroAllyBase* h : {skill, aura}) {
        h->mChangeAniAble = true;
        h->ChangeAni("attack_1", HeroAllyBase::LoopMode::Once);
        RunFrames(2);
        h->mChangeAniAble = true;
        h->ChangeAni("attack_1", HeroAllyBase::LoopMode::Once);
    }
    // The skill hero kept its latch open (the request was dropped); the aura hero took the second request.
    EXPECT_TRUE(skill->mChangeAniAble);
    EXPECT_FALSE(aura->mChangeAniAble);
}

} // namespace

// A target that walks off without dying leaves the hero standing; only a target that died is replaced.
TEST_F(HeroTest, AVanishedTargetIsNotReplacedButADeadOneIs) {
    Soldier(AI_Type::Ally, 2);
    Record(kHero1).timeCount = 100;
    auto stand = [this](bool _dies) {
        engine::Ref<ObjectControllor> first(Soldier(AI_Type::Enemy, 3.6f));
        engine::Ref<ObjectControllor> second(Soldier(AI_Type::Enemy, 3.8f));
        engine::Ref<HeroAllyBase> hero = SpawnHero(kHero1, AI_Type::Ally, 3, CharacterState::Run);
        for (int f = 0; f < 300 && hero && !(hero->mState == CharacterState::Attack1 && hero->mEnemyObject); ++f)
            RunFrames(1);
        ASSERT_TRUE(hero);
        EXPECT_EQ(hero->mState, CharacterState::Attack1);
        ObjectControllor* target = hero->mEnemyObject.get();
        ObjectControllor* other = target == first.get() ? second.get() : first.get();
        if (_dies)
            target->mDeadChactor = true;
        else
            engine::GameObject::Destroy(target->gameObject());
        RunFrames(5);
        EXPECT_EQ(hero->mState, CharacterState::Attack1);
        EXPECT_EQ(hero->mEnemyObject.get(), _dies ? other : nullptr);
        engine::GameObject::Destroy(hero->gameObject());
        for (const engine::Ref<ObjectControllor>& u : {first, second})
            if (u) engine::GameObject::Destroy(u->gameObject());
        RunFrames(2);
    };
    {
        SCOPED_TRACE("walked off");
        stand(false);
    }
    {
        SCOPED_TRACE("died");
        stand(true);
    }
}
