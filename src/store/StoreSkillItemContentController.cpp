/*
 * Sells twelve kinds of battle item and lets the player put them into sockets. Prices come from
 * table data, upgrade values in the save record and two completion flags; PriceCal caches them in
 * the row, and the button states and purchases read that cache. Two of the kinds are not sold but
 * given for a video. Equipping writes the item number into a socket and sets the item's
 * currentUsing flag, and a press on a filled socket undoes both. Purchases and socket changes end
 * in a reload through the controller, which redraws rows and sockets from the record.
 */
#include "store/StoreSkillItemContentController.h"
#include <algorithm>
#include "content/art/Art.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "hub/DataManager.h"
#include "save/OrvantaInfoData.h"
#include "save/SKillItemInfoData.h"
#include "save/SavePlayerData.h"
#include "save/SocketSKillItemInfoData.h"
#include "shell/LocalText.h"
#include "shell/ShellUi.h"
#include "store/StoreUi.h"

namespace {

DataManager* Hub() { return DataManager::Instance(); }
// The hub keeps ownership; this is a borrowed pointer that may be null. Callers fetch it again on
// each use and do not store it.
SavePlayerData* Record() { return Hub()->savePlayerData.get(); }

// The number of rows and of item sprites. Create relies on the two being equal, since row i takes
// sprite i.
constexpr int kItems = 12;
constexpr int kFire = static_cast<int>(UseItemKind::Fire);
constexpr int kHypnosis = static_cast<int>(UseItemKind::Hypnosis);
constexpr int kSheild = static_cast<int>(UseItemKind::Sheild);
constexpr int kSheildPotion = static_cast<int>(UseItemKind::SheildPotion);

// Gives null for a missing record or a number outside the list, -1 included, so callers need just
// one null test. An empty entry in the list also comes back as null.
std::shared_ptr<SKillItemInfoData> Item(int _kind) {
    SavePlayerData* r = Record();
    if (!r || _kind < 0 || _kind >= static_cast<int>(r->itemUseList.size())) return nullptr;
    return r->itemUseList[static_cast<size_t>(_kind)];
}

// A missing record, a short list or an empty entry counts as not complete. Only the upper bound is
// tested, so _era must not be negative; PriceCal passes 0 and 1.
bool EraComplete(int _era) {
    SavePlayerData* r = Record();
    if (!r || _era >= static_cast<int>(r->orvantaList.size()) || !r->orvantaList[static_cast<size_t>(_era)])
        return false;
    return r->orvantaList[static_cast<size_t>(_era)]->isUpgrade;
}

} // namespace

StoreSkillItemContent::~StoreSkillItemContent() = default;

// mIdx has to be set before PriceCal, which uses it to find the table row and the upgrade value.
void StoreSkillItemContent::Init(int _idx, StoreSkillItemContentController* _ctrl) {
    mIdx = _idx;
    mCtrl = _ctrl;
    PriceCal();
}

// Picks the upgrade value that drives the price. Kinds 0 to 2 share one value and kinds 3 and 4
// share another, so one upgrade moves the price of the whole group. The fallback of 1 makes
// PriceCal pass 0 growth steps.
int StoreSkillItemContent::GetUpgradeAmount() const {
    const SavePlayerData* r = Record();
    if (!r) return 1;
    switch (mIdx) {
    case 0:
    case 1:
    case 2:
        return r->charactorBattlPotionDistUp;
    case 3:
    case 4:
        return r->charactorBattleSheildTimeUp;
    case 5:
        return r->charactorBattlePowerUpTimeUp;
    case 6:
        return r->charactorBattleDeathBallPowerUp;
    case 7:
        return r->charactorBattleDeathBallFluxPowerUp;
    case 8:
        return r->charactorBattleFirePowerUp;
    case 9:
        return r->charactorBattleIceTimeUp;
    case 10:
        return r->charactorBattleStormPowerUp;
    case 11:
        return r->charactorBattleHypnosisTimeUp;
    default:
        Hub()->SetLogText("슬롯 아이템 업그레이드 수치 에러");
        return 1;
    }
}

