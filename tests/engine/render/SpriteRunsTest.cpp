#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <random>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include "SurfacePixels.h"
#include "engine/render/DrawList.h"
#include "engine/render/Painter.h"
#include "engine/render/sdl/SdlDrawer.h"
#include "engine/render/sdl/UprightBake.h"

using namespace engine;

namespace {

// A software surface drawn by a drawer that lays sprite quads as runs of one colour, or pixel by pixel.
struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlDrawer> drawer;
    Target(int _w, int _h, bool _runs) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, _w, _h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer) drawer = std::make_unique<SdlDrawer>(renderer, surface, _runs);
    }
    ~Target() {
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    std::vector<uint32_t> Pixels() const { return SurfacePixels(surface); }
};

DrawItem Quad(const SpritePtr& _sprite, float _x, float _y, float _w, float _h) {
    DrawItem d;
    d.sprite = _sprite;
    d.corners[0] = {_x, _y};
    d.corners[1] = {_x + _w, _y};
    d.corners[2] = {_x + _w, _y + _h};
    d.corners[3] = {_x, _y + _h};
    return d;
}

// Pictures as the game paints them: a translucent disc with a ring, an opaque panel, and blocks of equal texels
// among noise (the mixed case: runs broken by every kind of neighbour).
std::vector<SpritePtr> Pictures() {
    std::vector<SpritePtr> out;
    Painter disc(100, 100);
    disc.FillCircle(50, 50, 49, Color(0.25f, 0.55f, 1, 0.18f));
    disc.OutlineEllipse(50, 50, 48, 48, 2, Color(0.25f, 0.55f, 1, 0.9f));
    out.push_back(disc.ToSprite("disc"));
    Painter panel(40, 30, Color(0.8f, 0.3f, 0.1f, 1));
    panel.FillRect(10, 8, 20, 14, Color(0.1f, 0.9f, 0.4f, 0.6f));
    out.push_back(panel.ToSprite("panel"));
    auto blocks = std::make_shared<Sprite>();
    blocks->name = "blocks";
    blocks->width = 23;
    blocks->height = 17;
    blocks->pixels.resize(static_cast<size_t>(23) * 17 * 4);
    std::mt19937 rng(5);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x) {
            uint8_t* p = &blocks->pixels[(static_cast<size_t>(y) * 23 + x) * 4];
            if ((x / 4 + y / 3) % 3 == 0) {
                const uint8_t fixed[4] = {200, 40, 90, static_cast<uint8_t>(x < 12 ? 255 : 130)};
                std::memcpy(p, fixed, 4);
            } else if ((x + y) % 5 == 0) {
                std::memset(p, 0, 4);
            } else {
                for (int k = 0; k < 4; ++k)
                    p[k] = static_cast<uint8_t>(rng());
            }
        }
    out.push_back(blocks);
    // One colour at every alpha (a ring faded out, as the range circles are painted): clear texels carrying other
    // colours, and here and there a texel one step off in one channel.
    auto tinge = std::make_shared<Sprite>();
    tinge->name = "one colour";
    tinge->width = 19;
    tinge->height = 14;
    tinge->pixels.resize(static_cast<size_t>(19) * 14 * 4);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 19; ++x) {
            uint8_t* p = &tinge->pixels[(static_cast<size_t>(y) * 19 + x) * 4];
            const uint8_t a = (x * 7 + y * 3) % 9 == 0 ? 0 : static_cast<uint8_t>(rng());
            const uint8_t c[4] = {64, 140, 255, a};
            std::memcpy(p, c, 4);
            if (a == 0) p[static_cast<size_t>(x % 3)] = static_cast<uint8_t>(rng());
            if ((x + y * 5) % 23 == 0) p[static_cast<size_t>(y % 3)] ^= 1;
        }
    out.push_back(tinge);
    return out;
}

// A sprite with clear bands of rows and columns (whose texels still carry colours), and an opaque block.
SpritePtr Sparse(int _w, int _h) {
    auto sparse = std::make_shared<Sprite>();
    sparse->name = "sparse";
    sparse->width = _w;
    sparse->height = _h;
    sparse->pixels.resize(static_cast<size_t>(_w) * _h * 4);
    std::mt19937 rng(7);
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x) {
            uint8_t* p = &sparse->pixels[(static_cast<size_t>(y) * _w + x) * 4];
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<uint8_t>(rng());
            // clear bands of rows (at the top and across the middle) and of columns, carrying colours all the same
            const bool clear = y < 3 || y == 9 || y == 10 || x < 4 || x >= _w - 2 || (x + 2 * y) % 11 == 0;
            const bool block = x >= 6 && x < 14 && y >= 12;
            p[3] = clear ? 0 : block ? 255 : static_cast<uint8_t>(rng() | 1);
            if (block) p[0] = 90, p[1] = 200, p[2] = 30;
        }
    return sparse;
}

} // namespace

