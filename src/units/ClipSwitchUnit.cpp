/*
 * Plays a clip one frame after it is asked for, closing the gate at once so that requests made
 * before it reopens are dropped; nothing here reopens it.
 */
#include "units/ClipSwitchUnit.h"
#include "hub/DataManager.h"

void ClipSwitchUnit::ChangeAni(const std::string& _name, LoopMode _mode) {
    if (!DataManager::Instance()->gamePlaying || !mChangeAniAble) return;
    mChangeAniAble = false;
    StartRoutine(ChangeAniCal(_name, _mode));
}

engine::Routine ClipSwitchUnit::ChangeAniCal(std::string _name, LoopMode _mode) {
    co_await engine::NextFrame();
    if (auto* c = ctrl.get()) c->Play(_name, _mode);
}

void ClipSwitchUnit::StoreState(CharacterState _newState) {
    SetAniSpeed(1);
    if (mDeadChactor) return;
    mState = _newState;
}
