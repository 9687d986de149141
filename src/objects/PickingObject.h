#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/util/Vector.h"
#include "hub/Enums.h"

class ObjectControllor;

// Tap picking, on the object tagged "WD": the unit under the finger, its kind and the double-tap window that
// confirms a merge on the main screen.
class PickingObject : public engine::Behaviour {
public:
    // How long the window after a first tap stays open.
    static constexpr float kDoubleTapWindow = 0.75f;

    PickingObject();
    ~PickingObject() override;

    engine::Ref<ObjectControllor> objectCtrl;
    int numModel = -1;
    bool on = false;
    bool clickCharactor = false;

    // Picks the unit under the current touch; true for a plain pick (with isOnlyPickingObject) or for a
    // confirmed double tap. _type is the side of a searcher opposing the units to pick.
    bool SearchObjectPicking(bool isOnlyPickingObject, AI_Type _type);
    // The same at a screen point (pixels, origin bottom-left).
    bool SearchObjectPickingAt(engine::Vector2 _screen, bool isOnlyPickingObject, AI_Type _type);
    void Clear();
    // Puts down the held unit (it takes up its position updates again); an open double-tap window keeps
    // the pick and only its tap flag goes.
    void ReleaseHeld();
    engine::Routine OnPicking();

    // The world point of a screen point: pixels to units, shifted by the camera's offset from the map centre.
    [[nodiscard]] static engine::Vector3 TouchPoint(engine::Vector2 _screen);
    // The current touch (the first finger, else the mouse), in screen pixels.
    [[nodiscard]] static engine::Vector2 CurrentTouch();

private:
    engine::RoutineHandle mOnPickingCol;
};
