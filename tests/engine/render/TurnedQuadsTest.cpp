#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include "SurfacePixels.h"
#include "engine/render/DrawList.h"
#include "engine/render/sdl/SdlDrawer.h"
#include "engine/render/sdl/SurfaceBlend.h"

using namespace engine;

namespace {

constexpr int kW = 160, kH = 120;
const Color kBack(0.15f, 0.35f, 0.3f, 1);

// The frame's pixels as a fresh software drawer lays them: the fast form, or every pixel worked out on its own.
std::vector<uint32_t> Drawn(const std::vector<const DrawItem*>& _frame, bool _fast) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return {};
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<uint32_t> out;
    if (renderer) {
        SdlDrawer(renderer, surface, _fast).Draw(_frame, kBack);
        out = SurfacePixels(surface);
        SDL_DestroyRenderer(renderer);
    }
    SDL_FreeSurface(surface);
    return out;
}

// Texels [x0, x1] x [y0, y1] of a sprite.
struct Box {
    int x0, x1, y0, y1;
};

// A sprite clear but for its boxes: noise with soft and clear texels among them (no box: a wholly clear sprite).
SpritePtr Shaped(const char* _name, int _w, int _h, const std::vector<Box>& _boxes, unsigned _seed) {
    auto sp = std::make_shared<Sprite>();
    sp->name = _name;
    sp->width = _w;
    sp->height = _h;
    sp->pixels.assign(static_cast<size_t>(_w) * _h * 4, 0);
    std::mt19937 rng(_seed);
    for (const Box& b : _boxes) {
        for (int y = b.y0; y <= b.y1; ++y)
            for (int x = b.x0; x <= b.x1; ++x) {
                uint8_t* p = &sp->pixels[(static_cast<size_t>(y) * _w + x) * 4];
                for (int k = 0; k < 3; ++k)
                    p[k] = static_cast<uint8_t>(rng());
                const unsigned pick = rng() % 6;
                p[3] = pick == 0 ? 0 : pick == 1 ? static_cast<uint8_t>(1 + rng() % 254) : 255;
            }
    }
    // the boxes' corners are never clear, so they reach exactly as far as they say
    for (const Box& b : _boxes)
        for (int y : {b.y0, b.y1})
            for (int x : {b.x0, b.x1})
                sp->pixels[(static_cast<size_t>(y) * _w + x) * 4 + 3] = 200;
    return sp;
}

// A sprite clear but for texels [x0, x1] x [y0, y1] (an empty box: a wholly clear sprite).
SpritePtr Limb(const char* _name, int _w, int _h, int _x0, int _x1, int _y0, int _y1, unsigned _seed) {
    if (_x0 > _x1 || _y0 > _y1) return Shaped(_name, _w, _h, {}, _seed);
    return Shaped(_name, _w, _h, {{_x0, _x1, _y0, _y1}}, _seed);
}

// Sprites whose seen texels lie anywhere: touching an edge, one texel in, a single texel, none; and limbs whose
// outline is far from a box (a wide end, parts with clear rows between, a staircase of more parts than bands).
std::vector<SpritePtr> Limbs() {
    std::vector<Box> stairs;
    for (int i = 0; i < 8; ++i)
        stairs.push_back({4 + 5 * i, 9 + 5 * i, 3 + 6 * i, 7 + 6 * i});
    return {
        Limb("strip in a clear canvas", 54, 54, 22, 30, 2, 46, 1),
        Limb("seen up to the edges", 20, 31, 0, 19, 0, 30, 2),
        Limb("one texel in from each edge", 24, 24, 1, 22, 1, 22, 3),
        Limb("two texels in", 24, 24, 2, 21, 2, 21, 4),
        Limb("a single texel", 17, 13, 9, 9, 4, 4, 5),
        Limb("a single column touching the right edge", 16, 40, 15, 15, 3, 30, 6),
        Limb("wholly clear", 30, 30, 1, 0, 1, 0, 7),
        Limb("one texel wide", 1, 30, 0, 0, 2, 27, 8),
        Limb("two texels wide", 2, 30, 0, 1, 3, 26, 9),
        Shaped("a bone with a wide end", 54, 54, {{20, 33, 4, 18}, {25, 28, 19, 46}}, 10),
        Shaped("two parts with clear rows between", 54, 54, {{8, 19, 3, 12}, {31, 44, 29, 47}}, 11),
        Shaped("a staircase", 54, 54, stairs, 12),
        Shaped("an L along two edges", 20, 30, {{0, 4, 0, 29}, {0, 19, 26, 29}}, 13),
    };
}

