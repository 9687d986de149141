#pragma once
#include "engine/ui/LayoutRole.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "engine/util/Vector.h"

namespace engine {

class RectTransform;

// A scroll view: content moves inside viewport (or the scroll rect's own rect) when dragged; the viewport
// clips what its children draw and where they take touches. A touch that begins on a button inside the
// view and moves past EventSystem::dragThreshold becomes a drag and no longer clicks. Clamped and Elastic
// keep the content covering the viewport (Elastic does not overshoot); inertia carries the content on after
// release, slowing by decelerationRate per second.
class ScrollRect : public Cloneable<ScrollRect, Behaviour> {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Vector2 velocity;
    UiEventOf<Vector2> onValueChanged;

    // 0 = left / bottom edge of the content at the viewport's, 1 = right / top.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 _p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float _v);
    void SetVerticalNormalizedPosition(float _v);
    void StopMovement() { velocity = {}; }
    bool isDragging() const { return mDragging; }

    RectTransform* viewRect() const;

    // Dispatcher calls, screen pixels.
    void BeginDrag();
    void Drag(Vector2 _screenDelta);
    void EndDrag();

    void LateUpdate() override;

private:
    // Moves the content by a screen-pixel delta, clamped; returns the delta applied.
    Vector2 MoveContent(Vector2 _screenDelta);
    bool mDragging = false;

protected:
    uint8_t ClassifyForLayout() const override { return ui::kRoleScroll; }
};

} // namespace engine
