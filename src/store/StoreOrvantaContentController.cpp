/*
 * Runs the tab of era upgrades: Create sets up the tab and leaves a recipe for its ten rows, and
 * each row then prices, shows and raises one upgrade. The row index picks everything, from the
 * hub's upgrade type to the currency, number format and lock rule. Levels are read from the hub
 * through SavedLevel and written back through Raise, so Load must run again to show a change.
 */
#include "store/StoreOrvantaContentController.h"
#include <cmath>
#include <cstdio>
#include "content/art/Art.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"
#include "shell/ShellUi.h"
#include "store/StoreUi.h"

namespace {

DataManager* Hub() { return DataManager::Instance(); }

StoreOrvantaContentType Type(int _i) { return static_cast<StoreOrvantaContentType>(_i); }

constexpr int kRows = 10;

} // namespace

StoreOrvantaContent::~StoreOrvantaContent() = default;

// The button icon, the price and BuyAble all ask here, so a row shows the same currency it
// charges.
ItemKind StoreOrvantaContent::Currency(int _type) { return _type >= 3 && _type <= 6 ? ItemKind::Stone : ItemKind::Dia; }

// Hands out the address of the counter inside the player record, so a write through it changes the
// record itself; null also while there is no record.
int32_t* StoreOrvantaContent::FreeCount() const {
    SavePlayerData* r = Hub()->savePlayerData.get();
    if (!r) return nullptr;
    if (mIdx == 0) return &r->tutorialFreeMaxCharactorCount;
    if (mIdx == 1) return &r->tutorialFreeBarrackCount;
    return nullptr;
}

// storeOrvantaContentType must be set before this runs, since Bind takes the row's index from it;
// Create sets it as it makes the row.
void StoreOrvantaContent::Init(StoreOrvantaContentController* _ctrl) {
    Bind(_ctrl, storeOrvantaContentType);
    PriceCal();
    if (mButtonPriceImg && _ctrl)
        mButtonPriceImg->sprite = Currency(mIdx) == ItemKind::Stone ? _ctrl->stoneImg : _ctrl->diaImg;
}

engine::BigInt StoreOrvantaContent::PriceOf(int _add) const {
    return Hub()->GetOrvantaCalUpgradePrice(Type(mIdx), Currency(mIdx), _add);
}

std::string StoreOrvantaContent::GetNumberUnit() const {
    if (mIdx <= 1) return Hub()->NumberWordGap() + store::LocalText(70);
    if (mIdx == 2) return store::LocalText(51);
    return store::LocalText(52);
}

// Rows 0 and 1 print whole numbers, the rest two decimals: 12.5 in row 3 becomes 12.50, followed
// by the unit.
std::string StoreOrvantaContent::ValueText(int _level) const {
    const float v = Hub()->GetOrvantaUpgradeCalData(Type(mIdx), _level);
    char buf[48];
    if (mIdx <= 1)
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
    else
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf + GetNumberUnit();
}

// _idx and mIdx must agree: icon and wording follow _idx, while level, price and lock follow mIdx.
void StoreOrvantaContent::Load(int _idx) {
    Show();
    PriceCal();
    if (iconImg) iconImg->sprite = content::EraUpgradeIcon(Hub()->GetOrvanta(), _idx);
    const int L = SavedLevel();
    // Rows 0 to 2 pass the stored level plus one, so 0 goes out as 1; the two value texts compare
    // the stored level with the next.
    ShowEffect(_idx <= 2 ? L + 1 : L, Hub()->GetLocalOrvantaStringData(_idx), ValueText(L), ValueText(L + 1));
    ShowBuyButton(mButtonPriceImg.get());
    // rows 4 to 6 open once the row above has grown far enough; once open they stay open
    if (lockImg && !mlockOff) {
        // Both tables are indexed by mIdx - 4. The test is strict: row 5 needs more than 23 from
        // row 4, so 23 keeps it locked and 24 opens it.
        static const int kNeed[] = {8, 23, 48};
        static const int kShown[] = {10, 25, 50};
        if (mIdx >= 4 && mIdx <= 6) {
            const int above = static_cast<int>(Hub()->GetOrvantaUpgradeAmount(Type(mIdx - 1)));
            if (above > kNeed[mIdx - 4]) {
                lockImg->gameObject()->SetActive(false);
                mlockOff = true;
            } else {
                lockImg->gameObject()->SetActive(true);
                if (lockText)
                    lockText->text = Hub()->GetLocalOrvantaStringData(mIdx - 1).word1 + " " + store::LocalText(120) +
                                     " " + std::to_string(kShown[mIdx - 4]) + store::LocalText(121) + ".";
            }
        } else {
            lockImg->gameObject()->SetActive(false);
        }
    }
}

