#pragma once
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "content/units/UnitTemplates.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "hub/HubTestSupport.h"
#include "objects/MapSelecter.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"
#include "save/LegendHeroInfoData.h"
#include "save/SavePlayerData.h"
#include "support/FieldSteps.h"
#include "support/LogCapture.h"
#include "units/HeroAlly.h"

namespace herotest {

// Log lines of a test, counted by what they hold.
using LogLines = testsupport::LogCapture;

// A battle field without a battle controller: a hub in the battle scene with a loaded record, map metrics
// (20 columns of 1 unit, one cell 1 unit long), the registry with both side containers and the unit templates.
class HeroTest : public ::testing::Test, public testsupport::FieldSteps {
protected:
    void SetUp() override {
        engine::Application::Reset();
        engine::KeyValueStore::CloseDefault();
        engine::KeyValueStore::SetDataFolder(store.path.string());
        engine::Log::SetEcho(false);
        engine::Time::timeScale = 1;
        engine::Random::InitState(5);
        content::RegisterUnitTemplates();
        hub = DataManager::Instance();
        // The shipped tables: the heroes' stat rows.
        engine::DataAssets::SetRoot(GAME_DATA_DIR);
        hub->SetOrvantaParsing();
        hub->SetLocalParsing(PhoneLanguage::English);
        auto r = std::make_unique<SavePlayerData>();
        r->Load();
        hub->savePlayerData = std::move(r);
        hub->gamePlaying = true;
        hub->stageCurrent = StageCurrent::PlayBattle;
        hub->offsetMap = 1;
        hub->widthMap = 20;
        hub->screenselectScale = 1;
        hub->screenScale = engine::Vector2(1, 1);
        auto* wd = new engine::GameObject("WD");
        wd->tag = "WD";
        om = wd->AddComponent<ObjectManager>();
        map = wd->AddComponent<MapSelecter>();
        map->map1CellLength = 1;
        om->allyTranfrom = new engine::GameObject("ally");
        om->enemyTranfrom = new engine::GameObject("enemy");
        content::FillUnitTemplateLists(*om);
        hub->objectManager = om;
        hub->mapSelecter = map;
        engine::Input::Install();
        engine::Application::RunFrame();
        om->Init();
    }
    void TearDown() override {
        engine::Application::Reset();
        engine::Input::Uninstall();
        engine::KeyValueStore::CloseDefault();
    }
    static LegendHeroInfoData& Record(int _hero) {
        return *DataManager::Instance()->savePlayerData->legendHeroList[_hero];
    }
    // A hero spawned as the battle spawners do.
    template <class T = HeroAllyBase>
    T* SpawnHero(int _hero, AI_Type _side, float _x, CharacterState _state = CharacterState::Idle) {
        ObjectControllor* u = om->AddInitSpecialAllyObject(
            Orvanta::Stone, static_cast<ObjectAllyHeroName>(_hero), _side == AI_Type::Enemy ? -1 : 0, {_x, 3.0f}, _side,
            false, _state, true, _side == AI_Type::Enemy ? ObjectDir::Left : ObjectDir::Right);
        return dynamic_cast<T*>(u);
    }
    // A plain soldier standing in the grid of its side.
    ObjectControllor* Soldier(AI_Type _side, float _x) {
        ObjectControllor* u = AddFirstKind(*om, _side, {_x, 3.0f}, 0);
        if (u) {
            // Standing still, whatever comes near.
            u->mSpeed = u->mInitMoveSpeed = 0;
            u->mAttackDist = 0;
        }
        return u;
    }
    hubtest::TempDir store;
    DataManager* hub = nullptr;
    ObjectManager* om = nullptr;
    MapSelecter* map = nullptr;
};

} // namespace herotest
