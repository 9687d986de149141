#pragma once
#include "objects/FieldEvents.h"
#include "shell/SceneController.h"

// The developer test battle's controller; its object is tagged "PlayBattleTestStateManager".
class PlayBattleTestStateManager : public SceneController, public FieldEvents {
public:
    ~PlayBattleTestStateManager() override;

    void Start() override;
    [[nodiscard]] StageCurrent Stage() const override { return StageCurrent::PlayBattleTest; }
    void StateInit() override;
    FieldEvents* Events() override { return this; }
    [[nodiscard]] bool IsGameEnd() const override { return mGameEnd; }
    // Ends the test battle (its exit and its result).
    void EndGame() { mGameEnd = true; }

private:
    bool mGameEnd = false;
};
