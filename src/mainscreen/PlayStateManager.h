#pragma once
#include <string>
#include <vector>
#include "objects/FieldEvents.h"
#include "shell/SceneController.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/util/Vector.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine
class ObjectControllor;
class RelicsCharactorPopupWindow;

// The main-screen controller; its object is tagged "PlayStateManager".
// The back target is not used here, where the back key opens the exit popup.
class PlayStateManager : public SceneController, public FieldEvents {
public:
    ~PlayStateManager() override;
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

    // A main-screen start leaves every battle mode behind before the scene is set up.
    void Start() override;
    [[nodiscard]] StageCurrent Stage() const override { return StageCurrent::PlayMain; }
    void StateInit() override;
    void ClearPicking() override;
    void SetBmgsound() override;
    FieldEvents* Events() override { return this; }

    // --- field events of the main screen ---
    void OnNewKind(int _kind) override;
    void OnFeverDrop(engine::Vector2 _pos) override;
    void OnFeverLetterLanded(FeverName _name, bool _completes) override;
    void OnHeroPlaced(int _heroNum, ObjectControllor* _hero) override;
    [[nodiscard]] const std::vector<std::string>* MiniTemplates(Orvanta _era) const override;

    // Collects a random fever letter in the current era's set and drops it at _pos after _startTime seconds,
    // unless fever time has begun by then; the rest shapes the letter's hop.
    void CreateRandFever(float _startTime, engine::Vector2 _pos, bool _isSame, float _power, float _xPosScale,
                         float _yPosScale);
    engine::Routine DropFeverItem(int _selectFeverNum, bool _isFeverOk, float _startTime, engine::Vector3 _pos,
                                  bool _isSame, float _power, float _xPosScale, float _yPosScale);
    // Fever time: on for 15 to 20 seconds of game time, then the collected set is spent.
    engine::Routine FeverTimeCol();
};
