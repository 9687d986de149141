#include "mainscreen/PlayStateManager.h"
#include "devtools/DebugWindow.h"
#include "hub/DataManager.h"
#include "objects/ObjectControllor.h"
#include "objects/PickingObject.h"
#include "save/SavePlayerData.h"
#include "shell/ExceptionWindow.h"
#include "shell/NoticeWindow.h"
#include "shell/SoundPlay.h"

PlayStateManager::~PlayStateManager() = default;

void PlayStateManager::Start() {
    DataManager* hub = DataManager::Instance();
    hub->SetGameMode(GameMode::Null);
    hub->InitState();
}

void PlayStateManager::ClearPicking() {
    PickingObject* picking = DataManager::Instance()->pickingObject.get();
    if (!picking) return;
    // The picked unit takes up its position updates again before the pick is dropped.
    if (ObjectControllor* held = picking->objectCtrl.get()) held->SetUpdatePos();
    picking->objectCtrl = nullptr;
    if (picking->on)
        picking->clickCharactor = false;
    else
        picking->Clear();
}

void PlayStateManager::SetBmgsound() {
    DataManager* hub = DataManager::Instance();
    const int era = hub->GetOrvantaNum();
    if (era < 0 || era >= static_cast<int>(mapBgmSound.size()) || !mapBgmSound[era]) return;
    if (hub->savePlayerData && hub->savePlayerData->muteSound)
        mapBgmSound[era]->StopSound();
    else
        mapBgmSound[era]->PlayLoopSound(0.85f, 0.025f);
}
