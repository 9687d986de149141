/*
 * Gives the pack tabs their common parts and fills the dia and stone tabs. Amounts start from a
 * base table and are grown by the player's progress, read from the save at each call. A row
 * switches between two looks, Load for sale and Clear for sold out. A press on a paying row adds
 * the currency and then calls UpdateUI, while row 0 goes through FreeVideo and pays in its
 * callback. The builders at the end create the widgets and store them in the header and row fields
 * that the drawing code writes to.
 */
#include "store/StoreInAppContent.h"
#include "content/art/Art.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "hub/DataManager.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"
#include "shell/HeadsUpDisplay.h"
#include "shell/ShellUi.h"
#include "store/StoreCommon.h"
#include "store/StoreUi.h"

namespace {

DataManager* Hub() { return DataManager::Instance(); }

std::string Bold(const engine::BigInt& _amount) { return " <b>" + store::ShortPrice(_amount) + "</b> "; }

} // namespace

namespace store {

engine::BigInt PackGrowth(const engine::BigInt& _base, const PackGrowthRate& _rate) {
    DataManager* hub = Hub();
    const SavePlayerData* r = hub->savePlayerData.get();
    engine::BigInt x = _base;
    // Gives null for a missing save, a short list or an empty entry, and the code below takes null
    // as no progress in that era.
    auto era = [r](Orvanta _o) -> const OrvantaInfoData* {
        const size_t i = static_cast<size_t>(_o);
        return r && i < r->orvantaList.size() ? r->orvantaList[i].get() : nullptr;
    };
    // Each era works on the result of the one before, so the growth compounds from Stone to
    // Modern.
    for (Orvanta o : {Orvanta::Stone, Orvanta::MiddleAges, Orvanta::Modern}) {
        const OrvantaInfoData* e = era(o);
        // One step for every five stages passed: stages 1 to 5 give 0, stage 6 gives 1, stage 11
        // gives 2. The test above 1 also keeps a stage of 0 from entering the sum.
        const int n = e && e->stageFirstNum > 1 ? (e->stageFirstNum - 1) / 5 : 0;
        // What the helper returns is added to x, not put in its place.
        x = x + hub->GetmultipleNumBigFloat(x, engine::BigInt(_rate.r), engine::BigInt(100), n);
    }
    if (const OrvantaInfoData* e = era(Orvanta::Stone); e && e->isUpgrade)
        x = x * engine::BigInt(_rate.f1Num) / engine::BigInt(_rate.f1Den);
    if (const OrvantaInfoData* e = era(Orvanta::MiddleAges); e && e->isUpgrade)
        x = x * engine::BigInt(_rate.f2Num) / engine::BigInt(_rate.f2Den);
    return x;
}

engine::BigInt PackBase(const std::vector<int64_t>& _table, int _idx) {
    // The negative case must be caught before the cast, which would turn it into a huge index.
    if (_idx < 0 || _idx >= static_cast<int>(_table.size())) return engine::BigInt(0);
    return engine::BigInt(_table[static_cast<size_t>(_idx)]);
}

void PackHeader::Draw() const {
    DataManager* hub = Hub();
    if (personText) {
        int count = 0, capacity = 0;
        // During the income stage the strip counts workers against their maximum; in other stages
        // it counts the current era's soldiers against theirs.
        if (hub->GetStageType() == StageCurrent::PlayIncome) {
            auto era = hub->GetOrvantaCurData();
            count = era ? era->incomeWorkmanLevel : 0;
            capacity = hub->GetIncomeWorkManMax();
        } else {
            count = hub->GetHaveCharactor(hub->GetOrvanta());
            capacity = hub->GetMaxCharactor();
        }
        personText->text = DataManager::AddingCommaToNumber(count) + " / " + DataManager::AddingCommaToNumber(capacity);
    }
    // Points at the fields instead of copying them, so one loop can skip the texts that are not
    // set.
    const std::pair<const engine::Ref<engine::Text>*, ItemKind> balances[] = {
        {&coinText, ItemKind::Coin}, {&diaText, ItemKind::Dia}, {&stoneText, ItemKind::Stone}};
    for (const auto& [text, kind] : balances)
        if (*text) (*text)->text = ShortPrice(hub->GetGoldDiaStone(kind));
    // The main display is refreshed together with the strip, so both show the same balances.
    RefreshHud();
}

} // namespace store

