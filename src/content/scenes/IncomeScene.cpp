// The income scene and the main screen's era-upgrade, income and automatic buttons, on the 1280 x 720 reference.
#include "content/scenes/IncomeScene.h"
#include <string>
#include "content/art/Art.h"
#include "content/scenes/MainScreenHud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "mainscreen/AutoButtons.h"
#include "mainscreen/IncomeSceneButtons.h"
#include "mainscreen/IncomeStoneStatue.h"
#include "mainscreen/OrvantaUpgradePopUp.h"
#include "mainscreen/PlayBattleIncomeStateManager.h"
#include "mainscreen/PlayStateManager.h"
#include "mainscreen/UIManager.h"
#include "objects/Guage.h"
#include "shell/AutoOff.h"
#include "shell/ShellUi.h"
#include "store/StoreControllerManager.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

const engine::Color kLight(1, 0.97f, 0.88f, 1);

// Plain picture with raycasts off, so that icons and gauges on top of a button let the press
// through.
engine::Image* Picture(GameObject* _parent, const char* _name, Vector2 _pos, Vector2 _size, engine::SpritePtr _sprite) {
    auto* img = shellui::MakeRect(_parent, _name, _pos, _size)->AddComponent<engine::Image>();
    img->sprite = std::move(_sprite);
    img->raycastTarget = false;
    return img;
}

// A gauge back with its fill and the Guage behaviour on the back.
Guage* MakeGauge(GameObject* _parent, const char* _name, Vector2 _pos, Vector2 _size) {
    engine::Image* back = Picture(_parent, _name, _pos, _size, UiSprite("gauge_back"));
    // The fill leaves 3 of the back visible on each side: a 240 x 24 gauge gets a 234 x 18 fill.
    // It starts empty until Guage or its owner sets an amount.
    engine::Image* fill =
        Picture(back->gameObject(), "Fill", {0, 0}, {_size.x - 6, _size.y - 6}, UiSprite("gauge_fill"));
    fill->type = engine::Image::Type::Filled;
    fill->SetFillAmount(0);
    auto* g = back->gameObject()->AddComponent<Guage>();
    g->guageImg = fill;
    return g;
}

// --- income scene ---------------------------------------------------------------------------------------

void AddIncomeCards(GameObject* _bar, PlayBattleIncomeStateManager* _income) {
    // The row number is the card's identity: it names the widgets, is passed to ButtonDown and is
    // the position in IncomeBtnList. Reordering rows therefore changes which income a button buys.
    // The price icon can differ from the card's own, as on the stone card, which is paid in Dia.
    struct Card {
        float x;
        engine::SpritePtr icon;
        engine::SpritePtr priceIcon;
        int caption;
    } cards[] = {{24, CurrencyIcon(ItemKind::Coin), CurrencyIcon(ItemKind::Coin), 74},
                 {336, CurrencyIcon(ItemKind::Dia), CurrencyIcon(ItemKind::Dia), 74},
                 {648, CurrencyIcon(ItemKind::Stone), CurrencyIcon(ItemKind::Dia), 74},
                 {960, WorkerIcon(3), CurrencyIcon(ItemKind::Stone), 75}};
    engine::Ref<PlayBattleIncomeStateManager> ref(_income);
    for (int i = 0; i < 4; ++i) {
        const Card& c = cards[i];
        const std::string n = std::to_string(i);
        // Cards are 296 wide and step by 312, leaving 16 between them; the fourth ends at 1256.
        GameObject* card = shellui::MakePanel(_bar, "IncomeCard" + n, At(c.x, 584, 296, 120), {296, 120})->gameObject();
        // top row: icon and the value now > next; bottom row: caption and the buy button
        Picture(card, "Icon", {-116, 28}, {48, 48}, c.icon);
        engine::Text* amount = shellui::MakeText(card, "AmountText", {30, 28}, {228, 44}, "", 24);
        amount->resizeTextForBestFit = true;
        amount->resizeTextMinSize = 12;
        amount->resizeTextMaxSize = 24;
        engine::Text* caption = shellui::MakeText(card, "Caption", {-82, -24}, {112, 56}, "", 22);
        caption->resizeTextForBestFit = true;
        caption->resizeTextMinSize = 11;
        caption->resizeTextMaxSize = 22;
        Localize(caption, c.caption);
        engine::Text* price = nullptr;
        engine::Button* btn =
            shellui::MakeButton(card, "IncomeBtn" + n, {60, -24}, {160, 60}, UiColor::Green, "", &price);
        // The label is moved off centre to make room for the price icon. It spans -38 to 74 and
        // the icon -74 to -38, so they meet without overlapping inside the 160-wide button.
        auto* priceRt = price->gameObject()->GetComponent<engine::RectTransform>();
        priceRt->anchoredPosition = {18, 2};
        priceRt->sizeDelta = {112, 50};
        price->resizeTextForBestFit = true;
        price->resizeTextMinSize = 12;
        price->resizeTextMaxSize = 26;
        Picture(btn->gameObject(), "PriceIcon", {-56, 2}, {36, 36}, c.priceIcon);
        btn->onClick.AddListener([ref, i] {
            if (ref) ref->ButtonDown(i);
        });
        // Pushed in loop order, so entry i holds the amount text, price text and button of card i.
        _income->IncomeBtnList.push_back({amount, price, btn});
    }
}

