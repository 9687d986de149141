#include "engine/render/sdl/SdlDrawer.h"
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include "engine/render/Fonts.h"
#include "engine/render/sdl/FontHandles.h"
#include "engine/render/sdl/SurfaceBlend.h"
#include "engine/render/sdl/UprightBake.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
constexpr long kEvictAfterFrames = 180;
// plans of rows outlive the quads baked from them: moving units come back to the same column layouts
constexpr long kKeepPlansFrames = 30;
constexpr size_t kMostLayouts = 2048;
// buffers of dropped copies kept for the next frame's bakes, up to so many and so many bytes (the main screen's
// wandering units drop some 400 copies, 7 MB, a frame)
constexpr size_t kSpareBaked = 1024, kSpareBytes = size_t{16} << 20;
constexpr size_t kSpareLayouts = 256;

Uint8 ToByte(float _v) { return static_cast<Uint8>(std::lround(std::clamp(_v, 0.0f, 1.0f) * 255)); }
SDL_Color ToSdl(Color _c) { return {ToByte(_c.r), ToByte(_c.g), ToByte(_c.b), ToByte(_c.a)}; }

bool Finite(Vector2 _v) { return std::isfinite(_v.x) && std::isfinite(_v.y); }

using upright::Axis, upright::Window, upright::OwnerOf, upright::Nearest, upright::UprightAxes, upright::PlainColumns,
    upright::BakeRows, upright::BakeQuad, upright::BakePlainColumns, upright::Opaque;
} // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* _renderer, SDL_Surface* _softwareTarget, bool _runs)
    : mRenderer(_renderer), mTarget(_softwareTarget), mBake(_softwareTarget != nullptr), mRuns(_runs) {}

namespace {
void Release(SDL_Texture* _texture, SDL_Surface* _surface) {
    if (_texture) SDL_DestroyTexture(_texture);
    if (_surface) SDL_FreeSurface(_surface);
}
} // namespace

SdlDrawer::~SdlDrawer() {
    for (auto& [k, t] : mTextures)
        Release(t.texture, nullptr);
    for (auto& [k, t] : mTexts)
        Release(t.texture, t.surface);
}

// What SDL draws into the software surface must land before the pixels are written directly.
void SdlDrawer::FlushIfSoftware() {
    if (mTarget) SDL_RenderFlush(mRenderer);
}

SDL_Texture* SdlDrawer::TextureFor(const SpritePtr& _sprite) {
    const Sprite* key = _sprite.get();
    auto it = mTextures.find(key);
    // the same address may belong to a new sprite once the old one is gone
    if (it != mTextures.end() && (it->second.sprite.lock() != _sprite || it->second.version != _sprite->version)) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        mTextures.erase(it);
        it = mTextures.end();
    }
    if (it != mTextures.end()) {
        it->second.lastUsed = mFrame;
        return it->second.texture;
    }
    SpriteTexture entry;
    entry.sprite = OwnerOf(_sprite);
    entry.version = _sprite->version;
    entry.lastUsed = mFrame;
    size_t need = static_cast<size_t>(_sprite->width) * _sprite->height * 4;
    if (_sprite->width <= 0 || _sprite->height <= 0 || _sprite->Pixels().size() < need) {
        Log::Error("[Error] Sprite '" + _sprite->name + "' has " + std::to_string(_sprite->pixels.size()) +
                   " bytes for " + std::to_string(_sprite->width) + "x" + std::to_string(_sprite->height) +
                   "; drawn as plain colour");
    } else {
        SDL_Surface* surf =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(_sprite->pixels.data()), _sprite->width,
                                               _sprite->height, 32, _sprite->width * 4, SDL_PIXELFORMAT_RGBA32);
        if (surf) {
            entry.texture = SDL_CreateTextureFromSurface(mRenderer, surf);
            SDL_FreeSurface(surf);
        }
        if (entry.texture)
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        else
            Log::Error(std::string("[Error] Sprite texture failed: ") + SDL_GetError());
    }
    SDL_Texture* tex = entry.texture;
    mTextures[key] = std::move(entry);
    return tex;
}

