/*
 * Starts a fade and a uniform scale tween on each show and books the object's destruction by a
 * name the constructor registers.
 */
#include "shell/FadeScale.h"
#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

FadeScale::FadeScale() { RegisterInvoke("DestroySelf", &FadeScale::DestroySelf); }
FadeScale::~FadeScale() = default;
void FadeScale::OnEnable() {
    if (auto* sr = gameObject()->GetComponent<engine::SpriteRenderer>())
        engine::DOFade(sr, fadeOut ? 0.0f : 1.0f, fadetime);
    engine::DOScale(transform(), engine::Vector3(scaleSize, scaleSize, scaleSize), scaleTime);
    // Zero means derive the delay: fadetime 0.5 and scaleTime 0.3 give 0.6, past the longer tween.
    if (destoryTime == 0) destoryTime = std::max(fadetime, scaleTime) + 0.1f;
    Invoke("DestroySelf", destoryTime);
}
void FadeScale::DestroySelf() { engine::GameObject::Destroy(gameObject()); }