// Later shapes cover earlier ones: base, body and head come first, then the face, and the moss
// last so that it lies over the foot of the statue.
engine::SpritePtr StatuePicture() {
    engine::Painter p(180, 200);
    const engine::Color stone(0.62f, 0.6f, 0.56f, 1), dark(0.38f, 0.36f, 0.33f, 1), moss(0.45f, 0.58f, 0.3f, 1);
    p.FillRoundedRect(20, 160, 140, 38, 10, dark);
    p.FillRoundedRect(50, 60, 80, 110, 24, stone);
    p.FillEllipse(90, 46, 34, 34, stone);
    p.FillEllipse(78, 42, 5, 6, dark);
    p.FillEllipse(102, 42, 5, 6, dark);
    p.FillRect(76, 60, 28, 5, dark);
    p.FillEllipse(60, 168, 22, 7, moss);
    p.FillEllipse(128, 170, 18, 6, moss);
    return p.ToSprite("Income/Statue");
}

// Eight discs with radii 46, 40 and so on down to 4 are laid over each other, each at 18% of the
// colour's alpha. The centre gets all eight and the rim just one, which makes the soft edge.
engine::SpritePtr Glow(const char* _key, engine::Color _c) {
    engine::Painter p(96, 96);
    for (int r = 46; r > 0; r -= 6)
        p.FillEllipse(48, 48, static_cast<float>(r), static_cast<float>(r), _c.WithAlpha(_c.a * 0.18f));
    return p.ToSprite(_key);
}

