#include "engine/render/SpriteDraw.h"
#include <cmath>
#include "engine/core/Transform.h"

namespace engine {

void SpriteDraw::AddSprite(const Transform& _transform, const SpritePtr& _sprite, Color _color, int _sortingOrder,
                           bool _flipX, const CameraView& _view, Vector2 _offset, float _rotation, Vector2 _scale) {
    if (!_sprite || _sprite->width <= 0 || _sprite->height <= 0) return;
    float ppu = _sprite->pixelsPerUnit > 0 ? _sprite->pixelsPerUnit : 100;
    float w = _sprite->width / ppu, h = _sprite->height / ppu;
    float left = -_sprite->pivot.x * w, bottom = -_sprite->pivot.y * h;
    Vector2 local[4] = {{left, bottom + h}, {left + w, bottom + h}, {left + w, bottom}, {left, bottom}};
    float rad = _rotation * 3.14159265358979f / 180.0f;
    // Most sprites are upright: cos and sin of +0 are exactly 1 and +0.
    const bool upright = rad == 0 && !std::signbit(rad);
    float c = upright ? 1.0f : std::cos(rad), s = upright ? 0.0f : std::sin(rad);
    Vector3 corners[4];
    for (int i = 0; i < 4; ++i) {
        Vector2 p{local[i].x * _scale.x, local[i].y * _scale.y};
        corners[i] = {p.x * c - p.y * s + _offset.x, p.x * s + p.y * c + _offset.y, 0};
    }
    _transform.TransformPoints(corners, 4);
    const Vector2 world[4] = {{corners[0].x, corners[0].y},
                              {corners[1].x, corners[1].y},
                              {corners[2].x, corners[2].y},
                              {corners[3].x, corners[3].y}};
    AddWorldQuad(world, _sprite, _color, _sortingOrder, _view, _flipX);
}

void SpriteDraw::AddWorldQuad(const Vector2 (&_corners)[4], const SpritePtr& _sprite, Color _color, int _sortingOrder,
                              const CameraView& _view, bool _flipX) {
    DrawItem& item = DrawList::Current().AddNew();
    item.kind = DrawItem::Kind::Quad;
    item.layer = 0;
    item.sortingOrder = _sortingOrder;
    const float ppu = _view.pixelsPerUnit();
    for (int i = 0; i < 4; ++i)
        item.corners[i] = _view.WorldToPixel(_corners[i], ppu);
    if (_flipX) {
        item.uv[0] = {1, 0};
        item.uv[1] = {0, 0};
        item.uv[2] = {0, 1};
        item.uv[3] = {1, 1};
    }
    item.sprite = _sprite;
    item.color = _color;
}

} // namespace engine