// Every way a sprite quad is placed: magnified by odd factors, shrunk, at its own size, mirrored either way,
// tinted (tints whose products land near a rounding edge too), faded, clipped, partly or wholly off the
// surface, turned, over what was drawn before. Runs must give the very bytes of pixel-by-pixel drawing.
TEST(SpriteRuns, DrawTheSameBytesAsPixelByPixel) {
    const int W = 320, H = 200;
    Target runs(W, H, true), pixels(W, H, false);
    ASSERT_TRUE(runs.drawer && pixels.drawer);
    const auto pictures = Pictures();
    struct Case {
        const char* what;
        float x, y, w, h;
        bool flipU = false, flipV = false;
        Color color = Color::white();
        float clip[4] = {0, 0, 0, 0};
        float turn = 0; // radians about the quad's centre
    } cases[] = {
        {"magnified 7.3", 12.4f, 9.7f, 230, 180},
        {"magnified 3, on whole pixels", 20, 10, 120, 90},
        {"shrunk", 30.2f, 40.6f, 61, 37},
        {"own size", 50, 60, 0, 0},
        {"mirrored", 10.5f, 5.25f, 200, 150, true},
        {"upside down and mirrored", 40.1f, 20.9f, 150, 170, true, true},
        {"tinted", 5.6f, 8.1f, 260, 160, false, false, Color(0.5f, 0.75f, 0.2f, 1)},
        {"tinted near a rounding edge", 0.3f, 0.3f, 250, 190, false, false, Color(0.502f, 0.998f, 0.333f, 1)},
        {"faded", 22.2f, 11.1f, 240, 150, false, false, Color(1, 1, 1, 0.45f)},
        {"tinted and faded", 70.7f, 30.3f, 170, 140, false, false, Color(0.3f, 0.6f, 0.9f, 0.7f)},
        {"clipped", 3.3f, 4.4f, 300, 190, false, false, Color::white(), {40, 30, 150, 90}},
        {"over the top left corner", -90.6f, -60.2f, 250, 200},
        {"over the bottom right corner", 180.8f, 110.4f, 260, 230, true},
        {"wholly off the surface", W + 5.5f, 10, 100, 100},
        {"turned a little", 60.3f, 20.8f, 150, 120, false, false, Color::white(), {0, 0, 0, 0}, 0.21f},
        {"turned, mirrored, tinted, faded, over the edge",
         -30.6f,
         70.2f,
         170,
         160,
         true,
         false,
         Color(0.7f, 0.4f, 1, 0.8f),
         {0, 0, 0, 0},
         -1.9f},
        {"turned and clipped", 20.1f, 10.4f, 200, 150, false, true, Color::white(), {50, 20, 170, 120}, 0.7f},
        {"thin and turned across its box", 90.4f, 15.7f, 14, 170, false, false, Color::white(), {0, 0, 0, 0}, 0.83f},
        {"thin, turned nearly flat", 40.2f, 100.6f, 230, 9, true, false, Color::white(), {0, 0, 0, 0}, 3.1f},
        {"magnified, turned a hair", 10.7f, 6.1f, 280, 180, false, false, Color::white(), {0, 0, 0, 0}, 0.004f},
    };
    for (const SpritePtr& picture : pictures) {
        for (const Case& c : cases) {
            DrawItem backdrop = Quad(pictures[2], 0, 0, W, H); // noise under everything
            DrawItem item = Quad(picture, c.x, c.y, c.w > 0 ? c.w : picture->width, c.h > 0 ? c.h : picture->height);
            if (c.flipU) std::swap(item.uv[0], item.uv[1]), std::swap(item.uv[3], item.uv[2]);
            if (c.flipV) std::swap(item.uv[0], item.uv[3]), std::swap(item.uv[1], item.uv[2]);
            item.color = c.color;
            const Vector2 centre{c.x + (c.w > 0 ? c.w : picture->width) / 2,
                                 c.y + (c.h > 0 ? c.h : picture->height) / 2};
            for (Vector2& p : item.corners) {
                if (c.turn == 0) break;
                const Vector2 r = p - centre;
                p = centre + Vector2{r.x * std::cos(c.turn) - r.y * std::sin(c.turn),
                                     r.x * std::sin(c.turn) + r.y * std::cos(c.turn)};
            }
            std::memcpy(item.clip, c.clip, sizeof(item.clip));
            // the same quad again, moved by whole pixels: it shares the first one's pixels
            DrawItem again = item;
            for (Vector2& p : again.corners)
                p += Vector2{37, 23};
            const std::vector<const DrawItem*> frame = {&backdrop, &item, &again};
            runs.drawer->Draw(frame, Color(0.2f, 0.3f, 0.4f, 1));
            pixels.drawer->Draw(frame, Color(0.2f, 0.3f, 0.4f, 1));
            const auto want = pixels.Pixels(), got = runs.Pixels();
            size_t differing = 0, first = 0;
            for (size_t i = 0; i < want.size(); ++i)
                if (want[i] != got[i] && differing++ == 0) first = i;
            EXPECT_EQ(differing, 0u) << picture->name << ", " << c.what << ": first at (" << first % W << ", "
                                     << first / W << ") pixel by pixel " << std::hex << want[first] << " runs "
                                     << got[first];
        }
    }
}

