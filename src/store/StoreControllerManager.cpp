/*
 * Builds the store window and steers it: which tab is open, which menu entry is selected and
 * whether the window is at normal or expanded height. Create wires everything under an inactive
 * root; a later DownButton or OpenStore shows it, closes the live tabs and opens the chosen one.
 * The height is kept in the saved flag isItemShopMaxSize, shared with ItemStoreMaxAction: screens
 * of ratio 1.5 or less change it through ExpandAnimation, wider ones through that toggle. Hiding
 * the window runs OnDisable, which finishes an interrupted slide and may clear a tutorial step.
 */
#include "store/StoreControllerManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"
#include "shell/ScreenAspect.h"
#include "shell/ShellUi.h"
#include "store/ItemStoreMaxAction.h"
#include "store/StoreBagicItemContentController.h"
#include "store/StoreCommon.h"
#include "store/StoreInAppBoxContent.h"
#include "store/StoreInAppContent.h"
#include "store/StoreMapContentController.h"
#include "store/StoreQuestItemContentController.h"
#include "store/StoreOrvantaContentController.h"
#include "store/StoreRuneStoneContentController.h"
#include "store/StoreSkillItemContentController.h"
#include "store/StoreTabController.h"
#include "store/StoreTopMenuContentController.h"
#include "store/StoreUi.h"
#include "content/art/Art.h"
#include "store/StoreUpgradeContentController.h"
#include "store/StoreLegendHeroContentController.h"
#include "store/StoreLegendItemContentController.h"
#include "store/StoreGiftBoxItemContentController.h"
#include "store/StoreHeroContentController.h"
#include "store/StoreIllustratedBookContentController.h"
#include "store/StorePetContentController.h"

StoreControllerManager::StoreControllerManager() {
    // The string has to match the one ButtonDownExpandWindow passes to StartRoutine.
    RegisterRoutine("ExpandAnimation", &StoreControllerManager::ExpandAnimation);
}

StoreControllerManager::~StoreControllerManager() = default;

// Gives null for a name outside the array and also for a tab that was not created, as happens with
// packs only, so callers have to check the result.
StoreTabController* StoreControllerManager::Tab(StoreName _name) const {
    const int i = static_cast<int>(_name);
    if (i < 0 || i >= kStoreNameCount) return nullptr;
    return tabControllers[i].get();
}

// Decides whether ExtendWindow resizes the tab. The pack tabs and the map keep their height, and
// for them only the button face changes; any other name inside the array's range grows.
bool StoreControllerManager::GrowsWithWindow(StoreName _name) {
    switch (_name) {
    case StoreName::InAppHit:
    case StoreName::InApp1:
    case StoreName::Map:
    case StoreName::InApp2:
    case StoreName::InApp3:
    case StoreName::InApp4:
    case StoreName::NULL_:
        return false;
    default:
        return static_cast<int>(_name) >= 0 && static_cast<int>(_name) < kStoreNameCount;
    }
}

// Reads the saved flag each time instead of keeping a copy, so a change made by ItemStoreMaxAction
// is seen here too. Without a save record the window counts as normal size.
bool StoreControllerManager::IsExpanded() const {
    DataManager* hub = DataManager::Instance();
    return hub->savePlayerData && hub->savePlayerData->isItemShopMaxSize;
}

// Tells CloseStore whether a tab may be closed now. The two test tabs must be visible, parents
// included. The next four must be enabled and switched on themselves, but a hidden parent does not
// matter, so they are still closed while the window's root is inactive. The remaining tabs are
// closed in any state.
bool StoreControllerManager::IsLive(StoreName _name, StoreTabController* _ctrl) const {
    switch (_name) {
    case StoreName::TestCreateUnit:
    case StoreName::TestEnemyCreateUnit:
        return _ctrl->gameObject()->activeInHierarchy();
    case StoreName::IllustratedBook:
    case StoreName::Questitem:
    case StoreName::GiftBox:
    case StoreName::Map:
        return _ctrl->enabled() && _ctrl->gameObject()->activeSelf();
    default:
        return true;
    }
}

// Opens the default tab. ExtendWindow comes second because it works on selectStoreName, which
// OpenStore sets; on wide screens ItemStoreMaxAction does the sizing, so it is skipped.
void StoreControllerManager::DownButton() {
    OpenStore(mainStoreName);
    if (shelllayout::Aspect() <= 1.5f) ExtendWindow();
}

