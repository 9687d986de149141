#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "store/StoreCommon.h"

// Base of every row of a store tab.
class StoreRow : public engine::Behaviour {
public:
    ~StoreRow() override;
    // The row's index, kind or content type.
    int mIdx = 0;
    [[nodiscard]] virtual bool BuyAble() = 0;
    // Hides the row.
    void Clear();

protected:
    void Show();
};

// A row with the x10 and x100 buttons: they show for 3 s after repeated purchases once the tutorial's
// freebies are spent, and close at once when the row is hidden.
class StoreBulkRow : public StoreRow {
public:
    StoreBulkRow();
    ~StoreBulkRow() override;

    engine::Ref<engine::Button> mButton;
    engine::Ref<engine::Text> mButtonText;
    engine::Ref<engine::GameObject> btnBuy10And100;
    engine::Ref<engine::Button> btnBuy10;
    engine::Ref<engine::Button> btnBuy100;
    bool mOpenbtnBuy10And100 = false;
    float mClosebtnBuy10And100Time = 3;
    int mBuyCount = 0;

    // A purchase of 1, 10 or 100 (the three buttons).
    virtual void ButtonDown(int _k) = 0;
    void ViewViewButton10_And100();
    // Whether the x10 (10) or x100 (100) button may be used now; sets its state.
    virtual bool SetViewButton10_And100(int _k) = 0;
    void CloseViewViewButton10_And100();
    void OnDisable() override;
    // Wires the three buttons to ButtonDown, once.
    void BindButtons();

protected:
    // The bulk counting after a purchase: the fourth purchase in a row shows the bulk buttons.
    void CountPurchase();
    engine::Button* BulkButton(int _k) const;

private:
    bool mBound = false;
};

// A row that buys levels (soldier, era and global upgrades): a cap, a price for 1, 10 and 100 levels
// (one price evaluated that many levels ahead) and perhaps a tutorial freebie.
class StoreLevelContent : public StoreBulkRow {
public:
    ~StoreLevelContent() override;
    virtual void PriceCal() = 0;
    void ButtonDown(int _k) override;
    bool SetViewButton10_And100(int _k) override;

protected:
    [[nodiscard]] virtual int SavedLevel() const = 0;
    [[nodiscard]] virtual int Cap() const = 0;
    // k more levels would pass the cap (or the row's own limit).
    [[nodiscard]] virtual bool PastLimit(int _k) const { return SavedLevel() + _k > Cap(); }
    // A locked row sells nothing.
    [[nodiscard]] virtual bool IsLocked() const { return false; }
    [[nodiscard]] virtual store::Price PriceFor(int _k) const = 0;
    // Spends one tutorial freebie of the row, when one remains.
    virtual void SpendFreebie() {}
    virtual void Raise(int _k) = 0;
    virtual void ReLoadTab() = 0;
    // Past the cap: x100 disabled, or the bulk group hidden and x10 disabled.
    void RefuseBulk(int _k);
};
