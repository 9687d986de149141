#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/render/DrawList.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class SdlDrawer;

// An offscreen surface drawn by SDL's software renderer: needs no display, so screenshots and
// pixel checks work headless.
class SoftwareCanvas {
public:
    SoftwareCanvas(int _width, int _height);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    bool ok() const { return mRenderer != nullptr; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    void Draw(const std::vector<const DrawItem*>& _items, Color _background);
    // Sorts and draws a whole list.
    void Draw(const DrawList& _list);
    bool SavePng(const std::string& _path) const;
    // Out of range reads as clear.
    Color PixelAt(int _x, int _y) const;
    // The ARGB8888 pixels of the latest frame (null when the canvas could not be made).
    const SDL_Surface* surface() const { return mSurface; }

private:
    int mWidth = 0, mHeight = 0;
    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::unique_ptr<SdlDrawer> mDrawer;
};

} // namespace engine
