/*
 * Runs tweens on transforms, sprites and UI widgets through the real engine loop and checks
 * values, completion callbacks and lifetime. A DO helper starts a tween and returns a handle for
 * chained settings, Frames advances the loop in fixed steps, and the test then reads the property
 * back. Values in mid-flight are compared with a tolerance, final ones exactly, since a finished
 * tween must leave the very value it was given. Tweens live in one shared list, so the fixture
 * empties it around each test.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"

using namespace engine;

namespace {

// Sixty steps make one second, so a tween of 0.5 s is halfway after 15 frames.
constexpr float kStep = 1.0f / 60.0f;

// The colour helpers accept every colour widget of the engine.
static_assert(ColorTweenable<SpriteRenderer>);
static_assert(ColorTweenable<Image>);
static_assert(ColorTweenable<Text>);
static_assert(AnchorTweenableByField<RectTransform>);

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Tweens::KillAll();
        // A fixed seed makes anything drawn from the random generator repeat from run to run.
        Random::InitState(7);
        mObj = new GameObject("mover");
    }
    void TearDown() override {
        // Many callbacks hold references to locals of the test body, which are gone by now, so no
        // tween may be left to complete later.
        Tweens::KillAll();
        Application::Reset();
    }
    void Frames(int _n) { Application::RunFrames(_n, kStep); }
    Transform* T() { return mObj->transform(); }
    GameObject* mObj = nullptr;
};

TEST_F(TweenFixture, MoveReachesItsEndExactlyAndCompletesOnce) {
    int completed = 0;
    DOMove(T(), {3, -2, 1}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Frames(30);
    EXPECT_NEAR(T()->position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(T()->position().y, -1.0f, 1e-4f);
    // 59 of 60 steps: just short of the end, so the callback must not have run yet.
    Frames(29);
    EXPECT_EQ(completed, 0);
    EXPECT_NE(T()->position(), Vector3(3, -2, 1));
    Frames(1);
    EXPECT_EQ(T()->position(), Vector3(3, -2, 1));
    EXPECT_EQ(completed, 1);
    Frames(30);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenFixture, NoEaseChosenMeansOutQuad) {
    DOLocalMoveY(T(), 1.0f, 1.0f);
    Frames(30);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, where a linear tween would give 0.5.
    EXPECT_NEAR(T()->localPosition().y, 0.75f, 1e-4f);
}

TEST_F(TweenFixture, StartValueIsReadWhenTheDelayEnds) {
    DOMoveX(T(), 10.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(10);
    EXPECT_EQ(T()->position().x, 0.0f);
    T()->SetPosition({4, 0, 0}); // moved by someone else while the tween waits
    // 20 frames use up the rest of the delay, then 15 are half of the tween. Starting from 4, that
    // is 4 + (10 - 4) / 2 = 7; a start value read at creation would give 5.
    Frames(20 + 15);
    EXPECT_NEAR(T()->position().x, 7.0f, 1e-3f);
    Frames(15);
    EXPECT_EQ(T()->position().x, 10.0f);
}

TEST_F(TweenFixture, ZeroDurationAppliesAtOnceAndCompletesInTheNextStep) {
    int completed = 0;
    DOScale(T(), 2.0f, 0.0f).OnComplete([&] { ++completed; });
    // In place before any frame has run, while the callback waits for the next step.
    EXPECT_EQ(T()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(completed, 0);
    Frames(3);
    EXPECT_EQ(completed, 1);

    // With a delay a zero-duration tween waits like any other.
    DOScale(T(), 5.0f, 0.0f).SetDelay(0.5f);
    EXPECT_EQ(T()->localScale(), Vector3(2, 2, 2));
    Frames(29);
    EXPECT_EQ(T()->localScale(), Vector3(2, 2, 2));
    Frames(1);
    EXPECT_EQ(T()->localScale(), Vector3(5, 5, 5));
}

TEST_F(TweenFixture, KillByTargetStopsOnlyThatTargetsTweens) {
    auto* other = new GameObject("other");
    int doneA = 0, doneB = 0;
    DOMoveX(T(), 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++doneA; });
    DOScale(T(), 3.0f, 1.0f).OnComplete([&] { ++doneA; });
    DOMoveX(other->transform(), 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++doneB; });
    Frames(30);
    // Returns how many tweens it ended: the move and the scale on this transform, not the one on
    // the other object.
    EXPECT_EQ(Tweens::Kill(T()), 2);
    float stoppedAt = T()->position().x;
    Frames(60);
    EXPECT_EQ(T()->position().x, stoppedAt);
    EXPECT_EQ(doneA, 0);
    EXPECT_EQ(doneB, 1);
    EXPECT_EQ(other->transform()->position().x, 1.0f);

    // Kill with completion jumps to the end and runs the callback once.
    DOMoveY(other->transform(), -4.0f, 2.0f).OnComplete([&] { ++doneB; });
    Frames(5);
    // Given the object and not its transform, Kill still finds the tween that runs on the
    // transform.
    Tweens::Kill(other, true);
    EXPECT_EQ(other->transform()->position().y, -4.0f);
    EXPECT_EQ(doneB, 2);
    Frames(5);
    EXPECT_EQ(doneB, 2);
}

TEST_F(TweenFixture, TweenDiesSilentlyWithItsDestroyedOwner) {
    int completed = 0;
    auto* sprite = mObj->AddComponent<SpriteRenderer>();
    DOMove(T(), {5, 5, 0}, 1.0f).OnComplete([&] { ++completed; });
    DOFade(sprite, 0.0f, 1.0f).OnComplete([&] { ++completed; });
    auto handle = DOScale(T(), 0.0f, 1.0f);
    Frames(10);
    EXPECT_TRUE(handle.IsActive());
    GameObject::Destroy(mObj);
    Frames(60);
    EXPECT_EQ(completed, 0);
    // A handle may outlive its tween and its target; it then reports inactive.
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    handle.Kill(true); // harmless on a dead target
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenFixture, GameTimeFreezesAtTimeScaleZeroRealTimeDoesNot) {
    auto* other = new GameObject("ui");
    Time::timeScale = 0;
    DOMoveX(T(), 1.0f, 1.0f);
    DOMoveX(other->transform(), 1.0f, 1.0f).SetUpdate(true);
    Frames(60);
    EXPECT_EQ(T()->position().x, 0.0f);
    EXPECT_EQ(other->transform()->position().x, 1.0f);
    Time::timeScale = 2;
    // At scale 2 these 30 frames are one second of game time, enough for the whole tween that had
    // stood still until now.
    Frames(30);
    EXPECT_EQ(T()->position().x, 1.0f);
}

TEST_F(TweenFixture, LoopsRestartOrYoyoAndEndOnTheRightSide) {
    auto* other = new GameObject("yoyo");
    int yoyoDone = 0;
    DOMoveX(T(), 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
    DOMoveX(other->transform(), 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        ++yoyoDone;
    });
    // 0.75 s is the middle of the second loop. Restart is on its way up from 0 again and Yoyo on
    // its way back from 1, so both stand at 0.5.
    Frames(45);
    EXPECT_NEAR(T()->position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(other->transform()->position().x, 0.5f, 1e-3f);
    Frames(15);
    EXPECT_EQ(T()->position().x, 1.0f);
    // An even number of Yoyo loops ends at the start value, and the callback runs once for the
    // whole tween, not once per loop.
    EXPECT_EQ(other->transform()->position().x, 0.0f);
    EXPECT_EQ(yoyoDone, 1);
}

TEST_F(TweenFixture, JumpHopsAndLands) {
    // Two hops in 60 frames are 30 frames each, so a hop peaks after 15, when a quarter of the way
    // along x is done: 4 * 0.25 = 1.
    DOJump(T(), {4, 0, 0}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    Frames(15); // top of the first hop
    EXPECT_NEAR(T()->position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(T()->position().y, 2.0f, 1e-3f);
    Frames(15); // between the hops
    EXPECT_NEAR(T()->position().y, 0.0f, 1e-3f);
    Frames(30);
    EXPECT_EQ(T()->position(), Vector3(4, 0, 0));
}

TEST_F(TweenFixture, RotateTurnsTheShortWayAndLandsOnTheGivenAngles) {
    T()->SetLocalEulerAngles({0, 0, 350});
    DOLocalRotate(T(), {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    float z = T()->localEulerAngles().z;
    // Halfway from 350 to 10 is 360, which may be reported as 360 or 0; the remainder treats both
    // as 0.
    EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), 0.0f, 0.01f); // through 360, not back through 180
    Frames(30);
    // The angles are the ones asked for, not 370, which the way through 360 would lead to.
    EXPECT_EQ(T()->localEulerAngles(), Vector3(0, 0, 10));
}

TEST_F(TweenFixture, ShakeScaleMovesWithinStrengthAndReturnsExactly) {
    T()->SetLocalScale({1.5f, 1.5f, 1});
    DOShakeScale(T(), 1.0f, 0.5f, 10, 90, true);
    float maxOff = 0;
    // One frame short of the end, so the shake is still running in every sample.
    for (int i = 0; i < 59; ++i) {
        Frames(1);
        Vector3 s = T()->localScale();
        maxOff = std::max(maxOff, std::max(std::fabs(s.x - 1.5f), std::fabs(s.y - 1.5f)));
        EXPECT_EQ(s.z, 1.0f);
    }
    // The lower bound shows that the scale really moved, the upper one that it kept to the
    // strength of 0.5, with a little room for rounding.
    EXPECT_GT(maxOff, 0.05f);
    EXPECT_LE(maxOff, 0.5f + 1e-4f);
    Frames(1);
    EXPECT_EQ(T()->localScale(), Vector3(1.5f, 1.5f, 1));
}

TEST_F(TweenFixture, ColourAndAnchorTweensOnWidgets) {
    auto* sprite = mObj->AddComponent<SpriteRenderer>();
    DOColor(sprite, Color(0, 0.5f, 1, 0.25f), 0.5f);
    Frames(30);
    EXPECT_EQ(sprite->color, Color(0, 0.5f, 1, 0.25f));

    auto* ui = new GameObject("panel");
    auto* rect = ui->AddComponent<RectTransform>();
    rect->anchoredPosition = {10, -40};
    DOAnchorPosY(rect, 0.0f, 0.5f).SetEase(Ease::OutQuint);
    Frames(30);
    // The x of 10 is untouched: the helper drives one axis only.
    EXPECT_EQ(rect->anchoredPosition, Vector2(10, 0));
}

TEST_F(TweenFixture, CallbackMayStartAndKillTweens) {
    int second = 0;
    DOMoveX(T(), 1.0f, 0.1f).OnComplete([&] {
        // Empties the list while the tween that makes this call is being stepped. The one started
        // next must survive that and run its own 6 frames.
        Tweens::KillAll();
        DOMoveX(T(), 2.0f, 0.1f).OnComplete([&] { ++second; });
    });
    Frames(20);
    EXPECT_EQ(T()->position().x, 2.0f);
    EXPECT_EQ(second, 1);
}

TEST_F(TweenFixture, ResetDropsEveryTween) {
    int completed = 0;
    // With no target, the tween has no owner whose end could take it along, so the reset itself
    // has to drop it.
    Tweens::To(
        nullptr, [] { return 0.0f; }, [](float) {}, 1.0f, 1.0f)
        .OnComplete([&] { ++completed; });
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Application::Reset();
    // The reset took the old object with it, so T() needs a new one before it is called again.
    mObj = new GameObject("again");
    DOMoveX(T(), 1.0f, 0.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Frames(60);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(T()->position().x, 1.0f);
}

TEST_F(TweenFixture, BadInputIsSafe) {
    EXPECT_FALSE(DOMove(nullptr, {1, 1, 0}, 1.0f).IsActive());
    // Settings can be chained on the empty handle that a null target gives, so callers need no
    // check in between.
    EXPECT_FALSE(DOFade(static_cast<SpriteRenderer*>(nullptr), 0.0f, 1.0f).SetEase(Ease::InExpo).IsActive());
    DOMoveX(T(), 3.0f, -1.0f); // a negative duration counts as 0
    EXPECT_EQ(T()->position().x, 3.0f);
    // No hops, a duration that is not a number and a negative loop count: the object still lands
    // on its end point at once.
    DOJump(T(), {0, 0, 0}, 1.0f, 0, NAN).SetLoops(-5);
    EXPECT_EQ(T()->position(), Vector3(0, 0, 0));
}

} // namespace
