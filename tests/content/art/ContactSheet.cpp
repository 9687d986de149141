/*
 * Arranges the art in grids for viewing by eye and writes each grid as a PNG when an output
 * directory is set. Compose fits sprites into square cells over a checkerboard, FieldLineUp places
 * an era's allies at field size on a plain ground, and Save stores the result. Without the
 * directory the sheets are still composed, so the pictures are still generated, and only the
 * writing is skipped.
 */
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include "content/art/Art.h"
#include "content/art/UnitLooks.h"

// Writes contact sheets of the art as PNG files when ART_SHEET_DIR is set (for looking at the art);
// otherwise the test only checks that a sheet can be composed.
using namespace content;

namespace {

// An opaque RGBA image of square cells. The pixel buffer must hold w() * h() * 4 bytes, since Save
// hands it over with a row length of w() * 4.
struct Sheet {
    int cell, cols, rows;
    std::vector<uint8_t> px;
    int w() const { return cell * cols; }
    int h() const { return cell * rows; }
};

Sheet Compose(const std::vector<engine::SpritePtr>& _sprites, int _cell, int _cols) {
    // Rounds the row count up: 28 sprites in 8 columns give (28 + 7) / 8 = 4 rows. An empty list
    // gives 0 rows and an empty image.
    Sheet s{_cell, _cols, int((_sprites.size() + _cols - 1) / _cols), {}};
    s.px.assign(size_t(s.w()) * s.h() * 4, 0);
    for (int y = 0; y < s.h(); ++y)
        for (int x = 0; x < s.w(); ++x) {
            // Squares of 16 px in two greys make the transparent areas of a sprite visible.
            uint8_t v = ((x / 16 + y / 16) % 2) ? 200 : 225;
            uint8_t* d = &s.px[(size_t(y) * s.w() + x) * 4];
            d[0] = d[1] = d[2] = v;
            d[3] = 255;
        }
    for (size_t i = 0; i < _sprites.size(); ++i) {
        const auto& sp = _sprites[i];
        // A missing sprite leaves its cell empty, so the others keep the position that matches
        // their index.
        if (!sp) continue;
        // The smaller ratio keeps the proportions and leaves at least 2 px free on each side;
        // small sprites are enlarged. In a 100 px cell a 48 x 96 sprite gets min(2, 1) = 1 and
        // starts at x 26, y 2.
        float scale = std::min(float(_cell - 4) / sp->width, float(_cell - 4) / sp->height);
        int ox = int(i % _cols) * _cell + (_cell - int(sp->width * scale)) / 2;
        int oy = int(i / _cols) * _cell + (_cell - int(sp->height * scale)) / 2;
        for (int y = 0; y < int(sp->height * scale); ++y)
            for (int x = 0; x < int(sp->width * scale); ++x) {
                // Takes the nearest source pixel; the clamp keeps rounding in the division from
                // reading past the last column or row.
                int sx = std::min(sp->width - 1, int(x / scale)), sy = std::min(sp->height - 1, int(y / scale));
                const uint8_t* src = &sp->Pixels()[(size_t(sy) * sp->width + sx) * 4];
                uint8_t* d = &s.px[(size_t(oy + y) * s.w() + ox + x) * 4];
                // Blends over the checkerboard by the sprite's alpha. The target's own alpha is
                // left at 255.
                float a = src[3] / 255.0f;
                for (int c = 0; c < 3; ++c)
                    d[c] = uint8_t(src[c] * a + d[c] * (1 - a));
            }
    }
    return s;
}

void Save(const Sheet& _s, const std::string& _name) {
    const char* dir = std::getenv("ART_SHEET_DIR");
    if (!dir) return;
    // The surface uses the sheet's buffer without copying it, so the sheet must outlive the
    // surface, and freeing the surface leaves the pixels alone. The cast is needed because SDL
    // takes a non-const pointer.
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(_s.px.data()), _s.w(), _s.h(), 32,
                                                           _s.w() * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surf, nullptr);
    EXPECT_EQ(IMG_SavePNG(surf, (std::string(dir) + "/" + _name + ".png").c_str()), 0);
    SDL_FreeSurface(surf);
}

