#pragma once
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {

class Transform;

// Where the sprites of one object land this frame: its world map (Transform::WorldPlaneRows) and the view with
// its pixels per unit, worked out once for all of the object's sprites.
struct SpriteSpace {
    const double (*rows)[4] = nullptr;
    const CameraView* view = nullptr;
    float ppu = 0;
    // When set, multiplies every sprite's colour (a clip's tint).
    const Color* tint = nullptr;
    SpriteSpace() = default;
    SpriteSpace(const Transform& _transform, const CameraView& _view);
    // _ppu: the view's pixelsPerUnit(), already at hand.
    SpriteSpace(const Transform& _transform, const CameraView& _view, float _ppu);
};

// Turns sprites placed in an object's space into screen quads on the current DrawList (layer 0).
class SpriteDraw {
public:
    // A sprite at a local offset, rotation (degrees about z) and scale inside the transform's
    // space; the transform's position, rotation, scale and mirroring all apply.
    static void AddSprite(const Transform& _transform, const SpritePtr& _sprite, Color _color, int _sortingOrder,
                          bool _flipX, const CameraView& _view, Vector2 _offset = {}, float _rotation = 0,
                          Vector2 _scale = {1, 1});
    // The same in a space worked out before (valid while nothing on the object's chain moves).
    // The colour is read by reference, last: a colour just stored in two halves is not read back whole at once.
    static void AddSprite(const SpriteSpace& _space, const SpritePtr& _sprite, const Color& _color, int _sortingOrder,
                          bool _flipX, Vector2 _offset = {}, float _rotation = 0, Vector2 _scale = {1, 1});
    // A quad from world corners (top-left, top-right, bottom-right, bottom-left); a null sprite
    // draws plain colour.
    static void AddWorldQuad(const Vector2 (&_corners)[4], const SpritePtr& _sprite, Color _color, int _sortingOrder,
                             const CameraView& _view, bool _flipX = false);
};

} // namespace engine
