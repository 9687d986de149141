#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>
#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include "SurfacePixels.h"
#include "engine/render/sdl/SurfaceBlend.h"

using namespace engine;

namespace {

// An ARGB8888 surface with a software renderer on it: what SDL itself makes of a blended texture copy.
struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Target(int _w, int _h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, _w, _h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~Target() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    std::vector<uint32_t> Pixels() const { return SurfacePixels(surface); }
    void Fill(const std::vector<uint32_t>& _pixels) {
        for (int y = 0; y < surface->h; ++y)
            std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                        &_pixels[static_cast<size_t>(y) * surface->w], static_cast<size_t>(surface->w) * 4);
    }
};

// Runs every check once with each set of blend steps this processor has: the plain ones and the widest.
template <class Check> void ForEachSteps(Check _check) {
    for (BlendSteps steps : {BlendSteps::Plain, BlendSteps::Widest}) {
        if (steps == BlendSteps::Widest && !HasWideBlendSteps()) continue;
        SCOPED_TRACE(steps == BlendSteps::Plain ? "plain steps" : "widest steps");
        UseBlendSteps(steps);
        _check();
    }
    UseBlendSteps(BlendSteps::Widest);
}

// Values that hit the special cases (clear, opaque, one step from either) as often as the rest.
uint8_t Channel(std::mt19937& _rng) {
    static const uint8_t edges[] = {0, 1, 2, 127, 128, 253, 254, 255};
    return _rng() % 3 == 0 ? edges[_rng() % 8] : static_cast<uint8_t>(_rng());
}

// _n surface words of such channels.
std::vector<uint32_t> Words(std::mt19937& _rng, int _n) {
    std::vector<uint32_t> out(static_cast<size_t>(_n));
    for (uint32_t& p : out)
        p = static_cast<uint32_t>(Channel(_rng)) << 24 | static_cast<uint32_t>(Channel(_rng)) << 16 |
            static_cast<uint32_t>(Channel(_rng)) << 8 | Channel(_rng);
    return out;
}

} // namespace

