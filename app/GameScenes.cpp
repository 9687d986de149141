#include "GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/util/Log.h"

void RegisterGameScenes() {
    // The title scene's own builder arrives with the scene-change work; until then it says so.
    engine::SceneManager::RegisterScene("MainState", [] {
        new engine::GameObject("TitlePending");
        engine::Log::Info("The game's scenes are not built yet; start with --scene EngineDemo to see the engine.");
    });
}
