#pragma once
#include <functional>
#include "engine/time/Routine.h"
#include "hub/SingletonBase.h"

// The online game service: sign-in, leaderboards, achievements, cloud save and load.
class GameServiceManager : public SingletonBase<GameServiceManager> {
public:
    ~GameServiceManager() override;
    // Once per run, from the hub's start-up.
    void Init();
    // Cloud save of the player record; the callback runs once when the attempt is over.
    void SaveGame(std::function<void()> _callback);
    // Cloud load; the callback runs only when no slot was chosen or it could not be opened.
    void LoadGameData(std::function<void()> _callback);
    bool isInitialized() const { return mInitialized; }

private:
    engine::Routine ReadyLog();
    bool mInitialized = false;
};
