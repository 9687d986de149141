#include <gtest/gtest.h>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>
#include "content/art/Art.h"
#include "content/units/UnitTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "hub/flow/FlowFixture.h"
#include "objects/BillBoardManager.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"
#include "units/ModernEnemyChactorBoss3.h"

using flowtest::FlowTest;

namespace {

enum class Family { Soldier, Monster, Special, Hero };

// One unit kind the game can place in a battle. `cannot` says why a kind deals no damage in this set-up
// (it is then held to dealing none); every other kind must hurt its target within `seconds`.
struct Row {
    std::string name;
    Family family = Family::Soldier;
    Orvanta era = Orvanta::Stone;
    int kind = 0;
    float seconds = 6;
    const char* cannot = nullptr;
    bool summons = false; // a volley boss: its blow also brings monsters in
    int weapon = -1;      // the last boss: every part armed with this weapon
};

void PrintTo(const Row& _r, std::ostream* _os) { *_os << _r.name; }

constexpr Orvanta kEras[3] = {Orvanta::Stone, Orvanta::MiddleAges, Orvanta::Modern};
constexpr const char* kEraNames[3] = {"Stone", "MiddleAges", "Modern"};

// The special monsters by index: what each one does against the player's side.
const char* SpecialCannot(int _idx) {
    switch (_idx) {
    case 0:
        return "a barricade only stands in the way";
    case 1:
        return "the treasure box only drops its reward";
    case 2:
        return "a gate only stands in the way";
    case 3:
        return "the passive tower only soaks up damage";
    case 6:
    case 7:
        return "a modern tower only summons (beyond stage 30)";
    case 11:
    case 12:
    case 13:
        return "a training doll only takes hits";
    default:
        return nullptr;
    }
}
bool IsVolleyBoss(int _idx) { return _idx == 8 || _idx == 14 || _idx == 15 || _idx == 17 || _idx == 18; }
bool IsBoss(int _idx) { return (_idx >= 8 && _idx <= 10) || (_idx >= 14 && _idx <= 19); }
constexpr int kLastBoss = 19;

std::vector<Row> AllKinds() {
    std::vector<Row> rows;
    for (int e = 0; e < 3; ++e) {
        for (int k = 0; k < content::AllyKindCount(kEras[e]); ++k)
            rows.push_back(
                {std::string(kEraNames[e]) + "_Ally_" + std::to_string(k + 1), Family::Soldier, kEras[e], k});
        for (int k = 0; k < content::EnemyKindCount(kEras[e]); ++k)
            rows.push_back(
                {std::string(kEraNames[e]) + "_Enemy_" + std::to_string(k + 1), Family::Monster, kEras[e], k});
    }
    for (int i = 0; i < content::kSpecialEnemyCount; ++i) {
        // Bosses wait 15 to 34 s before their first blow.
        Row r{"EnemySpecial_" + std::to_string(i + 1),
              Family::Special,
              Orvanta::Stone,
              i,
              IsBoss(i) ? 45.0f : 6.0f,
              SpecialCannot(i),
              IsVolleyBoss(i)};
        if (i != kLastBoss) {
            rows.push_back(r);
            continue;
        }
        // The last boss's parts each arm one weapon per cycle: one row per weapon.
        const char* weapons[3] = {"gun", "missile", "laser"};
        for (int w = 0; w < 3; ++w) {
            Row part = r;
            part.name += std::string("_") + weapons[w];
            part.seconds = 55;
            part.weapon = w;
            rows.push_back(part);
        }
    }
    for (int h = 0; h < content::kHeroCount; ++h)
        rows.push_back({"HeroAlly_" + std::to_string(h + 1), Family::Hero, Orvanta::Stone, h, 6,
                        "a legend hero never attacks: it works by an aura or a skill on the units around it"});
    return rows;
}

class SmallFieldTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine::DataAssets::SetRoot(GAME_DATA_DIR);
    }
    // A two-screen battle field of the Stone era (each kind brings its own era's stats) with nothing placed by the
    // battle itself, held open by a stand-in per side.
    void SmallField() {
        Enter("PlayMainState", StageCurrent::PlayMain);
        auto rec = Hub()->GetOrvantaCurData();
        rec->stageFirstNum = 3;
        rec->stageLastNum = 4;
        Enter("PlayBattleState", StageCurrent::PlayBattle, GameMode::Test);
        Hub()->SetMapNum(2);
        Hub()->CalSelectSummonMonsterWaveList(Hub()->GetCurBagicStageNum(1));
        om = Hub()->objectManager.get();
        new engine::GameObject("Standing", om->allyTranfrom.get());
        new engine::GameObject("Standing", om->enemyTranfrom.get());
    }
    ObjectControllor* Place(const Row& _r, engine::Vector2 _at) {
        switch (_r.family) {
        case Family::Soldier:
            return om->AddInitBattleObject(_r.era, static_cast<ObjectName>(_r.kind), _at, AI_Type::Ally, 0,
                                           CharacterState::Run, true, ObjectDir::Right, false);
        case Family::Monster:
            return om->AddInitBattleEnemyObject(_r.era, static_cast<ObjectEnemyName>(_r.kind), _at, AI_Type::Enemy,
                                                CharacterState::Run, true, ObjectDir::Left);
        case Family::Special:
            return om->AddInitSpecialEnemyObject(_r.era, static_cast<ObjectEnemySpecialName>(_r.kind), _at,
                                                 AI_Type::Enemy, false, CharacterState::Idle, true, ObjectDir::Left, 0);
        case Family::Hero:
            // A hero the player called in, with time left on its clock.
            Hub()->SetLegnedHeroTimer(static_cast<ObjectAllyHeroName>(_r.kind), 60);
            return om->AddInitSpecialAllyObject(_r.era, static_cast<ObjectAllyHeroName>(_r.kind), 0, _at, AI_Type::Ally,
                                                false, CharacterState::Run, true, ObjectDir::Right);
        }
        return nullptr;
    }
    // Units of _attacker's side other than itself (a boss's summons) are counted and taken off the field as
    // they come, so the target's losses are the attacker's own. Returns how many came.
    int TakeOffOthers(const ObjectControllor* _attacker) {
        engine::Transform* side =
            (_attacker->mAI_Type == AI_Type::Enemy ? om->enemyTranfrom : om->allyTranfrom)->transform();
        int n = 0;
        for (int i = 0; i < side->childCount(); ++i) {
            engine::GameObject* g = side->GetChild(i)->gameObject();
            auto* u = g->GetComponent<ObjectControllor>();
            if (!u || u == _attacker || g->IsDestroying()) continue;
            ++n;
            engine::GameObject::Destroy(g);
        }
        return n;
    }
    // The first kind of the other side, one column ahead of a unit at _x: the target in reach.
    ObjectControllor* TargetAhead(bool _allySide, float _x) {
        const float w = Hub()->offsetMap;
        if (_allySide)
            return om->AddInitBattleEnemyObject(Orvanta::Stone, ObjectEnemyName::Enemy_1, {_x + w, 4.5f},
                                                AI_Type::Enemy, CharacterState::Run, true, ObjectDir::Left);
        return om->AddInitBattleObject(Orvanta::Stone, ObjectName::Ally_1, {_x - w, 4.5f}, AI_Type::Ally, 0,
                                       CharacterState::Run, true, ObjectDir::Right, false);
    }
    ObjectManager* om = nullptr;
};

