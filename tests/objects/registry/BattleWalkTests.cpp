/*
 * Sets two groups of five running at each other and samples them once a second for four seconds.
 * The distance between their average positions must shrink at each sample, and each living ally
 * must be recorded in the map column that matches its x.
 */
#include "RegistryFixture.h"

using namespace registrytest;

namespace {

// Empty references are left out of both sum and count, so lost units do not pull the mean toward
// zero. Allies starting at 1.0, 1.3, 1.6, 1.9 and 2.2 average 1.6. An army with nobody left gives
// 0.
float MeanX(const std::vector<engine::Ref<ObjectControllor>>& _army) {
    float sum = 0;
    int n = 0;
    for (auto& u : _army)
        if (u) sum += u->transform()->position().x, ++n;
    return n ? sum / n : 0;
}

TEST_F(RegistryTest, TwoArmiesWalkTowardEachOtherOnABattleMap) {
    DataManager* hub = Boot(StageCurrent::PlayBattle);
    hub->gamePlaying = true;
    hub->BattleGameStart = true;
    std::vector<engine::Ref<ObjectControllor>> allies, enemies;
    for (int i = 0; i < 5; ++i) {
        allies.emplace_back(om->AddInitBattleObject(Orvanta::Stone, ObjectName::Ally_1, {1.0f + 0.3f * i, 2.5f},
                                                    AI_Type::Ally, i, CharacterState::Run, true, ObjectDir::Right,
                                                    false));
        enemies.emplace_back(om->AddInitBattleEnemyObject(Orvanta::Stone, ObjectEnemyName::Enemy_1,
                                                          {hub->offsetMap * 15 + 0.3f * i, 2.5f}, AI_Type::Enemy,
                                                          CharacterState::Run, true, ObjectDir::Left));
    }
    for (auto& u : allies)
        ASSERT_TRUE(u);
    float gap = MeanX(enemies) - MeanX(allies);
    // Frame by frame the gap closes, and every unit stays filed in the column it stands in.
    for (int second = 0; second < 4; ++second) {
        engine::Application::RunFrames(60);
        const float now = MeanX(enemies) - MeanX(allies);
        EXPECT_LT(now, gap) << "second " << second;
        gap = now;
        for (auto& u : allies) {
            if (!u) continue;
            EXPECT_EQ(static_cast<int>(u->mMapOeffset), ObjectManager::ColumnOf(u->transform()->position().x));
        }
    }
}

} // namespace