void StoreControllerManager::DownButton(StoreName _name) {
    OpenStore(_name);
    if (shelllayout::Aspect() <= 1.5f) ExtendWindow();
    DataManager::Instance()->PlaySound(SoundName::BtnSound1);
}

// Shows the window and switches it to one tab. The object is activated first, since the test tabs
// are judged by activeInHierarchy, which is false under a hidden root. The old tabs are closed
// before the new one opens. If the name has no tab, the menu entry is still selected but nothing
// opens.
void StoreControllerManager::OpenStore(StoreName _name) {
    DataManager::Instance()->ClearPickingObject();
    gameObject()->SetActive(true);
    CloseStore();
    if (storeTopMenuContentController) storeTopMenuContentController->SelectMenu(_name);
    selectStoreName = _name;
    StoreTabController* tab = Tab(_name);
    const bool isTest = _name == StoreName::TestCreateUnit || _name == StoreName::TestEnemyCreateUnit;
    if (tab && (!isTest || tab->gameObject()->activeInHierarchy())) tab->Open();
    RefreshBadges();
}

// Closes the tabs but leaves the window visible and selectStoreName unchanged; hiding the window
// is the job of Hide.
void StoreControllerManager::CloseStore() {
    for (int i = 0; i < kStoreNameCount; ++i) {
        StoreTabController* tab = tabControllers[i].get();
        if (tab && IsLive(static_cast<StoreName>(i), tab)) tab->Close();
    }
}

void StoreControllerManager::ChangeBtnImg(engine::SpritePtr _normal, engine::SpritePtr _pressed) {
    if (!expandBtn) return;
    if (engine::Image* img = expandBtn->image()) img->sprite = std::move(_normal);
    expandBtn->spriteState.pressedSprite = std::move(_pressed);
}

// Brings the expand button's face and the selected tab in line with the saved size flag. It does
// not flip the flag, so callers change it beforehand. Without sprites or a button it returns at
// once and the tab is not resized either.
void StoreControllerManager::ExtendWindow() {
    if (spriteList.empty() || !expandBtn) return;
    if (spriteList.size() >= 4) {
        if (IsExpanded())
            ChangeBtnImg(spriteList[0], spriteList[1]);
        else
            ChangeBtnImg(spriteList[2], spriteList[3]);
    }
    if (!GrowsWithWindow(selectStoreName)) return;
    StoreTabController* tab = Tab(selectStoreName);
    // The menu is resized only when the tab reports that it was, so the two stay matched.
    if (tab && tab->ExpandWindowMomently(mExpandSize) && storeTopMenuContentController)
        storeTopMenuContentController->ExpandWindowMomently(mExpandSize);
}

void StoreControllerManager::ButtonDownExpandWindow() {
    // Drops presses while a slide is running; a second routine would flip the flag again and move
    // the same rect.
    if (!isExpandAniReady) return;
    StartRoutine("ExpandAnimation");
}

// Flips the saved size and slides the window by mExpandSize. Growing resizes the tab first, while
// the window sits lower, and then slides up; shrinking slides down first and resizes at the end.
// The ready flag is cleared for the whole run, and if hiding the window cuts it short, OnDisable
// sets the flag again.
engine::Routine StoreControllerManager::ExpandAnimation() {
    isExpandAniReady = false;
    DataManager* hub = DataManager::Instance();
    // Done before anything moves, so IsExpanded and ExtendWindow below already see the new size.
    if (hub->savePlayerData) hub->savePlayerData->isItemShopMaxSize = !hub->savePlayerData->isItemShopMaxSize;
    auto* rt = gameObject()->GetComponent<engine::RectTransform>();
    auto setY = [rt](float _y) {
        if (rt) rt->anchoredPosition = engine::Vector2(rt->anchoredPosition.x, _y);
    };
    co_await engine::NextFrame();
    if (IsExpanded()) {
        co_await engine::NextFrame();
        // Starts the window 130 lower with the size that Create sets, so the slide to 0 brings the
        // grown window up into place.
        setY(-mExpandSize);
        co_await engine::NextFrame();
        ExtendWindow();
        co_await engine::NextFrame();
        if (rt) engine::DOAnchorPosY(rt, 0.0f, mExpandAniTime).SetEase(engine::Ease::OutQuint);
        co_await engine::Seconds(mExpandAniTime);
        co_await engine::NextFrame();
    } else {
        setY(0);
        co_await engine::NextFrame();
        if (rt) engine::DOAnchorPosY(rt, -mExpandSize, mExpandAniTime).SetEase(engine::Ease::OutQuint);
        // Waits out the tween plus one frame; placing the window at 0 earlier could be overwritten
        // by a tween step.
        co_await engine::Seconds(mExpandAniTime);
        co_await engine::NextFrame();
        // The slide ended at -mExpandSize, so the window returns to its resting place before the
        // tab is resized to normal height.
        setY(0);
        co_await engine::NextFrame();
        ExtendWindow();
        co_await engine::NextFrame();
    }
    isExpandAniReady = true;
}

