#include "RegistryFixture.h"
#include "engine/input/Input.h"

using namespace registrytest;

namespace {

struct MetricsCase {
    const char* name;
    StageCurrent stage;
    GameMode mode;
    int entryMapNum;
    int mapNum;
    int widthMap;
    float offsetMap;
    int backTiles;  // -1: no tile list
    int frontTiles; // -1: no tile list
};

class MapMetricsTest : public RegistryTest, public ::testing::WithParamInterface<MetricsCase> {};

TEST_P(MapMetricsTest, ScreensColumnsAndTilesPerSceneAndMode) {
    const MetricsCase& c = GetParam();
    DataManager* hub = Boot(c.stage, c.mode, c.entryMapNum);
    EXPECT_EQ(hub->mapNum, c.mapNum);
    EXPECT_EQ(hub->widthMap, c.widthMap);
    EXPECT_FLOAT_EQ(hub->offsetMap, c.offsetMap);
    EXPECT_EQ(hub->devideMap, hub->mapDevide / c.mapNum);
    EXPECT_EQ(static_cast<int>(om->mapArrayAlly.size()), c.widthMap);
    EXPECT_EQ(static_cast<int>(om->mapArrayEnemy.size()), c.widthMap);
    EXPECT_EQ(map->createBackGroundList ? static_cast<int>(map->createBackGroundList->size()) : -1, c.backTiles);
    EXPECT_EQ(map->createFowardList ? static_cast<int>(map->createFowardList->size()) : -1, c.frontTiles);
    if (c.mapNum == 1) {
        EXPECT_FLOAT_EQ(map->camMapMaxX, 0);
    } else {
        EXPECT_FLOAT_EQ(map->camMapMinX, 6.4f);
        EXPECT_FLOAT_EQ(map->camMapMaxX, 12.8f * (c.mapNum - 1));
        // Back tiles stand side by side, one screen apart.
        const auto& tiles = *map->createBackGroundList;
        EXPECT_FLOAT_EQ(tiles.back()->transform()->localPosition().x, 12.8f * (c.mapNum - 1));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, MapMetricsTest,
    ::testing::Values(MetricsCase{"Main", StageCurrent::PlayMain, GameMode::Bagic, 1, 1, 1, 12.8f, -1, -1},
                      MetricsCase{"Income", StageCurrent::PlayIncome, GameMode::Bagic, 1, 2, 2, 12.8f, 2, -1},
                      // From the main screen a battle has four screens: 16 columns of 3.2; fronts 4 x 2 + 1.
                      MetricsCase{"Battle", StageCurrent::PlayBattle, GameMode::Bagic, 1, 4, 16, 3.2f, 4, 9},
                      MetricsCase{"TestBattle", StageCurrent::PlayBattleTest, GameMode::Bagic, 1, 2, 8, 3.2f, 2, 5},
                      // A count left by the battle flow stays.
                      MetricsCase{"BattleKeepsCount", StageCurrent::PlayBattle, GameMode::Boss, 2, 2, 8, 3.2f, 2,
                                  5}),
    [](const auto& _info) { return std::string(_info.param.name); });

TEST_F(RegistryTest, PvpBattleHasThreeOrFiveScreensAndNoFrontLayer) {
    for (int round = 0; round < 6; ++round) {
        DataManager* hub = Boot(StageCurrent::PlayBattle, GameMode::Pvp, 1);
        EXPECT_TRUE(hub->mapNum == 3 || hub->mapNum == 5) << hub->mapNum;
        EXPECT_EQ(map->selectMapBackground, &map->listPlayBattlePvpBackGround);
        EXPECT_FALSE(map->createFowardList && !map->createFowardList->empty());
    }
}

TEST_F(RegistryTest, MapRangeChecksAtBothEdges) {
    DataManager* hub = Boot(StageCurrent::PlayBattle);
    LogCapture log;
    const float end = hub->widthMap * hub->offsetMap;
    EXPECT_TRUE(om->MapRangeInPosCheckX({0, 0, 0}));
    EXPECT_TRUE(om->MapRangeInPosCheckX({end - 0.01f, 0, 0}));
    EXPECT_FALSE(om->MapRangeInPosCheckX({end, 0, 0}));
    EXPECT_TRUE(log.Any("x좌표가 맵의 범위를 벗어납니다 : 16"));
    EXPECT_FALSE(om->MapRangeInPosCheckX({-0.5f, 0, 0}));
    EXPECT_FLOAT_EQ(om->GetMapLengthX(), end - 0.1f);
    // The screen, not the map, bounds the plain check; all bounds exclusive.
    EXPECT_FALSE(om->MapRangeInPosCheck({0, 3, 0}));
    EXPECT_TRUE(om->MapRangeInPosCheck({0.01f, 3, 0}));
    EXPECT_FALSE(om->MapRangeInPosCheck({12.8f, 3, 0}));
    EXPECT_FALSE(om->MapRangeInPosCheck({5, hub->leftBottomPos.y, 0}));
}

TEST_F(RegistryTest, MapDivisionThatWouldBeZeroIsGuarded) {
    LogCapture log;
    // More screens than pixels per division would give no column width.
    DataManager* hub = Boot(StageCurrent::PlayBattle, GameMode::Bagic, 400);
    EXPECT_GE(hub->devideMap, 1);
    EXPECT_GE(hub->widthMap, 1);
    EXPECT_TRUE(std::isfinite(hub->offsetMap));
    EXPECT_TRUE(log.Any("[Dangerous]"));
    // A column of a point stays defined for any metrics.
    hub->offsetMap = 0;
    EXPECT_EQ(ObjectManager::ColumnOf(3), -1);
    EXPECT_FALSE(om->GetColliderObjectCheck({3, 3, 0}, 1, AI_Type::Ally, 2));
}

TEST_F(RegistryTest, SetMapNumKeepsGridsConsistentWithTheColumnCount) {
    DataManager* hub = Boot(StageCurrent::PlayBattle);
    ASSERT_EQ(om->mapArrayEnemy.size(), 16u);
    // More screens: more, narrower... the metrics say 32 columns, the cells follow on the next spawn.
    hub->SetMapNum(8);
    ASSERT_EQ(hub->widthMap, 32);
    ObjectControllor* far = Enemy(hub->offsetMap * 20.5f);
    ASSERT_NE(far, nullptr);
    EXPECT_GE(om->mapArrayEnemy.size(), 32u);
    EXPECT_EQ(om->mapArrayEnemy[20].GetMapObject(far->mIdx), far->gameObject());
    EXPECT_TRUE(om->GetColliderObjectCheck(far->transform()->position(), 0.1f, AI_Type::Ally, 0));
    // Fewer screens: the cells stay, scans stop at the new column count, nothing reads past a grid.
    hub->SetMapNum(2);
    EXPECT_EQ(hub->widthMap, 8);
    EXPECT_EQ(Enemy(hub->offsetMap * 20.5f), nullptr);
    EXPECT_FALSE(om->GetColliderObjectCheck({hub->offsetMap * 20.5f, 3, 0}, 50, AI_Type::Ally, 40));
    // A division of 0 is guarded by the hub: no column at all, and the registry reads no cell.
    hub->SetMapNum(0);
    EXPECT_EQ(Enemy(1), nullptr);
}

TEST_F(RegistryTest, DragScrollsOppositeToTheFingerWithinTheCameraBounds) {
    DataManager* hub = Boot(StageCurrent::PlayBattle);
    engine::Transform* cam = engine::Camera::main()->transform();
    engine::Input::Install();
    // A touch below the field sets the flag but drags nothing.
    engine::Input::FeedMouseDown({600, 100});
    engine::Application::RunFrame();
    map->TouchDownScreen();
    EXPECT_TRUE(map->GetTouchDownScreen());
    engine::Input::FeedMouseMove({200, 100});
    engine::Application::RunFrames(5);
    EXPECT_FLOAT_EQ(cam->position().x, 6.4f);
    map->TouchUpScreen();
    engine::Input::FeedMouseUp({200, 100});
    engine::Application::RunFrame();

    // On the field: the finger moves left, the camera moves right, and the front layer follows at 30 %.
    engine::Input::FeedMouseDown({600, 400});
    engine::Application::RunFrame();
    map->TouchDownScreen();
    engine::Input::FeedMouseMove({400, 400});
    engine::Application::RunFrames(10);
    const float x = cam->position().x;
    EXPECT_GT(x, 6.4f);
    EXPECT_LE(x, map->camMapMaxX);
    EXPECT_NEAR((*map->createFowardList)[0]->transform()->localPosition().x, x * 0.3f - hub->centerPos.x, 1e-4f);
    // Held still: no move, but a camera beyond the bound is pulled back to it.
    engine::Input::FeedMouseMove({600, 400});
    engine::Application::RunFrames(2);
    EXPECT_FLOAT_EQ(cam->position().x, x);
    cam->SetPosition({map->camMapMaxX + 3, 3.6f, -10});
    engine::Application::RunFrames(2);
    EXPECT_FLOAT_EQ(cam->position().x, map->camMapMaxX);
    map->TouchUpScreen();
    engine::Application::RunFrames(2);
    EXPECT_FALSE(map->IsRoutineRunning("MoveScreen"));
    engine::Input::Uninstall();
}

TEST_F(RegistryTest, SpriteChangesRefuseIndicesOutOfRange) {
    Boot(StageCurrent::PlayBattle);
    LogCapture log;
    map->SetBackGroundSpriteChange(4, 0);
    EXPECT_TRUE(log.Any("후방 맵의 스프라이트를 변경하지 못하였습니다."));
    map->SetBackGroundSpriteChangeAll(1, 40);
    for (auto& tile : *map->createBackGroundList) {
        auto* r = tile->GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(r->sprite, map->listPlayBattleStoneBackGround[1]);
        EXPECT_FLOAT_EQ(r->color.a, 0.4f);
    }
    map->SetForwardSpriteChangeAll(3, 100);
    EXPECT_TRUE(log.Any("전방 맵의 스프라이트를 변경하지 못하였습니다."));
}

} // namespace