int StoreOrvantaContent::SavedLevel() const { return static_cast<int>(Hub()->GetOrvantaUpgradeAmount(Type(mIdx))); }

// A missing data row gives a cap of 0, which makes BuyAble false from level 0 up.
int StoreOrvantaContent::Cap() const {
    const auto row = Hub()->GetOrvantaUpgradeData(mIdx);
    return row ? row->maxLv : 0;
}

// Reads the overlay itself, so the lock that Load last showed is the one that counts; a row
// without an overlay is not locked.
bool StoreOrvantaContent::IsLocked() const { return lockImg && lockImg->gameObject()->activeSelf(); }

void StoreOrvantaContent::Raise(int _k) { Hub()->SetOrvantaUpgradeAmount(Type(mIdx), _k, Cap()); }

bool StoreOrvantaContent::BuyAble() {
    return SavedLevel() < Cap() && Hub()->HaveGoldDiaStone(Currency(mIdx), mUpgradePrice) && mButton &&
           mButton->interactable;
}

// --- the tab ---

StoreOrvantaContentController::~StoreOrvantaContentController() = default;

void StoreOrvantaContentController::OpenTutorial() {
    const SavePlayerData* r = Hub()->savePlayerData.get();
    if (r && r->tutorialMainUpgrade && !r->tutorialMainOrvatna) store::ClearTutorialStep(0);
}

StoreOrvantaContentController* StoreOrvantaContentController::Create(engine::GameObject* _tabArea) {
    auto* tab = shellui::MakeRect(_tabArea, "StoreOrvantaTab", {0, 0}, {0, 0});
    auto* ctrl = tab->AddComponent<StoreOrvantaContentController>();
    storeui::MakeTab(tab, "Orvanta", *ctrl);
    ctrl->diaImg = content::CurrencyIcon(ItemKind::Dia);
    ctrl->stoneImg = content::CurrencyIcon(ItemKind::Stone);
    // the rows are made when the tab first comes up
    ctrl->MakeRowsOnInit([ctrl](engine::GameObject* _content) {
        const float h = storeui::kLevelRowHeight;
        storeui::MakeRows<StoreOrvantaContent>(
            _content, "OrvantaRow", kRows, h,
            [&](int i, const std::string& n, engine::GameObject* o, StoreOrvantaContent* row) {
                row->storeOrvantaContentType = i;
                row->iconImg = storeui::RowImage(o, "Icon", 10, 10, 104, 104, nullptr);
                row->MakeEffectTexts(o);
                engine::Text* label = nullptr;
                engine::Image* icon = nullptr;
                row->mButton = storeui::BuyButton(o, n + "Buy", h, StoreOrvantaContent::Currency(i), &label, &icon);
                row->mButtonText = label;
                row->mButtonPriceImg = icon;
                storeui::BulkButtons(o, n, h, *row);
                // Binding happens once and skips null buttons, so it must come after the buttons
                // are made.
                row->BindButtons();
                // Same range as the lock test in Load, which would hide an overlay given to a row
                // outside it.
                if (i >= 4 && i <= 6) {
                    // the lock covers the whole row and takes its touches
                    auto* lock =
                        shellui::MakeRect(o, "Lock", {0, 0}, {storeui::kRowWidth, h})->AddComponent<engine::Image>();
                    lock->color = engine::Color(0.08f, 0.06f, 0.05f, 0.78f);
                    row->lockImg = lock;
                    row->lockText =
                        shellui::MakeText(lock->gameObject(), "LockText", {0, 0}, {storeui::kRowWidth - 80, h - 20}, "",
                                          28, engine::TextAnchor::MiddleCenter, engine::Color::white());
                }
            });
    });
    return ctrl;
}
