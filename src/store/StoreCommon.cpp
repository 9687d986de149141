#include "store/StoreCommon.h"
#include "hub/CurrencyConverter.h"
#include "hub/DataManager.h"
#include "mainscreen/PlayStateManager.h"
#include "mainscreen/UIManager.h"

namespace store {

std::string LocalText(int _key) { return DataManager::Instance()->GetLocalStringData(_key).word; }

std::string ShortPrice(const engine::BigInt& _price) {
    return CurrencyConverter::GetCurrencyIntoString(_price.ToString());
}

std::string FreeLabel(int _count) { return std::to_string(_count) + " " + LocalText(172); }

void ClearTutorialStep(int _step) {
    DataManager* hub = DataManager::Instance();
    if (hub->tutorialNext && hub->tutoriaCurIdx == _step) hub->tutorialNext = false;
}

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
    if (UIManager* ui = DataManager::Instance()->uiManager.get()) ui->UpdateUI();
}

void PlayUpgradeSound() {
    if (PlayStateManager* play = DataManager::Instance()->playStateManager.get()) play->SoundPoolPlayUpgradeBtn();
}

void OpenShortOfCurrency() {
    if (PlayStateManager* play = DataManager::Instance()->playStateManager.get()) play->OpenIapExceptionWindow();
}

VideoFront& RewardVideo() {
    static VideoFront front;
    return front;
}

} // namespace store
