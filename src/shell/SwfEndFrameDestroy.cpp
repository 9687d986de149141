#include "shell/SwfEndFrameDestroy.h"
#include "engine/anim/AnimationClipPlayer.h"
#include "engine/core/GameObject.h"

SwfEndFrameDestroy::SwfEndFrameDestroy() = default;
SwfEndFrameDestroy::~SwfEndFrameDestroy() = default;

void SwfEndFrameDestroy::Awake() { Bind(); }
// a template may add its clip after this behaviour
void SwfEndFrameDestroy::Start() { Bind(); }

void SwfEndFrameDestroy::Bind() {
    if (ctrl) return;
    clip = gameObject()->GetComponent<engine::AnimationClipPlayer>();
    ctrl = clip;
    if (!ctrl) return;
    // a clip that was never started plays its first sequence, as a clip controller does on show
    if (!ctrl->IsPlaying() && ctrl->currentSequence().empty()) ctrl->Play();
    ctrl->SetLoopMode(engine::AnimationClipPlayer::LoopMode::Once);
    engine::Ref<SwfEndFrameDestroy> self(this);
    mStoppedListener = ctrl->AddStoppedListener([self] {
        if (self) engine::GameObject::Destroy(self->gameObject());
    });
}

void SwfEndFrameDestroy::OnDestroy() {
    if (ctrl && mStoppedListener) ctrl->RemoveStoppedListener(mStoppedListener);
    mStoppedListener = 0;
}
