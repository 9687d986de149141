/*
 * Sells random relics for stone through a single draw button, beside a scrolling list of how many
 * of each are owned. GetNewItem carries the whole draw, from price, balance, pick and cap to
 * payment, item and counters, and then has the tab reloaded. The counts live in the save's item
 * list; Owned reads them and the rows only display them. CollectRows must run before a draw, as it
 * sets the number of relics and the first item number that the draw uses.
 */
#include "store/StoreLegendItemContentController.h"
#include <algorithm>
#include "content/art/Art.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hub/DataManager.h"
#include "hub/TutorialHandshake.h"
#include "save/SavePlayerData.h"
#include "shell/ShellUi.h"
#include "store/StoreUi.h"

namespace {

DataManager* Hub() { return DataManager::Instance(); }

constexpr float kRowW = 896, kRowH = 96;
// The draw panel at the tab's right; the rows scroll beside it.
constexpr float kPanelW = 248;
const engine::Color kUnowned(0.25f, 0.22f, 0.2f, 1);

// Relic k is counted in entry 20 + k of the item list, so relic 3 is entry 23. Absent save data,
// or a list too short for the entry, reads as none owned.
int Owned(int _relic) {
    const SavePlayerData* r = Hub()->savePlayerData.get();
    const int i = 20 + _relic;
    return r && i >= 0 && i < static_cast<int>(r->itemHaveList.size()) ? r->itemHaveList[i] : 0;
}

} // namespace

StoreLegendItemContent::~StoreLegendItemContent() = default;

void StoreLegendItemContent::Init(StoreLegendItemContentController* _ctrl, int _idx) {
    mCtrl = _ctrl;
    mIdx = _idx;
    const auto words = Hub()->GetLocalLegendItemStringData(_idx);
    if (itemName) itemName->text = words.word1;
    if (itemExplain) itemExplain->text = words.word2;
}

void StoreLegendItemContent::Load(int _haveNum) {
    if (mainImg) {
        mainImg->sprite = activeItem;
        mainImg->color = engine::Color::white();
    }
    if (itemNum) itemNum->text = std::to_string(_haveNum);
}

void StoreLegendItemContent::Clear() {
    if (itemNum) itemNum->text = "0";
}

// --- the tab ---

StoreLegendItemContentController::~StoreLegendItemContentController() = default;

// A free draw costs 0. Otherwise the draws made so far are halved in whole numbers, so the price
// step moves with every second draw: 0 and 1 give step 0, 2 and 3 give step 1, 7 gives step 3.
engine::BigInt StoreLegendItemContentController::GetPrice() const {
    const SavePlayerData* r = Hub()->savePlayerData.get();
    if (!r || r->tutorialFreeRelicCount > 0) return engine::BigInt(0);
    const int n = std::max(0, r->getLegendItemNum) / 2;
    return Hub()->GetmultipleNumBigFloat(engine::BigInt(50), engine::BigInt(95), engine::BigInt(100), n);
}

void StoreLegendItemContentController::UpdatePrice() {
    if (!priceText) return;
    const SavePlayerData* r = Hub()->savePlayerData.get();
    priceText->text = r && r->tutorialFreeRelicCount > 0 ? store::FreeLabel(r->tutorialFreeRelicCount)
                                                         : store::ShortPrice(GetPrice());
}

void StoreLegendItemContentController::GetNewItem() {
    DataManager* hub = Hub();
    SavePlayerData* r = hub->savePlayerData.get();
    if (!r) return;
    // Read once, before the free count drops: with one free draw left this is 0, while a second
    // GetPrice after the decrement would return the paid price.
    const engine::BigInt price = GetPrice();
    tutorialhandshake::RelicDrawn();
    // Only asks about the balance, since the cap check below can still stop the draw;
    // UseGoldDiaStone takes the stone later.
    if (!hub->HaveGoldDiaStone(ItemKind::Stone, price)) {
        store::OpenShortOfCurrency();
        return;
    }
    // With no rows there is nothing to draw, and the fallback below would give relic -1.
    if (mLegendItemNum < 1) return;
    int k = hub->GetCalRelicNum(mLegendItemNum);
    if (k < 0 || k >= mLegendItemNum) {
        // A pick outside the list is logged and replaced by the last relic: of 10 relics, a pick
        // of 10 becomes 9.
        hub->SetLogText("[Error] 유물 뽑기: 목록 밖의 유물 " + std::to_string(k));
        k = mLegendItemNum - 1;
    }
    // a relic at its cap would be paid for and never counted: refuse before anything is spent
    if (Owned(k) >= kMaxRelicCount) {
        hub->SetNoticeWindow(hub->GetLocalLegendItemStringData(k).word1 + " " + store::LocalText(14),
                             store::LocalText(84));
        return;
    }
    if (r->tutorialFreeRelicCount > 0) --r->tutorialFreeRelicCount;
    if (!hub->UseGoldDiaStone(ItemKind::Stone, price)) {
        store::OpenShortOfCurrency();
        return;
    }
    if (viewNewRelic) viewNewRelic(k);
    // Uses the same offset as Owned: with a first number of 20, relic 3 is added as item 23.
    hub->AddItem(static_cast<HaveItemKind>(mLegnedItemFirstNum + k), 1);
    store::PlayUpgradeSound();
    if (r->achievementsList.size() > 5) ++r->achievementsList[5];
    // Free draws count too, so two of them on a new save put the first paid draw at step 1. The
    // count rises before the reload so that UpdatePrice shows the new price.
    ++r->getLegendItemNum;
    ReLoadAfterPurchase();
}

