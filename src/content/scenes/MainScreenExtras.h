#pragma once

namespace engine {
class GameObject;
}
class OptionWindow;
class PlayStateManager;
class StoreControllerManager;
class UIManager;

namespace content {
// The main screen's arrange switch, badges, top buttons, relic button, the two fold columns, the daily bonus
// and the coupon popup of the options window; after the heads-up display, the economy and the store exist.
void AddMainScreenExtras(PlayStateManager* _play, UIManager* _ui, engine::GameObject* _windowCanvas,
                         StoreControllerManager* _store, OptionWindow* _option);
// The battle's fold-out column with the era's best damage-test total; it keeps itself only in damage tests.
void AddDamageTestColumn(engine::GameObject* _hud);
// The flying reward pig of a play scene, with its popup on the scene's window canvas.
void AddRewardPig(engine::GameObject* _windowCanvas);
} // namespace content