// The statue comes in two parts: a world object with the sprite, glows and coin point, and a tap
// target with gauges under the display canvas. The component holds handles to both. Since the
// display part is not a child of the statue, deactivating the statue object does not hide it.
void AddStatue(GameObject* _hud, PlayBattleIncomeStateManager* _income) {
    auto* o = new GameObject("IncomeStoneStatue");
    o->tag = "stoneStatue";
    // built hidden, so it comes up with its fields set
    o->SetActive(false);
    auto* statue = o->AddComponent<IncomeStoneStatue>();
    auto* look = o->AddComponent<engine::SpriteRenderer>(StatuePicture());
    // The renderer starts disabled, so activating the object below does not by itself draw the
    // statue; spRender is the handle for turning it on.
    look->enabled = false;
    statue->spRender = look;
    // The back glow at -29500 lies over the era haze at -29800, while the tap glow at 20000 is
    // drawn in front. Both start inactive, and the statue keeps a handle to each.
    auto* back = new GameObject("ParticleBack", o);
    back->AddComponent<engine::SpriteRenderer>(Glow("Income/StatueGlow", engine::Color(1, 0.9f, 0.5f, 1)))
        ->sortingOrder = -29500;
    back->transform()->SetLocalScale(Vector3(2.4f, 2.4f, 1));
    back->SetActive(false);
    statue->particleBack = back;
    auto* tab = new GameObject("ParticleTab", o);
    tab->AddComponent<engine::SpriteRenderer>(Glow("Income/StatueTap", engine::Color(0.5f, 0.85f, 1, 1)))
        ->sortingOrder = 20000;
    tab->transform()->SetLocalScale(Vector3(2, 2, 1));
    tab->AddComponent<AutoOff>()->time = 0.8f;
    tab->SetActive(false);
    statue->particleTab = tab;
    // An empty child that just marks a spot 0.35 below the statue's origin, so it follows the
    // statue when that moves.
    auto* drop = new GameObject("CoinReturnPos", o);
    drop->transform()->SetLocalPosition(Vector3(0, -0.35f, 0));
    statue->mCoinReturnPos = drop;

    // the tap target and the two stores, on the display over the statue
    engine::Ref<IncomeStoneStatue> ref(statue);
    GameObject* root = shellui::MakeRect(_hud, "StatueRoot", {0, 0}, {1280, 720});
    auto* hit = shellui::MakeRect(root, "StatueBtn", At(540, 368, 200, 200), {200, 200})->AddComponent<engine::Image>();
    // An almost transparent image: it gives the button an area to be hit while the statue in the
    // world shows through. Its raycast target must stay on.
    hit->color = engine::Color(1, 1, 1, 0.01f);
    auto* btn = hit->gameObject()->AddComponent<engine::Button>();
    btn->transition = engine::Button::Transition::None;
    // The button refuses presses at first; the statue gets it through btn and has to enable it.
    btn->interactable = false;
    btn->onClick.AddListener([ref] {
        if (ref) ref->ButtonDown();
    });
    statue->btn = btn;
    GameObject* gauges = shellui::MakeRect(root, "GuageRoot", {0, 0}, {1280, 720});
    // Pointers to members let one loop fill both pairs of fields. A row's kind picks the name and
    // icon, so it has to match the gauge and text members named beside it.
    struct Store {
        float y;
        ItemKind kind;
        engine::Ref<Guage> IncomeStoneStatue::*gauge;
        engine::Ref<engine::Text> IncomeStoneStatue::*text;
    } stores[] = {{300, ItemKind::Dia, &IncomeStoneStatue::diaGuage, &IncomeStoneStatue::diaText},
                  {332, ItemKind::Stone, &IncomeStoneStatue::stoneGuage, &IncomeStoneStatue::stoneText}};
    for (const Store& s : stores) {
        const char* name = s.kind == ItemKind::Dia ? "DiaGuage" : "StoneGuage";
        Guage* g = MakeGauge(gauges, name, At(520, s.y, 240, 24), {240, 24});
        // The icon is 4 taller than the gauge and starts 2 higher, so both share a centre line:
        // 298 + 14 and 300 + 12 are both 312.
        Picture(gauges, "Icon", At(490, s.y - 2, 28, 28), {28, 28}, CurrencyIcon(s.kind));
        engine::Text* t = shellui::MakeText(g->gameObject(), "Text", {0, 0}, {236, 24}, "", 20,
                                            engine::TextAnchor::MiddleCenter, engine::Color::white());
        t->raycastTarget = false;
        statue->*s.gauge = g;
        statue->*s.text = t;
    }
    // The two gauges and their icons sit under one root, so the statue can show or hide them
    // together through guageRootObject.
    gauges->SetActive(false);
    statue->guageRootObject = gauges;
    _income->stoneStatueObject = statue;
    // Activation comes last. Moving it up would let the statue start before its gauges, button and
    // glows are assigned.
    o->SetActive(true);
}

// P is the behaviour attached to the haze. The object stays inactive until renderer, order and
// scale are set, so P does not start on a half-built object.
template <class P> void AddEraParticle(const char* _name, engine::Color _c) {
    auto* o = new GameObject(_name);
    o->SetActive(false);
    o->AddComponent<P>();
    // a slow haze over the field
    auto* r = o->AddComponent<engine::SpriteRenderer>(Glow(_name, _c));
    r->sortingOrder = -29800;
    o->transform()->SetLocalScale(Vector3(9, 4, 1));
    o->SetActive(true);
}

} // namespace

