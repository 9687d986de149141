/*
 * Checks how visual helpers lay out, move and end objects: layout by screen ratio, a clamped
 * camera, pickups flying to a counter, timed removal and loops that stop with the game. Most
 * objects are built hidden, given their settings and then shown, because the behaviours read those
 * settings when they come up. Durations are checked by counting frames at 60 per second, and a Ref
 * that turns empty tells that an object was destroyed. Screen size and hub fields are shared by
 * everything in a test, so they are set before the objects that read them.
 */
#include "content/art/Art.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "hub/flow/FlowFixture.h"
#include "objects/ObjectControllor.h"
#include "shell/AttackingModernParitcle.h"
#include "shell/CamCanvasScale.h"
#include "shell/CamMove.h"
#include "shell/ExpandOffBtn.h"
#include "shell/FadeScale.h"
#include "shell/RandJumpDestroyObject.h"
#include "shell/ReSizeOrthoContentGroup.h"
#include "shell/RotateObject.h"
#include "shell/ScalePumping.h"

using engine::GameObject;
using flowtest::FlowTest;

namespace {

class EffectTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // The base set-up must have run before a scene can be entered, and entering the main
        // screen also provides the camera used below.
        hub = Enter("PlayMainState", StageCurrent::PlayMain);
    }
    // The screen size is static and outlives a test, so it goes back to 1280 x 720 here; otherwise
    // the last ratio tried would leak into later tests.
    void TearDown() override {
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        FlowTest::TearDown();
    }
    // An object built hidden, so its behaviours come up when shown with their settings in place.
    static GameObject* Hidden(const std::string& _name) {
        auto* o = new GameObject(_name);
        o->SetActive(false);
        return o;
    }
    DataManager* hub = nullptr;
};

struct AspectCase {
    int width, height;
    float match;       // canvas scaler
    int steps;         // grid growth steps
    bool expandShown;  // expanded-layout button
};

TEST_F(EffectTest, LayoutThresholdsByAspect) {
    // The ratios sit exactly on the limits to fix which side an equal value falls on: 1.5 gives
    // two steps and not three, 1.58 gives one, 1.7 none. The scaler turns to height only above
    // 1.9.
    const AspectCase cases[] = {
        {1024, 768, 0, 3, true},  // 1.333
        {1500, 1000, 0, 2, true}, // exactly 1.5
        {1580, 1000, 0, 1, false}, // exactly 1.58
        {1700, 1000, 0, 0, false}, // exactly 1.7
        {1900, 1000, 0, 0, false}, // exactly 1.9: still width
        {2000, 1000, 1, 0, false}, // 2:1
    };
    for (const AspectCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::width = c.width;
        engine::Screen::height = c.height;
        GameObject* o = Hidden("Layout");
        auto* canvas = o->AddComponent<engine::Canvas>();
        // Starts at a value that is neither 0 nor 1, so either expected result proves that the
        // scaler wrote it.
        canvas->matchWidthOrHeight = 0.5f;
        o->AddComponent<CamCanvasScale>();
        auto* grid = o->AddComponent<engine::GridLayoutGroup>();
        grid->cellSize = {100, 80};
        // 7 is no multiple of the 4 used per step, so an untouched padding cannot be mistaken for
        // a computed one.
        grid->padding.top = 7;
        auto* resize = o->AddComponent<ReSizeOrthoContentGroup>();
        resize->cellSize = 10;
        resize->paddingTop = 4;
        GameObject* expand = Hidden("Expand");
        expand->AddComponent<ExpandOffBtn>();
        GameObject* reversed = Hidden("Reversed");
        reversed->AddComponent<engine::Canvas>();
        reversed->AddComponent<CamCanvasScale>()->reverse = true;
        // Showing applies the layout at once; no frame runs before the checks.
        o->SetActive(true);
        expand->SetActive(true);
        reversed->SetActive(true);
        EXPECT_EQ(canvas->matchWidthOrHeight, c.match);
        EXPECT_EQ(reversed->GetComponent<engine::Canvas>()->matchWidthOrHeight, 1 - c.match);
        EXPECT_EQ(grid->cellSize.x, 100);
        EXPECT_EQ(grid->cellSize.y, 80 + 10 * c.steps);
        // The steps replace the top padding but add to the cell height. At 1024 x 768 three steps
        // give a height of 80 + 30 = 110 and a padding of 4 * 3 = 12; with no step both keep their
        // values, 80 and 7.
        EXPECT_EQ(grid->padding.top, c.steps ? 4 * c.steps : 7);
        EXPECT_EQ(expand->activeSelf(), c.expandShown);
        GameObject::Destroy(o);
        GameObject::Destroy(expand);
        GameObject::Destroy(reversed);
        // One frame lets the destroyed objects go before the next size is set.
        engine::Application::RunFrame();
    }
}

