#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "hub/Enums.h"

namespace engine {
class GameObject;
class AsyncOperation;
}

// The scene changer on the object tagged "WD" of each scene: every change goes through the loading scene,
// and the back key closes popups, opens the exit popup or goes back.
class LoadingManager : public engine::Behaviour {
public:
    LoadingManager();
    ~LoadingManager() override;

    std::string mLoadSeceneName;
    std::shared_ptr<engine::AsyncOperation> mLoading;
    // Scene settings.
    bool exitGame = false;
    engine::Ref<engine::GameObject> loadingNotice;
    engine::Ref<engine::GameObject> exitPopup;
    // Taken from the scene controller at scene start; absent outside the four play scenes.
    std::optional<std::vector<engine::Ref<engine::GameObject>>> ExceptionPopupExit;
    // Absent counts as set (the watcher runs); the empty text means no back target.
    std::optional<std::string> backBtnState;

    void LoadScene(const std::string& _name);
    void LoadNextScene();
    engine::Routine Loading();
    [[nodiscard]] int GetLoadingPercent() const;
    virtual void Init();
    void InitLoadingStateExceptionPopupExit();
    [[nodiscard]] std::optional<std::vector<engine::Ref<engine::GameObject>>> GetStateExceptionPopupExit() const;
    [[nodiscard]] std::string GetBackBtnState() const;
    [[nodiscard]] bool IsExceptionPopupOpen() const;
    // The scene's listed popups and the game service's screens, all that the back key closes.
    [[nodiscard]] std::vector<engine::GameObject*> ClosablePopups() const;
    engine::Routine BackBtn();
    // No caller in the game.
    engine::GameObject* GetTagObject(const std::string& _tag) const;
    void FindTag();

    // The scene state that belongs to a scene name; nullopt for a name outside the game's scenes.
    [[nodiscard]] static std::optional<StageCurrent> StageOfScene(const std::string& _name);
    int initCount() const { return mInitCount; }

private:
    int mInitCount = 0;
};