// A quad kept from the last frame that now shows more of itself (it came onto the surface by whole pixels, so its
// key is the same) is worked out again for the part that shows, in both forms alike.
TEST(SpriteRuns, KeptQuadComingIntoSightMatches) {
    const int W = 200, H = 150;
    Target runs(W, H, true), pixels(W, H, false);
    ASSERT_TRUE(runs.drawer && pixels.drawer);
    const SpritePtr disc = Pictures()[0];
    for (int step = 0; step < 4; ++step) {
        DrawItem item = Quad(disc, -120.35f + step * 40, -30.6f + step * 10, 180.5f, 170.25f);
        runs.drawer->Draw({&item}, Color::black());
        pixels.drawer->Draw({&item}, Color::black());
        EXPECT_EQ(runs.Pixels(), pixels.Pixels()) << "step " << step;
    }
}

// A frame as the test battle draws it: many magnified translucent discs and bars overlapping (laid row by row all
// together), some sharing a key, under different clips, with a quad of another kind between them (which lays the
// waiting ones first), and a quad whose key's kept pixels are worked out again while others still wait.
TEST(SpriteRuns, OverlappingRunQuadsMatchQuadByQuad) {
    const int W = 320, H = 200;
    Target runs(W, H, true), pixels(W, H, false);
    ASSERT_TRUE(runs.drawer && pixels.drawer);
    const auto pictures = Pictures();
    Painter bar(100, 100);
    bar.FillRect(0, 0, 100, 100, Color(1, 0.35f, 0.2f, 0.35f));
    const SpritePtr barSprite = bar.ToSprite("bar");
    std::vector<DrawItem> items;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> at(-80, 300), size(210, 450), frac(0, 1); // twice the sprite or more: runs
    for (int i = 0; i < 40; ++i) {
        const bool isBar = i % 5 == 4;
        const float s = size(rng);
        DrawItem d = Quad(isBar ? barSprite : pictures[0], at(rng), at(rng) * 0.6f, s, isBar ? s * 0.2f : s);
        if (i % 7 == 3) d.color = Color(1, 1, 1, 0.6f);
        const float clip[4] = {30.5f, 20, 200, 120};
        if (i % 11 == 5) std::memcpy(d.clip, clip, sizeof(d.clip));
        items.push_back(d);
        if (i % 6 == 2) {
            // the same quad moved by whole pixels: one key
            DrawItem again = d;
            for (Vector2& p : again.corners)
                p += Vector2{static_cast<float>(static_cast<int>(frac(rng) * 40) - 20), 9};
            items.push_back(again);
        }
        if (i == 20) items.push_back(Quad(pictures[1], 100.5f, 70, 40, 30)); // at its own size: laid as pixels
    }
    std::vector<const DrawItem*> frame;
    for (const DrawItem& d : items)
        frame.push_back(&d);
    // its right edge on the surface, then the same key with only its left edge on it: the kept pixels are worked
    // out again for a part the first one does not show
    DrawItem right = Quad(pictures[0], -250.25f, 40.5f, 300, 300);
    DrawItem left = right;
    for (Vector2& p : left.corners)
        p += Vector2{480, -30};
    const std::vector<const DrawItem*> edges = {&right, &left};
    const std::vector<const DrawItem*>* frames[] = {&frame, &edges, &frame}; // the last from kept pixels
    for (const auto* f : frames) {
        runs.drawer->Draw(*f, Color(0.2f, 0.3f, 0.4f, 1));
        pixels.drawer->Draw(*f, Color(0.2f, 0.3f, 0.4f, 1));
        EXPECT_EQ(runs.Pixels(), pixels.Pixels()) << f->size() << " quads";
    }
}

