#pragma once

namespace engine {
class GameObject;
}
class PlayStateManager;
class PlayBattleStateManager;

namespace content {
// The PvP lobby with its name entry, opponent search and tier-change notice, and the season reward popup, on the
// main screen's window canvas; the PvP entry button opens the lobby.
void BuildPvpLobby(PlayStateManager* _play, engine::GameObject* _canvas);
// The PvP battle's emote panel and bubbles, the versus plate with both badges, and the simulated opponent.
void BuildPvpBattle(PlayBattleStateManager* _battle, engine::GameObject* _controllerObject);
} // namespace content