// Works out the price of one item. The dia part is set to 0, and the other part starts from the
// table's base and grows with the upgrade value. Despite its name, mUpgradePriceStone is paid in
// coin: ButtonDown, BuyAble and the bulk check all pair it with ItemKind::Coin. With no table row
// both parts are 0.
void StoreSkillItemContent::PriceCal() {
    mUpgradePriceDia = engine::BigInt(0);
    const auto row = Hub()->GetSlotItemData(mIdx);
    if (!row) {
        mUpgradePriceStone = engine::BigInt(0);
        return;
    }
    const int m = rules::RateMultiplier(row->upgradeDia, 100);
    // Upgrade values count from 1, so 1 is subtracted to get the number of growth steps: a value
    // of 1 passes 0 and a value of 4 passes 3. The rate is given as m over 100.
    engine::BigInt base = Hub()->GetmultipleNumBigFloat(engine::BigInt(row->bagicDia), engine::BigInt(m),
                                                        engine::BigInt(100), GetUpgradeAmount() - 1);
    // The two factors multiply. A price of 50 becomes 150 with the first flag set and 900 with
    // both.
    if (EraComplete(0)) base *= engine::BigInt(3);
    if (EraComplete(1)) base *= engine::BigInt(6);
    mUpgradePriceStone = base;
}

int StoreSkillItemContent::Owned() const {
    auto it = Item(mIdx);
    return it ? it->num : 0;
}

// The sum is made in long long so that a large count plus _num can't overflow an int. Landing
// exactly on kItemCap is allowed.
bool StoreSkillItemContent::WouldPassCap(int _num) const { return static_cast<long long>(Owned()) + _num > kItemCap; }

// These two kinds are given for a video, so the price, the bulk buttons and the normal purchase
// path are all bypassed for them.
bool StoreSkillItemContent::IsAdsItem() const { return mIdx == kFire || mIdx == kHypnosis; }

// Redraws the row from the record. The price is worked out first because the labels and the choice
// of visible price lines depend on it.
void StoreSkillItemContent::Load() {
    Show();
    PriceCal();
    const auto words = Hub()->GetLocalSkillItemStringData(mIdx);
    if (title) title->text = words.word1;
    if (explain) explain->text = words.word2;
    if (skillImg && mCtrl) skillImg->sprite = mCtrl->ItemSprite(mIdx);
    if (num)
        num->text =
            store::LocalText(68) + " : " + std::to_string(Owned()) + Hub()->NumberWordGap() + store::LocalText(70);
    const SavePlayerData* r = Record();
    // The freebie label goes on both price lines, since the layout further down decides which of
    // them stays visible.
    if (mIdx == kSheild && r && r->tutorialFreeSheildCount > 0) {
        if (buttonBuyText1) buttonBuyText1->text = store::FreeLabel(r->tutorialFreeSheildCount);
        if (buttonBuyText2) buttonBuyText2->text = store::FreeLabel(r->tutorialFreeSheildCount);
    } else {
        if (buttonBuyText1) buttonBuyText1->text = store::ShortPrice(mUpgradePriceDia);
        if (buttonBuyText2) buttonBuyText2->text = store::ShortPrice(mUpgradePriceStone);
    }
    // The equip button takes its look from the item's currentUsing flag, not from the sockets, so
    // code that changes a socket must change the flag as well.
    auto it = Item(mIdx);
    if (mCtrl && equipBtnImg) {
        const bool using_ = it && it->currentUsing;
        equipBtnImg->sprite = using_ ? mCtrl->buttonbackgroundSelectImg : mCtrl->buttonbackgroundBagicImg;
        if (equipBtn) {
            equipBtn->spriteState.pressedSprite =
                using_ ? mCtrl->buttonbackgroundSelectPressImg : mCtrl->buttonbackgroundBagicPressImg;
            // The disabled look is tied to the pressed one and must be set after it, as both
            // change with the equipped state.
            equipBtn->spriteState.disabledSprite = equipBtn->spriteState.pressedSprite;
        }
        if (equipBtnText) equipBtnText->text = store::LocalText(using_ ? 56 : 62);
    }
    // Both price lines are first shown and put back in their places, because an earlier load may
    // have hidden or centred them. The cases below then change only what differs.
    for (engine::Component* c :
         {static_cast<engine::Component*>(buttonBuyText1.get()), static_cast<engine::Component*>(buttonBuyText2.get()),
          static_cast<engine::Component*>(buttonBuyImage1.get()),
          static_cast<engine::Component*>(buttonBuyImage2.get())})
        storeui::SetShown(c, true);
    storeui::SetLocalY(buttonBuyText1.get(), storeui::kUpperPriceY);
    storeui::SetLocalY(buttonBuyImage1.get(), storeui::kUpperPriceY);
    storeui::SetLocalY(buttonBuyText2.get(), storeui::kLowerPriceY);
    storeui::SetLocalY(buttonBuyImage2.get(), storeui::kLowerPriceY);
    // Video items keep just the first line, centred, with a text and icon that replace the price
    // written above. The early return keeps the zero-price rule below from hiding that line.
    if (IsAdsItem()) {
        storeui::SetLocalY(buttonBuyText1.get(), 0);
        storeui::SetLocalY(buttonBuyImage1.get(), 0);
        storeui::SetShown(buttonBuyText2.get(), false);
        storeui::SetShown(buttonBuyImage2.get(), false);
        if (buttonBuyText1) buttonBuyText1->text = " " + store::LocalText(186);
        if (buttonBuyImage1 && mCtrl) buttonBuyImage1->sprite = mCtrl->FreeIconImg;
        return;
    }
    // a price of 0 hides with its icon and the other takes the centre (the dia price always is 0)
    if (mUpgradePriceDia.IsZero()) {
        storeui::SetShown(buttonBuyText1.get(), false);
        storeui::SetShown(buttonBuyImage1.get(), false);
        storeui::SetLocalY(buttonBuyText2.get(), 0);
        storeui::SetLocalY(buttonBuyImage2.get(), 0);
    } else if (mUpgradePriceStone.IsZero()) {
        storeui::SetShown(buttonBuyText2.get(), false);
        storeui::SetShown(buttonBuyImage2.get(), false);
        storeui::SetLocalY(buttonBuyText1.get(), 0);
        storeui::SetLocalY(buttonBuyImage1.get(), 0);
    }
}

