#pragma once
#include "engine/core/Behaviour.h"
#include "engine/time/Routine.h"
#include "engine/util/Vector.h"

// A camera that follows the player unit without leaving the backdrop rectangle.
class CamMove : public engine::Behaviour {
public:
    ~CamMove() override;
    float mCamWidthSize = 0;
    float mCamHeightSize = 0;
    float mMaxWidthSize = 0;
    float mMaxHeightSize = 0;
    float mTexWidth = 0;
    float mTexHeight = 0;
    float mTexCenterWidth = 0;
    float mTexCenterHeight = 0;
    engine::Vector3 _pos;

    void OnEnable() override;
    engine::Routine MoveCam();
    void CalCamMove();
};
