/*
 * Drives the picking component with taps at world points and checks which unit it selects and when
 * two taps count as a double tap. With _only set, a tap returns true as soon as a unit is picked;
 * without it, the first tap opens a window of 0.75 s and only a second tap on the same kind inside
 * it returns true. The result stays in the component (objectCtrl, numModel, on) until the next tap
 * or Clear, so tests that tap repeatedly have to keep track of what earlier taps left behind.
 */
#include "AttachFixture.h"
#include "engine/input/Input.h"

using namespace attachtest;

namespace {

class PickingTest : public AttachTest {
protected:
    void SetUp() override {
        AttachTest::SetUp();
        hub = BootAttach(StageCurrent::PlayBattle);
        picking = hub->pickingObject.get();
        ASSERT_NE(picking, nullptr);
        // The camera where the map centre is, so screen pixels / 100 are world units.
        hub->mainCamera->transform()->SetPosition(engine::Vector3(hub->centerPos.x, 3.6f, -10));
    }
    // A tap at a world point, with the camera at the map centre.
    bool Tap(float _x, float _y, bool _only = false, AI_Type _type = AI_Type::Enemy) {
        // World (3.25, 3) becomes pixel (325, 300). This holds only while the camera stays where
        // SetUp put it; once it has moved, the same call hits a point shifted by the camera's
        // offset.
        return picking->SearchObjectPickingAt(engine::Vector2(_x * 100, _y * 100), _only, _type);
    }
    DataManager* hub = nullptr;
    PickingObject* picking = nullptr;
};

// The tap at 3.25 is 0.05 from one unit and 0.25 from the other. The third argument of Ally is the
// kind, which numModel reports after the pick.
TEST_F(PickingTest, PicksTheNearestUnitAndNeverATower) {
    ObjectControllor* far = Ally(3.0f, 3, 0);
    ObjectControllor* near = Ally(3.3f, 3, 1);
    ASSERT_TRUE(far && near);
    EXPECT_TRUE(Tap(3.25f, 3, true));
    EXPECT_EQ(picking->objectCtrl.get(), near);
    EXPECT_EQ(picking->numModel, 1);

    // A tap on empty ground changes nothing.
    EXPECT_FALSE(Tap(9, 3, true));
    EXPECT_EQ(picking->objectCtrl.get(), near);

    // A tower is never picked, from either grid.
    picking->Clear();
    ObjectControllor* tower = Enemy(6.0f, 3);
    ASSERT_TRUE(tower);
    tower->isNotTower = false;
    // The units made by Ally are looked up with AI_Type::Enemy, this one made by Enemy with
    // AI_Type::Player.
    EXPECT_FALSE(Tap(6.0f, 3, true, AI_Type::Player));
    EXPECT_EQ(picking->objectCtrl.get(), nullptr);
    EXPECT_EQ(picking->numModel, -1);
    near->isNotTower = false;
    far->isNotTower = false;
    EXPECT_FALSE(Tap(3.25f, 3, true));
    EXPECT_EQ(picking->objectCtrl.get(), nullptr);
}

TEST_F(PickingTest, TouchPointFollowsTheCameraOffsetFromTheMapCentre) {
    ObjectControllor* u = Ally(5.0f, 3, 2);
    ASSERT_TRUE(u);
    // With the camera 2 units to the right, pixel 300 means x = 3 + 2 = 5, where the unit stands.
    hub->mainCamera->transform()->SetPosition(engine::Vector3(hub->centerPos.x + 2, 3.6f, -10));
    const engine::Vector3 p = PickingObject::TouchPoint(engine::Vector2(300, 300));
    EXPECT_NEAR(p.x, 5.0f, 1e-4f);
    EXPECT_NEAR(p.y, 3.0f, 1e-4f);
    // The unit 2 units right of where the finger is on screen is the one picked.
    EXPECT_TRUE(Tap(3.0f, 3, true));
    EXPECT_EQ(picking->objectCtrl.get(), u);
}

TEST_F(PickingTest, DoubleTapWindow) {
    struct Case {
        const char* what;
        int firstKind, secondKind, owned;
        bool locked;
        int framesBetween;
        bool confirmed, openAfterSecond;
        int numModelAfter;
    } cases[] = {
        {"same kind inside the window confirms", 0, 0, 3, false, 30, true, true, 0},
        {"same kind after the window only reopens it", 0, 0, 3, false, 50, false, true, 0},
        {"another kind keeps the first kind's window", 0, 1, 3, false, 10, false, true, 0},
        {"a single soldier does not confirm", 0, 0, 1, false, 10, false, true, 0},
        {"a locked kind opens no window", 0, 0, 3, true, 10, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed at the start of each case, since a confirmed double tap leaves its window open.
        picking->Clear();
        ObjectControllor* a = Ally(3.0f, 3, c.firstKind);
        // The second tap goes to a different unit at y = 5, so what has to match is the kind, not
        // the unit.
        ObjectControllor* b = Ally(3.0f, 5, c.secondKind);
        ASSERT_TRUE(a && b);
        // Confirming depends on the owned count in the save record, not on the units in the field:
        // two stand there in each case, yet a count of 1 does not confirm.
        SetOwned(c.firstKind, c.owned, c.locked);
        if (c.secondKind != c.firstKind) SetOwned(c.secondKind, c.owned, c.locked);

        EXPECT_FALSE(Tap(3.0f, 3));
        EXPECT_EQ(picking->objectCtrl.get(), a); // picked even when locked
        EXPECT_EQ(picking->on, !c.locked);
        // At 60 frames a second, 30 frames are 0.5 s and inside the window, 50 are 0.83 s and past
        // it.
        engine::Application::RunFrames(c.framesBetween);
        EXPECT_EQ(Tap(3.0f, 5), c.confirmed);
        EXPECT_EQ(picking->objectCtrl.get(), b);
        EXPECT_EQ(picking->on, c.openAfterSecond);
        // After a tap on another kind numModel still names the first kind although objectCtrl
        // already points at the new unit, so the two can disagree.
        EXPECT_EQ(picking->numModel, c.numModelAfter);
        // The next case spawns at the same points, so the old units have to be gone before it taps
        // there.
        engine::GameObject::Destroy(a->gameObject());
        engine::GameObject::Destroy(b->gameObject());
        engine::Application::RunFrame();
    }
}

TEST_F(PickingTest, WindowClosesAfterThreeQuartersOfASecondUnlessConfirmed) {
    ObjectControllor* a = Ally(3.0f, 3, 4);
    ASSERT_TRUE(a);
    SetOwned(4, 2);
    EXPECT_FALSE(Tap(3.0f, 3));
    engine::Application::RunFrames(43); // 0.717 s
    EXPECT_TRUE(picking->on);
    // 46 frames in all, 0.767 s, which is just past the limit.
    engine::Application::RunFrames(3);
    EXPECT_FALSE(picking->on);

    // A confirmed double tap stops the timer: the window stays open until the merge clears it.
    EXPECT_FALSE(Tap(3.0f, 3));
    EXPECT_TRUE(Tap(3.0f, 3));
    engine::Application::RunFrames(90);
    EXPECT_TRUE(picking->on);
    // Set by hand so that Clear is seen to reset it too.
    picking->clickCharactor = true;
    picking->Clear();
    EXPECT_FALSE(picking->on);
    EXPECT_FALSE(picking->clickCharactor);
    EXPECT_EQ(picking->numModel, -1);
    EXPECT_EQ(picking->objectCtrl.get(), nullptr);
}

TEST_F(PickingTest, AClearedWindowReopenedIsNotCutShortByTheOldTimer) {
    ObjectControllor* a = Ally(3.0f, 3, 5);
    ASSERT_TRUE(a);
    SetOwned(5, 2);
    EXPECT_FALSE(Tap(3.0f, 3));
    engine::Application::RunFrames(30);
    picking->Clear();
    EXPECT_FALSE(Tap(3.0f, 3));
    // The second window opened at 0.5 s and would last until 1.25 s; this check comes at 1.0 s,
    // after the first one's end at 0.75 s.
    engine::Application::RunFrames(30); // the first timer would have ended here
    EXPECT_TRUE(picking->on);
}

TEST_F(PickingTest, HubAnswersThroughThePickingComponent) {
    ObjectControllor* a = Ally(3.0f, 3, 0);
    ASSERT_TRUE(a);
    engine::Input::Install();
    // No point is passed to the hub, so it has to take it from the input: pixel (300, 300), world
    // (3, 3).
    engine::Input::FeedMouseDown(engine::Vector2(300, 300));
    engine::Application::RunFrame();
    EXPECT_TRUE(hub->SearchObjectPicking(true, AI_Type::Enemy));
    EXPECT_EQ(picking->objectCtrl.get(), a);
}

} // namespace
