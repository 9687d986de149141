#pragma once

class PlayBattleStateManager;

namespace content {

// The PvP, boss-run and quest result popups of the battle scene, hidden on a canvas of their own, handed to
// the controller and closable by the back key.
void BuildBattleResultPopups(PlayBattleStateManager* _battle);

} // namespace content
