/*
 * Builds a small battle or main-screen scene around the real hub and spawns test units into it.
 * SetUp resets the engine, points storage at a temporary folder and registers the unit templates
 * and the "Field" scene; nothing is loaded until a test calls Boot. Boot writes the wanted state
 * into the hub, loads the scene through BuildField, then initialises the backdrop and the registry
 * and keeps their pointers in map, om and bb. Enemy and Ally need those pointers, so a test calls
 * Boot before either of them, and may call it again for a fresh field.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "engine/assets/DataAsset.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "support/LogCapture.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "hub/WorldSetting.h"
#include "mainscreen/UIManager.h"
#include "objects/BillBoardManager.h"
#include "objects/MapSelecter.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"
#include "objects/PickingObject.h"
#include "shell/LoadingManager.h"
#include "shell/SoundManager.h"

namespace registrytest {

// The shipped tables: units walk and reach as they do in the game.
inline std::filesystem::path FixtureData() {
    // Four steps up from this header: registry, objects, tests, then the project root, where data
    // lies. Moving the header to another depth breaks the path.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "data";
}

using testsupport::LogCapture;

// A sprite of a size, with no pixels: the metrics read only its size.
inline engine::SpritePtr BlankSprite(int _w, int _h) {
    auto s = std::make_shared<engine::Sprite>();
    s->width = _w;
    s->height = _h;
    return s;
}

// Unit templates of the tests: "Test/Ally/k" and "Test/Enemy/k"; options make towers, walls and flyers.
struct UnitLook {
    // The default look is a plain, targetable unit that is neither tower nor hero.
    // RegisterUnitTemplate turns these flags into the component's fields.
    bool tower = false;
    bool wall = false;
    bool hidden = false; // isTargetingNoObject
    bool hero = false;
};
// The factory runs later, whenever a unit of this name is spawned, so name, identity and look are
// captured by value; references would dangle by then.
inline void RegisterUnitTemplate(const std::string& _name, ObjectIdentityType _identity, UnitLook _look = {}) {
    engine::Templates::Register(_name, [_name, _identity, _look] {
        auto* o = new engine::GameObject(_name);
        auto* u = o->AddComponent<ObjectControllor>();
        u->objectIdentityType = _identity;
        // Stored negated: a look without the tower flag gives isNotTower = true.
        u->isNotTower = !_look.tower;
        u->isWall = _look.wall;
        u->isTargetingNoObject = _look.hidden;
        u->isHero = _look.hero;
        u->isNoShadow = true;
        return o;
    });
}

// Boots the real hub in a scene holding the components of the registry, the factory and the backdrop,
// with test unit templates, blank backdrop sprites of 1280 x 720 (fronts 640) and a main camera.
class RegistryTest : public ::testing::Test {
protected:
    // The store is closed before its folder is wiped and set again, so no values from an earlier
    // test leak in.
    void SetUp() override {
        engine::Application::Reset();
        engine::KeyValueStore::CloseDefault();
        // The process id keeps test processes that run side by side out of each other's folder.
        mStore = std::filesystem::temp_directory_path() / ("registry_tests_" + std::to_string(::getpid()));
        std::filesystem::remove_all(mStore);
        std::filesystem::create_directories(mStore);
        engine::KeyValueStore::SetDataFolder(mStore.string());
        engine::DataAssets::SetRoot(FixtureData().string());
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        // A fixed seed repeats the same random sequence in each test.
        engine::Random::InitState(7);
        engine::Log::SetEcho(false);
        // Kinds 0 to 31 are registered, while BuildField lists only 0 to 23 as spawnable.
        for (int k = 0; k < 32; ++k) {
            RegisterUnitTemplate("Test/Ally/" + std::to_string(k), ObjectIdentityType::Charactor);
            RegisterUnitTemplate("Test/Enemy/" + std::to_string(k), ObjectIdentityType::Monster);
        }
        // The braces follow UnitLook's order: tower, wall, hidden, hero. A wall is a tower too, so
        // it has both flags set.
        RegisterUnitTemplate("Test/Tower", ObjectIdentityType::Monster, {true, false, false, false});
        RegisterUnitTemplate("Test/Wall", ObjectIdentityType::Monster, {true, true, false, false});
        RegisterUnitTemplate("Test/Hidden", ObjectIdentityType::Monster, {false, false, true, false});
        RegisterUnitTemplate("Test/Hero", ObjectIdentityType::Charactor, {false, false, false, true});
        // The builder runs at each LoadScene, not here, so repeated boots in one test start from
        // new objects.
        engine::SceneManager::RegisterScene("Field", [] { BuildField(); });
    }
    // Closes the store before deleting its folder, so nothing is still open in it.
    void TearDown() override {
        engine::Application::Reset();
        engine::KeyValueStore::CloseDefault();
        std::filesystem::remove_all(mStore);
    }

    static void BuildField() {
        auto* cam = new engine::GameObject("Main Camera");
        cam->tag = "MainCamera";
        // Half the view height: 7.2 units high and, at 1280 x 720, 12.8 wide. Centred on (6.4,
        // 3.6), the camera shows x 0 to 12.8 and y 0 to 7.2, the first screen of the map.
        cam->AddComponent<engine::Camera>()->orthographicSize = 3.6f;
        cam->transform()->SetPosition(engine::Vector3(6.4f, 3.6f, -10));

        auto* wd = new engine::GameObject("WD");
        wd->tag = "WD";
        wd->AddComponent<LoadingManager>();
        wd->AddComponent<SoundManager>();
        wd->AddComponent<UIManager>();
        wd->AddComponent<PickingObject>();
        auto* map = wd->AddComponent<MapSelecter>();
        auto* om = wd->AddComponent<ObjectManager>();
        auto* bb = wd->AddComponent<BillBoardManager>();

        for (int era = 0; era < 3; ++era) {
            map->listPlayMain.push_back(BlankSprite(1280, 720));
            map->listPlayIncome.push_back(BlankSprite(1280, 720));
        }
        // Three variants per list, so a sprite index is valid from 0 to 2.
        for (auto* l : {&map->listPlayBattleStoneBackGround, &map->listPlayBattleMiddleAgesBackGround,
                        &map->listPlayBattleModernBackGround, &map->listPlayBattlePvpBackGround})
            for (int v = 0; v < 3; ++v)
                l->push_back(BlankSprite(1280, 720));
        // Fronts are half as wide as the backs, so two of them cover one screen.
        for (auto* l : {&map->listPlayBattleStoneForward, &map->listPlayBattleMiddleAgesForward,
                        &map->listPlayBattleModernForward})
            for (int v = 0; v < 3; ++v)
                l->push_back(BlankSprite(640, 720));
        auto* back = new engine::GameObject("selectNewMap", wd);
        back->AddComponent<engine::SpriteRenderer>();
        back->transform()->SetPosition(engine::Vector3(6.4f, 3.6f, 5));
        map->selectNewMap = back;
        auto* front = new engine::GameObject("forwardMap", wd);
        front->AddComponent<engine::SpriteRenderer>();
        map->forwardMap = front;

        // The list index equals the template number: kind 5 spawns "Test/Ally/5" or
        // "Test/Enemy/5".
        for (int k = 0; k < 24; ++k) {
            om->listStone.push_back("Test/Ally/" + std::to_string(k));
            om->listEnemyStone.push_back("Test/Enemy/" + std::to_string(k));
        }
        // Tests pick these by position: 0 is the tower, 1 the wall, 2 the hidden unit.
        om->listEnemySpecial = {"Test/Tower", "Test/Wall", "Test/Hidden"};
        om->listHeroAlly = {"Test/Hero"};
        om->allyTranfrom = new engine::GameObject("ally");
        om->enemyTranfrom = new engine::GameObject("enemy");

        // Loops over the addresses of the four fields, so that each one receives its own
        // container.
        for (auto* c : {&bb->bulletAdminList, &bb->effectAdminList, &bb->itemAdminList, &bb->magicAdminList})
            *c = new engine::GameObject("container", wd);

        auto* boot = new engine::GameObject("WorldSetting");
        boot->AddComponent<WorldSetting>();
    }

    // A scene start of a scene state and battle mode, with the backdrop and the grids made.
    DataManager* Boot(StageCurrent _stage, GameMode _mode = GameMode::Bagic, int _mapNum = 1) {
        // Stage, mode and map count go into the hub before the load, so the scene starts with
        // them. The instance is asked for again afterwards instead of reusing the earlier pointer.
        DataManager* hub = DataManager::Instance();
        hub->stageCurrent = _stage;
        hub->gameMode = _mode;
        hub->mapNum = _mapNum;
        EXPECT_TRUE(engine::SceneManager::LoadScene("Field"));
        engine::Application::RunFrame();
        hub = DataManager::Instance();
        hub->mainCamera = engine::Camera::main();
        map = hub->mapSelecter.get();
        om = hub->objectManager.get();
        bb = hub->billBoardManager.get();
        // EXPECT rather than ASSERT, because a fatal gtest assertion can only be used in a
        // function returning void.
        EXPECT_NE(map, nullptr);
        EXPECT_NE(om, nullptr);
        // The backdrop goes first: the registry's grids have one cell per map column.
        map->Init();
        om->Init();
        return hub;
    }

    // Spawns an idle enemy; _kind indexes listEnemyStone. Returns null when _x lies outside the
    // map, which some tests provoke on purpose.
    ObjectControllor* Enemy(float _x, float _y = 3, int _kind = 0) {
        return om->AddInitBattleEnemyObject(Orvanta::Stone, static_cast<ObjectEnemyName>(_kind),
                                            engine::Vector2(_x, _y), AI_Type::Enemy, CharacterState::Idle, false,
                                            ObjectDir::Left);
    }
    // Ally counterpart of Enemy, with a selectable starting state; _kind indexes listStone.
    ObjectControllor* Ally(float _x, float _y = 3, int _kind = 0, CharacterState _state = CharacterState::Idle) {
        return om->AddInitBattleObject(Orvanta::Stone, static_cast<ObjectName>(_kind), engine::Vector2(_x, _y),
                                       AI_Type::Ally, 0, _state, false, ObjectDir::Right, false);
    }

    // Borrowed from the loaded scene and set anew by Boot, so after a second Boot earlier unit
    // pointers must not be used.
    MapSelecter* map = nullptr;
    ObjectManager* om = nullptr;
    BillBoardManager* bb = nullptr;

private:
    std::filesystem::path mStore;
};

} // namespace registrytest
