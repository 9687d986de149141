#pragma once
#include <string>
#include "engine/util/Vector.h"

namespace engine {

class GameObject;

// Hands touches to the interface before the field: on a touch's Began the topmost widget under it that
// catches touches (highest canvas sortingOrder, then the one drawn last) takes the touch until it ends.
// Runs in the Input phase after Input::ProcessFrame, so behaviours see the result in Update.
class EventSystem {
public:
    // Registers, in order, the Input-phase step (scripted input, Input::ProcessFrame, the on-screen
    // keyboard, this dispatcher) and the Render-phase canvas drawing. Call once after Application::Reset.
    static void Install();
    static void Uninstall();
    static void Process();

    // True while the finger's touch was taken by the interface (through its Ended frame); for a finger
    // with no touch, whether the mouse pointer is over a widget that catches touches.
    static bool IsPointerOverUI(int _fingerId);
    static bool IsPointerOverUI() { return IsPointerOverUI(0); }
    // The topmost touch-catching widget at a screen point (y up), or null. Uses the latest layout.
    static GameObject* RaycastTop(Vector2 _screenPos);
    // Centre of the rect of the active object named _name (laid out now); false when none has a rect.
    static bool FindWidgetScreenCenter(const std::string& _name, Vector2& _out);
    // Where a finger would press the widget named _name: the centre of its part on the screen and inside
    // its scroll view, when the topmost widget there is it or part of the button it belongs to. Among
    // widgets of one name the first a finger could press. False with the reason (missing, hidden, off
    // the screen, covered by what); with _pressable also when it would not react (a disabled button).
    // A widget that catches no touch itself (a marker over the field) is touched at its centre, and the
    // touch goes to whatever lies below it.
    static bool LocateForTap(const std::string& _name, bool _pressable, Vector2& _out, std::string& _why);
    // Whether a screen point lies on the screen (false with where it is).
    static bool CheckTapPoint(Vector2 _p, std::string& _why);

    // Screen pixels a touch must move before a press inside a scroll view becomes a drag.
    static inline float dragThreshold = 10;
    static void Reset();
};

} // namespace engine
