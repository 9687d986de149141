/*
 * Drives the page switching and the one-time video of a result popup with a win and a loss page.
 * Every choice follows winGame, so a subclass sets it before ShowPage() and SetButtonTexts().
 */
#include "battle/TwoPageResultPopup.h"
#include "engine/core/GameObject.h"
#include "hub/DataManager.h"
#include "shell/LoadingManager.h"

void TwoPageResultPopup::RewardBtnActive() {
    // This can only turn a button off; an unused video leaves it as it was.
    const bool* used = VideoUsedFlag(winGame);
    if (used && *used) SetPressable(winGame ? winRewardBtn : loseRewardBtn, false);
}

void TwoPageResultPopup::RewardSuc() {
    bool* used = VideoUsedFlag(winGame);
    // Without a flag nothing is granted, as a repeat could not be prevented.
    if (!used) return;
    *used = true;
    SetPressable(winGame ? winRewardBtn : loseRewardBtn, false);
    if (winGame) {
        OnWinVideo();
        return;
    }
    // The same battle again: the mode (and a quest's index) stay, PvP meets a newly simulated opponent.
    if (LoadingManager* loading = Hub()->loadingManager.get()) loading->LoadScene("PlayBattleState");
}

void TwoPageResultPopup::ShowPage() {
    Show();
    // The page comes after Show() because OnShown() turns both pages off.
    if (engine::GameObject* page = (winGame ? winObject : loseObject).get()) page->SetActive(true);
}

void TwoPageResultPopup::SetButtonTexts(int _left, int _right) {
    SetText(winGame ? winLeftBtnText : loseLeftBtnText, Local(_left));
    SetText(winGame ? winRightBtnText : loseRightBtnText, Local(_right));
}

void TwoPageResultPopup::OnShown() {
    if (engine::GameObject* w = winObject.get()) w->SetActive(false);
    if (engine::GameObject* l = loseObject.get()) l->SetActive(false);
}
