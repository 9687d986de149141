#include "shell/ObjectLeftRight.h"
#include <cmath>
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/util/Random.h"

ObjectLeftRight::ObjectLeftRight() = default;
ObjectLeftRight::~ObjectLeftRight() = default;

void ObjectLeftRight::Start() {
    mT = 0;
    mSpeed = engine::Random::Range(2.0f, 14.0f);
    mPeriod = engine::Random::Range(2.0f, 8.0f);
    mFall = mSpeed;
    mDx = 0;
}

void ObjectLeftRight::Update() {
    if (engine::Time::deltaTime == 0) return;
    // the fall grows per frame, not per second; the wobble sums one sine sample per frame
    mFall += mSpeed;
    mT += engine::Time::deltaTime;
    mDx += std::sin(mT * mPeriod);
    transform()->SetPosition(engine::Vector3(_pos.x + mDx, _pos.y - mFall, _pos.z));
    if (img) img->SetEnabled(true);
}
