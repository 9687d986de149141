#pragma once
#include <string>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiGeometry.h"
#include "engine/util/Vector.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
} // namespace engine

// Keeps a screen marker honest about what it points at: the marker's hand and hint hide while the window
// holding its target is closed or while another window covers the target, and come back when it is clear.
// A marker can follow a target that moves (a row of a scroll list, scrolled into view when the marker shows)
// and can leave once its target is pressed.
class TapSight : public engine::Behaviour {
public:
    TapSight();
    ~TapSight() override;

    // The window or canvas the target belongs to; the marker is seen only while it is shown. Empty: the field.
    engine::Ref<engine::GameObject> scope;
    // Screen-space point (pixels, y up) to test for a covering window when no target widget is given: the
    // marker's own rect centre.
    engine::Ref<engine::RectTransform> target;
    // Follow the target widget's rect and scroll it into view when the marker shows.
    bool follow = false;
    // The parts that hide (the hand and the hint); the marker object itself stays shown for the tutorial.
    std::vector<engine::Ref<engine::GameObject>> parts;

    // The marker goes with its step once the target is pressed.
    void LeaveOnPress(engine::Button* _button);

    [[nodiscard]] bool Seen() const { return mSeen; }

    void OnEnable() override;
    void LateUpdate() override;

    // Canvas order the store and the windows draw at and above: what stands there covers a hint.
    static constexpr int kWindowOrder = 45;
    // The draw order of the canvas an object is drawn on; -1 when it is on none.
    static int DrawOrder(engine::GameObject* _o);
    // Whether what a touch at _screen would reach covers something of _scope (null: the field); with
    // _windowsOnly, whether the store or a window outside _scope stands there.
    static bool Covered(engine::Vector2 _screen, engine::GameObject* _scope, bool _windowsOnly);

private:
    bool mSeen = true;
    bool mScrollPending = false;
    bool mHintKnown = false;
    engine::ui::RectF mHintRect;
    void Refresh();
    // Moves the marker onto its target; true when it moved.
    bool Place();
    void ScrollIntoView();
    void SetSeen(bool _seen);
};
