#pragma once
#include <string>
#include "engine/ui/Text.h"
#include "engine/util/Vector.h"
#include "hub/Enums.h"
#include "shell/UiSkin.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
} // namespace engine

// Builders for the shell's windows: framed panels, skinned buttons with pressed and disabled looks, and
// labels in the font of the current language. Positions and sizes are canvas units of the 1280 x 720 reference.
namespace shellui {

// Font key of a text language; values outside the seven languages read as English.
std::string FontKeyOf(PhoneLanguage _language);
// The font key of the hub's current language (English when there is no hub).
std::string CurrentFontKey();

engine::Canvas* MakeCanvas(const std::string& _name, int _sortingOrder, engine::GameObject* _parent = nullptr);
// An empty rect object.
engine::GameObject* MakeRect(engine::GameObject* _parent, const std::string& _name, engine::Vector2 _pos,
                             engine::Vector2 _size);
// A full-screen dimmer that catches every touch below the window.
engine::Image* MakeBlocker(engine::GameObject* _parent, const std::string& _name, float _alpha = 0.55f);
engine::Image* MakePanel(engine::GameObject* _parent, const std::string& _name, engine::Vector2 _pos,
                         engine::Vector2 _size, PanelStyle _style = PanelStyle::Window);
engine::Text* MakeText(engine::GameObject* _parent, const std::string& _name, engine::Vector2 _pos,
                       engine::Vector2 _size, const std::string& _text, int _fontSize,
                       engine::TextAnchor _alignment = engine::TextAnchor::MiddleCenter,
                       engine::Color _color = engine::Color(0.22f, 0.16f, 0.1f, 1));
// A button of the skin (sprite swap for pressed and disabled) with a centred label child named "Text".
engine::Button* MakeButton(engine::GameObject* _parent, const std::string& _name, engine::Vector2 _pos,
                           engine::Vector2 _size, UiColor _color, const std::string& _label,
                           engine::Text** _labelOut = nullptr);
// A round close button (the skin's "close" piece).
engine::Button* MakeCloseButton(engine::GameObject* _parent, const std::string& _name, engine::Vector2 _pos);

} // namespace shellui
