#pragma once
#include "engine/core/Behaviour.h"

// The merge-lock marker on a unit.
class MargeLock : public engine::Behaviour {
public:
    ~MargeLock() override;
    // Shows (true) or hides (false) the marker's object.
    void Enable(bool _able);
};
