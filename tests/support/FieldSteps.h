#pragma once
#include "engine/core/Application.h"
#include "engine/util/Vector.h"
#include "hub/Enums.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"

namespace testsupport {

// The game loop in steps, and units placed by hand, for the fixtures that fight on a battle field.
struct FieldSteps {
    static void RunFrames(int _n) {
        for (int i = 0; i < _n; ++i)
            engine::Application::RunFrame();
    }
    // _s seconds of 60 frames, rounded to the nearest frame.
    static void RunSeconds(float _s) { RunFrames(static_cast<int>(_s * 60 + 0.5f)); }
    // A unit of the first Stone kind of _side at _at, idle and facing the other side; a soldier takes the
    // kept-state slot _slot (-1 for none).
    static ObjectControllor* AddFirstKind(ObjectManager& _om, AI_Type _side, engine::Vector2 _at, int _slot) {
        return _side == AI_Type::Enemy
                   ? _om.AddInitBattleEnemyObject(Orvanta::Stone, ObjectEnemyName::Enemy_1, _at, AI_Type::Enemy,
                                                  CharacterState::Idle, true, ObjectDir::Left)
                   : _om.AddInitBattleObject(Orvanta::Stone, ObjectName::Ally_1, _at, _side, _slot,
                                             CharacterState::Idle, true, ObjectDir::Right, false);
    }
};

} // namespace testsupport
