/*
 * Turns presses on the store's menu entries into tab changes and marks the entry of the chosen
 * tab. A press goes from ButtonDown to the window's DownButton, while SelectMenu sets the look of
 * the active entries and scrolls the chosen one into view. Init has to come first: it gives the
 * entries the controller whose sprites they use and records the positions from which
 * ExpandWindowMomently shifts the parts in expandList.
 */
#include "store/StoreTopMenuContentController.h"
#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"
#include "shell/ShellUi.h"
#include "store/StoreCommon.h"
#include "store/StoreControllerManager.h"

StoreTopMenuContent::~StoreTopMenuContent() = default;

void StoreTopMenuContent::Init(StoreTopMenuContentController* _ctrl) { mCtrl = _ctrl; }

void StoreTopMenuContent::ButtonDown() {
    // A press on a test tab's entry only hides the entry; it does not reach the window.
    if (storeName == StoreName::TestCreateUnit || storeName == StoreName::TestEnemyCreateUnit) {
        gameObject()->SetActive(false);
        return;
    }
    DataManager* hub = DataManager::Instance();
    if (SavePlayerData* r = hub->savePlayerData.get()) {
        // Step 1 is cleared before the window is told, as long as at least one of the three flags
        // is unset.
        if (!(r->tutorialMainHeroStart && r->tutorialMainLegendHeroStart && r->tutorialMainRuneStoneStart))
            store::ClearTutorialStep(1);
    }
    if (storeControllerManager) storeControllerManager->DownButton(storeName);
}

void StoreTopMenuContent::Select() {
    if (backGround && mCtrl) backGround->sprite = mCtrl->backgroundSelectImg;
    if (label) label->color = engine::Color(0.22f, 0.16f, 0.1f, 1);
}

void StoreTopMenuContent::NoSelect(bool _disable) {
    // Without a controller the sprite stays as it was, but the label still changes colour.
    if (backGround && mCtrl) backGround->sprite = _disable ? mCtrl->backgroundDisableImg : mCtrl->backgroundNoSelectImg;
    if (label) label->color = _disable ? engine::Color(0.6f, 0.6f, 0.6f, 1) : engine::Color(0.3f, 0.2f, 0.12f, 1);
}

StoreTopMenuContentController::~StoreTopMenuContentController() = default;

void StoreTopMenuContentController::Init(std::vector<engine::Ref<StoreTopMenuContent>> _entries) {
    list = std::move(_entries);
    for (const engine::Ref<StoreTopMenuContent>& e : list)
        if (e) e->Init(this);
    // One position per expandList slot, zero for an empty one, so both lists share an index.
    // expandList must be filled before this runs.
    expandInitPosList.clear();
    for (const engine::Ref<engine::RectTransform>& rt : expandList)
        expandInitPosList.push_back(rt ? rt->anchoredPosition : engine::Vector2());
}

void StoreTopMenuContentController::Awake() {
    DataManager* hub = DataManager::Instance();
    for (const engine::Ref<StoreTopMenuContent>& e : list) {
        if (!e || !e->label) continue;
        // labelKey wins when both keys are set, 0 counts as a key, and with both negative the text
        // stays as built.
        if (e->labelKey >= 0)
            e->label->text = hub->GetLocalStringData(e->labelKey).word;
        else if (e->labelInAppKey >= 0)
            e->label->text = hub->GetInAppDataStringData(e->labelInAppKey).word;
        // one long word shrinks to the caption's width instead of breaking between letters
        e->label->horizontalOverflow = e->label->text.find(' ') == std::string::npos
                                           ? engine::HorizontalWrapMode::Overflow
                                           : engine::HorizontalWrapMode::Wrap;
        e->label->fontKey = shellui::CurrentFontKey();
    }
}

namespace {

// Scrolls the strip just far enough that the entry shows whole (the strip holds more entries than it shows).
void ScrollIntoView(engine::ScrollRect* _strip, engine::GameObject* _entry) {
    if (!_strip || !_strip->content || !_entry) return;
    auto* viewport = _strip->gameObject()->GetComponent<engine::RectTransform>();
    auto* rt = _entry->GetComponent<engine::RectTransform>();
    if (!viewport || !rt) return;
    const float contentW = _strip->content->sizeDelta.x, viewW = viewport->sizeDelta.x;
    const float room = contentW - viewW;
    // Everything fits already, and a room of 0 would break the division below.
    if (room <= 0) return;
    // the entry's edges from the content's left edge (entries stand relative to the content's centre)
    const float left = rt->anchoredPosition.x + contentW / 2 - rt->sizeDelta.x / 2;
    // Content 1000 and view 600 wide give room 400. An entry 100 wide at x 300 has left 300 + 500
    // - 50 = 750 and right 850; with the strip at 0 that is past 600, so to = 250 and the position
    // becomes 250 / 400 = 0.625.
    const float right = left + rt->sizeDelta.x;
    const float shown = _strip->horizontalNormalizedPosition() * room;
    float to = shown;
    if (left < shown)
        to = left;
    else if (right > shown + viewW)
        to = right - viewW;
    if (to != shown) {
        // A glide still running would carry the strip away from the new position.
        _strip->StopMovement();
        _strip->SetHorizontalNormalizedPosition(std::clamp(to / room, 0.0f, 1.0f));
    }
}

} // namespace

void StoreTopMenuContentController::SelectMenu(StoreName _name) {
    for (const engine::Ref<StoreTopMenuContent>& e : list) {
        if (!e || !e->gameObject()->activeSelf()) continue;
        if (e->storeName == _name) {
            e->Select();
            ScrollIntoView(gameObject()->GetComponent<engine::ScrollRect>(), e->gameObject());
        } else {
            // a tab this scene does not carry keeps its greyed look
            StoreControllerManager* w = e->storeControllerManager.get();
            e->NoSelect(w && !w->Tab(e->storeName));
        }
    }
}

void StoreTopMenuContentController::ExpandWindowMomently(float _dist) {
    if (expandList.empty()) return;
    DataManager* hub = DataManager::Instance();
    const bool expanded = hub->savePlayerData && hub->savePlayerData->isItemShopMaxSize;
    // Before the first expansion nothing has moved, so there is nothing to restore.
    if (!expanded && !isExpand) return;
    for (size_t i = 0; i < expandList.size(); ++i) {
        if (!expandList[i] || i >= expandInitPosList.size()) continue;
        // Counted from the recorded position, so repeated calls do not add up: y 100 with _dist 40
        // gives 140 each time, and 100 again once the window is not expanded.
        expandList[i]->anchoredPosition = expandInitPosList[i] + engine::Vector2(0, expanded ? _dist : 0.0f);
    }
    if (expanded) isExpand = true;
}