// Buys _num items. The order matters: the cap and the currency are checked before anything
// changes, then the payment is made, the items are added, and the screen is redrawn last so that
// it shows the new count.
void StoreSkillItemContent::ButtonDown(int _num) {
    if (IsAdsItem()) {
        VideoButtonDown();
        return;
    }
    // nothing is paid for items the count could not take
    if (WouldPassCap(_num)) return;
    SavePlayerData* r = Record();
    engine::BigInt dia = mUpgradePriceDia, coin = mUpgradePriceStone;
    // Only the shield kind has freebies. The flag is taken once, before the count is lowered, so
    // that the price and the spending agree on whether this purchase is free.
    const bool free = mIdx == kSheild && r && r->tutorialFreeSheildCount > 0;
    if (free) {
        dia = coin = engine::BigInt(0);
    } else if (_num == 10 || _num == 100) {
        // The cached price is for one item, and copies are multiplied so that it stays so. At 50
        // coins each, ten cost 500; a purchase of 1 uses the price unchanged.
        dia *= engine::BigInt(_num);
        coin *= engine::BigInt(_num);
    }
    const store::Price price = {{ItemKind::Dia, dia}, {ItemKind::Coin, coin}};
    // Both currencies are checked together before either is taken, so a shortage in one never
    // costs the player the other.
    if (!store::HoldAll(price)) {
        store::OpenShortOfCurrency();
        return;
    }
    // Spent only after the check above, so a refused purchase keeps the freebie.
    if (free) --r->tutorialFreeSheildCount;
    store::SpendAll(price);
    Hub()->AddItem(static_cast<UseItemKind>(mIdx), _num);
    PriceCal();
    CountPurchase();
    UpdateUI();
}

void StoreSkillItemContent::VideoButtonDown() {
    // a full count would waste the video and the free use
    if (WouldPassCap(1)) return;
    // The callback may run after the row is gone, so it holds a Ref and tests it instead of using
    // a bare this.
    engine::Ref<StoreSkillItemContent> self(this);
    // Each video item has its own counter in the save record, passed as a pointer to member so
    // that one helper can serve both.
    store::FreeVideo(*this, mIdx == kFire ? &SavePlayerData::freeItemSkill1Count : &SavePlayerData::freeItemSkill2Count,
                     [self] {
                         if (self) self->GetFreeItem();
                     });
}

// Gives the single item that VideoButtonDown checked against the cap. It leaves the price alone
// and does not call CountPurchase, so videos don't add to the run that brings up the bulk buttons.
void StoreSkillItemContent::GetFreeItem() {
    Hub()->AddItem(static_cast<UseItemKind>(mIdx), 1);
    UpdateUI();
}

