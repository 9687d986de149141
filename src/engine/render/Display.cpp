/*
 * Owns the render backend and moves each frame's draw list through it. Present sorts and draws the
 * current list, then keeps it as the last frame, so a screenshot taken between frames still has
 * something to show. With a headless backend the drawing is skipped but the frame is kept all the
 * same. Screenshot also works with no backend, through a separate headless one made on demand.
 */
#include "engine/render/Display.h"
#include <memory>
#include "engine/render/Fonts.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/RenderSystems.h"
#include "engine/render/headless/HeadlessBackend.h"
#include "engine/render/sdl/SdlBackend.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
struct DisplayState {
    std::unique_ptr<RenderBackend> backend;
    std::unique_ptr<RenderBackend> shotOnly; // screenshots taken before Init
    std::function<void(const SDL_Event&)> handler;
    DrawList lastFrame; // with its sprites held: a screenshot may draw it later
    Color lastBackground;
};
DisplayState& State() {
    static DisplayState s;
    return s;
}
} // namespace

bool Display::Init(bool _headless, int _width, int _height) {
    auto& s = State();
    // The old backend is shut down before a new one is made, so Init can be called again to switch
    // modes.
    if (s.backend) s.backend->Shutdown();
    s.backend.reset();
    if (!_headless) {
        auto sdl = std::make_unique<SdlBackend>();
        if (sdl->Init(_width, _height))
            s.backend = std::move(sdl);
        else
            Log::Error("[Error] Display: no window could open, running headless");
    }
    if (!s.backend) {
        s.backend = std::make_unique<HeadlessBackend>();
        s.backend->Init(_width, _height);
    }
    RenderSystems::Install();
    // False only when a window was asked for and none could open; the display is usable even then,
    // running headless.
    return !s.backend->headless() || _headless;
}

void Display::SetEventHandler(std::function<void(const SDL_Event&)> _handler) { State().handler = std::move(_handler); }

bool Display::PumpEvents() {
    auto& s = State();
    // Without a backend this reports true, so a loop that runs until false keeps going.
    return s.backend ? s.backend->PumpEvents(s.handler) : true;
}

void Display::Present() {
    auto& s = State();
    DrawList& list = DrawList::Current();
    // The sorted list points into list's items, so drawing has to come before the swap and clear
    // below.
    if (s.backend && !s.backend->headless()) s.backend->Present(SortedDrawItems(list.items()), list.background);
    // Swap trades items and held sprites but not the background, which is therefore copied
    // separately.
    s.lastBackground = list.background;
    s.lastFrame.Swap(list);
    // After the swap this holds the frame before the one just shown; clearing it releases that
    // frame's sprites.
    list.Clear();
}

bool Display::Screenshot(const std::string& _path) {
    auto& s = State();
    DrawList& list = DrawList::Current();
    // Before Present the frame being built is used; right after it the list is empty and the last
    // frame serves.
    bool useCurrent = !list.items().empty();
    const std::vector<DrawItem>& items = useCurrent ? list.items() : s.lastFrame.items();
    Color bg = useCurrent ? list.background : s.lastBackground;
    RenderBackend* b = s.backend.get();
    if (!b) {
        // Made once, at the screen size of that moment, and reused until Shutdown.
        if (!s.shotOnly) {
            s.shotOnly = std::make_unique<HeadlessBackend>();
            s.shotOnly->Init(Screen::width, Screen::height);
        }
        b = s.shotOnly.get();
    }
    bool ok = b->Screenshot(SortedDrawItems(items), bg, _path);
    if (ok) Log::Info("Screenshot saved: " + _path);
    return ok;
}

void Display::Shutdown() {
    auto& s = State();
    if (s.backend) s.backend->Shutdown();
    s.backend.reset();
    if (s.shotOnly) s.shotOnly->Shutdown();
    s.shotOnly.reset();
    // Lets go of the sprites that the last frame kept alive.
    s.lastFrame.Clear();
}

bool Display::initialized() { return State().backend != nullptr; }
// No backend counts as headless, so this is also true before Init and after Shutdown.
bool Display::headless() { return !State().backend || State().backend->headless(); }
RenderBackend* Display::backend() { return State().backend.get(); }

} // namespace engine
