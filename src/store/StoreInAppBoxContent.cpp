/*
 * Fills three tabs of the store: random boxes, item sets and packages. A row works out its amounts
 * from its index whenever they are asked for, by passing a base table entry through
 * store::PackGrowth, so its text and its payout come from the same getters. A press pays into the
 * hub first and then calls UpdateUI, which reloads the tab and refreshes the balances. Box row 0
 * and all the package rows are kept in the sold-out state by Clear, whichever way they are loaded.
 */
#include "store/StoreInAppBoxContent.h"
#include "content/art/Art.h"
#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "save/SKillItemInfoData.h"
#include "save/SavePlayerData.h"
#include "shell/ShellUi.h"
#include "store/StoreCommon.h"
#include "store/StoreUi.h"

namespace {

DataManager* Hub() { return DataManager::Instance(); }

// The spaces around the tags let callers join it to words without adding their own.
std::string Bold(const engine::BigInt& _amount) { return " <b>" + store::ShortPrice(_amount) + "</b> "; }

// A chest picture for the boxes and packages, in the colour of what it holds.
// One picture a colour, painted when its tab is first shown.
engine::SpritePtr Chest(const std::string& _key, engine::Color _body) {
    // The name identifies the picture, so one key must go with one colour. Name and colour are
    // captured by value because the painting may run after this function has returned.
    const std::string name = "Store/" + _key;
    return content::LazyPicture(name, 104, 104, [name, _body] {
        engine::Painter p(104, 104);
        const engine::Color gold(0.95f, 0.76f, 0.25f, 1), dark(0.25f, 0.16f, 0.1f, 1);
        // Later shapes cover earlier ones: body, lid, outlines, then the gold band with its lock
        // on top.
        p.FillRoundedRect(10, 40, 84, 54, 8, _body);
        p.FillRoundedRect(6, 24, 92, 26, 10, _body);
        p.OutlineRect(10, 40, 84, 54, 8, 3, dark);
        p.OutlineRect(6, 24, 92, 26, 10, 3, dark);
        p.FillRect(46, 24, 12, 70, gold);
        p.FillRoundedRect(42, 44, 20, 18, 4, gold);
        p.FillCircle(52, 53, 3, dark);
        return p.ToSprite(name);
    });
}

// Indexed by row, with 0 standing in for the limited package. Minimum plus ten steps gives the
// maximum, which has to be kept when a number changes: row 1 is 7500 + 10 * 500 = 12500, row 4 is
// 2250 + 10 * 275 = 5000.
const std::vector<int64_t> kBoxMin = {0, 7500, 22500, 750, 2250};
const std::vector<int64_t> kBoxPer = {0, 500, 2750, 50, 275};
const std::vector<int64_t> kBoxMax = {0, 12500, 50000, 1250, 5000};

const std::vector<int64_t> kSetCoin = {0, 10000, 35000, 85000, 255000};

// One entry for each of the ten package rows, in row order; both tables must stay the same length.
const std::vector<int64_t> kPackageDia = {500, 1000, 3500, 3500, 5000, 6000, 8500, 12500, 12500, 12500};
const std::vector<int64_t> kPackageStone = {50, 120, 350, 350, 500, 600, 850, 1200, 1200, 1200};

engine::BigInt Grown(const std::vector<int64_t>& _table, int _idx, bool _inRange) {
    // A row outside the range gives 0 without the save being read at all.
    return _inRange ? store::PackGrowth(store::PackBase(_table, _idx)) : engine::BigInt(0);
}

} // namespace

// --- random boxes ---

StoreInApp3Content::~StoreInApp3Content() = default;

engine::BigInt StoreInApp3Content::GetRewardMin() const { return Grown(kBoxMin, mIdx, mIdx >= 1 && mIdx <= 4); }
engine::BigInt StoreInApp3Content::GetRewardPer() const { return Grown(kBoxPer, mIdx, mIdx >= 1 && mIdx <= 4); }
engine::BigInt StoreInApp3Content::GetRewardMax() const { return Grown(kBoxMax, mIdx, mIdx >= 1 && mIdx <= 4); }

