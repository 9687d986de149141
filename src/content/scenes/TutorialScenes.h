#pragma once

namespace content {
// The main screen's tutorial: its chapter markers, the skip button and the chapter routine's behaviour.
void AddMainScreenTutorial();
// The battle scene's tutorial markers and routine.
void AddBattleTutorial();
} // namespace content