namespace {
// One line as a single surface; runs in different fonts share one baseline.
SDL_Surface* RenderRuns(const std::string& _line, const std::string& _fontKey, int _px, SDL_Color _ink) {
    std::vector<FontRun> runs = SplitFontRuns(_line, _fontKey);
    if (runs.size() == 1) {
        TTF_Font* font = OpenFontFor(runs[0].fontKey, _px);
        return font ? TTF_RenderUTF8_Blended(font, _line.c_str(), _ink) : nullptr;
    }
    std::vector<std::pair<SDL_Surface*, int>> parts; // surface, ascent
    int width = 0, ascent = 0, descent = 0;
    for (const FontRun& run : runs) {
        TTF_Font* font = OpenFontFor(run.fontKey, _px);
        SDL_Surface* part = font && !run.text.empty() ? TTF_RenderUTF8_Blended(font, run.text.c_str(), _ink) : nullptr;
        if (!part) continue;
        int a = TTF_FontAscent(font);
        parts.push_back({part, a});
        width += part->w;
        ascent = std::max(ascent, a);
        descent = std::max(descent, part->h - a);
    }
    SDL_Surface* out = nullptr;
    if (width > 0) out = SDL_CreateRGBSurfaceWithFormat(0, width, ascent + descent, 32, SDL_PIXELFORMAT_ARGB8888);
    int x = 0;
    for (auto& [part, a] : parts) {
        if (out) {
            SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
            SDL_Rect dst{x, ascent - a, part->w, part->h};
            SDL_BlitSurface(part, nullptr, out, &dst);
        }
        x += part->w;
        SDL_FreeSurface(part);
    }
    return out;
}
} // namespace

const SdlDrawer::TextTexture* SdlDrawer::TextFor(const std::string& _line, const std::string& _fontKey, int _px,
                                                 SDL_Color _color) {
    // the window renderer tints white text for free; the software one gets it pre-coloured
    SDL_Color ink = mBake ? SDL_Color{_color.r, _color.g, _color.b, 255} : SDL_Color{255, 255, 255, 255};
    std::string key = _line;
    key += '\x1f';
    key += _fontKey;
    key += '\x1f';
    key += std::to_string(_px);
    key += '\x1f';
    key += std::to_string((ink.r << 16) | (ink.g << 8) | ink.b);
    auto it = mTexts.find(key);
    if (it != mTexts.end()) {
        it->second.lastUsed = mFrame;
        return &it->second;
    }
    TextTexture entry;
    entry.lastUsed = mFrame;
    SDL_Surface* surf = RenderRuns(_line, _fontKey, _px, ink);
    if (surf && mTarget && surf->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surf);
        surf = argb;
    }
    if (surf) {
        entry.w = surf->w;
        entry.h = surf->h;
        if (mTarget) {
            entry.surface = surf;
        } else {
            entry.texture = SDL_CreateTextureFromSurface(mRenderer, surf);
            SDL_FreeSurface(surf);
            if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        }
    }
    return &(mTexts[key] = entry);
}

void SdlDrawer::SetClip(const DrawItem& _item) {
    if (_item.clip[2] > 0 && _item.clip[3] > 0) {
        SDL_Rect r{static_cast<int>(std::floor(_item.clip[0])), static_cast<int>(std::floor(_item.clip[1])),
                   static_cast<int>(std::ceil(_item.clip[2])), static_cast<int>(std::ceil(_item.clip[3]))};
        SDL_RenderSetClipRect(mRenderer, &r);
        mClipOn = true;
        mClip = r;
    } else {
        if (mClipOn) SDL_RenderSetClipRect(mRenderer, nullptr);
        mClipOn = false;
        if (mTarget) mClip = SDL_Rect{0, 0, mTarget->w, mTarget->h};
    }
}

void SdlDrawer::Clear() {
    if (!mClearWaiting) return;
    FillSurface(mTarget, mClearColor);
    mClearWaiting = false;
}

void SdlDrawer::DrawRuns(const Runs& _runs, const int* _kept, const int* _shown, int _bx0, int _by0, uint8_t _mod) {
    mPending.push_back({&_runs, _by0 + _shown[1], _by0 + _shown[1] + _shown[3], _by0 + _kept[1], _shown[0],
                        _shown[0] + _shown[2], _bx0, _mod, mClip});
}

