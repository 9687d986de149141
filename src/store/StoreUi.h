#pragma once
#include <string>
#include "content/art/Art.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Vector.h"

namespace engine {
class Button;
class Component;
class GameObject;
class Image;
class RectTransform;
} // namespace engine
class StoreTabController;
class StoreBulkRow;

// Builders of the store window's pieces, in the look of the shell's windows. Rows are laid out in their own
// coordinates: x from the row's left edge, y from its top edge, in canvas units.
namespace storeui {

constexpr float kRowWidth = 1144;
constexpr float kLevelRowHeight = 124;

// Centre offset of a child rect at (x, y, w, h) from the top-left of a parent of size _parent.
engine::Vector2 At(engine::Vector2 _parent, float _x, float _y, float _w, float _h);

// The pieces of one tab: the controller's object (stretched over the tab area), its root shown while
// open, the background and the scroll viewport (both growing upwards) and the content holding the rows.
struct TabParts {
    engine::GameObject* tab = nullptr;
    engine::GameObject* content = nullptr;
};
TabParts MakeTab(engine::GameObject* _tabArea, const std::string& _name, StoreTabController& _ctrl);

// A row with its opaque back, at the top of _content (the tab stacks the rows).
engine::GameObject* MakeRow(engine::GameObject* _content, const std::string& _name, float _height);
// _count rows named _prefix + their index, each with a Row attached; _fill(index, name, row object, row) dresses
// each one.
template <class Row, class Fill>
void MakeRows(engine::GameObject* _content, const std::string& _prefix, int _count, float _height, Fill&& _fill) {
    for (int i = 0; i < _count; ++i) {
        const std::string n = _prefix + std::to_string(i);
        engine::GameObject* o = MakeRow(_content, n, _height);
        _fill(i, n, o, o->AddComponent<Row>());
    }
}
engine::Text* RowText(engine::GameObject* _row, const std::string& _name, float _x, float _y, float _w, float _h,
                      int _fontSize, engine::TextAnchor _alignment = engine::TextAnchor::MiddleLeft,
                      engine::Color _color = engine::Color(0.22f, 0.16f, 0.1f, 1));
engine::Image* RowImage(engine::GameObject* _row, const std::string& _name, float _x, float _y, float _w, float _h,
                        engine::SpritePtr _sprite);
engine::Button* RowButton(engine::GameObject* _row, const std::string& _name, float _x, float _y, float _w, float _h,
                          content::UiColor _color, const std::string& _label, engine::Text** _labelOut = nullptr);

// The buy button of a level row at the row's right (200 x 88) with its currency icon and price label.
engine::Button* BuyButton(engine::GameObject* _row, const std::string& _name, float _rowHeight, ItemKind _currency,
                          engine::Text** _labelOut, engine::Image** _iconOut);
// The same, pressed into _row's ButtonDown (while the row lives); its label and icon go to _row's fields.
template <class Row>
engine::Button* RowBuyButton(Row* _row, engine::GameObject* _o, const std::string& _name, float _rowHeight,
                             ItemKind _currency, engine::Ref<engine::Text>& _label, engine::Ref<engine::Image>* _icon) {
    engine::Text* label = nullptr;
    engine::Image* icon = nullptr;
    engine::Button* b = BuyButton(_o, _name, _rowHeight, _currency, &label, _icon ? &icon : nullptr);
    _label = label;
    if (_icon) *_icon = icon;
    engine::Ref<Row> ref(_row);
    b->onClick.AddListener([ref] {
        if (ref) ref->ButtonDown();
    });
    return b;
}
// A buy button with two prices: its children in order are the first price text, the second price text, the
// first currency icon and the second (the first line above, the second below).
engine::Button* TwoPriceButton(engine::GameObject* _row, const std::string& _name, float _rowHeight, ItemKind _first,
                               ItemKind _second);
constexpr float kUpperPriceY = 20, kLowerPriceY = -20;
// The x10 and x100 buttons left of the buy button, hidden until the row shows them.
void BulkButtons(engine::GameObject* _row, const std::string& _name, float _rowHeight, StoreBulkRow& _bulk);

// Moves a piece of a row to local y _y (x unchanged), and shows or hides it; absent pieces are skipped.
void SetLocalY(engine::Component* _c, float _y);
void SetShown(engine::Component* _c, bool _on);

// A label that shows local text _key in the current language (set when it comes up).
engine::Text* Worded(engine::Text* _text, int _key);

} // namespace storeui
