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

// The income-scene controller; its object is tagged "PlayBattleIncomeStateManager".
class PlayBattleIncomeStateManager : public engine::Behaviour {
public:
    ~PlayBattleIncomeStateManager() override;

    engine::Ref<ExceptionWindow> exceptionWindow;
    engine::Ref<NoticeWindow> noticeWindow;
    engine::Ref<DebugWindow> debugWindow;
    // Scene settings: the closable popups and the back target (empty means "PlayMainState").
    std::vector<engine::Ref<engine::GameObject>> ExceptionPopupExit;
    std::string backBtnState;
    // Income-scene music by era.
    std::vector<engine::Ref<SoundPlay>> mapBgmSound;

    void Start() override;
    virtual void ClearPicking();
    virtual void SetBmgsound();
};
