/*
 * Runs the timed opponent search and then tries to start the PvP battle. SpendMatch records the
 * count and timer as they were before the spending, and enabling the window starts SearchCol.
 * After the launch the hub's gameMode shows whether a battle began; if not, GiveBack restores the
 * recorded values, so SpendMatch has to come before the launch.
 */
#include "mainscreen/PvpSearch.h"
#include <string>
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "mainscreen/PlayStateManager.h"
#include "save/SavePlayerData.h"

void FindUserPopupWindow::SpendMatch(bool _double, int32_t _count, int32_t _timer) {
    mDouble = _double;
    mCountBefore = _count;
    mTimerBefore = _timer;
}

void FindUserPopupWindow::OnEnable() {
    if (engine::Text* t = searchingText.get()) {
        // Taken once, since an interrupted search can leave dots in the label that would otherwise
        // become part of the base text.
        if (mBaseText.empty()) mBaseText = t->text;
        t->text = mBaseText;
    }
    StartRoutine(SearchCol(), "SearchCol");
}

void FindUserPopupWindow::GiveBack() {
    if (DataManager::IsAble())
        if (SavePlayerData* record = DataManager::Instance()->savePlayerData.get()) {
            (mDouble ? record->pvpDoubleNum : record->pvpBagicNum) = mCountBefore;
            (mDouble ? record->pvpTimerDoubleCount : record->pvpTimerCount) = mTimerBefore;
        }
    if (onGiveBack) onGiveBack();
}

engine::Routine FindUserPopupWindow::SearchCol() {
    float t = 0.5f;
    mR = engine::Random::Range(2, 6);
    co_await engine::NextFrame();
    // a game that stops playing ends the wait at once and goes on to the launch
    while (DataManager::IsAble() && DataManager::Instance()->gamePlaying) {
        co_await engine::Seconds(0.5f);
        // Tested after the wait and before the step: with R = 2, t reads 0.5, 1, 1.5, 2 and 2.5,
        // so the fifth wait ends the search at 2.5 s.
        if (t > static_cast<float>(mR)) break;
        t += 0.5f;
        if (engine::Text* label = searchingText.get()) {
            const int dots = static_cast<int>(t * 2) % 4;
            label->text = mBaseText + std::string(static_cast<size_t>(dots), '.');
        }
    }
    co_await engine::NextFrame();
    if (!DataManager::IsAble()) co_return;
    DataManager* hub = DataManager::Instance();
    if (launch) {
        launch();
    } else if (PlayStateManager* play = hub->playStateManager.get()) {
        play->GameModePVP();
    }
    // the launcher refused (no soldier of the era, or no network time): that match was never played
    if (hub->gameMode != GameMode::Pvp) {
        GiveBack();
        gameObject()->SetActive(false);
    }
}
