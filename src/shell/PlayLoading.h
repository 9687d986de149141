#pragma once
#include "engine/core/Behaviour.h"

// The loading scene's starter: once the scene's boot object has run the hub's start-up, it hands the
// second half of the change to the loading scene's own LoadingManager.
class PlayLoading : public engine::Behaviour {
public:
    ~PlayLoading() override;
    void Start() override;
};
