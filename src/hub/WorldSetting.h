#pragma once
#include "hub/SingletonBase.h"

// The boot object placed in every scene: starts the hub when it comes up and ends the run on quit.
class WorldSetting : public SingletonBase<WorldSetting> {
public:
    ~WorldSetting() override;
    // The target frame rate.
    int GameFrame = 60;

    // Runs before any Start of the scene, so the scene controller finds the hub initialised.
    void Awake() override;
    void OnApplicationPause(bool _pause) override;
    void OnApplicationQuit() override;
};
