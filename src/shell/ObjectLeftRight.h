#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/util/Vector.h"

namespace engine {
class Image;
}

// Falls from a start point, faster every frame, with a sideways wobble.
class ObjectLeftRight : public engine::Behaviour {
public:
    ObjectLeftRight();
    ~ObjectLeftRight() override;
    engine::Ref<engine::Image> img;
    engine::Vector3 _pos; // start point
    void Start() override;
    void Update() override;

private:
    float mT = 0;
    float mSpeed = 0; // fall added per frame
    float mPeriod = 0;
    float mFall = 0;
    float mDx = 0;
};