// Every combination that drawing uses: both picture layouts, alpha mods from none to full, destinations of any
// alpha (a frame's pixels lose alpha where translucent pictures lie), pictures partly off the surface and
// clipped. Each result must be the very bytes SDL's software renderer writes.
TEST(SurfaceBlend, LaysPicturesOverAsSdlsSoftwareRendererDoes) {
    const int W = 96, H = 64;
    Target sdl(W, H), ours(W, H);
    ASSERT_TRUE(sdl.renderer && ours.surface);
    std::mt19937 rng(7);
    struct Case {
        const char* what;
        BlendSource format;
        SDL_Rect place;
        SDL_Rect clip; // w 0: none
    } cases[] = {
        {"bytes inside", BlendSource::RgbaBytes, {8, 6, 40, 30}, {0, 0, 0, 0}},
        {"words inside", BlendSource::ArgbWords, {8, 6, 40, 30}, {0, 0, 0, 0}},
        {"bytes over the top left corner", BlendSource::RgbaBytes, {-12, -9, 40, 30}, {0, 0, 0, 0}},
        {"words over the bottom right corner", BlendSource::ArgbWords, {70, 50, 40, 30}, {0, 0, 0, 0}},
        {"bytes clipped", BlendSource::RgbaBytes, {4, 4, 60, 50}, {20, 10, 30, 25}},
        {"words clipped, clip past the edge", BlendSource::ArgbWords, {30, 20, 60, 40}, {50, 30, 80, 80}},
        {"bytes wholly off the surface", BlendSource::RgbaBytes, {W + 3, 2, 20, 20}, {0, 0, 0, 0}},
        // rows that end in part of a step, anywhere up to the surface's right edge
        {"bytes one wide", BlendSource::RgbaBytes, {5, 3, 1, 20}, {0, 0, 0, 0}},
        {"words three wide", BlendSource::ArgbWords, {17, 3, 3, 20}, {0, 0, 0, 0}},
        {"bytes thirteen wide", BlendSource::RgbaBytes, {30, 9, 13, 30}, {0, 0, 0, 0}},
        {"words fifteen wide", BlendSource::ArgbWords, {2, 1, 15, 30}, {0, 0, 0, 0}},
        {"bytes twenty-one wide, a step short of the right edge",
         BlendSource::RgbaBytes,
         {W - 29, 5, 21, 30},
         {0, 0, 0, 0}},
        {"words seven wide at the right edge", BlendSource::ArgbWords, {W - 7, 5, 7, 30}, {0, 0, 0, 0}},
        {"bytes eleven wide, six short of the right edge", BlendSource::RgbaBytes, {W - 17, 5, 11, 30}, {0, 0, 0, 0}},
        {"bytes clipped to five wide", BlendSource::RgbaBytes, {10, 4, 40, 30}, {23, 0, 5, 64}},
    };
    const int mods[] = {255, 254, 200, 128, 77, 1, 0};
    ForEachSteps([&] {
        for (const Case& c : cases) {
            for (int mod : mods) {
                // A picture with runs of one colour (as panels have) and stretches wholly clear or wholly opaque (of
                // any colour: steps of several pixels skip or copy those) among random pixels.
                const int w = c.place.w, h = c.place.h;
                std::vector<uint8_t> picture(static_cast<size_t>(w) * h * 4);
                int stretch = 0, stretchAlpha = 0;
                for (size_t i = 0; i < picture.size(); i += 4) {
                    if (stretch == 0 && rng() % 6 == 0) {
                        stretch = 1 + static_cast<int>(rng() % 24);
                        stretchAlpha = rng() % 2 ? 255 : 0;
                    }
                    if (stretch > 0) {
                        --stretch;
                        for (int k = 0; k < 3; ++k)
                            picture[i + k] = static_cast<uint8_t>(rng());
                        picture[i + 3] = static_cast<uint8_t>(stretchAlpha);
                        continue;
                    }
                    if (i >= 8 && rng() % 4 == 0) {
                        std::memcpy(&picture[i], &picture[i - 4], 4);
                        continue;
                    }
                    for (int k = 0; k < 4; ++k)
                        picture[i + k] = Channel(rng);
                }
                std::vector<uint32_t> start(static_cast<size_t>(W) * H);
                for (uint32_t& p : start)
                    p = rng() % 5 == 0 && &p != start.data()
                            ? (&p)[-1]
                            : static_cast<uint32_t>(Channel(rng)) << 24 | static_cast<uint32_t>(Channel(rng)) << 16 |
                                  static_cast<uint32_t>(Channel(rng)) << 8 | Channel(rng);
                sdl.Fill(start);
                ours.Fill(start);

                const Uint32 format =
                    c.format == BlendSource::RgbaBytes ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_ARGB8888;
                SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), w, h, 32, w * 4, format);
                ASSERT_NE(pic, nullptr);
                SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl.renderer, pic);
                SDL_FreeSurface(pic);
                ASSERT_NE(tex, nullptr);
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(mod));
                SDL_RenderSetClipRect(sdl.renderer, c.clip.w > 0 ? &c.clip : nullptr);
                SDL_RenderCopy(sdl.renderer, tex, nullptr, &c.place);
                SDL_RenderFlush(sdl.renderer);
                SDL_DestroyTexture(tex);

                const SDL_Rect clip = c.clip.w > 0 ? c.clip : SDL_Rect{0, 0, W, H};
                BlendOnto(ours.surface, clip, picture.data(), w * 4, w, h, c.format, c.place.x, c.place.y,
                          static_cast<uint8_t>(mod));
                const auto want = sdl.Pixels(), got = ours.Pixels();
                size_t differing = 0, first = 0;
                for (size_t i = 0; i < want.size(); ++i)
                    if (want[i] != got[i] && differing++ == 0) first = i;
                EXPECT_EQ(differing, 0u) << c.what << ", alpha mod " << mod << ": first at (" << first % W << ", "
                                         << first / W << ") SDL " << std::hex << want[first] << " ours " << got[first];
            }
        }
    });
}

