/*
 * Sells up to eight runes for each soldier kind and draws them as a row of slots. A rune can be
 * bought when the kind's stored upgrade level reaches the gate of the next slot, so the count of
 * runes bought picks the slot, its gate and its price. Load caches that price in the row, and
 * ButtonDown and BuyAble work from the cached value, so a row has to be loaded before it is asked.
 * A purchase sets the slot's flag and the count together, then has the tab reload. The controller
 * builds its rows through a callback and moves the tutorial on.
 */
#include "store/StoreRuneStoneContentController.h"
#include <algorithm>
#include "content/art/Art.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "hub/DataManager.h"
#include "save/CharactorInfoData.h"
#include "save/SavePlayerData.h"
#include "shell/ShellUi.h"
#include "shell/SpriteManager.h"
#include "store/StoreUi.h"

namespace {

DataManager* Hub() { return DataManager::Instance(); }

// Looks the kind up under the current GetOrvanta value, so one row index leads to another record
// when that value changes. Callers fetch it afresh and test it for null.
std::shared_ptr<CharactorInfoData> Kind(int _idx) { return Hub()->GetOrvantaCharactorList(_idx, Hub()->GetOrvanta()); }

} // namespace

StoreRuneStoneContent::~StoreRuneStoneContent() = default;

// Gates are compared with the stored upgrade, which counts from 0, while the screen shows one
// more. Slots 0 to 4 give 99, 199, 299, 399 and 499, shown as levels 100 to 500; the last three
// show as 650, 750 and 999. Any other slot gives -1, which callers must read as "no such slot" and
// not as a low gate.
int StoreRuneStoneContent::SlotGate(int _slot) {
    if (_slot >= 0 && _slot <= 4) return 100 * _slot + 99;
    if (_slot == 5) return 649;
    if (_slot == 6) return 749;
    if (_slot == 7) return 998;
    return -1;
}

bool StoreRuneStoneContent::OpenNewRuneStoneAble(int _kind, int _slot) {
    const int gate = SlotGate(_slot);
    auto k = Kind(_kind);
    // Testing the gate first keeps -1 from passing, since any upgrade of 0 or more would be above
    // it. With an upgrade of 199, slot 1 is open and slot 2, with its gate of 299, is not.
    return gate >= 0 && k && k->upgrade >= gate;
}

int StoreRuneStoneContent::RunesBought() const {
    auto k = Kind(mIdx);
    if (!k) return 0;
    // Eight is a valid count and means all are bought. The clamp changes only the returned value:
    // the record keeps what it held, so each later read reports it again.
    if (k->highRuneStoneNum < 0 || k->highRuneStoneNum > kSlots) {
        Hub()->SetLogText("[Error] 룬 개수 범위 밖: " + std::to_string(k->highRuneStoneNum));
        return std::clamp(k->highRuneStoneNum, 0, kSlots);
    }
    return k->highRuneStoneNum;
}

// Picks the price column by the raw count: 0 bought reads runeStoneUpgradePrice1, 7 bought reads
// runeStoneUpgradePrice8. A missing record or table row gives 0. Once eight are bought Load shows
// a fixed label, so the value returned then is not displayed.
int64_t StoreRuneStoneContent::GetPrice() const {
    auto k = Kind(mIdx);
    const auto row = Hub()->GetCharactorUpgradeData(mIdx, Hub()->GetOrvanta());
    if (!k || !row) return 0;
    switch (k->highRuneStoneNum) {
    case 0:
        return row->runeStoneUpgradePrice1;
    case 1:
        return row->runeStoneUpgradePrice2;
    case 2:
        return row->runeStoneUpgradePrice3;
    case 3:
        return row->runeStoneUpgradePrice4;
    case 4:
        return row->runeStoneUpgradePrice5;
    case 5:
        return row->runeStoneUpgradePrice6;
    case 6:
        return row->runeStoneUpgradePrice7;
    case 7:
        return row->runeStoneUpgradePrice8;
    case 8:
        return row->runeStoneUpgradePrice9;
    default:
        return row->runeStoneUpgradePrice10;
    }
}

void StoreRuneStoneContent::Init(StoreRuneStoneContentController* _ctrl, int _idx) {
    mCtrl = _ctrl;
    mIdx = _idx;
    mUpgradePrice = engine::BigInt(GetPrice());
    if (Icon) {
        if (SpriteManager* sprites = Hub()->spriteManager.get()) Icon->sprite = sprites->GetUpgradeIconImg(_idx, false);
    }
}

