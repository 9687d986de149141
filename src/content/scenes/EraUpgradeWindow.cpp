// The era-upgrade popup, laid out on the 1280 x 720 reference.
#include <string>
#include "content/art/Art.h"
#include "content/scenes/MainScreenHud.h"
#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "mainscreen/OrvantaUpgradePopUp.h"
#include "shell/ShellUi.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

// Inside the popup panel, a rect given by its top-left corner on the screen.
Vector2 In(float _x, float _y, float _w, float _h) { return At(_x, _y, _w, _h) - At(120, 40, 1040, 640); }

// Raycasts are off so that a picture laid over a button does not swallow the press meant for it.
engine::Image* Picture(GameObject* _parent, const char* _name, Vector2 _pos, Vector2 _size, engine::SpritePtr _sprite) {
    auto* img = shellui::MakeRect(_parent, _name, _pos, _size)->AddComponent<engine::Image>();
    img->sprite = std::move(_sprite);
    img->raycastTarget = false;
    return img;
}

// Text starts empty and is filled later. Best fit may shrink it to half the given size, so a label
// of 30 ranges from 15 to 30.
engine::Text* Label(GameObject* _parent, const char* _name, Vector2 _pos, Vector2 _size, int _font,
                    engine::TextAnchor _anchor = engine::TextAnchor::MiddleCenter) {
    engine::Text* t = shellui::MakeText(_parent, _name, _pos, _size, "", _font, _anchor);
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = _font / 2;
    t->resizeTextMaxSize = _font;
    t->raycastTarget = false;
    return t;
}

// Ten piece slots, the first _done of them filled with the era's colour.
engine::SpritePtr ProgressPicture(int _era, int _done) {
    // Indexed by era without a check, so the era must be 0, 1 or 2.
    static const engine::Color kFill[3] = {engine::Color(0.85f, 0.62f, 0.3f, 1), engine::Color(0.4f, 0.6f, 0.95f, 1),
                                           engine::Color(0.35f, 0.9f, 0.8f, 1)};
    // Era and count both go into the name, for example "EraProgress/1/4", so that no two of the
    // pictures share one.
    const std::string name = "EraProgress/" + std::to_string(_era) + "/" + std::to_string(_done);
    // The painter captures by value, the name included, so it does not depend on this call's
    // locals whenever it runs.
    return LazyPicture(name, 200, 84, [_era, _done, name] {
        engine::Painter p(200, 84);
        for (int i = 0; i < 10; ++i) {
            // Five slots to a row: slot 7 is column 2 of row 1, at (82, 44). The last slot ends at
            // (192, 78), inside the 200 x 84 picture.
            const float x = 6.0f + static_cast<float>(i % 5) * 38, y = 6.0f + static_cast<float>(i / 5) * 38;
            p.FillRoundedRect(x, y, 34, 34, 8, engine::Color(0.15f, 0.12f, 0.1f, 0.55f));
            if (i < _done) p.FillRoundedRect(x + 4, y + 4, 26, 26, 6, kFill[_era]);
        }
        return p.ToSprite(name);
    });
}

// Fills the popup's own EraButton record and sprite list in place. The era number also picks the
// name, colour and piece icon, so it must match the order of those tables and of the Orvanta
// values.
void AddEraButton(GameObject* _panel, OrvantaUpgradePopUp* _popup, OrvantaUpgradePopUp::EraButton& _b, int _era,
                  float _x, std::vector<engine::SpritePtr>& _sprites) {
    static const char* const kNames[] = {"StoneBtn", "MiddleBtn", "ModernBtn"};
    static const UiColor kColors[] = {UiColor::Orange, UiColor::Blue, UiColor::Purple};
    engine::Text* caption = nullptr;
    engine::Button* btn =
        shellui::MakeButton(_panel, kNames[_era], In(_x, 96, 300, 150), {300, 150}, kColors[_era], "", &caption);
    GameObject* face = btn->gameObject();
    _b.btn = btn;
    _b.on = Picture(face, "On", {0, 14}, {292, 110}, UiPanel(292, 110, PanelStyle::Inner))->gameObject();
    _b.off = Picture(face, "Off", {0, 14}, {292, 110}, UiPanel(292, 110, PanelStyle::Dark))->gameObject();
    _b.on->SetActive(false);
    _b.img = Picture(face, "Progress", {0, 16}, {200, 84}, ProgressPicture(_era, 0));
    _b.lockImg = Picture(face, "Lock", {0, 16}, {56, 56}, UiSprite("lock"))->gameObject();
    _b.moveImg = Picture(face, "Move", {118, -44}, {48, 48}, EraPieceIcon(static_cast<Orvanta>(_era)))->gameObject();
    // the skin button's label is the caption, along the bottom, drawn over the pictures
    caption->transform()->SetAsLastSibling();
    auto* rt = caption->gameObject()->GetComponent<engine::RectTransform>();
    // The caption covers -73 to -37 of a button whose half height is 75. The On and Off plates
    // reach down to -41, so the two overlap slightly and the drawing order matters.
    rt->anchoredPosition = {0, -55};
    rt->sizeDelta = {292, 36};
    caption->fontSize = caption->resizeTextMaxSize = 24;
    caption->resizeTextForBestFit = true;
    caption->resizeTextMinSize = 12;
    _b.btnText = caption;
    // Counting starts at one, so n finished pieces are at index n - 1 and the list has ten
    // entries. The empty picture is not in it; the button merely starts with that one.
    for (int n = 1; n <= 10; ++n)
        _sprites.push_back(ProgressPicture(_era, n));
    engine::Ref<OrvantaUpgradePopUp> ref(_popup);
    btn->onClick.AddListener([ref, _era] {
        if (ref) ref->OrvantaChange(_era);
    });
}

