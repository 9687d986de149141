#include <gtest/gtest.h>
#include "engine/render/Painter.h"

using namespace engine;

TEST(Painter, ShapesCoverInsideLeaveOutsideAndBlendTheEdge) {
    Painter p(40, 40);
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
    o.OutlineEllipse(20, 20, 18, 18, 3, Color::white());
    EXPECT_FLOAT_EQ(o.PixelAt(20, 20).a, 0.0f); // hollow
    EXPECT_GT(o.PixelAt(20, 3).a, 0.9f);

    Painter g(10, 100);
    g.GradientRect(0, 0, 10, 100, 0, Color::black(), Color::white());
    EXPECT_LT(g.PixelAt(5, 0).r, 0.05f);
    EXPECT_GT(g.PixelAt(5, 99).r, 0.95f);
    EXPECT_NEAR(g.PixelAt(5, 50).r, 0.5f, 0.03f);
}

TEST(Painter, TranslucentPaintCompositesOver) {
    Painter p(4, 4, Color::blue());
    p.FillRect(0, 0, 4, 4, Color(1, 0, 0, 0.5f));
    Color c = p.PixelAt(1, 1);
    EXPECT_NEAR(c.r, 0.5f, 0.01f);
    EXPECT_NEAR(c.b, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

TEST(Painter, BadInputGivesSafeDefaults) {
    Painter p(-5, 100000);
    EXPECT_EQ(p.width(), 1);
    EXPECT_EQ(p.height(), 1);
    Painter q(10, 10);
    q.FillPolygon({{0, 0}, {5, 5}}, Color::red());
    q.FillCircle(5, 5, NAN, Color::red());
    q.FillRect(0, 0, -3, 4, Color::red());
    EXPECT_FLOAT_EQ(q.PixelAt(5, 5).a, 0.0f);
    auto s = q.ToSprite("s", {0.5f, 0}, 0);
    EXPECT_FLOAT_EQ(s->pixelsPerUnit, 100.0f);
    EXPECT_EQ(s->pixels.size(), 10u * 10u * 4u);
    EXPECT_FLOAT_EQ(s->pivot.y, 0.0f);
}
