#pragma once
#include <memory>
#include <string>
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/util/Vector.h"
#include "hub/Enums.h"
#include "objects/FactoryNames.h"
#include "objects/ObjectAllyBattleState.h"

namespace engine {
class AnimationClipPlayer;
class Transform;
} // namespace engine
class SoundPlay;
class Guage;
class Magic;
class DamageFont;
class MargeLock;
class AttackingModernParitcle;
class ViewAttackAndDefRadAndDist;
class ObjectManager;
class DataManager;

// The behaviour on every unit of the field. Plain soldiers and monsters are this class itself; their
// differences are the template values set by their scene template and the table row of their model.
// Fields are public: the registry, the factory, the status effects and the unit kinds read and write them.
class ObjectControllor : public engine::Behaviour {
public:
    // Clip sequence per CharacterState value.
    static const char* const _idleSequences[6];

    ObjectControllor();
    ObjectControllor(const ObjectControllor& _other);
    ~ObjectControllor() override;
    std::unique_ptr<engine::Component> Clone() const override;

    // --- fields, in declared order ---
    engine::Ref<SoundPlay> mSound;
    CharacterState mState = CharacterState::Idle;
    ObjectDir mObjectDir = ObjectDir::Left;
    AI_Type mAI_Type = AI_Type::Player;
    engine::Ref<engine::AnimationClipPlayer> clip;
    // The clip player also plays the named sequences; both handles name the same component.
    engine::Ref<engine::AnimationClipPlayer> ctrl;
    ObjectIdentityType objectIdentityType = ObjectIdentityType::Null;
    AttackType attackType = AttackType::NearFieldAttack;
    BulletName bulletName = BulletName::NULL_;
    AttackAttribute attackAttribute = AttackAttribute::Defaut;
    bool bulletIsHowitzer = false;
    float bullettHowitzerPower = 0.5f;
    float initLocalScale = 0.3f;
    engine::Vector3 bulletShootCal{};
    bool isFly = false;
    bool isBulletTargetView = false;
    bool isDirectDamageBullet = false;
    bool isBoss = false;
    bool isHero = false;
    bool isMagicImmunity = false;
    bool isNotTower = true;
    bool isSpeicailInit = false;
    bool isWall = false;
    bool isReflect = false;
    bool isNoShadow = false;
    bool isTargetingNoObject = false;
    int reflectMin = 5;
    int reflectMax = 15;
    engine::Ref<engine::GameObject> hpGuagePoint;
    engine::Ref<Guage> mHpGuage;
    Orvanta mOrvanta = Orvanta::Stone;
    int mIdx = 0;
    int mModelNum = 0;
    float mMapOeffset = 0;
    float mDeffenceDist = 0;
    bool splashAble = false;
    engine::Ref<Magic> magic;
    double mDamageUpAmount = 0;
    float mInitAttackSpeed = 0;
    float mInitMoveSpeed = 0;
    engine::Ref<DamageFont> damageFont;
    engine::Ref<MargeLock> margeLock;
    engine::Ref<AttackingModernParitcle> attackingModernParitcle;
    engine::Ref<ViewAttackAndDefRadAndDist> viewAttackAndDefRadAndDist;
    double mCurrentHp = 0;
    double mMaxHp = 0;
    float mSpeed = 0;
    float mAttackSpeed = 0;
    float mAttackWaitTime = 0;
    float mAttackDist = 0;
    double mDamage = 0;
    float mSplashDist = 0;
    float attackAniEndTime = 0;
    float attackDmgWaitTime = 0;
    float mCriticalPercent = 0;
    float mCriticalAddDamage = 0;
    float mMissPercent = 0;
    engine::Vector3 mNewPos{};
    engine::Vector3 mNewRandPos{};
    engine::Ref<ObjectControllor> mEnemyObject;
    float mMagentTime = 0.5f;
    float mJumpTime = 0.7f;
    float mDefaultScale = 1;
    bool mDestroyPossible = false;
    bool mAttackable = true;
    bool mDropItem = false;
    bool mFirstAttack = false;
    bool mIsShaking = false;
    engine::Vector3 mStandardPos{};
    bool mDeadChactor = false;
    int mSortCol = 0;
    float mDefUpHeroBufAmount = 1;
    double mDamageUpHeroBufAmount = 0;
    int mLastAttackModelNum = 0;
    // Whether the last hit came from one of the player's soldiers of kind mLastAttackModelNum (rune 5 pays only
    // then, never for a monster sharing the model number).
    bool mLastAttackPlayerSoldier = false;
    // Owned by the battle controller's per-model list; the unit mirrors its HP into it.
    std::shared_ptr<ObjectAllyBattleState> objectAllyBattleState;
    engine::RoutineHandle fadeInCol;
    engine::RoutineHandle fadeOutCol;
    engine::RoutineHandle shakeCol;

