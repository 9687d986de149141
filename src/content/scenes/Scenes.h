#pragma once

namespace content {
// Registers the game's six scenes ("MainState", "LoadingState", "PlayMainState", "PlayBattleState",
// "PlayBattleIncome", "PlayBattleTestState") with the scene manager.
void RegisterScenes();
} // namespace content
