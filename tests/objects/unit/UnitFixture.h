#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "battle/PlayBattleStateManager.h"
#include "content/units/UnitTemplates.h"
#include "devtools/PlayBattleTestStateManager.h"
#include "engine/anim/AnimationClipPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/MapSelecter.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"

namespace unittest {

// A unit that records what its delayed calls and hits do.
class ProbeUnit : public ObjectControllor {
public:
    void AttackWait() override {
        attackWaitTimes.push_back(engine::Time::time);
        ObjectControllor::AttackWait();
    }
    bool Damage(Orvanta _o, bool _h, int _m, double _dmg, bool _v, float _mi, float _cr) override {
        hits.push_back(engine::Time::time);
        return ObjectControllor::Damage(_o, _h, _m, _dmg, _v, _mi, _cr);
    }
    void DropItem(bool _isNotDrop) override {
        ++dropCalls;
        ObjectControllor::DropItem(_isNotDrop);
    }
    std::vector<double> attackWaitTimes;
    std::vector<double> hits;
    int dropCalls = 0;
};

// A hub with map metrics, the registry and the backdrop component on a "WD" object, and the unit templates.
// The field: 10 columns of 1 unit; one map cell is 1 unit long.
class UnitTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        engine::Log::SetEcho(false);
        engine::Random::InitState(11);
        content::RegisterUnitTemplates();
        hub = DataManager::Instance();
        hub->gamePlaying = true;
        hub->stageCurrent = StageCurrent::PlayBattleTest;
        hub->offsetMap = 1;
        hub->widthMap = 10;
        hub->screenselectScale = 1;
        hub->screenScale = engine::Vector2(1, 1);
        hub->centerPos = engine::Vector2(6.4f, 3.6f);
        hub->leftBottomPos = engine::Vector2(0, 0);
        hub->rightTopPos = engine::Vector2(12.8f, 7.2f);
        auto* wd = new engine::GameObject("WD");
        wd->tag = "WD";
        om = wd->AddComponent<ObjectManager>();
        map = wd->AddComponent<MapSelecter>();
        map->map1CellLength = 1;
        om->allyTranfrom = new engine::GameObject("ally");
        om->enemyTranfrom = new engine::GameObject("enemy");
        hub->objectManager = om;
        hub->mapSelecter = map;
        auto* test = new engine::GameObject("PlayBattleTestStateManager");
        test->SetActive(false); // its start-up is the test battle's, not the unit's
        testBattle = test->AddComponent<PlayBattleTestStateManager>();
        hub->playBattleTestStateManager = testBattle;
        hub->sceneController = testBattle; // the current controller, as the scene start makes it
        engine::Input::Install();
        engine::Application::RunFrame();
        om->Init();
    }
    void TearDown() override { engine::Application::Reset(); }

    static ObjectControllor* AddProbe(engine::GameObject* _o) { return _o->AddComponent<ProbeUnit>(); }

    // A unit of a spec, built and set up the way a battle spawner does: side, place, draw base, column, stats.
    ProbeUnit* Spawn(content::UnitTemplateSpec _spec, AI_Type _side, engine::Vector3 _pos, ObjectDir _dir,
                     CharacterState _state = CharacterState::Idle) {
        engine::GameObject* o = MakeProbe(_spec, _pos);
        auto* u = o->GetComponent<ProbeUnit>();
        engine::GameObject* container = _side == AI_Type::Enemy ? om->enemyTranfrom.get() : om->allyTranfrom.get();
        u->SetAI_Type(_side, container->transform(), true);
        u->SetState(_state);
        int col = ObjectManager::ColumnOf(_pos.x);
        u->SetMapOffset(col);
        om->GridOf(_side)[col].SetMapObject(u->GetObjectIdx(), o);
        u->InitValue(Orvanta::Stone);
        u->SetLookDir(_dir, false);
        return u;
    }
    // A fresh probe unit object; its set-up runs when it comes up, as any template's does.
    static engine::GameObject* MakeProbe(const content::UnitTemplateSpec& _spec, engine::Vector3 _pos) {
        std::string name = "Test/Probe/" + _spec.name;
        engine::Templates::Register(name, [_spec] { return content::BuildUnit(_spec, &UnitTest::AddProbe); });
        return engine::GameObject::Instantiate(name, _pos);
    }
    static content::UnitTemplateSpec Melee() { return content::AllySpec(Orvanta::Stone, 0); }
    static content::UnitTemplateSpec Monster() { return content::EnemySpec(Orvanta::Stone, 0); }

    DataManager* hub = nullptr;
    ObjectManager* om = nullptr;
    MapSelecter* map = nullptr;
    PlayBattleTestStateManager* testBattle = nullptr;
};

} // namespace unittest
