/*
 * Gives a unit its key, scale and starting stats when it wakes, and takes it out of the registry
 * when it is destroyed. Awake leads through SetUpUnit to InitTempValue, which draws mIdx from the
 * hub; OnDestroy leads to CleanUpUnit, which erases the grid entry under that same key. The
 * distance setters multiply by the screen scale, and changes of the defence radius also bump a
 * counter shared by all units. SetAI_Type keeps the side, the tag, the parent and the hub's player
 * reference in step.
 */
#include "objects/ObjectControllor.h"
#include <cmath>
#include "objects/FieldEvents.h"
#include "engine/anim/AnimationClipPlayer.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/ObjectManager.h"
#include "shell/SoundPlay.h"

using engine::Vector3;

const char* const ObjectControllor::_idleSequences[6] = {"idle", "magnet", "new", "run", "attack_1", "dead"};

ObjectControllor::ObjectControllor() { RegisterCalls(); }

// mIdx, HP, speeds and distances are not copied; InitTempValue sets them when the copy is set up,
// so a copy does not take over its template's key. A new template field must be added to this list
// by hand or copies lose it.
ObjectControllor::ObjectControllor(const ObjectControllor& _other) : engine::Behaviour(_other) {
    // Template values and stats travel; handles of the original's routines, listeners and components do not
    // (SetUpUnit finds the copy's own components).
    mState = _other.mState;
    mObjectDir = _other.mObjectDir;
    mAI_Type = _other.mAI_Type;
    objectIdentityType = _other.objectIdentityType;
    attackType = _other.attackType;
    bulletName = _other.bulletName;
    attackAttribute = _other.attackAttribute;
    bulletIsHowitzer = _other.bulletIsHowitzer;
    bullettHowitzerPower = _other.bullettHowitzerPower;
    initLocalScale = _other.initLocalScale;
    bulletShootCal = _other.bulletShootCal;
    isFly = _other.isFly;
    isBulletTargetView = _other.isBulletTargetView;
    isDirectDamageBullet = _other.isDirectDamageBullet;
    isBoss = _other.isBoss;
    isHero = _other.isHero;
    isMagicImmunity = _other.isMagicImmunity;
    isNotTower = _other.isNotTower;
    isSpeicailInit = _other.isSpeicailInit;
    isWall = _other.isWall;
    isReflect = _other.isReflect;
    isNoShadow = _other.isNoShadow;
    isTargetingNoObject = _other.isTargetingNoObject;
    reflectMin = _other.reflectMin;
    reflectMax = _other.reflectMax;
    mOrvanta = _other.mOrvanta;
    mModelNum = _other.mModelNum;
    mMagentTime = _other.mMagentTime;
    mJumpTime = _other.mJumpTime;
    mSortCol = _other.mSortCol;
    RegisterCalls();
}

ObjectControllor::~ObjectControllor() = default;

std::unique_ptr<engine::Component> ObjectControllor::Clone() const { return std::make_unique<ObjectControllor>(*this); }

void ObjectControllor::RegisterCalls() {
    // Member-pointer forms: virtual dispatch picks the most derived state body, and copies keep them.
    RegisterRoutine("Idle", &ObjectControllor::Idle);
    RegisterRoutine("Magent", &ObjectControllor::Magent);
    RegisterRoutine("New", &ObjectControllor::New);
    RegisterRoutine("Run", &ObjectControllor::Run);
    RegisterRoutine("Attack1", &ObjectControllor::Attack1);
    RegisterRoutine("Dead", &ObjectControllor::Dead);
    RegisterRoutine("FSMMain", &ObjectControllor::FSMMain);
    // Invokes are cancelled by these same strings, as CleanUpUnit does with "InitObjectState", so
    // a name changed here must change there too.
    RegisterInvoke("AttackWait", &ObjectControllor::AttackWait);
    RegisterInvoke("InitObjectState", &ObjectControllor::InitObjectState);
    RegisterInvoke("OffHeroGravity", &ObjectControllor::OffHeroGravity);
    RegisterInvoke("OffHeroDefBuff", &ObjectControllor::OffHeroDefBuff);
    RegisterInvoke("OffHeroDmgBuff", &ObjectControllor::OffHeroDmgBuff);
}

void ObjectControllor::Awake() { SetUpUnit(); }

void ObjectControllor::OnDestroy() {
    // The listener captures this, so it must be removed before the unit goes away. A handle of 0
    // means that none is registered.
    if (auto* c = ctrl.get(); c && mRewindListener) c->RemoveRewindListener(mRewindListener);
    mRewindListener = 0;
    CleanUpUnit();
}

// --- set-up and clean-up -------------------------------------------------------------------------------

