/*
 * Holds a number in a range and converts it to and from a 0..1 fraction. Touches become a fraction
 * along the slider's rect and pass through SetNormalizedValue to SetValue, which notifies.
 * ApplyVisuals turns the fraction into anchors for fill and handle.
 */
#include "engine/ui/Slider.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"

namespace engine {

float Slider::Clean(float _v) const {
    // Ordered here because clamp needs lo <= hi, and minValue may be the larger one.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(_v)) {
        Log::Error("[Error] Slider '" + (gameObject() ? gameObject()->name : std::string()) +
                   "': value is not a number; using the minimum");
        _v = lo;
    }
    float v = std::clamp(_v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

// Cleaned again on reading, so range changes count at once: a stored 0.8 reads 0.5 after maxValue
// drops to 0.5.
float Slider::value() const { return Clean(mValue); }

void Slider::SetValue(float _v) {
    const float before = value();
    mValue = Clean(_v);
    if (value() != before) onValueChanged.Invoke(value());
}

void Slider::SetValueWithoutNotify(float _v) { mValue = Clean(_v); }

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Also works for a reversed range: from 10 to 0, value 2.5 gives -7.5 / -10 = 0.75.
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float _n) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(std::isnan(_n) ? 0.0f : _n, 0.0f, 1.0f));
}

void Slider::SetFromScreenPoint(Vector2 _p) {
    RectTransform* rt = gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!rt || !rt->isLaidOut()) return;
    const ui::RectF r = rt->screenRect();
    float n = 0;
    if (direction == Direction::LeftToRight || direction == Direction::RightToLeft) {
        // For a rect starting at 100 and 200 wide, a touch at 150 gives 0.25, or 0.75 from right
        // to left.
        n = r.w > 0 ? (_p.x - r.x) / r.w : 0;
        if (direction == Direction::RightToLeft) n = 1 - n;
    } else {
        n = r.h > 0 ? (_p.y - r.y) / r.h : 0;
        if (direction == Direction::TopToBottom) n = 1 - n;
    }
    // Touches beyond the rect's ends are clamped in this call.
    SetNormalizedValue(n);
}

void Slider::ApplyVisuals() {
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        switch (direction) {
        case Direction::LeftToRight: fill->SetAnchors({0, 0}, {n, 1}); break;
        case Direction::RightToLeft: fill->SetAnchors({1 - n, 0}, {1, 1}); break;
        case Direction::BottomToTop: fill->SetAnchors({0, 0}, {1, n}); break;
        case Direction::TopToBottom: fill->SetAnchors({0, 1 - n}, {1, 1}); break;
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        switch (direction) {
        // Both anchors meet at the value along the slider's axis and span the parent across it.
        case Direction::LeftToRight: handle->SetAnchors({n, 0}, {n, 1}); break;
        case Direction::RightToLeft: handle->SetAnchors({1 - n, 0}, {1 - n, 1}); break;
        case Direction::BottomToTop: handle->SetAnchors({0, n}, {1, n}); break;
        case Direction::TopToBottom: handle->SetAnchors({0, 1 - n}, {1, 1 - n}); break;
        }
    }
}

} // namespace engine