// Each row takes the quads in their order, so every pixel sees the very blends in the very order it would quad by
// quad.
void SdlDrawer::FlushRuns() {
    if (mPending.empty()) return;
    Clear();
    int top = mPending[0].y0, bottom = mPending[0].y1;
    for (const PendingRuns& p : mPending)
        top = std::min(top, p.y0), bottom = std::max(bottom, p.y1);
    for (int y = top; y < bottom; ++y) {
        for (const PendingRuns& p : mPending) {
            if (y < p.y0 || y >= p.y1) continue;
            const size_t r = static_cast<size_t>(y - p.first);
            const uint32_t k0 = p.runs->rowFirst[r], k1 = p.runs->rowFirst[r + 1];
            BlendPieces(mTarget, p.clip, y, &p.runs->segments[k0], k1 - k0, p.runs->pixels.data(), p.bx0, p.from, p.to,
                        p.mod);
        }
    }
    mPending.clear();
}

bool SdlDrawer::DrawBaked(const DrawItem& _item) {
    const Vector2* c = _item.corners;
    const Vector2* uv = _item.uv;
    for (int i = 0; i < 4; ++i)
        if (!Finite(c[i]) || !Finite(uv[i])) return false;
    // parallelograms only (any sprite placement is one); anything else takes the triangle path
    Vector2 e1 = c[1] - c[0], e3 = c[3] - c[0];
    Vector2 skew = c[0] + c[2] - c[1] - c[3];
    if (std::fabs(skew.x) > 0.01f || std::fabs(skew.y) > 0.01f) return false;
    float cross = e1.x * e3.y - e1.y * e3.x;
    if (std::fabs(cross) < 1e-3f) return true; // no area, nothing to see
    const Sprite& sp = *_item.sprite;
    if (sp.width <= 0 || sp.height <= 0 || sp.Pixels().size() < static_cast<size_t>(sp.width) * sp.height * 4)
        return false;
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, c[i].x), maxX = std::max(maxX, c[i].x);
        minY = std::min(minY, c[i].y), maxY = std::max(maxY, c[i].y);
    }
    int bx0 = static_cast<int>(std::floor(minX)), by0 = static_cast<int>(std::floor(minY));
    int w = static_cast<int>(std::ceil(maxX)) - bx0, h = static_cast<int>(std::ceil(maxY)) - by0;
    if (w <= 0 || h <= 0) return true;
    if (w > 4096 || h > 4096) return false;
    SDL_Color col = ToSdl(_item.color);
    if (!mPlans) mPlans = std::make_unique<UprightPlans>();
    mPlans->frame = mFrame;

    BakedKey key;
    key.sprite = &sp;
    key.values[0] = static_cast<int32_t>(sp.version);
    key.values[1] = (col.r << 16) | (col.g << 8) | col.b;
    key.values[2] = w;
    key.values[3] = h;
    for (int i = 0; i < 4; ++i) {
        // an eighth of a pixel and 1/4096 of the sprite are below what the eye can tell apart
        key.values[4 + i * 2] = Nearest((c[i].x - bx0) * 8);
        key.values[5 + i * 2] = Nearest((c[i].y - by0) * 8);
        key.values[12 + i * 2] = Nearest(uv[i].x * 4096);
        key.values[13 + i * 2] = Nearest(uv[i].y * 4096);
    }
    key.values[20] = sp.width * 65536 + sp.height;
    // Only the part on the surface and inside the clip is worked out, each pixel from its place in the box as the
    // whole would have it. A quad with the key of one already kept shows that one's pixels, as it always has: the
    // missing part is worked out from the kept quad's own corners.
    // A quad out of sight still keeps its key's pixels for the next ones, as a whole bake would.
    const int vx0 = std::max({bx0, mClip.x, 0}), vy0 = std::max({by0, mClip.y, 0});
    const int vx1 = std::max(vx0, std::min({bx0 + w, mClip.x + mClip.w, mTarget->w}));
    const int vy1 = std::max(vy0, std::min({by0 + h, mClip.y + mClip.h, mTarget->h}));
    const Window shown{vx0 - bx0, vy0 - by0, vx1 - vx0, vy1 - vy0};
    const bool seen = shown.w > 0 && shown.h > 0;
    const auto bakePixels = [&](Baked& _b, const Window& _win, const std::vector<Axis>& _cols,
                                const std::vector<Axis>& _rows) {
        const size_t size = static_cast<size_t>(_win.w) * _win.h * 4;
        if (!_b.exact && mRuns && !_cols.empty()) {
            // (a buffer that must grow takes just the size, and copies nothing)
            if (_b.pixels.capacity() < size) _b.pixels.clear();
            _b.pixels.resize(size);
            BakeRows(_item.sprite, _win, col, _cols, _rows, *mPlans, _b.pixels, _b.seen);
        } else {
            bool seenFound = false;
            if (_b.exact) {
                _b.pixels.assign(size, 0);
                BakePlainColumns(sp, _cols, _rows, _win, mRuns, _b.pixels);
            } else {
                seenFound = BakeQuad(_item.sprite, _b.corners, _b.uv, _b.bx0, _b.by0, _win, _b.cross, col, _cols, _rows,
                                     mRuns, _b.pixels, _b.seen);
            }
            if (!seenFound) SeenColumns(_b.pixels.data(), _win.w * 4, _win.w, _win.h, _b.seen);
        }
        // Every pixel at full alpha lands as it is: its surface words are kept to be copied (the slow form blends).
        _b.opaque = mRuns && mTarget->format->format == SDL_PIXELFORMAT_ARGB8888 && Opaque(_b.pixels, _b.seen, _win.w);
        _b.words.clear();
        if (!_b.opaque) return;
        _b.words.resize(_b.pixels.size() / 4);
        for (size_t i = 0; i < _b.words.size(); ++i) {
            const uint8_t* p = &_b.pixels[i * 4];
            _b.words[i] = 0xff000000u | static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
        }
    };
    auto it = mBaked.find(key);
    // a new sprite may have taken the address of one gone since its copy was kept
    if (it != mBaked.end() && it->second.watched && it->second.owner.expired()) {
        mBaked.erase(it);
        it = mBaked.end();
    }
    if (it == mBaked.end()) {
        std::vector<Axis>&cols = mPlans->cols, &rows = mPlans->rows;
        UprightAxes(sp, c, uv, bx0, by0, w, h, cross, shown.y0, shown.y0 + shown.h, mRuns, cols, rows);
        // The sprite at its own size with every row on texel centres is laid straight from the sprite. Rows between
        // texel rows would be worked out again each frame, so such a quad is kept like the others.
        if (PlainColumns(cols, col) && (!seen || std::all_of(rows.begin() + shown.y0, rows.begin() + shown.y0 + shown.h,
                                                             [](const Axis& _r) { return _r.plain; }))) {
            if (!seen) return true;
            FlushRuns();
            Clear();
            const Axis* first = &cols[static_cast<size_t>(shown.x0)];
            for (int y = shown.y0; y < shown.y0 + shown.h; ++y) {
                const uint8_t* line = &sp.pixels[(static_cast<size_t>(rows[y].tap.ix) * sp.width + first->tap.ix) * 4];
                BlendOnto(mTarget, mClip, line, shown.w * 4, shown.w, 1, BlendSource::RgbaBytes, vx0, by0 + y, col.a);
            }
            return true;
        }
        // runs pay where a sprite is magnified (long stretches between equal texels); elsewhere a copy of the pixels
        // is laid faster
        const bool runs = mRuns && !cols.empty() && w >= 2 * std::fabs(uv[1].x - uv[0].x) * sp.width;
        if (BakedNode node = TakeSpare(runs, static_cast<size_t>(shown.w) * shown.h * 4)) {
            // a dropped copy's node and buffers, filled anew (every field the bake reads is set below)
            node.key() = key;
            node.mapped().opaque = false;
            it = mBaked.insert(std::move(node)).position;
        } else {
            it = mBaked.emplace(key, Baked{}).first;
        }
        Baked& baked = it->second;
        baked.owner = OwnerOf(_item.sprite);
        baked.watched = baked.owner.lock() != nullptr;
        std::copy(c, c + 4, baked.corners);
        std::copy(uv, uv + 4, baked.uv);
        baked.bx0 = bx0;
        baked.by0 = by0;
        baked.cross = cross;
        baked.exact = PlainColumns(cols, col);
        baked.window[0] = shown.x0;
        baked.window[1] = shown.y0;
        baked.window[2] = shown.w;
        baked.window[3] = shown.h;
        baked.runs = runs;
        if (baked.runs) {
            BakeRows(_item.sprite, shown, col, cols, rows, *mPlans, baked.rle);
        } else {
            bakePixels(baked, shown, cols, rows);
        }
    }
    Baked& b = it->second;
    b.lastUsed = mFrame;
    if (!seen) return true;
    Window kept{b.window[0], b.window[1], b.window[2], b.window[3]};
    const bool moved = b.exact && !(std::equal(c, c + 4, b.corners) && std::equal(uv, uv + 4, b.uv));
    if (!kept.Holds(shown) || kept.w == 0 || kept.h == 0 || moved) {
        // more of the kept quad shows now (or a quad kept from its exact corners moved): work out what shows, from
        // its own corners
        FlushRuns();
        kept = shown;
        if (moved) {
            std::copy(c, c + 4, b.corners);
            std::copy(uv, uv + 4, b.uv);
            b.bx0 = bx0, b.by0 = by0, b.cross = cross;
        }
        std::vector<Axis>&cols = mPlans->cols, &rows = mPlans->rows;
        UprightAxes(sp, b.corners, b.uv, b.bx0, b.by0, w, h, b.cross, kept.y0, kept.y0 + kept.h, mRuns, cols, rows);
        // a quad of another kind taking the key over keeps its pixels for the next ones, as a new bake would
        if (moved) b.exact = PlainColumns(cols, col);
        if (b.runs) {
            BakeRows(_item.sprite, kept, col, cols, rows, *mPlans, b.rle);
        } else {
            bakePixels(b, kept, cols, rows);
        }
        b.window[0] = kept.x0;
        b.window[1] = kept.y0;
        b.window[2] = kept.w;
        b.window[3] = kept.h;
    }
    if (b.runs) {
        const int part[4] = {shown.x0, shown.y0, shown.w, shown.h};
        DrawRuns(b.rle, b.window, part, bx0, by0, col.a);
        return true;
    }
    FlushRuns();
    // a first quad that hides the whole surface leaves nothing of the clear to see
    if (b.opaque && col.a == 255 && vx0 == 0 && vy0 == 0 && shown.w == mTarget->w && shown.h == mTarget->h)
        mClearWaiting = false;
    Clear();
    if (b.opaque && col.a == 255) {
        for (int y = 0; y < shown.h; ++y)
            std::memcpy(static_cast<uint8_t*>(mTarget->pixels) + static_cast<size_t>(vy0 + y) * mTarget->pitch +
                            static_cast<size_t>(vx0) * 4,
                        &b.words[static_cast<size_t>(shown.y0 - kept.y0 + y) * kept.w + (shown.x0 - kept.x0)],
                        static_cast<size_t>(shown.w) * 4);
        return true;
    }
    const uint8_t* from =
        &b.pixels[(static_cast<size_t>(shown.y0 - kept.y0) * kept.w + static_cast<size_t>(shown.x0 - kept.x0)) * 4];
    BlendOnto(mTarget, mClip, from, kept.w * 4, shown.w, shown.h, BlendSource::RgbaBytes, vx0, vy0, col.a,
              &b.seen[static_cast<size_t>(shown.y0 - kept.y0) * 2], shown.x0 - kept.x0);
    return true;
}

