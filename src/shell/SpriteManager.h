#pragma once
#include "engine/core/Behaviour.h"

// Sprites by era, on the object tagged "WD".
class SpriteManager : public engine::Behaviour {
public:
    ~SpriteManager() override;
};
