#pragma once
#include <functional>
#include <string>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/util/Log.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The developer panel of a scene: a pane of the newest 11 log lines and a row of test buttons (cheats,
// resets, leaderboards, the test battle). It holds cheats, so it stays hidden unless the game runs with
// developer tools on (the --dev option or the "developerTools" setting); only then does TimeSetActive show it.
class DebugWindow : public engine::Behaviour {
public:
    ~DebugWindow() override;

    static constexpr const char* kDeveloperSetting = "developerTools";
    static constexpr int kLineMax = 11;
    // Children 0 to 23 carry a button; 20 stays unbound.
    static constexpr int kButtonCount = 24;
    static constexpr int kUnboundChild = 20;

    engine::Ref<engine::Text> logText;
    // The parent of the buttons; each child is a button with a text label inside it.
    engine::Ref<engine::GameObject> btnCanvasRoot;
    // Oldest first, each ending in "\r\n".
    std::vector<std::string> textList;
    bool isExceptionError = false;
    bool isExceptionErrorPrint = false;
    int logCount = 0;
    // Opens the test battle; set by the main screen, whose launcher the core cannot name.
    std::function<void()> testBattleLauncher;

    [[nodiscard]] static bool DeveloperToolsOn();

    void Write(const std::string& _text);
    void Clear();
    // The engine log's errors land in the pane (and turn it cyan); other lines are left out.
    void HandleLog(const std::string& _message, const std::string& _stackTrace, engine::Log::Level _type);
    // Binds the actions and labels of the buttons under btnCanvasRoot; children past 23 are hidden.
    void GetBtnList();
    // Shows the panel, with developer tools on only.
    void TimeSetActive();
    void Hide();
    // The label and action of button _child (0 to 23, not 20).
    [[nodiscard]] static const char* ButtonLabel(int _child);
    void RunButton(int _child);

    // The pane's text as last drawn (also without a text widget).
    [[nodiscard]] const std::string& paneText() const { return mPane; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Redraw();
    // Counters of the leaderboards back to 0 (buttons 16 and 18).
    static void ResetRanking();
    static void ResetTutorial();
    std::string mPane;
    bool mShowRequested = false;
    int mLogSink = -1;
};
