// Backdrop screens laid side by side meet without a seam: their edge columns are as opaque and as coloured
// as the columns next to them.
#include <gtest/gtest.h>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include "content/factory/FactoryContent.h"
#include "engine/render/DrawList.h"

namespace {

using content::BackdropKind;

// Walks the four backdrop kinds, three eras and three variants, comparing each picture's outermost
// column with the column just inside it on four sample rows.
TEST(BackdropSeam, EdgeColumnsMatchTheirNeighbours) {
    for (BackdropKind kind : {BackdropKind::BattleBack, BackdropKind::Pvp, BackdropKind::Main, BackdropKind::Income})
        for (int era = 0; era < 3; ++era)
            for (int variant = 0; variant < 3; ++variant) {
                engine::SpritePtr s = content::BackdropSprite(kind, era, variant);
                // An ASSERT ends the whole test here, because the sprite is read through on the
                // next lines.
                ASSERT_TRUE(s);
                const std::vector<uint8_t>& px = s->Pixels();
                const int w = s->width, h = s->height;
                // Four bytes per pixel, row after row: the offsets below, (y * w + x) * 4, count
                // on this layout.
                ASSERT_EQ(px.size(), static_cast<size_t>(w * h * 4));
                for (int y : {10, 200, 360, 700})
                    for (auto [edge, inner] : {std::pair{0, 1}, std::pair{w - 1, w - 2}}) {
                        const uint8_t* a = &px[static_cast<size_t>((y * w + edge) * 4)];
                        const uint8_t* b = &px[static_cast<size_t>((y * w + inner) * 4)];
                        const std::string where = "kind " + std::to_string(static_cast<int>(kind)) + " era " +
                                                  std::to_string(era) + " x " + std::to_string(edge) + " y " +
                                                  std::to_string(y);
                        // Alpha must be exactly 255, while a colour channel may drift by 2: 100
                        // beside 102 passes, 100 beside 103 fails.
                        EXPECT_EQ(a[3], 255) << where;
                        for (int c = 0; c < 3; ++c)
                            EXPECT_LE(std::abs(a[c] - b[c]), 2) << where << " channel " << c;
                    }
            }
}

} // namespace
