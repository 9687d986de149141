/*
 * Opens the window and shows each frame in one of two ways, chosen once in Init: through SdlDrawer
 * on an accelerated renderer, or on a software canvas copied to the window through a texture.
 * UpdateLayout runs at the end of Init and on each resize, keeping the screen size, canvas and
 * texture in step. Screenshots use a canvas of their own, so they leave the frame's canvas alone.
 */
#include "engine/render/sdl/SdlBackend.h"
#include <algorithm>
#include <SDL2/SDL.h>
#include "engine/render/Fonts.h"
#include "engine/render/sdl/SdlDrawer.h"
#include "engine/render/sdl/SoftwareCanvas.h"
#include "engine/util/Log.h"

namespace engine {

bool SaveSoftwareScreenshot(std::unique_ptr<SoftwareCanvas>& _canvas, const std::vector<const DrawItem*>& _items,
                            Color _background, const std::string& _path) {
    if (_path.empty()) {
        Log::Error("[Error] Screenshot: no file name");
        return false;
    }
    // The caller's canvas is reused between shots and made anew only when the screen size has
    // changed.
    if (!_canvas || _canvas->width() != Screen::width || _canvas->height() != Screen::height)
        _canvas = std::make_unique<SoftwareCanvas>(Screen::width, Screen::height);
    if (!_canvas->ok()) return false;
    _canvas->Draw(_items, _background);
    return _canvas->SavePng(_path);
}

SdlBackend::SdlBackend() = default;
SdlBackend::~SdlBackend() { Shutdown(); }

bool SdlBackend::Init(int _width, int _height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("[Error] Display: SDL video failed: ") + SDL_GetError());
        return false;
    }
    mWindow = SDL_CreateWindow("Merge Realm", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _width, _height,
                               SDL_WINDOW_RESIZABLE);
    if (!mWindow) {
        Log::Error(std::string("[Error] Display: no window: ") + SDL_GetError());
        Shutdown();
        return false;
    }
    SDL_SetWindowMinimumSize(mWindow, 320, 180);
    mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer, take whatever SDL offers, which may be its software one.
    if (!mRenderer) mRenderer = SDL_CreateRenderer(mWindow, -1, 0);
    if (!mRenderer) {
        Log::Error(std::string("[Error] Display: no renderer: ") + SDL_GetError());
        Shutdown();
        return false;
    }
    SDL_RendererInfo info{};
    // If the query fails, the renderer counts as accelerated and gets a drawer.
    mSoftware = SDL_GetRendererInfo(mRenderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!mSoftware) mDrawer = std::make_unique<SdlDrawer>(mRenderer);
    mOpen = true;
    // This must follow the choice of mSoftware, which decides whether a frame canvas and texture
    // are made.
    UpdateLayout();
    return true;
}

// A 720x1280 window gets a logical size of 720x405 (720 * 720 / 1280). An output size of zero
// leaves the last layout as it was.
void SdlBackend::UpdateLayout() {
    if (!mRenderer) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(mRenderer, &w, &h);
    if (w <= 0 || h <= 0) return;
    // a portrait window still shows a 16:9 landscape view, letterboxed
    int lw = w, lh = h;
    if (w < h) lh = std::max(1, w * 720 / 1280);
    SDL_RenderSetLogicalSize(mRenderer, lw, lh);
    Screen::width = lw;
    Screen::height = lh;
    if (mSoftware && (!mFrameCanvas || mFrameCanvas->width() != lw || mFrameCanvas->height() != lh)) {
        if (mFrameTexture) SDL_DestroyTexture(mFrameTexture);
        mFrameCanvas = std::make_unique<SoftwareCanvas>(lw, lh);
        // Present copies the canvas's pixels in without conversion, so the canvas must match this
        // format as well as the size.
        mFrameTexture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, lw, lh);
        if (!mFrameTexture) Log::Error(std::string("[Error] Display: no frame texture: ") + SDL_GetError());
    }
}

// The layout is updated before the handler sees a resize, so the handler reads the new screen
// size. A quit does not stop the loop: the remaining events are still handled, then false is
// returned.
bool SdlBackend::PumpEvents(const std::function<void(const SDL_Event&)>& _handler) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (ev.type == SDL_QUIT) mOpen = false;
        if (ev.type == SDL_WINDOWEVENT &&
            (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESIZED))
            UpdateLayout();
        if (_handler) _handler(ev);
    }
    return mOpen;
}

void SdlBackend::Present(const std::vector<const DrawItem*>& _items, Color _background) {
    if (mSoftware) {
        if (!mFrameCanvas || !mFrameCanvas->ok() || !mFrameTexture) return;
        mFrameCanvas->Draw(_items, _background);
        const SDL_Surface* frame = mFrameCanvas->surface();
        SDL_UpdateTexture(mFrameTexture, nullptr, frame->pixels, frame->pitch);
        SDL_RenderClear(mRenderer);
        SDL_RenderCopy(mRenderer, mFrameTexture, nullptr, nullptr);
        SDL_RenderPresent(mRenderer);
        return;
    }
    if (!mDrawer) return;
    mDrawer->Draw(_items, _background);
    SDL_RenderPresent(mRenderer);
}

bool SdlBackend::Screenshot(const std::vector<const DrawItem*>& _items, Color _background, const std::string& _path) {
    return SaveSoftwareScreenshot(mShotCanvas, _items, _background, _path);
}

// The drawer and the frame texture go before the renderer, because destroying a renderer also
// frees its textures and they would then be freed twice.
void SdlBackend::Shutdown() {
    mShotCanvas.reset();
    mDrawer.reset();
    if (mFrameTexture) SDL_DestroyTexture(mFrameTexture);
    mFrameTexture = nullptr;
    mFrameCanvas.reset();
    mSoftware = false;
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mWindow) SDL_DestroyWindow(mWindow);
    // The pointers are still set here if anything was open, so a second call, such as the
    // destructor's, does not quit the subsystems again.
    if (mRenderer || mWindow) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    mRenderer = nullptr;
    mWindow = nullptr;
    mOpen = false;
}

} // namespace engine
