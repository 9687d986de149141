#pragma once
#include <functional>
#include <string>

union SDL_Event;

namespace engine {

class RenderBackend;

// The screen of the game: opens the window (or the headless stand-in) and shows each frame's
// draw list. Call order per frame: PumpEvents, Application::RunFrame, Present.
class Display {
public:
    // A window of _width x _height titled "Merge Realm", or no window when _headless. A window
    // that cannot open falls back to headless with an error line.
    static bool Init(bool _headless, int _width = 1280, int _height = 720);
    // Every window event goes here (the input module turns them into touches and the back key).
    static void SetEventHandler(std::function<void(const SDL_Event&)> _handler);
    // Delivers pending events; false once the user closed the window.
    static bool PumpEvents();
    // Sorts the draw list by layer, sortingOrder and insertion, draws it and clears it.
    static void Present();
    // The current draw list (or the last presented one when it is empty) rendered offscreen by
    // the software renderer and saved as a PNG. Works without Init.
    static bool Screenshot(const std::string& _path);
    static void Shutdown();
    static bool initialized();
    static bool headless();
    static RenderBackend* backend();
};

} // namespace engine
