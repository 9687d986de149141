// The store window of the main screen with every row of its upgrade tabs in use (all soldier kinds made and
// far upgraded, every era and global upgrade bought far): opening it to its first frame, and switching tabs.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/NetworkTime.h"
#include "engine/render/Fonts.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Log.h"
#include "hub/DataManager.h"
#include "save/CharactorInfoData.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"
#include "store/StoreControllerManager.h"

namespace {

// Each benchmark below holds one of these for its whole run, so the costly set-up and the removal
// of the folder stay outside the timed loop. The constructor leaves the store window closed with
// its rows already built.
struct StoreScene {
    std::filesystem::path dir;
    StoreControllerManager* store = nullptr;

    StoreScene() {
        // The process id in the folder name keeps two benchmark processes running at once out of
        // each other's save files.
        dir = std::filesystem::temp_directory_path() / ("bench_store_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Log::SetEcho(false);
        engine::Application::Reset();
        // The default store is closed before the data folder changes and before the scene loads,
        // so the run works on the temporary folder.
        engine::KeyValueStore::CloseDefault();
        engine::KeyValueStore::SetDataFolder(dir.string());
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        engine::NetworkTime::SetOffline(false);
        content::RegisterScenes();
        engine::SceneManager::LoadScene("PlayMainState");
        DataManager* hub = DataManager::Instance();
        hub->stageCurrent = StageCurrent::PlayMain;
        // The lines below use the hub's record without a null check, so it must exist by the end
        // of this frame.
        engine::Application::RunFrame();
        SavePlayerData& r = *hub->savePlayerData;
        for (auto& k : r.charactorStoneList) {
            k->isMade = true;
            k->upgrade = 900;
            k->highRuneStoneNum = 3;
        }
        auto era = hub->GetOrvantaCurData();
        era->charactorSummonMaxUp = 40;
        era->charactorSummonBarracksMaxUp = 40;
        era->charactorSummonSpeedUp = 40;
        era->charactorSummonHightLevel1 = era->charactorSummonHightLevel2 = 60;
        era->charactorSummonHightLevel3 = era->charactorSummonHightLevel4 = 60;
        for (int t = 0; t < 16; ++t)
            hub->SetItemUpgradeAmount(static_cast<StoreBagicItemContentType>(t), 800, 1000);
        r.tutorialFreeUpgradeCount = r.tutorialFreeMaxCharactorCount = r.tutorialFreeBarrackCount = 0;
        // A coin balance of 80 digits is far beyond a 64-bit integer, hence the parse from a
        // string.
        hub->SetGoldDiaStone(ItemKind::Coin, engine::BigInt::ParseOr(std::string(80, '7'), 0));
        store = engine::GameObject::FindObjectOfType<StoreControllerManager>(true);
        // the first showing builds the tabs' rows once
        store->DownButton(StoreName::Upgrade);
        // The same show, frame, hide, frame order as in the timed loop, run once here so that the
        // one-time building of rows is not measured.
        engine::Application::RunFrame();
        store->Hide();
        engine::Application::RunFrame();
    }
    // The order matters: the scene goes first, then the store that has its files in the folder,
    // and the folder last.
    ~StoreScene() {
        engine::Application::Reset();
        engine::KeyValueStore::CloseDefault();
        std::filesystem::remove_all(dir);
    }
};

void BM_StoreOpenToFirstFrame(benchmark::State& _state) {
    StoreScene scene;
    for (auto _ : _state) {
        scene.store->DownButton(StoreName::Upgrade);
        engine::Application::RunFrame();
        // Closing the window and the frame after it are not timed; they only bring the store back
        // to closed, so the next pass measures a real opening.
        _state.PauseTiming();
        scene.store->Hide();
        engine::Application::RunFrame();
        _state.ResumeTiming();
    }
}
BENCHMARK(BM_StoreOpenToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_StoreSwitchTab(benchmark::State& _state) {
    StoreScene scene;
    scene.store->DownButton(StoreName::Upgrade);
    engine::Application::RunFrame();
    // The window starts on Upgrade and the list ends with it, so every pass changes to a different
    // tab, the first pass and the wrap included.
    const StoreName tabs[] = {StoreName::RuneStone, StoreName::Orvanta, StoreName::Item, StoreName::SkillItem,
                              StoreName::Upgrade};
    int next = 0;
    for (auto _ : _state) {
        scene.store->DownButton(tabs[next]);
        // The 5 is the length of tabs and must change with it: after index 4, (4 + 1) % 5 gives 0
        // again.
        next = (next + 1) % 5;
        engine::Application::RunFrame();
    }
}
BENCHMARK(BM_StoreSwitchTab)->Unit(benchmark::kMillisecond);

} // namespace
