/*
 * Checks the interface's layout and shape arithmetic with plain values, with no canvas, game
 * objects or frames involved. Most cases sit in tables whose expected numbers can be worked out by
 * hand from the inputs. The tests are independent and share only a small area helper, so they can
 * run in any order. They cover canvas scale, child rects, fill outlines, grid cells and the
 * parsing of rich text tags.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "engine/ui/UiGeometry.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Shoelace formula: sums the cross product of each pair of neighbouring corners and halves it. The
// modulo closes the outline from the last point to the first, and fabs makes the winding direction
// irrelevant. For the unit square the sum is 2, giving an area of 1.
float PolygonArea(const std::vector<Vector2>& _p) {
    float a = 0;
    for (size_t i = 0; i < _p.size(); ++i) {
        const Vector2 p = _p[i], q = _p[(i + 1) % _p.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return std::fabs(a) * 0.5f;
}

} // namespace

// Match 0 takes the width ratio, 2400 / 1280 = 1.875, and match 1 the height ratio, 1080 / 720 =
// 1.5. In between, the logarithms are blended, so 0.5 gives the geometric mean, about 1.677, not
// the plain average of 1.6875. When both ratios are 2, the match value makes no difference.
TEST(CanvasScale, MatchesWidthHeightOrBlendInLogSpace) {
    struct Case {
        float w, h, match, expected;
    } cases[] = {
        {1280, 720, 0, 1},    {1280, 720, 1, 1},   {2400, 1080, 0, 1.875f},
        {2400, 1080, 1, 1.5f}, {2400, 1080, 0.5f, std::sqrt(1.875f * 1.5f)},
        {2560, 1440, 0.3f, 2}, {2400, 1080, 7, 1.5f},  // match outside 0..1 clamps
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CanvasScaleFactor({c.w, c.h}, {1280, 720}, c.match), c.expected, 1e-4f)
            << c.w << "x" << c.h << " match " << c.match;
    // A screen without width has no usable ratio, and the scale falls back to 1.
    EXPECT_FLOAT_EQ(CanvasScaleFactor({0, 720}, {1280, 720}, 0), 1.0f);
}

// Each spec lists the two anchors, the pivot, the offset, the size and the scale, in that order.
// For the first case the anchor point is the parent's centre (200, 100); the offset moves it to
// (210, 80), and half the size taken off gives the corner (160, 55). Between split anchors the
// size is added to the span, so 400 - 20 = 380. A mirrored child still reports a positive width.
TEST(RectLayout, AnchorsPivotsAndScaleThroughTheParent) {
    RectNode parent;  // 400 x 200 centred at (200, 100)
    parent.origin = {200, 100};
    parent.size = {400, 200};
    struct Case {
        const char* what;
        RectSpec spec;
        RectF expected;
    } cases[] = {
        {"centred fixed size", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {1, 1}}, {160, 55, 100, 50}},
        {"stretched with insets", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {1, 1}}, {10, 20, 380, 160}},
        {"left edge stretched vertically", {{0, 0}, {0, 1}, {0, 0.5f}, {5, 0}, {30, 0}, {1, 1}}, {5, 0, 30, 200}},
        {"top-right corner, pivot top-right", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 20}, {1, 1}}, {340, 170, 50, 20}},
        {"scaled about its pivot", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {2, 2}}, {200, 100, 200, 100}},
        {"mirrored by negative scale", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-1, 1}}, {150, 75, 100, 50}},
    };
    for (const Case& c : cases) EXPECT_EQ(LayoutChild(parent, c.spec).Rect(), c.expected) << c.what;

    // A scaled parent scales its children's size and offsets.
    RectNode scaled = parent;
    // The offset 10 becomes 20 and the size 200 x 100, so the centre is (220, 100) and the corner
    // (120, 50).
    scaled.scale = {2, 2};
    RectSpec child{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {100, 50}, {1, 1}};
    EXPECT_EQ(LayoutChild(scaled, child).Rect(), (RectF{120, 50, 200, 100}));
}

// Fills are cut from a unit square. Origin 0 keeps the left or bottom part and origin 1 the right
// or top, so a quarter from the right starts at x 0.75. Amounts above 1 act as 1, while zero,
// negative and NaN amounts give an empty shape.
TEST(Fill, LinearFillsCutFromTheirOriginAndClamp) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        bool empty;
        float x0, y0, x1, y1;
    } cases[] = {
        {FillMethod::Horizontal, 0, 0.5f, false, 0, 0, 0.5f, 1},
        {FillMethod::Horizontal, 1, 0.25f, false, 0.75f, 0, 1, 1},
        {FillMethod::Vertical, 0, 0.3f, false, 0, 0, 1, 0.3f},
        {FillMethod::Vertical, 1, 0.3f, false, 0, 0.7f, 1, 1},
        {FillMethod::Horizontal, 0, 1.7f, false, 0, 0, 1, 1},
        {FillMethod::Horizontal, 0, -0.2f, true, 0, 0, 0, 0},
        {FillMethod::Horizontal, 0, 0, true, 0, 0, 0, 0},
        {FillMethod::Vertical, 0, std::nanf(""), true, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        FillShape f = ComputeFill(c.method, c.origin, c.amount, true);
        ASSERT_EQ(f.empty, c.empty) << c.amount;
        // An empty fill has no corners to compare, so the rest of the row is unused.
        if (c.empty) continue;
        ASSERT_FALSE(f.fan);
        ASSERT_EQ(f.points.size(), 4u);
        // Points 0 and 2 are opposite corners, which is enough to fix the rectangle.
        EXPECT_FLOAT_EQ(f.points[0].x, c.x0);
        EXPECT_FLOAT_EQ(f.points[0].y, c.y0);
        EXPECT_FLOAT_EQ(f.points[2].x, c.x1);
        EXPECT_FLOAT_EQ(f.points[2].y, c.y1);
    }
}

// The centre, an edge's middle and the next corner form a triangle of area 0.5 x 0.5 / 2 = 0.125,
// one eighth of the square. Area therefore equals the amount at multiples of an eighth; at other
// amounts the angle is right but the area differs, which is why those are checked by direction
// instead.
TEST(Fill, RadialSweepsTheAmountsShareOfAFullTurn) {
    // The fill is angular: at 45-degree steps the covered area equals the amount.
    for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.75f, 1.0f})
        for (int origin = 0; origin < 4; ++origin)
            for (bool cw : {true, false}) {
                FillShape f = ComputeFill(FillMethod::Radial360, origin, amount, cw);
                ASSERT_TRUE(f.fan);
                EXPECT_NEAR(PolygonArea(f.points), amount, 1e-3f) << amount << " origin " << origin << " cw " << cw;
                for (Vector2 p : f.points) {
                    EXPECT_GE(p.x, 0);
                    EXPECT_LE(p.x, 1);
                }
            }
    // Any amount: the outline ends at the start direction turned by amount x 360 degrees.
    for (float amount : {0.1f, 0.33f, 0.8f}) {
        FillShape f = ComputeFill(FillMethod::Radial360, 0, amount, true);
        // The last point lies on the square's edge, at a distance from the centre that varies with
        // the angle, so only its normalized direction is compared.
        const Vector2 end = f.points.back() - Vector2(0.5f, 0.5f);
        // Origin 0 starts straight down, at -90 degrees, and clockwise lowers the angle: an amount
        // of 0.1 ends at -126 degrees.
        const float expectedDeg = -90.0f - amount * 360.0f;
        const float r = expectedDeg * 3.14159265f / 180.0f;
        EXPECT_NEAR(end.normalized().x, std::cos(r), 1e-4f) << amount;
        EXPECT_NEAR(end.normalized().y, std::sin(r), 1e-4f) << amount;
    }
    // A quarter from the top, clockwise: centre, top middle, top-right corner, right middle.
    FillShape q = ComputeFill(FillMethod::Radial360, 2, 0.25f, true);
    ASSERT_EQ(q.points.size(), 4u);
    const Vector2 expected[] = {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(q.points[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(q.points[i].y, expected[i].y, 1e-5f) << i;
    }
    EXPECT_TRUE(ComputeFill(FillMethod::Radial360, 0, 0, true).empty);
}

// Offsets run right and down from the container's top-left corner. A column step is 100 + 10 = 110
// and a row step 50 + 5 = 55, so the fifth cell, in column 0 of row 2, lies at (7, 3 + 110).
TEST(Grid, CellsFollowConstraintCornerAndAxis) {
    GridSpec g;
    g.cellSize = {100, 50};
    g.spacing = {10, 5};
    g.padLeft = 7;
    g.padTop = 3;
    g.constraint = GridConstraint::FixedColumnCount;
    g.constraintCount = 2;
    auto off = GridCellOffsets(g, {500, 500}, 5);
    const Vector2 upperLeft[] = {{7, 3}, {117, 3}, {7, 58}, {117, 58}, {7, 113}};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(off[i], upperLeft[i]) << i;

    // Starting at the lower right mirrors the cell order within the 2 x 3 block, and the block
    // itself stays where the padding put it. Cell 0 takes the last column and row; cell 4 ends in
    // the top row, still on the right.
    g.startCorner = GridCorner::LowerRight;
    off = GridCellOffsets(g, {500, 500}, 5);
    EXPECT_EQ(off[0], (Vector2{117, 113}));
    EXPECT_EQ(off[4], (Vector2{117, 3}));

    g.startCorner = GridCorner::UpperLeft;
    // With a vertical axis the cells go down first: cell 1 is under cell 0, and cell 2 opens the
    // second column once both rows are used.
    g.startAxis = GridAxis::Vertical;
    g.constraint = GridConstraint::FixedRowCount;
    g.constraintCount = 2;
    off = GridCellOffsets(g, {500, 500}, 3);
    EXPECT_EQ(off[1], (Vector2{7, 58}));
    EXPECT_EQ(off[2], (Vector2{117, 3}));

    // Flexible fits as many columns as the width allows: (340 - 7 + 10) / 110 = 3.
    GridSpec flex;
    flex.cellSize = {100, 50};
    flex.spacing = {10, 5};
    flex.padLeft = 7;
    int cols = 0, rows = 0;
    // The spacing is added to the width because the last column has no gap after it. Seven cells
    // in 3 columns then need 3 rows, the last holding one cell.
    GridDimensions(flex, {340, 500}, 7, cols, rows);
    EXPECT_EQ(cols, 3);
    EXPECT_EQ(rows, 3);
}

// Only recognised, complete tags are removed; "<3b >" and a tag without its bracket remain as
// text. A tag ends at the first '>', so a second one is printed. An unreadable colour or a stray
// closing tag counts as an error, but a tag left open does not.
TEST(RichText, TagsAreStrippedAndColoursKept) {
    struct Case {
        const char* in;
        const char* plain;
        size_t errors;
    } cases[] = {
        {"<color=#FF0000>red</color> plain", "red plain", 0},
        {"<b>bold</b> and <i>it</i>", "bold and it", 0},
        {"<size=30>big</size>", "big", 0},
        {"a<3b > c", "a<3b > c", 0},
        {"<color=#GG0000>x</color>", "x", 1},
        {"x</color>y", "xy", 1},
        {"50%<color=red>>10%</color>", "50%>10%", 0},
        {"<color=#11223344>unclosed", "unclosed", 0},
        {"<color=#FF0000 no closing bracket", "<color=#FF0000 no closing bracket", 0},
    };
    for (const Case& c : cases) {
        RichText r = ParseRichText(c.in);
        EXPECT_EQ(r.plain, c.plain) << c.in;
        EXPECT_EQ(r.errors.size(), c.errors) << c.in;
    }
    // Colours nest like a stack: closing cyan brings back the half-transparent red for "d", and
    // the next close leaves "e" without a colour. The alpha 80 in hexadecimal is 128 of 255.
    RichText r = ParseRichText("a<color=#FF000080>b<color=cyan>c</color>d</color>e");
    ASSERT_EQ(r.spans.size(), 5u);
    EXPECT_FALSE(r.spans[0].hasColor);
    EXPECT_TRUE(r.spans[1].hasColor);
    EXPECT_NEAR(r.spans[1].color.a, 128 / 255.0f, 1e-4f);
    EXPECT_EQ(r.spans[2].color, Color(0, 1, 1, 1));
    EXPECT_EQ(r.spans[3].color, r.spans[1].color);
    EXPECT_FALSE(r.spans[4].hasColor);
    // An unreadable colour inherits the enclosing one and still balances its closing tag.
    RichText bad = ParseRichText("<color=red>a<color=nope>b</color>c</color>d");
    // "b" and "c" are both red yet stay separate spans, since a span ends at a tag even when the
    // colour does not change.
    ASSERT_EQ(bad.spans.size(), 4u);
    EXPECT_EQ(bad.spans[1].color, Color::red());
    EXPECT_EQ(bad.spans[2].color, Color::red());
    EXPECT_FALSE(bad.spans[3].hasColor);
}
