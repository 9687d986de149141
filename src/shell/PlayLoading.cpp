/*
 * Start hands over to the hub's LoadingManager; when there is none it logs an error and clears
 * isLoadingWait, so the hub is not left marked as waiting.
 */
#include "shell/PlayLoading.h"
#include "engine/util/Log.h"
#include "hub/DataManager.h"
#include "shell/LoadingManager.h"

PlayLoading::~PlayLoading() = default;

void PlayLoading::Start() {
    if (!DataManager::IsAble()) return;
    DataManager* hub = DataManager::Instance();
    if (!hub->loadingManager) {
        engine::Log::Error("[Error] 로딩 씬에 LoadingManager가 없습니다");
        hub->isLoadingWait = false;
        return;
    }
    hub->loadingManager->LoadNextScene();
}
