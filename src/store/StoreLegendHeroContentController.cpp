/*
 * Sells heroes for stone, levels them up for stone and puts them into two slots kept in the save.
 * Create builds the tab at once but leaves the rows to a callback; later ReLoad calls Load on the
 * rows in use, and SetContent redraws each from the save and the hub. A press that succeeds
 * changes the save first and then has the controller reload, so a row keeps no hero state beyond
 * its index. What it shows follows from quest progress, the hero's isBuy flag and the two slot
 * numbers.
 */
#include "store/StoreLegendHeroContentController.h"
#include "store/StoreMapContentController.h"
#include <algorithm>
#include <cmath>
#include "content/art/Art.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/NumberText.h"
#include "hub/DataManager.h"
#include "save/LegendHeroInfoData.h"
#include "save/SavePlayerData.h"
#include "shell/ShellUi.h"
#include "store/StoreUi.h"

namespace {

DataManager* Hub() { return DataManager::Instance(); }

// The heroes the tab sells; rows past them stay locked (only six quests open heroes).
constexpr int kHeroRows = 6;

struct HeroPrice {
    int32_t buy;
    int64_t upgradeBase;
    int upgradeRate;
};
// The array is sized by kHeroRows, so raising that count without adding an entry still compiles
// and leaves the new row with prices of 0.
constexpr HeroPrice kPrices[kHeroRows] = {{2500, 500, 25},   {2500, 500, 25},     {25000, 5000, 35},
                                          {75000, 5000, 35}, {250000, 50000, 55}, {500000, 50000, 55}};

// Points straight into the save, so writing through the result changes the stored slot. It is null
// without save data, and any number other than 0 means the second slot.
int* SlotField(int _slot) {
    SavePlayerData* r = Hub()->savePlayerData.get();
    if (!r) return nullptr;
    return _slot == 0 ? &r->useLegnedHeroNum : &r->useLegnedHero2Num;
}

// -1 stands for an empty slot and for absent save data alike, so it matches no real row.
int HeroInSlot(int _slot) {
    const int* f = SlotField(_slot);
    return f ? *f : -1;
}

} // namespace

StoreLegendHeroContent::~StoreLegendHeroContent() = default;

// The fraction of the base time is dropped before the level's share is added: a base of 20.7 at
// level 3 gives 20 + 7.5 = 27.5 seconds.
float StoreLegendHeroContent::FieldSeconds(int _level) {
    return std::trunc(Hub()->heroCoolTime) + 2.5f * static_cast<float>(_level);
}

LegendHeroInfoData* StoreLegendHeroContent::Hero() const {
    return Hub()->LegendHero(static_cast<ObjectAllyHeroName>(mIdx));
}

void StoreLegendHeroContent::Init(StoreLegendHeroContentController* _ctrl) {
    mCtrl = _ctrl;
    Show();
}

// mIdx has to be set first, since IsLoadAble and SetContent both read it.
bool StoreLegendHeroContent::Load(int _idx) {
    mIdx = _idx;
    const bool able = IsLoadAble();
    SetContent(able);
    return able;
}

void StoreLegendHeroContent::Clear(int _idx) {
    mIdx = _idx;
    SetContent(false);
}

// The index counts from 0, so an open maximum of 3 opens rows 0, 1 and 2.
bool StoreLegendHeroContent::IsLoadAble() const { return mIdx < Hub()->QuestLegendHeroOpenMax(); }

int32_t StoreLegendHeroContent::GetBuyPrice() const {
    return mIdx >= 0 && mIdx < kHeroRows ? kPrices[mIdx].buy : 500000;
}

// The price for an index outside the table is parsed from text because it is larger than a signed
// 64-bit integer can hold (about 9.22e18). Inside the table a missing hero record or a negative
// level counts as level 0.
engine::BigInt StoreLegendHeroContent::GetUpgradePrice() const {
    if (mIdx < 0 || mIdx >= kHeroRows) return engine::BigInt::ParseOr("9999999999999999999", engine::BigInt(0));
    const LegendHeroInfoData* h = Hero();
    const int level = h ? std::max(0, h->level) : 0;
    return Hub()->GetmultipleNumBigFloat(engine::BigInt(kPrices[mIdx].upgradeBase),
                                         engine::BigInt(kPrices[mIdx].upgradeRate), engine::BigInt(100), level);
}

