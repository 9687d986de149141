/*
 * Carries the buying shared by store rows: showing and hiding, the tap that buys 1, 10 or 100
 * levels, and the bulk buttons that appear after repeated purchases. A successful ButtonDown ends
 * in CountPurchase, which may open the bulk buttons; a timer or OnDisable closes them. The
 * purchase count and the open flag tie these steps together.
 */
#include "store/StoreRow.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"

namespace {
// Registering, invoking and cancelling all go by this one name, so they must share it.
const char* const kCloseBulk = "CloseViewViewButton10_And100";
}

StoreRow::~StoreRow() = default;

void StoreRow::Clear() {
    if (gameObject()) gameObject()->SetActive(false);
}

void StoreRow::Show() {
    if (gameObject()) gameObject()->SetActive(true);
}

StoreBulkRow::StoreBulkRow() { RegisterInvoke(kCloseBulk, &StoreBulkRow::CloseViewViewButton10_And100); }

StoreBulkRow::~StoreBulkRow() = default;

void StoreBulkRow::BindButtons() {
    // a second binding would make one tap buy twice
    if (mBound) return;
    mBound = true;
    engine::Ref<StoreBulkRow> self(this);
    auto bind = [self](engine::Button* _b, int _k) {
        if (_b)
            _b->onClick.AddListener([self, _k] {
                if (self) self->ButtonDown(_k);
            });
    };
    bind(mButton.get(), 1);
    bind(btnBuy10.get(), 10);
    bind(btnBuy100.get(), 100);
}

engine::Button* StoreBulkRow::BulkButton(int _k) const { return _k == 100 ? btnBuy100.get() : btnBuy10.get(); }

// Tries 100 first, and 10 only if 100 cannot be had. When already open, the pending close is
// cancelled, so a further purchase restarts the time.
void StoreBulkRow::ViewViewButton10_And100() {
    DataManager* hub = DataManager::Instance();
    bool shown = false;
    if (hub->savePlayerData && hub->savePlayerData->tutorialMainOrvatnaWindowOpen) {
        shown = SetViewButton10_And100(100);
        if (!shown) shown = SetViewButton10_And100(10);
    }
    if (!shown) {
        mBuyCount = 0;
        return;
    }
    if (btnBuy10And100) btnBuy10And100->SetActive(true);
    if (mOpenbtnBuy10And100) CancelInvoke(kCloseBulk);
    Invoke(kCloseBulk, mClosebtnBuy10And100Time);
    mOpenbtnBuy10And100 = true;
}

void StoreBulkRow::CloseViewViewButton10_And100() {
    mOpenbtnBuy10And100 = false;
    mBuyCount = 0;
    if (btnBuy10And100) btnBuy10And100->SetActive(false);
}

void StoreBulkRow::OnDisable() {
    if (!mOpenbtnBuy10And100) return;
    CancelInvoke(kCloseBulk);
    CloseViewViewButton10_And100();
}

// From 0, three purchases only count and the fourth tries to open the bulk buttons.
void StoreBulkRow::CountPurchase() {
    if (!DataManager::Instance()->IsTutorialBonusConsume()) return;
    if (mBuyCount < 3)
        ++mBuyCount;
    else
        ViewViewButton10_And100();
}

StoreLevelContent::~StoreLevelContent() = default;

// If ten levels pass the limit a hundred do too, so 10 hides the whole group while 100 only
// disables its own button.
void StoreLevelContent::RefuseBulk(int _k) {
    if (_k == 100) {
        if (btnBuy100) btnBuy100->interactable = false;
    } else if (_k == 10) {
        if (btnBuy10And100) btnBuy10And100->SetActive(false);
        if (btnBuy10) btnBuy10->interactable = false;
    }
}

void StoreLevelContent::ButtonDown(int _k) {
    if (PastLimit(_k)) {
        RefuseBulk(_k);
        return;
    }
    // what the player sees as locked cannot be bought
    if (IsLocked()) return;
    // The price is fixed before SpendFreebie, so using up a free purchase cannot change what this
    // one costs.
    const store::Price price = PriceFor(_k);
    if (!store::HoldAll(price)) {
        store::OpenShortOfCurrency();
        store::RefreshHud();
        return;
    }
    SpendFreebie();
    store::SpendAll(price);
    Raise(_k);
    // The next price and the bulk buttons depend on the new level, so these steps follow Raise.
    PriceCal();
    ReLoadTab();
    store::RefreshHud();
    store::PlayUpgradeSound();
    CountPurchase();
}

bool StoreLevelContent::SetViewButton10_And100(int _k) {
    if (PastLimit(_k)) {
        RefuseBulk(_k);
        return false;
    }
    const bool held = store::HoldAll(PriceFor(_k));
    if (engine::Button* b = BulkButton(_k)) b->interactable = held;
    return held;
}
