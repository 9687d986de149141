#pragma once
#include <filesystem>
#include "../registry/RegistryFixture.h"
#include "objects/Magic.h"
#include "save/CharactorInfoData.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"

namespace combattest {

using registrytest::LogCapture;

// The registry's battle map, booted on the shipped balance tables so units fight with their real rows.
class CombatTest : public registrytest::RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        engine::DataAssets::SetRoot(
            (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "data")
                .string());
    }

    DataManager* BattleBoot(GameMode _mode = GameMode::Bagic) {
        DataManager* hub = Boot(StageCurrent::PlayBattle, _mode);
        hub->gamePlaying = true;
        hub->BattleGameStart = true;
        return hub;
    }

    // A status-effect component wired to the unit, as the battle attachments give one.
    static Magic* GiveMagic(ObjectControllor* _u) {
        Magic* m = _u->gameObject()->AddComponent<Magic>();
        m->Init(_u, _u->mAI_Type, _u->mObjectDir);
        _u->magic = m;
        return m;
    }

    static void RunSeconds(float _s) { engine::Application::RunFrames(static_cast<int>(_s * 60.0f + 0.5f)); }

    // A unit that only takes hits: plain rolls, known HP.
    static void Prepare(ObjectControllor* _u, double _hp) {
        _u->mCurrentHp = _u->mMaxHp = _hp;
        _u->mCriticalAddDamage = 0;
    }
};

} // namespace combattest