// Can be called again in any state, because each outcome sets the lock text, the timer, the three
// buttons and the notice mark anew. An open row takes one of three forms: placed in a slot, not
// bought yet, or bought and waiting.
void StoreLegendHeroContent::SetContent(bool _able) {
    auto show = [](auto& _ref, bool _on) {
        if (_ref) _ref->gameObject()->SetActive(_on);
    };
    if (LockBtnText) LockBtnText->gameObject()->SetActive(!_able);
    if (!_able) {
        show(noticeImage, false);
        show(mainBuyBtn, false);
        show(swapBtn, false);
        show(mainUpgradeBtn, false);
        if (timerObject) timerObject->SetActive(false);
        if (backGroundImg) backGroundImg->color = engine::Color(0.12f, 0.1f, 0.1f, 1);
        if (TitleName) TitleName->text = "??????";
        if (ExplainText) ExplainText->text = store::LocalText(142);
        if (LockBtnText)
            // the quest named as its tile on the map names it: the era and the stage
            LockBtnText->text =
                Hub()->QuestLegendHeroOpenOrvanta(mIdx) + " " +
                std::to_string(StoreMapContentController::QuestStage(Hub()->QuestLegendHeroOpenClearNum(mIdx))) + " " +
                store::LocalText(35) + "\r\n" + store::LocalText(141);
        // Without this return the code below would write the real name over the question marks and
        // turn the dark picture white.
        return;
    }
    const LegendHeroInfoData* h = Hero();
    const int level = h ? h->level : 0;
    const float t = FieldSeconds(level);
    const std::string T = engine::NumberText::General(t);
    // The same as FieldSeconds(level + 1): 27.5 now becomes 30 next.
    const std::string next = engine::NumberText::General(t + 2.5f);
    if (backGroundImg) {
        backGroundImg->color = engine::Color::white();
        if (mCtrl && mIdx < static_cast<int>(mCtrl->heroBackGroundSpriteList.size()))
            backGroundImg->sprite = mCtrl->heroBackGroundSpriteList[mIdx];
    }
    const auto words = Hub()->GetLocalLegendHeroStringData(mIdx);
    if (TitleName) TitleName->text = words.word1;
    if (ExplainText) ExplainText->text = words.word2;
    if (timerObject) timerObject->SetActive(true);
    if (mainUpgradeBtnPerformanceText)
        mainUpgradeBtnPerformanceText->text = store::LocalText(145) + "\r\n" + T + store::LocalText(51) +
                                              "><color=red>" + next + "</color>" + store::LocalText(51);
    // These placeholders remain only on a hero not bought yet; the other two forms overwrite them
    // through levelTexts.
    if (timerBtnLvText) timerBtnLvText->text = store::LocalText(120) + ".-";
    if (timerBtnTimeText) timerBtnTimeText->text = "--" + store::LocalText(51);
    if (mainUpgradeBtnPriceText) mainUpgradeBtnPriceText->text = store::ShortPrice(GetUpgradePrice());

    auto swapSprites = [this](bool _active) {
        if (!mCtrl || !swapBtn) return;
        if (swapBtnImg)
            swapBtnImg->sprite =
                _active ? mCtrl->buttonFlagActivebackgroundChangeImg : mCtrl->buttonFlagWaitbackgroundChangeImg;
        swapBtn->spriteState.pressedSprite =
            _active ? mCtrl->buttonFlagActivebackgroundChangePressImg : mCtrl->buttonFlagWaitbackgroundChangePressImg;
    };
    // Levels are stored from 0 but shown from 1, so a stored 3 reads 4.
    auto levelTexts = [&] {
        if (timerBtnLvText) timerBtnLvText->text = store::LocalText(120) + "." + std::to_string(level + 1);
        if (timerBtnTimeText) timerBtnTimeText->text = T + store::LocalText(51);
    };
    // The slots are checked before isBuy, so a hero sitting in one is drawn as in use whatever
    // that flag says.
    const bool inSlot = HeroInSlot(0) == mIdx || HeroInSlot(1) == mIdx;
    if (inSlot) {
        show(noticeImage, false);
        swapSprites(true);
        show(mainBuyBtn, false);
        show(swapBtn, true);
        show(mainUpgradeBtn, true);
        if (swapBtnText) swapBtnText->text = store::LocalText(144);
        levelTexts();
    } else if (!h || !h->isBuy) {
        swapSprites(false);
        show(mainBuyBtn, true);
        show(swapBtn, false);
        show(mainUpgradeBtn, false);
        show(noticeImage, false);
        if (mainBuyBtnPriceText) mainBuyBtnPriceText->text = store::ShortPrice(engine::BigInt(GetBuyPrice()));
    } else {
        swapSprites(false);
        show(noticeImage, true);
        show(mainBuyBtn, false);
        show(swapBtn, true);
        show(mainUpgradeBtn, true);
        if (swapBtnText) swapBtnText->text = store::LocalText(143);
        levelTexts();
    }
}

