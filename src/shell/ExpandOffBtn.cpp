/*
 * Decides once, in Awake; exactly 1.5 stays visible.
 */
#include "shell/ExpandOffBtn.h"
#include "engine/core/GameObject.h"
#include "shell/ScreenAspect.h"

ExpandOffBtn::~ExpandOffBtn() = default;

void ExpandOffBtn::Awake() {
    if (shelllayout::Aspect() > 1.5f) gameObject()->SetActive(false);
}
