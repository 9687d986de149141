#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "hub/flow/FlowFixture.h"
#include "mainscreen/PlayStateManager.h"
#include "save/CharactorInfoData.h"
#include "save/SavePlayerData.h"
#include "shell/ExceptionWindow.h"
#include "store/StoreControllerManager.h"
#include "store/StoreTabController.h"

namespace storetest {

// The real main screen with its store window, on the fixture tables.
class StoreTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        hub = Enter("PlayMainState", StageCurrent::PlayMain);
        hub->gamePlaying = true;
        record = hub->savePlayerData.get();
        store = engine::GameObject::FindObjectOfType<StoreControllerManager>(true);
        ASSERT_NE(store, nullptr);
    }
    // Opens a tab as its menu entry does and lets the window come up.
    template <class T> T* Open(StoreName _name) {
        store->DownButton(_name);
        engine::Application::RunFrame();
        return store->TabOf<T>(_name);
    }
    std::shared_ptr<CharactorInfoData> Kind(int _idx) { return hub->GetOrvantaCharactorList(_idx, hub->GetOrvanta()); }
    void SetCoin(long long _v) { hub->SetGoldDiaStone(ItemKind::Coin, engine::BigInt(_v)); }
    engine::BigInt Balance(ItemKind _k) { return hub->GetGoldDiaStone(_k); }
    bool ShortOfCurrencyShown() {
        ExceptionWindow* w = hub->playStateManager->exceptionWindow.get();
        return w && w->gameObject()->activeSelf();
    }
    void CloseMessage() {
        if (ExceptionWindow* w = hub->playStateManager->exceptionWindow.get()) w->Close();
    }
    // Every tutorial freebie of the level tabs spent and the era-window chapter done: bulk buttons may show.
    void SpendTutorialBonuses() {
        record->tutorialFreeUpgradeCount = 0;
        record->tutorialFreeMaxCharactorCount = 0;
        record->tutorialFreeBarrackCount = 0;
        record->tutorialFreeSheildCount = 0;
        record->tutorialMainOrvatnaWindowOpen = true;
    }

    DataManager* hub = nullptr;
    SavePlayerData* record = nullptr;
    StoreControllerManager* store = nullptr;
};

} // namespace storetest
