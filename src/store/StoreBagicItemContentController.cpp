/*
 * Drives the rows of the store's item tab. Create sets up the tab and leaves a callback that
 * builds the rows later; Init finds each row's button parts and computes its prices. Load redraws
 * a row from the saved level, while PriceFor, PastLimit, Raise and BuyAble are the overrides
 * through which the shared row code prices, checks and makes a purchase. The prices are cached in
 * the row, so PriceCal has to run again after a level change before PriceFor is right.
 */
#include "store/StoreBagicItemContentController.h"
#include "content/art/Art.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/util/NumberText.h"
#include "hub/DataManager.h"
#include "shell/ShellUi.h"
#include "store/StoreUi.h"

namespace {

DataManager* Hub() { return DataManager::Instance(); }

StoreBagicItemContentType Type(int _i) { return static_cast<StoreBagicItemContentType>(_i); }

constexpr int kRows = 16;

constexpr float kUpperY = storeui::kUpperPriceY, kLowerY = storeui::kLowerPriceY;

} // namespace

StoreBagicItemContent::~StoreBagicItemContent() = default;

void StoreBagicItemContent::Init(StoreBagicItemContentController* _ctrl) {
    // Comes before PriceCal, which looks its prices up by mIdx.
    Bind(_ctrl, storeBagicItemContentType);
    engine::Transform* t = gameObject()->transform();
    for (int i = 0; i < t->childCount() && !mButton; ++i)
        mButton = t->GetChild(i)->gameObject()->GetComponent<engine::Button>();
    if (mButton) {
        engine::Transform* b = mButton->gameObject()->transform();
        // Gives null past the last child, so a button with fewer than four children leaves the
        // remaining references unset.
        auto childOf = [b](int _i) { return _i < b->childCount() ? b->GetChild(_i)->gameObject() : nullptr; };
        if (auto* o = childOf(0)) mButtonText1 = o->GetComponent<engine::Text>();
        if (auto* o = childOf(1)) mButtonText2 = o->GetComponent<engine::Text>();
        if (auto* o = childOf(2)) mButtonImage1 = o->GetComponent<engine::Image>();
        if (auto* o = childOf(3)) mButtonImage2 = o->GetComponent<engine::Image>();
    }
    BindButtons();
    PriceCal();
}

void StoreBagicItemContent::PriceCal() {
    DataManager* hub = Hub();
    // The last argument is the bulk size, where 0 stands for the single purchase; PriceFor turns
    // its own count of 1 into these single prices.
    mUpgradePriceDia = hub->GetItemCalUpgradePrice(Type(mIdx), ItemKind::Dia, 0);
    mUpgradePriceDia10 = hub->GetItemCalUpgradePrice(Type(mIdx), ItemKind::Dia, 10);
    mUpgradePriceDia100 = hub->GetItemCalUpgradePrice(Type(mIdx), ItemKind::Dia, 100);
    mUpgradePriceStone = hub->GetItemCalUpgradePrice(Type(mIdx), ItemKind::Stone, 0);
    mUpgradePriceStone10 = hub->GetItemCalUpgradePrice(Type(mIdx), ItemKind::Stone, 10);
    mUpgradePriceStone100 = hub->GetItemCalUpgradePrice(Type(mIdx), ItemKind::Stone, 100);
}

// Picks the unit text by row number: rows 0 to 2, 8, 9, 13 and 15 take text 51, the other rows up
// to 15 take text 52. A new row needs a case here, or its values end in "NULL".
std::string StoreBagicItemContent::GetNumberUnit() const {
    switch (mIdx) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 10:
    case 11:
    case 12:
    case 14:
        return store::LocalText(52);
    case 0:
    case 1:
    case 2:
    case 8:
    case 9:
    case 13:
    case 15:
        return store::LocalText(51);
    default:
        return "NULL";
    }
}

std::string StoreBagicItemContent::ValueText(int _level) const {
    return engine::NumberText::General(Hub()->GetLegnedItemUpgradeCalData(Type(mIdx), _level)) + GetNumberUnit();
}

bool StoreBagicItemContent::AtEffectLimit() const {
    const auto row = Hub()->GetItemUpgradeData(Type(mIdx));
    // A limit of 0 means the row has none, so only the level cap stops it.
    if (!row || row->limitUpgradeTime == 0) return false;
    // Reached once the value at the saved level is no greater than the limit: with a limit of 5, a
    // value of 5 counts and 6 does not.
    return row->limitUpgradeTime >= Hub()->GetLegnedItemUpgradeCalData(Type(mIdx), SavedLevel());
}

// Turns the price button into a notice: the first price text is reused for local text 14 and moved
// to the middle, and the other three parts are hidden. Load has to undo all of this when the row
// can be bought again.
void StoreBagicItemContent::DisableButton() {
    if (mButton) mButton->interactable = false;
    storeui::SetShown(mButtonText2.get(), false);
    storeui::SetShown(mButtonImage1.get(), false);
    storeui::SetShown(mButtonImage2.get(), false);
    storeui::SetShown(mButtonText1.get(), true);
    if (mButtonText1) mButtonText1->text = store::LocalText(14);
    storeui::SetLocalY(mButtonText1.get(), 0);
}

