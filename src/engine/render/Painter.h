#pragma once
#include <string>
#include <utility>
#include <vector>
#include "engine/render/DrawList.h"

namespace engine {

// Paints procedural art into an RGBA image. Coordinates are pixels, origin top-left, y down;
// edges are anti-aliased by their coverage of each pixel. Paint is composited source-over.
class Painter {
public:
    Painter(int _width, int _height, Color _background = Color::clear());

    int width() const { return mWidth; }
    int height() const { return mHeight; }

    void Clear(Color _color);
    void FillRect(float _x, float _y, float _w, float _h, Color _color);
    void FillRoundedRect(float _x, float _y, float _w, float _h, float _radius, Color _color);
    void FillCircle(float _cx, float _cy, float _radius, Color _color);
    void FillEllipse(float _cx, float _cy, float _rx, float _ry, Color _color);
    void FillPolygon(const std::vector<Vector2>& _points, Color _color);
    void DrawLine(Vector2 _a, Vector2 _b, float _thickness, Color _color);

    void OutlineRect(float _x, float _y, float _w, float _h, float _radius, float _thickness, Color _color);
    void OutlineEllipse(float _cx, float _cy, float _rx, float _ry, float _thickness, Color _color);
    void OutlinePolygon(const std::vector<Vector2>& _points, float _thickness, Color _color);

    // Linear gradient from _from (at the top, or left when !_vertical) to _to, inside a rounded rect.
    void GradientRect(float _x, float _y, float _w, float _h, float _radius, Color _from, Color _to,
                      bool _vertical = true);
    // Radial gradient: _inner at the centre to _outer at the rim.
    void GradientCircle(float _cx, float _cy, float _radius, Color _inner, Color _outer);

    // The signed distance (pixels, negative inside) by which ellipses and circles are anti-aliased.
    static float EllipseDistance(float _px, float _py, float _cx, float _cy, float _rx, float _ry);

    Color PixelAt(int _x, int _y) const;
    const std::vector<uint8_t>& pixels() const { return mPixels; }

    SpritePtr ToSprite(const std::string& _name, Vector2 _pivot = {0.5f, 0.5f}, float _pixelsPerUnit = 100) const;

private:
    // Paints every pixel of the box whose signed distance (pixels, negative inside) covers it.
    // Hands each row of the box to _rows(py, from, to, pixel, covered): pixel(x) paints a pixel by its distance,
    // covered(a, b) paints pixels a..b-1 as wholly covered.
    template <class Dist, class Shade, class Rows>
    void PaintRows(float _x0, float _y0, float _x1, float _y1, Dist&& _dist, Shade&& _shade, Rows&& _rows);
    // _span(py, from, to) may narrow a row's columns [from, to) to those the shape can reach.
    template <class Dist, class Shade, class Span>
    void Paint(float _x0, float _y0, float _x1, float _y1, Dist&& _dist, Shade&& _shade, Span&& _span);
    template <class Dist, class Shade>
    void Paint(float _x0, float _y0, float _x1, float _y1, Dist&& _dist, Shade&& _shade) {
        Paint(_x0, _y0, _x1, _y1, std::forward<Dist>(_dist), std::forward<Shade>(_shade), [](float, int&, int&) {});
    }
    void Blend(int _x, int _y, Color _c, float _coverage);
    void SetOpaque(Color _c);
    void Mix(uint8_t* _p, Color _c, float _sa);

    int mWidth = 0, mHeight = 0;
    std::vector<uint8_t> mPixels;
    // Bytes of the last fully opaque paint: shapes paint one colour (or one per row) over many pixels.
    Color mOpaqueColor{-1, -1, -1, -1};
    uint8_t mOpaqueBytes[3] = {0, 0, 0};
    // The last translucent mix: paint, its alpha after coverage, the pixel before and after.
    Color mMixColor{-1, -1, -1, -1};
    float mMixAlpha = -1;
    uint8_t mMixFrom[4] = {0, 0, 0, 0}, mMixTo[4] = {0, 0, 0, 0};
};

} // namespace engine