// A sprite at its own size between texel rows is kept from frame to frame. Moved by whole pixels, or by less than
// its key tells apart, it must still show what a drawer seeing it for the first time works out (in either form).
TEST(SpriteRuns, KeptOwnSizeQuadBetweenTexelRowsMatchesAFreshDrawing) {
    const int W = 120, H = 90;
    // 64 texels wide, so each column falls on a texel centre exactly
    Painter striped(64, 24, Color(0.9f, 0.6f, 0.2f, 1));
    striped.GradientRect(0, 0, 64, 24, 0, Color(0.1f, 0.2f, 0.9f, 1), Color(0.9f, 0.8f, 0.1f, 0.5f));
    striped.FillRect(20, 5, 9, 7, Color(0, 0, 0, 0));
    const SpritePtr picture = striped.ToSprite("striped");
    const struct {
        float x, y;
    } steps[] = {{10, 20.3f}, {10, 20.3f}, {10, 20.31f}, {31, 5.31f}, {31.02f, 5.31f}, {-7, 60.6f}, {-7, 60.6f}};
    for (bool runs : {true, false}) {
        Target warm(W, H, runs);
        ASSERT_TRUE(warm.drawer);
        for (const auto& s : steps) {
            DrawItem item =
                Quad(picture, s.x, s.y, static_cast<float>(picture->width), static_cast<float>(picture->height));
            Target fresh(W, H, runs);
            ASSERT_TRUE(fresh.drawer);
            warm.drawer->Draw({&item}, Color(0.2f, 0.3f, 0.4f, 1));
            fresh.drawer->Draw({&item}, Color(0.2f, 0.3f, 0.4f, 1));
            EXPECT_EQ(warm.Pixels(), fresh.Pixels())
                << picture->name << " at " << s.x << ", " << s.y << (runs ? " (runs)" : " (pixel by pixel)");
        }
    }
}

// A first quad hiding the whole surface leaves the clear undone; one that lets any of it show (a clear texel, a
// fade, a column not covered, a clip) must not. Each frame clears to another colour, so a clear left out shows the
// last. Quads of full alpha are copied, not blended: the bytes must still be those blending gives.
TEST(SpriteRuns, ClearLeftOutOnlyUnderAWholeOpaqueQuad) {
    const int W = 60, H = 40;
    Target warm(W, H, true);
    ASSERT_TRUE(warm.drawer);
    Painter solid(W, H + 3, Color(0.7f, 0.2f, 0.5f, 1));
    solid.FillRect(10, 10, 20, 15, Color(0.1f, 0.8f, 0.3f, 1));
    const SpritePtr opaque = solid.ToSprite("solid");
    auto holed = std::make_shared<Sprite>(*opaque);
    holed->name = "holed";
    std::memset(&holed->pixels[(static_cast<size_t>(20) * W + 30) * 4], 0, 4);
    const struct {
        const char* what;
        SpritePtr sprite;
        float x, alpha;
        float clip[4] = {0, 0, 0, 0};
    } cases[] = {
        {"hiding all", opaque, 0, 1},
        {"a clear texel", holed, 0, 1},
        {"faded", opaque, 0, 0.9f},
        {"a column left", opaque, 1, 1},
        {"clipped", opaque, 0, 1, {5.5f, 4, 30, 20}},
        {"hiding all again", opaque, 0, 1},
    };
    int frame = 0;
    for (const auto& c : cases) {
        DrawItem item = Quad(c.sprite, c.x, -1.3f, W, H + 3); // rows between texel rows, all inside the border
        item.color = Color(1, 1, 1, c.alpha);
        std::memcpy(item.clip, c.clip, sizeof(item.clip));
        for (int again = 0; again < 2; ++again, ++frame) {
            const Color background(0.1f * (frame % 7), 0.3f, 1 - 0.1f * (frame % 5), 1);
            Target fresh(W, H, false);
            ASSERT_TRUE(fresh.drawer);
            warm.drawer->Draw({&item}, background);
            fresh.drawer->Draw({&item}, background);
            EXPECT_EQ(warm.Pixels(), fresh.Pixels()) << c.what << ", frame " << frame;
        }
    }
}