// Redraws the whole row from the record. The argument is ignored; mIdx, set by Init, decides the
// kind.
void StoreRuneStoneContent::Load(int _idx) {
    (void)_idx;
    Show();
    // Read again on each load because a purchase moves on to the next price column, and because a
    // free purchase leaves 0 in mUpgradePrice.
    mUpgradePrice = engine::BigInt(GetPrice());
    if (Icon) {
        if (SpriteManager* sprites = Hub()->spriteManager.get()) Icon->sprite = sprites->GetUpgradeIconImg(mIdx, false);
    }
    auto k = Kind(mIdx);
    const int upgrade = k ? k->upgrade : 0;
    const int h = RunesBought();
    if (Level) Level->text = store::LocalText(10) + "." + std::to_string(upgrade + 1);
    for (int i = 0; i < static_cast<int>(runeTextList.size()) && i < kSlots; ++i) {
        // Opening depends on the level alone, not on whether the rune is bought. At an upgrade of
        // 250, slots 0 and 1 go to OpenRune, and slot 2 goes to CloseRune with 300 as the level to
        // show.
        if (upgrade < SlotGate(i))
            CloseRune(i, SlotGate(i) + 1);
        else
            OpenRune(i);
    }
    // While runes remain the button stays pressable even if the next slot is closed or the stone
    // is short; ButtonDown does those checks.
    if (h < kSlots) {
        if (mButton) mButton->interactable = true;
        if (btnPriceImg) btnPriceImg->gameObject()->SetActive(true);
        const SavePlayerData* r = Hub()->savePlayerData.get();
        if (mButtonText)
            mButtonText->text = mIdx == 0 && r && r->tutorialFreeRuneCount > 0
                                    ? store::FreeLabel(r->tutorialFreeRuneCount)
                                    : store::ShortPrice(mUpgradePrice);
    } else {
        if (mButton) mButton->interactable = false;
        if (mButtonText) mButtonText->text = store::LocalText(42);
        if (btnPriceImg) btnPriceImg->gameObject()->SetActive(false);
    }
}

// Draws a slot whose level is reached, bought or not. The picture follows the slot's own flag and
// the text follows the count, so ButtonDown has to change both. An unbought slot, or one with no
// sprite in the list, gets the tab's OnSpirte picture.
void StoreRuneStoneContent::OpenRune(int _slot) {
    auto k = Kind(mIdx);
    const int h = RunesBought();
    if (_slot < static_cast<int>(runeImageList.size()) && runeImageList[_slot]) {
        engine::Image* img = runeImageList[_slot].get();
        const bool owned = k && k->runeStone[static_cast<size_t>(_slot)];
        const bool hasSprite = mCtrl && _slot < static_cast<int>(mCtrl->stoneSpriteList.size());
        img->sprite = owned && hasSprite ? mCtrl->stoneSpriteList[_slot] : (mCtrl ? mCtrl->OnSpirte : nullptr);
        Hub()->SetDoColor(img, engine::Color::white(), 0);
    }
    if (_slot < static_cast<int>(runeButtonList.size()) && runeButtonList[_slot])
        runeButtonList[_slot]->interactable = true;
    if (_slot < static_cast<int>(runeTextList.size()) && runeTextList[_slot]) {
        engine::Text* t = runeTextList[_slot].get();
        Hub()->SetDoColor(t, engine::Color::white(), 0);
        // Smaller than the 19 used for a closed slot. Both sizes are set in both methods because
        // the same text object switches between the two states.
        t->fontSize = t->resizeTextMaxSize = 15;
        t->text = _slot < h ? store::LocalText(43 + _slot) : store::LocalText(53);
    }
}

// Draws a slot whose level is not reached, with _level as its text. The next slot to buy stays at
// full brightness and the others are dimmed to 0.35. With one rune bought and an upgrade of 150,
// slot 1 is bright and reads 200, while slots 2 to 7 are dark.
void StoreRuneStoneContent::CloseRune(int _slot, int _level) {
    const float c = _slot == RunesBought() ? 1.0f : 0.35f;
    if (_slot < static_cast<int>(runeImageList.size()) && runeImageList[_slot]) {
        if (mCtrl) runeImageList[_slot]->sprite = mCtrl->OnSpirte;
        Hub()->SetDoColor(runeImageList[_slot].get(), engine::Color(c, c, c, 1), 0);
    }
    if (_slot < static_cast<int>(runeTextList.size()) && runeTextList[_slot]) {
        engine::Text* t = runeTextList[_slot].get();
        Hub()->SetDoColor(t, engine::Color(c, c, c, 1), 0);
        t->fontSize = t->resizeTextMaxSize = 19;
        t->text = store::LocalText(10) + "." + std::to_string(_level);
    }
}

void StoreRuneStoneContent::ButtonDown() {
    auto k = Kind(mIdx);
    if (!k || !k->isMade) return;
    // The raw count is used here, not the clamped one. A count of 8 gets the gate -1 and is
    // refused, so h is within 0 to 7 when it indexes runeStone below.
    const int h = k->highRuneStoneNum;
    // the next slot is not open yet, or all eight are bought (a damaged count opens nothing)
    if (h < 0 || !OpenNewRuneStoneAble(mIdx, h)) return;
    SavePlayerData* r = Hub()->savePlayerData.get();
    // The freebie belongs to kind 0 alone. It sets the cached price to 0, so the purchase still
    // runs through the normal payment call; the next Load puts the real price back.
    if (r && r->tutorialFreeRuneCount > 0 && mIdx == 0) {
        --r->tutorialFreeRuneCount;
        mUpgradePrice = engine::BigInt(0);
    }
    if (Hub()->UseGoldDiaStone(ItemKind::Stone, mUpgradePrice)) {
        k->runeStone[static_cast<size_t>(h)] = true;
        // The count must be raised before the reload, which takes the price, the labels and the
        // next slot from it.
        k->highRuneStoneNum = h + 1;
        if (mCtrl) mCtrl->ReLoadAfterPurchase();
        store::PlayUpgradeSound();
    } else {
        store::OpenShortOfCurrency();
    }
}

