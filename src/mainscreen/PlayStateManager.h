#pragma once
#include <string>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class DebugWindow;
class ExceptionWindow;
class NoticeWindow;
class SoundPlay;

// The main-screen controller; its object is tagged "PlayStateManager".
class PlayStateManager : public engine::Behaviour {
public:
    ~PlayStateManager() override;

    engine::Ref<ExceptionWindow> exceptionWindow;
    engine::Ref<NoticeWindow> noticeWindow;
    engine::Ref<DebugWindow> debugWindow;
    // Scene settings: the closable popups, hidden all at once by the back key; the back target is not used
    // here, where the back key opens the exit popup.
    std::vector<engine::Ref<engine::GameObject>> ExceptionPopupExit;
    std::string backBtnState;
    // Main-screen music by era.
    std::vector<engine::Ref<SoundPlay>> mapBgmSound;

    // A main-screen start leaves every battle mode behind before the scene is set up.
    void Start() override;
    virtual void ClearPicking();
    virtual void SetBmgsound();
};