// The common end of a paid purchase and a video reward. It runs after the item count has changed,
// because the reload reads that count.
void StoreSkillItemContent::UpdateUI() {
    if (mCtrl) mCtrl->ReLoadAfterPurchase();
    store::RefreshHud();
    store::PlayUpgradeSound();
}

// Applies the same cap and total price as ButtonDown, so an enabled bulk button stands for a
// purchase that would go through. At 50 coins each, the x100 button needs 5000 coins and room for
// 100 more. Video items return false and their buttons are left untouched.
bool StoreSkillItemContent::SetViewButton10_And100(int _num) {
    if (IsAdsItem()) return false;
    const bool able =
        !WouldPassCap(_num) && store::HoldAll({{ItemKind::Dia, mUpgradePriceDia * engine::BigInt(_num)},
                                               {ItemKind::Coin, mUpgradePriceStone * engine::BigInt(_num)}});
    if (engine::Button* b = BulkButton(_num)) b->interactable = able;
    return able;
}

// Asks whether one item is affordable at the price cached by the last PriceCal. The item cap is
// not part of the answer.
bool StoreSkillItemContent::BuyAble() {
    return store::HoldAll({{ItemKind::Dia, mUpgradePriceDia}, {ItemKind::Coin, mUpgradePriceStone}});
}

// Puts the item into the first free socket. The sockets are searched twice: the first pass looks
// for a reason to refuse, and the second writes. One pass could fill an early empty socket before
// meeting a conflict in a later one.
void StoreSkillItemContent::ButtonDownSkillEquip() {
    SavePlayerData* r = Record();
    if (!r) return;
    if (!r->tutorialMainItem && r->tutorialMainOrvatna) store::ClearTutorialStep(2);
    for (const auto& s : r->socketItemSkillList) {
        if (!s) continue;
        // The shield and the shield potion exclude each other, whichever was equipped first. The
        // player is told and nothing changes.
        if ((s->skillNum == kSheild && mIdx == kSheildPotion) || (s->skillNum == kSheildPotion && mIdx == kSheild)) {
            store::OpenShieldConflict();
            return;
        }
        // The item is already in a usable socket, so a second press does nothing and one item
        // can't fill two sockets.
        if (s->isUseAble && s->skillNum == mIdx) return;
    }
    for (const auto& s : r->socketItemSkillList) {
        // A skillNum of -1 marks an empty socket. If no usable socket is empty the loop ends
        // without a change and the item stays unequipped.
        if (!s || !s->isUseAble || s->skillNum != -1) continue;
        s->skillNum = mIdx;
        // The flag repeats what the socket says so that the item's row can draw its equip button
        // without searching the sockets.
        if (auto it = Item(mIdx)) it->currentUsing = true;
        if (mCtrl) mCtrl->ReLoadAfterPurchase();
        return;
    }
}

// --- sockets ---

SkillSocketStoreBtn::~SkillSocketStoreBtn() = default;

// _idx is the position in the save record's socket list, which Load and ButtonDown use to find
// their data.
void SkillSocketStoreBtn::Init(int _idx, StoreSkillItemContentController* _ctrl) {
    mIdx = _idx;
    mCtrl = _ctrl;
}

// Draws one of three states: a socket that can't be used is grey, a usable empty one is white with
// the blank picture, and a filled one shows its item. A missing record or entry is drawn as not
// usable.
void SkillSocketStoreBtn::Load() {
    const SavePlayerData* r = Record();
    std::shared_ptr<SocketSKillItemInfoData> s;
    if (r && mIdx < static_cast<int>(r->socketItemSkillList.size()))
        s = r->socketItemSkillList[static_cast<size_t>(mIdx)];
    const std::string label = store::LocalText(58) + " " + std::to_string(mIdx);
    // Testing for -1 here also keeps an empty socket away from ItemSprite, which would log it as
    // out of range and show item 0.
    if (!s || !s->isUseAble || s->skillNum == -1) {
        if (mainImg && mCtrl) mainImg->sprite = mCtrl->skillSpriteBagic;
        if (mainImg) mainImg->color = s && s->isUseAble ? engine::Color::white() : engine::Color(0.4f, 0.4f, 0.4f, 1);
        if (btnText) btnText->text = label;
        // Pressing a socket only removes its item, so one without an item to show has nothing to
        // press for.
        if (button) button->interactable = false;
        return;
    }
    if (mainImg) {
        if (mCtrl) mainImg->sprite = mCtrl->ItemSprite(s->skillNum);
        mainImg->color = engine::Color::white();
    }
    if (btnText) btnText->text = store::LocalText(61);
    if (button) button->interactable = true;
}

