#pragma once
#include <string>
#include <vector>
#include "engine/util/Color.h"
#include "engine/util/Vector.h"

namespace engine::ui {

// Axis-aligned rectangle, y up (origin bottom-left), as canvas and touch coordinates are.
struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    float xMax() const { return x + w; }
    float yMax() const { return y + h; }
    Vector2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool Contains(Vector2 _p) const { return _p.x >= x && _p.x <= x + w && _p.y >= y && _p.y <= y + h; }
    bool operator==(const RectF&) const = default;
    static RectF Intersect(const RectF& _a, const RectF& _b);
};

// Width and height of a canvas scaled from _reference: log-space blend of the width ratio (_match 0) and the
// height ratio (_match 1), the way a canvas scaler matches either side of the screen.
float CanvasScaleFactor(Vector2 _screen, Vector2 _reference, float _match);

// Placement of one rect inside its parent: the pivot's position in canvas units and the accumulated scale.
struct RectNode {
    Vector2 origin;     // pivot point, canvas units
    Vector2 scale{1, 1};
    Vector2 size;       // unscaled width and height
    Vector2 pivot{0.5f, 0.5f};
    RectF Rect() const;  // the scaled rectangle in canvas units
};

struct RectSpec {
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    Vector2 localScale{1, 1};
};

RectNode LayoutChild(const RectNode& _parent, const RectSpec& _child);

// --- filled images ---
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: 0 Left, 1 Right. Vertical: 0 Bottom, 1 Top. Radial360: 0 Bottom, 1 Right, 2 Top, 3 Left.
struct FillShape {
    bool empty = true;
    bool fan = false;
    // In the unit square, y up: a quad (bottom-left, bottom-right, top-right, top-left) or, for a fan,
    // the centre followed by the outline points in sweep order.
    std::vector<Vector2> points;
};
FillShape ComputeFill(FillMethod _method, int _origin, float _amount, bool _clockwise);

// --- grid layout ---
enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
struct GridSpec {
    float padLeft = 0, padRight = 0, padTop = 0, padBottom = 0;
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
};
// Columns and rows used for _count children inside a container of _containerSize.
void GridDimensions(const GridSpec& _g, Vector2 _containerSize, int _count, int& _cols, int& _rows);
// Top-left corner of each cell, measured from the container's top-left corner (x right, y down).
std::vector<Vector2> GridCellOffsets(const GridSpec& _g, Vector2 _containerSize, int _count);

// --- rich text ---
struct TextSpan {
    size_t begin = 0, end = 0;  // byte range of the plain text
    bool hasColor = false;
    Color color;
    bool bold = false;
};
struct RichText {
    std::string plain;
    std::vector<TextSpan> spans;  // cover the plain text in order
    std::vector<std::string> errors;
};
// Strips <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, </color>, <b>, </b>, <i>, </i>, <size=N>, </size>;
// anything else in angle brackets stays as text.
RichText ParseRichText(const std::string& _text);
bool ParseColorValue(const std::string& _value, Color& _out);

} // namespace engine::ui
