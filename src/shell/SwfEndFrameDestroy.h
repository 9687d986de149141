#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimationClipPlayer;
}

// Plays its clip once and destroys the object when the clip ends.
class SwfEndFrameDestroy : public engine::Behaviour {
public:
    SwfEndFrameDestroy();
    ~SwfEndFrameDestroy() override;
    // Found on its own object; the clip player also plays the sequences, so both name one component.
    engine::Ref<engine::AnimationClipPlayer> clip;
    engine::Ref<engine::AnimationClipPlayer> ctrl;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Bind();
    int mStoppedListener = 0;
};