// Pays, marks the hero as bought and tries to place it at once. The reload and the sound are left
// to PlaceInSlot.
void StoreLegendHeroContent::ButtonDownBuy() {
    LegendHeroInfoData* h = Hero();
    // a locked row shows no buy button, so it sells nothing
    if (!h || h->isBuy || !IsLoadAble()) return;
    if (!Hub()->UseGoldDiaStone(ItemKind::Stone, engine::BigInt(GetBuyPrice()))) {
        store::OpenShortOfCurrency();
        return;
    }
    SavePlayerData* r = Hub()->savePlayerData.get();
    ++r->accLegendHeroBuy;
    // Must come before the placing, which turns away a hero that is not bought.
    h->isBuy = true;
    // Slot 0 is filled first, then slot 1; with both taken, the new hero replaces the one in slot
    // 0.
    if (HeroInSlot(0) == -1)
        ButtonDownSwapHero1();
    else if (HeroInSlot(1) == -1)
        ButtonDownSwapHero2();
    else
        ButtonDownSwapHero1();
}

void StoreLegendHeroContent::ButtonDownUpgrade() {
    LegendHeroInfoData* h = Hero();
    if (!h || !h->isBuy) return;
    // The price comes from the level before it rises, and payment comes first, so a refused one
    // leaves the level alone.
    if (!Hub()->UseGoldDiaStone(ItemKind::Stone, GetUpgradePrice())) {
        store::OpenShortOfCurrency();
        return;
    }
    ++h->level;
    if (mCtrl) mCtrl->ReLoadAfterPurchase();
    store::PlayUpgradeSound();
}

// The turn flag lives in the hub and is shared by the rows, so presses alternate between the
// slots: from false, the first press aims at slot 0 and the next at slot 1, even on another row.
// It flips also when PlaceInSlot refuses: a hero in slot 0 aimed at slot 1 stays put, and the next
// press aims at slot 0.
void StoreLegendHeroContent::ButtonDownSwapHero() {
    const LegendHeroInfoData* h = Hero();
    if (!h || !h->isBuy) return;
    DataManager* hub = Hub();
    hub->summonHeroSwap = !hub->summonHeroSwap;
    if (hub->summonHeroSwap)
        ButtonDownSwapHero1();
    else
        ButtonDownSwapHero2();
}

void StoreLegendHeroContent::ButtonDownSwapHero1() { PlaceInSlot(0); }

void StoreLegendHeroContent::ButtonDownSwapHero2() { PlaceInSlot(1); }

