#include <gtest/gtest.h>
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/DrawList.h"
#include "engine/render/Fonts.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/RenderSystems.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SoftwareCanvas.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

bool Near(Color _a, Color _b) {
    return std::abs(_a.r - _b.r) < 0.05f && std::abs(_a.g - _b.g) < 0.05f && std::abs(_a.b - _b.b) < 0.05f;
}

// A 200 x 200 screen looking at (-1..1, -1..1); sprites of 100 px are one unit wide.
class WorldDraw : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        mOldW = Screen::width;
        mOldH = Screen::height;
        Screen::width = 200;
        Screen::height = 200;
        DrawList::Current().Clear();
        mCamObj = new GameObject("Main Camera");
        mCamObj->tag = "MainCamera";
        mCamObj->transform()->SetPosition({0, 0, -10});
        mCam = mCamObj->AddComponent<Camera>();
        mCam->orthographicSize = 1;
        Painter p(100, 100, Color::red());
        p.FillRect(50, 0, 50, 100, Color::blue());
        mHalves = p.ToSprite("halves"); // left red, right blue
    }
    void TearDown() override {
        Application::Reset();
        DrawList::Current().Clear();
        Screen::width = mOldW;
        Screen::height = mOldH;
    }
    SoftwareCanvas& Render() {
        DrawList::Current().Clear();
        RenderSystems::DrawWorld();
        DrawList::Current().background = Color::black();
        mCanvas.Draw(DrawList::Current());
        return mCanvas;
    }

    int mOldW = 0, mOldH = 0;
    GameObject* mCamObj = nullptr;
    Camera* mCam = nullptr;
    SpritePtr mHalves;
    SoftwareCanvas mCanvas{200, 200};
};

} // namespace

TEST_F(WorldDraw, HalfTurnAboutYAndFlipXMirrorTheSprite) {
    struct Case {
        float eulerY;
        bool flipX;
        Color left;
    } cases[] = {{0, false, Color::red()},
                 {180, false, Color::blue()},
                 {0, true, Color::blue()},
                 {180, true, Color::red()},
                 {-180, false, Color::blue()}};
    auto* go = new GameObject("unit");
    auto* sr = go->AddComponent<SpriteRenderer>(mHalves);
    for (const Case& c : cases) {
        go->transform()->SetLocalEulerAngles({0, c.eulerY, 0});
        sr->flipX = c.flipX;
        SoftwareCanvas& canvas = Render();
        EXPECT_TRUE(Near(canvas.PixelAt(70, 100), c.left)) << "y " << c.eulerY << " flip " << c.flipX;
        // the quad stays where it was: one unit wide around the centre
        EXPECT_TRUE(Near(canvas.PixelAt(40, 100), Color::black()));
        EXPECT_TRUE(Near(canvas.PixelAt(160, 100), Color::black()));
    }
}

TEST_F(WorldDraw, PositionRotationScaleAndPivotPlaceTheQuad) {
    auto* go = new GameObject("unit");
    auto* sr = go->AddComponent<SpriteRenderer>(mHalves);
    go->transform()->SetPosition({0.5f, 0, 0});
    go->transform()->SetLocalScale({0.5f, 0.5f, 1});
    Render();
    ASSERT_EQ(DrawList::Current().items().size(), 1u);
    const DrawItem& d = DrawList::Current().items()[0];
    EXPECT_NEAR(d.corners[0].x, 125, 0.01f); // top-left
    EXPECT_NEAR(d.corners[0].y, 75, 0.01f);
    EXPECT_NEAR(d.corners[2].x, 175, 0.01f); // bottom-right
    EXPECT_NEAR(d.corners[2].y, 125, 0.01f);

    // a quarter turn about z: the red left half ends up at the bottom (screen y grows downwards)
    go->transform()->SetPosition({0, 0, 0});
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetLocalEulerAngles({0, 0, 90});
    SoftwareCanvas& canvas = Render();
    EXPECT_TRUE(Near(canvas.PixelAt(100, 130), Color::red()));
    EXPECT_TRUE(Near(canvas.PixelAt(100, 70), Color::blue()));

    // a pivot at the bottom-left puts the sprite up and right of the object
    go->transform()->SetLocalEulerAngles({0, 0, 0});
    auto pivoted = std::make_shared<Sprite>(*mHalves);
    pivoted->pivot = {0, 0};
    sr->sprite = pivoted;
    Render();
    EXPECT_NEAR(DrawList::Current().items()[0].corners[3].x, 100, 0.01f);
    EXPECT_NEAR(DrawList::Current().items()[0].corners[3].y, 100, 0.01f);
}

