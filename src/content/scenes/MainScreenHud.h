#pragma once
#include "content/art/Art.h"
#include "engine/util/Vector.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine
class PlayStateManager;
class UIManager;

namespace content {
// The heads-up display, the summon button, the battle entries and the fever icons of the main screen.
void AddMainScreenHud(PlayStateManager* _play, UIManager* _ui, engine::GameObject* _optionWindow);
// Where each fever letter lands, as a fraction of the screen width; its icon waits there.
float MainScreenFeverLandingRatio(int _letter);

// Pieces the play scenes' displays share.
// Canvas position of a rect given by its top-left corner, as the layout sheet writes it.
engine::Vector2 At(float _x, float _y, float _w, float _h);
// The same for a widget of the top band, which moves down where the banner strip spans the whole top.
engine::Vector2 TopAt(float _x, float _y, float _w, float _h);
// How far the tall popups (frame top at y 40, close button at y 28) stand lower than their sheet, so neither
// their frame's top-left corner nor, under a full-width strip, their close button is under the banner.
float PopupBelowBanner();
// A label that shows a localized text and keeps it through language changes.
void Localize(engine::Text* _text, int _index);
// A menu button: the skin's face with a caption that shrinks in long languages.
engine::Button* MenuButton(engine::GameObject* _parent, const char* _name, engine::Vector2 _pos, engine::Vector2 _size,
                           UiColor _color, int _caption);
// The era badge, the level and its gauge, and the count label whose frame's top-left corner is _personAt.
void AddTopBand(engine::GameObject* _root, engine::Vector2 _personAt);
// The coin, dia and stone counters.
void AddCurrencyPills(engine::GameObject* _root, UIManager* _ui);
} // namespace content