// What a row is made of is kept from quad to quad and frame to frame for the same sprite, tint and columns. Quads
// moving by parts of a pixel (new keys, columns as before), the same columns under another tint, another sprite of
// the same size, and a sprite whose pixels change must each still show what pixel-by-pixel drawing shows.
TEST(SpriteRuns, RowPlansKeptAcrossFramesMatch) {
    const int W = 260, H = 180;
    Target runs(W, H, true), pixels(W, H, false);
    ASSERT_TRUE(runs.drawer && pixels.drawer);
    const auto pictures = Pictures();
    auto changing = std::make_shared<Sprite>(*pictures[2]);
    changing->name = "changing";
    auto other = std::make_shared<Sprite>(*pictures[2]);
    other->name = "other";
    std::reverse(other->pixels.begin(), other->pixels.end());
    const Color tints[] = {Color::white(), Color(0.5f, 0.75f, 0.2f, 1), Color(1, 1, 1, 0.6f)};
    for (int frame = 0; frame < 12; ++frame) {
        if (frame == 8) {
            // painted over in place: the same address, a new version
            for (size_t i = 0; i < changing->pixels.size(); i += 12)
                changing->pixels[i] = static_cast<uint8_t>(changing->pixels[i] + 101);
            ++changing->version;
        }
        std::vector<DrawItem> items;
        const float dx = (frame % 4) * 0.375f, dy = (frame % 3) * 0.3f;
        for (int t = 0; t < 3; ++t) {
            // magnified (runs), and at one and a half times (pixels)
            items.push_back(Quad(pictures[0], 5.2f + dx + t * 60, 3.1f + dy, 180, 160));
            items.push_back(
                Quad(t == 2 ? SpritePtr(other) : SpritePtr(changing), 20.1f + dx + t * 70, 90.6f + dy, 34.5f, 25.5f));
            items[items.size() - 2].color = tints[t];
            items.back().color = tints[(t + frame) % 3];
        }
        std::vector<const DrawItem*> list;
        for (const DrawItem& d : items)
            list.push_back(&d);
        runs.drawer->Draw(list, Color(0.2f, 0.3f, 0.4f, 1));
        pixels.drawer->Draw(list, Color(0.2f, 0.3f, 0.4f, 1));
        EXPECT_EQ(runs.Pixels(), pixels.Pixels()) << "frame " << frame;
    }
}

// A sprite made where a freed one lived, with the same size and version, shows its own pixels and not the copy kept
// of the old one; both through an owning pointer and through a world quad's pointer that counts no owner.
TEST(SpriteRuns, NewSpriteAtAFreedAddressIsBakedAfresh) {
    for (const bool owning : {true, false}) {
        SCOPED_TRACE(owning ? "owning pointer" : "pointer without an owner count");
        alignas(Sprite) unsigned char place[sizeof(Sprite)];
        const auto make = [&](uint8_t _r, uint8_t _g) {
            auto* sp = new (place) Sprite();
            sp->width = sp->height = 20;
            sp->pixels.assign(20 * 20 * 4, 255);
            for (size_t i = 0; i < sp->pixels.size(); i += 4) {
                sp->pixels[i] = _r;
                sp->pixels[i + 1] = _g;
                sp->pixels[i + 2] = 0;
            }
            return std::shared_ptr<const Sprite>(sp, [](const Sprite* _s) { _s->~Sprite(); });
        };
        // scaled and off the pixel grid: a kept copy, not the sprite's own rows
        const auto shot = [&](Target& _t, const SpritePtr& _sp) {
            const DrawItem d = Quad(owning ? _sp : SpritePtr(SpritePtr(), _sp.get()), 10.3f, 10.3f, 30, 30);
            _t.drawer->Draw({&d}, Color::black());
            return _t.Pixels();
        };
        Target t(64, 64, true), fresh(64, 64, true);
        ASSERT_TRUE(t.drawer && fresh.drawer);
        SpritePtr red = make(255, 0);
        const std::vector<uint32_t> redShot = shot(t, red);
        red.reset();
        SpritePtr green = make(0, 255);
        ASSERT_EQ(static_cast<const void*>(green.get()), static_cast<const void*>(place));
        const std::vector<uint32_t> greenShot = shot(t, green);
        EXPECT_EQ(greenShot, shot(fresh, green));
        EXPECT_NE(greenShot, redShot);
        EXPECT_EQ(greenShot[25 * 64 + 25], 0xff00ff00u);
    }
}