// Takes the item out of the socket. An empty socket, a missing entry or a missing record is
// ignored.
void SkillSocketStoreBtn::ButtonDown() {
    SavePlayerData* r = Record();
    if (!r || mIdx >= static_cast<int>(r->socketItemSkillList.size())) return;
    auto& s = r->socketItemSkillList[static_cast<size_t>(mIdx)];
    if (!s || s->skillNum == -1) return;
    // The flag is cleared first, because the item number needed to find it is lost once the socket
    // is set to -1.
    if (auto it = Item(s->skillNum)) it->currentUsing = false;
    s->skillNum = -1;
    if (mCtrl) mCtrl->ReLoadAfterPurchase();
}

// --- the tab ---

StoreSkillItemContentController::~StoreSkillItemContentController() = default;

// An out-of-range number is logged and moved to the nearest sprite, so a damaged record still
// draws something: with twelve sprites, 15 gives the picture of item 11. Only an empty list gives
// null.
engine::SpritePtr StoreSkillItemContentController::ItemSprite(int _kind) const {
    if (skillSpriteBtnList.empty()) return nullptr;
    const int last = static_cast<int>(skillSpriteBtnList.size()) - 1;
    if (_kind < 0 || _kind > last) {
        Hub()->SetLogText("[Error] 소켓 아이템 번호 범위 밖: " + std::to_string(_kind));
        _kind = std::clamp(_kind, 0, last);
    }
    return skillSpriteBtnList[static_cast<size_t>(_kind)];
}

// The base class collects the item rows and the loop numbers the sockets. A socket's place in
// skillSocektList becomes its place in the save record, so the order of that list must not change.
void StoreSkillItemContentController::CollectRows() {
    StoreTab<StoreSkillItemContent>::CollectRows();
    for (int i = 0; i < static_cast<int>(skillSocektList.size()); ++i)
        if (skillSocektList[i]) skillSocektList[i]->Init(i, this);
}

void StoreSkillItemContentController::InitRow(StoreSkillItemContent& _row, int _index) {
    _row.Init(_index, this);
    _row.BindButtons();
}

// Sockets are reloaded along with the rows because equipping changes both: the row's button and
// the socket's picture. The content is fitted last, after the rows have been loaded.
void StoreSkillItemContentController::ReLoad() {
    for (const auto& row : list)
        if (row) row->Load();
    for (const auto& s : skillSocektList)
        if (s) s->Load();
    FitContent();
}

// Uses the same two flags as ButtonDownSkillEquip: opening the tab clears step 0, and pressing
// equip clears step 2.
void StoreSkillItemContentController::OpenTutorial() {
    const SavePlayerData* r = Record();
    if (r && !r->tutorialMainItem && r->tutorialMainOrvatna) store::ClearTutorialStep(0);
}