TEST_F(WorldDraw, QuadCornersFollowTheChainAfterAChangeAtAnyLevel) {
    // a turned and scaled grandparent, a mirrored parent standing off in z, the sprite on the child
    auto* top = new GameObject("top");
    auto* mid = new GameObject("mid", top);
    auto* other = new GameObject("other");
    auto* leaf = new GameObject("leaf", mid);
    auto* sr = leaf->AddComponent<SpriteRenderer>(mHalves);
    top->transform()->SetLocalEulerAngles({0, 0, 30});
    top->transform()->SetLocalScale({0.8f, 1.2f, 1});
    mid->transform()->SetLocalPosition({0.2f, -0.1f, 3});
    mid->transform()->SetLocalEulerAngles({0, 180, 0});
    leaf->transform()->SetLocalPosition({0.1f, 0.05f, 0});
    other->transform()->SetLocalEulerAngles({0, 0, -45});

    auto expectCornersOnTheChain = [&](const char* _after) {
        Render();
        ASSERT_EQ(DrawList::Current().items().size(), 1u) << _after;
        const DrawItem& d = DrawList::Current().items()[0];
        const CameraView view = mCam->view();
        // top-left, top-right, bottom-right, bottom-left of a centred one-unit sprite
        const Vector3 local[4] = {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}};
        for (int i = 0; i < 4; ++i) {
            Vector3 w = leaf->transform()->TransformPoint(local[i]);
            Vector2 px = view.WorldToPixel({w.x, w.y});
            EXPECT_NEAR(d.corners[i].x, px.x, 1e-3f) << _after << " corner " << i;
            EXPECT_NEAR(d.corners[i].y, px.y, 1e-3f) << _after << " corner " << i;
        }
    };
    expectCornersOnTheChain("start");
    top->transform()->SetLocalPosition({-0.3f, 0.2f, 0});
    expectCornersOnTheChain("grandparent moved");
    top->transform()->SetLocalEulerAngles({0, 0, -60});
    expectCornersOnTheChain("grandparent turned");
    mid->transform()->SetLocalScale({1.5f, 0.5f, 2});
    expectCornersOnTheChain("parent scaled");
    mid->transform()->SetLocalEulerAngles({0, 0, 0});
    expectCornersOnTheChain("parent no longer mirrored");
    leaf->transform()->SetParent(other->transform(), false);
    expectCornersOnTheChain("moved under another parent");
    other->transform()->SetPosition({0.4f, 0.4f, 0});
    expectCornersOnTheChain("new parent moved");
    leaf->transform()->SetParent(nullptr, true);
    expectCornersOnTheChain("made a root");
    sr->flipX = true;
    expectCornersOnTheChain("flipped");
}

TEST_F(WorldDraw, HiddenRenderersDrawNothing) {
    auto* a = new GameObject("a");
    auto* sa = a->AddComponent<SpriteRenderer>(mHalves);
    auto* b = new GameObject("b");
    b->AddComponent<SpriteRenderer>(mHalves);
    auto* c = new GameObject("c");
    c->AddComponent<SpriteRenderer>(); // no sprite
    Render();
    EXPECT_EQ(DrawList::Current().items().size(), 2u);
    sa->enabled = false;
    b->SetActive(false);
    Render();
    EXPECT_EQ(DrawList::Current().items().size(), 0u);
}