void StoreControllerManager::Hide() { gameObject()->SetActive(false); }

// Shows a menu entry's badge when its tab exists and reports something that can be bought. Entries
// without a badge are skipped, and an entry without a tab has its badge hidden.
void StoreControllerManager::RefreshBadges() {
    if (!storeTopMenuContentController) return;
    for (const engine::Ref<StoreTopMenuContent>& e : storeTopMenuContentController->list) {
        if (!e || !e->badge) continue;
        StoreTabController* tab = Tab(e->storeName);
        e->badge->gameObject()->SetActive(tab && tab->BuyAbleList());
    }
}

// Updates the badges before the listeners run, so a listener that looks at them finds the current
// state.
void StoreControllerManager::NotifyChanged() {
    RefreshBadges();
    onChanged.Invoke();
}

void StoreControllerManager::OnDisable() {
    // hiding stops the slide; the window must not stay stuck half-way or refuse the next press
    if (!isExpandAniReady) {
        if (auto* rt = gameObject()->GetComponent<engine::RectTransform>()) {
            // The tween has to go before the position is set, or it would keep moving the rect
            // away from 0.
            engine::Tweens::Kill(rt);
            rt->anchoredPosition = engine::Vector2(rt->anchoredPosition.x, 0);
        }
        // The routine flipped the size flag at its start, so this completes the change to the new
        // size and does not go back to the old one.
        ExtendWindow();
        isExpandAniReady = true;
    }
    if (!DataManager::IsAble()) return;
    DataManager* hub = DataManager::Instance();
    const SavePlayerData* r = hub->savePlayerData.get();
    if (!r) return;
    // Picks the tutorial step to clear from how far the player has come. The first matching case
    // wins, so one hide clears at most one step: with the battle started and the main upgrade
    // still open it is step 2, in the later cases step 3.
    if (r->tutorialBattleStart && !r->tutorialMainUpgrade)
        store::ClearTutorialStep(2);
    else if (r->tutorialMainUpgrade && !r->tutorialMainOrvatna)
        store::ClearTutorialStep(3);
    else if (r->tutorialMainOrvatna && !r->tutorialMainItem)
        store::ClearTutorialStep(3);
    else if (r->tutorialMainOrvatnaWindowOpen && !r->tutorialMainRuneStoneStart)
        store::ClearTutorialStep(3);
}

// --- the main screen's window ---

