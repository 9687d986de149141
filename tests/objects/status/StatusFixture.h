/*
 * Provides the shared ground for the status tests: a freshly reset engine, a small battle field,
 * and a Spawn helper that builds a unit ready to receive effects. SetUp wires the registry, map
 * and factory into the global hub before it runs the first frame and initialises the registry.
 * Spawn then relies on that wiring to place a unit in its side's grid and to attach its buff
 * strip. Tests move time only by running frames of 1/60 s, so a wait of 1.45 s means 87 frames.
 */
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "content/units/UnitTemplates.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/BillBoardManager.h"
#include "objects/DamageFont.h"
#include "objects/Guage.h"
#include "objects/Magic.h"
#include "objects/MapSelecter.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"

namespace statustest {

// A battle field of 10 columns of 1 unit with the registry and the factory on the "WD" object; attachment
// templates are bare objects, so buff icons are whatever Magic wires onto them.
class StatusTest : public ::testing::Test {
protected:
    // The reset comes first, so that objects, hub settings and templates are set up on an empty
    // engine.
    void SetUp() override {
        engine::Application::Reset();
        engine::Log::SetEcho(false);
        // A fixed seed makes random lines, hops and buff draws the same on each run.
        engine::Random::InitState(7);
        content::RegisterUnitTemplates();
        hub = DataManager::Instance();
        hub->gamePlaying = true;
        hub->stageCurrent = StageCurrent::PlayBattleTest;
        hub->offsetMap = 1;
        hub->widthMap = 10;
        hub->screenselectScale = 1;
        hub->screenScale = engine::Vector2(1, 1);
        auto* wd = new engine::GameObject("WD");
        wd->tag = "WD";
        om = wd->AddComponent<ObjectManager>();
        auto* map = wd->AddComponent<MapSelecter>();
        map->map1CellLength = 1;
        om->allyTranfrom = new engine::GameObject("ally");
        om->enemyTranfrom = new engine::GameObject("enemy");
        hub->objectManager = om;
        hub->mapSelecter = map;
        factory = wd->AddComponent<BillBoardManager>();
        engine::Templates::Register("Test/Status/Attach", [] { return new engine::GameObject("attach"); });
        // One entry for each attachment name, so whichever name is used as an index finds a
        // template.
        factory->etcList.assign(static_cast<int>(AttachObjectName::Count), {"Test/Status/Attach", {}});
        hub->billBoardManager = factory;
        // A frame passes between adding the components and initialising the registry, and the hub
        // must already point to all three by then.
        engine::Application::RunFrame();
        om->Init();
    }
    // Resetting here as well keeps a test's objects from outliving it. The pointers held by the
    // fixture must not be used afterwards.
    void TearDown() override { engine::Application::Reset(); }

    // Handed to the unit builder as a function, so the unit gets a plain ObjectControllor.
    static ObjectControllor* AddPlain(engine::GameObject* _o) { return _o->AddComponent<ObjectControllor>(); }

    // A unit with HP, a buff strip and its status effects, filed in the grid of its side.
    ObjectControllor* Spawn(AI_Type _side, engine::Vector3 _pos, ObjectDir _dir, double _maxHp = 1000) {
        const content::UnitTemplateSpec spec =
            _side == AI_Type::Enemy ? content::EnemySpec(Orvanta::Stone, 0) : content::AllySpec(Orvanta::Stone, 0);
        const std::string name = "Test/Status/" + spec.name;
        // The spec is captured by value because the registered builder stays behind after this
        // call returns.
        engine::Templates::Register(name, [spec] { return content::BuildUnit(spec, &StatusTest::AddPlain); });
        engine::GameObject* o = engine::GameObject::Instantiate(name, _pos);
        auto* u = o->GetComponent<ObjectControllor>();
        engine::GameObject* container = _side == AI_Type::Enemy ? om->enemyTranfrom.get() : om->allyTranfrom.get();
        u->SetAI_Type(_side, container->transform(), true);
        // The column indexes the grid below, so _pos.x has to lie within the field, from 0 to just
        // under 10.
        const int col = ObjectManager::ColumnOf(_pos.x);
        u->SetMapOffset(col);
        om->GridOf(_side)[col].SetMapObject(u->GetObjectIdx(), o);
        u->SetHP(_maxHp);
        u->SetLookDir(_dir, false);
        // Unit and Magic point to each other: the unit has to know its Magic for MagicOf to work,
        // and Magic gets the unit, its side and its direction through Init.
        auto* m = o->AddComponent<Magic>();
        u->magic = m;
        m->Init(u, _side, _dir);
        // The strip is the parent object for buff icons, so it has to be in place before a test
        // casts anything that shows one.
        m->BufListTransform = factory->AttachObject(AttachObjectName::BufList, u->transform(), _side, 0, nullptr);
        return u;
    }
    static Magic* MagicOf(ObjectControllor* _u) { return _u->magic.get(); }

    static void Frames(int _n) { engine::Application::RunFrames(_n); }
    // Frames until the game clock reaches _seconds more (1/60 s each).
    static void RunFor(float _seconds) { Frames(static_cast<int>(std::lround(_seconds * 60.0f))); }

    // These are plain pointers to components on the "WD" object. The engine owns them, and they
    // are replaced by each SetUp.
    DataManager* hub = nullptr;
    ObjectManager* om = nullptr;
    BillBoardManager* factory = nullptr;
};

} // namespace statustest