TEST_F(EffectTest, CameraFollowerStaysInsideTheBackdrop) {
    ASSERT_TRUE(hub->mainCamera);
    // 3.6 is half the view height, so half the width is 3.6 * 1280 / 720 = 6.4, as checked below.
    hub->mainCamera->orthographicSize = 3.6f;
    // 1999 is chosen to show the rounding: at 100 pixels per unit the width becomes 19 whole
    // units, not 19.99, and the height 10.
    hub->widthMapTex = 1999;
    hub->heightMapTex = 1080;
    GameObject* unit = new GameObject("Player");
    hub->playerObject = unit->AddComponent<ObjectControllor>();
    GameObject* cam = Hidden("FollowCam");
    auto* follow = cam->AddComponent<CamMove>();
    cam->SetActive(true);
    EXPECT_EQ(follow->mTexWidth, 19);
    EXPECT_EQ(follow->mTexHeight, 10);
    EXPECT_NEAR(follow->mCamWidthSize, 6.4f, 1e-4f);
    struct Case {
        float x, y, camX, camY;
    } cases[] = {{0, 0, 6.4f, 3.6f}, {9, 5, 9, 5}, {30, 30, 19 - 6.4f, 10 - 3.6f}, {12, 4, 12, 4}};
    // The camera centre may range over 6.4 to 12.6 across and 3.6 to 6.4 up, so the view never
    // passes the backdrop's edge. A unit at (30, 30) therefore leaves it at (12.6, 6.4), while (9,
    // 5) is followed exactly.
    for (const Case& c : cases) {
        unit->transform()->SetPosition(engine::Vector3(c.x, c.y, 0));
        engine::Application::RunFrames(3);
        const engine::Vector3 p = cam->transform()->position();
        EXPECT_NEAR(p.x, c.camX, 1e-4f) << c.x;
        EXPECT_NEAR(p.y, c.camY, 1e-4f) << c.y;
        EXPECT_EQ(p.z, -10);
    }
    // Without a player unit the camera stays where it is.
    GameObject::Destroy(unit);
    engine::Application::RunFrames(3);
    // 12 is the place from the last case, kept after the unit is gone.
    EXPECT_NEAR(cam->transform()->position().x, 12, 1e-4f);
}

TEST_F(EffectTest, PickupBandsAndFlightRatios) {
    // Each upper limit belongs to the lower band: 1000 is still band 0 and 1001 is band 1, and
    // 1000000000000 is band 3 while one more makes 4.
    const std::pair<const char*, int> bands[] = {{"1000", 0},          {"1001", 1},
                                                 {"1000000", 1},       {"1000000001", 3},
                                                 {"1000000000000", 3}, {"1000000000001", 4},
                                                 {"1000000000000001", 5}};
    for (auto& [amount, band] : bands)
        EXPECT_EQ(RandJumpDestroyObject::BandOf(*engine::BigInt::Parse(amount)), band) << amount;
    // Used without a game object, since the ratios depend only on its fields and the argument.
    RandJumpDestroyObject pickup;
    pickup.LastXPosRatio = 0.1f;
    EXPECT_NEAR(pickup.FlightRatio(1.5f).y, 0.85f, 1e-6f);
    EXPECT_NEAR(pickup.FlightRatio(1.78f).y, 0.8f, 1e-6f);
    // The screen ratio shifts x by a different factor per side: 0.1 + 0.1 = 0.2 on the right, 0.1
    // - 0.34 = -0.24 on the left.
    EXPECT_NEAR(pickup.FlightRatio(2.0f).x, 0.1f + 2.0f * 0.05f, 1e-6f);
    pickup.mIsLeftUI = true;
    EXPECT_NEAR(pickup.FlightRatio(2.0f).x, 0.1f - 2.0f * 0.17f, 1e-6f);
}