// The position in the list is the relic number, so the rows must stay in relic order.
void StoreLegendItemContentController::ReLoad() {
    UpdatePrice();
    for (int k = 0; k < static_cast<int>(list.size()); ++k) {
        if (!list[k]) continue;
        const int h = Owned(k);
        if (h != 0)
            list[k]->Load(h);
        else
            list[k]->Clear();
    }
    FitContent();
}

void StoreLegendItemContentController::CollectRows() {
    UpdatePrice();
    StoreTab<StoreLegendItemContent>::CollectRows();
    // more rows than relics would draw past the last relic
    mLegendItemNum = std::min(static_cast<int>(list.size()), kRelicKinds);
    // Must agree with the 20 in Owned, or a drawn relic and the count shown for it would part.
    mLegnedItemFirstNum = 20;
}

void StoreLegendItemContentController::InitRow(StoreLegendItemContent& _row, int _index) { _row.Init(this, _index); }

// The rows have no buttons of their own, so the answer hangs on the price of the next draw alone.
bool StoreLegendItemContentController::AnyRowBuyAble() { return Hub()->HaveGoldDiaStone(ItemKind::Stone, GetPrice()); }

void StoreLegendItemContentController::OpenTutorial() { tutorialhandshake::RelicTabOpen(); }

StoreLegendItemContentController* StoreLegendItemContentController::Create(engine::GameObject* _tabArea) {
    auto* tab = shellui::MakeRect(_tabArea, "StoreLegendItemTab", {0, 0}, {0, 0});
    auto* ctrl = tab->AddComponent<StoreLegendItemContentController>();
    storeui::MakeTab(tab, "LegendItem", *ctrl);
    // the rows take the left part of the tab, the draw panel the right
    ctrl->viewPortRectTr->sizeDelta = {-kPanelW, 0};
    // The viewport is 248 narrower and its centre moves left by 124, so its left edge stays and
    // the right edge makes room for the panel.
    ctrl->viewPortRectTr->anchoredPosition = {-kPanelW / 2, 0};
    ctrl->content->sizeDelta = {kRowW, 0};
    auto* panel = shellui::MakePanel(ctrl->rootObject.get(), "RelicDrawPanel", {0, 0}, {kPanelW - 16, 262},
                                     shellui::PanelStyle::Paper);
    auto* prt = panel->rectTransform();
    prt->SetAnchors({1, 0}, {1, 1});
    prt->pivot = {1, 0.5f};
    prt->sizeDelta = {kPanelW - 16, -16};
    prt->anchoredPosition = {-8, 0};
    engine::GameObject* p = panel->gameObject();
    // title and line at the top, the draw button at the bottom: both stay put when the tab grows
    auto* title = storeui::Worded(shellui::MakeText(p, "Title", {0, -26}, {kPanelW - 40, 40}, "", 28), 23);
    title->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
    auto* line = storeui::Worded(shellui::MakeText(p, "Explain", {0, -96}, {kPanelW - 40, 90}, "", 20), 513);
    line->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
    engine::Text* label = nullptr;
    auto* draw = shellui::MakeButton(p, "RelicDrawBtn", {0, 56}, {200, 88}, content::UiColor::Green, "", &label);
    draw->image()->rectTransform()->SetAnchors({0.5f, 0}, {0.5f, 0});
    auto* icon = shellui::MakeRect(draw->gameObject(), "PriceIcon", {-66, 0}, {44, 44})->AddComponent<engine::Image>();
    icon->sprite = content::CurrencyIcon(ItemKind::Stone);
    icon->raycastTarget = false;
    // Makes room for the icon, which spans -88 to -44 from the button's centre: the label, centred
    // on 30 and 132 wide, spans -36 to 96.
    if (auto* lrt = label->rectTransform()) {
        lrt->anchoredPosition = {30, 2};
        lrt->sizeDelta = {132, 72};
    }
    label->fontSize = label->resizeTextMaxSize = 28;
    ctrl->priceText = label;
    ctrl->drawButton = draw;
    engine::Ref<StoreLegendItemContentController> ref(ctrl);
    draw->onClick.AddListener([ref] {
        if (ref) ref->GetNewItem();
    });

    // the rows are made when the tab first comes up
    ctrl->MakeRowsOnInit([ctrl](engine::GameObject* _content) {
        for (int i = 0; i < kRelicKinds; ++i) {
            const std::string n = "RelicRow" + std::to_string(i);
            engine::GameObject* o = storeui::MakeRow(_content, n, kRowH);
            o->GetComponent<engine::RectTransform>()->sizeDelta = {kRowW, kRowH};
            o->GetComponent<engine::Image>()->sprite =
                content::UiPanel(static_cast<int>(kRowW), static_cast<int>(kRowH), content::PanelStyle::Paper);
            auto* row = o->AddComponent<StoreLegendItemContent>();
            row->activeItem = content::RelicIcon(i);
            row->mainImg = storeui::RowImage(o, "Picture", 10, 8, 80, 80, content::RelicIcon(i));
            // Stays dim until Load finds the relic owned and turns the picture white; Clear does
            // not touch the colour.
            row->mainImg->color = kUnowned;
            row->itemName = storeui::RowText(o, "Name", 104, 6, 560, 36, 26);
            row->itemExplain = storeui::RowText(o, "Explain", 104, 44, 560, 46, 20, engine::TextAnchor::UpperLeft);
            storeui::Worded(storeui::RowText(o, "OwnedLabel", 680, 8, 200, 32, 22, engine::TextAnchor::MiddleCenter),
                            68);
            row->itemNum = storeui::RowText(o, "Owned", 680, 42, 200, 44, 32, engine::TextAnchor::MiddleCenter);
        }
    });
    return ctrl;
}