// Needs the data hub to exist, as the era is read from it without a check. The canvases stack by
// their numbers: display 40, store 45, income cards 48, so the cards are drawn over an open store.
void AddIncomeScene(PlayBattleIncomeStateManager* _income, UIManager* _ui) {
    GameObject* hud = shellui::MakeCanvas("HudCanvas", 40)->gameObject();
    // badge, level and workers stand on the backdrop as on the main screen, right of and below the banner
    AddTopBand(hud, {268, 100});
    AddCurrencyPills(hud, _ui);
    engine::Text* backLabel = nullptr;
    engine::Button* back =
        shellui::MakeButton(hud, "BackIncomScene", TopAt(1184, 12, 72, 72), {72, 72}, UiColor::Gray, "<", &backLabel);
    backLabel->fontSize = 40;
    // The behaviour sits on the button's own object, so the two live and die together; the click
    // still checks the reference.
    auto* leave = back->gameObject()->AddComponent<BackIncomScene>();
    engine::Ref<BackIncomScene> leaveRef(leave);
    back->onClick.AddListener([leaveRef] {
        if (leaveRef) leaveRef->ButtonDown();
    });
    // the pack tabs' store, opened left of the back button; the back key closes it
    StoreControllerManager* store =
        StoreControllerManager::Create(shellui::MakeCanvas("StoreCanvas", 45)->gameObject(), true);
    _income->ExceptionPopupExit.emplace_back(store->gameObject());
    engine::Button* storeBtn =
        shellui::MakeButton(hud, "IncomeStoreBtn", TopAt(1096, 12, 72, 72), {72, 72}, UiColor::Blue, "");
    Picture(storeBtn->gameObject(), "Icon", {0, 0}, {52, 52}, CurrencyIcon(ItemKind::Dia));
    engine::Ref<StoreControllerManager> storeRef(store);
    storeBtn->onClick.AddListener([storeRef] {
        if (storeRef) storeRef->DownButton();
    });
    GameObject* bar = shellui::MakeCanvas("BottomBarCanvas", 48)->gameObject();
    AddIncomeCards(bar, _income);
    // The statue is built in the Stone era alone; in other eras stoneStatueObject is not set here.
    // The two haze objects below are added whatever the era.
    if (DataManager::Instance()->GetOrvanta() == Orvanta::Stone) AddStatue(hud, _income);
    AddEraParticle<IncomeMiddleParticle>("IncomeMiddleParticle", engine::Color(0.55f, 0.75f, 1, 1));
    AddEraParticle<IncomeModernParticle>("IncomeModernParticle", engine::Color(0.5f, 1, 0.9f, 1));
}

// --- main screen ----------------------------------------------------------------------------------------

