/*
 * Picks the matching axis in Awake, from the aspect at that moment.
 */
#include "shell/CamCanvasScale.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "shell/ScreenAspect.h"

CamCanvasScale::~CamCanvasScale() = default;

void CamCanvasScale::Awake() {
    auto* scaler = gameObject()->GetComponent<engine::CanvasScaler>();
    if (!scaler) return;
    const bool wide = shelllayout::Aspect() > 1.9f;
    // An aspect of 2.0 gives 1, or 0 with reverse; 1.78 gives 0, or 1 with reverse.
    scaler->matchWidthOrHeight = (wide != reverse) ? 1.0f : 0.0f;
}
