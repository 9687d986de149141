/*
 * Checks how the object registry files units into per-side column grids, answers range queries
 * over them and merges owned soldiers into the next kind. The registry tests boot a battle of 16
 * columns, each 3.2 wide, spawn units at chosen x positions and compare the cells and query
 * results with what those positions imply. The merge tests boot the main screen, clear the owned
 * counts and then compare two views of the same soldiers: the hub's record and the units standing
 * in the ally container. Units and their cells live only as long as the booted scene, so
 * expectations are built anew after each Boot.
 */
#include "RegistryFixture.h"
#include <functional>
#include "save/CharactorInfoData.h"
#include "save/SavePlayerData.h"

using namespace registrytest;

namespace {

// Finds the column a unit is filed in by scanning the whole grid, or -1 when no cell holds it. It
// only compares addresses and never reads through _u, so it can also be asked about a unit that
// was just destroyed.
int CellOf(const std::vector<MapObject>& _grid, const ObjectControllor* _u) {
    for (size_t c = 0; c < _grid.size(); ++c)
        for (const auto& e : _grid[c].list())
            if (e.unit.get() == _u) return static_cast<int>(c);
    return -1;
}

// Both sides draw from one index counter, which is why an enemy spawned right after an ally gets
// the next number although it goes into another grid.
TEST_F(RegistryTest, SpawnRegistersEachSideInItsOwnGridWithConsecutiveIndices) {
    DataManager* hub = Boot(StageCurrent::PlayBattle);
    LogCapture log;
    EXPECT_EQ(Enemy(-0.5f), nullptr);
    // 16 x 3.2 = 51.2 is the right edge itself, which already counts as outside.
    EXPECT_EQ(Enemy(hub->offsetMap * 16), nullptr);
    EXPECT_TRUE(log.Any("x좌표가 맵의 범위를 벗어납니다"));

    // Column = x / 3.2 cut to an integer: 3.3 gives 1, and 10.0 below gives 3.
    ObjectControllor* a = Ally(3.3f);
    ObjectControllor* e = Enemy(10.0f, 3, 2);
    ASSERT_TRUE(a && e);
    EXPECT_EQ(e->mIdx, a->mIdx + 1);
    EXPECT_EQ(om->newMakeLastObject.get(), e->gameObject());
    EXPECT_EQ(CellOf(om->mapArrayAlly, a), 1);
    EXPECT_EQ(CellOf(om->mapArrayEnemy, e), 3);
    EXPECT_EQ(CellOf(om->mapArrayEnemy, a), -1);
    EXPECT_FLOAT_EQ(a->mMapOeffset, 1);
    EXPECT_EQ(e->mModelNum, 2);
    EXPECT_EQ(e->transform()->parent(), om->enemyTranfrom->transform());
    EXPECT_EQ(a->transform()->parent(), om->allyTranfrom->transform());

    // Heroes stand outside grids and containers: with only a hero left a side counts as wiped out.
    ObjectControllor* hero = om->AddInitSpecialAllyObject(Orvanta::Stone, ObjectAllyHeroName::Hero1, 0,
                                                          engine::Vector2(4, 3), AI_Type::Ally, true,
                                                          CharacterState::Idle, false, ObjectDir::Right);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(CellOf(om->mapArrayAlly, hero), -1);
    EXPECT_EQ(CellOf(om->mapArrayEnemy, hero), -1);
    // One ally and one enemy outside the hero still stand at this point, so neither side is wiped
    // out yet.
    EXPECT_FALSE(om->IsOneTeamAllDead());
    // Destroy takes effect at the frame, so the frame has to run before the registry is asked
    // again.
    engine::GameObject::Destroy(a->gameObject());
    engine::Application::RunFrame();
    EXPECT_TRUE(om->IsOneTeamAllDead());
    // The enemy is still alive, so one side is dead but not both.
    EXPECT_FALSE(om->IsAllDead());
    EXPECT_EQ(CellOf(om->mapArrayAlly, a), -1);
}

// UpdateObjectPos receives the position and the unit's present column as arguments; the transform
// itself is never moved here. Column 0 spans 0 to 3.2, so going from 1.0 to 2.0 changes nothing,
// while 7.0 / 3.2 = 2.19 refiles the unit in column 2 and updates mMapOeffset.
TEST_F(RegistryTest, RefilingMovesAUnitBetweenCellsOnlyWhenItsColumnChanges) {
    Boot(StageCurrent::PlayBattle);
    ObjectControllor* e = Enemy(1.0f);
    ASSERT_NE(e, nullptr);
    om->UpdateObjectPos(e->mIdx, {2.0f, 3, 0}, e->mMapOeffset, AI_Type::Enemy);
    EXPECT_EQ(CellOf(om->mapArrayEnemy, e), 0);
    om->UpdateObjectPos(e->mIdx, {7.0f, 3, 0}, e->mMapOeffset, AI_Type::Enemy);
    EXPECT_EQ(CellOf(om->mapArrayEnemy, e), 2);
    EXPECT_FLOAT_EQ(e->mMapOeffset, 2);
    // The old cell must be left empty, or a scan over both columns would list the unit twice.
    EXPECT_EQ(om->mapArrayEnemy[0].Count(), 0);
}

// --- range queries ---

TEST_F(RegistryTest, ColumnWindowEdges) {
    DataManager* hub = Boot(StageCurrent::PlayBattle);
    const float w = hub->offsetMap;
    // One enemy in column 0 and one in column 13. The queries below mostly use a reach of 50,
    // larger than the distances involved, so the column window alone decides what is found.
    Enemy(0.5f);
    Enemy(w * 13 + 0.5f);
    const AI_Type me = AI_Type::Ally;
    // Left of the map: trunc toward zero still gives column 0 for x > -w, nothing at or past -w.
    EXPECT_TRUE(om->GetColliderObjectCheck({-0.1f, 3, 0}, 5, me, 0));
    // At exactly -w the division gives -1, which is no column.
    EXPECT_FALSE(om->GetColliderObjectCheck({-w, 3, 0}, 50, me, 0));
    // Last column with n = 2 scans columns 13 to 15, not 12.
    EXPECT_TRUE(om->GetColliderObjectCheck({w * 15 + 0.1f, 3, 0}, 50, me, 2));
    // With n = 1 the scan covers columns 14 and 15 and misses the enemy in 13.
    EXPECT_EQ(om->GetColliderObject({w * 15 + 0.1f, 3, 0}, 50, me, 1, 0).Count(), 0);
}

TEST_F(RegistryTest, DistanceIsStrictAndMaxCountAllowsOneMore) {
    Boot(StageCurrent::PlayBattle);
    ObjectControllor* e = Enemy(5.0f, 3);
    ASSERT_NE(e, nullptr);
    // The query distance is widened by the target's own defence radius. At exactly this sum the
    // unit is out of reach; 0.01 closer it is hit.
    const float reach = e->mDeffenceDist + 1.0f;
    EXPECT_FALSE(om->GetColliderObjectCheckX({5.0f - reach, 3, 0}, 1.0f, AI_Type::Ally, 1));
    EXPECT_TRUE(om->GetColliderObjectCheckX({5.0f - reach + 0.01f, 3, 0}, 1.0f, AI_Type::Ally, 1));
    // Along x ignores height; the plane test does not.
    EXPECT_TRUE(om->GetColliderObjectCheckX({5, 30, 0}, 1.0f, AI_Type::Ally, 1));
    // The unit stands at height 3, so the plane distance is 27, far beyond the reach.
    EXPECT_FALSE(om->GetColliderObjectCheck({5, 30, 0}, 1.0f, AI_Type::Ally, 1));

    // Fifteen units in all, from x 5.00 to 5.14: one column, and within a reach of 1 of the
    // searcher at 5.
    for (int i = 1; i < 15; ++i)
        Enemy(5.0f + 0.01f * i, 3);
    // The results are those of adding a unit first and comparing the count with the limit
    // afterwards: 10 stops at 11, and -1 stops after the first unit. 0 means no limit, and 15
    // units never reach 20.
    struct {
        int maxCount;
        int expected;
    } cases[] = {{10, 11}, {0, 15}, {-1, 1}, {20, 15}};
    for (auto c : cases)
        EXPECT_EQ(om->GetColliderObjectX({5, 3, 0}, 1, AI_Type::Ally, 1, c.maxCount).Count(), c.expected)
            << c.maxCount;
    // Splash with the distance test off lists every live unit of the window.
    EXPECT_EQ(om->GetColliderSplashObject({5, 90, 0}, 0, AI_Type::Ally, 1, 0, true).Count(), 15);
}

// The yes/no checks and the list queries treat the same unit differently. For an enemy searcher
// the check along x refuses a tower but accepts a wall, the plane check refuses even the wall, and
// both the tower and the hidden unit still appear in the lists. Code that swaps a check for a list
// query therefore changes which targets count.
TEST_F(RegistryTest, EnemySearchersSkipTowersAndHiddenUnitsOnlyInTheChecks) {
    Boot(StageCurrent::PlayBattle);
    // Player-side specials: a tower, a wall and an untargetable unit, each alone in its column.
    auto special = [&](int _kind, float _x) {
        // The enemy special list supplies the templates, but AI_Type::Ally puts the units on the
        // side an enemy searcher looks through.
        return om->AddInitSpecialEnemyObject(Orvanta::Stone, static_cast<ObjectEnemySpecialName>(_kind),
                                             engine::Vector2(_x, 3), AI_Type::Ally, false, CharacterState::Idle,
                                             false, ObjectDir::Right, 0);
    };
    // Positions 1, 8 and 14 fall into columns 0, 2 and 4, and the queries use a window of 0, so
    // each one meets a single unit.
    ASSERT_NE(special(0, 1.0f), nullptr);
    ASSERT_NE(special(1, 8.0f), nullptr);
    ASSERT_NE(special(2, 14.0f), nullptr);
    EXPECT_FALSE(om->GetColliderObjectCheckX({1, 3, 0}, 1, AI_Type::Enemy, 0));
    EXPECT_EQ(om->GetColliderObjectX({1, 3, 0}, 1, AI_Type::Enemy, 0, 0).Count(), 1);
    // The wall is also flagged as a tower; isWall is what lets it through here.
    EXPECT_TRUE(om->GetColliderObjectCheckX({8, 3, 0}, 1, AI_Type::Enemy, 0));
    EXPECT_FALSE(om->GetColliderObjectCheck({8, 3, 0}, 1, AI_Type::Enemy, 0));
    EXPECT_FALSE(om->GetColliderObjectCheckX({14, 3, 0}, 1, AI_Type::Enemy, 0));
    EXPECT_EQ(om->GetColliderObjectX({14, 3, 0}, 1, AI_Type::Enemy, 0, 0).Count(), 1);
}

// Each query result has to own its entries. If queries shared one buffer, the inner call would
// replace the four enemies being walked with the single ally at x 20.
TEST_F(RegistryTest, NestedQueryNeverRewritesAListTheCallerIsWalking) {
    Boot(StageCurrent::PlayBattle);
    std::vector<ObjectControllor*> enemies;
    for (int i = 0; i < 4; ++i)
        enemies.push_back(Enemy(5.0f + 0.1f * i, 3));
    Ally(20.0f, 3);
    UnitList outer = om->GetColliderObjectX({5, 3, 0}, 1, AI_Type::Ally, 1, 0);
    ASSERT_EQ(outer.Count(), 4);
    int visited = 0;
    for (ObjectControllor* u : outer) {
        // What a splash hit does per target: another query, here one that finds a different side.
        UnitList inner = om->GetColliderObject({20, 3, 0}, 1, AI_Type::Enemy, 1, 0);
        EXPECT_EQ(inner.Count(), 1);
        // Units come back in the order they were spawned.
        EXPECT_EQ(u, enemies[visited]);
        ++visited;
    }
    // Catches a walk that ended early, which the checks inside the loop could not notice.
    EXPECT_EQ(visited, 4);
}

// The x check passes by a column its summary puts out of reach: every way a member's reach changes without the
// grid being told must still be seen by the next check.
TEST_F(RegistryTest, CheckAlongXSeesAUnitBroughtIntoReachByAnyPath) {
    // prepare runs before the first check, bring between the two; the float is the target x, which
    // prepare ignores in the cases here. bring either moves the unit to that x or widens its
    // defence radius so that it is reached from where it stands.
    struct Case {
        const char* name;
        std::function<void(ObjectControllor*, engine::Transform*, float)> prepare, bring;
    };
    auto none = [](ObjectControllor*, engine::Transform*, float) {};
    const Case cases[] = {
        {"world position", none,
         [](ObjectControllor* _u, engine::Transform*, float _x) {
             _u->transform()->SetPosition({_x, 3, 0});
         }},
        {"local position", none,
         [](ObjectControllor* _u, engine::Transform*, float _x) {
             // Shifts the local x by the missing world distance, which works because the container
             // is neither scaled nor turned.
             const engine::Vector3 p = _u->transform()->localPosition();
             _u->transform()->SetLocalPosition({p.x + _x - _u->transform()->position().x, p.y, p.z});
         }},
        {"container moved", none,
         [](ObjectControllor* _u, engine::Transform* _box, float _x) {
             // Moves the container instead, so the unit's own local position stays untouched while
             // its world position changes.
             const engine::Vector3 p = _box->localPosition();
             _box->SetLocalPosition({p.x + _x - _u->transform()->position().x, p.y, p.z});
         }},
        {"container scaled", none,
         [](ObjectControllor* _u, engine::Transform* _box, float _x) {
             // Scaling works from the container's origin at x 0: a unit at 9.5 that should stand
             // at 6.55 needs a factor of 6.55 / 9.5, about 0.69.
             _box->SetLocalScale({_x / _u->transform()->position().x, 1, 1});
         }},
        {"new parent", none,
         [](ObjectControllor* _u, engine::Transform*, float _x) {
             // The holder stands at target minus local x, here 6.55 - 9.5 = -2.95. Passing false
             // keeps the local position, so the unit jumps to the target on reparenting.
             auto* holder = new engine::GameObject("holder");
             holder->transform()->SetPosition({_x - _u->transform()->localPosition().x, 0, 0});
             _u->transform()->SetParent(holder->transform(), false);
         }},
        {"parent's parent moved",
         [](ObjectControllor* _u, engine::Transform* _box, float) {
             // Puts a holder between container and unit. Passing true keeps the world position, so
             // the first check still finds the unit far away.
             auto* holder = new engine::GameObject("holder", _box->gameObject());
             _u->transform()->SetParent(holder->transform(), true);
         },
         [](ObjectControllor* _u, engine::Transform* _box, float _x) {
             // The move happens two levels above the unit, so watching only its direct parent
             // would miss it.
             const engine::Vector3 p = _box->localPosition();
             _box->SetLocalPosition({p.x + _x - _u->transform()->position().x, p.y, p.z});
         }},
        {"defence radius", none, [](ObjectControllor* _u, engine::Transform*, float) { _u->SetDeffecneDist(50); }},
    };
    // A fresh scene for each case, so no column summary carries over from the one before.
    for (const Case& c : cases) {
        DataManager* hub = Boot(StageCurrent::PlayBattle);
        const float w = hub->offsetMap;
        // Searcher and unit at the two ends of column 2, only that column scanned.
        const engine::Vector3 from(2 * w + 0.1f, 3, 0);
        // Searcher at 6.5 and unit at 9.5, both in column 2: 3.0 apart with a query distance of
        // 0.1.
        ObjectControllor* e = Enemy(3 * w - 0.1f);
        ASSERT_NE(e, nullptr) << c.name;
        engine::Transform* box = om->enemyTranfrom->transform();
        c.prepare(e, box, from.x);
        // This miss is needed, not just a precondition: it makes the registry look at the column
        // while the unit is out of reach, so an outdated summary would hide the unit in the second
        // check.
        ASSERT_FALSE(om->GetColliderObjectCheckX(from, 0.1f, AI_Type::Ally, 0)) << c.name;
        c.bring(e, box, from.x + 0.05f);
        EXPECT_TRUE(om->GetColliderObjectCheckX(from, 0.1f, AI_Type::Ally, 0)) << c.name;
    }
    // A unit joining the column is seen too.
    DataManager* hub = Boot(StageCurrent::PlayBattle);
    const engine::Vector3 from(2 * hub->offsetMap + 0.1f, 3, 0);
    Enemy(3 * hub->offsetMap - 0.1f);
    ASSERT_FALSE(om->GetColliderObjectCheckX(from, 0.1f, AI_Type::Ally, 0));
    // The newcomer stands 0.05 from the searcher, in a column that was just found to have nothing
    // in reach.
    Enemy(from.x + 0.05f);
    EXPECT_TRUE(om->GetColliderObjectCheckX(from, 0.1f, AI_Type::Ally, 0));
}

// The x check answers what the plain list query says, searched from all over a crowded, shifting window where
// units fall as it goes.
TEST_F(RegistryTest, CheckAlongXAgreesWithTheListQuery) {
    // Compares two ways to the same answer, so no expected values are written down: the list query
    // looks at the units, the check may skip a column by its summary. A difference means the
    // summary is stale or too tight.
    DataManager* hub = Boot(StageCurrent::PlayBattle);
    const float w = hub->offsetMap;
    std::vector<ObjectControllor*> units;
    for (int i = 0; i < 12; ++i)
        units.push_back(Enemy(w * (4 + 0.3f * static_cast<float>(i % 7)) + 0.01f * static_cast<float>(i)));
    int agreed = 0;
    for (int round = 0; round < 6; ++round) {
        // 400 searchers 0.0137 apart, from x 6.4 to about 11.87, so they cross columns 2 and 3 and
        // come up to the units filed from column 4 on.
        for (int q = 0; q < 400; ++q) {
            const engine::Vector3 from(w * 2 + 0.0137f * static_cast<float>(q), 3, 0);
            // At distance 0 only the unit's defence radius can bring it into reach.
            for (float dist : {0.0f, 0.3f, 1.5f}) {
                const bool plain = om->GetColliderObjectX(from, dist, AI_Type::Ally, 1, 0).Count() > 0;
                ASSERT_EQ(om->GetColliderObjectCheckX(from, dist, AI_Type::Ally, 1), plain)
                    << round << " " << from.x << " " << dist;
                // Counts the positive answers, a bool adding 0 or 1. The final EXPECT_GT uses it
                // to rule out agreement reached only because nothing was ever found.
                agreed += plain;
            }
        }
        // Right at each unit, fallen ones included.
        for (ObjectControllor* u : units) {
            const engine::Vector3 from(u->transform()->position().x + 0.01f, 3, 0);
            const bool plain = om->GetColliderObjectX(from, 0.05f, AI_Type::Ally, 1, 0).Count() > 0;
            ASSERT_EQ(om->GetColliderObjectCheckX(from, 0.05f, AI_Type::Ally, 1), plain) << round << " " << from.x;
        }
        // Walk a few, leaving the grid untold, and widen one.
        for (size_t i = round % 3; i < units.size(); i += 3)
            units[i]->transform()->SetPosition(units[i]->transform()->position() + engine::Vector3(-0.4f, 0, 0));
        // The radius set here runs from 0 in round 0 to 1.0 in round 5, so it can shrink as well
        // as grow.
        units[round]->SetDeffecneDist(0.2f * static_cast<float>(round));
        // Picks units 1, 6, 11, 4, 9 and 2 in turn, six different ones. The flag is set directly,
        // without telling the registry.
        units[(round * 5 + 1) % units.size()]->mDeadChactor = true;
    }
    EXPECT_GT(agreed, 0);

    // A unit falling after its column was last looked at is passed by at once.
    Boot(StageCurrent::PlayBattle);
    // w comes from the first boot and still holds, as the second one makes the same battle. The
    // unit stands at 14.4, in column 4.
    ObjectControllor* falling = Enemy(w * 4.5f);
    const engine::Vector3 at(falling->transform()->position().x + 0.01f, 3, 0);
    EXPECT_TRUE(om->GetColliderObjectCheckX(at, 0.05f, AI_Type::Ally, 0));
    // The check just before has seen the unit alive, so this flag must be read at query time and
    // not from the summary.
    falling->mDeadChactor = true;
    EXPECT_FALSE(om->GetColliderObjectCheckX(at, 0.05f, AI_Type::Ally, 0));
    EXPECT_EQ(om->GetColliderObjectX(at, 0.05f, AI_Type::Ally, 0, 0).Count(), 0);
}

// The searcher is an enemy, so the ally grid is counted. Column 5 wins with two units against one
// in column 0, and the fallen first unit both counts and serves as the aim. The result lies 0 to 2
// to the right of it.
TEST_F(RegistryTest, MostCrowdedColumnAimsAtItsFirstUnitEvenWhenDead) {
    DataManager* hub = Boot(StageCurrent::PlayBattle);
    // With no units at all the answer is the zero vector.
    EXPECT_EQ(om->GetManyEnemyObjectMapRandPos(AI_Type::Enemy), engine::Vector3());
    Ally(1.0f);
    ObjectControllor* first = Ally(hub->offsetMap * 5 + 0.5f);
    Ally(hub->offsetMap * 5 + 1.0f);
    first->mDeadChactor = true;
    const engine::Vector3 p = om->GetManyEnemyObjectMapRandPos(AI_Type::Enemy);
    EXPECT_GE(p.x, first->transform()->position().x);
    EXPECT_LE(p.x, first->transform()->position().x + 2);
}

// --- merges ---

class MergeTest : public RegistryTest {
protected:
    // Starts a merge test on the main screen with no Stone soldier owned. The counts are cleared
    // in the hub's own records, so what Own adds afterwards is the whole stock.
    DataManager* BootMain() {
        DataManager* hub = Boot(StageCurrent::PlayMain);
        hub->gamePlaying = true;
        for (int k = 0; k < hub->GetOrvantaCharactorNum(Orvanta::Stone); ++k)
            if (auto r = hub->GetOrvantaCharactorList(k, Orvanta::Stone)) r->num = 0;
        return hub;
    }
    // Goes through the registry, so each call both places a unit on the field and raises the owned
    // count.
    void Own(int _kind, int _n) {
        for (int i = 0; i < _n; ++i)
            om->AddRandPosObject(_kind, true);
    }
    int Owned(int _kind) { return DataManager::Instance()->GetHaveCharactor(_kind, Orvanta::Stone); }
    // Counts the units of a kind under the ally container, skipping those in state _not and those
    // already being destroyed. By default this leaves out merged soldiers still flying off, which
    // remain children for a while although the record no longer counts them.
    int OnField(int _kind, CharacterState _not = CharacterState::Magent) {
        int n = 0;
        for (engine::Transform* t : om->allyTranfrom->transform()->children())
            if (auto* u = t->gameObject()->GetComponent<ObjectControllor>())
                n += (u->mModelNum == _kind && u->GetState() != _not && !t->gameObject()->IsDestroying());
        return n;
    }
};

// Two of a kind make one of the next: 5 / 2 = 2 merges with a remainder of 1. The remainder is not
// spared but replaced by a new unit, so a pointer to any of the five is of no use after the merge.
TEST_F(MergeTest, FiveSoldiersBecomeTwoOfTheNextKindAndOneRecreated) {
    BootMain();
    Own(2, 5);
    ASSERT_EQ(Owned(2), 5);
    EXPECT_TRUE(om->MagentCharactorOfKind(2));
    EXPECT_EQ(Owned(2), 1);
    EXPECT_EQ(Owned(3), 2);
    EXPECT_EQ(OnField(2), 1); // the five old ones fly off, one new one comes
    EXPECT_EQ(OnField(3), 2);
}

// Below two soldiers the call returns false and touches neither the record nor the field.
TEST_F(MergeTest, ASingleSoldierIsNotMergedAndStaysPut) {
    BootMain();
    Own(1, 1);
    EXPECT_FALSE(om->MagentCharactorOfKind(1));
    EXPECT_EQ(Owned(1), 1);
    EXPECT_EQ(OnField(1), 1);
    EXPECT_EQ(Owned(2), 0);
}

// Kind 23 ends the list, so there is nothing to merge into. Its count is written straight into the
// record, since no units are needed for a refusal.
TEST_F(MergeTest, TheLastKindIsRefused) {
    DataManager* hub = BootMain();
    const int last = static_cast<int>(om->listStone.size()) - 1;
    if (auto r = hub->GetOrvantaCharactorList(last, Orvanta::Stone)) r->num = 4;
    EXPECT_FALSE(om->MagentCharactorOfKind(last));
    EXPECT_EQ(Owned(last), 4);
}

TEST_F(MergeTest, RecipeKindConsumesSoldiersDiaAndStone) {
    DataManager* hub = BootMain();
    // The first recipe kind of the Stone era; the kind before it is consumed.
    const int target = hub->GetSpecialHeroCharactorDataInIdx(0);
    // A merge is asked for by the consumed kind, and the recipe is looked up under the kind it
    // produces.
    const int from = target - 1;
    // A recipe table as shipped: plain kinds take two, the recipe kind three plus dia and stone.
    auto table = std::make_shared<CombineCharactorData>();
    for (int k = 0; k < 24; ++k)
        table->list.push_back({k, k, 2, 0, 0, 0});
    table->list[target] = {target, target, 3, 50, 5, 0};
    hub->combineCharactorData = table;
    auto row = hub->GetCombineCharactorData(target);
    ASSERT_TRUE(row.has_value());
    // One more than the recipe takes, 3 + 1 = 4, so that a remainder is left to check.
    Own(from, row->charactorConsumNum + 1);
    // 49 dia against a price of 50, with plenty of stone, so dia alone causes the refusal. The
    // condition keeps the amount from going negative if a recipe costs no dia.
    hub->SetGoldDiaStone(ItemKind::Dia, engine::BigInt(row->diaConsumNum - 1 < 0 ? 0 : row->diaConsumNum - 1));
    hub->SetGoldDiaStone(ItemKind::Stone, engine::BigInt(1000000));
    if (row->diaConsumNum > 0) {
        EXPECT_FALSE(om->MagentSpeicalCharactorAbleCheck(from));
        EXPECT_FALSE(om->MagentCharactorOfKind(from));
        // A refused merge must not consume soldiers.
        EXPECT_EQ(Owned(from), row->charactorConsumNum + 1);
    }
    hub->SetGoldDiaStone(ItemKind::Dia, engine::BigInt(1000000));
    ASSERT_TRUE(om->MagentSpeicalCharactorAbleCheck(from));
    EXPECT_TRUE(om->MagentCharactorOfKind(from));
    EXPECT_EQ(Owned(from), 1);
    EXPECT_EQ(Owned(target), 1);
    // 1000000 - 50 leaves 999950 dia; the stone below drops by 5 to 999995.
    EXPECT_EQ(hub->GetGoldDiaStone(ItemKind::Dia), engine::BigInt(1000000 - row->diaConsumNum));
    EXPECT_EQ(hub->GetGoldDiaStone(ItemKind::Stone), engine::BigInt(1000000 - row->stoneConsumNum));
    // As in a plain merge, the soldier left over is on the field once, while the consumed ones no
    // longer count.
    EXPECT_EQ(OnField(from), 1);
}

// The cost has to stay exact well beyond 32 bits, and a cost too large for a float must refuse the
// merge instead of turning into some payable number.
TEST_F(MergeTest, AGrownRecipeCostBeyondIntStaysACostAndAnOverflowedOneCannotBePaid) {
    DataManager* hub = BootMain();
    const int target = hub->GetSpecialHeroCharactorDataInIdx(0);
    const int from = target - 1;
    // The cost doubles with every upgrade of the consumed kind: 50 x 2^40 dia, 5 x 2^40 stone.
    auto table = std::make_shared<CombineCharactorData>();
    for (int k = 0; k < 24; ++k)
        table->list.push_back({k, k, 2, 0, 0, 0});
    table->list[target] = {target, target, 3, 50, 5, 1};
    hub->combineCharactorData = table;
    auto rec = hub->GetOrvantaCharactorList(from, Orvanta::Stone);
    ASSERT_TRUE(rec);
    rec->upgrade = 40;
    Own(from, 4);
    // About 5.5e13 dia. The 1 is widened to 64 bits before the shift, because shifting an int by
    // 40 is undefined.
    const engine::BigInt dia = engine::BigInt(int64_t{50}) * engine::BigInt(int64_t{1} << 40);
    const engine::BigInt stone = engine::BigInt(int64_t{5}) * engine::BigInt(int64_t{1} << 40);
    // Zero is a telling amount here: 2^40 is a multiple of 2^32, so a cost wrapped to 32 bits
    // would be exactly 0 and an empty purse would pay it.
    hub->SetGoldDiaStone(ItemKind::Dia, engine::BigInt(0));
    hub->SetGoldDiaStone(ItemKind::Stone, engine::BigInt(0));
    EXPECT_FALSE(om->MagentSpeicalCharactorAbleCheck(from));
    EXPECT_FALSE(om->MagentCharactorOfKind(from));
    EXPECT_EQ(Owned(from), 4);
    // One dia short of the whole cost is still not enough: the cost is not cut at the int range either.
    hub->SetGoldDiaStone(ItemKind::Dia, dia - engine::BigInt(1));
    // Stone is paid in full from here on, so only the one missing dia can refuse the merge.
    hub->SetGoldDiaStone(ItemKind::Stone, stone);
    EXPECT_FALSE(om->MagentSpeicalCharactorAbleCheck(from));
    hub->SetGoldDiaStone(ItemKind::Dia, dia);
    ASSERT_TRUE(om->MagentSpeicalCharactorAbleCheck(from));
    EXPECT_TRUE(om->MagentCharactorOfKind(from));
    // The purse held exactly the cost, so nothing may remain.
    EXPECT_EQ(hub->GetGoldDiaStone(ItemKind::Dia), engine::BigInt(0));
    EXPECT_EQ(hub->GetGoldDiaStone(ItemKind::Stone), engine::BigInt(0));
    EXPECT_EQ(Owned(target), 1);
    // Grown past every float the cost is infinite: no amount pays it.
    rec->upgrade = 400;
    // Together with the one left from the merge this makes five soldiers, so a lack of soldiers
    // cannot be the reason for the refusal.
    Own(from, 4);
    // 1e300 is more than 50 x 2^400, about 1.3e122, so a cost kept as a finite double would be
    // payable. The refusal therefore rests on the infinite cost.
    hub->SetGoldDiaStone(ItemKind::Dia, engine::BigInt::FromDouble(1e300));
    hub->SetGoldDiaStone(ItemKind::Stone, engine::BigInt::FromDouble(1e300));
    EXPECT_FALSE(om->MagentSpeicalCharactorAbleCheck(from));
}

// Each call merges one kind only, so the stock is worked off in steps from the lowest kind that
// qualifies.
TEST_F(MergeTest, AutomaticMergeTakesTheLowestUnlockedKindWithTwo) {
    DataManager* hub = BootMain();
    Own(0, 1);
    Own(1, 2);
    Own(3, 2);
    // Setting the flag to true keeps kind 1 out of the automatic merge. Kind 0 has a single
    // soldier, so kind 3 is the first that qualifies.
    hub->SetOrvantaCharactorMargeAble(1, true, Orvanta::Stone);
    EXPECT_TRUE(om->MagentCharactorAuto());
    EXPECT_EQ(Owned(3), 0);
    EXPECT_EQ(Owned(4), 1);
    EXPECT_EQ(Owned(1), 2);
    // With the flag cleared, kind 1 is taken next and its two soldiers become one of kind 2.
    hub->SetOrvantaCharactorMargeAble(1, false, Orvanta::Stone);
    EXPECT_TRUE(om->MagentCharactorAuto());
    EXPECT_EQ(Owned(2), 1);
    // Kinds 0, 2 and 4 now hold one soldier each; no pair is left, so the call reports false.
    EXPECT_FALSE(om->MagentCharactorAuto());
}

} // namespace
