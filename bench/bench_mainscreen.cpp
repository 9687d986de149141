// One main-screen frame with 100 soldiers wandering, the heads-up display refreshed and fever time running.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/platform/NetworkTime.h"
#include "engine/render/Fonts.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Log.h"
#include "hub/DataManager.h"
#include "mainscreen/PlayStateManager.h"
#include "mainscreen/UIManager.h"
#include "objects/ObjectManager.h"
#include "save/CharactorInfoData.h"
#include "BenchBoot.h"
#include "BenchMainScreen.h"

namespace {

void BM_MainScreenFrame100SoldiersHudAndFever(benchmark::State& _state) {
    const auto dir = bench::BootHeadless("bench_mainscreen");
    bench::StartMainScreen();
    bench::AddHundredSoldiers();
    DataManager* hub = DataManager::Instance();
    // play and ui are non-owning pointers taken once the main screen has started; they serve the
    // whole loop and are not used after the Reset below.
    PlayStateManager* play = hub->playStateManager.get();
    auto* ui = hub->uiManager.get();
    for (auto _ : _state) {
        // Fever is switched on again whenever the flag has dropped, so a long run does not drift
        // into measuring frames without it.
        if (!hub->feverPlaying) play->FeverOn();
        ui->UpdateUI();
        engine::Application::RunFrame();
    }
    // The application is reset first, then the default store is closed, and the folder is deleted
    // last, once the store is done with.
    engine::Application::Reset();
    engine::KeyValueStore::CloseDefault();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MainScreenFrame100SoldiersHudAndFever)->Unit(benchmark::kMicrosecond);

} // namespace