// Every ally kind of an era standing on one ground line at the size the field shows them (72 px to the unit at
// 1280 x 720, template scale 0.3), eight to a row, on a grass-coloured field.
Sheet FieldLineUp(Orvanta _era) {
    const int n = AllyKindCount(_era), cols = 8, cw = 120;
    Sheet s{cw, cols, (n + cols - 1) / cols, {}};
    s.px.assign(size_t(s.w()) * s.h() * 4, 0);
    for (size_t i = 0; i < s.px.size(); i += 4)
        s.px[i] = 98, s.px[i + 1] = 140, s.px[i + 2] = 70, s.px[i + 3] = 255;
    for (int k = 0; k < n; ++k) {
        // For a look of scale 1 the factor is 0.3 * 0.72 * 2.2, about 0.475, so a 160 px canvas is
        // drawn about 76 px wide.
        const float drawn = 0.3f * 0.72f * 2.2f * art::AllyLook(static_cast<int>(_era), k).scale;
        engine::SpritePtr fig = art::Resampled(UnitPortrait(_era, UnitSide::Ally, k), drawn);
        // The feet go to the middle of the cell, 8 px above its lower edge. Kind 9 is in column 1
        // of row 1, so it stands at (180, 232). The integer division k / cols is what selects the
        // row.
        art::Blit(s.px, s.w(), s.h(), *fig, (k % cols) * cw + cw / 2.0f, (k / cols) * cw + cw - 8.0f, 1);
    }
    return s;
}

} // namespace

TEST(ArtContactSheet, ComposesEveryFamily) {
    const Orvanta eras[3] = {Orvanta::Stone, Orvanta::MiddleAges, Orvanta::Modern};
    std::vector<engine::SpritePtr> v;
    for (Orvanta e : eras) {
        v.clear();
        for (int k = 0; k < AllyKindCount(e); ++k)
            v.push_back(UnitIcon(e, k));
        Save(Compose(v, 132, 8), "allies_" + std::to_string(int(e)));
        Save(FieldLineUp(e), "field_allies_" + std::to_string(int(e)));
        v.clear();
        for (int k = 0; k < EnemyKindCount(e); ++k)
            v.push_back(UnitPortrait(e, UnitSide::Enemy, k));
        Save(Compose(v, 132, 8), "monsters_" + std::to_string(int(e)));
        v.clear();
        // Each special adds three pictures in a row, so the six columns below show two specials
        // per line.
        for (int s = 0; s < SpecialKindCount(e); ++s) {
            v.push_back(SpecialIcon(e, s));
            v.push_back(StoreBackground(e, s, false));
            v.push_back(StoreBackground(e, s, true));
        }
        Save(Compose(v, 132, 6), "store_" + std::to_string(int(e)));
    }
    v.clear();
    for (int i = 0; i < kSpecialEnemyCount; ++i)
        v.push_back(SpecialEnemyPortrait(i));
    for (int i = 0; i < kWorkerCount; ++i)
        v.push_back(WorkerPortrait(i));
    for (int i = 0; i < kHeroCount; ++i)
        v.push_back(HeroPortrait(i));
    Save(Compose(v, 160, 8), "specials");
    v.clear();
    for (int i = 0; i < kEffectCount; ++i)
        v.push_back(EffectSprite(i));
    Save(Compose(v, 100, 10), "effects");
    v.clear();
    for (int i = 0; i < kBulletCount; ++i)
        v.push_back(BulletSprite(i));
    Save(Compose(v, 80, 10), "bullets");
    v.clear();
    for (int i = 0; i < kAttachCount; ++i)
        v.push_back(AttachSprite(i));
    for (int k = 0; k < 3; ++k)
        for (int s = 0; s < kPickupBands; ++s)
            v.push_back(PickupSprite(static_cast<ItemKind>(k), s));
    for (int i = 0; i < kMagicCircleCount; ++i)
        v.push_back(MagicCircleSprite(i));
    v.push_back(MagicCircleSprite(100));
    v.push_back(MagicCircleSprite(101));
    Save(Compose(v, 100, 10), "attachments");
    v.clear();
    for (int i = 0; i < kRelicCount; ++i)
        v.push_back(RelicIcon(i));
    for (int i = 0; i < kSkillItemCount; ++i)
        v.push_back(SkillItemIcon(i));
    for (int i = 0; i < kGlobalUpgradeCount; ++i)
        v.push_back(GlobalUpgradeIcon(i));
    for (int i = 0; i < kEraUpgradeCount; ++i)
        v.push_back(EraUpgradeIcon(Orvanta::Stone, i));
    for (int t = 0; t < kTierCount; ++t)
        v.push_back(PvpTierPicture(static_cast<PvpRatingType>(t)));
    for (int k = 0; k < 3; ++k)
        v.push_back(CurrencyIcon(static_cast<ItemKind>(k)));
    for (Orvanta e : eras)
        v.push_back(EraPieceIcon(e)), v.push_back(CitizenButton(e, false));
    Save(Compose(v, 80, 12), "icons");
    v.clear();
    for (auto& n : UiSpriteNames())
        v.push_back(UiSprite(n));
    Sheet ui = Compose(v, 120, 8);
    Save(ui, "ui");
    // Both sizes are positive only if at least one interface sprite was listed, since no sprites
    // would mean no rows.
    EXPECT_GT(ui.w(), 0);
    EXPECT_GT(ui.h(), 0);
}
