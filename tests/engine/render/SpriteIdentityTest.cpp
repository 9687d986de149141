#include <cstdint>
#include <memory>
#include <new>
#include <vector>
#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include "SurfacePixels.h"
#include "engine/render/DrawList.h"
#include "engine/render/sdl/SdlDrawer.h"

using namespace engine;

namespace {

struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlDrawer> drawer;
    Target() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer) drawer = std::make_unique<SdlDrawer>(renderer, surface);
    }
    ~Target() {
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    std::vector<uint32_t> Draw(const SpritePtr& _sprite) {
        DrawItem d;
        d.sprite = _sprite;
        // scaled and off the pixel grid: a kept copy, not the sprite's own rows
        d.corners[0] = {10.3f, 10.3f};
        d.corners[1] = {40.3f, 10.3f};
        d.corners[2] = {40.3f, 40.3f};
        d.corners[3] = {10.3f, 40.3f};
        drawer->Draw({&d}, Color::black());
        return SurfacePixels(surface);
    }
};

void Fill(Sprite& _sp, uint8_t _r, uint8_t _g) {
    _sp.width = _sp.height = 20;
    _sp.pixels.assign(20 * 20 * 4, 255);
    for (size_t i = 0; i < _sp.pixels.size(); i += 4) {
        _sp.pixels[i] = _r;
        _sp.pixels[i + 1] = _g;
        _sp.pixels[i + 2] = 0;
    }
}

} // namespace

// A sprite made where a freed one lived, with the same size and version, shows its own pixels and not the copy kept
// of the old one; both through an owning pointer and through a world quad's pointer that counts no owner.
TEST(SpriteIdentity, NewSpriteAtAFreedAddressIsBakedAfresh) {
    for (const bool owning : {true, false}) {
        SCOPED_TRACE(owning ? "owning pointer" : "pointer without an owner count");
        alignas(Sprite) unsigned char place[sizeof(Sprite)];
        const auto make = [&](uint8_t _r, uint8_t _g) {
            auto* sp = new (place) Sprite();
            Fill(*sp, _r, _g);
            return std::shared_ptr<const Sprite>(sp, [](const Sprite* _s) { _s->~Sprite(); });
        };
        const auto view = [&](const SpritePtr& _sp) { return owning ? _sp : SpritePtr(SpritePtr(), _sp.get()); };
        Target t;
        ASSERT_TRUE(t.drawer);
        SpritePtr red = make(255, 0);
        const std::vector<uint32_t> redShot = t.Draw(view(red));
        red.reset();
        SpritePtr green = make(0, 255);
        ASSERT_EQ(static_cast<const void*>(green.get()), static_cast<const void*>(place));
        const std::vector<uint32_t> greenShot = t.Draw(view(green));
        Target fresh;
        EXPECT_EQ(greenShot, fresh.Draw(view(green)));
        EXPECT_NE(greenShot, redShot);
        EXPECT_EQ(greenShot[25 * 64 + 25], 0xff00ff00u);
    }
}
