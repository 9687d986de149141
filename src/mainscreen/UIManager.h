#pragma once
#include "shell/HeadsUpDisplay.h"

// The heads-up display on the object tagged "WD".
class UIManager : public HeadsUpDisplay {
public:
    ~UIManager() override;
    void UpdateUI() override;
};
