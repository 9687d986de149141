/*
 * Checks the software painter by reading back the pixels it paints. The first tests probe single
 * pixels whose coverage is plain from the geometry, along with blending and the fallbacks for bad
 * input. The last two repaint ellipses and polygons on a 64 by 64 image and compare the alpha byte
 * of every pixel with one worked out here from a signed distance, negative inside the shape. Those
 * comparisons are exact, so the reference arithmetic has to round as the painter does. Each test
 * builds its own painters, so no state passes between them.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include "engine/render/Painter.h"

using namespace engine;

TEST(Painter, ShapesCoverInsideLeaveOutsideAndBlendTheEdge) {
    Painter p(40, 40);
    // Pixel centres sit at half coordinates: pixel (29, 20) is sampled at (29.5, 20.5), about 9.51
    // from the centre, so a radius of 9.5 puts the rim almost exactly on it.
    p.FillCircle(20, 20, 9.5f, Color::red());
    EXPECT_FLOAT_EQ(p.PixelAt(20, 20).a, 1.0f);
    EXPECT_FLOAT_EQ(p.PixelAt(20, 20).r, 1.0f);
    EXPECT_FLOAT_EQ(p.PixelAt(2, 2).a, 0.0f);
    // the rim runs through the centre of pixel 29: half covered, anti-aliased
    EXPECT_NEAR(p.PixelAt(29, 20).a, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(p.PixelAt(31, 20).a, 0.0f);
}

TEST(Painter, RoundedCornersAreCut) {
    Painter p(40, 40);
    p.FillRoundedRect(0, 0, 40, 40, 12, Color::white());
    EXPECT_FLOAT_EQ(p.PixelAt(0, 0).a, 0.0f);
    EXPECT_FLOAT_EQ(p.PixelAt(20, 0).a, 1.0f);
    EXPECT_FLOAT_EQ(p.PixelAt(20, 20).a, 1.0f);
    Painter q(40, 40);
    q.FillRect(0, 0, 40, 40, Color::white());
    EXPECT_FLOAT_EQ(q.PixelAt(0, 0).a, 1.0f);
}

TEST(Painter, PolygonLineOutlineAndGradient) {
    Painter p(40, 40);
    p.FillPolygon({{0, 0}, {40, 0}, {0, 40}}, Color::green()); // upper-left triangle
    EXPECT_FLOAT_EQ(p.PixelAt(5, 5).g, 1.0f);
    EXPECT_FLOAT_EQ(p.PixelAt(35, 35).a, 0.0f);

    Painter l(40, 40);
    l.DrawLine({0, 20}, {40, 20}, 4, Color::blue());
    EXPECT_FLOAT_EQ(l.PixelAt(20, 20).a, 1.0f);
    EXPECT_FLOAT_EQ(l.PixelAt(20, 30).a, 0.0f);

    Painter o(40, 40);
    // The band lies inside the radii, from 15 to 18 out. Pixel (20, 3) has its centre about 16.5
    // away, in the middle of the band.
    o.OutlineEllipse(20, 20, 18, 18, 3, Color::white());
    EXPECT_FLOAT_EQ(o.PixelAt(20, 20).a, 0.0f); // hollow
    EXPECT_GT(o.PixelAt(20, 3).a, 0.9f);

    Painter g(10, 100);
    g.GradientRect(0, 0, 10, 100, 0, Color::black(), Color::white());
    EXPECT_LT(g.PixelAt(5, 0).r, 0.05f);
    EXPECT_GT(g.PixelAt(5, 99).r, 0.95f);
    // Row 50 is sampled at its centre, 50.5 of 100, so the expected value is 0.505, within the
    // tolerance.
    EXPECT_NEAR(g.PixelAt(5, 50).r, 0.5f, 0.03f);
}

TEST(Painter, TranslucentPaintCompositesOver) {
    Painter p(4, 4, Color::blue());
    p.FillRect(0, 0, 4, 4, Color(1, 0, 0, 0.5f));
    Color c = p.PixelAt(1, 1);
    // Half of the red goes over half of the blue left beneath, and alpha comes to 0.5 + 1 * 0.5 =
    // 1, so an opaque background stays opaque.
    EXPECT_NEAR(c.r, 0.5f, 0.01f);
    EXPECT_NEAR(c.b, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

TEST(Painter, BadInputGivesSafeDefaults) {
    Painter p(-5, 100000);
    EXPECT_EQ(p.width(), 1);
    EXPECT_EQ(p.height(), 1);
    Painter q(10, 10);
    // Two points enclose no area, and neither a NaN radius nor a negative width may paint
    // anything.
    q.FillPolygon({{0, 0}, {5, 5}}, Color::red());
    q.FillCircle(5, 5, NAN, Color::red());
    q.FillRect(0, 0, -3, 4, Color::red());
    EXPECT_FLOAT_EQ(q.PixelAt(5, 5).a, 0.0f);
    // A scale of 0 pixels per unit falls back to 100, while the pivot is kept as given.
    auto s = q.ToSprite("s", {0.5f, 0}, 0);
    EXPECT_FLOAT_EQ(s->pixelsPerUnit, 100.0f);
    EXPECT_EQ(s->pixels.size(), 10u * 10u * 4u);
    EXPECT_FLOAT_EQ(s->pivot.y, 0.0f);
}

namespace {
// Coverage falls linearly from full at half a pixel inside the rim to none at half a pixel
// outside. A distance of 0 gives 127.5, which rounds to 128.
uint8_t AlphaOf(float _dist) {
    const float cov = std::clamp(0.5f - _dist, 0.0f, 1.0f);
    return static_cast<uint8_t>(std::lround(cov * 255));
}
} // namespace

// Ellipses and circles paint only the columns they can reach: every pixel of the image, near the rim or far
// from it, still gets the coverage of its own distance (long thin ellipses, small ones, ones past the edges).
TEST(Painter, EllipsesCoverExactlyTheirPixels) {
    struct Case {
        float cx, cy, rx, ry, thickness; // thickness 0: filled
    };
    const Case cases[] = {
        {32, 32, 20, 20, 0},    {31.3f, 30.7f, 27.5f, 6.2f, 0},
        {10, 50, 40, 3, 0},     {32, 32, 1.2f, 0.6f, 0},
        {60, 5, 30, 24, 0},     {32, 32, 29, 11, 3},
        {20, 40, 8, 25, 1.5f},  {32, 32, 31.6f, 31.6f, 6},
        {-5, 33, 20.25f, 9, 0},
    };
    for (const Case& c : cases) {
        Painter p(64, 64);
        float irx = c.rx, iry = c.ry, t = c.thickness * 0.5f;
        // Thickness is tested before equal radii, so the round outline goes to the outline call
        // and only the filled circle takes the gradient path. Both gradient colours are opaque,
        // which leaves alpha equal to coverage.
        if (c.thickness > 0) {
            p.OutlineEllipse(c.cx, c.cy, c.rx, c.ry, c.thickness, Color::white());
            // The distance is measured to the middle of the band: radii 29 and 11 with thickness 3
            // become 27.5 and 9.5.
            irx = std::max(c.rx - t, 0.5f);
            iry = std::max(c.ry - t, 0.5f);
        } else if (c.rx == c.ry) {
            p.GradientCircle(c.cx, c.cy, c.rx, Color::white(), Color::red());
        } else {
            p.FillEllipse(c.cx, c.cy, c.rx, c.ry, Color::white());
        }
        int wrong = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const float d = engine::Painter::EllipseDistance(x + 0.5f, y + 0.5f, c.cx, c.cy, irx, iry);
                // Taking the absolute value and subtracting half the thickness makes the result
                // zero at both rims and negative between them.
                const uint8_t want = AlphaOf(c.thickness > 0 ? std::fabs(d) - t : d);
                // pixels outside the shape's box are never painted
                const bool inBox = x + 0.5f >= c.cx - c.rx - 1.5f && x + 0.5f <= c.cx + c.rx + 1.5f &&
                                   y + 0.5f >= c.cy - c.ry - 1.5f && y + 0.5f <= c.cy + c.ry + 1.5f;
                const uint8_t got = p.pixels()[(static_cast<size_t>(y) * 64 + x) * 4 + 3];
                if (got != (inBox ? want : 0)) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "ellipse at " << c.cx << "," << c.cy << " radii " << c.rx << "x" << c.ry;
    }
}

namespace {
float RefSegment(float _px, float _py, Vector2 _a, Vector2 _b) {
    Vector2 pa{_px - _a.x, _py - _a.y}, ba = _b - _a;
    float len2 = ba.sqrMagnitude();
    // Clamping holds the nearest point on the segment: from (13, 4) to the segment (0, 0) to (10,
    // 0), h is cut from 1.3 to 1 and the distance is 5. A segment of no length is measured to its
    // single point.
    float h = len2 > 0 ? std::clamp(Vector2::Dot(pa, ba) / len2, 0.0f, 1.0f) : 0;
    return (pa - ba * h).magnitude();
}
} // namespace

// Polygons paint only the columns between their edges: filled and outlined ones, concave, crossing themselves
// and running off the image, still give every pixel the coverage of its distance to the nearest edge.
TEST(Painter, PolygonsCoverExactlyTheirPixels) {
    const std::vector<std::vector<Vector2>> shapes = {
        {{4, 4}, {60, 10}, {30, 58}},
        {{32, 2}, {40, 24}, {62, 26}, {44, 40}, {52, 62}, {32, 48}, {12, 62}, {20, 40}, {2, 26}, {24, 24}},
        {{5, 5}, {59, 59}, {59, 5}, {5, 59}},
        {{-20, 30}, {40, -10}, {90, 40}, {30, 33.3f}},
        {{10.25f, 20.5f}, {50.75f, 20.5f}, {50.75f, 21.25f}, {10.25f, 21.25f}},
    };
    for (size_t k = 0; k < shapes.size(); ++k) {
        const auto& pts = shapes[k];
        // a thickness of 0 fills opaque, -1 fills with half-clear paint
        for (const float thickness : {0.0f, -1.0f, 2.5f}) {
            Painter p(64, 64);
            const float alpha = thickness < 0 ? 0.5f : 1.0f;
            if (thickness > 0)
                p.OutlinePolygon(pts, thickness, Color::white());
            else
                p.FillPolygon(pts, Color(1, 1, 1, alpha));
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (const Vector2& q : pts) {
                x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
            }
            // A polygon outline is centred on its edges, so it reaches half its thickness beyond
            // the points; fills reach no further than the points themselves.
            const float h = std::max(thickness, 0.0f) * 0.5f;
            int wrong = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    const float px = x + 0.5f, py = y + 0.5f;
                    float best = 1e30f;
                    bool inside = false;
                    // Starting j at the last point closes the loop. Swapping a segment's ends
                    // leaves the true distance alone but can change its rounding, which matters
                    // when bytes are compared.
                    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                        // the painter measures filled edges from point i, outlines from point j
                        best = std::min(best, thickness > 0 ? RefSegment(px, py, pts[j], pts[i])
                                                            : RefSegment(px, py, pts[i], pts[j]));
                        const Vector2 &a = pts[i], &b = pts[j];
                        // Even-odd rule: each edge crossed to the right of the pixel flips the
                        // state, so the self-crossing shape is filled only in its left and right
                        // triangles. Level edges fail the first test, which also keeps the
                        // division from being by zero.
                        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x)
                            inside = !inside;
                    }
                    const float d = thickness > 0 ? best - h : (inside ? -best : best);
                    const float cov = std::clamp(0.5f - d, 0.0f, 1.0f);
                    // The image starts clear, so the stored alpha is the paint's own: half-clear
                    // paint at full coverage gives 127.5, stored as 128.
                    const uint8_t want = static_cast<uint8_t>(std::lround(alpha * cov * 255));
                    // Coverage ends half a pixel past the shape, so a margin of 1.5 cuts off none
                    // of it.
                    const bool inBox =
                        px >= x0 - h - 1.5f && px <= x1 + h + 1.5f && py >= y0 - h - 1.5f && py <= y1 + h + 1.5f;
                    const uint8_t got = p.pixels()[(static_cast<size_t>(y) * 64 + x) * 4 + 3];
                    if (got != (inBox ? want : 0)) ++wrong;
                }
            EXPECT_EQ(wrong, 0) << "shape " << k << " thickness " << thickness;
        }
    }
}
