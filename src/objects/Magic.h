#pragma once
#include <string>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "hub/Enums.h"
#include "objects/FactoryNames.h"

class ObjectControllor;

// The icon of one buff on a unit's buff strip; it removes itself after its time unless that time is -1.
class BuffAttachObject : public engine::Cloneable<BuffAttachObject, engine::Behaviour> {
public:
    BuffAttachObject();

    // A refresh with a new time replaces the countdown; -1 keeps the icon until its effect removes it.
    void SetDestroyTime(float _destroyTime);
    void DestryReservation();
    [[nodiscard]] AttachObjectName GetBufName() const { return mAttachObjectName; }
    void Init(AttachObjectName _attachObjectName, float _destroyTime);
    void SetBufName(AttachObjectName _name) { mAttachObjectName = _name; }
    [[nodiscard]] bool IsInit() const { return mInit; }

private:
    AttachObjectName mAttachObjectName = AttachObjectName::BuffDmgUp;
    bool mInit = false;
};

// Status effects of one unit: heals, the two shields, damage-up, hypnosis, the rune marks, knock-back and
// self-buffs. Timed effects end by delayed calls by name; their icons come from the factory's attachments.
class Magic : public engine::Cloneable<Magic, engine::Behaviour> {
public:
    Magic();

    // --- fields read by the unit and wired by the factory ---
    engine::Ref<engine::GameObject> BufListTransform;
    std::vector<engine::Ref<BuffAttachObject>> mBuffList;
    std::vector<int> mNumSelect;
    bool mIsKnockbackAble = true;
    bool mIsBufDmgUpAble = true;
    // Either shield holds the unit immortal; each shield keeps its own state so one's end leaves the other.
    bool mIsImmortality = false;
    bool mIsIce = false;
    bool mIsFire = false;
    bool mIsHypnosis = false;
    AI_Type mAI_Type = AI_Type::Ally;
    ObjectDir mObjectDir = ObjectDir::Left;
    engine::Ref<ObjectControllor> mCtrl;
    engine::RoutineHandle nuckCol;

    void Init(ObjectControllor* _ctrl, AI_Type _AI_Type, ObjectDir _ObjectDir);
    void MagicUse(UseItemKind _kind, float _time, bool _viewDmgFont, float _amount);
    void Heal(bool _viewDmgFont, float _amountPercent);

    void BufImmortal(float _time, const std::string& _name);
    void BufSheildAndHeal(float _time, const std::string& _name);
    void BufDmgUp(float _time, const std::string& _name);
    void BufHypnosis(float _time, const std::string& _name);
    void SheildAndHeal(bool _viewDmgFont, float _time, float _amountPercent);
    engine::Routine DotHeal(bool _viewDmgFont, float _time, float _amountPercent);
    void SetIceMode(float _time);
    void SetFireMode(float _time);

    void DamageUpEnd();
    void ImmortalityEnd();
    void SheildAndHealEnd();
    void HypnosisEnd();
    void IceEnd();
    void FireEnd();

    void RemoveMagic(int _idx, AttachObjectName _name);
    void AddBuffList(BuffAttachObject* _newObj);
    void AllBuffDelete();
    virtual void Knockback(float _dist, float _jumpPower);
    void SelfBuf(int _num);
    void SetSelfBufUse(int _idx);

    [[nodiscard]] bool IsSheildImmortal() const { return mIsSheildImmortal; }
    [[nodiscard]] bool IsSheildHealImmortal() const { return mIsSheildHealImmortal; }
    // Live icons of one kind on the strip.
    [[nodiscard]] int CountBuff(AttachObjectName _name) const;

private:
    [[nodiscard]] bool IsUnitAlive() const;
    void SyncImmortality() { mIsImmortality = mIsSheildImmortal || mIsSheildHealImmortal; }
    // Begin or refresh of one icon-backed effect; returns false on a dead unit.
    bool StartTimedBuff(bool _running, AttachObjectName _icon, float _time, const std::string& _name);
    void AttachBuffIcon(AttachObjectName _icon, float _time);
    void RemoveBuffIcons(AttachObjectName _icon);
    engine::Routine NuckBackCol(float _dist, float _jumpPower);

    bool mIsSheildImmortal = false;
    bool mIsSheildHealImmortal = false;
};