// Compares the stone held with the cached price, then applies the same gate as ButtonDown. With
// all eight bought the gate is -1 and the answer is false.
bool StoreRuneStoneContent::BuyAble() {
    auto k = Kind(mIdx);
    return k && Hub()->HaveGoldDiaStone(ItemKind::Stone, mUpgradePrice) && k->highRuneStoneNum >= 0 &&
           OpenNewRuneStoneAble(mIdx, k->highRuneStoneNum);
}

// --- the tab ---

StoreRuneStoneContentController::~StoreRuneStoneContentController() = default;

// Moves the tutorial to step 2 when it is at step 1 or earlier and tutorialNext is set. Clearing
// tutorialNext uses up that signal, and the step test keeps a later opening from pulling the
// tutorial back.
void StoreRuneStoneContentController::OpenTutorial() {
    DataManager* hub = Hub();
    const SavePlayerData* r = hub->savePlayerData.get();
    if (r && !r->tutorialMainRuneStoneStart && r->tutorialMainOrvatnaWindowOpen && hub->tutorialNext &&
        hub->tutoriaCurIdx <= 1) {
        hub->tutoriaCurIdx = 2;
        hub->tutorialNext = false;
    }
}

namespace {

// Every slot's rune picture and the 32 rows of eight slots: made when the tab first comes up.
void MakeRows(StoreRuneStoneContentController& _ctrl, engine::GameObject* _content) {
    // Three pictures are shared by the eight slots: 0, 3 and 6 use number 11, 1, 4 and 7 use 12,
    // and 2 and 5 use 13. The list is appended to, so running this twice would double it.
    for (int i = 0; i < StoreRuneStoneContent::kSlots; ++i)
        _ctrl.stoneSpriteList.push_back(content::AttachSprite(11 + i % 3));
    const float h = storeui::kLevelRowHeight;
    for (int i = 0; i < 32; ++i) {
        const std::string n = "RuneRow" + std::to_string(i);
        engine::GameObject* o = storeui::MakeRow(_content, n, h);
        auto* row = o->AddComponent<StoreRuneStoneContent>();
        row->Icon =
            storeui::RowImage(o, "Icon", 10, 10, 104, 104, content::UiPanel(104, 104, content::PanelStyle::Dark));
        row->Level = storeui::RowText(o, "Level", 126, 4, 200, 32, 24);
        for (int s = 0; s < StoreRuneStoneContent::kSlots; ++s) {
            // A step of 98 leaves a gap of 4 between tiles 94 wide; slot 7 starts at 812 and ends
            // at 906. The picture's offset of 23 centres its 48 in the tile.
            const float x = 126 + s * 98.0f;
            // the slot: a dark tile with the rune's picture and its name or opening level below
            storeui::RowImage(o, "SlotBack" + std::to_string(s), x, 36, 94, 84,
                              content::UiPanel(94, 84, content::PanelStyle::Dark));
            auto* img = storeui::RowImage(o, "Slot" + std::to_string(s), x + 23, 40, 48, 48, _ctrl.OnSpirte);
            auto* b = img->gameObject()->AddComponent<engine::Button>();
            b->interactable = false;
            img->raycastTarget = true;
            // The three lists are filled in step, so one slot number finds the picture, the button
            // and the text.
            row->runeImageList.emplace_back(img);
            row->runeButtonList.emplace_back(b);
            row->runeTextList.emplace_back(storeui::RowText(o, "SlotText" + std::to_string(s), x + 2, 88, 90, 30, 19,
                                                            engine::TextAnchor::MiddleCenter, engine::Color::white()));
        }
        // The call also fills the row's mButtonText and btnPriceImg, which Load later switches
        // between a price and the sold-out label.
        row->mButton =
            storeui::RowBuyButton(row, o, n + "Buy", h, ItemKind::Stone, row->mButtonText, &row->btnPriceImg);
    }
}

} // namespace

StoreRuneStoneContentController* StoreRuneStoneContentController::Create(engine::GameObject* _tabArea) {
    auto* tab = shellui::MakeRect(_tabArea, "StoreRuneStoneTab", {0, 0}, {0, 0});
    auto* ctrl = tab->AddComponent<StoreRuneStoneContentController>();
    storeui::MakeTab(tab, "RuneStone", *ctrl);
    // Set before the row builder is registered, because MakeRows gives this sprite to each slot
    // picture.
    ctrl->OnSpirte = content::UiPanel(52, 52, content::PanelStyle::Inner);
    ctrl->MakeRowsOnInit([ctrl](engine::GameObject* _content) { MakeRows(*ctrl, _content); });
    return ctrl;
}