namespace {

void AddAutoButtons(GameObject* _hud) {
    // The item number is not the row number: CreateAuto uses item 1 and CombineAuto item 0. It
    // picks the icon and the caption text, while the names in kNames follow the row order.
    struct Auto {
        float y;
        int item;
        // The component type has to be known at compile time, so each row carries a small function
        // that adds its own type and returns it as the common base.
        AutoGaugeButton* (*add)(GameObject*);
    } autos[] = {{272, 1, [](GameObject* _o) -> AutoGaugeButton* { return _o->AddComponent<CreateAuto>(); }},
                 {372, 0, [](GameObject* _o) -> AutoGaugeButton* { return _o->AddComponent<CombineAuto>(); }},
                 {472, 2, [](GameObject* _o) -> AutoGaugeButton* { return _o->AddComponent<GemAuto>(); }}};
    static const char* const kNames[] = {"CreateAuto", "CombineAuto", "GemAuto"};
    DataManager* hub = DataManager::Instance();
    for (int i = 0; i < 3; ++i) {
        const Auto& a = autos[i];
        auto* face = shellui::MakeRect(_hud, kNames[i], At(24, a.y, 88, 88), {88, 88})->AddComponent<engine::Image>();
        face->sprite = UiButton(88, 88, UiColor::Gray, UiState::Disabled);
        auto* btn = face->gameObject()->AddComponent<engine::Button>();
        // The button makes no visual change of its own, which leaves the face to the component and
        // its on and off sprites.
        btn->transition = engine::Button::Transition::None;
        Picture(face->gameObject(), "Icon", {0, 10}, {56, 56}, GlobalUpgradeIcon(a.item));
        // Thai needs 1.55 x the font size per line
        engine::Text* caption = shellui::MakeText(face->gameObject(), "Caption", {0, -28}, {86, 26},
                                                  hub->GetLocalItemStringData(a.item).word1, 16,
                                                  engine::TextAnchor::MiddleCenter, engine::Color::white());
        caption->resizeTextForBestFit = true;
        caption->resizeTextMinSize = 9;
        caption->resizeTextMaxSize = 16;
        caption->raycastTarget = false;
        // The gauge straddles the lower edge of the 88-high face, from -53 to -43, and stays clear
        // of the caption, which ends at -41.
        engine::Image* back = Picture(face->gameObject(), "GuageBack", {0, -48}, {84, 10}, UiSprite("gauge_back"));
        engine::Image* fill = Picture(back->gameObject(), "Fill", {0, 0}, {80, 6}, UiSprite("gauge_fill"));
        fill->type = engine::Image::Type::Filled;
        fill->SetFillAmount(0);
        // built hidden, so its loop starts once its fields are set
        face->gameObject()->SetActive(false);
        // This must come after the face is deactivated and before it is activated again. Added to
        // an active object, the component could start without its image, gauge and sprites.
        AutoGaugeButton* auto_ = a.add(face->gameObject());
        auto_->mainImg = face;
        auto_->autoGuage = fill;
        auto_->onSprite = UiButton(88, 88, UiColor::Blue, UiState::Normal);
        auto_->offSprite = UiButton(88, 88, UiColor::Gray, UiState::Disabled);
        engine::Ref<AutoGaugeButton> ref(auto_);
        btn->onClick.AddListener([ref] {
            if (ref) ref->ButtonDown();
        });
        face->gameObject()->SetActive(true);
    }
}

} // namespace

// Defined in EraUpgradeWindow.cpp and declared here by hand, so a change to the signature there
// must be repeated here or the program will not link.
OrvantaUpgradePopUp* AddEraUpgradePopup(GameObject* _windowCanvas);

// The bottom bar and display canvases are looked up by name, so both must be built before this
// call. If either is missing, nothing is added and the UI manager's moveIncomScene is left as it
// was.
void AddMainScreenEconomy(PlayStateManager* _play, UIManager* _ui, GameObject* _windowCanvas) {
    GameObject* bar = GameObject::Find("BottomBarCanvas");
    GameObject* hud = GameObject::Find("HudCanvas");
    if (!bar || !hud) return;
    OrvantaUpgradePopUp* popup = AddEraUpgradePopup(_windowCanvas);
    // The popup object is registered with the play controller as well as captured by the button
    // below; both refer to the one instance, which arrives here hidden.
    _play->ExceptionPopupExit.emplace_back(popup->gameObject());
    engine::Ref<GameObject> popupObject(popup->gameObject());
    engine::Button* era =
        MenuButton(bar, "OrvantaUpgradeBtn", At(804, 600, 104, 104), {104, 104}, UiColor::Orange, 171);
    era->onClick.AddListener([popupObject] {
        if (popupObject) popupObject->SetActive(true);
    });
    engine::Button* income = MenuButton(bar, "MoveIncomScene", At(920, 600, 104, 104), {104, 104}, UiColor::Green, 74);
    auto* move = income->gameObject()->AddComponent<MoveIncomScene>();
    move->targetBtn = income;
    // one face per era
    for (UiColor c : {UiColor::Green, UiColor::Blue, UiColor::Purple}) {
        // Normal and pressed faces are pushed in turn, so era e has its pair at 2e and 2e + 1. Era
        // 1, blue, uses entries 2 and 3.
        move->spList.push_back(UiButton(104, 104, c, UiState::Normal));
        move->spList.push_back(UiButton(104, 104, c, UiState::Pressed));
    }
    engine::Ref<MoveIncomScene> moveRef(move);
    income->onClick.AddListener([moveRef] {
        if (moveRef) moveRef->ButtonDown();
    });
    // The UI manager gets the component and not the button; it can reach the button through
    // targetBtn.
    _ui->moveIncomScene = move;
    AddAutoButtons(hud);
}

} // namespace content