    // --- overridable operations, in slot order ---
    virtual void SetUpUnit();
    virtual void CleanUpUnit();
    virtual void InitValue(Orvanta _orvanta);
    virtual void DropItem(bool _isNotDrop);
    virtual engine::Routine Idle();
    virtual engine::Routine Magent();
    virtual engine::Routine New();
    virtual engine::Routine Run();
    virtual engine::Routine Attack1();
    virtual engine::Vector3 GetHitPos();
    virtual engine::Routine Dead();
    virtual void SetState(CharacterState _newState);
    virtual void AttackWait();
    virtual void AttackAbleCheck();
    virtual void SetZSort();
    virtual void MoveTarget(float _speed, engine::Vector3 _pos);
    virtual bool SearchEnemy(int _getArrayNum);
    virtual bool Damage(Orvanta _orvanta, bool _isHypnosis, int _attackModelNum, double _dmg, bool _viewDmgFont,
                        float _missPercent, float _criticalPercent);
    virtual bool DamageCal(double _dmg, bool _viewDmgFont, DamageFontType _fontType);
    // The hit kind's number style: a critical jumps, anything else is plain.
    bool DamageCal(double _dmg, bool _viewDmgFont, CurrentAttackKind _kind);

    // --- engine hooks: set-up when the object comes up, clean-up when it is destroyed ---
    void Awake() override;
    void OnDestroy() override;

    // --- accessors ---
    [[nodiscard]] bool IsDead() const { return mDeadChactor; }
    [[nodiscard]] CharacterState GetState() const { return mState; }
    [[nodiscard]] AI_Type GetAI_Type() const { return mAI_Type; }
    [[nodiscard]] ObjectDir GetLookDir() const { return mObjectDir; }
    [[nodiscard]] SoundPlay* GetSound() const { return mSound.get(); }
    [[nodiscard]] float GetAttackDist() const { return mAttackDist; }
    [[nodiscard]] float GetAttackSpeed() const { return mAttackSpeed; }
    [[nodiscard]] float GetMoveSpeed() const { return mSpeed; }
    [[nodiscard]] float GetSplashDist() const { return mSplashDist; }
    [[nodiscard]] float GetDeffecneDist() const { return mDeffenceDist; }
    [[nodiscard]] double GetPureDamage() const { return mDamage; }
    [[nodiscard]] double GetCurrentHp() const { return mCurrentHp; }
    [[nodiscard]] double GetMaxHp() const { return mMaxHp; }
    [[nodiscard]] double GetHpRatio() const { return mCurrentHp / mMaxHp; }
    [[nodiscard]] Guage* GetHpGuage() const { return mHpGuage.get(); }
    [[nodiscard]] engine::Vector3 GetHpGuagePos() const;
    [[nodiscard]] bool IsHpguageActive() const;
    [[nodiscard]] bool GetIsHypnosis() const;
    void SetPureDamage(double _dmg) { mDamage = _dmg; }
    void SetAttackSpeed(float _speed) { mAttackSpeed = _speed; }
    void SetMoveSpeed(float _speed) { mSpeed = _speed; }
    void SetSortCol(int _colNum) { mSortCol = _colNum; }
    void SetMapOffset(int _x) { mMapOeffset = static_cast<float>(_x); }
    void SetHP(double _hp);
    void SetCurrentHp(double _hp);
    void SetMaxtHp(double _hp);
    void SetAttackDist(float _dist);
    void SetDeffecneDist(float _dist);
    // Every store of a defence radius goes through here: the grid cells' reach summaries watch the count.
    void StoreDefenceRadius(float _dist);
    [[nodiscard]] static uint64_t DefenceRadiusChanges();
    void SetSplashDist(float _dist);
    void SetPos(engine::Vector3 _initPos);
    void SetAniSpeed(float _speed);
    int GetObjectIdx();
    void InitHpGuage();
    engine::Vector3 GetDamageFontInitPos();
    engine::Vector3 GetDamageEffectInitPos();
    void ObjectBattleInitLink();
    void SetAI_Type(AI_Type _AI_Type, engine::Transform* _transform, bool isTransformeErollment);
    void SetChangeAiType();