engine::BigInt StoreInApp3Content::RewardFor(int _k) const {
    // Minimum and step are grown separately and then combined. Before growth, draw 4 in row 1
    // gives 7500 + 4 * 500 = 9500.
    return GetRewardMin() + GetRewardPer() * engine::BigInt(_k);
}

// Rows 1 and 2 hold dia, rows 3 and 4 stone. Row 0 answers Dia too, but its amounts are 0 and its
// press pays nothing.
ItemKind StoreInApp3Content::Currency() const { return mIdx <= 2 ? ItemKind::Dia : ItemKind::Stone; }

void StoreInApp3Content::SetText() {
    // The five titles use keys 1 to 5.
    if (itemName) itemName->text = Hub()->GetInAppDataStringData(mIdx + 1).word;
    if (!itemExplain) return;
    if (mIdx == 0) {
        itemExplain->text = store::LocalText(193);
        // Row 0 sets no button label here, as Clear writes the sold-out label.
        return;
    }
    const std::string unit = store::LocalText(70);
    const std::string lowest = store::ShortPrice(GetRewardMin());
    itemExplain->text = store::LocalText(190) + Bold(GetRewardMin()) + unit + " \r\n" + store::LocalText(191) +
                        Bold(GetRewardMax()) + unit + " \r\n\r\n<size=20>" +
                        store::LocalText(Currency() == ItemKind::Dia ? 97 : 99) + " " + store::LocalText(192) +
                        "\r\n</size><size=17><b>" + lowest + "</b></size><size=20>" + store::LocalText(189) + "</size>";
    // the button: the lowest amount the box pays, and more
    if (buyBtnText) buyBtnText->text = lowest + "+";
}

void StoreInApp3Content::Load() {
    StoreInAppRow::Load();
    // Clear may have switched the label to the sold-out font, which the base Load does not undo.
    SetLabelFont(false);
}

void StoreInApp3Content::ButtonDown() {
    // Only rows 1 to 4 pay; a press on another one just shows it as sold out again.
    if (mIdx < 1 || mIdx > 4) {
        Clear();
        return;
    }
    // The upper end is excluded, so the draw is one of eleven equally spaced steps, 0 to 10.
    const int k = engine::Random::Range(0, 11);
    Hub()->AddGoldDiaStone(Currency(), RewardFor(k));
    // Comes after the payment, so the reloaded tab shows the new balance.
    UpdateUI();
}

void StoreInApp3ContentController::LoadRow(StoreInApp3Content& _row, int _index) {
    if (_index == 0)
        _row.Clear();
    else
        _row.Load();
}

StoreInApp3ContentController::~StoreInApp3ContentController() = default;

// --- item sets ---

StoreInApp4Content::~StoreInApp4Content() = default;

int StoreInApp4Content::GetPriceItem() const {
    // The count of each of the six items, so row 2 pays 25 of each, 150 in all. The free row has 0
    // here because GetFreeItem hands out its single items itself.
    static constexpr int kCount[] = {0, 10, 25, 50, 100};
    return mIdx >= 1 && mIdx <= 4 ? kCount[mIdx] : 0;
}

engine::BigInt StoreInApp4Content::GetPriceCoin() const { return Grown(kSetCoin, mIdx, mIdx >= 1 && mIdx <= 4); }

void StoreInApp4Content::SetText() {
    // The five titles use keys 34 to 38.
    if (itemName) itemName->text = Hub()->GetInAppDataStringData(mIdx + 34).word;
    if (mIdx == 0) {
        if (itemExplain) itemExplain->text = store::LocalText(204);
        if (buyBtnText) buyBtnText->text = store::LocalText(186);
        return;
    }
    const std::string unit = store::LocalText(70);
    if (itemExplain)
        itemExplain->text = store::LocalText(205) + " <b>" + DataManager::AddingCommaToNumber(GetPriceItem()) +
                            "</b> " + unit + "\r\n+\r\n" + store::LocalText(188) + " " + store::LocalText(98) +
                            "\r\n<b>" + store::ShortPrice(GetPriceCoin()) + "</b> " + unit;
    // Shows the count of each item, not the total over the six kinds.
    if (buyBtnText) buyBtnText->text = "x" + DataManager::AddingCommaToNumber(GetPriceItem());
}

