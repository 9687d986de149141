#pragma once

namespace engine {
class GameObject;
}
class DebugWindow;
class PlayBattleTestStateManager;

namespace content {

// The developer panel of a scene, on its own canvas above the popups: the log pane, the 24 test buttons and,
// with developer tools on only, the small "DEV" button that opens it. Hidden when it comes up.
DebugWindow* AddDevPanel();
// The test battle's widgets: the pick buttons of both sides, the count icons, start, restart, backdrop and
// exit, the attack sounds and, with developer tools on, the store window with the two test unit tabs.
void BuildTestBattleScene(PlayBattleTestStateManager* _test, engine::GameObject* _controllerObject);
// The range overlay attachment: a bar and two circles, each one world unit across.
engine::GameObject* BuildRangeOverlay(const char* _templateName);

} // namespace content
