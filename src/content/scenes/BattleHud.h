#pragma once

class PlayBattleStateManager;
namespace engine {
class GameObject;
}

namespace content {

// The battle scene's heads-up display: stage line with its arrows, wave and boss time bars, triple-reward
// time, speed and exit buttons, the stage banner, the boss warning and the black fade between waves.
void BuildBattleHud(PlayBattleStateManager* _battle, engine::GameObject* _controllerObject);

} // namespace content