// --- a pack row ---

StoreInAppRow::~StoreInAppRow() = default;

void StoreInAppRow::Init(StoreTabController* _ctrl, int _idx) {
    mCtrl = _ctrl;
    // Must be set before SetText, which picks titles and amounts by it.
    mIdx = _idx;
    SetText();
}

void StoreInAppRow::SetLabelFont(bool _soldOut) {
    const HeadsUpDisplay* ui = Hub()->uiManager.get();
    if (!buyBtnText || !ui) return;
    // The bamin font is used only for a sold-out label in Korean or English; every other case
    // takes the bagic font.
    const bool bamin =
        _soldOut && (Hub()->phoneLanguage == PhoneLanguage::Korea || Hub()->phoneLanguage == PhoneLanguage::English);
    const std::string& font = bamin ? ui->baminFont : ui->bagicFont;
    // An empty key leaves the label's present font in place.
    if (!font.empty()) buyBtnText->fontKey = font;
}

// Undoes the button state and mark set by Clear, but not the label: after a Clear, the text needs
// SetText and the font SetLabelFont.
void StoreInAppRow::Load() {
    Show();
    if (buyBtn) {
        buyBtn->interactable = true;
        if (engine::Image* img = buyBtn->image()) img->raycastTarget = true;
    }
    if (soldOutImg) soldOutImg->gameObject()->SetActive(false);
}

void StoreInAppRow::Clear() {
    Show();
    if (buyBtn) {
        buyBtn->interactable = false;
        // The image stops taking pointer hits as well, which Load turns back on.
        if (engine::Image* img = buyBtn->image()) img->raycastTarget = false;
    }
    if (soldOutImg) soldOutImg->gameObject()->SetActive(true);
    if (buyBtnText) buyBtnText->text = store::LocalText(184);
    // Follows the change of text, as the sold-out word may need a different font from the price.
    SetLabelFont(true);
}

// Call it after the reward is added, since the reload reads the balances. A row without a
// controller still refreshes the main display and plays the sound.
void StoreInAppRow::UpdateUI() {
    if (mCtrl) mCtrl->ReLoadAfterPurchase();
    store::RefreshHud();
    store::PlayUpgradeSound();
}

// --- dia and stone packs ---

namespace {

// Index 0 is the free row, 1 to 5 the packs. The bonuses rise from 10 to 50 percent of the base in
// both currencies: 200 on 2000 dia in row 1, 57500 on 115000 in row 5.
const std::vector<int64_t> kDia = {10, 2000, 7500, 17500, 37500, 115000};
const std::vector<int64_t> kDiaBonus = {0, 200, 1500, 5250, 15000, 57500};
const std::vector<int64_t> kStone = {2, 200, 750, 1750, 3750, 11500};
const std::vector<int64_t> kStoneBonus = {0, 20, 150, 525, 1500, 5750};

// The free row grows slower and gains less from the era upgrades.
constexpr store::PackGrowthRate kFreeRate{15, 125, 100, 225, 100};

engine::BigInt CurrencyPack(const std::vector<int64_t>& _table, int _idx) {
    // Base and bonus of a row go through the same rate, so their proportion holds apart from
    // rounding.
    return store::PackGrowth(store::PackBase(_table, _idx), _idx == 0 ? kFreeRate : store::kPackRate);
}

} // namespace

StoreInAppCurrencyContent::~StoreInAppCurrencyContent() = default;

