#pragma once
#include "engine/core/Behaviour.h"

// The income-scene controller; its object is tagged "PlayBattleIncomeStateManager".
class PlayBattleIncomeStateManager : public engine::Behaviour {
public:
    ~PlayBattleIncomeStateManager() override;
    virtual void ClearPicking();
    virtual void SetBmgsound();
};