void SdlDrawer::DrawQuad(const DrawItem& _item) {
    if (_item.color.a <= 0) return;
    const DrawItem::FanPart& fan = _item.fan();
    if (mBake && _item.sprite && fan.points.empty() && DrawBaked(_item)) return;
    FlushRuns();
    Clear();
    SDL_Texture* tex = _item.sprite ? TextureFor(_item.sprite) : nullptr;
    SDL_Color col = ToSdl(_item.color);
    mVertices.clear();
    mIndices.clear();
    if (!fan.points.empty()) {
        const auto& pts = fan.points;
        if (pts.size() < 3) return;
        bool haveUv = fan.uv.size() == pts.size();
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        if (!haveUv)
            for (auto& p : pts)
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        for (size_t i = 0; i < pts.size(); ++i) {
            if (!Finite(pts[i])) return;
            SDL_FPoint uv = haveUv ? SDL_FPoint{fan.uv[i].x, fan.uv[i].y}
                                   : SDL_FPoint{(pts[i].x - x0) / std::max(x1 - x0, 1e-6f),
                                                (pts[i].y - y0) / std::max(y1 - y0, 1e-6f)};
            mVertices.push_back({{pts[i].x, pts[i].y}, col, uv});
        }
        // a fan around the first point
        for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) {
            mIndices.push_back(0);
            mIndices.push_back(i);
            mIndices.push_back(i + 1);
        }
    } else {
        for (int i = 0; i < 4; ++i) {
            if (!Finite(_item.corners[i])) return;
            mVertices.push_back({{_item.corners[i].x, _item.corners[i].y}, col, {_item.uv[i].x, _item.uv[i].y}});
        }
        mIndices = {0, 1, 2, 0, 2, 3};
    }
    SDL_RenderGeometry(mRenderer, tex, mVertices.data(), static_cast<int>(mVertices.size()), mIndices.data(),
                       static_cast<int>(mIndices.size()));
    FlushIfSoftware();
}