class EveryKindHurtsTest : public SmallFieldTest, public ::testing::WithParamInterface<Row> {};

TEST_P(EveryKindHurtsTest, TheTargetInReachLosesHp) {
    const Row& row = GetParam();
    SmallField();
    const float w = Hub()->offsetMap;
    const bool allySide = row.family == Family::Soldier || row.family == Family::Hero;
    // The attacker a few columns in, its target one column ahead of it.
    const float x = allySide ? 3 * w : 6 * w;
    engine::Ref<ObjectControllor> attacker(Place(row, {x, 4.5f}));
    ASSERT_TRUE(attacker) << row.name;
    engine::Ref<ObjectControllor> target(TargetAhead(allySide, x));
    ASSERT_TRUE(target);
    // Both hold out through the fight, so any loss of the target shows.
    attacker->SetHP(1e15);
    target->SetHP(1e15);
    engine::Application::RunFrames(2);
    // The last boss draws its weapons anew at each idle: held to the row's weapon.
    auto arm = [&] {
        if (auto* boss = dynamic_cast<ModernEnemyChactorBoss3*>(attacker.get()); boss && row.weapon >= 0)
            for (auto& part : boss->bossStatus)
                part.selectWeapon = static_cast<CruAttackWeaponType>(row.weapon);
    };
    // A target killed outright counts as hurt; one that walked off the field unhurt does not.
    bool lost = false;
    int summoned = 0;
    auto done = [&] {
        arm();
        if (attacker) summoned += TakeOffOthers(attacker.get());
        if (ObjectControllor* tg = target.get(); tg && (tg->GetCurrentHp() < 1e15 || tg->IsDead())) lost = true;
        return lost && (!row.summons || summoned > 0);
    };
    RunUntil(done, static_cast<int>(row.seconds * 60));
    if (row.cannot) {
        EXPECT_FALSE(lost) << row.name << " was held not to hurt: " << row.cannot;
        return;
    }
    ASSERT_TRUE(attacker) << row.name << " left the field";
    EXPECT_TRUE(lost) << row.name << " dealt no damage in " << row.seconds << " s";
    if (row.summons) EXPECT_GT(summoned, 0) << row.name << " brought no monsters in";
}