// Shared by both currencies: the title key, caption, amount and bonus come from the derived row.
void StoreInAppCurrencyContent::SetText() {
    if (itemName) itemName->text = Hub()->GetInAppDataStringData(TitleKey()).word;
    const std::string unit = store::LocalText(70);
    const std::string head = store::LocalText(CaptionKey()) + Bold(Amount()) + unit;
    if (mIdx == 0) {
        if (itemExplain) itemExplain->text = head + "\r\n" + store::LocalText(186) + "!";
        if (buyBtnText) buyBtnText->text = store::LocalText(186);
    } else {
        if (itemExplain) itemExplain->text = head + "\r\n+\r\n" + store::LocalText(188) + Bold(Bonus()) + unit;
        // the button shows what the pack pays in all
        if (buyBtnText) buyBtnText->text = store::ShortPrice(Amount() + Bonus());
    }
}

void StoreInAppCurrencyContent::Load() {
    StoreInAppRow::Load();
    // The free row is left out and keeps the font it has.
    if (mIdx >= 1) SetLabelFont(false);
}

void StoreInAppCurrencyContent::ButtonDown() {
    if (mIdx == 0) {
        // The row may be gone when the video ends, so the callback tests its Ref first.
        engine::Ref<StoreInAppCurrencyContent> self(this);
        store::FreeVideo(*this, FreeCount(), [self] {
            if (self) self->GetFreeItem();
        });
        return;
    }
    if (mIdx < 1 || mIdx > 5) return;
    // Growth is worked out again at the press, so the payment follows the progress of that moment
    // even if the label was written earlier.
    Hub()->AddGoldDiaStone(Currency(), Amount() + Bonus());
    UpdateUI();
}

void StoreInAppCurrencyContent::GetFreeItem() {
    // No bonus is added, as the tables hold 0 for the free row.
    Hub()->AddGoldDiaStone(Currency(), Amount());
    UpdateUI();
}

StoreInApp1Content::~StoreInApp1Content() = default;
engine::BigInt StoreInApp1Content::GetPriceDia() const { return CurrencyPack(kDia, mIdx); }
engine::BigInt StoreInApp1Content::GetPriceDiaBonus() const { return CurrencyPack(kDiaBonus, mIdx); }
// Dia and stone have separate counters, so free videos taken in one tab do not use up those of the
// other.
int32_t SavePlayerData::*StoreInApp1Content::FreeCount() const { return &SavePlayerData::freeItemInAppDiaCount; }

StoreInApp2Content::~StoreInApp2Content() = default;
engine::BigInt StoreInApp2Content::GetPriceStone() const { return CurrencyPack(kStone, mIdx); }
engine::BigInt StoreInApp2Content::GetPriceStoneBonus() const { return CurrencyPack(kStoneBonus, mIdx); }
int32_t SavePlayerData::*StoreInApp2Content::FreeCount() const { return &SavePlayerData::freeItemInAppStoneCount; }

// --- building ---

