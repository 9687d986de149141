/*
 * Converts between world units and screen pixels, and picks the camera whose view is used. Camera
 * objects register themselves in a shared list on construction, and Camera::main searches it.
 * Camera::view then copies position, size and screen dimensions into a plain CameraView that does
 * the arithmetic. The camera's own point conversions go through such a view and flip y, because
 * view pixels count down from the top and screen points up from the bottom.
 */
#include "engine/render/Camera.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/render/Fonts.h"
#include "engine/render/RenderSystems.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
float SafeSize(float _size) {
    // Written as !(_size > 0) so that NaN is caught along with zero and negatives. The error is
    // logged once per run, since this can be reached many times a frame.
    if (!(_size > 0) || !std::isfinite(_size)) {
        static bool logged = false;
        if (!logged) Log::Error("[Error] Camera: orthographicSize must be positive, using 5");
        logged = true;
        return 5;
    }
    return _size;
}
} // namespace

float CameraView::pixelsPerUnit() const {
    // Asked for every sprite of a frame, nearly always of the same view.
    static int lastHeight = 0;
    // One cached result shared by all views. Only valid sizes are stored, so lastSize > 0 also
    // tells that the cache has been filled.
    static float lastSize = 0, lastPpu = 0;
    if (height == lastHeight && orthographicSize == lastSize && lastSize > 0) return lastPpu;
    // With height 720 and size 5 this is 720 / 10 = 72 pixels per unit. A height of 0 counts as 1,
    // so PixelToWorld never divides by zero.
    const float ppu = std::max(height, 1) / (2 * SafeSize(orthographicSize));
    if (orthographicSize > 0 && std::isfinite(orthographicSize)) {
        lastHeight = height;
        lastSize = orthographicSize;
        lastPpu = ppu;
    }
    return ppu;
}

Vector2 CameraView::WorldToPixel(Vector2 _world) const { return WorldToPixel(_world, pixelsPerUnit()); }

Vector2 CameraView::PixelToWorld(Vector2 _pixel) const {
    float ppu = pixelsPerUnit();
    // The inverse of WorldToPixel: in a 1280x720 view of size 5 centred on the origin, pixel (712,
    // 216) gives (72 / 72, 144 / 72) = (1, 2).
    return {(_pixel.x - width * 0.5f) / ppu + center.x, (height * 0.5f - _pixel.y) / ppu + center.y};
}

CameraView CameraView::Main() {
    if (Camera* cam = Camera::main()) return cam->view();
    CameraView v;
    v.width = Screen::width;
    v.height = Screen::height;
    return v;
}

std::vector<Camera*>& Camera::All() {
    static std::vector<Camera*> all;
    return all;
}

Camera::Camera() {
    All().push_back(this);
    RenderSystems::Install();
}

Camera::Camera(const Camera& _other)
    : Cloneable<Camera, Component>(), orthographicSize(_other.orthographicSize), enabled(_other.enabled) {
    // A copy must register itself too, or main() would never find a cloned camera.
    All().push_back(this);
    RenderSystems::Install();
}

Camera::~Camera() {
    auto& all = All();
    // The list holds plain pointers, so a destroyed camera has to leave it here.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : All()) {
        GameObject* go = c->gameObject();
        if (!c->enabled || !go || !go->activeInHierarchy() || go->IsDestroying()) continue;
        // A tagged camera ends the search at once; an untagged one is only remembered, as a tagged
        // one may follow.
        if (go->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const { return static_cast<float>(std::max(Screen::width, 1)) / std::max(Screen::height, 1); }

CameraView Camera::view() const {
    CameraView v;
    if (gameObject()) {
        Vector3 p = gameObject()->transform()->position();
        v.center = {p.x, p.y};
    }
    v.orthographicSize = SafeSize(orthographicSize);
    v.width = Screen::width;
    v.height = Screen::height;
    return v;
}

Vector3 Camera::WorldToScreenPoint(Vector3 _world) const {
    CameraView v = view();
    Vector2 px = v.WorldToPixel({_world.x, _world.y});
    float camZ = gameObject() ? gameObject()->transform()->position().z : 0;
    // With the camera at z -10, a point at world z 0 gets screen z 10, and ScreenToWorldPoint
    // turns it back into 0.
    return {px.x, v.height - px.y, _world.z - camZ};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 _screen) const {
    CameraView v = view();
    Vector2 w = v.PixelToWorld({_screen.x, v.height - _screen.y});
    float camZ = gameObject() ? gameObject()->transform()->position().z : 0;
    return {w.x, w.y, camZ + _screen.z};
}

} // namespace engine
