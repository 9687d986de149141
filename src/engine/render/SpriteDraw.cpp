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
    float c = std::cos(rad), s = std::sin(rad);
    Vector2 world[4];
    for (int i = 0; i < 4; ++i) {
        Vector2 p{local[i].x * _scale.x, local[i].y * _scale.y};
        Vector2 r{p.x * c - p.y * s + _offset.x, p.x * s + p.y * c + _offset.y};
        Vector3 wp = _transform.TransformPoint(Vector3{r.x, r.y, 0});
        world[i] = {wp.x, wp.y};
    }
    AddWorldQuad(world, _sprite, _color, _sortingOrder, _view, _flipX);
}

void SpriteDraw::AddWorldQuad(const Vector2 (&_corners)[4], const SpritePtr& _sprite, Color _color, int _sortingOrder,
                              const CameraView& _view, bool _flipX) {
    DrawItem item;
    item.kind = DrawItem::Kind::Quad;
    item.layer = 0;
    item.sortingOrder = _sortingOrder;
    for (int i = 0; i < 4; ++i)
        item.corners[i] = _view.WorldToPixel(_corners[i]);
    if (_flipX) {
        item.uv[0] = {1, 0};
        item.uv[1] = {0, 0};
        item.uv[2] = {0, 1};
        item.uv[3] = {1, 1};
    }
    item.sprite = _sprite;
    item.color = _color;
    DrawList::Current().Add(std::move(item));
}

} // namespace engine
