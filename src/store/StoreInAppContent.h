#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "engine/bignum/BigInt.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "store/StoreRow.h"
#include "shell/ShellUi.h"
#include "store/StoreTabController.h"
#include "store/StoreUi.h"

class SavePlayerData;

namespace store {

// The amount rule of every pack: the base grows by r per cent once per five stages reached in each era (at
// least doubling per era), then by f1 once the first era's upgrade is earned and by f2 once the second's is.
struct PackGrowthRate {
    int r = 25;
    int f1Num = 25, f1Den = 10;
    int f2Num = 45, f2Den = 10;
};
inline constexpr PackGrowthRate kPackRate{};
engine::BigInt PackGrowth(const engine::BigInt& _base, const PackGrowthRate& _rate = kPackRate);
// Base amount of row _idx from a table; 0 outside it.
engine::BigInt PackBase(const std::vector<int64_t>& _table, int _idx);

// The header of a pack tab: soldiers (workers in the income scene) with their capacity and the three balances.
struct PackHeader {
    engine::Ref<engine::Text> personText, coinText, diaText, stoneText;
    void Draw() const;
};

} // namespace store

// One row of a pack tab: a title, a description with its amounts (written once, when the tab comes up), one
// button and a sold-out mark. Pack rows light no badge.
class StoreInAppRow : public StoreRow {
public:
    ~StoreInAppRow() override;
    engine::Ref<engine::Image> soldOutImg;
    engine::Ref<engine::Text> itemName;
    engine::Ref<engine::Text> itemExplain;
    engine::Ref<engine::Button> buyBtn;
    engine::Ref<engine::Text> buyBtnText;
    engine::Ref<StoreTabController> mCtrl;

    void Init(StoreTabController* _ctrl, int _idx);
    virtual void SetText() = 0;
    // Open for pressing: the button works and the sold-out mark hides.
    virtual void Load();
    // Sold out: the button neither works nor catches touches, the mark shows and the label reads "sold out"
    // (a pack row never hides, so this is not the row's hiding).
    void Clear();
    virtual void ButtonDown() = 0;
    bool BuyAble() override { return false; }
    // After a payment: the tab's rows and header, the heads-up display, the upgrade sound.
    void UpdateUI();

protected:
    void SetLabelFont(bool _soldOut);
};

// A pack tab: six (or five, or ten) rows under the tab's header; it does not grow with the window.
template <class Row> class StoreInAppTab : public StoreTab<Row> {
public:
    store::PackHeader header;
    void ReLoad() override {
        for (int i = 0; i < static_cast<int>(this->list.size()); ++i)
            if (this->list[i]) LoadRow(*this->list[i], i);
        header.Draw();
        this->FitContent();
    }

protected:
    virtual void LoadRow(Row& _row, int /*_index*/) { _row.Load(); }
    void InitRow(Row& _row, int _index) override { _row.Init(this, _index); }
    bool AnyRowBuyAble() override { return false; }
};

// The dia packs (InApp1) and the stone packs (InApp2): row 0 pays a little by video, ten times per save;
// rows 1 to 5 pay their amount and bonus at once.
class StoreInAppCurrencyContent : public StoreInAppRow {
public:
    ~StoreInAppCurrencyContent() override;
    void SetText() override;
    void Load() override;
    void ButtonDown() override;
    void GetFreeItem();

protected:
    [[nodiscard]] virtual ItemKind Currency() const = 0;
    [[nodiscard]] virtual int TitleKey() const = 0;
    [[nodiscard]] virtual int CaptionKey() const = 0;
    // The saved count of the free row's videos.
    [[nodiscard]] virtual int32_t SavePlayerData::*FreeCount() const = 0;
    [[nodiscard]] virtual engine::BigInt Amount() const = 0;
    [[nodiscard]] virtual engine::BigInt Bonus() const = 0;
};

class StoreInApp1Content : public StoreInAppCurrencyContent {
public:
    ~StoreInApp1Content() override;
    [[nodiscard]] engine::BigInt GetPriceDia() const;
    [[nodiscard]] engine::BigInt GetPriceDiaBonus() const;

protected:
    ItemKind Currency() const override { return ItemKind::Dia; }
    int TitleKey() const override { return mIdx + 22; }
    int CaptionKey() const override { return 97; }
    int32_t SavePlayerData::*FreeCount() const override;
    engine::BigInt Amount() const override { return GetPriceDia(); }
    engine::BigInt Bonus() const override { return GetPriceDiaBonus(); }
};

class StoreInApp2Content : public StoreInAppCurrencyContent {
public:
    ~StoreInApp2Content() override;
    [[nodiscard]] engine::BigInt GetPriceStone() const;
    [[nodiscard]] engine::BigInt GetPriceStoneBonus() const;

protected:
    ItemKind Currency() const override { return ItemKind::Stone; }
    int TitleKey() const override { return mIdx + 28; }
    int CaptionKey() const override { return 99; }
    int32_t SavePlayerData::*FreeCount() const override;
    engine::BigInt Amount() const override { return GetPriceStone(); }
    engine::BigInt Bonus() const override { return GetPriceStoneBonus(); }
};

class StoreInApp1ContentController : public StoreInAppTab<StoreInApp1Content> {
public:
    ~StoreInApp1ContentController() override;
    static StoreInApp1ContentController* Create(engine::GameObject* _tabArea);
};

class StoreInApp2ContentController : public StoreInAppTab<StoreInApp2Content> {
public:
    ~StoreInApp2ContentController() override;
    static StoreInApp2ContentController* Create(engine::GameObject* _tabArea);
};

namespace storeui {

// What a pack tab's rows are built with.
struct PackRowParts {
    engine::GameObject* row = nullptr;
    engine::Image* icon = nullptr;
};
constexpr float kPackRowHeight = 124;
// Builds a pack tab on its controller's object with the header strip; returns the content for the rows.
engine::GameObject* MakePackTab(engine::GameObject* _tabArea, const std::string& _name, StoreTabController& _ctrl,
                                store::PackHeader& _header);
// One pack row under _content: icon, title, description, button and sold-out mark.
PackRowParts PackRow(engine::GameObject* _content, const std::string& _name, StoreInAppRow& _row,
                     engine::SpritePtr _icon, float _height = kPackRowHeight);

// A pack tab under the tab area with _rows rows of type Row, row i showing the picture _icon(i).
template <class Ctrl, class Row, class Icon>
Ctrl* CreatePackTab(engine::GameObject* _tabArea, const std::string& _name, int _rows, float _height, Icon&& _icon) {
    auto* tab = shellui::MakeRect(_tabArea, "Store" + _name + "Tab", {0, 0}, {0, 0});
    auto* ctrl = tab->template AddComponent<Ctrl>();
    engine::GameObject* content = MakePackTab(_tabArea, _name, *ctrl, ctrl->header);
    for (int i = 0; i < _rows; ++i) {
        const std::string n = _name + "Row" + std::to_string(i);
        engine::GameObject* o = MakeRow(content, n, _height);
        PackRow(content, n, *o->template AddComponent<Row>(), _icon(i), _height);
    }
    return ctrl;
}

} // namespace storeui
