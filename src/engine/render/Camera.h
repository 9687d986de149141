#pragma once
#include <vector>
#include "engine/core/Component.h"
#include "engine/util/Vector.h"

namespace engine {

// What one camera sees this frame, as plain numbers: world units to screen pixels and back.
struct CameraView {
    Vector2 center{};
    float orthographicSize = 5;
    int width = 1280, height = 720;

    // Screen pixels per world unit.
    float pixelsPerUnit() const;
    // Pixels with the origin top-left and y down (what DrawItems use).
    Vector2 WorldToPixel(Vector2 _world) const;
    // The same with pixelsPerUnit() already at hand, for many points of one view.
    Vector2 WorldToPixel(Vector2 _world, float _ppu) const {
        return {(_world.x - center.x) * _ppu + width * 0.5f, height * 0.5f - (_world.y - center.y) * _ppu};
    }
    Vector2 PixelToWorld(Vector2 _pixel) const;
    // The main camera's view, or a default view at the origin when there is none.
    static CameraView Main();
};

// An orthographic camera looking down -z; its object's position is the centre of the view.
class Camera : public Cloneable<Camera, Component> {
public:
    Camera();
    Camera(const Camera& _other);
    Camera& operator=(const Camera&) = delete;
    ~Camera() override;

    // Half the view height in world units.
    float orthographicSize = 5;
    bool enabled = true;

    // The enabled camera of an active object tagged "MainCamera", else the first enabled one.
    static Camera* main();

    float aspect() const;
    CameraView view() const;
    // Screen points in pixels with the origin bottom-left and y up; z keeps the distance from
    // the camera (world z = camera z + screen z).
    Vector3 WorldToScreenPoint(Vector3 _world) const;
    Vector3 ScreenToWorldPoint(Vector3 _screen) const;

private:
    static std::vector<Camera*>& All();
};

} // namespace engine
