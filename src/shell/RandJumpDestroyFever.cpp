/*
 * Supplies the fever letter's own steps for the shared hop-and-fly routine: where the flight ends,
 * the shake between hop and flight, and the report to the field on landing. Set stores the
 * completing flag first, then Begin starts the routine that hands it on at arrival.
 */
#include "shell/RandJumpDestroyFever.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "hub/DataManager.h"
#include "objects/FieldEvents.h"

RandJumpDestroyFever::~RandJumpDestroyFever() = default;

void RandJumpDestroyFever::Set(bool _isFeverOk, bool _isSame, float _power, float _xPosScale, float _yPosScale) {
    mIsFeverOk = _isFeverOk;
    Begin(_isSame, _power, _xPosScale, _yPosScale);
}

engine::Vector2 RandJumpDestroyFever::FlightRatio(float _screenOrtho) const {
    float yr = 0.215f;
    // Below 1.6 the end point drops from 0.215 to 0.165 of the height.
    if (_screenOrtho < 1.6f) yr -= 0.05f;
    return {LastXPosRatio, yr};
}

float RandJumpDestroyFever::OnLinger() {
    // With the default time of 0.5 the shake lasts 1 second and the linger 1.25, leaving a quarter
    // second of rest before the flight.
    engine::DOShakeScale(transform(), 2 * time, 1, 10, 90, true);
    return 2.5f * time;
}

void RandJumpDestroyFever::OnArrive() {
    // the scene is asked on arrival: it may have changed during the flight
    DataManager* hub = DataManager::IsAble() ? DataManager::Instance() : nullptr;
    if (hub)
        if (FieldEvents* field = hub->Field()) field->OnFeverLetterLanded(feverName, mIsFeverOk);
}
