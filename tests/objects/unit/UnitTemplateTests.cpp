/*
 * Checks the unit templates in two ways: by building a unit from every listed name, and by reading
 * chosen specs without building anything. The first relies on the fixture having registered the
 * templates, since the lists hold names that are looked up when a unit is instantiated. The second
 * fixes which kind numbers stand for walls, towers, bosses and heroes, numbers that other tests
 * also use.
 */
#include "UnitFixture.h"
#include "engine/anim/AnimationClip.h"

using namespace unittest;

namespace {

// Every unit template of every era and side builds a unit with its clip and the six state sequences.
TEST_F(UnitTest, EveryTemplateBuildsAUnitWithItsClipAndValues) {
    // A separate manager receives the lists, so the one the hub uses stays as the fixture left it.
    ObjectManager lists;
    content::FillUnitTemplateLists(lists);
    EXPECT_EQ(lists.listStone.size(), 24u);
    EXPECT_EQ(lists.listMiddle.size(), 28u);
    EXPECT_EQ(lists.listModern.size(), 32u);
    EXPECT_EQ(lists.listEnemyModern.size(), 24u);
    EXPECT_EQ(lists.listEnemySpecial.size(), 20u);
    EXPECT_EQ(lists.listAllySpecial.size(), 6u);
    EXPECT_EQ(lists.listHeroAlly.size(), 6u);
    EXPECT_EQ(lists.listStone[0], "Stone/Ally_1");
    // Lists count from 0 and names from 1, so entry 2 is Enemy_3.
    EXPECT_EQ(lists.listEnemyMiddle[2], "MiddleAges/Enemy_3");
    std::vector<std::string> all;
    for (auto* l :
         {&lists.listStone, &lists.listMiddle, &lists.listModern, &lists.listEnemyStone, &lists.listEnemyMiddle,
          &lists.listEnemyModern, &lists.listEnemySpecial, &lists.listAllySpecial, &lists.listHeroAlly})
        all.insert(all.end(), l->begin(), l->end());
    for (const auto& name : all) {
        engine::GameObject* o = engine::GameObject::Instantiate(name, {1, 1, 0});
        // These checks stop the test at once, because the lines after them use the pointers.
        ASSERT_NE(o, nullptr) << name;
        auto* u = o->GetComponent<ObjectControllor>();
        ASSERT_NE(u, nullptr) << name;
        ASSERT_TRUE(u->clip) << name;
        EXPECT_TRUE(u->hpGuagePoint) << name;
        EXPECT_NE(u->GetObjectIdx(), 0) << name;
        for (const char* seq : ObjectControllor::_idleSequences)
            EXPECT_TRUE(u->clip->Play(seq)) << name << " " << seq;
        // Near attackers may go without a bullet; a ranged unit has to name one.
        if (u->attackType == AttackType::LongFieldAttack) {
            EXPECT_NE(u->bulletName, BulletName::NULL_) << name;
        }
        engine::GameObject::Destroy(o);
    }
    // Lets a frame pass after the Destroy calls while the test's objects are still in place.
    engine::Application::RunFrame();
}

TEST_F(UnitTest, TemplateValuesFollowTheKind) {
    // Stone soldier 1 is a ranged kind, 0 a melee kind.
    EXPECT_EQ(content::AllySpec(Orvanta::Stone, 0).attackType, AttackType::NearFieldAttack);
    EXPECT_EQ(content::AllySpec(Orvanta::Stone, 1).attackType, AttackType::LongFieldAttack);
    EXPECT_EQ(content::AllySpec(Orvanta::Stone, 0).identity, ObjectIdentityType::Charactor);
    EXPECT_EQ(content::EnemySpec(Orvanta::Modern, 3).attackType, AttackType::LongFieldAttack);
    EXPECT_EQ(content::EnemySpec(Orvanta::Modern, 0).identity, ObjectIdentityType::Monster);
    // Kinds 0 and 2 are walls, 1 is not, 4 is a tower, 19 a boss and 12 neither wall-like in these
    // checks nor a boss.
    auto wall = content::SpecialEnemySpec(0), box = content::SpecialEnemySpec(1), tower = content::SpecialEnemySpec(4);
    auto boss = content::SpecialEnemySpec(19), doll = content::SpecialEnemySpec(12);
    EXPECT_TRUE(wall.isWall);
    EXPECT_FALSE(box.isWall);
    EXPECT_TRUE(content::SpecialEnemySpec(2).isWall);
    EXPECT_FALSE(tower.isNotTower);
    EXPECT_EQ(tower.attackAttribute, AttackAttribute::Tower);
    EXPECT_TRUE(boss.isBoss);
    // The special set-up flag does not come with being a boss: kind 12 and the hero have it, boss
    // 19 does not.
    EXPECT_FALSE(boss.isSpeicailInit);
    EXPECT_TRUE(doll.isSpeicailInit);
    EXPECT_FALSE(doll.isBoss);
    auto hero = content::HeroSpec(5);
    EXPECT_TRUE(hero.isHero);
    EXPECT_TRUE(hero.isSpeicailInit);
    EXPECT_EQ(content::WorkerTemplateName(0), "AllySpecial_1");
    EXPECT_EQ(content::HeroTemplateName(5), "HeroAlly_6");
    // The name helpers add one to the kind number too, so the last special enemy, 19 of 0 to 19,
    // is EnemySpecial_20.
    EXPECT_EQ(content::SpecialEnemyTemplateName(19), "EnemySpecial_20");
}

} // namespace