void StoreBagicItemContent::Load(int _idx) {
    Show();
    // Refreshed first, because the level may have changed since the last draw and the price texts
    // below read the cached values.
    PriceCal();
    const int L = SavedLevel();
    // the automatic rows start at level 0, the others at 1: n levels have been bought
    const int n = _idx <= 2 ? L : L - 1;
    // The pair is the current value and the next one: at saved level 5, row 0 shows the values for
    // 5 and 6, row 3 those for 4 and 5.
    ShowEffect(L, Hub()->GetLocalItemStringData(_idx), ValueText(n), ValueText(n + 1));
    if (AtEffectLimit() || L >= Cap()) {
        DisableButton();
        return;
    }
    // From here on the button is fully reset, since an earlier Load may have left it disabled with
    // hidden and moved parts.
    if (mButton) mButton->interactable = true;
    for (engine::Component* c :
         {static_cast<engine::Component*>(mButtonText1.get()), static_cast<engine::Component*>(mButtonText2.get()),
          static_cast<engine::Component*>(mButtonImage1.get()), static_cast<engine::Component*>(mButtonImage2.get())})
        storeui::SetShown(c, true);
    if (mButtonText1) mButtonText1->text = store::ShortPrice(mUpgradePriceDia);
    if (mButtonText2) mButtonText2->text = store::ShortPrice(mUpgradePriceStone);
    storeui::SetLocalY(mButtonText1.get(), kUpperY);
    storeui::SetLocalY(mButtonImage1.get(), kUpperY);
    storeui::SetLocalY(mButtonText2.get(), kLowerY);
    storeui::SetLocalY(mButtonImage2.get(), kLowerY);
    // A price with one currency moves that line to the middle and hides the other. If both are
    // zero this branch wins, and the dia line stays visible.
    if (mUpgradePriceStone.IsZero()) {
        storeui::SetLocalY(mButtonText1.get(), 0);
        storeui::SetLocalY(mButtonImage1.get(), 0);
        storeui::SetShown(mButtonText2.get(), false);
        storeui::SetShown(mButtonImage2.get(), false);
    } else if (mUpgradePriceDia.IsZero()) {
        storeui::SetLocalY(mButtonText2.get(), 0);
        storeui::SetLocalY(mButtonImage2.get(), 0);
        storeui::SetShown(mButtonText1.get(), false);
        storeui::SetShown(mButtonImage1.get(), false);
    }
}

int StoreBagicItemContent::SavedLevel() const { return Hub()->GetItemUpgradeAmount(Type(mIdx)); }

int StoreBagicItemContent::Cap() const { return Hub()->maxItemUpgradeNum; }

// Tells whether buying _k levels at once is refused. The purchase may land exactly on the cap:
// with a cap of 1000, 990 + 10 passes and 991 + 10 does not.
bool StoreBagicItemContent::PastLimit(int _k) const { return SavedLevel() + _k > Cap() || AtEffectLimit(); }

// Any count other than 10 or 100 gets the single price, which is how BuyAble's 1 works.
store::Price StoreBagicItemContent::PriceFor(int _k) const {
    if (_k == 100) return {{ItemKind::Dia, mUpgradePriceDia100}, {ItemKind::Stone, mUpgradePriceStone100}};
    if (_k == 10) return {{ItemKind::Dia, mUpgradePriceDia10}, {ItemKind::Stone, mUpgradePriceStone10}};
    return {{ItemKind::Dia, mUpgradePriceDia}, {ItemKind::Stone, mUpgradePriceStone}};
}

void StoreBagicItemContent::Raise(int _k) { Hub()->SetItemUpgradeAmount(Type(mIdx), _k, Cap()); }

// True only if one more level fits under the cap, the effect is not at its limit and both
// currencies are held.
bool StoreBagicItemContent::BuyAble() {
    return SavedLevel() < Cap() && !AtEffectLimit() && store::HoldAll(PriceFor(1));
}

// --- the tab ---

StoreBagicItemContentController::~StoreBagicItemContentController() = default;

// Makes the tab under _tabArea and returns its controller. The row callback runs after this
// function has returned, so it captures the controller by value.
StoreBagicItemContentController* StoreBagicItemContentController::Create(engine::GameObject* _tabArea) {
    auto* tab = shellui::MakeRect(_tabArea, "StoreBagicItemTab", {0, 0}, {0, 0});
    auto* ctrl = tab->AddComponent<StoreBagicItemContentController>();
    storeui::MakeTab(tab, "Item", *ctrl);
    // the rows are made when the tab first comes up
    ctrl->MakeRowsOnInit([ctrl](engine::GameObject* _content) {
        const float h = storeui::kLevelRowHeight;
        storeui::MakeRows<StoreBagicItemContent>(
            _content, "ItemRow", kRows, h,
            [&](int i, const std::string& n, engine::GameObject* o, StoreBagicItemContent* row) {
                // Set while the row is being made, because Init passes this number on to Bind.
                row->storeBagicItemContentType = i;
                storeui::RowImage(o, "Icon", 10, 10, 104, 104, content::GlobalUpgradeIcon(i));
                row->MakeEffectTexts(o);
                // the row finds its button and the button's price texts and icons by their order
                storeui::TwoPriceButton(o, n + "Buy", h, ItemKind::Dia, ItemKind::Stone);
                // Added after the price button on purpose: Init takes the first child that carries
                // a Button.
                storeui::BulkButtons(o, n, h, *row);
            });
    });
    return ctrl;
}
