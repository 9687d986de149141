#pragma once
#include <memory>
#include <vector>
#include "engine/core/GameObject.h"
#include "units/StandingUnit.h"

// The enemy towers of the later eras: they never move; their death lowers the hub's count of standing towers,
// which slows the wave spawner while any stands.
class EnemyTower : public StandingUnit {
public:
    // The hit sequence is showing; cleared when a sequence stops.
    bool mIsDamaging = false;

    void InitValue(Orvanta _orvanta) override;
    engine::Routine Idle() override;
    engine::Routine Dead() override;
    void SetState(CharacterState _newState) override;
    bool Damage(Orvanta _orvanta, bool _isHypnosis, int _attackModelNum, double _dmg, bool _viewDmgFont,
                float _missPercent, float _criticalPercent) override;

    // The tower's own routine: its death check or its summons.
    virtual engine::Routine SelfUpdate() = 0;

protected:
    [[nodiscard]] virtual bool Shoots() const { return false; }
    [[nodiscard]] virtual int SortOrder(float _y) const = 0;
    // One summon request of _num monsters of _kind at _x (the hub places them after its own timing).
    virtual void RequestSummonAt(int _kind, Orvanta _era, int _num, float _x);
    // Every second while the game plays: when a side of the battle is empty the tower falls.
    engine::Routine FallWhenASideIsEmpty();
};

// Passive: only soaks up damage.
class MiddleTower1 : public EnemyTower {
public:
    std::unique_ptr<engine::Component> Clone() const override;
    engine::Routine SelfUpdate() override;

protected:
    int SortOrder(float _y) const override;
};

// Shoots the nearest player unit ahead of it from every muzzle and keeps summoning monsters.
class ShootingTower : public EnemyTower {
public:
    std::vector<engine::Ref<engine::GameObject>> shootingList;

    void InitValue(Orvanta _orvanta) override;
    engine::Routine Attack1() override;
    bool SearchEnemy(int _getArrayNum) override;
    // Whether a unit of the other side stands within reach ahead of _pos (forward columns only).
    bool GetColliderObjectCheckX(engine::Vector2 _pos, float _targetDist, AI_Type _aI_Type, int _GetArrayNum);
    engine::Routine SelfUpdate() override;

protected:
    bool Shoots() const override { return true; }
    int SortOrder(float _y) const override;
    void OpenShotAttack() override;
    engine::Routine Fire() override { return Volley(); }
    engine::Routine Volley();
    // Time between muzzles (shots and hits), 0 for one frame.
    [[nodiscard]] virtual float MuzzleGap() const { return 0; }
    // Summons: the wait between them and the upper bound (excluded) of each draw.
    [[nodiscard]] virtual float SummonPeriod() const = 0;
    [[nodiscard]] virtual int SummonDrawMax() const = 0;
};

class MiddleTower2 : public ShootingTower {
public:
    std::unique_ptr<engine::Component> Clone() const override;

protected:
    float SummonPeriod() const override { return 5; }
    int SummonDrawMax() const override { return 2; }
};

// Its muzzles fire 0.05 s apart and its hits follow in the same rhythm.
class MiddleTower3 : public ShootingTower {
public:
    std::unique_ptr<engine::Component> Clone() const override;

protected:
    float MuzzleGap() const override { return 0.05f; }
    float SummonPeriod() const override { return 3; }
    int SummonDrawMax() const override { return 3; }
};

// Passive; placed beyond stage 30 it first summons one large batch.
class ModernTower : public EnemyTower {
public:
    engine::Routine SelfUpdate() override;

protected:
    int SortOrder(float _y) const override;
};

class ModernTower1 : public ModernTower {
public:
    std::unique_ptr<engine::Component> Clone() const override;
};

class ModernTower2 : public ModernTower {
public:
    std::unique_ptr<engine::Component> Clone() const override;
};
