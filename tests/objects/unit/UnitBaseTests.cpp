/*
 * Checks the values a freshly built unit starts with and how its basic setters, side changes and
 * removal behave. A test takes a probe unit from the fixture, either bare from MakeProbe or fully
 * placed by Spawn, then reads the result back through getters and public fields. The unit and the
 * test share the fixture's hub, so hub values such as the scale or the spawn side are set before
 * the unit that depends on them is made.
 */
#include <cmath>
#include "UnitFixture.h"

using namespace unittest;

namespace {

struct ScaleCase {
    const char* name;
    content::UnitTemplateSpec spec;
    float expectedScale; // with screenselectScale 2 and initLocalScale 0.3
};

TEST_F(UnitTest, SetUpScalesByKindAndGivesConsecutiveIndices) {
    hub->screenselectScale = 2;
    content::UnitTemplateSpec tower = content::SpecialEnemySpec(3);
    content::UnitTemplateSpec boss = content::SpecialEnemySpec(8);
    content::UnitTemplateSpec hero = content::HeroSpec(0);
    // With a screen scale of 2 and an initial local scale of 0.3, four kinds come out at 2 x 0.3 =
    // 0.6. The plain monster is the exception and stays at 0.3.
    const ScaleCase cases[] = {
        {"soldier", Melee(), 0.6f},     {"plain monster", Monster(), 0.3f},
        {"tower monster", tower, 0.6f}, {"boss", boss, 0.6f},
        {"hero", hero, 0.6f},
    };
    // The hub counter holds the last index given out, so the first probe must get the next one.
    // Anything else that took an index between two probes would fail the check.
    int lastIdx = hub->objectUniqueKey;
    for (const auto& c : cases) {
        auto* u = MakeProbe(c.spec, {1, 1, 0})->GetComponent<ProbeUnit>();
        EXPECT_FLOAT_EQ(u->transform()->localScale().x, c.expectedScale) << c.name;
        EXPECT_FLOAT_EQ(u->transform()->localScale().y, c.expectedScale) << c.name;
        EXPECT_FLOAT_EQ(u->mDefaultScale, c.expectedScale) << c.name;
        EXPECT_EQ(u->GetObjectIdx(), lastIdx + 1) << c.name;
        lastIdx = u->GetObjectIdx();
        // The start values before any stat row, distances scaled once.
        float reach = c.spec.attackType == AttackType::LongFieldAttack ? 3.0f : 1.0f;
        // Near attackers start with a reach of 1 and ranged ones with 3, so at scale 2 they must
        // report 2 and 6. A second scaling would show up here as 4 or 12.
        EXPECT_FLOAT_EQ(u->GetAttackDist(), reach * 2) << c.name;
        EXPECT_FLOAT_EQ(u->GetDeffecneDist(), 1.0f) << c.name;
        EXPECT_FLOAT_EQ(u->GetSplashDist(), 0.5f) << c.name;
        EXPECT_EQ(u->GetMaxHp(), 4);
        EXPECT_EQ(u->GetCurrentHp(), 4);
        EXPECT_TRUE(u->splashAble);
        EXPECT_EQ(u->clip.get(), u->gameObject()->GetComponent<engine::AnimationClipPlayer>());
    }
}

TEST_F(UnitTest, HpSettersClampAndTruncate) {
    auto* u = MakeProbe(Melee(), {1, 1, 0})->GetComponent<ProbeUnit>();
    // SetHP sets both maximum and current HP and drops the fraction, so 10.9 gives 10.
    u->SetHP(10.9);
    EXPECT_EQ(u->GetMaxHp(), 10);
    EXPECT_EQ(u->GetCurrentHp(), 10);
    // SetCurrentHp clamps to the maximum, 25 becoming 10, but keeps fractions: 2.5 of 10 gives the
    // ratio 0.25.
    u->SetCurrentHp(25);
    EXPECT_EQ(u->GetCurrentHp(), 10);
    u->SetCurrentHp(2.5);
    EXPECT_DOUBLE_EQ(u->GetHpRatio(), 0.25);
    u->SetMaxtHp(5);
    EXPECT_EQ(u->GetMaxHp(), 5);
    EXPECT_EQ(u->GetCurrentHp(), 2.5);
}

TEST_F(UnitTest, IndexZeroIsReportedAndReturned) {
    std::vector<std::string> lines;
    int sink = engine::Log::AddSink([&](engine::Log::Level, const std::string& _l) { lines.push_back(_l); });
    auto* u = MakeProbe(Melee(), {1, 1, 0})->GetComponent<ProbeUnit>();
    EXPECT_NE(u->GetObjectIdx(), 0);
    EXPECT_TRUE(lines.empty());
    // Set-up gives a nonzero index, so the zero has to be forced to reach the error path.
    u->mIdx = 0;
    EXPECT_EQ(u->GetObjectIdx(), 0);
    // The sink writes into a local vector, so it is removed before the ASSERT below, which leaves
    // the test on failure.
    engine::Log::RemoveSink(sink);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Error: 오브젝트 인덱스가 0입니다!!");
}

TEST_F(UnitTest, ASecondPlayerUnitHandsThePreviousOneToItsSide) {
    for (bool rightSpawn : {false, true}) {
        hub->playerRightSpawn = rightSpawn;
        auto* holder = new engine::GameObject("holder");
        auto* first = MakeProbe(Melee(), {1, 1, 0})->GetComponent<ProbeUnit>();
        auto* second = MakeProbe(Melee(), {2, 1, 0})->GetComponent<ProbeUnit>();
        // On the second pass the hub still holds the player of the first pass, so this call
        // replaces a player too, with no parent to hand over.
        first->SetAI_Type(AI_Type::Player, nullptr, false);
        EXPECT_EQ(first->gameObject()->tag, "Player");
        EXPECT_EQ(hub->playerObject.get(), first);
        // The container passed here is meant for the unit being replaced, not for the new player,
        // which stays without a parent.
        second->SetAI_Type(AI_Type::Player, holder->transform(), false);
        EXPECT_EQ(hub->playerObject.get(), second);
        EXPECT_EQ(second->transform()->parent(), nullptr);
        EXPECT_EQ(first->GetAI_Type(), rightSpawn ? AI_Type::Enemy : AI_Type::Ally);
        EXPECT_EQ(first->gameObject()->tag, rightSpawn ? "Enemy" : "Ally");
        EXPECT_EQ(first->transform()->parent(), holder->transform());
    }
}

TEST_F(UnitTest, ChangingSidesMovesTheUnitUnderTheOtherContainer) {
    ProbeUnit* u = Spawn(Monster(), AI_Type::Enemy, {3, 1, 0}, ObjectDir::Left);
    EXPECT_EQ(u->transform()->parent(), om->enemyTranfrom->transform());
    u->SetChangeAiType();
    EXPECT_EQ(u->GetAI_Type(), AI_Type::Ally);
    EXPECT_EQ(u->gameObject()->tag, "Ally");
    EXPECT_EQ(u->transform()->parent(), om->allyTranfrom->transform());
    u->SetChangeAiType();
    EXPECT_EQ(u->GetAI_Type(), AI_Type::Enemy);
    EXPECT_EQ(u->transform()->parent(), om->enemyTranfrom->transform());
}

TEST_F(UnitTest, BattleLinkRestoresTheRecordedHpOrResetsTheRecord) {
    auto* obj = new engine::GameObject("PlayBattleStateManager");
    obj->SetActive(false); // its start-up is the battle's, not this test's
    auto* battle = obj->AddComponent<PlayBattleStateManager>();
    hub->playBattleStateManager = battle;
    hub->sceneController = battle; // the current controller, as the scene start makes it
    for (bool reset : {false, true}) {
        battle->isAllyHpiLstReset = reset;
        auto* u = MakeProbe(Melee(), {1, 1, 0})->GetComponent<ProbeUnit>();
        u->SetHP(40);
        u->objectAllyBattleState = std::make_shared<ObjectAllyBattleState>(ObjectAllyBattleState{0, 0, 10, 40});
        // The unit has 40 HP and its record 10. Without a reset the record wins and the unit drops
        // to 10; with a reset the unit's 40 is written into the record.
        u->ObjectBattleInitLink();
        EXPECT_EQ(u->GetCurrentHp(), reset ? 40 : 10);
        EXPECT_EQ(u->objectAllyBattleState->hp, reset ? 40 : 10);
    }
}

TEST_F(UnitTest, DestroyedUnitLeavesItsMapCell) {
    ProbeUnit* u = Spawn(Monster(), AI_Type::Enemy, {3.5f, 1, 0}, ObjectDir::Left);
    int idx = u->GetObjectIdx();
    // Proves the unit was filed in column 3 (x 3.5, cells 1 unit long), so that the empty cell
    // below really shows a removal.
    ASSERT_NE(om->mapArrayEnemy[3].GetMapObject(idx), nullptr);
    engine::GameObject::Destroy(u->gameObject());
    engine::Application::RunFrame();
    EXPECT_EQ(om->mapArrayEnemy[3].Count(), 0);
}

} // namespace
