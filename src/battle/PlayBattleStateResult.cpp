// The battle controller's side of the result popups.
#include "battle/BossModeWinPopUp.h"
#include "battle/PlayBattleStateManager.h"
#include "battle/QuestWinLosePopup.h"
#include "battle/WinLosePopUp.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"

// mBattleMode picks the popup. A scene without that popup gives the same false as a mode that has
// none, so the caller handles both alike. A won quest calls Win and returns true; a won boss fight
// returns false with the popup untouched.
bool PlayBattleStateManager::OpenResultPopup(bool _win) {
    switch (mBattleMode) {
    case GameMode::Pvp: {
        WinLosePopUp* popup = winLosePopUp.get();
        if (!popup) return false;
        if (_win)
            popup->Win();
        else
            popup->Lose();
        return true;
    }
    case GameMode::Boss: {
        // A boss run ends only with a loss; a won fight moves on to the next boss.
        BossModeWinPopUp* popup = bossModeWinPopUp.get();
        if (!popup || _win) return false;
        popup->EndGameBossMode();
        return true;
    }
    case GameMode::Quest: {
        QuestWinLosePopup* popup = questWinLosePopup.get();
        if (!popup) return false;
        if (_win)
            popup->Win();
        else
            popup->Lose();
        return true;
    }
    default:
        return false;
    }
}

bool PlayBattleStateManager::CountPvpLossOnce() {
    // Without a hub it returns before the flag is set, so a later call can still count the loss.
    if (mLeftCounted || !DataManager::IsAble()) return false;
    DataManager* hub = DataManager::Instance();
    // Set before LosePvp, so no later call can lower the rating again.
    mLeftCounted = true;
    hub->LosePvp();
    if (hub->savePlayerData) (void)hub->savePlayerData->SimpleBattleSave(hub->GetOrvantaNum());
    return true;
}