namespace storeui {

// The controller must already sit on its tab object, which is taken from it here. Returns the
// scrolled content to which the rows are added.
engine::GameObject* MakePackTab(engine::GameObject* _tabArea, const std::string& _name, StoreTabController& _ctrl,
                                store::PackHeader& _header) {
    engine::GameObject* tab = _ctrl.gameObject();
    const TabParts parts = MakeTab(tab, _name, _ctrl);
    (void)_tabArea;
    // the header strip scrolls with the rows: soldiers and the three balances
    engine::GameObject* strip = shellui::MakeRect(parts.content, _name + "Header", {0, 0}, {kRowWidth, 44});
    auto* rt = strip->GetComponent<engine::RectTransform>();
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    // With the pivot at the top, position 0 hangs the strip from the content's upper edge.
    rt->pivot = {0.5f, 1};
    strip->AddComponent<engine::Image>()->sprite =
        content::UiPanel(static_cast<int>(kRowWidth), 44, content::PanelStyle::Dark);
    // Pairs each icon with the address of the header field that is to receive its text, so the
    // loop can fill all four.
    struct Cell {
        engine::SpritePtr icon;
        engine::Ref<engine::Text>* text;
    } cells[] = {{content::UnitIcon(Orvanta::Stone, 0), &_header.personText},
                 {content::CurrencyIcon(ItemKind::Coin), &_header.coinText},
                 {content::CurrencyIcon(ItemKind::Dia), &_header.diaText},
                 {content::CurrencyIcon(ItemKind::Stone), &_header.stoneText}};
    for (int i = 0; i < 4; ++i) {
        // The cells start at 16, 298, 580 and 862; each text begins 44 further right, leaving a
        // gap of 8 after the icon.
        const float x = 16 + i * 282.0f;
        RowImage(strip, _name + "HeaderIcon" + std::to_string(i), x, 4, 36, 36, cells[i].icon);
        engine::Text* t = RowText(strip, _name + "HeaderText" + std::to_string(i), x + 44, 4, 220, 36, 24,
                                  engine::TextAnchor::MiddleLeft, engine::Color::white());
        // Long balances shrink from size 24 down to 12 to stay within the 220 wide cell.
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = 12;
        t->resizeTextMaxSize = 24;
        *cells[i].text = t;
    }
    return parts.content;
}

PackRowParts PackRow(engine::GameObject* _content, const std::string& _name, StoreInAppRow& _row,
                     engine::SpritePtr _icon, float _height) {
    engine::GameObject* o = _row.gameObject();
    (void)_content;
    // Centred in the row's height: a row of 150 puts the 104 high icon 23 from the top.
    engine::Image* icon = RowImage(o, "Icon", 10, (_height - 104) / 2, 104, 104, std::move(_icon));
    _row.itemName = RowText(o, "Name", 126, 6, 600, 34, 26);
    // Starts under the title and leaves 6 free at the bottom; a row of 150 gives it a height of
    // 104.
    engine::Text* explain = RowText(o, "Explain", 126, 40, 780, _height - 46, 20, engine::TextAnchor::UpperLeft);
    explain->resizeTextForBestFit = true;
    explain->resizeTextMinSize = 11;
    explain->resizeTextMaxSize = 20;
    _row.itemExplain = explain;
    engine::Text* label = nullptr;
    const float w = 200, h = 88;
    // Placed 10 in from the right edge. The label is created empty and handed back through the
    // last argument, for SetText or Clear to fill.
    engine::Button* b =
        RowButton(o, _name + "Buy", kRowWidth - 10 - w, (_height - h) / 2, w, h, content::UiColor::Green, "", &label);
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 14;
    label->resizeTextMaxSize = 28;
    label->fontSize = 28;
    _row.buyBtn = b;
    _row.buyBtnText = label;
    // the sold-out mark: the row dimmed, the button reads "sold out"
    engine::Image* mark = RowImage(o, "SoldOut", 0, 0, kRowWidth, _height, nullptr);
    mark->color = engine::Color(0, 0, 0, 0.35f);
    mark->gameObject()->SetActive(false);
    _row.soldOutImg = mark;
    engine::Ref<StoreInAppRow> ref(&_row);
    // Calls through the base class, so each kind of row runs its own ButtonDown.
    b->onClick.AddListener([ref] {
        if (ref) ref->ButtonDown();
    });
    return {o, icon};
}

} // namespace storeui

StoreInApp1ContentController::~StoreInApp1ContentController() = default;
StoreInApp1ContentController* StoreInApp1ContentController::Create(engine::GameObject* _tabArea) {
    // Six rows, one for each entry of the dia tables: the free row and five packs.
    return storeui::CreatePackTab<StoreInApp1ContentController, StoreInApp1Content>(
        _tabArea, "InApp1", 6, storeui::kPackRowHeight, [](int) { return content::CurrencyIcon(ItemKind::Dia); });
}

StoreInApp2ContentController::~StoreInApp2ContentController() = default;
StoreInApp2ContentController* StoreInApp2ContentController::Create(engine::GameObject* _tabArea) {
    // Six rows here too, matching the stone tables.
    return storeui::CreatePackTab<StoreInApp2ContentController, StoreInApp2Content>(
        _tabArea, "InApp2", 6, storeui::kPackRowHeight, [](int) { return content::CurrencyIcon(ItemKind::Stone); });
}
