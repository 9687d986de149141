/*
 * Applies status effects to one unit and ends them again. MagicUse picks the effect; the shields,
 * damage-up and hypnosis go through StartTimedBuff, which shows or refreshes an icon and schedules
 * the matching end call by name. That end call resets the effect's state and removes its icons
 * from mBuffList. Repeated heals and knock-backs run as routines instead, and they check the unit
 * again after their waits because it can die meanwhile. Init must supply the controller first,
 * since nearly all effects reach the unit through mCtrl.
 */
#include "objects/Magic.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include "objects/FieldEvents.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/BillBoardManager.h"
#include "objects/DamageFont.h"
#include "objects/Guage.h"
#include "objects/ObjectControllor.h"

namespace {

BillBoardManager* Factory() {
    return DataManager::IsAble() ? DataManager::Instance()->billBoardManager.get() : nullptr;
}

// Without a hub or a field the battle counts as still running, so a repeated heal then stops only
// by its time.
bool BattleEnded() {
    if (!DataManager::IsAble()) return false;
    DataManager* hub = DataManager::Instance();
    // The test battle's end does not stop magic.
    if (hub->stageCurrent == StageCurrent::PlayBattleTest) return false;
    FieldEvents* field = hub->Field();
    return field && field->IsGameEnd();
}

// Truncated toward zero and held within the 32-bit range, as the heal number is shown.
int32_t SaturateToInt32(double _v) {
    // NaN has to be caught first: it fails both range comparisons below, and casting it to an
    // integer is undefined.
    if (std::isnan(_v)) return 0;
    const double t = std::trunc(_v);
    if (t >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (t <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(t);
}

} // namespace

// --- buff icon -------------------------------------------------------------------------------------------

BuffAttachObject::BuffAttachObject() { RegisterInvoke("DestryReservation", &BuffAttachObject::DestryReservation); }

// The first call has no countdown to cancel and only marks the icon as set up. A later call
// cancels the pending countdown before starting the new one, otherwise the icon would still vanish
// at the earlier time. Passing -1 starts no countdown.
void BuffAttachObject::SetDestroyTime(float _destroyTime) {
    if (!mInit)
        mInit = true;
    else if (_destroyTime != -1)
        CancelInvoke("DestryReservation");
    if (_destroyTime != -1) Invoke("DestryReservation", _destroyTime);
}

void BuffAttachObject::DestryReservation() { engine::GameObject::Destroy(gameObject()); }

void BuffAttachObject::Init(AttachObjectName _attachObjectName, float _destroyTime) {
    mAttachObjectName = _attachObjectName;
    SetDestroyTime(_destroyTime);
}

// --- set-up ----------------------------------------------------------------------------------------------

Magic::Magic() {
    // These strings are the keys for the delayed calls. MagicUse and AllBuffDelete spell them out
    // again, so a renamed key has to change in all three places.
    RegisterInvoke("DamageUpEnd", &Magic::DamageUpEnd);
    RegisterInvoke("ImmortalityEnd", &Magic::ImmortalityEnd);
    RegisterInvoke("SheildAndHealEnd", &Magic::SheildAndHealEnd);
    RegisterInvoke("HypnosisEnd", &Magic::HypnosisEnd);
    RegisterInvoke("IceEnd", &Magic::IceEnd);
    RegisterInvoke("FireEnd", &Magic::FireEnd);
}

void Magic::Init(ObjectControllor* _ctrl, AI_Type _AI_Type, ObjectDir _ObjectDir) {
    mCtrl = _ctrl;
    mAI_Type = _AI_Type;
    mObjectDir = _ObjectDir;
    // Clearing only drops the references; unlike AllBuffDelete, it does not destroy the icons.
    mBuffList.clear();
    mNumSelect.clear();
}

bool Magic::IsUnitAlive() const {
    ObjectControllor* u = mCtrl.get();
    return u && !u->IsDead();
}

// The list can hold empty entries and icons that are already being destroyed, so its size is not
// the number of live icons.
int Magic::CountBuff(AttachObjectName _name) const {
    return static_cast<int>(std::count_if(mBuffList.begin(), mBuffList.end(), [_name](const auto& _icon) {
        return _icon && !_icon->gameObject()->IsDestroying() && _icon->GetBufName() == _name;
    }));
}

// --- spells and heals ------------------------------------------------------------------------------------

void Magic::MagicUse(UseItemKind _kind, float _time, bool _viewDmgFont, float _amount) {
    // The time matters only to the shields, damage-up and hypnosis, and the amount only to
    // SheildPotion; the plain potions carry fixed percentages. Kinds without a case do nothing.
    switch (_kind) {
    case UseItemKind::Potion25:
        Heal(_viewDmgFont, 25);
        break;
    case UseItemKind::Potion50:
        Heal(_viewDmgFont, 50);
        break;
    case UseItemKind::Potion100:
        Heal(_viewDmgFont, 100);
        break;
    case UseItemKind::Sheild:
        BufImmortal(_time, "ImmortalityEnd");
        break;
    case UseItemKind::SheildPotion:
        BufSheildAndHeal(_time, "SheildAndHealEnd");
        StartRoutine(DotHeal(_viewDmgFont, _time, _amount));
        break;
    case UseItemKind::PowerUp:
        BufDmgUp(_time, "DamageUpEnd");
        break;
    case UseItemKind::Hypnosis:
        // Immortality blocks hypnosis in both directions: it can neither begin nor be released by
        // a second cast while a shield holds.
        if (mIsImmortality) break;
        if (!mIsHypnosis) {
            BufHypnosis(_time, "HypnosisEnd");
        } else {
            // A second hypnosis releases the unit at once.
            CancelInvoke("HypnosisEnd");
            // The pending end call is cancelled before this one; left in place, it could cut short
            // a hypnosis started later.
            HypnosisEnd();
        }
        break;
    default:
        break;
    }
}

void Magic::Heal(bool _viewDmgFont, float _amountPercent) {
    ObjectControllor* u = mCtrl.get();
    if (!u || u->IsDead()) return;
    if (BillBoardManager* f = Factory())
        f->AttachObject(AttachObjectName::HealParticle, u->transform(), mAI_Type, 0, nullptr);
    const double maxHp = u->GetMaxHp();
    double h;
    // Both 100 and -1 mean a full heal, worth max HP or 999999, whichever is larger. Other values
    // are a percentage: 25 on a unit with 400 max HP gives 100.
    if (_amountPercent == 100 || _amountPercent == -1)
        h = maxHp > 999999 ? maxHp : 999999;
    else
        h = static_cast<double>(_amountPercent) / 100.0 * maxHp;
    // A heal is worth at least one point: 25 percent of 2 max HP would be 0.5 and becomes 1.
    h = std::max(h, 1.0);
    if (_viewDmgFont)
        if (DamageFont* font = u->damageFont.get())
            font->SetDamage(u->GetDamageFontInitPos(), SaturateToInt32(h), DamageFontType::Heal);
    if (Guage* g = u->mHpGuage.get()) g->ViewGuage(true);
    // The stored battle state is capped at max HP: 90 of 100 plus a heal of 25 is saved as 100. It
    // is written before SetCurrentHp, because it reads the current HP from before the heal and
    // adds h itself.
    if (u->objectAllyBattleState && u->GetAI_Type() != AI_Type::Enemy)
        u->objectAllyBattleState->hp = std::min(maxHp, u->GetCurrentHp() + h);
    u->SetCurrentHp(u->GetCurrentHp() + h);
}

void Magic::SheildAndHeal(bool _viewDmgFont, float _time, float _amountPercent) {
    StartRoutine(DotHeal(_viewDmgFont, _time, _amountPercent));
}

// Heals once per second, starting one frame after the call. The count is the time rounded up: 3
// seconds give three heals, 2.5 also give three, and 0 gives none. The end of the battle is
// checked before each heal, so it can stop the series early.
engine::Routine Magic::DotHeal(bool _viewDmgFont, float _time, float _amountPercent) {
    co_await engine::NextFrame();
    for (int i = 0; static_cast<float>(i) < _time && !BattleEnded(); ++i) {
        Heal(_viewDmgFont, _amountPercent);
        co_await engine::Seconds(1.0f);
    }
}

// --- timed effects ---------------------------------------------------------------------------------------

void Magic::AttachBuffIcon(AttachObjectName _icon, float _time) {
    // A missing unit, factory or attached object means no icon, but StartTimedBuff still schedules
    // the end call, so the effect does not depend on its icon.
    ObjectControllor* u = mCtrl.get();
    BillBoardManager* f = Factory();
    if (!u || !f) return;
    engine::GameObject* obj = f->AttachObject(_icon, u->transform(), mAI_Type, _time, nullptr);
    if (!obj) return;
    BuffAttachObject* icon = obj->GetComponentInChildren<BuffAttachObject>(true);
    // The factory may already have registered the icon; wire it here only when it did not.
    if (icon && std::any_of(mBuffList.begin(), mBuffList.end(), [icon](const auto& _r) { return _r == icon; })) return;
    // An attachment that carries no icon component gets one here, because RemoveBuffIcons can find
    // only icons that are in the list under their buff name.
    if (!icon) icon = obj->AddComponent<BuffAttachObject>();
    icon->Init(_icon, _time);
    AddBuffList(icon);
    if (engine::GameObject* strip = BufListTransform.get()) {
        obj->transform()->SetParent(strip->transform(), true);
        obj->transform()->SetLocalScale(engine::Vector3(1, 1, 1));
    }
}

// A first start attaches an icon; a refresh restarts the countdown of the matching icons and
// cancels the pending end call. Without that cancel, a 10 second buff refreshed after 4 seconds
// would still end at 10 instead of 14. The caller passes the running state as it was before this
// cast and sets its own flag afterwards.
bool Magic::StartTimedBuff(bool _running, AttachObjectName _icon, float _time, const std::string& _name) {
    if (!IsUnitAlive()) return false;
    if (!_running) {
        AttachBuffIcon(_icon, _time);
    } else {
        for (auto& r : mBuffList)
            if (BuffAttachObject* b = r.get(); b && b->GetBufName() == _icon) b->SetDestroyTime(_time);
        CancelInvoke(_name);
    }
    Invoke(_name, _time);
    return true;
}

// The flag is read before the start and set only after it succeeds, so a dead unit never becomes
// immortal through this path. BufSheildAndHeal follows the same order with its own flag.
void Magic::BufImmortal(float _time, const std::string& _name) {
    const bool running = mIsSheildImmortal;
    if (!StartTimedBuff(running, AttachObjectName::BuffImmortal, _time, _name)) return;
    mIsSheildImmortal = true;
    SyncImmortality();
}

void Magic::BufSheildAndHeal(float _time, const std::string& _name) {
    const bool running = mIsSheildHealImmortal;
    if (!StartTimedBuff(running, AttachObjectName::BuffSheildHeal, _time, _name)) return;
    mIsSheildHealImmortal = true;
    SyncImmortality();
}

void Magic::BufDmgUp(float _time, const std::string& _name) {
    // This flag is inverted compared with the others: true means that no damage-up is running.
    const bool running = !mIsBufDmgUpAble;
    if (!StartTimedBuff(running, AttachObjectName::BuffDmgUp, _time, _name)) return;
    mIsBufDmgUpAble = false;
    // Captured again on every refresh: a running damage-up adds the current base damage once more.
    if (ObjectControllor* u = mCtrl.get()) u->mDamageUpAmount = u->GetPureDamage();
}

void Magic::BufHypnosis(float _time, const std::string& _name) {
    if (!IsUnitAlive()) return;
    const bool running = mIsHypnosis;
    if (!running) {
        // The flag changes before SetChangeMapPos is called, here and in HypnosisEnd, so the unit
        // is told once per change. A refresh skips the call because the side has not changed.
        mIsHypnosis = true;
        mCtrl->SetChangeMapPos();
    }
    StartTimedBuff(running, AttachObjectName::BuffHypnosis, _time, _name);
}

// --- end calls (they run even on a dead unit) -------------------------------------------------------------

void Magic::RemoveBuffIcons(AttachObjectName _icon) {
    // Removing shifts the list down, so the index advances only past entries that stay.
    size_t i = 0;
    // With icons A, B, A and A to be removed, index 0 goes first, B moves into its place and
    // stays, and the second A is removed at index 1.
    while (i < mBuffList.size()) {
        const size_t before = mBuffList.size();
        if (mBuffList[i]) RemoveMagic(static_cast<int>(i), _icon);
        if (mBuffList.size() == before) ++i;
    }
}

// Reopens the effect and takes the extra damage back to zero, however many refreshes came before.
void Magic::DamageUpEnd() {
    mIsBufDmgUpAble = true;
    if (ObjectControllor* u = mCtrl.get()) u->mDamageUpAmount = 0;
    RemoveBuffIcons(AttachObjectName::BuffDmgUp);
}

void Magic::ImmortalityEnd() {
    mIsSheildImmortal = false;
    // Recomputed from both shields instead of set to false, because the shield with healing may
    // still be running.
    SyncImmortality();
    RemoveBuffIcons(AttachObjectName::BuffImmortal);
}

void Magic::SheildAndHealEnd() {
    mIsSheildHealImmortal = false;
    SyncImmortality();
    RemoveBuffIcons(AttachObjectName::BuffSheildHeal);
}

void Magic::HypnosisEnd() {
    // The check keeps a call without a running hypnosis from triggering another SetChangeMapPos,
    // while icons are cleaned up either way.
    if (mIsHypnosis) {
        mIsHypnosis = false;
        if (ObjectControllor* u = mCtrl.get()) u->SetChangeMapPos();
    }
    RemoveBuffIcons(AttachObjectName::BuffHypnosis);
}

// Unlike the icon-backed buffs, ice is not refreshed: a second call while the mark is set is
// ignored and the first end time stands. The unit idles until IceEnd sets it running again.
void Magic::SetIceMode(float _time) {
    if (mIsIce) return;
    mIsIce = true;
    if (!IsUnitAlive()) return;
    mCtrl->SetState(CharacterState::Idle);
    Invoke("IceEnd", _time);
}

void Magic::IceEnd() {
    // A unit that died while iced is left alone, so this call cannot put it back into the Run
    // state.
    if (!IsUnitAlive()) return;
    mIsIce = false;
    mCtrl->SetState(CharacterState::Run);
}

void Magic::SetFireMode(float _time) {
    // As with ice, a second call does not extend the running mark.
    if (mIsFire) return;
    mIsFire = true;
    if (IsUnitAlive()) Invoke("FireEnd", _time);
}

void Magic::FireEnd() {
    if (IsUnitAlive()) mIsFire = false;
}

// --- icon list -------------------------------------------------------------------------------------------

void Magic::RemoveMagic(int _idx, AttachObjectName _name) {
    // The index must be in range and the icon must carry the given name, otherwise nothing
    // happens. A removal moves the later entries down by one, which callers looping by index have
    // to allow for.
    if (_idx < 0 || _idx >= static_cast<int>(mBuffList.size())) return;
    BuffAttachObject* icon = mBuffList[_idx].get();
    if (!icon || icon->GetBufName() != _name) return;
    icon->DestryReservation();
    mBuffList.erase(mBuffList.begin() + _idx);
}

void Magic::AddBuffList(BuffAttachObject* _newObj) {
    if (!_newObj) return;
    // Icons that ended by their own countdown leave empty entries; drop them so the list stays short.
    std::erase_if(mBuffList, [](const auto& _r) { return !_r; });
    mBuffList.emplace_back(_newObj);
}

void Magic::AllBuffDelete() {
    // End calls are cancelled before the icons go, so none of them fires later for an effect that
    // was cleared here.
    for (const char* name : {"DamageUpEnd", "ImmortalityEnd", "SheildAndHealEnd", "HypnosisEnd", "IceEnd", "FireEnd"})
        CancelInvoke(name);
    if (nuckCol) StopRoutine(nuckCol);
    nuckCol.reset();
    // The test runs before the decrement, so the unsigned index never wraps, even for an empty
    // list.
    for (size_t i = mBuffList.size(); i-- > 0;)
        if (BuffAttachObject* icon = mBuffList[i].get()) icon->DestryReservation();
    mBuffList.clear();
}

// --- knock-back ------------------------------------------------------------------------------------------

void Magic::Knockback(float _dist, float _jumpPower) {
    if (!IsUnitAlive() || !mIsKnockbackAble) return;
    // Acts as a lock: further knock-backs are ignored until NuckBackCol sets it again at its end.
    mIsKnockbackAble = false;
    nuckCol = StartRoutine(NuckBackCol(_dist, _jumpPower));
}

engine::Routine Magic::NuckBackCol(float _dist, float _jumpPower) {
    co_await engine::NextFrame();
    // The duration grows with the distance: a distance of 2 gives a 0.8 second jump, and the wait
    // below lasts 0.96 seconds so that the jump is over before the position is updated.
    const float jumpTime = 0.4f * _dist;
    engine::Vector3 target{};
    if (ObjectControllor* u = mCtrl.get()) {
        engine::Transform* t = u->transform();
        const engine::Vector3 pos = t->position();
        // The unit's own right axis turns with its facing.
        const engine::Vector3 right = (t->TransformPoint(engine::Vector3(1, 0, 0)) - pos).normalized();
        target = pos - right * _dist;
        // Enemies are limited at the right end of the map and other units at the left. With a
        // width of 10 and an offset of 2, an enemy lands no further than 19.9.
        if (u->GetAI_Type() == AI_Type::Enemy) {
            const DataManager* hub = DataManager::Instance();
            target.x = std::min(target.x, static_cast<float>(hub->widthMap) * hub->offsetMap - 0.1f);
        } else {
            target.x = std::max(target.x, 0.1f);
        }
    }
    co_await engine::NextFrame();
    // The unit may have died or gone during the wait, so it is checked again before the jump and
    // once more after it.
    if (IsUnitAlive())
        engine::DOJump(mCtrl->transform(), target, _jumpPower, 2, jumpTime).SetEase(engine::Ease::OutSine);
    co_await engine::Seconds(1.2f * jumpTime);
    if (IsUnitAlive()) mCtrl->SetUpdatePos();
    mIsKnockbackAble = true;
}

// --- self-buffs ------------------------------------------------------------------------------------------

void Magic::SelfBuf(int _num) {
    // Picks are distinct, so a draw already in the list is thrown away and repeated. The loop can
    // finish because fewer than four of the four options are wanted here.
    if (_num < 4) {
        mNumSelect.clear();
        mNumSelect.push_back(engine::Random::Range(0, 4));
        while (static_cast<int>(mNumSelect.size()) < _num) {
            const int pick = engine::Random::Range(0, 4);
            if (std::find(mNumSelect.begin(), mNumSelect.end(), pick) == mNumSelect.end()) mNumSelect.push_back(pick);
        }
    } else {
        // Every option once; the options of an earlier draw are not applied a second time.
        for (int i = 0; i < 4; ++i)
            SetSelfBufUse(i);
        return;
    }
    for (int option : mNumSelect)
        SetSelfBufUse(option);
}

// The factors are applied to the unit's own stats and no end call undoes them, so repeats
// compound: choosing the attack distance twice gives 1.5625 times the original.
void Magic::SetSelfBufUse(int _idx) {
    ObjectControllor* u = mCtrl.get();
    if (!u) return;
    switch (_idx) {
    case 1:
        u->mAttackDist *= 1.25f;
        break;
    case 2:
        u->mAttackSpeed *= 1.25f;
        break;
    case 3:
        u->mSpeed *= 1.25f;
        break;
    default:
        u->mDamage *= 0.5;
        break;
    }
}
