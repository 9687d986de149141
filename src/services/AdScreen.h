#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

// What the stand-in ad networks put on screen: the banner strip while the banner is shown, and the
// full-screen placeholder of an interstitial or a rewarded video with its seconds left and a close button
// (closing a video early skips it). Lives on a manager's object, across scene loads.
class AdScreen : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> bannerObject;
    engine::Ref<engine::RectTransform> bannerRect;
    engine::Ref<engine::GameObject> placeholderObject;
    engine::Ref<engine::Text> secondsText;
    engine::Ref<engine::Image> progressFill;

    void LateUpdate() override;
    // The strip and the placeholder under _holder (a persistent object).
    static AdScreen* Create(engine::GameObject* _holder);

private:
    float mShownSeconds = 0;
};
