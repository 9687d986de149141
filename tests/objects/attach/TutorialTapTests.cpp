/*
 * Follows the tap marker through its blinking, hiding and removal. Markers come in two forms:
 * screen markers, built by hand here and shown through SetActiveObject, and unit markers, attached
 * to a unit from a template. Both fade their widgets, but they end differently: a unit marker goes
 * with its unit or when the hub sets tutorialDestoryMainTap, a screen marker when gamePlaying
 * turns false or its destoryTime runs out. The hub flags are shared by all markers, so a test has
 * to set them before the frames that depend on them.
 */
#include <vector>
#include "AttachFixture.h"
#include "engine/ui/Canvas.h"
#include "tutorial/TutorialTap.h"

using namespace attachtest;

namespace {

class TapTest : public AttachTest {
protected:
    // A screen marker: a text, an image and an outline, hidden until shown.
    TutorialTap* ScreenMarker() {
        auto* root = new engine::GameObject("ScreenTap");
        // Kept inactive while the children are added, so that the marker finds them complete when
        // it is first shown.
        root->SetActive(false);
        auto* canvas = root->AddComponent<engine::Canvas>();
        canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
        // Outline comes before Image on purpose of the check in the first test: a search for an
        // Image in child order meets the outline first.
        for (const char* n : {"Outline", "Image", "Text"})
            new engine::GameObject(n, root);
        root->transform()->Find("Outline")->gameObject()->AddComponent<TapOutline>();
        root->transform()->Find("Image")->gameObject()->AddComponent<engine::Image>();
        root->transform()->Find("Text")->gameObject()->AddComponent<engine::Text>();
        return root->AddComponent<TutorialTap>();
    }
    static float Alpha(TutorialTap* _t) { return _t->tapTextChild->color.a; }
};

TEST_F(TapTest, FindsItsWidgetsAndBlinksEveryFortyEightHundredths) {
    BootAttach();
    TutorialTap* tap = ScreenMarker();
    tap->SetActiveObject(true);
    ASSERT_TRUE(tap->tapTextChild && tap->tapImageChild && tap->tapOutlineChild);
    // A TapOutline is also an Image, so looking up by type alone could return the same widget for
    // both fields.
    EXPECT_NE(static_cast<engine::Image*>(tap->tapOutlineChild.get()), tap->tapImageChild.get());
    tap->SetText("탭");
    EXPECT_EQ(tap->tapTextChild->text, "탭");

    // Alpha per frame: down to 0 over 0.24 s, back up to 1 over the next 0.24 s, and so on.
    std::vector<float> alpha;
    // 60 frames are one second, enough for a fade out, a fade in and a second fade out.
    for (int f = 0; f < 60; ++f) {
        engine::Application::RunFrame();
        alpha.push_back(Alpha(tap));
        EXPECT_FLOAT_EQ(tap->tapImageChild->color.a, alpha.back());
        EXPECT_FLOAT_EQ(tap->tapOutlineChild->color.a, alpha.back());
    }
    // Returns the first frame with the lowest or highest alpha in [_from, _to); the strict
    // comparisons keep the earliest one on a tie.
    auto extreme = [&](int _from, int _to, bool _min) {
        int at = _from;
        for (int f = _from; f < _to; ++f)
            if (_min ? alpha[f] < alpha[at] : alpha[f] > alpha[at]) at = f;
        return at;
    };
    // With 16 frames to a half, the turning points lie near frames 15, 31 and 47. Each search
    // starts at the point before it and stops short of the one after, so it cannot pick the wrong
    // extreme.
    const int out1 = extreme(0, 22, true), in1 = extreme(out1, 38, false), out2 = extreme(in1, 53, true);
    EXPECT_LT(alpha[out1], 0.05f);
    EXPECT_GT(alpha[in1], 0.95f);
    EXPECT_LT(alpha[out2], 0.05f);
    // Each half starts once the timer has grown past 0.24 s, so at 60 frames a second it takes 16 frames.
    EXPECT_NEAR((out2 - out1) / 60.0f, 0.5f, 0.04f);
    EXPECT_NEAR((in1 - out1) / 60.0f, 0.25f, 0.03f);
}

TEST_F(TapTest, HiddenMidFadeKeepsItsAlphaAndRestartsWithAFadeOut) {
    BootAttach();
    TutorialTap* tap = ScreenMarker();
    tap->SetActiveObject(true);
    // 8 frames are 0.13 s, a little over half of the 0.24 s fade, so the alpha is well away from
    // both ends.
    engine::Application::RunFrames(8);
    tap->SetActiveObject(false);
    const float held = Alpha(tap);
    EXPECT_GT(held, 0.1f);
    EXPECT_LT(held, 0.9f);
    engine::Application::RunFrames(20);
    EXPECT_FLOAT_EQ(Alpha(tap), held);
    tap->SetActiveObject(true);
    engine::Application::RunFrames(4);
    // A fade that began again at full alpha would still be around 0.7 after 4 frames, above the
    // held value. Being below it shows that the fade goes on from where it stopped.
    EXPECT_LT(Alpha(tap), held);
    EXPECT_TRUE(tap->IsActive());
}

TEST_F(TapTest, UnitMarkersGoWithTheirUnitOrOnTheTutorialsWordScreenMarkersStay) {
    DataManager* hub = BootAttach();
    // Must be false at first, or both unit markers would go before the unit is destroyed and the
    // first half would prove nothing.
    hub->tutorialDestoryMainTap = false;
    ObjectControllor* a = Ally(3, 3);
    ObjectControllor* b = Ally(5, 3, 1);
    ASSERT_TRUE(a && b);
    engine::Ref<engine::GameObject> onA =
        bb->AttachObject(AttachObjectName::DoubleTap, a->transform(), AI_Type::Ally, 0, nullptr);
    engine::Ref<engine::GameObject> onB =
        bb->AttachObject(AttachObjectName::ItemTap, b->transform(), AI_Type::Ally, 0, nullptr);
    engine::Ref<TutorialTap> screen = ScreenMarker();
    screen->SetActiveObject(true);
    engine::Application::RunFrames(5);
    ASSERT_TRUE(onA && onB);

    engine::GameObject::Destroy(a->gameObject());
    engine::Application::RunFrames(2);
    EXPECT_FALSE(onA);
    EXPECT_TRUE(onB);

    // Ends the marker whose unit is still alive, while the screen marker ignores the flag.
    hub->tutorialDestoryMainTap = true;
    engine::Application::RunFrames(2);
    EXPECT_FALSE(onB);
    EXPECT_TRUE(screen->IsActive());

    // Once the scene stops playing, screen markers go too.
    hub->gamePlaying = false;
    engine::Application::RunFrames(2);
    EXPECT_FALSE(screen);
}

TEST_F(TapTest, UnitMarkerWithoutAUnitEndsAFrameAfterItIsShown) {
    BootAttach();
    // Instantiated directly instead of through AttachObject, so no unit is ever assigned to it.
    engine::Ref<engine::GameObject> lone =
        engine::GameObject::Instantiate(attach::TemplateName(AttachObjectName::DoubleTap), engine::Vector3(1, 1, 0));
    ASSERT_TRUE(lone);
    engine::Application::RunFrames(3);
    EXPECT_FALSE(lone);
}

TEST_F(TapTest, UnitMarkerTextTurnsWithItsUnit) {
    BootAttach();
    ObjectControllor* u = Ally(3, 3);
    ASSERT_TRUE(u);
    u->mObjectDir = ObjectDir::Right;
    engine::GameObject* marker =
        bb->AttachObject(AttachObjectName::DoubleTap, u->transform(), AI_Type::Ally, 0, nullptr);
    TutorialTap* tap = marker->GetComponent<TutorialTap>();
    // Lets the marker find its text child before tapTextChild is read.
    engine::Application::RunFrames(2);
    engine::Transform* text = tap->tapTextChild->transform();
    EXPECT_EQ(text->localEulerAngles().y, 0);
    // The marker reads the direction while frames run, so the text turns only after the next one.
    u->mObjectDir = ObjectDir::Left;
    engine::Application::RunFrame();
    EXPECT_EQ(text->localEulerAngles().y, 180);
    u->mObjectDir = ObjectDir::Right;
    engine::Application::RunFrame();
    EXPECT_EQ(text->localEulerAngles().y, 0);
}

TEST_F(TapTest, DestroyTimeEndsAShownMarker) {
    BootAttach();
    TutorialTap* tap = ScreenMarker();
    // Set before the marker is shown. 0.3 s are 18 frames: at 15 it still stands, at 20 it is
    // gone.
    tap->destoryTime = 0.3f;
    engine::Ref<engine::GameObject> obj = tap->gameObject();
    tap->SetActiveObject(true);
    engine::Application::RunFrames(15);
    EXPECT_TRUE(obj);
    // Destroyed but not yet removed at the end of the frame: it reports inactive and cannot be shown.
    engine::Application::RunFrames(3);
    // Frame 18 is right at the limit, where rounding of the summed frame times decides, so the
    // object may or may not still exist. The marker is touched only if it does.
    if (obj) {
        EXPECT_FALSE(tap->IsActive());
    }
    engine::Application::RunFrames(2);
    EXPECT_FALSE(obj);
}

} // namespace
