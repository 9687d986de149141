#pragma once
#include "engine/core/Behaviour.h"
namespace engine {
class AnimationClipPlayer;
}

// Destroys its object on request (animation events, buttons).
class DestoryObject : public engine::Behaviour {
public:
    DestoryObject();
    ~DestoryObject() override;
    engine::AnimationClipPlayer* mAnimator = nullptr; // found on its own object
    void Awake() override;
    // For animation events: freeze the clip, then destroy after _time.
    void ObejctDestroyThisFrame(float _time);
    void ObjectDestroy(float _time);
};