void ObjectControllor::SetUpUnit() {
    clip = gameObject()->GetComponent<engine::AnimationClipPlayer>();
    ctrl = clip;
    mSound = gameObject()->GetComponent<SoundPlay>();

    float f = DataManager::IsAble() ? DataManager::Instance()->screenselectScale : 1.0f;
    // Plain monsters keep their template size; soldiers, towers, bosses and heroes follow the screen.
    if (objectIdentityType != ObjectIdentityType::Charactor && isNotTower && !isBoss && !isHero) f = 1;
    // Starts from the template's initLocalScale, not from the current scale, so running the set-up
    // again does not multiply the scale twice.
    float s = f * initLocalScale;
    transform()->SetLocalScale(Vector3(s, s, s));

    // Must follow the scaling, because InitTempValue records the resulting local scale as
    // mDefaultScale.
    InitTempValue();

    if (auto* c = ctrl.get()) {
        // Drops the listener of an earlier set-up, so that repeated calls leave just one
        // registered.
        if (mRewindListener) c->RemoveRewindListener(mRewindListener);
        // A completed loop re-arms the attack of a continuous attacker.
        mRewindListener = c->AddRewindListener([this]() { mAttackable = true; });
    }
}

void ObjectControllor::InitTempValue() {
    DataManager* hub = DataManager::Instance();
    // Raised before it is read, so a counter at 0 gives the first unit key 1. GetObjectIdx treats
    // 0 as a key not yet assigned.
    hub->objectUniqueKey += 1;
    mIdx = hub->objectUniqueKey;

    mSpeed = mAttackSpeed = mInitAttackSpeed = mInitMoveSpeed = 1;
    StoreDefenceRadius(0.5f);
    mCriticalPercent = 10;
    mMissPercent = 10;
    mAttackWaitTime = 0.5f;
    mDefaultScale = transform()->localScale().x;

    mAttackDist = attackType == AttackType::LongFieldAttack ? 3.0f : 1.0f;
    mDamage = 1;
    mSplashDist = 0.25f;
    splashAble = true;
    mCurrentHp = mMaxHp = 4;

    // The three distances were stored unscaled above, and these calls scale each of them once: at
    // a screen scale of 1.2 a long range attack distance of 3.0 becomes 3.6. They have to come
    // after the raw values are set.
    SetDeffecneDist(mDeffenceDist);
    SetAttackDist(mAttackDist);
    SetSplashDist(mSplashDist);
    SetPos(transform()->position());
}

void ObjectControllor::CleanUpUnit() {
    if (!DataManager::IsAble()) return;
    DataManager* hub = DataManager::Instance();
    if (!hub->gamePlaying) return;
    if (IsMainOrIncomeScene()) {
        StopRoutine("DropItemCol");
        CancelInvoke("InitObjectState");
    }
    ObjectManager* om = hub->objectManager.get();
    if (!om) return;
    // Players and units without a side are looked up in the ally grid. The erase finds the unit
    // only while mAI_Type and mMapOeffset still match the grid and column it was stored under.
    auto& grid = om->GridOf(mAI_Type == AI_Type::Enemy ? AI_Type::Enemy : AI_Type::Ally);
    int col = static_cast<int>(mMapOeffset);
    if (col >= 0 && col < static_cast<int>(grid.size())) grid[col].EraseMapObject(mIdx);
}

// --- accessors -------------------------------------------------------------------------------------------

void ObjectControllor::SetHP(double _hp) { mCurrentHp = mMaxHp = std::trunc(_hp); }

void ObjectControllor::SetCurrentHp(double _hp) {
    // Capped by the maximum, so a new maximum has to be set first: with mMaxHp 4, passing 7 stores
    // 4.
    mCurrentHp = std::min(_hp, mMaxHp);
    ShowHpGuage(false);
}

void ObjectControllor::SetMaxtHp(double _hp) {
    mMaxHp = _hp;
    ShowHpGuage(false);
}

static float ScreenSelectScale() { return DataManager::IsAble() ? DataManager::Instance()->screenselectScale : 1.0f; }

// Expects an unscaled distance. Passing mAttackDist back in would apply the screen scale a second
// time; the same holds for the two setters like it.
void ObjectControllor::SetAttackDist(float _dist) { mAttackDist = _dist * ScreenSelectScale(); }
void ObjectControllor::SetDeffecneDist(float _dist) { StoreDefenceRadius(_dist * ScreenSelectScale()); }

namespace {
uint64_t gDefenceRadiusChanges = 0;
} // namespace

void ObjectControllor::StoreDefenceRadius(float _dist) {
    // Changes to the radius must go through here. MapObject keeps the largest radius of a cell
    // along with this count, and a direct write would leave that summary looking current.
    mDeffenceDist = _dist;
    ++gDefenceRadiusChanges;
}

uint64_t ObjectControllor::DefenceRadiusChanges() { return gDefenceRadiusChanges; }
void ObjectControllor::SetSplashDist(float _dist) { mSplashDist = _dist * ScreenSelectScale(); }