TEST_F(EffectTest, PickupHopsThenFliesToItsCounterAndIsGone) {
    hub->screenselectScale = 1;
    hub->screenOrtho = 1280.0f / 720.0f;
    GameObject* coin = new GameObject("Coin");
    coin->transform()->SetPosition(engine::Vector3(5, 2, 0));
    auto* sr = coin->AddComponent<engine::SpriteRenderer>();
    auto* pickup = coin->AddComponent<RandJumpDestroyObject>();
    pickup->spRender = sr;
    // One sprite per band; an amount of 2000 falls in band 1 and must pick the second entry.
    pickup->list = {content::UiSprite("badge_dot"), content::UiSprite("close"), nullptr, nullptr, nullptr, nullptr};
    pickup->time = 0.5f;
    engine::Ref<GameObject> ref(coin);
    pickup->Set(engine::BigInt(2000), false, false, 0, 1, 1);
    EXPECT_EQ(sr->sprite, pickup->list[1]);
    EXPECT_EQ(coin->transform()->localScale().x, 0);
    // Just before the hop lands: near its target, which also gave the draw order.
    engine::Application::RunFrames(1 + 29);
    const engine::Vector3 landed = coin->transform()->position();
    // One frame of the hop is still to come, hence the 0.05 off the minimum distance of 0.3.
    EXPECT_GE(std::fabs(landed.x - 5), 0.3f - 0.05f);
    EXPECT_NEAR(sr->sortingOrder, -100 * landed.y, 6);
    // The flight ends at a fixed screen point in world units.
    engine::Application::RunFrames(25);
    ASSERT_TRUE(ref);
    const engine::Vector3 cam = hub->mainCamera->transform()->position();
    const engine::Vector2 r = pickup->FlightRatio(hub->screenOrtho);
    // The ratio counts across a view of 12.8 by 7.2 units, starting from the camera position less
    // centerPos. After 55 frames the flight is all but done, so a small tolerance remains.
    EXPECT_NEAR(coin->transform()->position().x, cam.x - hub->centerPos.x + r.x * 12.8f, 0.05f);
    EXPECT_NEAR(coin->transform()->position().y, cam.y - hub->centerPos.y + r.y * 7.2f, 0.05f);
    engine::Application::RunFrames(5);
    EXPECT_FALSE(ref) << "destroyed after 1 frame + time + 0.43 s";
}

TEST_F(EffectTest, TimedEndings) {
    GameObject* fx = Hidden("Fade");
    fx->AddComponent<engine::SpriteRenderer>();
    auto* fade = fx->AddComponent<FadeScale>();
    fade->fadetime = 0.3f;
    fade->scaleTime = 0.5f;
    engine::Ref<GameObject> fadeRef(fx);
    GameObject* particle = new GameObject("Particle");
    auto* p = particle->AddComponent<AttackingModernParitcle>();
    engine::Ref<GameObject> particleRef(particle);
    fx->SetActive(true);
    p->SetTime(2);
    engine::Application::RunFrames(30);
    // Read at frame 30, while the object still exists; its 0.6 s are up at frame 36 and the
    // pointer is then dead.
    EXPECT_NEAR(fade->destoryTime, 0.6f, 1e-6f);
    engine::Application::RunFrames(30);
    // Called again at frame 60, so the end moves from frame 120 to 180. The checks at frames 176
    // and 191 lie on either side of it.
    p->SetTime(2);
    engine::Application::RunFrames(6);
    EXPECT_FALSE(fadeRef) << "0.6 s after showing";
    engine::Application::RunFrames(60 + 50);
    EXPECT_TRUE(particleRef) << "the second SetTime pushed the end to 3 s";
    engine::Application::RunFrames(15);
    EXPECT_FALSE(particleRef);
}

TEST_F(EffectTest, GatedLoopsStopWhenTheSceneStartsChanging) {
    GameObject* o = Hidden("Spin");
    auto* spin = o->AddComponent<RotateObject>();
    // The axis value is cut to 1 on show, so the turn is 60 degrees per second and not 300: 30
    // degrees after a starting frame and 30 more.
    spin->z = 5;
    spin->speed = 60;
    GameObject* keep = Hidden("Keep");
    auto* always = keep->AddComponent<RotateObject>();
    always->alwaysPlay = true;
    always->speed = 60;
    o->SetActive(true);
    keep->SetActive(true);
    EXPECT_EQ(spin->z, 1) << "clamped at each show";
    engine::Application::RunFrames(31);
    EXPECT_NEAR(o->transform()->localEulerAngles().z, 30, 1.5f);
    // From here the gated object must hold its angle while the one with alwaysPlay turns on to 60
    // degrees.
    hub->gamePlaying = false;
    engine::Application::RunFrames(30);
    EXPECT_NEAR(o->transform()->localEulerAngles().z, 30, 1.5f);
    EXPECT_NEAR(keep->transform()->localEulerAngles().z, 60, 2.5f);
}

} // namespace
