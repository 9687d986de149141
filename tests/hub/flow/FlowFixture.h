/*
 * Gives flow tests a freshly reset game around each test and the helpers to steer it. SetUp resets
 * the engine, points storage and tables at test folders and fixes the language, time and network
 * settings. Enter then loads a scene and returns the hub, and RunUntil steps frames until a
 * condition holds. TearDown undoes the process-wide settings so that the next test does not
 * inherit them.
 */
#pragma once
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "engine/assets/DataAsset.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/NetworkTime.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/render/Fonts.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"
#include "hub/DataManager.h"
#include "hub/HubTestSupport.h"
#include "content/scenes/Scenes.h"
#include "save/SavePlayerData.h"

namespace flowtest {

// Boots the real game headless with the real scenes, a temporary data folder and the fixture tables.
class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        engine::Input::Reset();
        engine::Input::Install();
        // Closing comes before the new folder is set, so that the next access opens the store
        // inside this test's folder.
        engine::KeyValueStore::CloseDefault();
        engine::KeyValueStore::SetDataFolder(store.path.string());
        engine::DataAssets::SetRoot(hubtest::FixtureData().string());
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        engine::Time::timeScale = 1;
        engine::PlatformInfo::SetDeviceLanguage(static_cast<int>(PhoneLanguage::Korea));
        engine::PlatformInfo::SetInstalledFromStore(true);
        engine::NetworkTime::SetOffline(false);
        engine::NetworkTime::SetDelayFrames(3);
        content::RegisterScenes();
    }
    void TearDown() override {
        engine::Application::Reset();
        engine::Input::Uninstall();
        engine::KeyValueStore::CloseDefault();
        engine::NetworkTime::ClearOfflineSetting();
        engine::PlatformInfo::ResetDeviceLanguage();
        engine::Time::timeScale = 1;
    }
    static DataManager* Hub() { return DataManager::Instance(); }
    // Loads a scene at once (as the start-up does) with the scene state the scene changer would have set.
    DataManager* Enter(const std::string& _scene, StageCurrent _stage, GameMode _mode = GameMode::Null) {
        // The hub may not exist before the first load. When it does, the state is set ahead of the
        // load so that the scene's objects find it while they start.
        if (DataManager::IsAble()) {
            Hub()->stageCurrent = _stage;
            Hub()->gameMode = _mode;
        }
        EXPECT_TRUE(engine::SceneManager::LoadScene(_scene));
        // Set again because the load may have just created the hub.
        Hub()->stageCurrent = _stage;
        Hub()->gameMode = _mode;
        engine::Application::RunFrame();
        return Hub();
    }
    // Runs frames until the predicate holds; false when it never did.
    static bool RunUntil(const std::function<bool()>& _pred, int _maxFrames = 600) {
        // The condition is tested before a frame is run, so one that already holds costs no
        // frames.
        for (int i = 0; i < _maxFrames; ++i) {
            if (_pred()) return true;
            engine::Application::RunFrame();
        }
        return _pred();
    }
    static std::string ActiveScene() {
        auto* s = engine::SceneManager::GetActiveScene();
        return s ? s->name() : "";
    }
    static void PressBack() {
        // Down and up get a frame each, so the game sees both the press and the release.
        engine::Input::FeedKeyDown(engine::KeyCode::Escape);
        engine::Application::RunFrame();
        engine::Input::FeedKeyUp(engine::KeyCode::Escape);
        engine::Application::RunFrame();
    }
    // As a member it outlives TearDown, so the store is closed before the folder goes away.
    hubtest::TempDir store;
};

} // namespace flowtest