// A run of one colour laid in one go must be the very bytes of that colour laid as a picture, for every colour
// and alpha mod (4 pixels go at a time: lengths around that and a run starting at any column), clipped too, and
// one colour again under another mod.
TEST(SurfaceBlend, RunOfOneColourMatchesTheSamePicture) {
    const int W = 48, H = 3;
    Target want(W, H), got(W, H);
    ASSERT_TRUE(want.surface && got.surface);
    std::mt19937 rng(11);
    const int mods[] = {255, 254, 128, 1};
    const SDL_Rect clips[] = {{0, 0, W, H}, {5, 1, 20, 1}};
    uint8_t colour[4] = {};
    ForEachSteps([&] {
        for (int round = 0; round < 300; ++round) {
            // every third run repeats the last colour under another alpha mod
            if (round % 3 != 1)
                for (uint8_t& c : colour)
                    c = Channel(rng);
            const int mod = mods[round % 4];
            const int x = static_cast<int>(rng() % 13) - 4, n = 1 + static_cast<int>(rng() % 37);
            const SDL_Rect& clip = clips[round % 2];
            const std::vector<uint32_t> start = Words(rng, W * H);
            want.Fill(start);
            got.Fill(start);
            std::vector<uint8_t> picture(static_cast<size_t>(n) * 4);
            for (int i = 0; i < n; ++i)
                std::memcpy(&picture[static_cast<size_t>(i) * 4], colour, 4);
            BlendOnto(want.surface, clip, picture.data(), n * 4, n, 1, BlendSource::RgbaBytes, x, 1,
                      static_cast<uint8_t>(mod));
            BlendSpan(got.surface, clip, colour, x, 1, n, static_cast<uint8_t>(mod));
            ASSERT_EQ(got.Pixels(), want.Pixels())
                << "colour " << int(colour[0]) << "," << int(colour[1]) << "," << int(colour[2]) << ","
                << int(colour[3]) << " mod " << mod << " at " << x << " length " << n;
        }
    });
}

// A row of pieces laid in one go must be the very bytes of its runs and stretches laid one by one in their order:
// runs of every colour (clear and opaque among them), stretches of any pixels, pieces overlapping or reaching past
// the box's part and the clip, any alpha mod, on the first, a middle and the last row.
TEST(SurfaceBlend, RowOfPiecesMatchesItsPiecesOneByOne) {
    const int W = 61, H = 3;
    Target want(W, H), got(W, H);
    ASSERT_TRUE(want.surface && got.surface);
    std::mt19937 rng(13);
    const int mods[] = {255, 254, 128, 1, 0};
    const SDL_Rect clips[] = {{0, 0, W, H}, {7, 0, 30, 2}, {-5, 1, 100, 5}};
    ForEachSteps([&] {
        for (int round = 0; round < 400; ++round) {
            const int mod = mods[round % 5], y = round % H, boxX = static_cast<int>(rng() % 40) - 15;
            const int from = static_cast<int>(rng() % 10), to = from + static_cast<int>(rng() % 60);
            const SDL_Rect& clip = clips[round % 3];
            std::vector<RowPiece> pieces(1 + rng() % 7);
            std::vector<uint8_t> pixels;
            for (RowPiece& p : pieces) {
                p.x = static_cast<int>(rng() % 50) - 5;
                p.n = 1 + static_cast<int>(rng() % 40);
                p.constant = rng() % 2 == 0;
                if (p.constant) {
                    uint8_t c[4] = {Channel(rng), Channel(rng), Channel(rng), Channel(rng)};
                    if (rng() % 4 == 0) c[3] = rng() % 2 ? 255 : 0;
                    std::memcpy(&p.value, c, 4);
                } else {
                    p.value = static_cast<uint32_t>(pixels.size());
                    for (int i = 0; i < p.n * 4; ++i)
                        pixels.push_back(Channel(rng));
                }
            }
            const std::vector<uint32_t> start = Words(rng, W * H);
            want.Fill(start);
            got.Fill(start);
            for (const RowPiece& p : pieces) {
                const int x0 = std::max(p.x, from), x1 = std::min(p.x + p.n, to);
                if (x0 >= x1) continue;
                if (p.constant) {
                    uint8_t c[4];
                    std::memcpy(c, &p.value, 4);
                    BlendSpan(want.surface, clip, c, boxX + x0, y, x1 - x0, static_cast<uint8_t>(mod));
                } else {
                    BlendOnto(want.surface, clip, &pixels[p.value + static_cast<size_t>(x0 - p.x) * 4], (x1 - x0) * 4,
                              x1 - x0, 1, BlendSource::RgbaBytes, boxX + x0, y, static_cast<uint8_t>(mod));
                }
            }
            BlendPieces(got.surface, clip, y, pieces.data(), pieces.size(), pixels.data(), boxX, from, to,
                        static_cast<uint8_t>(mod));
            ASSERT_EQ(got.Pixels(), want.Pixels()) << "round " << round << " mod " << mod << " row " << y;
        }
    });
}

