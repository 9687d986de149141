#pragma once
// The main screen as the main-screen benchmarks start it: loaded (twice: the second start finds the display's
// widgets with the scene state set), and its army of 100 soldiers.
#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/platform/NetworkTime.h"
#include "hub/DataManager.h"
#include "objects/ObjectManager.h"
#include "save/CharactorInfoData.h"

namespace bench {

inline void StartMainScreen(int _starts = 2) {
    engine::NetworkTime::SetOffline(false);
    content::RegisterScenes();
    for (int i = 0; i < _starts; ++i) {
        engine::SceneManager::LoadScene("PlayMainState");
        DataManager::Instance()->stageCurrent = StageCurrent::PlayMain;
        engine::Application::RunFrame();
    }
}

// 100 soldiers of five kinds, then 60 frames; past the unit cap, so fever's summons find no free slot and the
// count holds.
inline void AddHundredSoldiers() {
    DataManager* hub = DataManager::Instance();
    const Orvanta era = hub->GetOrvanta();
    for (int kind = 0; kind < 5; ++kind) {
        hub->GetOrvantaCharactorList(kind, era)->num = 20;
        for (int i = 0; i < 20; ++i)
            hub->objectManager->AddRandPosObject(kind);
    }
    engine::Application::RunFrames(60);
}

} // namespace bench
