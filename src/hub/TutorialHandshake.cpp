#include "hub/TutorialHandshake.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"

namespace tutorialhandshake {

namespace {

// The record while a step waits, else null.
SavePlayerData* Waiting() {
    if (!DataManager::IsAble()) return nullptr;
    DataManager* hub = DataManager::Instance();
    return hub->tutorialNext ? hub->savePlayerData.get() : nullptr;
}

void ClearFirstSteps() {
    if (!ClearStep(0)) ClearStep(1);
}

} // namespace

bool ClearStep(int _step) {
    if (!DataManager::IsAble()) return false;
    DataManager* hub = DataManager::Instance();
    if (!hub->tutorialNext || hub->tutoriaCurIdx != _step) return false;
    hub->tutorialNext = false;
    return true;
}

void RightButton() {
    const SavePlayerData* r = Waiting();
    if (!r) return;
    // The first chapter and the battle-item chapter end on two presses of this button (steps 4 and 5).
    if (!r->tutorialMainStart || (!r->tutorialMainItem && r->tutorialMainOrvatna)) {
        if (!ClearStep(4)) ClearStep(5);
        return;
    }
    if (!r->tutorialMainOrvatnaWindowOpen) return;
    // The PvP, boss and damage-test chapters point at it with their two steps.
    if (!r->tutorialMainPvpStart || !r->tutorialMainBossStart || !r->tutorialMainDpsStart) ClearFirstSteps();
}

void LeftButton() {
    const SavePlayerData* r = Waiting();
    if (r && !r->tutorialMainAutoMenuStart) ClearFirstSteps();
}

void MapQuestTabOpen() {
    const SavePlayerData* r = Waiting();
    if (r && !r->tutorialMainMapQuestStart) ClearStep(0);
}

void MapQuestRowPressed() {
    const SavePlayerData* r = Waiting();
    if (r && !r->tutorialMainMapQuestStart) ClearStep(1);
}

void EraPopup(int _step) {
    const SavePlayerData* r = Waiting();
    if (r && !r->tutorialMainOrvatnaWindowOpen) ClearStep(_step);
}

void RelicTabOpen() {
    const SavePlayerData* r = Waiting();
    if (r && !r->tutorialMainRelicsStart && r->tutorialMainOrvatnaWindowOpen) ClearStep(0);
}

void RelicDrawn() {
    const SavePlayerData* r = Waiting();
    if (r && !r->tutorialMainRelicsStart) ClearStep(1);
}

} // namespace tutorialhandshake