namespace {

// Rectangles in this window are written as x, y, width and height on a 1280 by 720 layout.
engine::Vector2 P(float _x, float _y, float _w, float _h) { return storeui::At({1280, 720}, _x, _y, _w, _h); }

struct MenuEntry {
    StoreName name;
    int localText; // label from the local texts, or
    int inAppText; // from the pack texts; both -1: an icon only
};

// The order of the tab menu: what the player buys most often first, the pack tabs last.
const MenuEntry kMenu[] = {
    {StoreName::Upgrade, 16, -1},    {StoreName::RuneStone, 17, -1},
    {StoreName::Orvanta, 18, -1},    {StoreName::Item, 543, -1},
    {StoreName::SkillItem, 544, -1}, {StoreName::Hero, 21, -1},
    {StoreName::Pet, -1, -1},        {StoreName::LegendHero, 22, -1},
    {StoreName::LegendItem, 23, -1}, {StoreName::IllustratedBook, 24, -1},
    {StoreName::Questitem, 25, -1},  {StoreName::GiftBox, 26, -1},
    {StoreName::Map, 27, -1},        {StoreName::InApp1, 545, -1},
    {StoreName::InApp2, 29, -1},     {StoreName::InApp3, 547, -1},
    {StoreName::InApp4, 546, -1},    {StoreName::InAppHit, 30, -1},
};

// A menu entry's badge sits in its top-right corner; the caption takes the width left of it.
constexpr float kBadgeSize = 22, kBadgeLeft = 136, kBadgeTop = 3;
// With the badge starting at 136, the caption runs from 6 to 134, a width of 128 that ends 2 short
// of the badge.
constexpr float kCaptionLeft = 6;
constexpr int kCaptionFontSize = 18;

// The object name carries the number of the StoreName, so renumbering the enum also renames the
// menu objects.
std::string EntryObjectName(StoreName _name) { return "StoreMenu" + std::to_string(static_cast<int>(_name)); }

// Has to agree with the tabs Create makes in both modes: a name listed here without a tab would
// give a packs-only menu entry that opens nothing.
bool IsPackTab(StoreName _name) {
    switch (_name) {
    case StoreName::InApp1:
    case StoreName::InApp2:
    case StoreName::InApp3:
    case StoreName::InApp4:
    case StoreName::InAppHit:
        return true;
    default:
        return false;
    }
}

// Builds the scrolling tab menu under _mainRect and hands its controller to the window. With
// _packsOnly the table is reduced to the pack tabs before the width is worked out, so no gaps are
// left.
void BuildMenu(StoreControllerManager* _window, engine::GameObject* _mainRect, bool _packsOnly) {
    const float entryW = 160, entryH = 64, gap = 8;
    std::vector<MenuEntry> menuEntries;
    for (const MenuEntry& e : kMenu)
        if (!_packsOnly || IsPackTab(e.name)) menuEntries.push_back(e);
    const int count = static_cast<int>(menuEntries.size());
    // the strip scrolls sideways: seven entries show at once
    engine::GameObject* strip = shellui::MakeRect(_mainRect, "StoreMenuStrip", P(16, 186, 1160, 68), {1160, 68});
    strip->AddComponent<engine::RectMask2D>();
    strip->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0);
    auto* stripContent = new engine::GameObject("StoreMenuContent", strip);
    auto* contentRt = stripContent->AddComponent<engine::RectTransform>();
    contentRt->SetAnchors({0, 0.5f}, {0, 0.5f});
    contentRt->pivot = {0, 0.5f};
    // One gap in front and one after each entry: 18 entries give 8 + 18 * 168 = 3032, and five
    // pack entries give 848, which fits the 1160 strip without scrolling.
    contentRt->sizeDelta = {gap + count * (entryW + gap), 68};
    auto* scroll = strip->AddComponent<engine::ScrollRect>();
    scroll->content = contentRt;
    scroll->viewport = strip->GetComponent<engine::RectTransform>();
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;

    auto* menu = strip->AddComponent<StoreTopMenuContentController>();
    menu->backgroundSelectImg = content::UiSprite("tab_on");
    menu->backgroundNoSelectImg = content::UiSprite("tab_off");
    menu->backgroundDisableImg =
        content::UiPanel(static_cast<int>(entryW), static_cast<int>(entryH), content::PanelStyle::Dark);
    menu->expandList.emplace_back(strip->GetComponent<engine::RectTransform>());
    std::vector<engine::Ref<StoreTopMenuContent>> entries;
    for (int i = 0; i < count; ++i) {
        const MenuEntry& e = menuEntries[static_cast<size_t>(i)];
        // Entry positions count from the middle of the content, so half its width is taken off:
        // with 18 entries the first sits at 88 - 1516 = -1428 and the last at 1428.
        const engine::Vector2 at(gap + i * (entryW + gap) + entryW / 2 - contentRt->sizeDelta.x / 2, 0);
        auto* img = shellui::MakeRect(stripContent, EntryObjectName(e.name), at, {entryW, entryH})
                        ->AddComponent<engine::Image>();
        img->sprite = menu->backgroundNoSelectImg;
        auto* button = img->gameObject()->AddComponent<engine::Button>();
        button->transition = engine::Button::Transition::ColorTint;
        engine::Text* labelText = nullptr;
        if (e.localText >= 0 || e.inAppText >= 0) {
            // the caption keeps clear of the badge's corner: it is centred in the part of the entry left of it
            const float captionW = kBadgeLeft - 2 - kCaptionLeft;
            // Centre of the caption relative to the entry's centre: 6 + 128 / 2 - 80 = -10,
            // slightly left of the middle.
            engine::Text* t = shellui::MakeText(
                img->gameObject(), "Label", {kCaptionLeft + captionW / 2 - entryW / 2, 0}, {captionW, entryH - 8}, "",
                kCaptionFontSize, engine::TextAnchor::MiddleCenter, engine::Color::white());
            labelText = t;
        } else {
            auto* icon = shellui::MakeRect(img->gameObject(), "Icon", {0, 0}, {52, 52})->AddComponent<engine::Image>();
            icon->sprite = content::SpecialIcon(Orvanta::Stone, 0);
            icon->raycastTarget = false;
        }
        // The same conversion for the badge: x is 136 + 11 - 80 = 67 and y is 32 - 3 - 11 = 18
        // from the entry's centre. It starts hidden, and RefreshBadges decides when it shows.
        auto* badge =
            shellui::MakeRect(img->gameObject(), "Badge",
                              {kBadgeLeft + kBadgeSize / 2 - entryW / 2, entryH / 2 - kBadgeTop - kBadgeSize / 2},
                              {kBadgeSize, kBadgeSize})
                ->AddComponent<engine::Image>();
        badge->sprite = content::UiSprite("badge_dot");
        // Lets a press on the badge reach the entry's button behind it.
        badge->raycastTarget = false;
        badge->gameObject()->SetActive(false);
        auto* entry = img->gameObject()->AddComponent<StoreTopMenuContent>();
        entry->storeName = e.name;
        entry->backGround = img;
        entry->storeControllerManager = _window;
        entry->mButton = button;
        entry->badge = badge;
        // Stays null for an entry that shows an icon, such as the pet tab.
        entry->label = labelText;
        entry->labelKey = e.localText;
        entry->labelInAppKey = e.inAppText;
        // The click handler holds a reference that can be tested, so a press after the entry is
        // gone does nothing.
        engine::Ref<StoreTopMenuContent> ref(entry);
        button->onClick.AddListener([ref] {
            if (ref) ref->ButtonDown();
        });
        entries.emplace_back(entry);
    }
    menu->Init(std::move(entries));
    _window->storeTopMenuContentController = menu;
}