// Refuses a hero that sits in the other slot, so that one hero does not fill both. Placing it
// again into its own slot is allowed and runs all the steps.
void StoreLegendHeroContent::PlaceInSlot(int _slot) {
    LegendHeroInfoData* h = Hero();
    int* field = SlotField(_slot);
    if (!h || !h->isBuy || !field || HeroInSlot(1 - _slot) == mIdx) return;
    // The old hero is looked up while the field still holds its index; an index without a record
    // is skipped. If the slot already holds this hero, former and h are the same hero, so isUse
    // must be cleared here before it is set below.
    if (LegendHeroInfoData* former = Hub()->LegendHero(static_cast<ObjectAllyHeroName>(*field))) former->isUse = false;
    *field = mIdx;
    h->isUse = true;
    Hub()->AddHeroObjectMainState(static_cast<ObjectAllyHeroName>(mIdx), false, _slot);
    if (mCtrl) mCtrl->ReLoadAfterPurchase();
    store::PlayUpgradeSound();
}

// Checks the one price that applies now: the next level for an owned hero, the purchase for
// another. A locked row answers false whatever the balance.
bool StoreLegendHeroContent::BuyAble() {
    const LegendHeroInfoData* h = Hero();
    if (!h || !IsLoadAble()) return false;
    return h->isBuy ? Hub()->HaveGoldDiaStone(ItemKind::Stone, GetUpgradePrice())
                    : Hub()->HaveGoldDiaStone(ItemKind::Stone, engine::BigInt(GetBuyPrice()));
}

// --- the tab ---

StoreLegendHeroContentController::~StoreLegendHeroContentController() = default;

int StoreLegendHeroContentController::RowsInUse() const {
    return std::min(static_cast<int>(list.size()), mSelectCount);
}

// mSelectCount has to be set before the base class collects the rows, as InitRow compares against
// it.
void StoreLegendHeroContentController::CollectRows() {
    mSelectCount = SavePlayerData::legnedHeroMaxNum;
    StoreTab<StoreLegendHeroContent>::CollectRows();
}

// Surplus rows are switched off but not taken out of the list, which is why the loops below stop
// at RowsInUse.
void StoreLegendHeroContentController::InitRow(StoreLegendHeroContent& _row, int _index) {
    if (_index < mSelectCount)
        _row.Init(this);
    else
        _row.gameObject()->SetActive(false);
}

// The position in the list becomes the hero index, so the rows must stay in hero order.
void StoreLegendHeroContentController::ReLoad() {
    const int n = RowsInUse();
    for (int i = 0; i < n; ++i)
        if (list[i]) list[i]->Load(i);
    FitContent();
}

bool StoreLegendHeroContentController::AnyRowBuyAble() {
    const int n = RowsInUse();
    for (int i = 0; i < n; ++i)
        if (list[i] && list[i]->BuyAble()) return true;
    return false;
}

