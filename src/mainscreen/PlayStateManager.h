#pragma once
#include <string>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/util/Vector.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine
class DebugWindow;
class ExceptionWindow;
class NoticeWindow;
class SoundPlay;
class ObjectControllor;
class RelicsCharactorPopupWindow;
class StoreControllerManager;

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
    // One icon per fever letter, in the order of the fever slots; lit when its letter lands.
    std::vector<engine::Ref<engine::Image>> feverImgList;
    // Templates of the dropped fever letters, in the same order.
    std::vector<std::string> ferverObjectList;
    // Templates shown on the main screen instead of the era's soldiers for MiddleAges kinds 24 to 27 and
    // Modern kinds 24 to 31; entry = kind - 24.
    std::vector<std::string> middleMiniList;
    std::vector<std::string> modernMiniList;
    engine::Ref<RelicsCharactorPopupWindow> relicsCharactorPopupWindow;
    // The legend heroes standing in slots 0 and 1, set when the registry creates them.
    engine::Ref<ObjectControllor> curHero1;
    engine::Ref<ObjectControllor> curHero2;
    // The store window of the main screen.
    engine::Ref<StoreControllerManager> iapStore;

    // A main-screen start leaves every battle mode behind before the scene is set up.
    void Start() override;
    virtual void ClearPicking();
    virtual void SetBmgsound();
    // The store's requests (MainStoreOpener.cpp): the short-of-currency question, whose confirmation opens
    // the store on its main tab, the shield conflict message and the upgrade sound.
    void OpenIapExceptionWindow();
    void OpenIapStore(bool _able);
    void OpenSheildExceptionWindow();
    void SoundPoolPlayUpgradeBtn();

    // Collects a random fever letter in the current era's set and drops it at _pos after _startTime seconds,
    // unless fever time has begun by then; the rest shapes the letter's hop.
    void CreateRandFever(float _startTime, engine::Vector2 _pos, bool _isSame, float _power, float _xPosScale,
                         float _yPosScale);
    engine::Routine DropFeverItem(int _selectFeverNum, bool _isFeverOk, float _startTime, engine::Vector3 _pos,
                                  bool _isSame, float _power, float _xPosScale, float _yPosScale);
    // Fever time: on for 15 to 20 seconds of game time, then the collected set is spent.
    engine::Routine FeverTimeCol();
};
