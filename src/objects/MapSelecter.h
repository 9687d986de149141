#pragma once
#include "engine/core/Behaviour.h"

// Backdrop and map metrics, on the object tagged "WD".
class MapSelecter : public engine::Behaviour {
public:
    ~MapSelecter() override;
};
