#pragma once
#include <string>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class DebugWindow;

// The developer test battle's controller; its object is tagged "PlayBattleTestStateManager".
class PlayBattleTestStateManager : public engine::Behaviour {
public:
    ~PlayBattleTestStateManager() override;
    engine::Ref<DebugWindow> debugWindow;
    std::vector<engine::Ref<engine::GameObject>> ExceptionPopupExit;
    std::string backBtnState;

    void Start() override;
    [[nodiscard]] bool IsGameEnd() const { return mGameEnd; }
    // Ends the test battle (its exit and its result).
    void EndGame() { mGameEnd = true; }

private:
    bool mGameEnd = false;
};
