#pragma once
#include <functional>
#include <string>
#include <vector>
#include "engine/core/Ref.h"
#include "objects/FieldEvents.h"
#include "shell/SceneController.h"
#include "engine/time/Routine.h"
#include "engine/util/Vector.h"
#include "hub/Enums.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine
class SoundPlay;
class ObjectControllor;
class RelicsCharactorPopupWindow;

// The main-screen controller; its object is tagged "PlayStateManager". It sets the screen up, turns touches into
// picking, dragging and double-tap merging, summons from the barracks, runs fever time and starts the battles.
// The back target is not used here, where the back key opens the exit popup.
class PlayStateManager : public SceneController, public FieldEvents {
public:
    ~PlayStateManager() override;

    // Touches, summon presses and automatic merges are refused while clear (after a merge).
    bool mPickAble = true;
    int mTouchLimit = 1;
    int mTouchCount = 0;
    engine::Ref<engine::GameObject> SessaonReward;
    // Opens the store window on its main tab; set by the scene once the store is in it.
    std::function<void()> iapStore;
    // The pick block after a manual merge, while it runs.
    engine::RoutineHandle pickCol;
    // Templates shown on the main screen instead of the era's soldiers for MiddleAges kinds 24 to 27 and
    // Modern kinds 24 to 31; entry = kind - 24.
    std::vector<std::string> middleMiniList;
    std::vector<std::string> modernMiniList;
    engine::Ref<RelicsCharactorPopupWindow> relicsCharactorPopupWindow;
    // One icon per fever letter, in the order of the fever slots; lit when its letter lands.
    std::vector<engine::Ref<engine::Image>> feverImgList;
    // Templates of the dropped fever letters, in the same order.
    std::vector<std::string> ferverObjectList;
    // The legend heroes standing in slots 0 and 1, set when the registry creates them.
    engine::Ref<ObjectControllor> curHero1;
    engine::Ref<ObjectControllor> curHero2;
    engine::Ref<engine::Button> pvpMainBtn;
    engine::Ref<engine::Image> pvpLoadingBackImg;
    engine::Ref<engine::Text> pvpLoadingText;
    // The boss entry, its cover and the countdown until a used ticket comes back.
    engine::Ref<engine::Button> bossMainBtn;
    engine::Ref<engine::Image> bossLoadingBackImg;
    engine::Ref<engine::Text> bossLoadingText;
    std::vector<engine::Ref<SoundPlay>> mSoundPoolUpgradeBtn;
    int mSelectSoundUpgradeBtn = 0;

    // Scene set-up.
    void Start() override;
    [[nodiscard]] StageCurrent Stage() const override { return StageCurrent::PlayMain; }
    void StateInit() override;
    FieldEvents* Events() override { return this; }
    void OnDisable() override;
    // The touch loop, the held unit following the finger and the boss cover.
    void Update() override;

    void MouseDown();
    void MouseUp();
    void ClearPicking() override;
    void MargeAuto();
    // Once per run, the first arrival tops the barracks stock up to a tenth of its capacity (at least 5).
    void FirstArrivalTopUp();
    void CalAddNewBarracksCharactor();
    void InitEtc();
    void InitSoundPoolUpgrade(int _num);
    // The store window's requests, through the controller base.
    void SoundPoolPlayUpgradeBtn() override;
    void OpenIapExceptionWindow() override;
    void OpenIapStore(bool _able);
    void OpenSheildExceptionWindow() override;
    void SetBmgsound() override;
    engine::Routine WaitPicking();
    engine::Routine MargeAutoCol();
    // The boss cover from the record: the countdown while no ticket is left, else the open button.
    void UpdateBossTimerView();

    // --- field events of the main screen ---
    void OnNewKind(int _kind) override;
    void OnFeverDrop(engine::Vector2 _pos) override;
    void OnFeverLetterLanded(FeverName _name, bool _completes) override;
    void OnHeroPlaced(int _heroNum, ObjectControllor* _hero) override;
    [[nodiscard]] ObjectControllor* HeroInSlot(int _heroNum) const override;
    [[nodiscard]] const std::vector<std::string>* MiniTemplates(Orvanta _era) const override;

    // --- battle launchers ---
    void GameModeBagic();
    void GameModePVP();
    void GameModeDPS();
    void GameModeBoss();
    void GameModeQuest();
    void GameModeTestBattle();
    // The simulated opponent's era for a tier and a roll r in 0..99.
    [[nodiscard]] static Orvanta PvpEnemyOrvanta(PvpRatingType _tier, int _r);

    // --- summoning and fever time ---
    void AddNewObject();
    void NewChactor();
    // Collects a random fever letter in the current era's set and drops it at _pos after _startTime seconds,
    // unless fever time has begun by then; the rest shapes the letter's hop.
    void CreateRandFever(float _startTime, engine::Vector2 _pos, bool _isSame, float _power, float _xPosScale,
                         float _yPosScale);
    engine::Routine DropFeverItem(int _selectFeverNum, bool _isFeverOk, float _startTime, engine::Vector3 _pos,
                                  bool _isSame, float _power, float _xPosScale, float _yPosScale);
    void FeverInit();
    void FeverOn();
    // Fever time: free summons every 0.2 s for 15 to 20 seconds of game time, then the collected set is spent.
    engine::Routine FeverTimeCol();

private:
    // Both launcher checks: a soldier of the current era and the network time; else the message popup.
    bool LaunchAble();
    void MergeEffects();
    // What the boss cover shows now, to skip rewriting it every frame.
    int mShownBossTimer = -2;
};
