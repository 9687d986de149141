/*
 * Checks what a unit is given when it spawns and what its death pays out, then plays a whole wave.
 * Expected stats are worked out again from the hub's own tables, so they follow the shipped
 * balance data. Payout tests take a snapshot of the wallet, kill a unit with one huge DamageCal,
 * and run enough frames for the delayed credit to arrive before comparing.
 */
#include <cmath>
#include "CombatFixture.h"

using namespace combattest;

namespace {

constexpr auto kAllHpUp = static_cast<StoreBagicItemContentType>(3);
constexpr auto kAllCirDmgUp = static_cast<StoreBagicItemContentType>(6);

// Relic first, then items and runes on the post-relic bases, then the era level.
TEST_F(CombatTest, SoldierStatsStackRelicsBeforeItemsAndRunes) {
    DataManager* hub = BattleBoot();
    auto rec = hub->GetOrvantaCharactorList(0, Orvanta::Stone);
    ASSERT_TRUE(rec);
    auto& relics = hub->savePlayerData->itemHaveList;
    ASSERT_GT(relics.size(), 21u);
    relics[20] = 1; // hit points
    relics[21] = 1; // critical chance

    // Spawned before the runes are switched on, so it carries relic and item bonuses only and
    // gives the baseline for the second soldier.
    ObjectControllor* plain = Ally(1, 3, 0);
    const double h0 = std::trunc(hub->GetCharactorCalHp(0, Orvanta::Stone, -1));
    // Each share is cut to a whole number before it is added. With a base of 101 and shares of one
    // half, the relic gives 50 (151), the item 75 and the rune 75, 301 in total.
    const double h1 = h0 + std::trunc(h0 * hub->GetRelicHpUpPer());
    const double item = std::trunc(hub->GetLegnedItemUpgradeCalData(kAllHpUp, -1) * h1);
    EXPECT_EQ(plain->GetMaxHp(), h1 + item);
    EXPECT_EQ(plain->GetCurrentHp(), plain->GetMaxHp());
    const float critAdd = plain->mCriticalAddDamage;

    rec->runeStone[0] = true;
    rec->runeStone[3] = true;
    ObjectControllor* runed = Ally(1.5f, 3, 0);
    // The rune takes half of the post-relic value h1, not of h1 plus the item share, so the two
    // bonuses do not compound.
    EXPECT_EQ(runed->GetMaxHp(), h1 + item + std::trunc(h1 * 0.5));
    EXPECT_FLOAT_EQ(runed->mCriticalAddDamage, critAdd + critAdd * 0.5f);

    // With no relic or item critical-damage bonus rune 3 has nothing to grow.
    relics[21] = 0;
    // The bonuses come from the hub's data, so the zero case is checked only when both sources
    // really are zero.
    if (hub->GetLegnedItemUpgradeCalData(kAllCirDmgUp, -1) == 0 && hub->GetRelicCriDmgUpPer() == 0) {
        ObjectControllor* bare = Ally(2, 3, 0);
        EXPECT_EQ(bare->mCriticalAddDamage, 0);
    }
}

TEST_F(CombatTest, MonsterStatsComeFromTheWaveAndUnlistedKindsGetAStatus) {
    DataManager* hub = BattleBoot();
    // Emptying the list makes kind 3 unlisted, so the status found below can only have come from
    // the spawn.
    hub->ClearWaveEnemyStatus();
    ASSERT_EQ(hub->FindWaveEnemyStatus(3), nullptr);
    ObjectControllor* m = Enemy(9, 3, 3);
    ASSERT_NE(m, nullptr);
    const WaveMonsterStatus* status = hub->FindWaveEnemyStatus(3);
    ASSERT_NE(status, nullptr);
    EXPECT_GT(m->GetMaxHp(), 0);
    EXPECT_GT(m->GetPureDamage(), 0);
    auto row = hub->GetMonsterData(3);
    auto add = hub->GetMonsterAddData(3);
    ASSERT_TRUE(row && add);
    // Speed is checked as a range, from the row's base speed up to the added data's maximum, not
    // as one exact value.
    EXPECT_GE(m->GetMoveSpeed(), row->moveSpeed);
    EXPECT_LE(m->GetMoveSpeed(), add->speedMax);
    EXPECT_FLOAT_EQ(m->GetAttackDist(), row->attackDist * hub->screenselectScale);
    EXPECT_FALSE(m->splashAble);
}

// Returns the balances in a fixed order, coin, dia, stone, so two snapshots can be compared whole
// or entry by entry.
std::array<engine::BigInt, 3> Wallet(DataManager* _hub) {
    return {_hub->GetGoldDiaStone(ItemKind::Coin), _hub->GetGoldDiaStone(ItemKind::Dia),
            _hub->GetGoldDiaStone(ItemKind::Stone)};
}

TEST_F(CombatTest, AKillPaysOnceThroughTheHubWithTheStoneEraChances) {
    DataManager* hub = BattleBoot();
    LogCapture log;
    SavePlayerData& record = *hub->savePlayerData;
    const int kills = record.accWaveMonsterKill;
    const int exp = hub->GetOrvantaCurData()->exp;
    const int achieved = record.achievementsList.at(11);
    const auto before = Wallet(hub);

    ObjectControllor* m = Enemy(9, 3, 0);
    m->DamageCal(1e12, false, DamageFontType::Bagic);
    engine::Application::RunFrames(3);
    // A second call (a subclass's own death handling) grants nothing more.
    m->DropItem(true);
    // With the three frames above, about 0.65 s have passed since the kill. The next second takes
    // it to about 1.65 s, past the credit.
    RunSeconds(0.6f);
    // Credited 1.2 s after the drop, not before.
    EXPECT_EQ(Wallet(hub), before);
    RunSeconds(1.0f);
    const auto after = Wallet(hub);
    int changed = 0;
    for (int k = 0; k < 3; ++k) {
        EXPECT_GE(after[k], before[k]);
        changed += after[k] != before[k] ? 1 : 0;
    }
    // One kill draws a single kind of currency, so exactly one of the three balances may move.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(record.accWaveMonsterKill, kills + 1);
    EXPECT_EQ(hub->GetOrvantaCurData()->exp, exp + 1);
    EXPECT_EQ(record.achievementsList.at(11), achieved + 1);
    EXPECT_TRUE(log.Any("확률: 96.50/2.50/1.00%")) << "no store, relic or level bonus";
    RunSeconds(1.5f);
    EXPECT_EQ(Wallet(hub), after);
}

TEST_F(CombatTest, TheTestBattleAndFallenSoldiersPayNothing) {
    struct {
        GameMode mode;
        bool soldier;
    } cases[] = {{GameMode::Test, false}, {GameMode::Bagic, true}};
    for (auto c : cases) {
        // Each case boots its own battle, because the game mode is given at boot.
        DataManager* hub = BattleBoot(c.mode);
        const auto before = Wallet(hub);
        const int kills = hub->savePlayerData->accWaveMonsterKill;
        ObjectControllor* u = c.soldier ? Ally(1) : Enemy(9);
        u->DamageCal(1e12, false, DamageFontType::Bagic);
        RunSeconds(2);
        EXPECT_EQ(Wallet(hub), before);
        EXPECT_EQ(hub->savePlayerData->accWaveMonsterKill, kills);
    }
}

TEST_F(CombatTest, PlainMonsterPickupsFollowTheModelNumber) {
    BattleBoot();
    for (const char* name : {"Test/Coin", "Test/Dia", "Test/Stone"}) {
        // Named stand-alone objects let the pickups be counted by name under the item container.
        engine::Templates::Register(name, [name] { return new engine::GameObject(name); });
        bb->itemList.push_back({name, {}});
    }
    // The kind is drawn: retry until a coin drop, then count its pickups.
    struct {
        int model, pickups;
    } cases[] = {{0, 1}, {9, 5}};
    for (auto c : cases) {
        int coins = 0;
        for (int attempt = 0; attempt < 20 && coins == 0; ++attempt) {
            // Walks a copy of the child list, so destroying objects cannot disturb the loop.
            for (auto* child : std::vector<engine::Transform*>(bb->itemAdminList->transform()->children()))
                engine::GameObject::Destroy(child->gameObject());
            // A destroyed object stays a child until the frame ends. Without this frame, leftovers
            // from the last attempt would be counted again.
            engine::Application::RunFrame();
            ObjectControllor* m = Enemy(9, 3, c.model);
            m->DamageCal(1e12, false, DamageFontType::Bagic);
            RunSeconds(0.2f);
            coins = 0;
            for (auto* child : bb->itemAdminList->transform()->children())
                coins += child->gameObject()->name == "Test/Coin" ? 1 : 0;
        }
        EXPECT_EQ(coins, c.pickups) << c.model;
    }
}

// One wave of stage 1 fought headless to its end: monsters of the wave against the starting soldiers.
TEST_F(CombatTest, OneWaveOfStageOneIsFoughtToItsEnd) {
    DataManager* hub = BattleBoot();
    const auto before = Wallet(hub);
    hub->CalSelectSummonMonsterWaveList(1);
    ASSERT_FALSE(hub->summmonWaveMonsterList.empty());
    // At least one monster is spawned even if the table gives zero, since a wave with nobody in it
    // would prove nothing.
    const int n = std::max(hub->GetCalSummonMonsterSummonNum(1), 1);
    const float w = hub->offsetMap;
    // References rather than raw pointers, because units may be destroyed during the fight. An
    // empty one counts as dead below.
    std::vector<engine::Ref<ObjectControllor>> monsters, soldiers;
    for (int i = 0; i < n; ++i)
        monsters.emplace_back(om->AddInitBattleEnemyObject(
            Orvanta::Stone, static_cast<ObjectEnemyName>(hub->GetCalSelectSummonMonsterNum()),
            {w * 12 + 0.2f * i, 2.0f + 0.3f * (i % 4)}, AI_Type::Enemy, CharacterState::Run, true, ObjectDir::Left));
    // Six soldiers cover the first three kinds twice. Heights cycle through four rows: 2.0, 2.3,
    // 2.6 and 2.9.
    for (int i = 0; i < 6; ++i)
        soldiers.emplace_back(om->AddInitBattleObject(Orvanta::Stone, static_cast<ObjectName>(i % 3),
                                                      {1.0f + 0.2f * i, 2.0f + 0.3f * (i % 4)}, AI_Type::Ally, i,
                                                      CharacterState::Run, true, ObjectDir::Right, false));
    int frames = 0;
    // The cap of 60 * 180 = 10800 frames turns a stalled fight into a failed assertion instead of
    // an endless loop.
    while (!om->IsOneTeamAllDead() && frames < 60 * 180) {
        engine::Application::RunFrame();
        ++frames;
    }
    ASSERT_TRUE(om->IsOneTeamAllDead()) << "the wave did not end in three minutes";
    // Drops are credited 1.2 s after they fall, so the last kill needs this time to reach the
    // wallet.
    RunSeconds(2);
    int deadMonsters = 0;
    for (auto& m : monsters)
        deadMonsters += (!m || m->IsDead()) ? 1 : 0;
    EXPECT_GT(deadMonsters, 0);
    // Every monster that fell was paid for: the wallet grew.
    const auto after = Wallet(hub);
    EXPECT_TRUE(after[0] > before[0] || after[1] > before[1] || after[2] > before[2]);
}

} // namespace
