/*
 * Builds the store window out of game objects: a scrolling tab, the rows inside it, and the texts,
 * images and buttons on each row. Callers give positions from a parent's top-left corner, and At
 * turns them into the centre offsets that the rects take. The row helpers read the parent's size
 * from its sizeDelta, so a row must have its size before pieces are put on it, which MakeRow sees
 * to. Objects are attached to their parent as they are made, and callers get back plain pointers
 * to wire up or to move and hide later.
 */
#include "store/StoreUi.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "shell/LocalText.h"
#include "shell/ShellUi.h"
#include "store/StoreRow.h"
#include "store/StoreTabController.h"

namespace storeui {

// Half the child's size is added to reach its centre, then half the parent's is taken off; y is
// flipped because local y grows upwards. An icon at (10, 10) of 104 x 104 in a 1144 x 124 row
// gives x = 10 + 52 - 572 = -510 and y = 62 - (10 + 52) = 0, so it sits at mid-height.
engine::Vector2 At(engine::Vector2 _parent, float _x, float _y, float _w, float _h) {
    return {_x + _w / 2 - _parent.x / 2, _parent.y / 2 - (_y + _h / 2)};
}

namespace {

// With the pivot on the bottom edge, as the back and the viewport have it, a change of height
// moves the top edge and leaves the bottom where it is.
engine::RectTransform* Stretched(engine::GameObject* _parent, const std::string& _name, engine::Vector2 _pivot) {
    auto* o = new engine::GameObject(_name, _parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->Stretch();
    rt->pivot = _pivot;
    return rt;
}

// sizeDelta is the true size only while the rect's anchors coincide, as on the rows MakeRow
// builds. On a stretched rect it is just the difference from the parent's size, so RowText,
// RowImage and RowButton must not be given one. Without a rect the size is zero, and At then
// measures from the parent's centre.
engine::Vector2 SizeOf(engine::GameObject* _o) {
    auto* rt = _o->GetComponent<engine::RectTransform>();
    return rt ? rt->sizeDelta : engine::Vector2();
}

} // namespace

// _tab must already have a RectTransform, which is used here unchecked. The back is made before
// the viewport because later siblings draw on top, so the rows end up over it.
TabParts MakeTab(engine::GameObject* _tab, const std::string& _name, StoreTabController& _ctrl) {
    _tab->GetComponent<engine::RectTransform>()->Stretch();
    engine::GameObject* root = Stretched(_tab, _name + "Root", {0.5f, 0.5f})->gameObject();
    engine::RectTransform* back = Stretched(root, _name + "Back", {0.5f, 0});
    auto* backImg = back->gameObject()->AddComponent<engine::Image>();
    backImg->color = engine::Color(0.2f, 0.14f, 0.1f, 1);
    engine::RectTransform* viewport = Stretched(root, _name + "Viewport", {0.5f, 0});
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    // an invisible back, so a drag that starts between rows still scrolls
    viewport->gameObject()->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0);
    auto* content = new engine::GameObject(_name + "Content", viewport->gameObject());
    auto* contentRt = content->AddComponent<engine::RectTransform>();
    // Anchored and pivoted at the viewport's top, so the content extends downwards as it gets
    // taller. Its height stays 0 here because it holds no rows yet.
    contentRt->SetAnchors({0.5f, 1}, {0.5f, 1});
    contentRt->pivot = {0.5f, 1};
    contentRt->sizeDelta = {kRowWidth, 0};
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = contentRt;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    _ctrl.rootObject = root;
    _ctrl.viewPortRectTr = viewport;
    _ctrl.backGroundRectTr = back;
    _ctrl.content = contentRt;
    return {_tab, content};
}

// Both anchors are the same point, which makes sizeDelta the row's real size; the helpers that
// place pieces on the row rely on that.
engine::GameObject* MakeRow(engine::GameObject* _content, const std::string& _name, float _height) {
    auto* o = new engine::GameObject(_name, _content);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {kRowWidth, _height};
    auto* img = o->AddComponent<engine::Image>();
    img->sprite = content::UiPanel(static_cast<int>(kRowWidth), static_cast<int>(_height), content::PanelStyle::Paper);
    return o;
}

engine::Text* RowText(engine::GameObject* _row, const std::string& _name, float _x, float _y, float _w, float _h,
                      int _fontSize, engine::TextAnchor _alignment, engine::Color _color) {
    return shellui::MakeText(_row, _name, At(SizeOf(_row), _x, _y, _w, _h), {_w, _h}, "", _fontSize, _alignment,
                             _color);
}

engine::Image* RowImage(engine::GameObject* _row, const std::string& _name, float _x, float _y, float _w, float _h,
                        engine::SpritePtr _sprite) {
    auto* img =
        shellui::MakeRect(_row, _name, At(SizeOf(_row), _x, _y, _w, _h), {_w, _h})->AddComponent<engine::Image>();
    img->sprite = std::move(_sprite);
    // Presses go through the picture to what lies under it; otherwise the price icon would take
    // the taps meant for its buy button.
    img->raycastTarget = false;
    return img;
}

engine::Button* RowButton(engine::GameObject* _row, const std::string& _name, float _x, float _y, float _w, float _h,
                          content::UiColor _color, const std::string& _label, engine::Text** _labelOut) {
    return shellui::MakeButton(_row, _name, At(SizeOf(_row), _x, _y, _w, _h), {_w, _h}, _color, _label, _labelOut);
}

// In a 124 high row the button's left edge is at 1144 - 10 - 200 = 934 and its top at (124 - 88) /
// 2 = 18. Either out pointer may be null if the caller doesn't need that piece.
engine::Button* BuyButton(engine::GameObject* _row, const std::string& _name, float _rowHeight, ItemKind _currency,
                          engine::Text** _labelOut, engine::Image** _iconOut) {
    const float w = 200, h = 88;
    engine::Text* label = nullptr;
    engine::Button* b =
        RowButton(_row, _name, kRowWidth - 10 - w, (_rowHeight - h) / 2, w, h, content::UiColor::Green, "", &label);
    // the icon on the left, the price to its right
    engine::GameObject* bo = b->gameObject();
    engine::Image* icon = RowImage(bo, "PriceIcon", 12, (h - 44) / 2, 44, 44, content::CurrencyIcon(_currency));
    // The label is moved off the icon: the icon covers x 12 to 56, the label 60 to 192, leaving 8
    // units at the right edge.
    if (auto* rt = label->gameObject()->GetComponent<engine::RectTransform>()) {
        rt->anchoredPosition = At({w, h}, 60, 8, w - 68, h - 16);
        rt->sizeDelta = {w - 68, h - 16};
    }
    label->fontSize = label->resizeTextMaxSize = 28;
    if (_labelOut) *_labelOut = label;
    if (_iconOut) *_iconOut = icon;
    return b;
}

void BulkButtons(engine::GameObject* _row, const std::string& _name, float _rowHeight, StoreBulkRow& _bulk) {
    const float w = 120, h = 64;
    // The buy button's left edge less a gap of 8: 1144 - 10 - 200 - 8 = 926. The x100 button then
    // covers 806 to 926 and the x10 button 678 to 798. These numbers repeat BuyButton's margin and
    // width, so they must change together.
    const float right = kRowWidth - 10 - 200 - 8;
    auto* group = new engine::GameObject(_name + "Bulk", _row);
    group->AddComponent<engine::RectTransform>()->Stretch();
    // the group is stretched over the row, so place in the row's own size
    const engine::Vector2 row(kRowWidth, _rowHeight);
    _bulk.btnBuy10 = shellui::MakeButton(group, _name + "Buy10", At(row, right - 2 * w - 8, (_rowHeight - h) / 2, w, h),
                                         {w, h}, content::UiColor::Orange, "x10");
    _bulk.btnBuy100 = shellui::MakeButton(group, _name + "Buy100", At(row, right - w, (_rowHeight - h) / 2, w, h),
                                          {w, h}, content::UiColor::Red, "x100");
    // Both buttons hang under this one object, so a single switch shows or hides the pair.
    group->SetActive(false);
    _bulk.btnBuy10And100 = group;
}

} // namespace storeui

