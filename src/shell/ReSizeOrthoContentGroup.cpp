/*
 * Adapts a grid to narrow screens once, on Awake, by turning the aspect into a number of steps. A
 * 4:3 screen (1.33) gets 3 steps.
 */
#include "shell/ReSizeOrthoContentGroup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "shell/ScreenAspect.h"

ReSizeOrthoContentGroup::~ReSizeOrthoContentGroup() = default;

int ReSizeOrthoContentGroup::StepsFor(float _aspect) {
    if (_aspect < 1.5f) return 3;
    if (_aspect < 1.58f) return 2;
    if (_aspect < 1.7f) return 1;
    return 0;
}

void ReSizeOrthoContentGroup::Awake() {
    grid = gameObject()->GetComponent<engine::GridLayoutGroup>();
    if (!grid) return;
    const int steps = StepsFor(shelllayout::Aspect());
    if (steps == 0) return;
    grid->cellSize.y += static_cast<float>(steps) * cellSize;
    // The top padding is replaced while the cell height above is added to; with 0 steps both keep
    // their settings.
    grid->padding.top = steps * paddingTop;
}
