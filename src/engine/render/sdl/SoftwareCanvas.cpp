/*
 * Draws item lists into a 32-bit ARGB surface in memory, which can then be saved as a PNG or read
 * pixel by pixel. The constructor makes surface, renderer and drawer in that order and stops at
 * the first failure, leaving the later pointers null. Drawing, saving and reading each test the
 * pointer they need first.
 */
#include "engine/render/sdl/SoftwareCanvas.h"
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include "engine/render/DrawOrder.h"
#include "engine/render/sdl/SdlDrawer.h"
#include "engine/util/Log.h"

namespace engine {

SoftwareCanvas::SoftwareCanvas(int _width, int _height) {
    // One bad side replaces both: 9000x600 becomes 1280x720, not 8192x600.
    if (_width <= 0 || _height <= 0 || _width > 8192 || _height > 8192) {
        Log::Error("[Error] SoftwareCanvas: bad size " + std::to_string(_width) + "x" + std::to_string(_height) +
                   ", using 1280x720");
        _width = 1280;
        _height = 720;
    }
    mWidth = _width;
    mHeight = _height;
    mSurface = SDL_CreateRGBSurfaceWithFormat(0, mWidth, mHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!mSurface) {
        Log::Error(std::string("[Error] SoftwareCanvas: no surface: ") + SDL_GetError());
        return;
    }
    mRenderer = SDL_CreateSoftwareRenderer(mSurface);
    if (!mRenderer) {
        Log::Error(std::string("[Error] SoftwareCanvas: no software renderer: ") + SDL_GetError());
        return;
    }
    mDrawer = std::make_unique<SdlDrawer>(mRenderer, mSurface);
}

SoftwareCanvas::~SoftwareCanvas() {
    // Reset by hand because the member's own destructor would run only after the renderer, which
    // the drawer uses, was destroyed.
    mDrawer.reset();
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mSurface) SDL_FreeSurface(mSurface);
}

void SoftwareCanvas::Draw(const std::vector<const DrawItem*>& _items, Color _background) {
    if (!mDrawer) return;
    mDrawer->Draw(_items, _background);
    // SDL may queue render commands; presenting runs those still waiting, so the surface holds the
    // whole frame before it is read.
    SDL_RenderPresent(mRenderer);
}

void SoftwareCanvas::Draw(const DrawList& _list) {
    auto& list = const_cast<DrawList&>(_list);
    Draw(SortedDrawItems(list.items()), list.background);
}

bool SoftwareCanvas::SavePng(const std::string& _path) const {
    if (!mSurface) return false;
    if (IMG_SavePNG(mSurface, _path.c_str()) != 0) {
        Log::Error("[Error] Screenshot: cannot write " + _path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

Color SoftwareCanvas::PixelAt(int _x, int _y) const {
    if (!mSurface || _x < 0 || _y < 0 || _x >= mWidth || _y >= mHeight) return Color::clear();
    // The pitch counts bytes and may include padding, so pixel (3, 2) lies at 2 * pitch + 12
    // bytes.
    const auto* row = static_cast<const uint8_t*>(mSurface->pixels) + static_cast<size_t>(_y) * mSurface->pitch;
    Uint32 px = reinterpret_cast<const Uint32*>(row)[_x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(px, mSurface->format, &r, &g, &b, &a);
    return Color::FromBytes(r, g, b, a);
}

} // namespace engine