// The fill is the very bytes of SDL's clear in that colour, over garbage, and keeps off the bytes past each row of
// a surface whose rows lie further apart than its width.
TEST(SurfaceBlend, FillWritesWhatSdlsClearWrites) {
    const int W = 37, H = 5;
    Target sdl(W, H), ours(W, H);
    ASSERT_TRUE(sdl.renderer && ours.surface);
    std::mt19937 rng(3);
    std::vector<uint32_t> start(static_cast<size_t>(W) * H);
    for (uint32_t& p : start)
        p = static_cast<uint32_t>(rng());
    sdl.Fill(start);
    ours.Fill(start);
    SDL_SetRenderDrawBlendMode(sdl.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl.renderer, 12, 200, 77, 255);
    SDL_RenderClear(sdl.renderer);
    SDL_RenderFlush(sdl.renderer);
    FillSurface(ours.surface, 0xff0cc84du);
    EXPECT_EQ(ours.Pixels(), sdl.Pixels());

    const int pitchWords = W + 3;
    std::vector<uint32_t> padded(static_cast<size_t>(pitchWords) * H, 0x12345678u);
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(padded.data(), W, H, 32, pitchWords * 4, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    FillSurface(s, 0xff0cc84du);
    SDL_FreeSurface(s);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < pitchWords; ++x)
            ASSERT_EQ(padded[static_cast<size_t>(y) * pitchWords + x], x < W ? 0xff0cc84du : 0x12345678u)
                << "at " << x << ", " << y;
}

// Laying a picture with its seen columns skips only clear pixels: the bytes are those of the whole rows laid, for a
// kept picture with clear ends of any length (and wholly clear rows), for a part of it (rows and columns in), and
// clipped.
TEST(SurfaceBlend, SeenColumnsSkipOnlyClearEnds) {
    const int W = 80, H = 40, PW = 70, PH = 30;
    Target whole(W, H), skipping(W, H);
    ASSERT_TRUE(whole.surface && skipping.surface);
    std::mt19937 rng(5);
    std::vector<uint8_t> picture(static_cast<size_t>(PW) * PH * 4);
    for (int y = 0; y < PH; ++y) {
        const int from = static_cast<int>(rng() % (PW + 1)), to = from + static_cast<int>(rng() % (PW + 1 - from));
        for (int x = 0; x < PW; ++x) {
            uint8_t* p = &picture[(static_cast<size_t>(y) * PW + x) * 4];
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<uint8_t>(rng());
            p[3] = x >= from && x < to && y % 7 != 3 ? Channel(rng) : 0;
        }
    }
    // each row's first and last pixel not clear, looked for one by one (a clear row: both at its end)
    std::vector<int32_t> want;
    for (int y = 0; y < PH; ++y) {
        int first = 0, last = PW;
        while (first < PW && picture[(static_cast<size_t>(y) * PW + first) * 4 + 3] == 0)
            ++first;
        while (last > first && picture[(static_cast<size_t>(y) * PW + last - 1) * 4 + 3] == 0)
            --last;
        want.push_back(first);
        want.push_back(last);
    }
    std::vector<int32_t> seen;
    ForEachSteps([&] {
        SeenColumns(picture.data(), PW * 4, PW, PH, seen);
        EXPECT_EQ(seen, want);
    });
    struct Part {
        int col, row, w, h, x, y;
        SDL_Rect clip;
    } parts[] = {{0, 0, PW, PH, 3, 4, {0, 0, W, H}},
                 {5, 2, 40, 20, 10, 9, {0, 0, W, H}},
                 {0, 0, PW, PH, -9, -5, {0, 0, W, H}},
                 {13, 6, 50, 24, 2, 1, {8, 5, 30, 18}},
                 {1, 0, 6, PH, 60, 0, {0, 0, W, H}}};
    for (BlendSource format : {BlendSource::RgbaBytes, BlendSource::ArgbWords}) {
        for (const Part& p : parts) {
            for (int mod : {255, 140}) {
                ForEachSteps([&] {
                    std::vector<uint32_t> start(static_cast<size_t>(W) * H);
                    for (uint32_t& px : start)
                        px = static_cast<uint32_t>(rng());
                    whole.Fill(start);
                    skipping.Fill(start);
                    const uint8_t* from = &picture[(static_cast<size_t>(p.row) * PW + p.col) * 4];
                    BlendOnto(whole.surface, p.clip, from, PW * 4, p.w, p.h, format, p.x, p.y,
                              static_cast<uint8_t>(mod));
                    BlendOnto(skipping.surface, p.clip, from, PW * 4, p.w, p.h, format, p.x, p.y,
                              static_cast<uint8_t>(mod), &seen[static_cast<size_t>(p.row) * 2], p.col);
                    ASSERT_EQ(skipping.Pixels(), whole.Pixels())
                        << "part at " << p.col << "," << p.row << " mod " << mod;
                });
            }
        }
    }
}
