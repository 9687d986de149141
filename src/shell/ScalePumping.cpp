/*
 * Pulses the object's scale between two sizes while the hub reports play.
 */
#include "shell/ScalePumping.h"
#include "engine/tween/Tween.h"
#include "hub/DataManager.h"

ScalePumping::ScalePumping() = default;
ScalePumping::~ScalePumping() = default;
void ScalePumping::OnEnable() { StartRoutine(Pump(), "Pump"); }
engine::Routine ScalePumping::Pump() {
    co_await engine::NextFrame();
    // Checked once per full pulse, so a pulse under way when play stops still finishes at
    // minScale.
    while (DataManager::IsAble() && DataManager::Instance()->gamePlaying) {
        engine::DOScale(transform(), maxScale, time);
        co_await engine::Seconds(time);
        engine::DOScale(transform(), minScale, time);
        co_await engine::Seconds(time);
    }
}
