// The battle backdrop's screens meet without a seam: sprites are drawn with soft edges, so neighbouring tiles
// must overlap by at least a pixel instead of only touching.
#include <gtest/gtest.h>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "hub/flow/FlowFixture.h"
#include "objects/MapSelecter.h"

namespace {

class BackdropTiles : public flowtest::FlowTest {
protected:
    // How far each tile of a row reaches over the next one, in screen pixels (negative: a gap).
    static std::string Overlaps(const std::vector<engine::Ref<engine::GameObject>>& _tiles, float& _smallest) {
        std::string all;
        _smallest = 1e9f;
        for (size_t i = 0; i + 1 < _tiles.size(); ++i) {
            engine::GameObject* a = _tiles[i].get();
            engine::GameObject* b = _tiles[i + 1].get();
            if (!a || !b) continue;
            auto* ra = a->GetComponent<engine::SpriteRenderer>();
            auto* rb = b->GetComponent<engine::SpriteRenderer>();
            if (!ra || !rb || !ra->sprite || !rb->sprite) continue;
            auto halfWidth = [](engine::GameObject* _o, const engine::SpriteRenderer* _r) {
                return static_cast<float>(_r->sprite->width) / _r->sprite->pixelsPerUnit *
                       _o->transform()->lossyScale().x / 2;
            };
            const float rightOfA = a->transform()->position().x + halfWidth(a, ra);
            const float leftOfB = b->transform()->position().x - halfWidth(b, rb);
            // world units are 100 screen pixels at the 1280 x 720 reference
            const float px = (rightOfA - leftOfB) * 100;
            _smallest = std::min(_smallest, px);
            all += std::to_string(px) + " ";
        }
        return all;
    }
};

TEST_F(BackdropTiles, NeighbouringScreensOverlapByAPixel) {
    Enter("PlayMainState", StageCurrent::PlayMain);
    DataManager* hub = Enter("PlayBattleState", StageCurrent::PlayBattle, GameMode::Bagic);
    engine::Application::RunFrames(5);
    MapSelecter* map = hub->mapSelecter.get();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->createBackGroundList.has_value());
    ASSERT_GE(map->createBackGroundList->size(), 2u) << "a battle map spans several screens";
    float smallest = 0;
    const std::string back = Overlaps(*map->createBackGroundList, smallest);
    EXPECT_GE(smallest, 1.0f) << "back tiles: " << back;
    if (map->createFowardList && map->createFowardList->size() >= 2) {
        const std::string front = Overlaps(*map->createFowardList, smallest);
        EXPECT_GE(smallest, 1.0f) << "front tiles: " << front;
    }
    // and no more than a few pixels: the tiles still follow the map's width
    EXPECT_LE(smallest, 4.0f);
}

} // namespace