TEST_F(WorldDraw, FrameLoopCollectsEachFrameAfreshAndSurvivesReset) {
    auto* go = new GameObject("unit");
    auto* sr = go->AddComponent<SpriteRenderer>(mHalves);
    sr->sortingOrder = 7;
    sr->color = Color(1, 1, 1, 0.5f);
    Application::RunFrame();
    Application::RunFrame();
    // Present is not called here: the next frame still starts from an empty list
    ASSERT_EQ(DrawList::Current().items().size(), 1u);
    EXPECT_EQ(DrawList::Current().items()[0].sortingOrder, 7);
    EXPECT_EQ(DrawList::Current().items()[0].layer, 0);
    EXPECT_FLOAT_EQ(DrawList::Current().items()[0].color.a, 0.5f);

    // Reset drops every system; the next renderer brings them back exactly once
    Application::Reset();
    DrawList::Current().Clear();
    auto* again = new GameObject("again");
    again->AddComponent<SpriteRenderer>(mHalves);
    auto* another = new GameObject("another");
    another->AddComponent<SpriteRenderer>(mHalves);
    Application::RunFrame();
    EXPECT_EQ(DrawList::Current().items().size(), 2u);
}

TEST_F(WorldDraw, CameraMapsWorldToScreenAndBack) {
    Screen::width = 1280;
    Screen::height = 720;
    struct Case {
        Vector3 camPos;
        float size;
        Vector3 world;
    } cases[] = {{{0, 0, -10}, 3.6f, {1, 2, 0}},
                 {{6.4f, 3.6f, -10}, 3.6f, {0, 0, 0}},
                 {{-3, 5, -10}, 5, {12.5f, -7.25f, 1}},
                 {{100, -40, -10}, 0.5f, {100.1f, -40.2f, 0}}};
    for (const Case& c : cases) {
        mCamObj->transform()->SetPosition(c.camPos);
        mCam->orthographicSize = c.size;
        Vector3 s = mCam->WorldToScreenPoint(c.world);
        Vector3 back = mCam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-3f);
        EXPECT_NEAR(back.y, c.world.y, 1e-3f);
        EXPECT_NEAR(back.z, c.world.z, 1e-3f);
        // the camera's own position is the screen centre; half the view height is the size
        Vector3 centre = mCam->WorldToScreenPoint(c.camPos);
        EXPECT_NEAR(centre.x, 640, 1e-2f);
        EXPECT_NEAR(centre.y, 360, 1e-2f);
        Vector3 top = mCam->WorldToScreenPoint({c.camPos.x, c.camPos.y + c.size, 0});
        EXPECT_NEAR(top.y, 720, 1e-2f); // screen points grow upwards from the bottom-left
        Vector3 right = mCam->WorldToScreenPoint({c.camPos.x + c.size * mCam->aspect(), c.camPos.y, 0});
        EXPECT_NEAR(right.x, 1280, 1e-2f);
    }
    // size 3.6 on a 720-pixel screen is 100 pixels per unit
    mCam->orthographicSize = 3.6f;
    EXPECT_NEAR(mCam->view().pixelsPerUnit(), 100, 1e-3f);
}

TEST_F(WorldDraw, MainCameraPrefersTheTaggedOne) {
    auto* other = new GameObject("Other");
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), mCam);
    mCamObj->SetActive(false);
    EXPECT_EQ(Camera::main(), other->GetComponent<Camera>());
    other->GetComponent<Camera>()->enabled = false;
    EXPECT_EQ(Camera::main(), nullptr);
    // no camera: a default view still draws
    EXPECT_EQ(CameraView::Main().width, Screen::width);
}

