#pragma once

namespace engine {
class GameObject;
}
class PlayBattleIncomeStateManager;
class PlayStateManager;
class UIManager;

namespace content {
// The income scene's display, its way back, the four upgrade cards, the Stone era's statue and the era
// backdrop particles.
void AddIncomeScene(PlayBattleIncomeStateManager* _income, UIManager* _ui);
// The main screen's era-upgrade and income buttons, the three automatic buttons and the era-upgrade popup.
void AddMainScreenEconomy(PlayStateManager* _play, UIManager* _ui, engine::GameObject* _windowCanvas);
} // namespace content
