#pragma once
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/time/Routine.h"
#include "hub/Enums.h"

// One placed magic circle: starts the cast's effect routine for the player or an enemy caster.
class MagicUse : public engine::Behaviour {
public:
    ~MagicUse() override;
    // The circle hides itself once its cast is under way.
    bool hideAfterUse = false;
    std::vector<engine::RoutineHandle> routineList;

    void UseMagic(UseItemKind _name, bool _playerUse);
    // Stops the cast's routines and removes the circle shortly after.
    void Clear();
    // The circle follows the finger while it may still be placed.
    void DragMagic() {}
    [[nodiscard]] static bool IsCastable(UseItemKind _name);

private:
    // The effect itself (heal, shield, damage) belongs to the magic system; the routine marks the cast's time.
    engine::Routine MagicCol(UseItemKind _name, bool _playerUse);
};