void SdlDrawer::DrawText(const DrawItem& _item) {
    const DrawItem::TextPart& text = _item.text();
    if (text.utf8.empty() || _item.color.a <= 0) return;
    FlushRuns();
    Clear();
    int px = FontPixelSize(text.fontSize);
    std::string key = ResolveFontKey(text.utf8, text.fontKey);
    float rx = text.rect[0], ry = text.rect[1], rw = text.rect[2], rh = text.rect[3];
    std::vector<std::string> lines;
    if (text.wrap && rw > 0) {
        lines = Fonts::WrapLines(text.utf8, key, static_cast<float>(px), rw);
    } else {
        size_t start = 0;
        while (true) {
            size_t nl = text.utf8.find('\n', start);
            lines.push_back(text.utf8.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
    }
    float lineH = Fonts::LineHeight(key, static_cast<float>(px));
    float total = lineH * lines.size();
    float y = text.alignV == 1 ? ry + (rh - total) * 0.5f : text.alignV == 2 ? ry + rh - total : ry;
    SDL_Color col = ToSdl(_item.color);
    for (const std::string& line : lines) {
        if (!line.empty()) {
            const TextTexture* t = TextFor(line, key, px, col);
            if (t && (t->surface || t->texture)) {
                float x = text.alignH == 1 ? rx + (rw - t->w) * 0.5f : text.alignH == 2 ? rx + rw - t->w : rx;
                if (t->surface) {
                    BlendOnto(mTarget, mClip, static_cast<const uint8_t*>(t->surface->pixels), t->surface->pitch, t->w,
                              t->h, BlendSource::ArgbWords, static_cast<int>(std::round(x)),
                              static_cast<int>(std::round(y)), col.a);
                } else {
                    SDL_SetTextureColorMod(t->texture, col.r, col.g, col.b);
                    SDL_SetTextureAlphaMod(t->texture, col.a);
                    SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(t->w), static_cast<float>(t->h)};
                    SDL_RenderCopyF(mRenderer, t->texture, nullptr, &dst);
                }
            }
        }
        y += lineH;
    }
}

namespace {
// The class of a buffer of so many bytes among the spare copies: 0 for none to speak of, then half octaves.
int SpareClass(size_t _bytes, int _classes) {
    if (_bytes < 64) return 0;
    const int k = static_cast<int>(std::bit_width(_bytes)) - 1;
    return std::min(_classes - 1, 2 * k + static_cast<int>((_bytes >> (k - 1)) & 1) - 11);
}
} // namespace

// A spare copy for a bake of a window of so many pixel bytes: of pixels, one whose buffer holds them without
// growing, and not much more; of runs, one that had a window near that size. Else the nearest smaller one (its
// buffers grow to the size), or none.
SdlDrawer::BakedNode SdlDrawer::TakeSpare(bool _runs, size_t _windowBytes) {
    const int c = SpareClass(_windowBytes, kSpareClasses);
    auto& kind = mSpare[_runs];
    const auto take = [&](std::vector<BakedNode>& _spares) {
        BakedNode node = std::move(_spares.back());
        _spares.pop_back();
        --mSpareCount;
        mSpareBytes -= node.mapped().Bytes();
        return node;
    };
    for (int k = _runs ? std::max(c - 1, 0) : c; k <= std::min(c + (_runs ? 1 : 2), kSpareClasses - 1); ++k) {
        auto& spares = kind[static_cast<size_t>(k)];
        if (!spares.empty() && (_runs || spares.back().mapped().pixels.capacity() >= _windowBytes)) return take(spares);
    }
    for (int k = c; k >= 0; --k)
        if (!kind[static_cast<size_t>(k)].empty()) return take(kind[static_cast<size_t>(k)]);
    return {};
}

// Baked copies live only while drawn frame after frame (tweened sizes would pile up): those not drawn in the last
// two frames are dropped, into the spares for the next frame's bakes (those spare since the last frame are let go).
void SdlDrawer::KeepSpares() {
    for (auto& kind : mSpare)
        for (auto& spares : kind)
            spares.clear();
    mSpareCount = mSpareBytes = 0;
    for (auto it = mBaked.begin(); it != mBaked.end();) {
        if (mFrame - it->second.lastUsed <= 1) {
            ++it;
            continue;
        }
        const size_t bytes = it->second.Bytes();
        if (mSpareCount == kSpareBaked || mSpareBytes + bytes > kSpareBytes) {
            it = mBaked.erase(it);
            continue;
        }
        const auto next = std::next(it);
        BakedNode node = mBaked.extract(it);
        ++mSpareCount;
        mSpareBytes += bytes;
        const Baked& b = node.mapped();
        const size_t size = b.runs ? static_cast<size_t>(b.window[2]) * b.window[3] * 4 : b.pixels.capacity();
        mSpare[b.runs][static_cast<size_t>(SpareClass(size, kSpareClasses))].push_back(std::move(node));
        it = next;
    }
}

void SdlDrawer::Evict() {
    KeepSpares();
    // (looked over now and then: there are many)
    if (mPlans && (mFrame % 8 == 0 || mPlans->layouts.size() > kMostLayouts)) {
        // past so many, only those of the last frames stay
        const long keep = mPlans->layouts.size() > kMostLayouts ? 2 : kKeepPlansFrames;
        for (auto it = mPlans->layouts.begin(); it != mPlans->layouts.end();) {
            if (mFrame - it->second.lastUsed > keep && mPlans->spare.size() < kSpareLayouts) {
                const auto next = std::next(it);
                mPlans->spare.push_back(mPlans->layouts.extract(it));
                it = next;
            } else if (mFrame - it->second.lastUsed > keep) {
                it = mPlans->layouts.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (mFrame % 60 != 0) return;
    for (auto it = mTexts.begin(); it != mTexts.end();) {
        if (mFrame - it->second.lastUsed > kEvictAfterFrames) {
            Release(it->second.texture, it->second.surface);
            it = mTexts.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = mTextures.begin(); it != mTextures.end();) {
        if (it->second.sprite.expired() || mFrame - it->second.lastUsed > kEvictAfterFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = mTextures.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlDrawer::Draw(const std::vector<const DrawItem*>& _items, Color _background) {
    ++mFrame;
    SDL_RenderSetClipRect(mRenderer, nullptr);
    mClipOn = false;
    SDL_Color bg = ToSdl(_background);
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, bg.r, bg.g, bg.b, 255);
    // the software surface is cleared when the first thing is laid on it (not at all under an opaque backdrop)
    if (mTarget) {
        mClearWaiting = true;
        mClearColor = 0xff000000u | bg.r << 16 | bg.g << 8 | bg.b;
    } else {
        SDL_RenderClear(mRenderer);
    }
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
    FlushIfSoftware();
    if (mTarget) mClip = SDL_Rect{0, 0, mTarget->w, mTarget->h};
    for (const DrawItem* item : _items) {
        SetClip(*item);
        if (item->kind == DrawItem::Kind::Text)
            DrawText(*item);
        else
            DrawQuad(*item);
    }
    FlushRuns();
    Clear();
    if (mClipOn) SDL_RenderSetClipRect(mRenderer, nullptr);
    mClipOn = false;
    Evict();
}

} // namespace engine
