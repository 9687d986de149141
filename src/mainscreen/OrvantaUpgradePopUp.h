#pragma once
#include "engine/core/Behaviour.h"

// The era-upgrade popup of the main screen.
class OrvantaUpgradePopUp : public engine::Behaviour {
public:
    ~OrvantaUpgradePopUp() override;
};
