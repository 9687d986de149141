#pragma once
#include "shell/SceneController.h"

// The loading scene's starter: once the scene's boot object has run the hub's start-up, it hands the
// second half of the change to the loading scene's own LoadingManager.
class PlayLoading : public SceneController {
public:
    ~PlayLoading() override;
    void Start() override;
    [[nodiscard]] StageCurrent Stage() const override { return StageCurrent::Loading; }
};