StoreLegendHeroContentController* StoreLegendHeroContentController::Create(engine::GameObject* _tabArea) {
    auto* tab = shellui::MakeRect(_tabArea, "StoreLegendHeroTab", {0, 0}, {0, 0});
    auto* ctrl = tab->AddComponent<StoreLegendHeroContentController>();
    storeui::MakeTab(tab, "LegendHero", *ctrl);
    const float swapW = 140, btnH = 88;
    // The four pictures sit on the controller so that the swap buttons of the rows share them; 140
    // by 88 must match swapW and btnH.
    ctrl->buttonFlagActivebackgroundChangeImg = content::UiButton(140, 88, content::UiColor::Orange);
    ctrl->buttonFlagActivebackgroundChangePressImg =
        content::UiButton(140, 88, content::UiColor::Orange, content::UiState::Pressed);
    ctrl->buttonFlagWaitbackgroundChangeImg = content::UiButton(140, 88, content::UiColor::Blue);
    ctrl->buttonFlagWaitbackgroundChangePressImg =
        content::UiButton(140, 88, content::UiColor::Blue, content::UiState::Pressed);
    ctrl->diaSprite = content::CurrencyIcon(ItemKind::Dia);
    ctrl->stoneSprite = content::CurrencyIcon(ItemKind::Stone);
    for (int i = 0; i < content::kHeroCount; ++i)
        ctrl->heroBackGroundSpriteList.push_back(content::HeroIcon(i));
    // the rows are made when the tab first comes up
    ctrl->MakeRowsOnInit([ctrl, swapW, btnH](engine::GameObject* _content) {
        // swapW and btnH are captured by value because this can run after Create has returned.
        const float h = storeui::kLevelRowHeight;
        const engine::Color light(1, 0.95f, 0.85f, 1);
        for (int i = 0; i < kHeroRows; ++i) {
            const std::string n = "LegendHeroRow" + std::to_string(i);
            engine::GameObject* o = storeui::MakeRow(_content, n, h);
            auto* row = o->AddComponent<StoreLegendHeroContent>();
            // Set at once, so BuyAble and the button handlers know their hero before the first
            // Load.
            row->mIdx = i;
            row->backGroundImg = storeui::RowImage(o, "Picture", 10, 10, 104, 104, content::HeroIcon(i));
            row->TitleName = storeui::RowText(o, "Title", 126, 6, 360, 36, 26);
            row->ExplainText = storeui::RowText(o, "Explain", 126, 42, 360, 76, 20, engine::TextAnchor::UpperLeft);
            row->LockBtnText = storeui::RowText(o, "LockText", 500, 10, 634, 104, 24, engine::TextAnchor::MiddleCenter,
                                                engine::Color(0.45f, 0.3f, 0.2f, 1));
            // the level and battle-time panel
            auto* timer =
                storeui::RowImage(o, "Timer", 498, 12, 120, 100, content::UiPanel(120, 100, content::PanelStyle::Dark));
            row->timerObject = timer->gameObject();
            row->timerBtnLvText = shellui::MakeText(timer->gameObject(), "Level", {0, 24}, {110, 40}, "", 24,
                                                    engine::TextAnchor::MiddleCenter, light);
            row->timerBtnTimeText = shellui::MakeText(timer->gameObject(), "Time", {0, -20}, {110, 44}, "", 28,
                                                      engine::TextAnchor::MiddleCenter, engine::Color::white());
            // swap: blue while the hero waits, orange while it sits in a slot
            engine::Text* swapLabel = nullptr;
            row->swapBtn = storeui::RowButton(o, n + "Swap", 786, (h - btnH) / 2, swapW, btnH, content::UiColor::Blue,
                                              "", &swapLabel);
            row->swapBtnImg = row->swapBtn->image();
            row->swapBtnText = swapLabel;
            // Starts at 786 + 140 - 22 = 904 and is 28 wide, so it reaches 6 units past the swap
            // button's right edge at 926.
            row->noticeImage = storeui::RowImage(o, "Notice", 786 + swapW - 22, (h - btnH) / 2 - 6, 28, 28,
                                                 content::UiSprite("badge_dot"));
            // Both BuyButton calls write their label here, so the first has to be stored before
            // the second overwrites it.
            engine::Text* label = nullptr;
            row->mainBuyBtn = storeui::BuyButton(o, n + "Buy", h, ItemKind::Stone, &label, nullptr);
            row->mainBuyBtnPriceText = label;
            row->mainUpgradeBtn = storeui::BuyButton(o, n + "Upgrade", h, ItemKind::Stone, &label, nullptr);
            row->mainUpgradeBtnPriceText = label;
            // the time now and after the next level, left of the swap button; it shows with the level-up button
            row->mainUpgradeBtnPerformanceText =
                shellui::MakeText(row->mainUpgradeBtn->gameObject(), "Performance", {-333, 0}, {152, 104}, "", 22,
                                  engine::TextAnchor::MiddleCenter, engine::Color(0.22f, 0.16f, 0.1f, 1));
            engine::Ref<StoreLegendHeroContent> ref(row);
            row->mainBuyBtn->onClick.AddListener([ref] {
                if (ref) ref->ButtonDownBuy();
            });
            row->mainUpgradeBtn->onClick.AddListener([ref] {
                if (ref) ref->ButtonDownUpgrade();
            });
            row->swapBtn->onClick.AddListener([ref] {
                if (ref) ref->ButtonDownSwapHero();
            });
        }
    });
    return ctrl;
}
