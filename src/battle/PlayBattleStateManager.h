#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/util/Vector.h"
#include "battle/SocketBtn.h"
#include "hub/Enums.h"
#include "objects/FieldEvents.h"
#include "shell/SceneController.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
} // namespace engine
class DataManager;
class DebugWindow;
class ExceptionWindow;
class NoticeWindow;
class SoundPlay;
class DPSContentController;
class MagicUse;
class MapObject;
class ObjectAllyBattleState;
class FadePumping;
class BattleStageNumView;
class HeroSummonButtons;
class WinLosePopUp;
class BossModeWinPopUp;
class QuestWinLosePopup;

// The battle scene's controller; its object is tagged "PlayBattleStateManager". It sets the battle up by mode,
// runs the per-frame and per-second loops, detects the end of a battle and moves the stage position on, wave
// after wave in the same scene.
class PlayBattleStateManager : public SceneController, public FieldEvents {
public:
    PlayBattleStateManager();
    ~PlayBattleStateManager() override;

    // --- scene parts (any may be absent) ---
    // The attack sounds: near of era e at 2 x e, far at 2 x e + 1.
    std::vector<engine::Ref<SoundPlay>> soundAttack;
    engine::Ref<engine::Image> stageFadeInOutImg;
    engine::Ref<engine::GameObject> fastButton;
    engine::Ref<engine::GameObject> bossSliderObject;
    engine::Ref<engine::Slider> bossSlider;
    engine::Ref<engine::GameObject> timerSliderObject;
    engine::Ref<engine::Slider> timerSlider;
    engine::Ref<FadePumping> bossTimerFadePumping;
    std::vector<engine::Ref<engine::GameObject>> tripleObjectList;
    engine::Ref<engine::Text> tripleTimeText;
    engine::Ref<BattleStageNumView> battleStageNumView;
    // The two lines of the stage line (stage and wave, then what the mode counts).
    engine::Ref<engine::Text> stageText;
    // The boss warning strips, shown at the start of a boss wave.
    engine::Ref<engine::GameObject> bossWarningObject;
    // The copy of the warning on screen; a boss attacking again while it plays shows no second one.
    engine::Ref<engine::GameObject> shownBossWarning;
    engine::Ref<DPSContentController> dPSContentController;
    engine::Ref<MagicUse> PlayerMagicUse;
    // The two legend-hero buttons.
    engine::Ref<HeroSummonButtons> heroSummonButtons;
    // The item socket buttons (index = socket), their faces per kind and the face of an empty open socket.
    std::vector<engine::Ref<SocketBtn>> socketBtnList;
    std::vector<SpriteImgList> socketSkillImgList;
    SpriteImgList socketImgBagicUnLockSprite;
    // The result popups of PvP, boss and quest battles.
    engine::Ref<WinLosePopUp> winLosePopUp;
    engine::Ref<BossModeWinPopUp> bossModeWinPopUp;
    engine::Ref<QuestWinLosePopup> questWinLosePopup;

    // --- battle state shared with the units, the hub and the other battle widgets ---
    bool mMagicUse = false;
    UseItemKind mUseMagicName = UseItemKind::Potion25;
    bool mMagicUseEnd = true;
    bool mMagicUseDrag = false;
    bool mTocuhCharactor = false;
    int mTouchLimit = 1;
    int mTouchCount = 0;
    bool mSearchPickingObject = false;
    bool isBossActive = false;
    bool bossTimerStart = false;
    float isBossTimeCur = 0;
    float isBossTimeMax = 120;
    bool isBossFadeTimeAble = true;
    bool isAllyHpiLstReset = true;
    // Per ally kind, the kept HP of each soldier of this battle in spawn order.
    std::vector<std::vector<std::shared_ptr<ObjectAllyBattleState>>> objectAllyBattleStateList;
    std::vector<int> objectAllyBattleStateDeadList;
    std::vector<engine::RoutineHandle> enemyMagicColList;
    double magicDefaultDamage = 0;
    double magicEnemyCalDamage = 0;
    float magicEnemyCalTime = 0;
    int pvpEnemyRatingCal = 0;
    int mTestMapChange = 0;
    std::string mSecondStringType;

    void Start() override;
    [[nodiscard]] StageCurrent Stage() const override { return StageCurrent::PlayBattle; }
    void StateInit() override;
    FieldEvents* Events() override { return this; }
    void OnEnable() override;
    void OnDisable() override;

    // --- loops ---
    engine::Routine UpdateCol();
    engine::Routine OneSecondUpdate();
    engine::Routine TalkEventCol();
    void TalkEvent();

    // --- waves, boss timer, backdrop, triple reward ---
    void SetBossSliderAndSummonBossAndTower();
    void SetTimerGuage(bool _showAble);
    [[nodiscard]] float GetBossTimerMax() const;
    void SetTripleReward();
    void DisableTripleReward();
    void ViewTripleTimeText();
    // one second of the triple reward: counts it down (unless the feature is owned) and ends it at 0
    void TickTripleReward(DataManager& _hub);
    void OnTripleObject(bool _on);
    void StageImageChangeRandom();
    void StageImageInOrderRandom();
    // The item sockets are refreshed here once they exist in the scene.
    void ItemButtonActiveCal();
    void ResetItem();

    // --- sounds ---
    void InitSoundPoolNearAttack(int _num);
    void InitSoundPoolLongAttack(int _num);
    void InitSoundPoolBoom(int _num);
    void SoundPoolPlayNearAttack();
    void SoundPoolPlayLongAttack();
    void SoundPoolPlayBoom();
    void SetBmgsound() override;

    // --- positions near units, exit ---
    [[nodiscard]] engine::Vector2 GetAllyRandPos(float _randAmount) const;
    [[nodiscard]] engine::Vector2 GetEnemyRandPos(float _randAmount) const;
    void ExitGame();

