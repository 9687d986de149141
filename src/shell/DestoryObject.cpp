/*
 * Finds the clip player in Awake and offers two delayed destroys, of which one stops the clip
 * first.
 */
#include "shell/DestoryObject.h"
#include "engine/anim/AnimationClipPlayer.h"
#include "engine/core/GameObject.h"

DestoryObject::DestoryObject() = default;
DestoryObject::~DestoryObject() = default;
void DestoryObject::Awake() { mAnimator = gameObject()->GetComponent<engine::AnimationClipPlayer>(); }
void DestoryObject::ObejctDestroyThisFrame(float _time) {
    // Rate 0 holds the current pose until _time has passed.
    if (mAnimator) mAnimator->rateScale = 0;
    engine::GameObject::Destroy(gameObject(), _time);
}
void DestoryObject::ObjectDestroy(float _time) { engine::GameObject::Destroy(gameObject(), _time); }
