#pragma once
#include <string>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/util/Vector.h"
#include "hub/Enums.h"

namespace engine {
class GameObject;
}
class DebugWindow;
class ExceptionWindow;
class NoticeWindow;
class SoundPlay;
class FieldEvents;

// What every scene's controller shares, and the scene's side of the hub's per-scene work. The hub finds
// the controller of the scene that starts by its tag, keeps it as the current one and asks it through
// these calls, so the game core never names a scene's class.
class SceneController : public engine::Behaviour {
public:
    ~SceneController() override;

    engine::Ref<ExceptionWindow> exceptionWindow;
    engine::Ref<NoticeWindow> noticeWindow;
    engine::Ref<DebugWindow> debugWindow;
    // Scene settings: the closable popups, hidden all at once by the back key, and the back target
    // (empty means "PlayMainState").
    std::vector<engine::Ref<engine::GameObject>> ExceptionPopupExit;
    std::string backBtnState;
    // The scene's music by era.
    std::vector<engine::Ref<SoundPlay>> mapBgmSound;

    // The scene state this controller runs.
    [[nodiscard]] virtual StageCurrent Stage() const = 0;
    // The hub found this controller at scene start: it fills the hub's reference of its kind and sets
    // its scene up (units, waves).
    virtual void StateInit() {}
    virtual void SetBmgsound() {}
    // Drops the player's pick, for scenes where units are picked.
    virtual void ClearPicking() {}
    // The field events of the units in this scene; none where no units play.
    virtual FieldEvents* Events() { return nullptr; }
    // What the store window asks of its scene; only the main screen answers (elsewhere nothing happens):
    // the short-of-currency question, the message that the two shields do not go together, the upgrade
    // sound.
    virtual void OpenIapExceptionWindow() {}
    virtual void OpenSheildExceptionWindow() {}
    virtual void SoundPoolPlayUpgradeBtn() {}

    // The test battle's picks, which the test store rows show and take away; other scenes have none.
    [[nodiscard]] virtual int TestPickCount(AI_Type /*_side*/, int /*_idx*/) const { return 0; }
    virtual void TestPickErase(AI_Type /*_side*/, int /*_idx*/) {}

    // The opponent cast _magicName at the world point _pos (a checked room message); only the battle casts it.
    virtual void EnemyMagicUse(UseItemKind /*_magicName*/, engine::Vector2 /*_pos*/) {}
    // The four play scenes take the back key and their popups; the title and the loading scene do not.
    [[nodiscard]] bool IsPlayScene() const;

    // The tag of the object holding a stage's controller.
    [[nodiscard]] static const char* TagOf(StageCurrent _stage);

protected:
    // Loops the current era's music at _volume (fading in over _fadeTime), or stops it when muted.
    void PlayEraMusic(float _volume, float _fadeTime);
    // The picked unit takes up its position updates again, then the pick is dropped.
    static void ReleaseHeld();
};
