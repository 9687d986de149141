#pragma once
#include <cmath>
#include "engine/render/SpriteDraw.h"

// The corner maths behind SpriteDraw, inline so the clip player's many parts each skip a call.
namespace engine::sprite_placing {

// Both ways in share it inline: a unit's parts make most of the frame's quads.
[[gnu::always_inline]] inline void FillQuad(const Vector2 (&_corners)[4], const SpritePtr& _sprite, const Color& _color,
                                            const Color* _tint, int _sortingOrder, const CameraView& _view, float _ppu,
                                            bool _flipX) {
    // The pixels are worked out before the item exists, so the compiler need not fear they overlap.
    Vector2 pixels[4];
    for (int i = 0; i < 4; ++i)
        pixels[i] = _view.WorldToPixel(_corners[i], _ppu);
    DrawList& list = DrawList::Current();
    // the colour is read here at the end: one just stored in two halves is not read back whole at once
    if (_tint)
        list.AddNew(_sortingOrder, pixels, _flipX, list.Hold(_sprite),
                    Color{_color.r * _tint->r, _color.g * _tint->g, _color.b * _tint->b, _color.a * _tint->a});
    else
        list.AddNew(_sortingOrder, pixels, _flipX, list.Hold(_sprite), _color);
}

[[gnu::always_inline]] inline void PlaceSprite(const double (*_rows)[4], const CameraView& _view, float _viewPpu,
                                               const Color* _tint, const SpritePtr& _sprite, const Color& _color,
                                               int _sortingOrder, bool _flipX, Vector2 _offset, float _rotation,
                                               Vector2 _scale) {
    if (!_sprite || _sprite->width <= 0 || _sprite->height <= 0) return;
    float ppu = _sprite->pixelsPerUnit > 0 ? _sprite->pixelsPerUnit : 100;
    float w = _sprite->width / ppu, h = _sprite->height / ppu;
    float left = -_sprite->pivot.x * w, bottom = -_sprite->pivot.y * h;
    Vector2 local[4] = {{left, bottom + h}, {left + w, bottom + h}, {left + w, bottom}, {left, bottom}};
    float rad = _rotation * 3.14159265358979f / 180.0f;
    // Most sprites are upright: cos and sin of +0 are exactly 1 and +0.
    const bool upright = rad == 0 && !std::signbit(rad);
    float c = upright ? 1.0f : std::cos(rad), s = upright ? 0.0f : std::sin(rad);
    // One map for the whole chain: the corners need no rounding at each level, only to the screen.
    const double(*m)[4] = _rows;
    Vector2 world[4];
    for (int i = 0; i < 4; ++i) {
        Vector2 p{local[i].x * _scale.x, local[i].y * _scale.y};
        const double x = p.x * c - p.y * s + _offset.x, y = p.x * s + p.y * c + _offset.y;
        world[i] = {static_cast<float>(m[0][0] * x + m[0][1] * y + m[0][3]),
                    static_cast<float>(m[1][0] * x + m[1][1] * y + m[1][3])};
    }
    FillQuad(world, _sprite, _color, _tint, _sortingOrder, _view, _viewPpu, _flipX);
}

} // namespace engine::sprite_placing
