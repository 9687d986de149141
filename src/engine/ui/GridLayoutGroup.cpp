/*
 * Places a GameObject's active children in a grid and reports the size such a grid needs. Both
 * paths pass the settings through Spec to the shared ui grid functions, so measuring and placing
 * follow the same rules.
 */
#include "engine/ui/GridLayoutGroup.h"
#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ui::GridSpec GridLayoutGroup::Spec() const {
    ui::GridSpec g;
    g.padLeft = static_cast<float>(padding.left);
    g.padRight = static_cast<float>(padding.right);
    g.padTop = static_cast<float>(padding.top);
    g.padBottom = static_cast<float>(padding.bottom);
    g.cellSize = cellSize;
    g.spacing = spacing;
    g.startCorner = startCorner;
    g.startAxis = startAxis;
    g.constraint = constraint;
    g.constraintCount = constraintCount;
    return g;
}

Vector2 GridLayoutGroup::PreferredSize(int _count, Vector2 _container) const {
    int cols = 0, rows = 0;
    ui::GridDimensions(Spec(), _container, _count, cols, rows);
    // An empty grid measures as its padding alone.
    if (_count <= 0) cols = rows = 0;
    // Gaps lie only between cells: 3 cells of 100 with spacing 10 span 320.
    auto span = [](int _n, float _cell, float _space) { return _n <= 0 ? 0.0f : _n * _cell + (_n - 1) * _space; };
    return {padding.left + padding.right + span(cols, cellSize.x, spacing.x),
            padding.top + padding.bottom + span(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::ApplyToChildren(Vector2 _container) const {
    if (!gameObject()) return;
    std::vector<RectTransform*> kids;
    for (Transform* t : gameObject()->transform()->children()) {
        GameObject* o = t ? t->gameObject() : nullptr;
        // Inactive children take no cell, so later ones move up.
        if (!o || !o->activeSelf()) continue;
        if (RectTransform* rt = o->GetComponent<RectTransform>()) kids.push_back(rt);
    }
    const auto offsets = ui::GridCellOffsets(Spec(), _container, static_cast<int>(kids.size()));
    for (size_t i = 0; i < kids.size(); ++i) {
        RectTransform* rt = kids[i];
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->sizeDelta = cellSize;
        // Offsets run down from the top left while y points up, hence the minus. A 100 x 50 cell
        // at offset (110, 60) with a centred pivot lands at (160, -85).
        rt->anchoredPosition = {offsets[i].x + cellSize.x * rt->pivot.x, -(offsets[i].y + cellSize.y * (1 - rt->pivot.y))};
    }
}

} // namespace engine
