#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include "engine/bignum/BigInt.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "save/CharactorInfoData.h"
#include "store/StoreRow.h"
#include "store/StoreTabController.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine

// The texts of a row that shows an effect: its level, its title and explanation, and the effect now and next.
struct StoreEffectTexts {
    engine::Ref<engine::Text> level;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> explain;
    engine::Ref<engine::Text> LeftNum;
    engine::Ref<engine::Text> RightNum;

    // The five texts at their places in a level row.
    void MakeEffectTexts(engine::GameObject* _row);
    // "Lv." + the shown level, the two words, and "now" / "  next".
    void ShowEffect(int _shownLevel, const LocalStringTwoData::Attribute& _words, const std::string& _now,
                    const std::string& _next);
};

// A level row paid in one currency: the prices of 1, 10 and 100 levels (each one price evaluated that many
// levels ahead), all 0 while the row's tutorial freebies last.
class StoreOneCurrencyContent : public StoreLevelContent {
public:
    ~StoreOneCurrencyContent() override;
    engine::BigInt mUpgradePrice;
    engine::BigInt mUpgradePrice10;
    engine::BigInt mUpgradePrice100;

    void PriceCal() override;

protected:
    [[nodiscard]] virtual ItemKind PriceKind() const = 0;
    // The price of the next level seen _add levels ahead (0 for one level).
    [[nodiscard]] virtual engine::BigInt PriceOf(int _add) const = 0;
    // The saved tutorial free count of the row; null when the row has none.
    [[nodiscard]] virtual int32_t* FreeCount() const { return nullptr; }
    [[nodiscard]] int FreebiesLeft() const;
    store::Price PriceFor(int _k) const override;
    void SpendFreebie() override;
    // The buy button: below the cap the price (or the freebies left) with the price icon, at the cap the max
    // text without it. False at the cap.
    bool ShowBuyButton(engine::Image* _priceImg);
};

// A level row bound to its tab: the tab redraws every row after a purchase. The tab and the row's index are
// set together, before the row reads either (its prices do).
template <class Ctrl, class Base = StoreLevelContent> class StoreLevelRow : public Base {
public:
    engine::Ref<Ctrl> mCtrl;

protected:
    void Bind(Ctrl* _ctrl, int _idx) {
        mCtrl = _ctrl;
        this->mIdx = _idx;
    }
    void ReLoadTab() override {
        if (mCtrl) mCtrl->ReLoadAfterPurchase();
    }
};

// A tab whose rows are initialised with the tab (and their index, where the row takes one) and load by their
// position.
template <class Ctrl, class Row> class StoreLevelTab : public StoreTab<Row> {
public:
    void ReLoad() override {
        for (int i = 0; i < static_cast<int>(this->list.size()); ++i)
            if (this->list[i]) this->list[i]->Load(i);
        this->FitContent();
    }

protected:
    void InitRow(Row& _row, int _index) override {
        Ctrl* self = static_cast<Ctrl*>(this);
        if constexpr (requires { _row.Init(self); })
            _row.Init(self);
        else
            _row.Init(self, _index);
    }
};

// A tab with one row per soldier kind of the current era: rows past the era's kinds stay uninitialised and
// hidden, kinds not made yet are hidden (the first of them may show a row of its own), and only made kinds
// count for the badge.
template <class Ctrl, class Row> class StoreKindTab : public StoreLevelTab<Ctrl, Row> {
public:
    void ReLoad() override {
        const int n = KindRows();
        bool firstUnmade = true;
        for (int i = 0; i < static_cast<int>(this->list.size()); ++i) {
            Row* row = this->list[i].get();
            if (!row) continue;
            auto k = i < n ? Kind(i) : nullptr;
            if (k && k->isMade) {
                row->Load(i);
            } else if (k && firstUnmade) {
                firstUnmade = false;
                if (!LoadFirstUnmade(*row, i)) row->Clear();
            } else {
                row->Clear();
            }
        }
        this->FitContent();
    }

protected:
    [[nodiscard]] static std::shared_ptr<CharactorInfoData> Kind(int _idx) {
        DataManager* hub = DataManager::Instance();
        return hub->GetOrvantaCharactorList(_idx, hub->GetOrvanta());
    }
    [[nodiscard]] static int KindCount() {
        DataManager* hub = DataManager::Instance();
        return hub->GetOrvantaCharactorNum(hub->GetOrvanta());
    }
    // Rows that stand for a kind of the current era.
    [[nodiscard]] int KindRows() const { return std::min(static_cast<int>(this->list.size()), KindCount()); }
    // The first kind of the era not made yet; false leaves its row hidden.
    virtual bool LoadFirstUnmade(Row& _row, int _index) {
        (void)_row;
        (void)_index;
        return false;
    }
    void InitRow(Row& _row, int _index) override {
        if (_index < KindCount()) StoreLevelTab<Ctrl, Row>::InitRow(_row, _index);
    }
    bool AnyRowBuyAble() override {
        const int n = KindRows();
        for (int i = 0; i < n; ++i) {
            auto k = Kind(i);
            if (k && k->isMade && this->list[i] && this->list[i]->BuyAble()) return true;
        }
        return false;
    }
};
