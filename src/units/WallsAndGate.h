#pragma once
#include <memory>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "units/StandingUnit.h"

// The destructible walls of the field: they only take hits (misses and criticals included), grow with the
// stage, vanish when the battle ends and fade out when destroyed.
class WallUnit : public StandingUnit {
public:
    // The first-Idle placement has been done.
    bool mRoateInit = false;
    engine::Ref<engine::GameObject> damagePos;

    void InitValue(Orvanta _orvanta) override;
    engine::Routine Idle() override;
    engine::Vector3 GetHitPos() override;
    void SetState(CharacterState _newState) override;
    bool Damage(Orvanta _orvanta, bool _isHypnosis, int _attackModelNum, double _dmg, bool _viewDmgFont,
                float _missPercent, float _criticalPercent) override;

protected:
    // The level of its hit points (from the stage number).
    [[nodiscard]] virtual int HpLevel() const = 0;
    virtual void OnFirstIdle() {}
    // Where the plain hit effect shows.
    [[nodiscard]] virtual engine::Vector3 BagicEffectPos() = 0;
    // How it shows a hit.
    virtual void React() = 0;
};

class Barricade : public WallUnit {
public:
    std::unique_ptr<engine::Component> Clone() const override;
    void InitValue(Orvanta _orvanta) override;
    engine::Routine Dead() override;

protected:
    int HpLevel() const override;
    engine::Vector3 BagicEffectPos() override;
    void React() override;
};

class Gate : public WallUnit {
public:
    // Where it rests after its first placement: the centre of its shake.
    engine::Vector3 mInitPos{};

    std::unique_ptr<engine::Component> Clone() const override;
    engine::Routine Dead() override;

protected:
    int HpLevel() const override;
    void OnFirstIdle() override;
    engine::Vector3 BagicEffectPos() override { return GetHitPos(); }
    void React() override;
};

// A scene prop: a set of wall pictures of which one is shown on request.
class BrokenWall : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> list;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<BrokenWall>(*this); }
    void Start() override { ClearModel(); }
    void ClearModel();
    void SetModel(int _idx);
};