    // --- state machine ---
    void InitObjectState();
    void EndPvpDestoryObject();
    void FadeIn(float _time);
    void FadeOut(float _time);

    // --- targeting and attacks ---
    // The Modern soldiers' attached attack effect; a continuous attacker naming it shoots no projectile.
    static constexpr BulletName ModernAllyAtkEffect = static_cast<BulletName>(41);
    void SetTarget(ObjectControllor* _EnemyObject);
    int GetAttackLength();
    [[nodiscard]] double GetDamageAmount() const;
    void AttackAbleTargetEnemy(int _getArrayNum, bool _viewDmgFont, engine::Vector3 _targetPos);
    void ReflectDamage(bool _isReflect, bool _viewDmgFont, double _dmg);
    // One hit of this unit on a victim, reflection first: the victim's Damage sees this unit as the attacker
    // (its critical bonus and runes). Unit kinds that hit outside the base attacks use it too.
    bool GiveDamage(ObjectControllor* _victim, double _dmg, bool _viewDmgFont);
    engine::Routine WaveAttack(engine::Ref<engine::GameObject> _transform, float _speed);
    engine::Routine WaveAttack(engine::Ref<engine::GameObject> _transform, float _speed, double _dmg);
    // A wave along the factory's most recent creation, when it still exists (a crossing shot asked for at least
    // a frame ago); _dmg < 0 hits with this unit's damage. False when there is nothing to follow.
    bool WaveAlongLastCreated(float _speed, double _dmg = -1.0);
    // A wave attack ran its course: the hits it dealt and the HP they took.
    virtual void WaveEnded(int /*_hits*/, double /*_hpLost*/) {}
    engine::Routine MagicCirlceAttack(engine::Vector3 _targetPos, int _num, float _time);
    void GetAttackBagicEffect(Orvanta _orvanta, float _startTime, engine::Vector3 _pos, int _zOrder, float _scale);

    // --- damage and hit effects ---
    [[nodiscard]] static CurrentAttackKind GetCurrentAttackKind(float missPercent, float criticalPercent);
    engine::Routine DamageTimeWait(Orvanta _orvanta, bool _isHypnosis, int _attackModelNum, float _time, double _dmg,
                                   bool _viewDmgFont, float _missPercent, float _criticalPercent, float _destroyTime);
    void RuneSkillStorm(bool _self);
    void RuneSkillIce(float _time, bool _self);
    void RuneSkillFire(float _time, double _damage, bool _viewDmgFont, bool _self);
    void DotDamage(float _time, bool _viewDmgFont, double _amount);
    void OnHeroGravity();
    void OnHeroDefBuff();
    void OnHeroDmgBuff();
    void OnHeroDotHeal(bool _viewDmgFont);
    void OffHeroGravity();
    void OffHeroDefBuff();
    void OffHeroDmgBuff();

