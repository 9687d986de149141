#pragma once
#include "engine/core/Behaviour.h"
#include "engine/util/Vector.h"

// Where the Stone-era income workers deliver: the income scene's statue answers these, so the workers never
// name the scene's own class. Found on the object tagged "stoneStatue".
class IncomeDropOff : public engine::Behaviour {
public:
    ~IncomeDropOff() override = default;

    // World position of the drop-off point.
    [[nodiscard]] virtual engine::Vector3 GetRetunPos() const = 0;
    // Whether a point lies within reach of the drop-off point.
    [[nodiscard]] virtual bool GetReturningAble(engine::Vector3 _pos) const = 0;
    // An offset for a target near _pos.
    [[nodiscard]] virtual engine::Vector3 AddCalPos(engine::Vector3 _pos) const = 0;
    // Refreshes the stores' texts and gauges; with true the thresholds are recomputed first.
    virtual void UpdateGuage(bool _isUpgradeAfter) = 0;
};
