#pragma once
#include <vector>
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {

// Draws a sprite at its object's world placement (position, rotation about z, scale, and the
// mirroring of a half turn about y) each frame while the object is active.
class SpriteRenderer : public Cloneable<SpriteRenderer, Component> {
public:
    SpriteRenderer();
    explicit SpriteRenderer(SpritePtr _sprite);
    SpriteRenderer(const SpriteRenderer& _other);
    SpriteRenderer& operator=(const SpriteRenderer&) = delete;
    ~SpriteRenderer() override;

    SpritePtr sprite;
    Color color = Color::white();
    int sortingOrder = 0;
    bool enabled = true;
    bool flipX = false;

    // Adds this renderer's quad to the current draw list (nothing when hidden).
    void Draw(const CameraView& _view) const;
    // Every live renderer, in the order they were made.
    static void DrawAll(const CameraView& _view);

private:
    static std::vector<SpriteRenderer*>& All();
};

} // namespace engine
