/*
 * Adds a random z angle to the local rotation the object already has, keeping x and y.
 */
#include "shell/InitRandRotate.h"
#include "engine/core/Transform.h"
#include "engine/util/Random.h"

InitRandRotate::InitRandRotate() = default;
InitRandRotate::~InitRandRotate() = default;
void InitRandRotate::Awake() {
    const engine::Vector3 e = transform()->localEulerAngles();
    transform()->SetLocalEulerAngles(engine::Vector3(e.x, e.y, e.z + engine::Random::Range(min, max)));
}