INSTANTIATE_TEST_SUITE_P(AllKinds, EveryKindHurtsTest, ::testing::ValuesIn(AllKinds()),
                         [](const ::testing::TestParamInfo<Row>& _info) { return _info.param.name; });

// Frames (from the first) in which new projectiles appeared, and how many in each.
struct Creations {
    std::vector<long> frames;
    std::vector<int> counts;
    std::set<engine::GameObject*> seen;
    void Look(BillBoardManager* _f) {
        engine::Transform* box = _f->bulletAdminList->transform();
        int fresh = 0;
        for (int i = 0; i < box->childCount(); ++i)
            fresh += seen.insert(box->GetChild(i)->gameObject()).second ? 1 : 0;
        if (fresh == 0) return;
        frames.push_back(engine::Time::frameCount);
        counts.push_back(fresh);
    }
    std::vector<long> Gaps(size_t _n) const {
        std::vector<long> g;
        for (size_t i = 1; i < frames.size() && i < _n; ++i)
            g.push_back(frames[i] - frames[i - 1]);
        return g;
    }
};

TEST_F(SmallFieldTest, BurstsAreSpacedByATenthOfASecondSaveTheLastTwoStepsAndPairsFireTogether) {
    struct Case {
        int kind;
        std::vector<long> gaps; // frames between the first burst's creations
        int perStep;
    };
    // ModernCharactor28 (4 muzzles), ModernCharactor30 (4 muzzles, in pairs), ModernCharactor32 (3 muzzles).
    const Case cases[] = {{27, {7, 7, 2}, 1}, {29, {2}, 2}, {31, {7, 2}, 1}};
    for (const Case& c : cases) {
        SmallField();
        const float x = 3 * Hub()->offsetMap;
        ObjectControllor* soldier =
            om->AddInitBattleObject(Orvanta::Modern, static_cast<ObjectName>(c.kind), {x, 4.5f}, AI_Type::Ally, 0,
                                    CharacterState::Run, true, ObjectDir::Right, false);
        ASSERT_NE(soldier, nullptr);
        ObjectControllor* target = TargetAhead(true, x);
        ASSERT_NE(target, nullptr);
        target->SetHP(1e15);
        Creations made;
        BillBoardManager* f = Hub()->billBoardManager.get();
        for (int i = 0; i < 240 && made.frames.size() <= c.gaps.size(); ++i) {
            engine::Application::RunFrame();
            made.Look(f);
        }
        EXPECT_EQ(made.Gaps(c.gaps.size() + 1), c.gaps) << "kind " << c.kind;
        for (int n : made.counts)
            EXPECT_EQ(n, c.perStep) << "kind " << c.kind;
        EXPECT_LT(target->GetCurrentHp(), 1e15) << "kind " << c.kind;
    }
}

TEST_F(SmallFieldTest, LastBossMissilesComeEveryWaitAndOneFrame) {
    SmallField();
    const float x = 6 * Hub()->offsetMap;
    auto* boss = static_cast<ModernEnemyChactorBoss3*>(
        om->AddInitSpecialEnemyObject(Orvanta::Stone, static_cast<ObjectEnemySpecialName>(kLastBoss), {x, 4.5f},
                                      AI_Type::Enemy, false, CharacterState::Idle, true, ObjectDir::Left, 0));
    ASSERT_NE(boss, nullptr);
    ObjectControllor* target = TargetAhead(false, x);
    ASSERT_NE(target, nullptr);
    target->SetHP(1e15);
    boss->SetHP(1e15);
    engine::Application::RunFrames(2);
    for (auto& part : boss->bossStatus)
        part.selectWeapon = CruAttackWeaponType::missile;
    boss->attackDmgWaitTime = 0.5f;
    Creations made;
    BillBoardManager* f = Hub()->billBoardManager.get();
    for (int i = 0; i < 60 * 60 && made.frames.size() < 3; ++i) {
        engine::Application::RunFrame();
        made.Look(f);
    }
    // Every part fires its pair in the same frame: the 0.5 s wait (30 frames) and the frame after it.
    ASSERT_EQ(made.frames.size(), 3u);
    EXPECT_EQ(made.Gaps(3), (std::vector<long>{31, 31}));
    EXPECT_EQ(made.counts[0], 2 * static_cast<int>(boss->bossStatus.size()));
    EXPECT_LT(target->GetCurrentHp(), 1e15);
}

} // namespace
