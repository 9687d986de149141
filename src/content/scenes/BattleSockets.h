#pragma once

class PlayBattleStateManager;

namespace content {

// The six battle item sockets along the bottom band, with their faces per kind.
void BuildBattleSockets(PlayBattleStateManager* _battle);

} // namespace content
