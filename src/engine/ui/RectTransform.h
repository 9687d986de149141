#pragma once
#include "engine/ui/LayoutRole.h"
#include "engine/core/Component.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class Canvas;

// The placement of an interface object inside its parent's rect. The object's Transform adds to it: its
// local scale scales the rect about the pivot and its local position moves it on top of anchoredPosition
// (so tweens that move transforms move widgets too). Rotation is not applied to widgets.
class RectTransform : public Cloneable<RectTransform, Component> {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    void SetAnchors(Vector2 _min, Vector2 _max) { anchorMin = _min; anchorMax = _max; }
    // Fills the parent: anchors at the corners, no offsets.
    void Stretch();
    // Edges relative to the anchors (bottom-left and top-right corners).
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 _v);
    void SetOffsetMax(Vector2 _v);

    // Results of the latest layout pass (refreshed in the Input and Render phases, or by ForceUpdate).
    // Size of the rect in its own units (before scale).
    Vector2 rectSize() const { return mSize; }
    // Screen pixels, origin bottom-left, y up; bounding box of the four corners.
    ui::RectF screenRect() const { return mScreenRect; }
    // Placed by the latest layout pass (false when hidden then).
    bool isLaidOut() const;
    // Screen pixels per unit of the parent's space (anchoredPosition units), per axis.
    Vector2 parentPixelScale() const { return mParentPixelScale; }
    Canvas* canvas() const;
    // Lays out every canvas now.
    static void ForceUpdateAll();

private:
    friend class Canvas;
    friend struct CanvasLayout;
    friend class ScrollRect;
    Vector2 mSize;
    ui::RectF mScreenRect;
    Vector2 mParentPixelScale{1, 1};
    long mPass = -1;

protected:
    uint8_t ClassifyForLayout() const override { return ui::kRoleRect; }
};

} // namespace engine
