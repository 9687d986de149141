// The main screen's small extras, laid out on the 1280 x 720 reference.
#include "content/scenes/MainScreenExtras.h"
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include "content/art/Art.h"
#include "content/scenes/MainScreenHud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/CurrencyConverter.h"
#include "hub/DataManager.h"
#include "mainscreen/CaptionFit.h"
#include "mainscreen/AutoSortBtn.h"
#include "mainscreen/CouponPopupWindow.h"
#include "mainscreen/DailyBonus.h"
#include "mainscreen/IncomeSceneButtons.h"
#include "mainscreen/MainScreenMenus.h"
#include "mainscreen/NoticeNewCheck.h"
#include "mainscreen/OrvantaUpgradePopUp.h"
#include "mainscreen/PigPopupReward.h"
#include "mainscreen/PlayStateManager.h"
#include "mainscreen/UIManager.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"
#include "shell/ExceptionWindow.h"
#include "shell/NoticeWindow.h"
#include "shell/OptionWindow.h"
#include "shell/ShellUi.h"
#include "store/StoreControllerManager.h"
#include "store/StoreTabController.h"

namespace content {

using engine::GameObject;
using engine::Vector2;

namespace {

constexpr const char* kPigRespawnSetting = "TEST_PIG_RESPAWN_SECONDS";

using TabLookup = std::function<bool(StoreName)>;

engine::Image* Look(GameObject* _parent, const std::string& _name, Vector2 _pos, Vector2 _size,
                    engine::SpritePtr _sprite) {
    auto* img = shellui::MakeRect(_parent, _name, _pos, _size)->AddComponent<engine::Image>();
    img->sprite = std::move(_sprite);
    img->raycastTarget = false;
    return img;
}

engine::RectTransform* RectOf(GameObject* _o) { return _o ? _o->GetComponent<engine::RectTransform>() : nullptr; }

// The red dot, 32 x 32, centred 8 px inside the button's top-right corner, so it sits on the corner and off
// the icon and the caption; the top band's buttons keep it 16 px down, on the screen. The check shows it once
// a second.
NoticeNewCheck* AddBadge(GameObject* _button, NoticeEnumCheck _kind, const TabLookup& _tabs, float _insetY = 8) {
    const Vector2 size = RectOf(_button)->sizeDelta;
    engine::Image* dot =
        Look(_button, "Badge", {size.x / 2 - 8, size.y / 2 - _insetY}, {32, 32}, UiSprite("badge_dot"));
    dot->SetEnabled(false);
    auto* check = dot->gameObject()->AddComponent<NoticeNewCheck>();
    check->noticeType = _kind;
    check->mNoticeImg = dot;
    check->storeTab = _tabs;
    return check;
}

void Gate(GameObject* _button, BtnName _name) {
    _button->AddComponent<OpenBtnActive>()->btnName = _name;
    // shown again at once so the gate hides it from the first frame when its condition is not met
    _button->SetActive(false);
    _button->SetActive(true);
}

// A button opening a store tab: an icon over its caption, or the icon alone (_caption < 0).
engine::Button* StoreButton(GameObject* _parent, const char* _name, Vector2 _at, Vector2 _size, UiColor _color,
                            int _caption, engine::SpritePtr _icon, StoreName _tab,
                            const engine::Ref<StoreControllerManager>& _store) {
    engine::Button* b = MenuButton(_parent, _name, _at, _size, _color, std::max(_caption, 0));
    auto* label = b->gameObject()->GetComponentInChildren<engine::Text>();
    if (_caption < 0) {
        label->gameObject()->SetActive(false);
        Look(b->gameObject(), "Icon", {0, 0}, {_size.x * 0.75f, _size.y * 0.75f}, std::move(_icon));
    } else {
        // room for two lines under a smaller icon, so a long caption wraps instead of shrinking to a speck
        auto* labelRt = RectOf(label->gameObject());
        labelRt->anchoredPosition = {0, -_size.y / 2 + 26};
        labelRt->sizeDelta = {_size.x - 6, 44};
        label->fontSize = label->resizeTextMaxSize = 20;
        if (auto* fit = label->gameObject()->GetComponent<CaptionFit>()) fit->maxSize = 20;
        Look(b->gameObject(), "Icon", {0, 20}, {54, 54}, std::move(_icon));
    }
    b->onClick.AddListener([_store, _tab] {
        if (_store) _store->DownButton(_tab);
    });
    return b;
}

void AddArrangeButton(GameObject* _hud) {
    engine::Button* b =
        shellui::MakeButton(_hud, "AutoSortBtn", TopAt(24, 92, 64, 64), {64, 64}, UiColor::Gray, "", nullptr);
    if (auto* label = b->gameObject()->GetComponentInChildren<engine::Text>()) label->gameObject()->SetActive(false);
    b->transition = engine::Button::Transition::SpriteSwap;
    engine::Image* mark = Look(b->gameObject(), "PayAutoImg", {0, 0}, {44, 44}, nullptr);
    GameObject* o = b->gameObject();
    o->SetActive(false);
    auto* sort = o->AddComponent<AutoSortBtn>();
    sort->payBtnObject = o;
    sort->payMainBtn = b;
    sort->payAutoImg = mark;
    sort->payBtnSprite = {
        UiButton(64, 64, UiColor::Green, UiState::Normal), UiButton(64, 64, UiColor::Green, UiState::Pressed),
        UiButton(64, 64, UiColor::Gray, UiState::Normal), UiButton(64, 64, UiColor::Gray, UiState::Pressed)};
    sort->autoSprite = {MainMenuIcon(MainMenuIconKind::ArrangeOn), nullptr, MainMenuIcon(MainMenuIconKind::ArrangeOff)};
    engine::Ref<AutoSortBtn> ref(sort);
    b->onClick.AddListener([ref] {
        if (ref) ref->ButtonDownPaySort();
    });
    o->SetActive(true);
}

template <class Column>
Column* AddFoldButton(GameObject* _hud, const char* _name, float _x, const std::vector<GameObject*>& _objects,
                      const std::vector<Vector2>& _after, const std::vector<Vector2>& _before, bool _startAfter,
                      float _y = 188) {
    engine::Button* b = shellui::MakeButton(_hud, _name, At(_x, _y, 72, 72), {72, 72}, UiColor::Gray, "", nullptr);
    auto* label = b->gameObject()->GetComponentInChildren<engine::Text>();
    label->text = _x < 640 ? "<" : ">";
    label->fontSize = 36;
    GameObject* tap =
        Look(b->gameObject(), "Tap", {20, -20}, {32, 32}, MainMenuIcon(MainMenuIconKind::TapHint))->gameObject();
    auto* fold = b->gameObject()->AddComponent<Column>();
    fold->mainImg = b->image();
    fold->tap = tap;
    // blue while the column stands out, grey while it is tucked away
    const UiColor first = _startAfter ? UiColor::Gray : UiColor::Blue;
    const UiColor second = _startAfter ? UiColor::Blue : UiColor::Gray;
    fold->OnButton1 = UiButton(72, 72, first, UiState::Normal);
    fold->OffButton1 = UiButton(72, 72, first, UiState::Pressed);
    fold->OnButton2 = UiButton(72, 72, second, UiState::Normal);
    fold->OffButton2 = UiButton(72, 72, second, UiState::Pressed);
    DataManager::Instance()->ChangeBtnImg(b->image(), fold->OnButton1, fold->OffButton1);
    fold->posAfterlist = _after;
    fold->posBeforelist = _before;
    for (size_t i = 0; i < _objects.size(); ++i) {
        engine::RectTransform* rt = RectOf(_objects[i]);
        if (!rt) continue;
        fold->objectlist.emplace_back(rt);
        if (_startAfter) rt->anchoredPosition = _after[i];
    }
    engine::Ref<Column> ref(fold);
    b->onClick.AddListener([ref] {
        if (ref) ref->ButtonDown();
    });
    return fold;
}

// Left: the automatic buttons, out at the start; folding tucks them off the left edge.
void AddLeftColumn(GameObject* _hud) {
    std::vector<GameObject*> autos;
    std::vector<Vector2> out, in;
    for (const char* name : {"CreateAuto", "CombineAuto", "GemAuto"}) {
        GameObject* o = _hud->transform()->Find(name) ? _hud->transform()->Find(name)->gameObject() : nullptr;
        if (!RectOf(o)) continue;
        autos.push_back(o);
        out.push_back(RectOf(o)->anchoredPosition);
        in.push_back({-640 - 80, RectOf(o)->anchoredPosition.y});
    }
    // the column and its fold button show once an automatic feature is owned
    GameObject* column = shellui::MakeRect(_hud, "LeftColumn", {0, 0}, {1280, 720});
    for (GameObject* o : autos)
        o->transform()->SetParent(column->transform(), false);
    auto* fold = AddFoldButton<LeftUIButton>(column, "LeftUIButton", 24, autos, out, in, false);
    fold->tap->SetActive(true);
    Gate(column, BtnName::BottomMainAutoCreate);
}

// The PvP entry stays in its slot, dimmed with a "locked" word, until the PvP chapter opens it.
void AddPvpCover(PlayStateManager* _play) {
    GameObject* pvp = _play->pvpMainBtn->gameObject();
    // the button's own shape, darkened far enough that the word reads over the caption
    engine::Image* cover =
        Look(pvp, "PvpLoadingBackImg", {0, 0}, RectOf(pvp)->sizeDelta, _play->pvpMainBtn->image()->sprite);
    cover->color = engine::Color(0, 0, 0, 0.8f);
    _play->pvpLoadingBackImg = cover;
    engine::Text* word = shellui::MakeText(pvp, "PvpLoadingText", {0, 0}, {92, 40}, "", 20,
                                           engine::TextAnchor::MiddleCenter, engine::Color::white());
    word->resizeTextForBestFit = true;
    word->resizeTextMinSize = 11;
    word->resizeTextMaxSize = 20;
    Localize(word, 55);
    _play->pvpLoadingText = word;
}

// Right: the battle entries, folded off the right edge at the start; the first press brings them in.
void AddRightColumn(GameObject* _hud, PlayStateManager* _play) {
    std::vector<GameObject*> entries;
    std::vector<Vector2> folded, unfolded;
    for (engine::Button* b : {_play->bossMainBtn.get(), _play->pvpMainBtn.get(),
                              _hud->transform()->Find("DpsMainBtn")
                                  ? _hud->transform()->Find("DpsMainBtn")->gameObject()->GetComponent<engine::Button>()
                                  : nullptr}) {
        if (!b) continue;
        engine::RectTransform* rt = RectOf(b->gameObject());
        entries.push_back(b->gameObject());
        unfolded.push_back(rt->anchoredPosition);
        folded.push_back({640 + 90, rt->anchoredPosition.y});
        rt->transform()->SetLocalEulerAngles({0, 0, -90});
    }
    auto* fold = AddFoldButton<RightUIButton>(_hud, "RightUIButton", 1184, entries, folded, unfolded, true);
    fold->tap->SetActive(true);
    if (_play->bossMainBtn) Gate(_play->bossMainBtn->gameObject(), BtnName::RightMainBoss);
    if (_play->pvpMainBtn) {
        AddPvpCover(_play);
        Gate(_play->pvpMainBtn->gameObject(), BtnName::RightMainPVP);
    }
    if (entries.size() == 3) Gate(entries[2], BtnName::RightMainDPS);
}

// The current era's best damage-test total, or "-" before the first recorded test.
std::string EraBestDamage() {
    DataManager* hub = DataManager::IsAble() ? DataManager::Instance() : nullptr;
    const SavePlayerData* r = hub ? hub->savePlayerData.get() : nullptr;
    const auto era = static_cast<size_t>(hub ? static_cast<int>(hub->GetOrvanta()) : 0);
    if (!r || era >= r->orvantaList.size() || !r->orvantaList[era] || r->orvantaList[era]->accDps.empty()) return "-";
    return CurrencyConverter::GetCurrencyIntoString(r->orvantaList[era]->accDps);
}

// Map quests, quests and gifts, picture book: shown when the store carries their tab.
void AddTopButtons(GameObject* _hud, const engine::Ref<StoreControllerManager>& _store, const TabLookup& _tabs) {
    struct Top {
        const char* name;
        float x;
        MainMenuIconKind icon;
        StoreName tab;
        NoticeEnumCheck badge;
    } tops[] = {
        {"MapQuestBtn", 944, MainMenuIconKind::MapQuest, StoreName::Map, NoticeEnumCheck::MapQuest},
        {"QuestGiftBtn", 1024, MainMenuIconKind::QuestGift, StoreName::Questitem, NoticeEnumCheck::TopQuestAndGiftBox},
        {"IllustratedBookBtn", 1104, MainMenuIconKind::PictureBook, StoreName::IllustratedBook,
         NoticeEnumCheck::TopIllustratedBook}};
    for (const Top& t : tops) {
        if (!_store || !_store->Tab(t.tab)) continue;
        engine::Button* b = StoreButton(_hud, t.name, TopAt(t.x, 4, 64, 64), {64, 64}, UiColor::Gray, -1,
                                        MainMenuIcon(t.icon), t.tab, _store);
        AddBadge(b->gameObject(), t.badge, _tabs, 16);
        if (t.tab == StoreName::Map) Gate(b->gameObject(), BtnName::TopMainQuestMap);
    }
}

void AddDailyBonus(GameObject* _windowCanvas) {
    GameObject* root = new GameObject("DailyBonus", _windowCanvas);
    root->AddComponent<engine::RectTransform>()->Stretch();
    auto* bonus = root->AddComponent<DailyBonus>();
    GameObject* panel = shellui::MakeRect(root, "Root", {0, 0}, {1280, 720});
    shellui::MakeBlocker(panel, "Dim");
    GameObject* frame = shellui::MakePanel(panel, "Frame", {0, 0}, {560, 420})->gameObject();
    bonus->rootCanvas = panel;
    // Thai needs 1.55 x the size per line: three lines of 26 px fit 124 px
    bonus->titleText = shellui::MakeText(frame, "TitleText", {0, 140}, {520, 124}, "", 26);
    bonus->titleText->resizeTextForBestFit = true;
    bonus->titleText->resizeTextMinSize = 14;
    bonus->titleText->resizeTextMaxSize = 26;
    bonus->mainImg = Look(frame, "MainImg", {-90, 10}, {120, 120}, CurrencyIcon(ItemKind::Dia));
    bonus->rewwardText =
        shellui::MakeText(frame, "RewardText", {70, 10}, {220, 64}, "", 40, engine::TextAnchor::MiddleLeft);
    engine::Text* left = nullptr;
    engine::Text* right = nullptr;
    bonus->leftBtn = shellui::MakeButton(frame, "DailyTakeBtn", {-125, -140}, {220, 88}, UiColor::Green, "", &left);
    bonus->rightBtn = shellui::MakeButton(frame, "DailyVideoBtn", {125, -140}, {220, 88}, UiColor::Orange, "", &right);
    // two lines at most: "X3" and the video word of the long languages
    for (engine::Text* t : {left, right}) {
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = 14;
        t->resizeTextMaxSize = 26;
        RectOf(t->gameObject())->sizeDelta = {204, 76};
    }
    bonus->leftBtnText = left;
    bonus->rightBtnText = right;
    engine::Ref<DailyBonus> ref(bonus);
    bonus->leftBtn->onClick.AddListener([ref] {
        if (ref) ref->ButtonDown();
    });
    bonus->rightBtn->onClick.AddListener([ref] {
        if (ref) ref->ButtonDownReward();
    });
}

// Buttons that write or replace the record act only on the main screen itself: while a scene change is
// pending they come up not pressable.
void OnlyWhilePlaying(GameObject* _root, std::initializer_list<const char*> _names) {
    for (engine::Button* b : _root->GetComponentsInChildren<engine::Button>(true))
        for (const char* name : _names)
            if (b->gameObject()->name == name) b->gameObject()->AddComponent<OnlyPlayStateEnableButton>()->Btn = b;
}

void AddCouponPopup(GameObject* _windowCanvas, OptionWindow* _option) {
    GameObject* root = new GameObject("CouponPopupWindow", _windowCanvas);
    root->AddComponent<engine::RectTransform>()->Stretch();
    root->SetActive(false);
    auto* coupon = root->AddComponent<CouponPopupWindow>();
    shellui::MakeBlocker(root, "Dim");
    GameObject* frame = shellui::MakePanel(root, "Frame", {0, 0}, {560, 300})->gameObject();
    engine::Text* title = shellui::MakeText(frame, "Title", {0, 110}, {440, 56}, "", 40);
    Localize(title, 131);
    engine::Text* fieldLabel = nullptr;
    engine::Button* field =
        shellui::MakeButton(frame, "CouponInputBtn", {0, 20}, {480, 64}, UiColor::Gray, "", &fieldLabel);
    fieldLabel->gameObject()->SetActive(false);
    coupon->defaultText = shellui::MakeText(field->gameObject(), "DefaultText", {0, 0}, {460, 56}, "", 26,
                                            engine::TextAnchor::MiddleCenter, engine::Color(0.85f, 0.85f, 0.85f, 1));
    coupon->defaultText->resizeTextForBestFit = true;
    coupon->defaultText->resizeTextMinSize = 13;
    coupon->defaultText->resizeTextMaxSize = 26;
    coupon->inputText = shellui::MakeText(field->gameObject(), "InputText", {0, 0}, {460, 56}, "", 28,
                                          engine::TextAnchor::MiddleCenter, engine::Color::white());
    coupon->inputText->supportRichText = false;
    coupon->inputText->resizeTextForBestFit = true;
    coupon->inputText->resizeTextMinSize = 12;
    coupon->inputText->resizeTextMaxSize = 28;
    engine::Text* applyLabel = nullptr;
    engine::Button* apply =
        shellui::MakeButton(frame, "CouponApplyBtn", {0, -90}, {240, 84}, UiColor::Green, "", &applyLabel);
    Localize(applyLabel, 87);
    engine::Button* close = shellui::MakeCloseButton(frame, "CouponCloseBtn", {248, 118});
    engine::Ref<CouponPopupWindow> ref(coupon);
    field->onClick.AddListener([ref] {
        if (ref) ref->ButtonDownText();
    });
    apply->onClick.AddListener([ref] {
        if (ref) ref->ButtonDownApply();
    });
    close->onClick.AddListener([ref] {
        if (ref) ref->gameObject()->SetActive(false);
    });
    OnlyWhilePlaying(root, {"CouponApplyBtn"});
    if (!_option) return;
    _option->couponPopupWindow = root;
    OnlyWhilePlaying(_option->gameObject(), {"CloudSaveBtn", "CloudLoadBtn", "CouponBtn"});
}

} // namespace

void AddMainScreenExtras(PlayStateManager* _play, UIManager* _ui, GameObject* _windowCanvas,
                         StoreControllerManager* _store, OptionWindow* _option) {
    GameObject* hud = GameObject::Find("HudCanvas");
    GameObject* bar = GameObject::Find("BottomBarCanvas");
    if (!hud || !bar) return;
    engine::Ref<StoreControllerManager> store(_store);
    // A tab this scene's store lacks reads as nothing to buy. The window is built hidden, so a tab collects
    // its rows here the first time a badge asks, not only once the player opens the store.
    auto collected = std::make_shared<std::set<StoreName>>();
    const TabLookup tabs = [store, collected](StoreName _tab) {
        StoreTabController* tab = store ? store->Tab(_tab) : nullptr;
        if (!tab) return false;
        if (collected->insert(_tab).second && !tab->gameObject()->activeInHierarchy()) tab->Init();
        return tab->BuyAbleList();
    };
    AddArrangeButton(hud);
    AddLeftColumn(hud);
    AddRightColumn(hud, _play);
    AddTopButtons(hud, store, tabs);
    // the store bar's soldier, era store and item buttons
    const std::pair<const char*, NoticeEnumCheck> kBarBadges[] = {{"SoldierStoreBtn", NoticeEnumCheck::BottomWarrior},
                                                                  {"EraStoreBtn", NoticeEnumCheck::BottomOrvanta},
                                                                  {"ItemStoreBtn", NoticeEnumCheck::BottomItem}};
    for (const auto& [name, kind] : kBarBadges)
        if (GameObject* b = GameObject::Find(name)) AddBadge(b, kind, tabs);
    if (store && store->Tab(StoreName::LegendItem)) {
        engine::Button* relic = StoreButton(bar, "RelicStoreBtn", At(372, 600, 104, 104), {104, 104}, UiColor::Blue, 23,
                                            RelicIcon(0), StoreName::LegendItem, store);
        AddBadge(relic->gameObject(), NoticeEnumCheck::BottomLegend, tabs);
        Gate(relic->gameObject(), BtnName::BottomMainRelic);
    }
    if (GameObject* era = GameObject::Find("OrvantaUpgradeBtn")) {
        NoticeNewCheck* badge = AddBadge(era, NoticeEnumCheck::BottomMoveOrvanta, tabs);
        // the era popup stands on the window canvas itself: its children are asked, not the whole scene
        engine::Transform* windows = _windowCanvas ? _windowCanvas->transform() : nullptr;
        for (int i = 0; windows && i < windows->childCount(); ++i)
            if (auto* p = windows->GetChild(i)->gameObject()->GetComponent<OrvantaUpgradePopUp>())
                badge->orvantaUpgradePopUp = p;
    }
    if (_ui->moveIncomScene) {
        AddBadge(_ui->moveIncomScene->gameObject(), NoticeEnumCheck::BottomIncome, tabs)->moveIncomScene =
            _ui->moveIncomScene;
    }
    // the bar's buttons come one by one as the first chapters of the tutorial reach them (found while shown)
    const std::pair<const char*, BtnName> kBarGates[] = {
        {"SoldierStoreBtn", BtnName::BottomMainWarrior},
        {"EraStoreBtn", BtnName::BottomMainOrvanta},
        {"ItemStoreBtn", BtnName::BottomSkillItem},
        {"OrvantaUpgradeBtn", BtnName::BottomMainOrvantaUpgradeWindow}};
    for (const auto& [name, gate] : kBarGates)
        if (GameObject* b = GameObject::Find(name)) Gate(b, gate);
    AddDailyBonus(_windowCanvas);
    AddCouponPopup(_windowCanvas, _option);
    AddRewardPig(_windowCanvas);
    // the message windows answer the popups above: they draw after every window of the canvas
    for (engine::Component* w : {static_cast<engine::Component*>(_play->exceptionWindow.get()),
                                 static_cast<engine::Component*>(_play->noticeWindow.get())})
        if (w && w->transform()->parent() == _windowCanvas->transform()) w->transform()->SetAsLastSibling();
}

void AddDamageTestColumn(GameObject* _hud) {
    // the record to beat, in one tile under the fold button; it stands off the right edge until unfolded
    const Vector2 unfolded = At(1160, 356, 96, 96);
    engine::Image* tile = shellui::MakePanel(_hud, "DpsRecordTile", unfolded, {96, 96}, shellui::PanelStyle::Dark);
    tile->raycastTarget = false;
    engine::Text* title = shellui::MakeText(tile->gameObject(), "Title", {0, 18}, {92, 56}, "", 15,
                                            engine::TextAnchor::MiddleCenter, engine::Color::white());
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 8;
    title->resizeTextMaxSize = 15;
    Localize(title, 107);
    engine::Text* amount = shellui::MakeText(tile->gameObject(), "Amount", {0, -28}, {90, 30}, EraBestDamage(), 24,
                                             engine::TextAnchor::MiddleCenter, engine::Color(1, 0.85f, 0.3f, 1));
    amount->resizeTextForBestFit = true;
    amount->resizeTextMinSize = 12;
    amount->resizeTextMaxSize = 24;
    tile->transform()->SetLocalEulerAngles({0, 0, -90});
    auto* fold = AddFoldButton<RightUIButton>(_hud, "RightUIButton", 1184, {tile->gameObject()},
                                              {{640 + 90, unfolded.y}}, {unfolded}, true, 276);
    fold->tap->SetActive(true);
    // a won test may have raised the record since the battle began
    engine::Ref<engine::Text> amountRef(amount);
    fold->gameObject()->GetComponent<engine::Button>()->onClick.AddListener([amountRef] {
        if (amountRef) amountRef->text = EraBestDamage();
    });
}

void AddRewardPig(GameObject* _windowCanvas) {
    // scenario runs shorten the wait between flights through this setting; players never set it
    PigPopupReward::testRespawnSeconds = static_cast<float>(engine::Settings::GetInt(kPigRespawnSetting, 0));
    // under the heads-up display: every fixed button stays above the pig and takes its own touches
    GameObject* canvas = shellui::MakeCanvas("PigCanvas", 30)->gameObject();
    engine::Button* tapTarget = nullptr;
    GameObject* pigObject = shellui::MakeRect(canvas, "RewardPig", {0, 0}, {128, 104});
    auto* hit = pigObject->AddComponent<engine::Image>();
    hit->color = engine::Color(1, 1, 1, 0);
    tapTarget = pigObject->AddComponent<engine::Button>();
    tapTarget->transition = engine::Button::Transition::None;
    engine::Image* look = Look(pigObject, "PigLook", {0, 0}, {128, 104}, PigPicture(1));
    engine::Image* burst = Look(pigObject, "Particle", {0, 0}, {128, 128}, MainMenuIcon(MainMenuIconKind::PigBurst));
    burst->gameObject()->SetActive(false);

    // the popup: frame 560 x 420, picture 160, amount 40 px, two buttons 220 x 88
    GameObject* popup = new GameObject("PigRewardPopup", _windowCanvas);
    popup->AddComponent<engine::RectTransform>()->Stretch();
    shellui::MakeBlocker(popup, "Dim");
    GameObject* frame = shellui::MakePanel(popup, "Frame", {0, 0}, {560, 420})->gameObject();
    Look(frame, "Pig", {-170, 130}, {96, 78}, PigPicture(1));
    engine::Image* kind = Look(frame, "BagicImg", {0, 90}, {160, 160}, CurrencyPicture(ItemKind::Coin, 160));
    engine::Text* amount = shellui::MakeText(frame, "RewardAmount", {0, -20}, {480, 56}, "", 40);
    // two lines of 24 px in Thai need 75 px
    engine::Text* explain = shellui::MakeText(frame, "ExplainText", {0, -76}, {500, 78}, "", 24);
    explain->resizeTextForBestFit = true;
    explain->resizeTextMinSize = 12;
    explain->resizeTextMaxSize = 24;
    engine::Text* first = nullptr;
    engine::Text* second = nullptr;
    engine::Button* claim =
        shellui::MakeButton(frame, "PigClaimBtn", {-125, -158}, {220, 88}, UiColor::Green, "", &first);
    engine::Button* video =
        shellui::MakeButton(frame, "PigVideoBtn", {125, -158}, {220, 88}, UiColor::Orange, "", &second);
    for (engine::Text* t : {first, second}) {
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = 14;
        t->resizeTextMaxSize = 34;
        RectOf(t->gameObject())->sizeDelta = {204, 80};
    }
    engine::Button* close = shellui::MakeCloseButton(frame, "PigCloseBtn", {248, 178});
    popup->SetActive(false);

    pigObject->SetActive(false);
    auto* pig = pigObject->AddComponent<PigPopupReward>();
    pig->particle = burst->gameObject();
    pig->rewardBtn = tapTarget;
    pig->rewardPopup = popup;
    pig->btnFirst = claim;
    pig->btnTextFirst = first;
    pig->btnSecond = video;
    pig->btnTextSecond = second;
    pig->rewardExplainText2 = amount;
    pig->explainText = explain;
    pig->bagicImg = kind;
    // painted at the popup's picture size: the popup shows them at their own size
    pig->spList = {CurrencyPicture(ItemKind::Coin, 160), CurrencyPicture(ItemKind::Dia, 160),
                   CurrencyPicture(ItemKind::Stone, 160)};
    pig->pigImg = look;
    pig->pigSprites = {PigPicture(1), PigPicture(2), PigPicture(3)};
    engine::Ref<PigPopupReward> ref(pig);
    tapTarget->onClick.AddListener([ref] {
        if (ref) ref->ButtonDown();
    });
    const std::pair<engine::Button*, int> kButtons[] = {{claim, 0}, {close, 1}, {video, 2}};
    for (const auto& [b, idx] : kButtons) {
        const int i = idx;
        b->onClick.AddListener([ref, i] {
            if (ref) ref->ButtonDownReward(i);
        });
    }
    pigObject->SetActive(true);
}

} // namespace content
