/*
 * Builds the pieces that shell windows are put together from and hands back the object or
 * component the caller goes on to set up. Each builder creates a GameObject under the given parent
 * and adds a RectTransform before the visual component. Sized pieces go through MakeRect, while
 * blockers and nested canvases stretch over their parent. A label reads its font key from the hub
 * once, when it is built, so the hub's language has to be set before the window is made.
 */
#include "shell/ShellUi.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hub/DataManager.h"

namespace shellui {

std::string FontKeyOf(PhoneLanguage _language) {
    // The order must match the values of PhoneLanguage, because the enum value is the index: 2
    // gives "jp", while 7 or -1 gives "eng".
    static const char* const kKeys[] = {"kr", "eng", "jp", "chi", "rus", "tai", "ger"};
    const int i = static_cast<int>(_language);
    return (i >= 0 && i < 7) ? kKeys[i] : "eng";
}

std::string CurrentFontKey() {
    if (!DataManager::IsAble()) return "eng";
    return FontKeyOf(DataManager::Instance()->phoneLanguage);
}

engine::Canvas* MakeCanvas(const std::string& _name, int _sortingOrder, engine::GameObject* _parent) {
    auto* o = new engine::GameObject(_name, _parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    auto* c = o->AddComponent<engine::Canvas>();
    c->sortingOrder = _sortingOrder;
    // A root canvas keeps its rect as created; only a nested one is stretched over its parent and
    // marked to override sorting.
    if (_parent) {
        rt->Stretch();
        c->overrideSorting = true;
    }
    return c;
}

engine::GameObject* MakeRect(engine::GameObject* _parent, const std::string& _name, engine::Vector2 _pos,
                             engine::Vector2 _size) {
    auto* o = new engine::GameObject(_name, _parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->anchoredPosition = _pos;
    rt->sizeDelta = _size;
    return o;
}

engine::Image* MakeBlocker(engine::GameObject* _parent, const std::string& _name, float _alpha) {
    auto* o = new engine::GameObject(_name, _parent);
    o->AddComponent<engine::RectTransform>()->Stretch();
    auto* img = o->AddComponent<engine::Image>();
    img->color = engine::Color(0.05f, 0.04f, 0.08f, _alpha);
    return img;
}

engine::Image* MakePanel(engine::GameObject* _parent, const std::string& _name, engine::Vector2 _pos,
                         engine::Vector2 _size, PanelStyle _style) {
    auto* img = MakeRect(_parent, _name, _pos, _size)->AddComponent<engine::Image>();
    // The sprite is requested for this size cut to whole units (200.7 becomes 200), so resizing
    // the rect later does not fetch a matching one.
    img->sprite = SkinPanel(static_cast<int>(_size.x), static_cast<int>(_size.y), _style);
    return img;
}

engine::Text* MakeText(engine::GameObject* _parent, const std::string& _name, engine::Vector2 _pos,
                       engine::Vector2 _size, const std::string& _text, int _fontSize, engine::TextAnchor _alignment,
                       engine::Color _color) {
    auto* t = MakeRect(_parent, _name, _pos, _size)->AddComponent<engine::Text>();
    t->text = _text;
    t->fontSize = _fontSize;
    t->alignment = _alignment;
    t->color = _color;
    t->fontKey = CurrentFontKey();
    // Long lines of some languages shrink rather than spill out of their panel.
    t->resizeTextForBestFit = true;
    t->resizeTextMaxSize = _fontSize;
    // Half the font size, but not under 10: size 30 may shrink to 15, size 16 only to 10.
    t->resizeTextMinSize = _fontSize / 2 > 10 ? _fontSize / 2 : 10;
    return t;
}

engine::Button* MakeButton(engine::GameObject* _parent, const std::string& _name, engine::Vector2 _pos,
                           engine::Vector2 _size, UiColor _color, const std::string& _label, engine::Text** _labelOut) {
    const int w = static_cast<int>(_size.x), h = static_cast<int>(_size.y);
    auto* img = MakeRect(_parent, _name, _pos, _size)->AddComponent<engine::Image>();
    img->sprite = SkinButton(w, h, _color, UiState::Normal);
    auto* b = img->gameObject()->AddComponent<engine::Button>();
    b->transition = engine::Button::Transition::SpriteSwap;
    b->spriteState.pressedSprite = SkinButton(w, h, _color, UiState::Pressed);
    b->spriteState.disabledSprite = SkinButton(w, h, _color, UiState::Disabled);
    // The label is a child of the button, 16 units narrower and 10 lower: a 200 x 64 button gets a
    // 184 x 54 box and font size 26 (64 * 0.42 = 26.88, cut).
    engine::Text* label =
        MakeText(img->gameObject(), "Text", {0, 2}, {_size.x - 16, _size.y - 10}, _label,
                 static_cast<int>(_size.y * 0.42f), engine::TextAnchor::MiddleCenter, engine::Color::white());
    if (_labelOut) *_labelOut = label;
    return b;
}

engine::Button* MakeCloseButton(engine::GameObject* _parent, const std::string& _name, engine::Vector2 _pos) {
    auto* img = MakeRect(_parent, _name, _pos, {64, 64})->AddComponent<engine::Image>();
    img->sprite = SkinSprite("close");
    return img->gameObject()->AddComponent<engine::Button>();
}

} // namespace shellui