StoreSkillItemContentController* StoreSkillItemContentController::Create(engine::GameObject* _tabArea) {
    auto* tab = shellui::MakeRect(_tabArea, "StoreSkillItemTab", {0, 0}, {0, 0});
    auto* ctrl = tab->AddComponent<StoreSkillItemContentController>();
    const storeui::TabParts parts = storeui::MakeTab(tab, "SkillItem", *ctrl);
    // The sprites must be loaded before the rows are built, since each row takes its icon from
    // this list by index.
    for (int i = 0; i < kItems; ++i)
        ctrl->skillSpriteBtnList.push_back(content::SkillItemIcon(i));
    ctrl->skillSpriteBagic = content::UiPanel(80, 80, content::PanelStyle::Inner);
    ctrl->buttonbackgroundBagicImg = content::UiButton(150, 64, content::UiColor::Blue);
    ctrl->buttonbackgroundBagicPressImg = content::UiButton(150, 64, content::UiColor::Blue, content::UiState::Pressed);
    ctrl->buttonbackgroundSelectImg = content::UiButton(150, 64, content::UiColor::Orange);
    ctrl->buttonbackgroundSelectPressImg =
        content::UiButton(150, 64, content::UiColor::Orange, content::UiState::Pressed);
    ctrl->FreeIconImg = content::UiSprite("badge_dot");
    const float h = storeui::kLevelRowHeight;
    for (int i = 0; i < kItems; ++i) {
        const std::string n = "SkillRow" + std::to_string(i);
        engine::GameObject* o = storeui::MakeRow(parts.content, n, h);
        auto* row = o->AddComponent<StoreSkillItemContent>();
        row->skillImg = storeui::RowImage(o, "Icon", 10, 10, 104, 104, ctrl->skillSpriteBtnList[i]);
        row->title = storeui::RowText(o, "Title", 126, 6, 250, 36, 26);
        row->num = storeui::RowText(o, "Num", 380, 6, 130, 36, 20, engine::TextAnchor::MiddleRight);
        row->explain = storeui::RowText(o, "Explain", 126, 44, 384, 74, 20, engine::TextAnchor::UpperLeft);
        engine::Text* equipLabel = nullptr;
        // Made with an empty label; Load writes the text and swaps the picture according to
        // whether the item is equipped.
        row->equipBtn = storeui::RowButton(o, n + "Equip", 520, 30, 150, 64, content::UiColor::Blue, "", &equipLabel);
        row->equipBtnImg = row->equipBtn->image();
        row->equipBtnText = equipLabel;
        engine::Ref<StoreSkillItemContent> ref(row);
        row->equipBtn->onClick.AddListener([ref] {
            if (ref) ref->ButtonDownSkillEquip();
        });
        engine::Button* buy = storeui::TwoPriceButton(o, n + "Buy", h, ItemKind::Dia, ItemKind::Coin);
        engine::Transform* bt = buy->gameObject()->transform();
        row->mButton = buy;
        // The children are taken by position: two texts, then two pictures. This depends on the
        // order in which TwoPriceButton creates them, and the first of each pair is dia because
        // Dia is passed first.
        row->buttonBuyText1 = bt->GetChild(0)->gameObject()->GetComponent<engine::Text>();
        row->buttonBuyText2 = bt->GetChild(1)->gameObject()->GetComponent<engine::Text>();
        row->buttonBuyImage1 = bt->GetChild(2)->gameObject()->GetComponent<engine::Image>();
        row->buttonBuyImage2 = bt->GetChild(3)->gameObject()->GetComponent<engine::Image>();
        storeui::BulkButtons(o, n, h, *row);
    }
    // the sockets below the item rows
    const float sh = 150;
    // Created after the item rows under the same parent, which places it after them among the
    // content's children.
    engine::GameObject* bar = storeui::MakeRow(parts.content, "SkillSockets", sh);
    engine::Text* socketsTitle =
        storeui::RowText(bar, "SocketsTitle", 14, 0, 150, sh, 26, engine::TextAnchor::MiddleCenter);
    auto* socketsWords = socketsTitle->gameObject()->AddComponent<LocalText>();
    // Tells the LocalText component which entry to use for the title, so no text is passed when
    // the title is made.
    socketsWords->index = 54;
    socketsWords->mText = socketsTitle;
    for (int s = 0; s < SavePlayerData::skillItemMaxNum; ++s) {
        // A step of 160 leaves a gap of 12 between tiles 148 wide: the sockets start at 176, 336,
        // 496 and so on.
        const float x = 176 + s * 160.0f;
        auto* img = storeui::RowImage(bar, "SocketBack" + std::to_string(s), x, 10, 148, 130,
                                      content::UiPanel(148, 130, content::PanelStyle::Dark));
        img->raycastTarget = true;
        auto* b = img->gameObject()->AddComponent<engine::Button>();
        // Replaces the name given to the tile on creation. The picture, the button and the socket
        // component all sit on this one object.
        b->gameObject()->name = "SkillSocket" + std::to_string(s);
        auto* btn = img->gameObject()->AddComponent<SkillSocketStoreBtn>();
        btn->button = b;
        btn->mainImg = storeui::RowImage(img->gameObject(), "Item", 39, 8, 70, 70, ctrl->skillSpriteBagic);
        btn->btnText = shellui::MakeText(img->gameObject(), "Label", {0, -40}, {140, 40}, "", 22,
                                         engine::TextAnchor::MiddleCenter, engine::Color::white());
        engine::Ref<SkillSocketStoreBtn> sref(btn);
        // As with the equip button, the listener tests a Ref, so a click does nothing once the
        // socket component is gone.
        b->onClick.AddListener([sref] {
            if (sref) sref->ButtonDown();
        });
        // Added in order of s, which is what lets CollectRows hand out the right socket numbers
        // later.
        ctrl->skillSocektList.emplace_back(btn);
    }
    return ctrl;
}