    // --- stat set-up ---
    void SetRelicApply();
    void SetItemApply(double _curPureDmg, double _curPureHp);
    void SetRuneApply(double _curPureDmg, double _curPureHp);
    void SetOrvantaApply();
    void SetStageLvScale();
    void CalCharactorBattlePerformance();
    // Not of the Enemy side and of identity Charactor.
    [[nodiscard]] bool IsPlayerSoldier() const;

    // --- kill rewards and drops ---
    void AddEXP();
    engine::Routine DropItemCol();
    int GetGoldAmount();
    float GetDiaAmountPercent();
    float GetStoneAmountPercent();
    float GetCoinBagicPercent();
    float GetDiaBagicPercent();

    // --- movement, facing and draw order ---
    void MoveObject();
    void MoveMentObject(float _speed);
    engine::Routine PlayMainMovenetCal();
    engine::Routine PlayMainMovenetTargetCal(engine::Vector3 _pos);
    void SetSortStart(engine::Vector3 _pos);
    void SetSortEnd();
    void SetUpdatePos();
    void SetLookDir(ObjectDir _dir, bool rotHpguage);
    void SetPosOnMouse();
    void SetChangeMapPos();
    void SetShakePosX(float _power, engine::Vector3 _initLockPos);
    void SetShakePosY(float _power, engine::Vector3 _initLockPos);
    void SetShakePosXY(float _power, engine::Vector3 _initLockPos);
    void ObjectWaitView(float _time);
    void ObjectWaitView(float _time, engine::Vector3 _pos, int _idx);

protected:
    // MoveObject for a walk loop that has just seen the battle go on (GameEndCheck false) in this step: nothing
    // of the step can end it, so the cell upkeep need not ask again.
    void MoveObject(bool _battleGoesOn);
    bool CheckAttackEnd();
    bool GameEndCheck();
    void EndAllCal();
    // Whether the unit's status effects hold it frozen; read by the idle state.
    [[nodiscard]] bool IsMagicIce() const;
    [[nodiscard]] bool IsMagicImmortal() const;
    // The HP gauge, when there is one: shown (when asked) and set to the HP ratio; destroyed at death.
    void ShowHpGuage(bool _show);
    void DestroyHpGuage();
    [[nodiscard]] engine::Transform* HpGuageTransform() const;
    // End-of-battle clean-up of the attachments.
    void ClearBattleAttachments();
    [[nodiscard]] static bool IsMainOrIncomeScene();
    [[nodiscard]] static bool IsBattleScene();
    [[nodiscard]] static bool IsBattleEnded();

private:
    void RegisterCalls();
    void InitTempValue();
    engine::Routine FSMMain();
    engine::Routine ChangeAni();
    engine::Routine FadeInCol(float _rate);
    engine::Routine FadeOutCol(float _rate);
    enum class ShakeAxis { X, Y, XY };
    void SetShakePos(ShakeAxis _axis, float _power, engine::Vector3 _initLockPos);
    engine::Routine ShakeCol(ShakeAxis _axis, float _power);
    engine::Routine ObjectWaitViewCol(float _time, bool _move, engine::Vector3 _pos, int _idx);
    engine::Routine DotDamageCol(float _time, bool _viewDmgFont, double _amount);
    // The walk step and the cell and draw order upkeep with the registry at hand (nullptr: none); see
    // MoveObject(bool) for _battleGoesOn.
    void MoveMentObject(float _speed, ObjectManager* _om, bool _battleGoesOn);
    void SetUpdatePos(ObjectManager* _om, bool _battleGoesOn);
    [[nodiscard]] int GetAttackLength(const DataManager* _hub) const;
    // Whether this unit reads the ally tables: not a Monster, or any unit in PvP.
    [[nodiscard]] bool UsesAllyTables() const;
    // The attacker of the hit being dealt (set by GiveDamage for the length of the victim's Damage call).
    static const ObjectControllor* sHitAttacker;

    int mRewindListener = 0;
    engine::RoutineHandle mMovementCol; // the wandering or sorting walk of the main screen
};