// Makes a size toggle at a fixed place, so two of them lie on top of each other and only one may
// be active. It swaps sprites on press, which is why both ChangeBtnImg methods also set the
// pressed sprite.
engine::Button* ToggleButton(engine::GameObject* _parent, const std::string& _name, engine::SpritePtr _face) {
    auto* img = shellui::MakeRect(_parent, _name, P(1188, 336, 64, 64), {64, 64})->AddComponent<engine::Image>();
    img->sprite = std::move(_face);
    auto* b = img->gameObject()->AddComponent<engine::Button>();
    b->transition = engine::Button::Transition::SpriteSwap;
    return b;
}

} // namespace

// Builds the whole window under _canvas and returns it hidden; OpenStore or DownButton brings it
// up. The tabs are created before the menu and the buttons, and the size toggles come last because
// they need the tab area and the menu rect.
StoreControllerManager* StoreControllerManager::Create(engine::GameObject* _canvas, bool _packsOnly) {
    auto* root = new engine::GameObject("StoreControllerManager", _canvas);
    // built hidden: nothing of the window comes up before it is wired
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>()->Stretch();
    auto* window = root->AddComponent<StoreControllerManager>();
    shellui::MakePanel(root, "StoreFrame", P(16, 182, 1248, 366), {1248, 366});

    // the tabs' area, anchored to the top so the wide-screen toggle can move and grow it
    engine::GameObject* area = shellui::MakeRect(root, "StoreTabArea", {0, 0}, {1160, 278});
    auto* areaRt = area->GetComponent<engine::RectTransform>();
    areaRt->SetAnchors({0.5f, 1}, {0.5f, 1});
    areaRt->pivot = {0.5f, 1};
    // The area's left edge is 16 and its half width 580, so its centre lies at 596 - 640 = -44
    // from the middle of the 1280 layout. The -255 equals the normal-size offset in
    // ItemStoreMaxAction, and the two have to stay the same.
    areaRt->anchoredPosition = {16 + 580 - 640, -255};
    area->AddComponent<engine::Image>()->color = engine::Color(0.2f, 0.14f, 0.1f, 1);

    auto& tabs = window->tabControllers;
    if (!_packsOnly) {
        tabs[static_cast<int>(StoreName::Upgrade)] = StoreUpgradeContentController::Create(area);
        tabs[static_cast<int>(StoreName::RuneStone)] = StoreRuneStoneContentController::Create(area);
        tabs[static_cast<int>(StoreName::Orvanta)] = StoreOrvantaContentController::Create(area);
        tabs[static_cast<int>(StoreName::Item)] = StoreBagicItemContentController::Create(area);
        tabs[static_cast<int>(StoreName::SkillItem)] = StoreSkillItemContentController::Create(area);
        tabs[static_cast<int>(StoreName::LegendHero)] = StoreLegendHeroContentController::Create(area);
        tabs[static_cast<int>(StoreName::LegendItem)] = StoreLegendItemContentController::Create(area);
        tabs[static_cast<int>(StoreName::Hero)] = StoreHeroContentController::Create(area);
        tabs[static_cast<int>(StoreName::Pet)] = StorePetContentController::Create(area);
        tabs[static_cast<int>(StoreName::IllustratedBook)] = StoreIllustratedBookContentController::Create(area);
        tabs[static_cast<int>(StoreName::GiftBox)] = StoreGiftBoxItemContentController::Create(area);
        tabs[static_cast<int>(StoreName::Map)] = StoreMapContentController::Create(area, root);
        tabs[static_cast<int>(StoreName::Questitem)] = StoreQuestItemContentController::Create(area);
    } else {
        // DownButton without a name opens mainStoreName, so here it must be a tab that a
        // packs-only window has.
        window->mainStoreName = StoreName::InApp1;
    }
    // the pack tabs, in every scene that carries the store
    tabs[static_cast<int>(StoreName::InApp1)] = StoreInApp1ContentController::Create(area);
    tabs[static_cast<int>(StoreName::InApp2)] = StoreInApp2ContentController::Create(area);
    tabs[static_cast<int>(StoreName::InApp3)] = StoreInApp3ContentController::Create(area);
    tabs[static_cast<int>(StoreName::InApp4)] = StoreInApp4ContentController::Create(area);
    tabs[static_cast<int>(StoreName::InAppHit)] = StoreInAppHitContentController::Create(area);
    // Gives every created tab its way back to the window; the slots left empty in a packs-only
    // window are skipped.
    for (const engine::Ref<StoreTabController>& tab : window->tabControllers)
        if (tab) tab->window = window;

    // the tab menu sits in its own rect, moved out of view while the window is expanded
    engine::GameObject* mainRect = shellui::MakeRect(root, "StoreMainRect", {0, 0}, {1280, 720});
    BuildMenu(window, mainRect, _packsOnly);

    engine::Ref<StoreControllerManager> ref(window);
    engine::Button* close = shellui::MakeCloseButton(root, "StoreCloseBtn", P(1188, 264, 64, 64));
    close->onClick.AddListener([ref] {
        if (ref) ref->Hide();
    });

    // two size toggles in one slot: the sliding one for narrow screens, the instant one for wide screens
    const engine::SpritePtr grow = content::UiSprite("toggle_off");
    const engine::SpritePtr shrink = content::UiSprite("toggle_on");
    // Pairs of normal and pressed face: the first two while expanded, the last two at normal size.
    // Each pair uses one picture twice, so a press does not change the face.
    window->spriteList = {shrink, shrink, grow, grow};
    engine::Button* expand = ToggleButton(root, "StoreExpandBtn", grow);
    expand->onClick.AddListener([ref] {
        if (ref) ref->ButtonDownExpandWindow();
    });
    window->expandBtn = expand;
    engine::Button* maxBtn = ToggleButton(root, "StoreMaxSizeBtn", grow);
    // The root is still inactive, so Awake of this behaviour waits for the first show and finds
    // the fields below already set.
    auto* maxAction = maxBtn->gameObject()->AddComponent<ItemStoreMaxAction>();
    maxAction->spriteList = window->spriteList;
    maxAction->storeMainRectTr = mainRect->GetComponent<engine::RectTransform>();
    maxAction->viewportRT = areaRt;
    maxAction->mButton = maxBtn;
    engine::Ref<ItemStoreMaxAction> maxRef(maxAction);
    maxBtn->onClick.AddListener([maxRef] {
        if (maxRef) maxRef->ButtonDown();
    });
    // one toggle per screen shape: on wide screens the sliding one would grow the tabs on top of the toggle
    if (shelllayout::Aspect() > 1.5f) expand->gameObject()->SetActive(false);

    // when the window comes up it closes every tab and stays hidden until a tab is opened
    window->CloseStore();
    // Used both as the length of the slide and as the amount passed to ExpandWindowMomently, so
    // the slide and the growth stay equal.
    window->mExpandSize = 130;
    return window;
}