struct Case {
    const char* what;
    float cx, cy, w, h, turn; // centre, size, radians
    Vector2 uv[4];
    Color color = Color::white();
    float clip[4] = {0, 0, 0, 0};
};

// Every mapping of a sprite onto a turned quad: mirrored, a part of it, its axes swapped, skewed, over the
// surface's corners, tinted, clipped.
std::vector<Case> Placements() {
    const Vector2 plain[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Vector2 mirrored[4] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    const Vector2 flipped[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const Vector2 part[4] = {{0.25f, 0.125f}, {0.8125f, 0.125f}, {0.8125f, 0.75f}, {0.25f, 0.75f}};
    const Vector2 swapped[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // on a sprite 24 texels wide, the taps at u = 0 and 1 (and v) lie a hair inside texel centres 1 and 22, so the
    // border past those edges samples texels 2 and 21 a little
    const float a = 1.53f / 24, b = 22.47f / 24;
    const Vector2 pastCentre[4] = {{a, a}, {b, a}, {b, b}, {a, b}};
    const Vector2 skewed[4] = {{0.1f, 0}, {1, 0.2f}, {0.9f, 1}, {0, 0.8f}};
    const auto make = [](const char* _what, float _cx, float _cy, float _w, float _h, float _turn,
                         const Vector2(&_uv)[4]) {
        Case c{_what, _cx, _cy, _w, _h, _turn, {}};
        std::copy(_uv, _uv + 4, c.uv);
        return c;
    };
    std::vector<Case> cases = {
        make("turned a hair", 80.3f, 60.6f, 75, 75, 0.02f, plain),
        make("turned a thousandth", 79.6f, 60.2f, 90, 75, 0.0003f, plain),
        make("turned and magnified", 70.7f, 55.2f, 90.5f, 81, 0.21f, plain),
        make("turned and shrunk", 40.1f, 30.9f, 30.2f, 28, -0.7f, plain),
        make("turned steeply", 90.2f, 70.4f, 70, 100, 1.3f, plain),
        make("turned upside down", 60.5f, 50.5f, 66, 60, 2.9f, plain),
        make("mirrored", 82.6f, 58.1f, 74, 77, 0.45f, mirrored),
        make("upside down", 75.4f, 64.3f, 80, 70, -0.33f, flipped),
        make("a part of the sprite", 78.8f, 61.7f, 95, 85, 0.6f, part),
        make("a part from just past a texel centre", 80.2f, 60.7f, 85, 88, 0.4f, pastCentre),
        make("the same, turned a thousandth", 80.2f, 60.2f, 85, 88, 0.0003f, pastCentre),
        make("the same, a third of a pixel lower", 80.2f, 60.53f, 85, 88, 0.0003f, pastCentre),
        make("the same, two thirds of a pixel lower", 80.2f, 60.86f, 85, 88, 0.0003f, pastCentre),
        make("axes swapped", 80.1f, 60.2f, 72, 90, 0.25f, swapped),
        make("skewed mapping", 79.9f, 59.4f, 88, 76, -0.5f, skewed),
        make("over the top left corner", 8.3f, 10.6f, 70, 70, 0.8f, plain),
        make("over the bottom right corner", 150.2f, 112.7f, 64, 80, -1.1f, mirrored),
    };
    Case tinted = make("tinted and faded", 81.1f, 59.9f, 77, 73, 0.37f, plain);
    tinted.color = Color(0.6f, 0.85f, 0.3f, 0.7f);
    cases.push_back(tinted);
    Case clipped = make("clipped", 80.4f, 60.3f, 100, 90, -0.15f, part);
    const float clip[4] = {55.5f, 40, 50, 45};
    std::memcpy(clipped.clip, clip, sizeof(clip));
    cases.push_back(clipped);
    return cases;
}

// The quad of a placement.
DrawItem Placed(const SpritePtr& _sprite, const Case& _c) {
    DrawItem item;
    item.sprite = _sprite;
    item.color = _c.color;
    std::memcpy(item.clip, _c.clip, sizeof(item.clip));
    std::copy(_c.uv, _c.uv + 4, item.uv);
    const Vector2 half[4] = {
        {-_c.w / 2, -_c.h / 2}, {_c.w / 2, -_c.h / 2}, {_c.w / 2, _c.h / 2}, {-_c.w / 2, _c.h / 2}};
    for (int i = 0; i < 4; ++i)
        item.corners[i] = Vector2{_c.cx + half[i].x * std::cos(_c.turn) - half[i].y * std::sin(_c.turn),
                                  _c.cy + half[i].x * std::sin(_c.turn) + half[i].y * std::cos(_c.turn)};
    return item;
}

// Where two frames differ: none, or how many pixels and the first of them.
std::string Differences(const std::vector<uint32_t>& _want, const std::vector<uint32_t>& _got) {
    if (_want.size() != _got.size()) return "sizes differ";
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < _want.size(); ++i)
        if (_want[i] != _got[i] && differing++ == 0) first = i;
    if (differing == 0) return "";
    char out[160];
    std::snprintf(out, sizeof(out), "%zu pixels, the first at (%zu, %zu): pixel by pixel %08x, fast %08x", differing,
                  first % kW, first / kW, _want[first], _got[first]);
    return out;
}

const char* StepsName(BlendSteps _steps) { return _steps == BlendSteps::Plain ? " (plain)" : ""; }

} // namespace

// Turned quads (limbs and weapons as soldiers swing them) are worked out only where their edges reach and their
// sprite is not clear, a row 8 pixels at a time: the bytes must be those of every pixel worked out on its own, for
// sprites whose seen texels lie anywhere (touching an edge, one texel in, a single texel, none) and every mapping
// of the sprite onto the quad (mirrored, a part of it, its axes swapped, skewed).
TEST(TurnedQuads, DrawTheSameBytesAsPixelByPixel) {
    for (const SpritePtr& sprite : Limbs()) {
        for (const Case& c : Placements()) {
            const DrawItem item = Placed(sprite, c);
            const std::vector<const DrawItem*> frame = {&item};
            const auto want = Drawn(frame, false);
            ASSERT_EQ(want.size(), static_cast<size_t>(kW) * kH);
            // the rows' steps come in the blends' two forms
            for (BlendSteps steps : {BlendSteps::Plain, BlendSteps::Widest}) {
                UseBlendSteps(steps);
                EXPECT_EQ(Differences(want, Drawn(frame, true)), "")
                    << sprite->name << ", " << c.what << StepsName(steps);
            }
            UseBlendSteps(BlendSteps::Widest);
        }
    }
}

// A turned quad is baked into the buffer of a copy dropped before (here full of opaque pixels) or into its own
// copy's buffer when more of it comes into sight, and writes only what the blend reads of it: what those buffers
// held must never show.
TEST(TurnedQuads, BakedIntoBuffersOfEarlierPicturesDrawAsFresh) {
    auto opaque = std::make_shared<Sprite>();
    opaque->name = "opaque";
    opaque->width = opaque->height = 40;
    opaque->pixels.resize(static_cast<size_t>(40) * 40 * 4);
    std::mt19937 rng(11);
    for (size_t i = 0; i < opaque->pixels.size(); ++i)
        opaque->pixels[i] = i % 4 == 3 ? 255 : static_cast<uint8_t>(rng());
    // over the whole surface, at sizes that leave buffers of many lengths
    std::vector<DrawItem> covers;
    for (int k = 0; k < 3; ++k) {
        Case c{"cover", 80.5f + k, 60.25f, 190.0f - k * 20, 170.0f - k * 25, 0.3f + k * 0.2f, {}};
        const Vector2 plain[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        std::copy(plain, plain + 4, c.uv);
        covers.push_back(Placed(opaque, c));
    }
    std::vector<const DrawItem*> cover;
    for (const DrawItem& d : covers)
        cover.push_back(&d);
    // a worn drawer for each of the blends' two forms
    const BlendSteps forms[2] = {BlendSteps::Plain, BlendSteps::Widest};
    SDL_Surface* surfaces[2] = {};
    SDL_Renderer* renderers[2] = {};
    std::unique_ptr<SdlDrawer> worn[2];
    for (int f = 0; f < 2; ++f) {
        surfaces[f] = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surfaces[f], nullptr);
        renderers[f] = SDL_CreateSoftwareRenderer(surfaces[f]);
        ASSERT_NE(renderers[f], nullptr);
        worn[f] = std::make_unique<SdlDrawer>(renderers[f], surfaces[f], true);
    }
    for (const SpritePtr& sprite : Limbs()) {
        for (const Case& c : Placements()) {
            // first a strip of it, then all of it: its copy grows
            DrawItem strip = Placed(sprite, c), whole = strip;
            if (c.clip[2] <= 0) {
                const float part[4] = {c.cx - 6, 0, 9, kH};
                std::memcpy(strip.clip, part, sizeof(part));
            }
            const std::vector<const DrawItem*> frames[2] = {{&strip}, {&whole}};
            const std::vector<uint32_t> want[2] = {Drawn(frames[0], false), Drawn(frames[1], false)};
            for (int f = 0; f < 2; ++f) {
                UseBlendSteps(forms[f]);
                worn[f]->Draw(cover, kBack);
                // (copies not drawn for a while are dropped, their buffers kept for the next bakes)
                for (int i = 0; i < 3; ++i)
                    worn[f]->Draw({}, kBack);
                for (int k = 0; k < 2; ++k) {
                    worn[f]->Draw(frames[k], kBack);
                    EXPECT_EQ(Differences(want[k], SurfacePixels(surfaces[f])), "")
                        << sprite->name << ", " << c.what << (k == 0 ? ", a strip of it" : "") << StepsName(forms[f]);
                }
            }
        }
    }
    UseBlendSteps(BlendSteps::Widest);
    for (int f = 0; f < 2; ++f) {
        worn[f].reset();
        SDL_DestroyRenderer(renderers[f]);
        SDL_FreeSurface(surfaces[f]);
    }
}

// What of a turned quad's sprite is not clear is kept from bake to bake: a sprite painted over (a new version) and
// a new sprite where a freed one lived (the same address, size, version and even pixel buffer) show their own
// pixels.
TEST(TurnedQuads, NewPixelsOfASpriteAreLookedOverAnew) {
    const SpritePtr left = Limb("left", 30, 30, 3, 8, 2, 27, 21), right = Limb("right", 30, 30, 20, 26, 2, 27, 22);
    alignas(Sprite) unsigned char place[sizeof(Sprite)];
    const auto make = [&](const SpritePtr& _from, uint32_t _version, std::vector<uint8_t> _pixels) {
        auto* sp = new (place) Sprite();
        sp->width = sp->height = 30;
        sp->version = _version;
        sp->pixels = std::move(_pixels);
        std::copy(_from->pixels.begin(), _from->pixels.end(), sp->pixels.begin());
        return std::shared_ptr<Sprite>(sp, [](const Sprite* _s) { _s->~Sprite(); });
    };
    Case c{"turned", 80.3f, 60.6f, 75, 75, 0.3f, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        SdlDrawer fast(renderer, surface, true);
        const auto check = [&](const SpritePtr& _sp, const char* _what) {
            const DrawItem item = Placed(_sp, c);
            const std::vector<const DrawItem*> frame = {&item};
            fast.Draw(frame, kBack);
            const auto want = Drawn(frame, false);
            EXPECT_EQ(Differences(want, SurfacePixels(surface)), "") << _what;
        };
        std::shared_ptr<Sprite> sp = make(left, 0, std::vector<uint8_t>(left->pixels.size()));
        check(sp, "first drawn");
        std::copy(right->pixels.begin(), right->pixels.end(), sp->pixels.begin());
        ++sp->version;
        check(sp, "painted over");
        std::vector<uint8_t> buffer = std::move(sp->pixels);
        const uint8_t* const at = buffer.data();
        const uint32_t version = sp->version;
        sp.reset();
        sp = make(left, version, std::move(buffer));
        ASSERT_EQ(static_cast<const void*>(sp.get()), static_cast<const void*>(place));
        ASSERT_EQ(sp->pixels.data(), at);
        check(sp, "a new sprite in the old one's place");
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