void ObjectControllor::SetPos(Vector3 _initPos) { transform()->SetPosition(_initPos); }

void ObjectControllor::SetAniSpeed(float _speed) {
    if (auto* c = clip.get()) c->rateScale = _speed;
}

int ObjectControllor::GetObjectIdx() {
    // Only logs; the caller still gets the 0.
    if (mIdx == 0) engine::Log::Error("Error: 오브젝트 인덱스가 0입니다!!");
    return mIdx;
}

Vector3 ObjectControllor::GetHitPos() { return transform()->position(); }

Vector3 ObjectControllor::GetDamageFontInitPos() {
    if (auto* a = hpGuagePoint.get()) return a->transform()->position() + Vector3(0, 0.36f, 0);
    return GetHitPos() + Vector3(0, 0.94f, 0);
}

Vector3 ObjectControllor::GetDamageEffectInitPos() {
    if (auto* a = hpGuagePoint.get()) {
        // Scatters the effect up to 0.25 to either side and between 0.17 and 0.67 below the gauge
        // point, so repeated hits do not all land on one spot.
        float rx = engine::Random::Range(-0.25f, 0.25f);
        float ry = engine::Random::Range(-0.25f, 0.25f);
        return a->transform()->position() - Vector3(rx, 0.42f + ry, 0);
    }
    return GetHitPos();
}

void ObjectControllor::ObjectBattleInitLink() {
    if (!objectAllyBattleState || !DataManager::IsAble()) return;
    FieldEvents* field = DataManager::Instance()->Field();
    const std::optional<bool> reset = field ? field->AllyHpReset() : std::nullopt;
    // No answer leaves both sides untouched. True writes full HP into the record; false takes the
    // unit's HP from it, so a record of 40 with a maximum of 100 starts the unit at 40 with its
    // gauge shown. mMaxHp must be final before this runs.
    if (!reset) return;
    if (*reset)
        objectAllyBattleState->hp = mMaxHp;
    else
        SetCurrentHp(objectAllyBattleState->hp);
    if (mMaxHp != mCurrentHp) ShowHpGuage(true);
}

void ObjectControllor::SetAI_Type(AI_Type _AI_Type, engine::Transform* _transform, bool isTransformeErollment) {
    mAI_Type = _AI_Type;
    if (isTransformeErollment && _transform) transform()->SetParent(_transform);
    switch (_AI_Type) {
    case AI_Type::Enemy:
        gameObject()->tag = "Enemy";
        break;
    case AI_Type::Ally:
        gameObject()->tag = "Ally";
        break;
    case AI_Type::Player: {
        gameObject()->tag = "Player";
        DataManager* hub = DataManager::Instance();
        ObjectControllor* previous = hub->playerObject.get();
        // The former player joins the side given by playerRightSpawn and goes under the same
        // parent. This recursion is one level deep, since that side is never Player. The check
        // against this keeps a unit that is already the player from demoting itself.
        if (previous && previous != this)
            previous->SetAI_Type(hub->playerRightSpawn ? AI_Type::Enemy : AI_Type::Ally, _transform, true);
        hub->playerObject = this;
        break;
    }
    case AI_Type::NULL_:
        break;
    }
}

void ObjectControllor::SetChangeAiType() {
    ObjectManager* om = DataManager::IsAble() ? DataManager::Instance()->objectManager.get() : nullptr;
    // Gives nullptr when the manager or the container is missing. SetAI_Type then keeps the
    // present parent but still changes the side and the tag.
    auto container = [om](bool _ally) -> engine::Transform* {
        if (!om) return nullptr;
        engine::GameObject* o = _ally ? om->allyTranfrom.get() : om->enemyTranfrom.get();
        return o ? o->transform() : nullptr;
    };
    // Anything that is not an enemy turns into one, a player included.
    if (mAI_Type == AI_Type::Enemy)
        SetAI_Type(AI_Type::Ally, container(true), true);
    else
        SetAI_Type(AI_Type::Enemy, container(false), true);
}

// --- scene questions -------------------------------------------------------------------------------------

bool ObjectControllor::IsMainOrIncomeScene() {
    if (!DataManager::IsAble()) return false;
    StageCurrent s = DataManager::Instance()->stageCurrent;
    return s == StageCurrent::PlayMain || s == StageCurrent::PlayIncome;
}

bool ObjectControllor::IsBattleScene() {
    // Not the opposite of IsMainOrIncomeScene: without a hub, or in a stage that neither lists,
    // both return false.
    if (!DataManager::IsAble()) return false;
    StageCurrent s = DataManager::Instance()->stageCurrent;
    return s == StageCurrent::PlayBattle || s == StageCurrent::PlayBattleTest;
}
