#pragma once
#include <memory>
#include <vector>
#include "engine/core/GameObject.h"
#include "units/StandingUnit.h"

// Modern soldiers that attack with a burst of crossing shots: each shot leaves a muzzle, flies past its target
// across the whole field and hits the enemies of every column it passes. Everything else is the plain soldier.
class BurstFiringAlly : public StandingUnit {
public:
    std::vector<engine::Ref<engine::GameObject>> shootingList;

    engine::Routine Attack1() override;

protected:
    // Whether the muzzles fire two by two.
    [[nodiscard]] virtual bool InPairs() const { return false; }
    // Whether the death check comes with the target check (else just before the burst).
    [[nodiscard]] virtual bool CheckDeathWithTarget() const { return false; }
    void OpenShotAttack() override;
    bool AttackEndsBeforeAim() override;
    bool AttackEndsAfterAim() override;
    engine::Routine Fire() override;
    // One crossing shot from muzzle _idx past _target.
    virtual void FireShot(int _idx, const ObjectControllor* _target, float _travel);

private:
    engine::Routine Burst();
};

class ModernCharactor28 : public BurstFiringAlly {
public:
    std::unique_ptr<engine::Component> Clone() const override;

protected:
    bool CheckDeathWithTarget() const override { return true; }
};

class ModernCharactor30 : public BurstFiringAlly {
public:
    std::unique_ptr<engine::Component> Clone() const override;

protected:
    bool InPairs() const override { return true; }
};

class ModernCharactor32 : public BurstFiringAlly {
public:
    std::unique_ptr<engine::Component> Clone() const override;
};
