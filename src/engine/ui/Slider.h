#pragma once
#include "engine/ui/LayoutRole.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "engine/util/Vector.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue shown by fillRect (stretched from the start to the value) and
// handleRect (placed at the value), and dragged by touch along the slider's own rect.
class Slider : public Cloneable<Slider, Behaviour> {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEventOf<float> onValueChanged;

    // The stored value clamped to the current range (rounded with wholeNumbers).
    float value() const;
    // Runs onValueChanged when the shown value changes.
    void SetValue(float _v);
    void SetValueWithoutNotify(float _v);
    float normalizedValue() const;
    void SetNormalizedValue(float _n);
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

    // Dispatcher: a touch at a screen point (y up) sets the value along the slider's rect.
    void SetFromScreenPoint(Vector2 _screenPos);
    // Layout pass: places fill and handle.
    void ApplyVisuals();

private:
    float Clean(float _v) const;
    float mValue = 0;

protected:
    uint8_t ClassifyForLayout() const override { return ui::kRoleSlider; }
};

} // namespace engine
