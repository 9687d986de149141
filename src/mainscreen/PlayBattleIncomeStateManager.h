#pragma once
#include "objects/FieldEvents.h"
#include "shell/SceneController.h"

// The income-scene controller; its object is tagged "PlayBattleIncomeStateManager".
class PlayBattleIncomeStateManager : public SceneController, public FieldEvents {
public:
    ~PlayBattleIncomeStateManager() override;

    void Start() override;
    [[nodiscard]] StageCurrent Stage() const override { return StageCurrent::PlayIncome; }
    void StateInit() override;
    void ClearPicking() override;
    void SetBmgsound() override;
    // The income scene's units report nothing it acts on yet.
    FieldEvents* Events() override { return this; }
};
