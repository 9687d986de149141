#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimationClipPlayer;
}

// Plays its clip once per show from the first frame and hides the object when the clip ends.
class SwfEndReFirst : public engine::Behaviour {
public:
    SwfEndReFirst();
    ~SwfEndReFirst() override;
    // Found on its own object; both name the one clip player.
    engine::Ref<engine::AnimationClipPlayer> clip;
    engine::Ref<engine::AnimationClipPlayer> ctrl;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Bind();
    int mStoppedListener = 0;
};