TEST_F(WorldDraw, ParticlesSpawnAtTheRateAndDieAtTheirLifetime) {
    auto* go = new GameObject("fx");
    go->transform()->SetPosition({0.5f, 0.5f, 0});
    auto* ps = go->AddComponent<ParticleRenderer>();
    ps->rate = 10;
    ps->lifetime = 0.5f;
    ps->speed = 1;
    ps->directionDegrees = 90;
    ps->spreadDegrees = 0;
    ps->startColor = Color::red();
    ps->endColor = Color::blue();
    int maxSeen = 0;
    for (int f = 0; f < 60; ++f) {
        ps->Simulate(1.0f / 60.0f);
        maxSeen = std::max(maxSeen, ps->particleCount());
        for (auto& p : ps->particles()) {
            EXPECT_LT(p.age, 0.5f);
            EXPECT_NEAR(p.position.x, 0.5f, 1e-4f); // straight up
            EXPECT_GE(p.position.y, 0.5f);
        }
    }
    // 10 a second living half a second: about five alive at once
    EXPECT_GE(maxSeen, 4);
    EXPECT_LE(maxSeen, 6);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    for (int f = 0; f < 31; ++f)
        ps->Simulate(1.0f / 60.0f);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->maxParticles = 15;
    ps->Burst(20);
    EXPECT_EQ(ps->particleCount(), 15);
    Render();
    EXPECT_EQ(DrawList::Current().items().size(), 15u);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(WorldDraw, ParticlesFallColourAndFollowGameTime) {
    auto* go = new GameObject("fx");
    auto* ps = go->AddComponent<ParticleRenderer>();
    ps->Stop();
    ps->gravity = 10;
    ps->speed = 0;
    ps->lifetime = 1;
    ps->startColor = Color::red();
    ps->endColor = Color::blue();
    ps->Burst(1);
    for (int f = 0; f < 30; ++f)
        ps->Simulate(1.0f / 60.0f);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_LT(ps->particles()[0].velocity.y, -4.9f);
    EXPECT_LT(ps->particles()[0].position.y, -1.0f);
    Render();
    ASSERT_EQ(DrawList::Current().items().size(), 1u);
    EXPECT_NEAR(DrawList::Current().items()[0].color.r, 0.5f, 0.02f);
    EXPECT_NEAR(DrawList::Current().items()[0].color.b, 0.5f, 0.02f);

    // in the frame loop: frozen at time scale 0, moving again at 1
    float y = ps->particles()[0].position.y;
    float oldScale = Time::timeScale;
    Time::timeScale = 0;
    Application::RunFrames(5);
    EXPECT_FLOAT_EQ(ps->particles()[0].position.y, y);
    Time::timeScale = 1;
    Application::RunFrames(5);
    EXPECT_LT(ps->particles()[0].position.y, y);
    Time::timeScale = oldScale;
}

// A world quad's sprite counts no owner: the list holds each sprite until it is cleared, and the display holds the
// frame it showed (a screenshot may draw it) until the next one.
TEST_F(WorldDraw, QuadSpritesLiveUntilTheirListIsClearedOrTheNextFrameIsShown) {
    SpritePtr leaf = Painter(20, 20, Color::green()).ToSprite("leaf");
    std::weak_ptr<const Sprite> watch = leaf;
    auto* a = new GameObject("a");
    a->AddComponent<SpriteRenderer>(leaf);
    auto* b = new GameObject("b");
    b->AddComponent<SpriteRenderer>(leaf);
    DrawList::Current().Clear();
    RenderSystems::DrawWorld();
    ASSERT_EQ(DrawList::Current().items().size(), 2u);
    // the local, the two renderers and one hold for both quads
    EXPECT_EQ(leaf.use_count(), 4);
    leaf.reset();
    delete a;
    delete b;
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(DrawList::Current().items()[1].sprite->name, "leaf");
    DrawList copy = DrawList::Current();
    DrawList::Current().Clear();
    EXPECT_FALSE(watch.expired()) << "a copied list holds its own";
    DrawList::Current().Swap(copy);
    copy.Clear();
    EXPECT_FALSE(watch.expired()) << "the holds go with the items";
    Display::Present();
    EXPECT_TRUE(DrawList::Current().items().empty());
    EXPECT_FALSE(watch.expired()) << "the shown frame is kept";
    Display::Present();
    EXPECT_TRUE(watch.expired());
}

// Which list holds a sprite is marked on the sprite: the mark must follow the holds through moves and copies.
TEST(DrawListHold, EveryListThatShowsASpriteHoldsIt) {
    auto make = [] {
        auto s = std::make_shared<Sprite>();
        s->width = s->height = 1;
        return SpritePtr(s);
    };
    // the last owner of _s lets go: _list alone keeps it, until it is cleared
    auto onlyHeldBy = [](DrawList& _list, SpritePtr& _s) {
        std::weak_ptr<const Sprite> w = _s;
        _s.reset();
        EXPECT_FALSE(w.expired());
        _list.Clear();
        EXPECT_TRUE(w.expired());
    };
    SpritePtr s = make();
    DrawList first;
    first.Hold(s);
    DrawList moved = std::move(first);
    first.Hold(s); // the list the holds left starts afresh
    moved.Clear();
    onlyHeldBy(first, s);

    DrawList original;
    original.Hold(make());
    DrawList copy = original;
    s = make();
    original.Hold(s);
    copy.Hold(s); // marked by the original after the copy was made
    original.Clear();
    onlyHeldBy(copy, s);

    DrawList list;
    s = make();
    EXPECT_EQ(list.Hold(s).use_count(), 0);
    EXPECT_EQ(list.Hold(s).get(), s.get());
    EXPECT_EQ(list.Hold(nullptr), nullptr);
    onlyHeldBy(list, s);
    // a sprite held by a list before it was cleared is held again by its next filling
    s = make();
    list.Hold(s);
    list.Clear();
    list.Hold(s);
    onlyHeldBy(list, s);
}

namespace {

// Every field of a text part, for comparing two of them.
std::string Fields(const DrawItem::TextPart& _t) {
    std::string out = _t.utf8 + "|" + _t.fontKey + "|" + std::to_string(_t.fontSize) + "|" + std::to_string(_t.alignH) +
                      "|" + std::to_string(_t.alignV) + "|" + std::to_string(_t.wrap);
    for (float v : _t.rect)
        out += "|" + std::to_string(v);
    return out;
}

DrawItem FullText(const std::string& _utf8) {
    DrawItem item;
    DrawItem::TextPart& t = item.MakeText();
    t.utf8 = _utf8;
    t.fontKey = "jp";
    t.fontSize = 40;
    t.alignH = 2;
    t.alignV = 1;
    t.wrap = true;
    t.rect[0] = t.rect[1] = t.rect[2] = t.rect[3] = 7;
    item.MakeFan().points = {{1, 2}, {3, 4}, {5, 6}};
    item.MakeFan().uv = {{0, 0}, {1, 0}, {1, 1}};
    return item;
}

} // namespace

TEST(DrawItemParts, CopiesOwnTheirPartsAndClearedPartsComeBackBlank) {
    const std::string blank = Fields(DrawItem::TextPart{});
    DrawItem quad;
    EXPECT_EQ(quad.kind, DrawItem::Kind::Quad);
    EXPECT_EQ(Fields(quad.text()), blank);
    EXPECT_TRUE(quad.fan().points.empty() && quad.fan().uv.empty());
    DrawItem fanOnly;
    fanOnly.MakeFan().points = {{1, 1}};
    EXPECT_EQ(fanOnly.kind, DrawItem::Kind::Quad) << "a fan leaves the item a quad";

    // copies and assignments: each item keeps its own part
    DrawItem text = FullText("a text long enough to live outside the string itself");
    const std::string full = Fields(text.text());
    EXPECT_EQ(text.kind, DrawItem::Kind::Text);
    DrawItem copy = text;
    copy.MakeText().utf8 = "changed";
    copy.MakeFan().points.clear();
    EXPECT_EQ(Fields(text.text()), full);
    EXPECT_EQ(text.fan().points.size(), 3u);
    copy = text;
    EXPECT_EQ(Fields(copy.text()), full);
    copy = quad;
    EXPECT_EQ(Fields(copy.text()), blank);
    DrawItem moved = std::move(text);
    EXPECT_EQ(Fields(moved.text()), full);
    EXPECT_EQ(moved.fan().uv.size(), 3u);

    // a part given back by a cleared list is the next one taken: it comes back with every field blank
    DrawList list;
    list.Add(FullText("another text long enough to live outside the string"));
    const DrawItem::TextPart* used = &list.items().back().text();
    list.Clear();
    DrawItem next;
    EXPECT_EQ(&next.MakeText(), used) << "the cleared part is reused";
    EXPECT_EQ(Fields(next.text()), blank);
    EXPECT_TRUE(next.fan().points.empty() && next.fan().uv.empty());
    // and so is one given back by an assignment
    used = &moved.text();
    moved = DrawItem();
    DrawItem after;
    EXPECT_EQ(&after.MakeText(), used);
    EXPECT_EQ(Fields(after.text()), blank);
    EXPECT_TRUE(after.fan().points.empty());
}