namespace storeui {

engine::Button* TwoPriceButton(engine::GameObject* _row, const std::string& _name, float _rowHeight, ItemKind _first,
                               ItemKind _second) {
    const float w = 200, h = 88;
    const int iw = static_cast<int>(w), ih = static_cast<int>(h);
    auto* img = shellui::MakeRect(_row, _name,
                                  At({kRowWidth, _rowHeight}, kRowWidth - 10 - w, (_rowHeight - h) / 2, w, h), {w, h})
                    ->AddComponent<engine::Image>();
    img->sprite = content::UiButton(iw, ih, content::UiColor::Green);
    auto* b = img->gameObject()->AddComponent<engine::Button>();
    b->transition = engine::Button::Transition::SpriteSwap;
    b->spriteState.pressedSprite = content::UiButton(iw, ih, content::UiColor::Green, content::UiState::Pressed);
    b->spriteState.disabledSprite = content::UiButton(iw, ih, content::UiColor::Green, content::UiState::Disabled);
    engine::GameObject* bo = img->gameObject();
    // Texts and icons are made in separate loops to keep the promised child order; one merged loop
    // would alternate them. Positions here are centre offsets already, so At is not used: a text
    // covers x -46 to 90, an icon -83 to -49.
    for (int line = 0; line < 2; ++line)
        shellui::MakeText(bo, line == 0 ? "Price1" : "Price2", {22, line == 0 ? kUpperPriceY : kLowerPriceY}, {136, 36},
                          "", 26, engine::TextAnchor::MiddleCenter, engine::Color::white());
    for (int line = 0; line < 2; ++line) {
        auto* icon = shellui::MakeRect(bo, line == 0 ? "Icon1" : "Icon2",
                                       {-66, line == 0 ? kUpperPriceY : kLowerPriceY}, {34, 34})
                         ->AddComponent<engine::Image>();
        icon->sprite = content::CurrencyIcon(line == 0 ? _first : _second);
        icon->raycastTarget = false;
    }
    return b;
}

} // namespace storeui

namespace storeui {

// Hands back the same text, so a call can be wrapped around the one that makes the label.
engine::Text* Worded(engine::Text* _text, int _key) {
    auto* words = _text->gameObject()->AddComponent<LocalText>();
    words->index = _key;
    words->mText = _text;
    return _text;
}

void SetLocalY(engine::Component* _c, float _y) {
    if (!_c) return;
    if (auto* rt = _c->gameObject()->GetComponent<engine::RectTransform>())
        rt->anchoredPosition = engine::Vector2(rt->anchoredPosition.x, _y);
}

// Switches the whole object, so whatever hangs under it, such as a button's label and icon, goes
// with it.
void SetShown(engine::Component* _c, bool _on) {
    if (_c) _c->gameObject()->SetActive(_on);
}

} // namespace storeui
