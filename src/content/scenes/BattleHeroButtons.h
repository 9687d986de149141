#pragma once

namespace engine {
class GameObject;
}
class PlayBattleStateManager;

namespace content {

// The two legend-hero cells at the bottom left of the battle HUD (face with the re-cool fill, ready glow,
// seconds text, automatic toggle), wired to the battle controller.
void BuildBattleHeroButtons(PlayBattleStateManager* _battle, engine::GameObject* _hud);

} // namespace content