// Quads under twice their sprite's size are baked as rows of pixels from the plans of their column layouts. Texels
// of no alpha sample to clear pixels whatever colour they carry, so rows and columns among them come out clear and
// are seen as such; the rest must be what pixel-by-pixel drawing gives, at every scale, phase and tint.
TEST(SpriteRuns, PixelRowsAmongClearTexelsMatch) {
    const int W = 160, H = 120, SW = 26, SH = 21;
    const SpritePtr sparse = Sparse(SW, SH);
    const struct {
        float scale;
        Color color;
    } cases[] = {{1.3f, Color::white()},
                 {1.75f, Color(0.5f, 0.75f, 0.2f, 1)},
                 {1.0f, Color::white()},
                 {0.7f, Color(1, 1, 1, 0.6f)},
                 {1.9f, Color(0.9f, 0.4f, 1, 0.8f)}};
    Target runs(W, H, true), pixels(W, H, false);
    ASSERT_TRUE(runs.drawer && pixels.drawer);
    for (const auto& c : cases) {
        // moved by parts of a pixel each frame: a new key, and columns falling anew
        for (int frame = 0; frame < 6; ++frame) {
            DrawItem item = Quad(sparse, 7.1f + frame * 0.3f, 5.6f + frame * 0.45f, SW * c.scale, SH * c.scale * 1.1f);
            item.color = c.color;
            DrawItem again = item;
            for (Vector2& p : again.corners)
                p += Vector2{70.5f, 40.25f};
            runs.drawer->Draw({&item, &again}, Color(0.2f, 0.3f, 0.4f, 1));
            pixels.drawer->Draw({&item, &again}, Color(0.2f, 0.3f, 0.4f, 1));
            EXPECT_EQ(runs.Pixels(), pixels.Pixels()) << "scale " << c.scale << ", frame " << frame;
        }
    }
}

// The pixel form makes a row's parts over its lit columns alone, the runs form over all of them. Plans that one form
// made must give the other form what plans of its own give: the same segments, and the same bytes and seen columns.
TEST(SpriteRuns, RowPlansMadeByOneFormServeTheOther) {
    const int SW = 26, SH = 21;
    const SpritePtr sparse = Sparse(SW, SH);
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const float scale : {0.8f, 1.3f, 1.9f, 2.5f})
        for (const SDL_Color col : {SDL_Color{255, 255, 255, 255}, SDL_Color{230, 120, 60, 255}}) {
            const float x = 3.3f, y = 2.6f, w = SW * scale, h = SH * scale;
            const Vector2 c[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
            const int bx0 = 3, by0 = 2;
            const int bw = static_cast<int>(std::ceil(x + w)) - bx0, bh = static_cast<int>(std::ceil(y + h)) - by0;
            std::vector<upright::Axis> cols, rows;
            ASSERT_TRUE(upright::UprightAxes(*sparse, c, uv, bx0, by0, bw, bh, w * h, 0, bh, true, cols, rows));
            const upright::Window win{0, 0, bw, bh};
            const auto pixelsOf = [&](UprightPlans& _plans) {
                SdlDrawer::PixelBytes out(static_cast<size_t>(bw) * bh * 4);
                std::vector<int32_t> seen;
                upright::BakeRows(sparse, win, col, cols, rows, _plans, out, seen);
                std::vector<int32_t> bytes(out.begin(), out.end());
                bytes.insert(bytes.end(), seen.begin(), seen.end());
                return bytes;
            };
            const auto runsOf = [&](UprightPlans& _plans) {
                SdlDrawer::Runs out;
                upright::BakeRows(sparse, win, col, cols, rows, _plans, out);
                std::vector<int64_t> flat(out.rowFirst.begin(), out.rowFirst.end());
                for (const SdlDrawer::Segment& g : out.segments)
                    flat.insert(flat.end(), {g.x, g.n, g.value, g.constant});
                flat.insert(flat.end(), out.pixels.begin(), out.pixels.end());
                return flat;
            };
            UprightPlans ownPixels, ownRuns, pixelsFirst, runsFirst;
            pixelsOf(pixelsFirst);
            runsOf(runsFirst);
            EXPECT_EQ(runsOf(pixelsFirst), runsOf(ownRuns)) << "scale " << scale << ", tint " << int(col.g);
            EXPECT_EQ(pixelsOf(runsFirst), pixelsOf(ownPixels)) << "scale " << scale << ", tint " << int(col.g);
        }
}
