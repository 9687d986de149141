/*
 * Pulses the alpha of a sprite, image or text between two values. A start may wait through Invoke,
 * then StartFadeCol replaces any running pulse with a new routine, which sets one tween per half.
 * Routine and tween are separate, so StopPulse ends both.
 */
#include "shell/FadePumping.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"

// The name must match the strings given to Invoke and CancelInvoke.
FadePumping::FadePumping() { RegisterInvoke("StartFadeCol", &FadePumping::StartFadeCol); }
FadePumping::~FadePumping() = default;

void FadePumping::OnEnable() {
    mSpriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    mImagae = gameObject()->GetComponent<engine::Image>();
    mText = gameObject()->GetComponent<engine::Text>();
    if (AwakeStart) BeginStart();
}

void FadePumping::OnDisable() {
    StopPulse();
    // Cleared on each disable, so a caller must set it again after enabling.
    PlayEvenAfterTheGame = false;
}

void FadePumping::BeginStart() {
    if (waitStartTime > 0)
        Invoke("StartFadeCol", waitStartTime);
    else
        StartFadeCol();
}

void FadePumping::StartFadeCol() {
    if (!mSpriteRenderer && !mImagae && !mText) return;
    // one pulse at a time, however often a start is asked for
    StopPulse();
    fadeCol = StartRoutine(FadeCol(), "FadeCol");
}

void FadePumping::ResetStartFadeImg() {
    StopFadeImg();
    BeginStart();
}

void FadePumping::StopFadeImg() {
    // a start still waiting would bring the pulse back after the stop
    CancelInvoke("StartFadeCol");
    StopPulse();
    // Only an image is put back to full and white; a sprite or text keeps the alpha it had when
    // stopped.
    if (mImagae) {
        mImagae->SetFillAmount(1);
        mImagae->color = engine::Color::white();
    }
}

void FadePumping::StopPulse() {
    if (fadeCol) StopRoutine(fadeCol);
    fadeCol.reset();
    // a fade left running would undo the colour a stop sets
    mFade.Kill();
}

engine::Tween FadePumping::FadeTo(float _alpha, float _duration) {
    // The first component found wins, in the order sprite, image, text.
    if (mSpriteRenderer) return engine::DOFade(mSpriteRenderer.get(), _alpha, _duration);
    if (mImagae) return engine::DOFade(mImagae.get(), _alpha, _duration);
    if (mText) return engine::DOFade(mText.get(), _alpha, _duration);
    return {};
}

engine::Routine FadePumping::FadeCol() {
    co_await engine::NextFrame();
    // Tested once per full pulse, so a pulse under way finishes after play ends; the routine then
    // ends and needs a new start.
    while (PlayEvenAfterTheGame || (DataManager::IsAble() && DataManager::Instance()->gamePlaying)) {
        // With firstFadeIn the alpha goes to minAmount first, then to maxAmount; without it the
        // targets swap, but minTime still times the first half.
        mFade = FadeTo(firstFadeIn ? minAmount : maxAmount, minTime);
        co_await engine::Seconds(minTime);
        mFade = FadeTo(firstFadeIn ? maxAmount : minAmount, maxTime);
        co_await engine::Seconds(maxTime);
    }
}
