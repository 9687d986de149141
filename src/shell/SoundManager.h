#pragma once
#include "engine/core/Behaviour.h"

// Named sound effects of a scene, on the object tagged "WD".
class SoundManager : public engine::Behaviour {
public:
    ~SoundManager() override;
};
