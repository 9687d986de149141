#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class SpriteRenderer;
class Text;
} // namespace engine

// An alpha pulse between two amounts on its sprite, image or text, started on each show.
class FadePumping : public engine::Behaviour {
public:
    FadePumping();
    ~FadePumping() override;
    bool firstFadeIn = false;
    float waitStartTime = 0;
    float minTime = 0;
    float minAmount = 0;
    float maxTime = 0;
    float maxAmount = 0;
    bool AwakeStart = true;
    // Keeps pulsing while the scene changes; cleared on each hide.
    bool PlayEvenAfterTheGame = false;
    engine::Ref<engine::SpriteRenderer> mSpriteRenderer; // found on each show
    engine::Ref<engine::Image> mImagae;
    engine::Ref<engine::Text> mText;
    engine::RoutineHandle fadeCol;

    void OnEnable() override;
    void OnDisable() override;
    void StartFadeCol();
    void ResetStartFadeImg();
    void StopFadeImg();
    engine::Routine FadeCol();

private:
    void BeginStart();
    void StopPulse();
    engine::Tween FadeTo(float _alpha, float _duration);
    engine::Tween mFade;
};
