/*
 * Holds the logic scene controllers share: telling play scenes from others, mapping a stage to its
 * object tag, era music and letting go of a held unit. The subclass's Stage drives IsPlayScene,
 * while music and release go through the hub, which must exist when they are called.
 */
#include "shell/SceneController.h"
#include "hub/DataManager.h"
#include "objects/PickingObject.h"
#include "save/SavePlayerData.h"
#include "shell/SoundPlay.h"

SceneController::~SceneController() = default;

bool SceneController::IsPlayScene() const {
    const StageCurrent s = Stage();
    return s == StageCurrent::PlayMain || s == StageCurrent::PlayBattle || s == StageCurrent::PlayBattleTest ||
           s == StageCurrent::PlayIncome;
}

const char* SceneController::TagOf(StageCurrent _stage) {
    switch (_stage) {
    case StageCurrent::PlayMain:
        return "PlayStateManager";
    case StageCurrent::PlayBattle:
        return "PlayBattleStateManager";
    case StageCurrent::PlayBattleTest:
        return "PlayBattleTestStateManager";
    case StageCurrent::PlayIncome:
        return "PlayBattleIncomeStateManager";
    // The loading scene has no controller of its own under a tag: the title's tag finds none there.
    default:
        return "mainStateManager";
    }
}

void SceneController::PlayEraMusic(float _volume, float _fadeTime) {
    DataManager* hub = DataManager::Instance();
    const int era = hub->GetOrvantaNum();
    // An era without a sound of its own leaves whatever is playing untouched.
    if (era < 0 || era >= static_cast<int>(mapBgmSound.size()) || !mapBgmSound[era]) return;
    // Without player data the music plays as if unmuted.
    if (hub->savePlayerData && hub->savePlayerData->muteSound)
        mapBgmSound[era]->StopSound();
    else
        mapBgmSound[era]->PlayLoopSound(_volume, _fadeTime);
}

void SceneController::ReleaseHeld() {
    if (PickingObject* picking = DataManager::Instance()->pickingObject.get()) picking->ReleaseHeld();
}