// The four slots made here share one rectangle and start hidden. Two of them active at once would
// be drawn on top of each other.
GameObject* Slot(GameObject* _panel, const char* _name) {
    GameObject* s =
        shellui::MakePanel(_panel, _name, In(320, 450, 640, 110), {640, 110}, PanelStyle::Paper)->gameObject();
    s->SetActive(false);
    return s;
}

} // namespace

// The root is switched off before the popup component is added and is still off on return, so the
// fields are in place before the popup is first shown. The caller shows it by activating the
// popup's object. Closing just deactivates it again, and the same object serves the next opening.
OrvantaUpgradePopUp* AddEraUpgradePopup(GameObject* _windowCanvas) {
    GameObject* root = shellui::MakeRect(_windowCanvas, "OrvantaUpgradePopUp", {0, 0}, {0, 0});
    root->SetActive(false);
    root->GetComponent<engine::RectTransform>()->Stretch();
    shellui::MakeBlocker(root, "Dim");
    auto* popup = root->AddComponent<OrvantaUpgradePopUp>();
    // Only the panel takes the banner shift. Its children are placed by In() against the unshifted
    // corner (120, 40), so they move down with the panel and must not add the shift themselves.
    GameObject* panel =
        shellui::MakePanel(root, "Panel", At(120, 40 + PopupBelowBanner(), 1040, 640), {1040, 640})->gameObject();
    engine::Ref<GameObject> rootRef(root);
    shellui::MakeCloseButton(panel, "CloseBtn", In(1108, 28, 64, 64))->onClick.AddListener([rootRef] {
        if (rootRef) rootRef->SetActive(false);
    });
    // Three 300-wide buttons, 30 apart, ending at 1120. Each call pairs an era number with that
    // era's record and sprite list, and the three must agree.
    AddEraButton(panel, popup, popup->stone, 0, 160, popup->stoneSpriteList);
    AddEraButton(panel, popup, popup->middle, 1, 490, popup->middleSpriteList);
    AddEraButton(panel, popup, popup->modern, 2, 820, popup->modernSpriteList);
    popup->MainExplainText = Label(panel, "MainExplainText", In(160, 262, 960, 96), {960, 96}, 30);
    popup->HintExplainText = Label(panel, "HintExplainText", In(160, 366, 960, 72), {960, 72}, 24);

    GameObject* buy = Slot(panel, "BuyBtnObject");
    Picture(buy, "StoneIcon", {-60, 0}, {56, 56}, CurrencyIcon(ItemKind::Stone));
    popup->buyPriceText = Label(buy, "BuyPriceText", {100, 0}, {200, 56}, 32, engine::TextAnchor::MiddleLeft);
    popup->buyBtnObject = buy;
    GameObject* share = Slot(panel, "FriendBtnObject");
    Picture(share, "Icon", {-250, 0}, {64, 64}, EraPieceIcon(Orvanta::Stone));
    // an invitation: nothing is shared yet while this panel shows
    Localize(Label(share, "Text", {40, 0}, {520, 96}, 26), 548);
    popup->friendBtnObject = share;
    GameObject* making = Slot(panel, "MakingBtnObject");
    popup->completeTimeText = Label(making, "CompleteTimeText", {-160, 0}, {240, 64}, 40);
    Picture(making, "DiaIcon", {90, 0}, {56, 56}, CurrencyIcon(ItemKind::Dia));
    popup->completePriceText =
        Label(making, "CompletePriceText", {210, 0}, {180, 56}, 32, engine::TextAnchor::MiddleLeft);
    popup->makingBtnObject = making;
    GameObject* lock = Slot(panel, "LockBtnObject");
    Picture(lock, "Icon", {-250, 0}, {64, 64}, EraPieceIcon(Orvanta::Modern));
    Localize(Label(lock, "Text", {40, 0}, {520, 96}, 30), 155);
    popup->lockBtnObject = lock;

    engine::Text* caption = nullptr;
    engine::Button* bottom =
        shellui::MakeButton(panel, "BottomBtn", In(480, 568, 320, 96), {320, 96}, UiColor::Green, "", &caption);
    caption->resizeTextForBestFit = true;
    caption->resizeTextMinSize = 20;
    caption->resizeTextMaxSize = 40;
    popup->BottomBtn = bottom;
    popup->bottomBtnText = caption;
    // Normal and pressed faces lie in pairs: green at 0 and 1, purple at 2 and 3, blue at 4 and 5.
    // Gray has a single disabled face at 6, so the pair rule stops there. Code picking faces by
    // index depends on this order.
    popup->btnSpriteList = {
        UiButton(320, 96, UiColor::Green, UiState::Normal),  UiButton(320, 96, UiColor::Green, UiState::Pressed),
        UiButton(320, 96, UiColor::Purple, UiState::Normal), UiButton(320, 96, UiColor::Purple, UiState::Pressed),
        UiButton(320, 96, UiColor::Blue, UiState::Normal),   UiButton(320, 96, UiColor::Blue, UiState::Pressed),
        UiButton(320, 96, UiColor::Gray, UiState::Disabled)};
    engine::Ref<OrvantaUpgradePopUp> ref(popup);
    // One handler serves the bottom button whichever slot is showing; the popup itself decides
    // what a press means.
    bottom->onClick.AddListener([ref] {
        if (ref) ref->OrvantaUpgrade();
    });
    return popup;
}

} // namespace content