void StoreInApp4Content::ButtonDown() {
    if (mIdx == 0) {
        // The callback may run after the row is gone, so it holds a Ref and tests it before use.
        engine::Ref<StoreInApp4Content> self(this);
        // The counter is passed as a member pointer, which lets FreeVideo work on this tab's own
        // count in the save. The reward itself is given only in the callback.
        store::FreeVideo(*this, &SavePlayerData::freeItemInAppSkillCount, [self] {
            if (self) self->GetFreeItem();
        });
        return;
    }
    if (mIdx < 1 || mIdx > 4) return;
    // an item that would pass its cap keeps its count; the others and the coins are still paid
    for (UseItemKind k : kItems)
        Hub()->AddItem(k, GetPriceItem());
    Hub()->AddGoldDiaStone(ItemKind::Coin, GetPriceCoin());
    UpdateUI();
}

void StoreInApp4Content::GetFreeItem() {
    // an item at its cap keeps its count; the others are still paid
    for (UseItemKind k : kItems)
        Hub()->AddItem(k, 1);
    UpdateUI();
}

StoreInApp4ContentController::~StoreInApp4ContentController() = default;

// --- packages ---

StoreInAppHitContent::~StoreInAppHitContent() = default;

// The range flag can be true for any row because PackBase does its own bounds check and gives a
// base of 0 outside the table.
engine::BigInt StoreInAppHitContent::GetPriceDia() const { return Grown(kPackageDia, mIdx, true); }
engine::BigInt StoreInAppHitContent::GetPriceStone() const { return Grown(kPackageStone, mIdx, true); }

void StoreInAppHitContent::SetText() {
    if (itemName) itemName->text = Hub()->GetInAppDataStringData(mIdx + 11).word;
    const std::string unit = store::LocalText(70);
    if (itemExplain)
        itemExplain->text = store::LocalText(97) + Bold(GetPriceDia()) + unit + "\r\n" + store::LocalText(99) +
                            Bold(GetPriceStone()) + unit + "\r\n" + "\r\n<color=red>" + store::LocalText(194 + mIdx) +
                            "</color>";
}

// Skips the base Load on purpose: that would enable the button and hide the sold-out mark.
void StoreInAppHitContent::Load() { Clear(); }

// Clears the row directly, so the tab's reload gives the same state as a call to Load.
void StoreInAppHitContentController::LoadRow(StoreInAppHitContent& _row, int /*_index*/) { _row.Clear(); }

StoreInAppHitContentController::~StoreInAppHitContentController() = default;

// --- building ---

StoreInApp3ContentController* StoreInApp3ContentController::Create(engine::GameObject* _tabArea) {
    return storeui::CreatePackTab<StoreInApp3ContentController, StoreInApp3Content>(
        _tabArea, "InApp3", 5, 150, [](int _i) {
            // The split follows Currency(): rows 1 and 2 share the blue dia chest, rows 3 and 4
            // the grey stone one.
            if (_i == 0) return Chest("BoxLimited", engine::Color(0.55f, 0.3f, 0.7f, 1));
            return _i <= 2 ? Chest("BoxDia", engine::Color(0.3f, 0.6f, 0.9f, 1))
                           : Chest("BoxStone", engine::Color(0.55f, 0.55f, 0.6f, 1));
        });
}

StoreInApp4ContentController* StoreInApp4ContentController::Create(engine::GameObject* _tabArea) {
    // The five rows show the icons of the first five items; the modulo keeps the index inside the
    // list of six.
    return storeui::CreatePackTab<StoreInApp4ContentController, StoreInApp4Content>(
        _tabArea, "InApp4", 5, storeui::kPackRowHeight,
        [](int _i) { return content::SkillItemIcon(static_cast<int>(StoreInApp4Content::kItems[_i % 6])); });
}

StoreInAppHitContentController* StoreInAppHitContentController::Create(engine::GameObject* _tabArea) {
    // Ten rows, matching the length of the two package tables.
    return storeui::CreatePackTab<StoreInAppHitContentController, StoreInAppHitContent>(
        _tabArea, "InAppHit", 10, storeui::kPackRowHeight,
        [](int) { return Chest("Package", engine::Color(0.85f, 0.35f, 0.3f, 1)); });
}
