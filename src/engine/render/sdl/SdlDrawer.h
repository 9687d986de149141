#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>
#include <SDL2/SDL.h>
#include "engine/render/DrawList.h"
#include "engine/render/sdl/SurfaceBlend.h"

namespace engine {

struct UprightPlans;

// Draws sorted DrawItems with one SDL_Renderer (window or software). Textures are cached per
// sprite and rebuilt when the sprite's version changes; text lines are cached as white
// textures per text, font and size and tinted when drawn. Unused entries are dropped after a
// while, so changing texts (damage numbers) do not pile up.
class SdlDrawer {
public:
    // _softwareTarget: the surface of a software renderer. SDL's software blitter is slow when it scales, turns
    // or tints, so sprite quads are drawn from copies already placed and tinted (kept while they are in use), and
    // texts are cached per colour; both are laid onto the surface directly, as SDL would blend them.
    // _runs false: every pixel of a sprite quad worked out on its own (the slow form the fast one is checked against).
    explicit SdlDrawer(SDL_Renderer* _renderer, SDL_Surface* _softwareTarget = nullptr, bool _runs = true);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    void Draw(const std::vector<const DrawItem*>& _items, Color _background);
    size_t cachedTextures() const { return mTextures.size(); }
    size_t cachedTexts() const { return mTexts.size(); }

    // An upright quad's rows as runs of one colour (value: the colour's bytes) and stretches of single pixels
    // (value: where they start in pixels); x counts from the box's left.
    using Segment = RowPiece;
    // Bytes a vector grows by are left as they come (the stretches' pixels are each written before they are read).
    template <class T> struct Uninitialised : std::allocator<T> {
        template <class U> struct rebind { using other = Uninitialised<U>; };
        Uninitialised() = default;
        template <class U> Uninitialised(const Uninitialised<U>&) {}
        template <class U, class... A> void construct(U* _p, A&&... _a) {
            if constexpr (sizeof...(A) == 0)
                ::new (static_cast<void*>(_p)) U;
            else
                ::new (static_cast<void*>(_p)) U(std::forward<A>(_a)...);
        }
    };
    // A baked picture's bytes: each bake writes all that is read of them.
    using PixelBytes = std::vector<uint8_t, Uninitialised<uint8_t>>;
    struct Runs {
        std::vector<Segment> segments;
        std::vector<uint32_t> rowFirst; // the window's rows, and one past the last
        std::vector<uint8_t, Uninitialised<uint8_t>> pixels;
    };

private:
    struct SpriteTexture {
        std::weak_ptr<const Sprite> sprite;
        uint32_t version = 0;
        SDL_Texture* texture = nullptr;
        long lastUsed = 0;
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr; // software: the line's own pixels
        int w = 0, h = 0;
        long lastUsed = 0;
    };

    // A sprite drawn into one quad: its identity, tint, and the quad's shape in its pixel box.
    struct BakedKey {
        const Sprite* sprite = nullptr;
        std::array<int32_t, 21> values{};
        bool operator==(const BakedKey&) const = default;
    };
    struct BakedHash {
        size_t operator()(const BakedKey& _k) const {
            size_t h = std::hash<const void*>()(_k.sprite);
            for (int32_t v : _k.values)
                h = h * 1000003u ^ static_cast<uint32_t>(v);
            return h;
        }
    };
    // The pixels of the part of the box that showed (window: x, y, w, h in the box), and the quad they came from.
    struct Baked {
        PixelBytes pixels;
        std::vector<int32_t> seen;
        Runs rle;
        bool runs = false;
        int window[4] = {};
        Vector2 corners[4];
        Vector2 uv[4];
        int bx0 = 0, by0 = 0;
        float cross = 0;
        // drawn before without a kept copy, from its exact corners: a quad of the same key elsewhere is baked anew
        bool exact = false;
        bool opaque = false;         // every pixel kept has full alpha
        std::vector<uint32_t> words; // then: the pixels as the surface holds them
        long lastUsed = 0;
        // the sprite's owners, when shared pointers own it (watched): the key holds only its address
        std::weak_ptr<const Sprite> owner;
        bool watched = false;
        size_t Bytes() const {
            return pixels.capacity() + (seen.capacity() + words.capacity() + rle.rowFirst.capacity()) * 4 +
                   rle.segments.capacity() * sizeof(Segment) + rle.pixels.capacity();
        }
    };

    SDL_Texture* TextureFor(const SpritePtr& _sprite);
    bool DrawBaked(const DrawItem& _item);
    void DrawRuns(const Runs& _runs, const int* _kept, const int* _shown, int _bx0, int _by0, uint8_t _mod);
    void FlushRuns();
    void Clear();
    const TextTexture* TextFor(const std::string& _line, const std::string& _fontKey, int _px, SDL_Color _color);
    void SetClip(const DrawItem& _item);
    void DrawQuad(const DrawItem& _item);
    void DrawText(const DrawItem& _item);
    void Evict();
    void FlushIfSoftware();

    SDL_Renderer* mRenderer;
    std::unordered_map<const Sprite*, SpriteTexture> mTextures;
    std::unordered_map<std::string, TextTexture> mTexts;
    std::unordered_map<BakedKey, Baked, BakedHash> mBaked;
    std::unique_ptr<UprightPlans> mPlans; // what upright quads' rows are made of, kept across frames
    // Copies dropped after the last frame, whose nodes and buffers this frame's bakes fill again (a moving quad is
    // baked anew every frame): those of runs and those of pixels apart, by how many pixel bytes they hold or (runs)
    // their window had, half an octave apart, so that a bake takes one near its size. Those still left at the next
    // frame's end are let go.
    using BakedNode = std::unordered_map<BakedKey, Baked, BakedHash>::node_type;
    static constexpr int kSpareClasses = 56;
    std::array<std::vector<BakedNode>, kSpareClasses> mSpare[2];
    size_t mSpareCount = 0, mSpareBytes = 0; // how many, and their buffers' sizes
    BakedNode TakeSpare(bool _runs, size_t _windowBytes);
    void KeepSpares();
    // Quads of runs drawn one after another are laid row by row all together, so each row of the surface is read
    // once while it is in the cache; anything else drawn lays them first. Rows on the surface: y0 .. y1; x in the
    // box: from .. to; the runs' first row is the surface's row first.
    struct PendingRuns {
        const Runs* runs;
        int y0, y1, first, from, to, bx0;
        uint8_t mod;
        SDL_Rect clip;
    };
    std::vector<PendingRuns> mPending;
    SDL_Surface* mTarget = nullptr;
    bool mBake = false;
    bool mClearWaiting = false;
    uint32_t mClearColor = 0;
    bool mRuns = true;
    SDL_Rect mClip{};
    std::vector<SDL_Vertex> mVertices;
    std::vector<int> mIndices;
    long mFrame = 0;
    bool mClipOn = false;
};

} // namespace engine
