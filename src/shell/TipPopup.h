#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/util/Vector.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

// A random tip that scrolls across the screen for 15 s, every 360 s.
class TipPopup : public engine::Behaviour {
public:
    static constexpr float kInterval = 360;
    static constexpr float kShowTime = 15;
    static constexpr float kSpeed = 125;

    TipPopup();
    ~TipPopup() override;

    engine::Ref<engine::Text> tipText;
    engine::Vector3 mPos;
    bool mRunning = false;

    void Awake() override;
    void OnDisable() override;
    void StartTip();
    engine::Routine MoveTip();
    void StopRunning();

    // The tip strip along the top of the screen, under _parent (a canvas object). Placed shown: it hides
    // itself when it comes up, which starts the cycle.
    static TipPopup* Create(engine::GameObject* _parent);
};
