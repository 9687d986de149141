#include "shell/SwfEndReFirst.h"
#include "engine/anim/AnimationClipPlayer.h"
#include "engine/core/GameObject.h"

using LoopMode = engine::AnimationClipPlayer::LoopMode;

SwfEndReFirst::SwfEndReFirst() = default;
SwfEndReFirst::~SwfEndReFirst() = default;

void SwfEndReFirst::Bind() {
    if (ctrl) return;
    clip = gameObject()->GetComponent<engine::AnimationClipPlayer>();
    ctrl = clip;
    if (!ctrl) return;
    ctrl->SetLoopMode(LoopMode::Once);
    engine::Ref<SwfEndReFirst> self(this);
    mStoppedListener = ctrl->AddStoppedListener([self] {
        if (self) self->gameObject()->SetActive(false);
    });
}

void SwfEndReFirst::Awake() { Bind(); }

void SwfEndReFirst::OnEnable() {
    Bind();
    if (!ctrl) return;
    ctrl->Rewind();
    // a clip that ended stays stopped after a rewind; a show plays it again, as a clip controller does
    ctrl->Play();
    // starting the first sequence takes that sequence's own loop setting
    ctrl->SetLoopMode(LoopMode::Once);
}

void SwfEndReFirst::OnDestroy() {
    if (ctrl && mStoppedListener) ctrl->RemoveStoppedListener(mStoppedListener);
    mStoppedListener = 0;
}
