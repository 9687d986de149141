#pragma once

namespace engine {
class GameObject;
}
class PlayStateManager;
class UIManager;

namespace content {
// The heads-up display, the summon button, the battle entries and the fever icons of the main screen.
void AddMainScreenHud(PlayStateManager* _play, UIManager* _ui, engine::GameObject* _optionWindow);
// Where each fever letter lands, as a fraction of the screen width; its icon waits there.
float MainScreenFeverLandingRatio(int _letter);
} // namespace content
