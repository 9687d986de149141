/*
 * Checks where units stand, face and are drawn: draw order, walking in battle and on the main
 * screen, dragging, shaking and changing grids. Tests of a single rule call the unit's method
 * directly on a bare probe, while walks and timers run through application frames. Battle walks
 * need a unit from Spawn, because it must already be filed in the map column that the walk later
 * changes. The main screen tests switch the hub's stage before making the unit.
 */
#include <cmath>
#include "UnitFixture.h"
#include "engine/input/Input.h"

using namespace unittest;
using engine::Application;
using engine::Vector3;

namespace {

TEST_F(UnitTest, DrawOrderTruncatesTheHeight) {
    struct Case {
        float y;
        bool fly;
        int sortCol;
        int expected;
    };
    // The order is the height times 100, cut to a whole number and negated, plus the sort column.
    // So 0.995 gives 99.5, cut to 99, hence -99; and height 2 with column 300 gives -200 + 300 =
    // 100.
    const Case cases[] = {
        {1.0f, false, 0, -100},    {0.995f, false, 0, -99}, // 0.005 lower: one step in front
        {1.0049f, false, 0, -100}, {3.0f, true, 0, -100},   // a flyer at y is ordered as a walker at y - 2
        {-0.5f, false, 0, 50},     {-0.009f, false, 0, 0},  // truncation toward zero
        {2.0f, false, 300, 100},
    };
    auto* u = MakeProbe(Melee(), {1, 1, 0})->GetComponent<ProbeUnit>();
    for (const auto& c : cases) {
        // One unit serves all cases, so the flying flag and the sort column are set anew each
        // time. All three inputs must be in place before SetZSort computes the order.
        u->isFly = c.fly;
        u->SetSortCol(c.sortCol);
        u->transform()->SetPosition(Vector3(1, c.y, 0));
        u->SetZSort();
        EXPECT_EQ(u->clip->sortingOrder, c.expected) << c.y;
    }
}

TEST_F(UnitTest, FacingLeftIsAHalfTurnAboutY) {
    auto* u = MakeProbe(Melee(), {1, 1, 0})->GetComponent<ProbeUnit>();
    u->SetLookDir(ObjectDir::Left, false);
    EXPECT_EQ(u->GetLookDir(), ObjectDir::Left);
    EXPECT_EQ(u->transform()->localEulerAngles(), Vector3(0, 180, 0));
    // Mirroring follows from the rotation, so turning back to the right has to clear both.
    EXPECT_TRUE(u->transform()->IsMirrored());
    u->SetLookDir(ObjectDir::Right, true);
    EXPECT_EQ(u->transform()->localEulerAngles(), Vector3(0, 0, 0));
    EXPECT_FALSE(u->transform()->IsMirrored());
}

TEST_F(UnitTest, BattleWalkFollowsTheFacingAndRefilesTheColumn) {
    ProbeUnit* u = Spawn(Melee(), AI_Type::Ally, {2.9f, 1, 0}, ObjectDir::Right, CharacterState::Run);
    u->SetMoveSpeed(3);
    int idx = u->GetObjectIdx();
    // Twenty frames at speed 3 and 60 frames a second cover at most about 1 unit. From 2.9 the
    // unit crosses into column 3 but cannot reach column 4.
    Application::RunFrames(20);
    EXPECT_GT(u->transform()->position().x, 3.2f);
    EXPECT_EQ(static_cast<int>(u->mMapOeffset), 3);
    EXPECT_EQ(om->mapArrayAlly[2].GetMapObject(idx), nullptr);
    EXPECT_EQ(om->mapArrayAlly[3].GetMapObject(idx), u->gameObject());
    // The height stays 1 during the walk, so the draw order is still -100.
    EXPECT_EQ(u->clip->sortingOrder, -100);
}

TEST_F(UnitTest, WalkingOffTheMapDestroysTheUnit) {
    struct Case {
        float x;
        ObjectDir dir;
    };
    for (const Case& c : {Case{0.1f, ObjectDir::Left}, Case{9.9f, ObjectDir::Right}}) {
        ProbeUnit* u = Spawn(Monster(), AI_Type::Enemy, {c.x, 1, 0}, c.dir, CharacterState::Run);
        // The unit is destroyed during the walk, so its existence is tested through a Ref and its
        // column is read beforehand.
        engine::Ref<engine::GameObject> ref = u->gameObject();
        int col = static_cast<int>(u->mMapOeffset);
        for (int i = 0; i < 3; ++i) {
            Application::RunFrame();
            // Leaving the map does not remove the unit at once: it has to last three frames and be
            // gone after nine.
            ASSERT_TRUE(ref) << c.x << " frame " << i;
        }
        Application::RunFrames(6);
        EXPECT_FALSE(ref) << c.x;
        EXPECT_EQ(om->mapArrayEnemy[col].Count(), 0) << c.x;
    }
}

TEST_F(UnitTest, MainScreenWalkArrivesOrTurnsToTheCentre) {
    hub->stageCurrent = StageCurrent::PlayMain;
    struct Case {
        Vector3 pos, target;
        bool arrivesInField;
    };
    const Case cases[] = {
        {{3, 3, 0}, {3.1f, 3, 0}, true},        // within 0.25 and inside the field: back to idle
        {{0.005f, 3, 0}, {-0.2f, 3, 0}, false}, // reached, but off the visible field: on to the centre
    };
    for (const auto& c : cases) {
        auto* u = MakeProbe(Melee(), c.pos)->GetComponent<ProbeUnit>();
        u->mState = CharacterState::Run;
        u->mNewRandPos = c.target;
        // MoveTarget is called directly, with no frame run, so nothing but this one call can
        // change the state or the target.
        u->MoveTarget(1, c.target);
        if (c.arrivesInField) {
            EXPECT_EQ(u->GetState(), CharacterState::Idle);
        } else {
            EXPECT_EQ(u->GetState(), CharacterState::Run);
            // This target is 0.205 away, which also counts as reached, yet the unit keeps running
            // and its target becomes the hub's centre position.
            EXPECT_EQ(u->mNewRandPos, Vector3(6.4f, 3.6f, 0));
        }
        // Arriving does not snap the unit onto the target; it stays where it was in both cases.
        EXPECT_EQ(u->transform()->position(), c.pos);
    }
    // Far away: one step toward the point, facing it.
    auto* u = MakeProbe(Melee(), {5, 3, 0})->GetComponent<ProbeUnit>();
    u->mNewRandPos = Vector3(2, 3, 0);
    Application::RunFrame();
    u->MoveTarget(6, u->mNewRandPos);
    // One step is speed times frame time, about 6 / 60 = 0.1, so x goes from 5 to about 4.9.
    EXPECT_NEAR(u->transform()->position().x, 5 - engine::Time::deltaTime * 6, 1e-4f);
    EXPECT_EQ(u->GetLookDir(), ObjectDir::Left);
}

TEST_F(UnitTest, MainScreenIdleWandersAfterTwoToThreeSeconds) {
    hub->stageCurrent = StageCurrent::PlayMain;
    ProbeUnit* u = Spawn(Melee(), AI_Type::Ally, {6, 3.5f, 0}, ObjectDir::Right);
    // 110 frames are about 1.8 seconds, just short of the earliest moment to start wandering.
    Application::RunFrames(110);
    EXPECT_EQ(u->GetState(), CharacterState::Idle);
    int frames = 0;
    // The limit of 600 frames, about 10 seconds, turns a unit that never starts into a failed
    // check instead of an endless loop.
    while (u->GetState() == CharacterState::Idle && frames < 600) {
        Application::RunFrame();
        ++frames;
    }
    EXPECT_EQ(u->GetState(), CharacterState::Run);
    EXPECT_TRUE(om->MapRangeInPosCheck(u->mNewRandPos));
    // The walk ends by reaching the point or by its timer.
    frames = 0;
    while (u->GetState() == CharacterState::Run && frames < 600) {
        Application::RunFrame();
        ++frames;
    }
    EXPECT_EQ(u->GetState(), CharacterState::Idle);
}

TEST_F(UnitTest, DraggingClampsToTheScreen) {
    auto* u = MakeProbe(Melee(), {1, 1, 0})->GetComponent<ProbeUnit>();
    // Mouse positions are in pixels, 100 to a world unit here. So (-40, 100) means (-0.4, 1), and
    // x is clamped to 0.
    engine::Input::FeedMouseDown(engine::Vector2(-40, 100));
    Application::RunFrame();
    u->SetPosOnMouse();
    EXPECT_EQ(u->transform()->position(), Vector3(0, 1, 0));
    engine::Input::FeedMouseMove(engine::Vector2(1280, 720));
    Application::RunFrame();
    u->SetPosOnMouse();
    // The upper limit lies 0.01 inside the screen edge: 12.8 becomes 12.79 and 7.2 becomes 7.19.
    EXPECT_NEAR(u->transform()->position().x, 12.79f, 1e-4f);
    EXPECT_NEAR(u->transform()->position().y, 7.19f, 1e-4f);
    engine::Input::FeedMouseUp(engine::Vector2(1280, 720));
    Application::RunFrame();
}

TEST_F(UnitTest, ShakeRestsAtTheLockPositionWithOwnZeroComponents) {
    auto* u = MakeProbe(Melee(), {1, 2, 0.5f})->GetComponent<ProbeUnit>();
    // Zero components of the lock position are filled from the unit's own position, so (3, 0, 0)
    // on a unit at (1, 2, 0.5) rests at (3, 2, 0.5).
    u->SetShakePosX(0.3f, Vector3(3, 0, 0));
    EXPECT_EQ(u->mStandardPos, Vector3(3, 2, 0.5f));
    EXPECT_TRUE(u->mIsShaking);
    Application::RunFrames(10);
    Vector3 p = u->transform()->position();
    // While shaking, x strays at most 0.3 from the rest position and y does not move.
    EXPECT_LE(std::fabs(p.x - 3), 0.3f);
    EXPECT_EQ(p.y, 2);
    Application::RunFrames(60);
    // The comparison is exact: the shake must end on the rest position itself, not on its last
    // offset.
    EXPECT_EQ(u->transform()->position(), Vector3(3, 2, 0.5f));
    EXPECT_FALSE(u->mIsShaking);
}

TEST_F(UnitTest, TowersAndBossesNeverChangeGrids) {
    for (int special : {3, 8}) {
        ProbeUnit* u = Spawn(content::SpecialEnemySpec(special), AI_Type::Enemy, {5, 1, 0}, ObjectDir::Left);
        u->SetChangeMapPos();
        EXPECT_EQ(u->GetAI_Type(), AI_Type::Enemy);
        EXPECT_EQ(u->GetLookDir(), ObjectDir::Left);
    }
    ProbeUnit* soldier = Spawn(Monster(), AI_Type::Enemy, {5, 1, 0}, ObjectDir::Left);
    int idx = soldier->GetObjectIdx();
    // An ordinary monster shows the full effect that the tower and the boss above are spared: it
    // changes side, turns round and is filed in the other grid under the same column, 5.
    soldier->SetChangeMapPos();
    EXPECT_EQ(soldier->GetAI_Type(), AI_Type::Ally);
    EXPECT_EQ(soldier->GetLookDir(), ObjectDir::Right);
    EXPECT_EQ(om->mapArrayAlly[5].GetMapObject(idx), soldier->gameObject());
}

} // namespace
