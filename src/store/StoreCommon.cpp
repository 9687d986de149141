#include "store/StoreCommon.h"
#include "hub/CurrencyConverter.h"
#include "hub/DataManager.h"
#include "hub/TutorialHandshake.h"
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

VideoFront& RewardVideo() {
    // the game's rewarded-video front; tests may put their own in its place
    static VideoFront front{
        [] { return RewardVideoManager::IsAble() && RewardVideoManager::Instance()->IsShowAdsAble(); },
        [](std::function<void()> _handler) {
            if (RewardVideoManager::IsAble()) RewardVideoManager::Instance()->ShowAds(std::move(_handler));
        }};
    return front;
}

} // namespace store
