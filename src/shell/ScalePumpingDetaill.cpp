/*
 * Pulses scale on selected axes in an endless loop started on enable, one leg to maxScale and one
 * to minScale.
 */
#include "shell/ScalePumpingDetaill.h"
#include "engine/tween/Tween.h"

ScalePumpingDetaill::ScalePumpingDetaill() = default;
ScalePumpingDetaill::~ScalePumpingDetaill() = default;
void ScalePumpingDetaill::OnEnable() { StartRoutine(Pump(), "Pump"); }
engine::Routine ScalePumpingDetaill::Pump() {
    while (true) {
        for (float target : {maxScale, minScale}) {
            // The axis fields are switches, not factors: 1 or more turns an axis on, and 0.5
            // leaves it off.
            if (xDir >= 1) engine::DOScaleX(transform(), target, time);
            if (yDir >= 1) engine::DOScaleY(transform(), target, time);
            if (zDir >= 1) engine::DOScaleZ(transform(), target, time);
            co_await engine::Seconds(time);
        }
    }
}
