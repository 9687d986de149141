#pragma once
#include <memory>
#include "engine/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlDrawer;
class SoftwareCanvas;

// A resizable window with SDL_Renderer. Where the renderer SDL gives is its software one (no graphics card), the
// frame is drawn by the game's own software renderer and shown as one picture. The game is landscape: a window made
// portrait keeps a landscape view with bars above and below (SDL's logical size also maps the mouse into it).
class SdlBackend : public RenderBackend {
public:
    SdlBackend();
    ~SdlBackend() override;
    bool Init(int _width, int _height) override;
    bool PumpEvents(const std::function<void(const SDL_Event&)>& _handler) override;
    void Present(const std::vector<const DrawItem*>& _items, Color _background) override;
    bool Screenshot(const std::vector<const DrawItem*>& _items, Color _background, const std::string& _path) override;
    void Shutdown() override;
    bool headless() const override { return false; }

private:
    void UpdateLayout();

    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::unique_ptr<SdlDrawer> mDrawer;
    // the software path: the frame drawn offscreen and the texture it is shown through
    bool mSoftware = false;
    std::unique_ptr<SoftwareCanvas> mFrameCanvas;
    SDL_Texture* mFrameTexture = nullptr;
    std::unique_ptr<SoftwareCanvas> mShotCanvas;
    bool mOpen = false;
};

// Offscreen screenshots shared by both backends: keeps one canvas of the current screen size.
bool SaveSoftwareScreenshot(std::unique_ptr<SoftwareCanvas>& _canvas, const std::vector<const DrawItem*>& _items,
                            Color _background, const std::string& _path);

} // namespace engine
