#pragma once
#include <string>
#include "engine/anim/AnimationClipPlayer.h"
#include "objects/ObjectControllor.h"

// What the income workers and the reward boxes share: they play their clips themselves, one switch per
// opening of the gate, and a state change of theirs only stores the state.
class ClipSwitchUnit : public ObjectControllor {
public:
    using LoopMode = engine::AnimationClipPlayer::LoopMode;

    bool mChangeAniAble = true;

    // Switches the clip one frame later, only while the game plays and the gate is open (it closes it).
    void ChangeAni(const std::string& _name, LoopMode _mode);

protected:
    engine::Routine ChangeAniCal(std::string _name, LoopMode _mode);
    // Clip rate 1; unless dead, the state is stored (no clip, no map update).
    void StoreState(CharacterState _newState);
};
