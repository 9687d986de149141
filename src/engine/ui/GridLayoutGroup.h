#pragma once
#include "engine/ui/LayoutRole.h"
#include "engine/core/Component.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children (those with a RectTransform) in cells of cellSize, in child order, from
// startCorner along startAxis, inside the padding. Flexible fits as many cells on a line as the width (or
// height) allows; the fixed constraints take constraintCount columns or rows. Children's anchors, size and
// position are driven by the group.
class GridLayoutGroup : public Cloneable<GridLayoutGroup, Component> {
public:
    using Corner = ui::GridCorner;
    using Axis = ui::GridAxis;
    using Constraint = ui::GridConstraint;

    RectOffset padding;
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Size that holds _childCount cells with padding, for a container of _containerSize.
    Vector2 PreferredSize(int _childCount, Vector2 _containerSize) const;
    // Layout pass: writes the children's placement for a container of _containerSize.
    void ApplyToChildren(Vector2 _containerSize) const;

private:
    ui::GridSpec Spec() const;

protected:
    uint8_t ClassifyForLayout() const override { return ui::kRoleGrid; }
};

// Any rect with this component clips what its children draw (and where they take touches) to itself.
class RectMask2D : public Cloneable<RectMask2D, Component> {
protected:
    uint8_t ClassifyForLayout() const override { return ui::kRoleMask; }
};

} // namespace engine