    // --- end and stage progression ---
    [[nodiscard]] bool IsGameEnd() const override { return mGameEnd; }
    void GameEndCheck();
    void Win();
    void Lose();
    engine::Routine StageReset(bool _winBagicMode);
    engine::Routine StageBoss(int _mapNum);
    void StageLvUp(bool _able);
    void GameReStart();
    void ClearInitValue();
    [[nodiscard]] bool IsAllyTransformChildCountZero() const;
    [[nodiscard]] bool IsAllyArrayNull() const;
    std::vector<MapObject>* GetAllyArryList();
    MapObject* GetAllyArryList(int _idx);
    // The magic casts report here once their effect is under way.
    void ResetMagic();

    // --- field events of the battle ---
    void OnEnemyDamaged(int _attackModelNum, long _damage) override;
    void OnAllyDead(int _modelNum) override;
    void OnUnitLeftField() override;
    void OnAttackSound(bool _near) override;
    void LinkAllyState(ObjectControllor* _unit, int _kind, int _idxCol) override;
    [[nodiscard]] std::optional<bool> AllyHpReset() const override { return isAllyHpiLstReset; }
    void OnPlayerMagicPlaced(MagicUse* _use) override;
    void OnEnemyMagicCast(UseItemKind _magic, AI_Type _type) override;
    void OnPlayerMagicDone() override { ResetMagic(); }
    [[nodiscard]] std::optional<MagicStrength> MagicValues() const override {
        return MagicStrength{magicDefaultDamage, magicEnemyCalDamage, magicEnemyCalTime};
    }
    void OnMagicBlast() override { SoundPoolPlayBoom(); }
    void OnBossAttack() override;
    [[nodiscard]] bool IsAllyStateFallen(int _kind, int _idx) const override;
    [[nodiscard]] std::vector<int>* FallenAllyKinds() override { return &objectAllyBattleStateDeadList; }
    [[nodiscard]] std::vector<std::vector<std::shared_ptr<ObjectAllyBattleState>>>* AllyStates() override {
        return &objectAllyBattleStateList;
    }

    // --- touch, camera and battle magic ---
    void Update() override;
    void MouseDown();
    void MouseUp();
    // The same at a screen point (pixels, origin bottom-left).
    void MouseDownAt(engine::Vector2 _screen);
    void MouseUpAt(engine::Vector2 _screen);
    engine::Routine InitCamTrackingCal();
    void InitCamTracking();
    engine::Routine CamTrackingCol();
    void SetTrackingCam();
    void NewAllyCharactorSearch();
    engine::Routine NewAllyCharactorSearchCol();
    void EnemyMagicUseRand(UseItemKind _selectMagic, AI_Type _type);
    void EnemyMagicUse(UseItemKind _magicName, engine::Vector2 _pos) override;
    // The simulated opponent's own casts, started by name.
    engine::Routine UseMagicHeal();
    engine::Routine UseMagicDeathBall();
    engine::Routine UseMagicDeathBallFlux();
    engine::Routine UseMagicFire();
    engine::Routine UseMagicIce();
    engine::Routine UseMagicStorm();
    engine::Routine UseMagicHypnosis();
    engine::Routine UseMagicPowerUp();
    engine::Routine UseMagicSheild();
    engine::Routine UseMagicSheildAndHeal();
    // The scale the player's circle of a kind is made at.
    [[nodiscard]] static float PlayerCircleScale(UseItemKind _kind);

    // The stage line: the stage and wave of normal battles, and what the mode counts.
    void ViewStageText();
    [[nodiscard]] bool IsStartOneSecondPass() const { return mStartOneSecondPass; }
    [[nodiscard]] GameMode BattleMode() const { return mBattleMode; }
    // A PvP battle left without its result counts as lost, once, and is stored at once (the scene change
    // saved the record before). False when it was counted already.
    bool CountPvpLossOnce();

private:
    void WriteBattleLog(const std::string& _line);
    void FadeStage(float _alpha, float _time);
    // Without its result popup, a finished battle of a popup mode goes back to the main screen.
    engine::Routine ReturnToMainCol();
    // Opens the result popup of the mode for the battle's result; false when the scene has none.
    bool OpenResultPopup(bool _win);
    void SetBarShown(const engine::Ref<engine::GameObject>& _bar, bool _shown);
    // The part of a win and a loss that ends the battle itself; null when it has ended already.
    DataManager* EndBattle();
    // An armed item whose circle the factory refused goes back, and the sockets return to idle.
    void RefundArmedMagic();
    // Each frame: the placed circle follows the finger; a release that came before the circle acts on it.
    void TickMagicPlacement();
    bool mMagicReleasePending = false;
    int mMagicWaitFrames = 0;
    enum class OpponentRhythm { Repeating, Cooling };
    engine::Routine OpponentMagicCol(UseItemKind _kind, AI_Type _type, float _firstWait, OpponentRhythm _rhythm,
                                     bool _heal);
    [[nodiscard]] bool OpponentCastGate(bool _heal) const;
    [[nodiscard]] bool OpponentStop() const;

    bool mGameEnd = false;
    bool mStartOneSecondPass = false;
    bool mLeftCounted = false;
    GameMode mBattleMode = GameMode::Null;
    std::vector<engine::Ref<SoundPlay>> mSoundPoolNearAttack;
    std::vector<engine::Ref<SoundPlay>> mSoundPoolLongAttack;
    std::vector<engine::Ref<SoundPlay>> mSoundPoolBoom;
    int mSelectSoundNearAttack = 0;
    int mSelectSoundLongAttack = 0;
    int mSelectSoundBoom = 0;
    std::string mShownStageText;
    engine::RoutineHandle mStageCol;
};
