#pragma once

namespace engine {
class GameObject;
}
class DPSContentController;

// Builds the damage board on the battle HUD: its opener, its panel with the three top rows and a scrolling list
// for ranks 4 on, and a close button. The panel starts closed.
DPSContentController* BuildDamageBoard(engine::GameObject* _hud);
