#pragma once
#include <memory>
#include "engine/render/RenderBackend.h"

namespace engine {

class SoftwareCanvas;

// No window: frames draw nothing; a screenshot renders offscreen with the software renderer.
class HeadlessBackend : public RenderBackend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;
    bool Init(int _width, int _height) override;
    bool PumpEvents(const std::function<void(const SDL_Event&)>&) override { return true; }
    void Present(const std::vector<const DrawItem*>&, Color) override {}
    bool Screenshot(const std::vector<const DrawItem*>& _items, Color _background, const std::string& _path) override;
    void Shutdown() override;
    bool headless() const override { return true; }

private:
    std::unique_ptr<SoftwareCanvas> mShotCanvas;
};

} // namespace engine
