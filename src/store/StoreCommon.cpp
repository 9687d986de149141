/*
 * Gathers the calls the store's rows make into the rest of the game. Most go through the
 * DataManager instance, and those that need a main-screen object do nothing when it is absent. A
 * purchase checks HoldAll first and then calls SpendAll; a free row goes through FreeVideo
 * instead.
 */
#include "store/StoreCommon.h"
#include "hub/CurrencyConverter.h"
#include "hub/DataManager.h"
#include "hub/TutorialHandshake.h"
#include "save/SavePlayerData.h"
#include "shell/HeadsUpDisplay.h"
#include "services/RewardVideoManager.h"
#include "shell/SceneController.h"

namespace store {

std::string LocalText(int _key) { return DataManager::Instance()->GetLocalStringData(_key).word; }

std::string ShortPrice(const engine::BigInt& _price) {
    return CurrencyConverter::GetCurrencyIntoString(_price.ToString());
}

std::string FreeLabel(int _count) { return std::to_string(_count) + " " + LocalText(172); }

void ClearTutorialStep(int _step) { tutorialhandshake::ClearStep(_step); }

// Stops at the first part that is not covered; an empty price passes.
bool HoldAll(const Price& _price) {
    DataManager* hub = DataManager::Instance();
    for (const Cost& c : _price)
        if (!hub->HaveGoldDiaStone(c.kind, c.amount)) return false;
    return true;
}

void SpendAll(const Price& _price) {
    DataManager* hub = DataManager::Instance();
    for (const Cost& c : _price)
        if (c.amount.Sign() > 0) hub->UseGoldDiaStone(c.kind, c.amount);
}

void RefreshHud() {
    if (HeadsUpDisplay* ui = DataManager::Instance()->uiManager.get()) ui->UpdateUI();
}

void PlayUpgradeSound() {
    if (SceneController* c = DataManager::Instance()->CurrentController()) c->SoundPoolPlayUpgradeBtn();
}

void OpenShortOfCurrency() {
    if (SceneController* c = DataManager::Instance()->CurrentController()) c->OpenIapExceptionWindow();
}

void OpenShieldConflict() {
    if (SceneController* c = DataManager::Instance()->CurrentController()) c->OpenSheildExceptionWindow();
}

VideoFront GameVideoFront() {
    return {[](const engine::Component* _owner, std::function<void()> _pay, std::function<void()> _started) {
        // If the manager is not available the request is dropped, and neither callback runs.
        if (RewardVideoManager::IsAble())
            RewardVideoManager::Instance()->ShowAds(_owner, std::move(_pay), std::move(_started));
    }};
}

// Returns a reference to the one shared front, so assigning to the result changes what every later
// FreeVideo call uses.
VideoFront& RewardVideo() {
    // tests may put their own front in its place
    static VideoFront front = GameVideoFront();
    return front;
}

void FreeVideo(const engine::Component& _row, int32_t SavePlayerData::*_count, std::function<void()> _pay) {
    VideoFront& front = RewardVideo();
    DataManager* hub = DataManager::Instance();
    SavePlayerData* r = hub->savePlayerData.get();
    if (!front.bound() || !r) return;
    // A count of -4 is stored back as 0 before the message is shown.
    if (r->*_count < 1) {
        r->*_count = 0;
        hub->SetExceptionWindow(LocalText(272), LocalText(87));
        return;
    }
    // The count is spent in the start callback, so 3 becomes 2 when the video begins. The record
    // is fetched again there, because it may have been replaced since the request, and the check
    // above 0 keeps the count from going negative.
    front.showAds(&_row, std::move(_pay), [_count] {
        // the record of the moment the video starts
        if (SavePlayerData* now = DataManager::Instance()->savePlayerData.get(); now && now->*_count > 0)
            --(now->*_count);
    });
}

} // namespace store
