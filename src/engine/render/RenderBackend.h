#pragma once
#include <functional>
#include <string>
#include <vector>
#include "engine/render/DrawList.h"

union SDL_Event;

namespace engine {

// The one seam between the engine and a screen: a window (sdl/) or nothing (headless/).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool Init(int _width, int _height) = 0;
    // Hands every pending window event to _handler; returns false once the user closed the window.
    virtual bool PumpEvents(const std::function<void(const SDL_Event&)>& _handler) = 0;
    // Draws one frame of sorted items.
    virtual void Present(const std::vector<const DrawItem*>& _items, Color _background) = 0;
    // Renders the items offscreen with the software renderer and saves a PNG.
    virtual bool Screenshot(const std::vector<const DrawItem*>& _items, Color _background,
                            const std::string& _path) = 0;
    virtual void Shutdown() = 0;
    virtual bool headless() const = 0;
};

} // namespace engine
