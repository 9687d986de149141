#include "mainscreen/PvpSearch.h"
#include <string>
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "mainscreen/PlayStateManager.h"
#include "save/SavePlayerData.h"

void FindUserPopupWindow::SpendMatch(bool _double, int32_t _count, int32_t _timer) {
    mHolding = true;
    mDouble = _double;
    mCountBefore = _count;
    mTimerBefore = _timer;
}

void FindUserPopupWindow::OnEnable() {
    if (engine::Text* t = searchingText.get()) {
        if (mBaseText.empty()) mBaseText = t->text;
        t->text = mBaseText;
    }
    StartRoutine(SearchCol(), "SearchCol");
}

void FindUserPopupWindow::OnDisable() {
    // hidden before the battle started: the match is the player's again
    if (mHolding) GiveBack();
}

void FindUserPopupWindow::GiveBack() {
    mHolding = false;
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
    for (;;) {
        if (!DataManager::IsAble() || !DataManager::Instance()->gamePlaying) {
            // the battle starts only from a main screen that plays; the match goes back
            gameObject()->SetActive(false);
            co_return;
        }
        co_await engine::Seconds(0.5f);
        if (t > static_cast<float>(mR)) break;
        t += 0.5f;
        if (engine::Text* label = searchingText.get()) {
            const int dots = static_cast<int>(t * 2) % 4;
            label->text = mBaseText + std::string(static_cast<size_t>(dots), '.');
        }
    }
    co_await engine::NextFrame();
    DataManager* hub = DataManager::Instance();
    if (launch) {
        launch();
    } else if (PlayStateManager* play = hub->playStateManager.get()) {
        play->GameModePVP();
    }
    // the launcher refused (no soldier of the era, or no network time): the search ends and the match goes back
    if (hub->gameMode != GameMode::Pvp) {
        gameObject()->SetActive(false);
        co_return;
    }
    mHolding = false;
}
