#pragma once
#include "engine/core/Behaviour.h"

// Factory of effects, projectiles and pickups, on the object tagged "WD".
class BillBoardManager : public engine::Behaviour {
public:
    ~BillBoardManager() override;
};
