/*
 * Passes sprites to PlaceSprite and ready-made world corners to FillQuad. One AddSprite looks up
 * the transform's rows and the view's scale on each call, while the other reads them from a
 * SpriteSpace, sparing that work when an object draws several sprites.
 */
#include "engine/render/SpriteDraw.h"
#include "engine/core/Transform.h"
#include "engine/render/SpritePlacing.h"

namespace engine {

using sprite_placing::FillQuad;
using sprite_placing::PlaceSprite;

SpriteSpace::SpriteSpace(const Transform& _transform, const CameraView& _view)
    : SpriteSpace(_transform, _view, _view.pixelsPerUnit()) {}

// Keeps the view's address rather than a copy, so the view must outlive this space.
SpriteSpace::SpriteSpace(const Transform& _transform, const CameraView& _view, float _ppu)
    : rows(_transform.WorldPlaneRows()), view(&_view), ppu(_ppu) {}

void SpriteDraw::AddSprite(const Transform& _transform, const SpritePtr& _sprite, Color _color, int _sortingOrder,
                           bool _flipX, const CameraView& _view, Vector2 _offset, float _rotation, Vector2 _scale) {
    // Leaves before the world rows are fetched when there is no sprite or it has no area.
    if (!_sprite || _sprite->width <= 0 || _sprite->height <= 0) return;
    PlaceSprite(_transform.WorldPlaneRows(), _view, _view.pixelsPerUnit(), nullptr, _sprite, _color, _sortingOrder,
                _flipX, _offset, _rotation, _scale);
}

void SpriteDraw::AddSprite(const SpriteSpace& _space, const SpritePtr& _sprite, const Color& _color, int _sortingOrder,
                           bool _flipX, Vector2 _offset, float _rotation, Vector2 _scale) {
    PlaceSprite(_space.rows, *_space.view, _space.ppu, _space.tint, _sprite, _color, _sortingOrder, _flipX, _offset,
                _rotation, _scale);
}

void SpriteDraw::AddWorldQuad(const Vector2 (&_corners)[4], const SpritePtr& _sprite, Color _color, int _sortingOrder,
                              const CameraView& _view, bool _flipX) {
    // The corners are already in world space, so no transform is involved, and the null tint
    // leaves the colour as given.
    FillQuad(_corners, _sprite, _color, nullptr, _sortingOrder, _view, _view.pixelsPerUnit(), _flipX);
}

} // namespace engine
