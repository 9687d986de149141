#pragma once
// The bare battle field the battle benchmarks fight on: a camera, the "WD" managers with the era's unit
// templates, the two army holders and the world setting.
#include "content/factory/FactoryContent.h"
#include "content/units/UnitTemplates.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "hub/DataManager.h"
#include "hub/WorldSetting.h"
#include "objects/BillBoardManager.h"
#include "objects/MapSelecter.h"
#include "objects/ObjectManager.h"

namespace bench {

inline void BuildBattleField() {
    auto* cam = new engine::GameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>()->orthographicSize = 3.6f;
    cam->transform()->SetPosition(engine::Vector3(6.4f, 3.6f, -10));
    auto* wd = new engine::GameObject("WD");
    wd->tag = "WD";
    content::SetUpMapSelecter(*wd->AddComponent<MapSelecter>());
    auto* om = wd->AddComponent<ObjectManager>();
    content::SetUpBillBoardManager(*wd->AddComponent<BillBoardManager>());
    content::FillUnitTemplateLists(*om);
    om->allyTranfrom = new engine::GameObject("ally");
    om->enemyTranfrom = new engine::GameObject("enemy");
    new engine::GameObject("WorldSetting");
    engine::GameObject::Find("WorldSetting")->AddComponent<WorldSetting>();
}

// Loads that field as a normal battle already started and returns its object manager.
inline ObjectManager* OpenBattleField() {
    content::RegisterUnitTemplates();
    engine::SceneManager::RegisterScene("Bench", [] { BuildBattleField(); });
    DataManager* hub = DataManager::Instance();
    hub->stageCurrent = StageCurrent::PlayBattle;
    hub->gameMode = GameMode::Bagic;
    hub->mapNum = 4;
    engine::SceneManager::LoadScene("Bench");
    engine::Application::RunFrame();
    hub = DataManager::Instance();
    hub->mainCamera = engine::Camera::main();
    hub->mapSelecter->Init();
    ObjectManager* om = hub->objectManager.get();
    om->Init();
    hub->gamePlaying = true;
    hub->BattleGameStart = true;
    return om;
}

} // namespace bench
