/*
 * Checks effect behaviours to the exact frame: alpha pulses, clips that remove or hide their
 * object at the end, a drifting leaf and letters that hop, shake and fly to a counter. Each test
 * places settings, shows the object or calls its start method, then steps a counted number of
 * frames and looks just before and just after an expected change. One second is 60 frames, so 0.5
 * s is 30. The pulse also depends on the hub's gamePlaying flag, and game time on the shared time
 * scale, so tests change these only where the effect's reaction is wanted.
 */
#include <cmath>
#include <vector>
#include "engine/anim/AnimationClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/flow/FlowFixture.h"
#include "shell/FadePumping.h"
#include "shell/ObjectLeftRight.h"
#include "shell/RandJumpDestroyFever.h"
#include "shell/SwfEndFrameDestroy.h"
#include "shell/SwfEndReFirst.h"

using engine::GameObject;
using engine::Ref;
using flowtest::FlowTest;

namespace {

// The length of one step, used to turn frame counts into clip times and sine arguments.
constexpr float kFrame = 1.0f / 60;

class EffectBehaviourTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        hub = Enter("PlayMainState", StageCurrent::PlayMain);
        // Pulses do not begin a cycle while the game is not playing, so without this the timing
        // tests would fail for an unrelated reason.
        ASSERT_TRUE(hub->gamePlaying);
    }
    // Built hidden, so its behaviours come up when shown with their settings in place.
    static GameObject* Hidden(const std::string& _name) {
        auto* o = new GameObject(_name);
        o->SetActive(false);
        return o;
    }
    static void Frames(int _n) { engine::Application::RunFrames(_n); }
    DataManager* hub = nullptr;
};

// ---------------------------------------------------------------- FadePumping

struct PulseCase {
    bool firstFadeIn;
    float firstTarget, secondTarget;
};

// With minTime 0.5 and maxTime 1 a whole cycle is 90 frames. The two lengths differ, so phases run
// in the wrong order would miss their frames.
TEST_F(EffectBehaviourTest, PulsePhasesTakeMinTimeThenMaxTime) {
    // the first phase always lasts minTime and the second maxTime; firstFadeIn only swaps the amounts
    const PulseCase cases[] = {{false, 0.9f, 0.2f}, {true, 0.2f, 0.9f}};
    for (const PulseCase& c : cases) {
        SCOPED_TRACE(c.firstFadeIn ? "firstFadeIn" : "plain");
        GameObject* o = Hidden("Pulse");
        auto* sr = o->AddComponent<engine::SpriteRenderer>();
        // Lies between both targets, so the first fade has to move the alpha in either case.
        sr->color = engine::Color(1, 1, 1, 0.5f);
        auto* pulse = o->AddComponent<FadePumping>();
        pulse->firstFadeIn = c.firstFadeIn;
        pulse->minTime = 0.5f;
        pulse->minAmount = 0.2f;
        pulse->maxTime = 1.0f;
        pulse->maxAmount = 0.9f;
        o->SetActive(true);
        EXPECT_TRUE(pulse->fadeCol.IsRunning());
        EXPECT_FLOAT_EQ(sr->color.a, 0.5f) << "one frame before the first fade";
        // each fade starts in the frame its phase begins: frames 1-30, 31-90, 91-120...
        Frames(29);
        // Not there after 29 frames but there after 30: the pair of checks pins the phase to its
        // exact length, where a single check would also accept a shorter fade.
        EXPECT_GT(std::fabs(sr->color.a - c.firstTarget), 1e-4f);
        Frames(1);
        EXPECT_NEAR(sr->color.a, c.firstTarget, 1e-5f) << "the first phase takes minTime";
        Frames(59);
        EXPECT_GT(std::fabs(sr->color.a - c.secondTarget), 1e-4f);
        Frames(1);
        EXPECT_NEAR(sr->color.a, c.secondTarget, 1e-5f) << "the second phase takes maxTime";
        // Frames 91 to 120 are the first phase again, so the alpha is back at the first target.
        Frames(30);
        EXPECT_NEAR(sr->color.a, c.firstTarget, 1e-4f) << "the next cycle";
        // The frame after the removal clears this pulse away before the second case begins.
        GameObject::Destroy(o);
        Frames(1);
    }
}

TEST_F(EffectBehaviourTest, PulseTargetsSpriteThenImageThenText) {
    GameObject* both = Hidden("Both");
    auto* sr = both->AddComponent<engine::SpriteRenderer>();
    auto* img = both->AddComponent<engine::Image>();
    GameObject* label = Hidden("Label");
    auto* text = label->AddComponent<engine::Text>();
    GameObject* none = Hidden("None");
    // Both amounts are 0, so whichever phase is running, a chosen target ends up transparent and
    // one that was passed over keeps its alpha of 1.
    for (GameObject* o : {both, label, none}) {
        auto* p = o->AddComponent<FadePumping>();
        p->minTime = 0.25f;
        p->maxTime = 0.25f;
        p->minAmount = 0;
        p->maxAmount = 0;
        o->SetActive(true);
    }
    EXPECT_FALSE(none->GetComponent<FadePumping>()->fadeCol) << "nothing to fade: no pulse";
    // One frame before the fade, then 15 for 0.25 s.
    Frames(1 + 15);
    EXPECT_NEAR(sr->color.a, 0, 1e-4f);
    EXPECT_FLOAT_EQ(img->color.a, 1) << "the sprite renderer wins over the image";
    EXPECT_NEAR(text->color.a, 0, 1e-4f);
}

TEST_F(EffectBehaviourTest, PulseWaitsItsStartTimeInGameTime) {
    engine::Time::timeScale = 0.5f;
    GameObject* o = Hidden("Delayed");
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    auto* pulse = o->AddComponent<FadePumping>();
    pulse->waitStartTime = 0.25f;
    pulse->minTime = 0.25f;
    pulse->maxTime = 0.25f;
    pulse->minAmount = 0;
    pulse->maxAmount = 0;
    o->SetActive(true);
    // The start delay is not part of fadeCol: it stays empty during the wait and is filled once
    // the pulse itself starts.
    EXPECT_FALSE(pulse->fadeCol);
    // 0.25 s at half speed is 30 frames, then one frame, then the fade
    Frames(30);
    EXPECT_FLOAT_EQ(sr->color.a, 1);
    // The routine runs by now although the alpha has not moved; the fade starts in the frame
    // after.
    EXPECT_TRUE(pulse->fadeCol.IsRunning());
    Frames(1 + 2);
    EXPECT_LT(sr->color.a, 1);
    // AwakeStart off: no start of its own
    GameObject* idle = Hidden("Idle");
    auto* idleSr = idle->AddComponent<engine::SpriteRenderer>();
    auto* idlePulse = idle->AddComponent<FadePumping>();
    idlePulse->AwakeStart = false;
    // Kept short on purpose: 30 frames at half speed are 0.25 s of game time, more than twice this
    // phase, so a pulse that had started would be visible.
    idlePulse->minTime = 0.1f;
    idle->SetActive(true);
    Frames(30);
    EXPECT_FALSE(idlePulse->fadeCol);
    EXPECT_FLOAT_EQ(idleSr->color.a, 1);
}

TEST_F(EffectBehaviourTest, PulseStopsWithTheGameUnlessToldToPlayOn) {
    // Builds two pulses that differ in nothing but the flag. The renderer is handed back through
    // the reference, as the behaviour is the return value.
    auto make = [](bool _playOn, engine::SpriteRenderer*& _sr) {
        GameObject* o = Hidden("Pulse");
        _sr = o->AddComponent<engine::SpriteRenderer>();
        auto* p = o->AddComponent<FadePumping>();
        p->minTime = 0.5f;
        p->minAmount = 0;
        p->maxTime = 0.5f;
        p->maxAmount = 1;
        // Makes the first phase fade to 0 and the second back to 1, so a finished cycle rests at
        // full alpha.
        p->firstFadeIn = true;
        p->PlayEvenAfterTheGame = _playOn;
        o->SetActive(true);
        return p;
    };
    engine::SpriteRenderer* gatedSr = nullptr;
    engine::SpriteRenderer* keptSr = nullptr;
    FadePumping* gated = make(false, gatedSr);
    FadePumping* kept = make(true, keptSr);
    // The game stops in the middle of the first fade, which shows that the flag is looked at
    // between cycles and not within one.
    Frames(16);
    hub->gamePlaying = false;
    // the cycle under way finishes (frames 1-60), the next one does not begin
    Frames(14);
    EXPECT_NEAR(gatedSr->color.a, 0, 1e-4f);
    Frames(30);
    EXPECT_NEAR(gatedSr->color.a, 1, 1e-4f);
    // At frame 90 the two part: the gated pulse still rests at 1, the other has gone through a
    // further first phase down to 0.
    Frames(30);
    EXPECT_FALSE(gated->fadeCol.IsRunning());
    EXPECT_NEAR(gatedSr->color.a, 1, 1e-4f);
    EXPECT_NEAR(keptSr->color.a, 0, 1e-4f) << "keeps pulsing through the scene change";
    // a hide clears the flag, so after a show the pulse obeys the game again
    kept->gameObject()->SetActive(false);
    EXPECT_FALSE(kept->PlayEvenAfterTheGame);
    EXPECT_FALSE(kept->fadeCol.IsRunning());
    // The game is still stopped, so after the show no pulse may start. The alpha left by the hide
    // is kept for 40 frames, longer than one 30-frame phase.
    const float held = keptSr->color.a;
    kept->gameObject()->SetActive(true);
    Frames(40);
    EXPECT_FLOAT_EQ(keptSr->color.a, held);
    EXPECT_FALSE(kept->fadeCol.IsRunning());
}

TEST_F(EffectBehaviourTest, StopFadeImgLeavesTheImageWholeAndOpaque) {
    GameObject* o = Hidden("Icon");
    auto* img = o->AddComponent<engine::Image>();
    // Fill and tint both start away from their defaults, so the reset to a full, white image can
    // be seen.
    img->SetFillAmount(0.3f);
    img->color = engine::Color(1, 0.5f, 0.5f, 1);
    auto* pulse = o->AddComponent<FadePumping>();
    pulse->minTime = 0.5f;
    pulse->minAmount = 0.1f;
    pulse->maxTime = 0.5f;
    pulse->maxAmount = 0.1f;
    pulse->waitStartTime = 0.5f;
    o->SetActive(true);
    // 30 frames of start delay, one before the fade, then ten of the 30 that the fade takes, so
    // the stop comes in mid-fade.
    Frames(30 + 1 + 10);
    ASSERT_LT(img->color.a, 0.9f);
    pulse->StopFadeImg();
    EXPECT_FLOAT_EQ(img->fillAmount(), 1);
    EXPECT_EQ(img->color, engine::Color::white());
    // Long enough for both phases, so a fade that had outlived the stop would have changed the
    // colour.
    Frames(60);
    EXPECT_EQ(img->color, engine::Color::white()) << "neither the pulse nor its last fade goes on";
    // a reset starts again after the start delay
    pulse->ResetStartFadeImg();
    // The delay applies to a reset as well: the image stays white for 30 frames and is at 0.1 only
    // after the next 31.
    Frames(30);
    EXPECT_EQ(img->color, engine::Color::white());
    Frames(1 + 30);
    EXPECT_NEAR(img->color.a, 0.1f, 1e-4f);
    // a stop while a start is still waiting keeps it stopped
    pulse->ResetStartFadeImg();
    // Ten frames into the 30-frame delay there is no pulse to stop, only the waiting start. Were
    // that left alive, it would begin within the 60 frames below.
    Frames(10);
    pulse->StopFadeImg();
    Frames(60);
    EXPECT_EQ(img->color, engine::Color::white());
    EXPECT_FALSE(pulse->fadeCol.IsRunning());
}

// ---------------------------------------------------------------- clip ends

class ClipEndTest : public EffectBehaviourTest {
protected:
    // The clip must be registered before a test adds a player that names it. The tests play the
    // looping "idle", which would go on without end if the behaviours did not change its loop
    // mode.
    void SetUp() override {
        EffectBehaviourTest::SetUp();
        // half a second: exactly 30 frames
        engine::ClipLibrary::Register(
            "Test/ClipEnd", {{{"idle", 0.5f, true}, {"burst", 0.5f, false}}, [](const engine::ClipFrame&) {}});
    }
};

TEST_F(ClipEndTest, EndFrameDestroyEndsALoopingClipAfterOnePass) {
    GameObject* o = new GameObject("Burst");
    auto* player = o->AddComponent<engine::AnimationClipPlayer>("Test/ClipEnd");
    player->Play("idle");
    auto* end = o->AddComponent<SwfEndFrameDestroy>();
    Ref<GameObject> ref(o);
    // Adding the behaviour to a visible object takes effect at once, so the player is found and
    // switched to a single pass before any frame runs. The player therefore has to be on the
    // object already.
    EXPECT_EQ(end->clip.get(), player);
    EXPECT_EQ(end->ctrl.get(), player);
    EXPECT_EQ(player->loopMode(), engine::AnimationClipPlayer::LoopMode::Once);
    Frames(29);
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref) << "destroyed in the frame the clip ends";
}

TEST_F(ClipEndTest, EndFrameDestroyStartsAClipThatWasNeverPlayed) {
    // the clip is added after the behaviour, as a template may do
    GameObject* o = Hidden("Late");
    o->AddComponent<SwfEndFrameDestroy>();
    o->AddComponent<engine::AnimationClipPlayer>("Test/ClipEnd");
    Ref<GameObject> ref(o);
    o->SetActive(true);
    // The behaviour has to look for its player on show or later, since there was none when it was
    // added. One frame on, the clip plays although nobody called Play.
    Frames(1);
    EXPECT_TRUE(o->GetComponent<engine::AnimationClipPlayer>()->IsPlaying());
    Frames(30);
    EXPECT_FALSE(ref);
}

TEST_F(ClipEndTest, EndFrameDestroyRemovedFirstLeavesTheObject) {
    GameObject* o = new GameObject("Kept");
    o->AddComponent<engine::AnimationClipPlayer>("Test/ClipEnd")->Play("idle");
    auto* end = o->AddComponent<SwfEndFrameDestroy>();
    Ref<GameObject> ref(o);
    // Removes the behaviour alone, not the object it sits on.
    GameObject::Destroy(end);
    Frames(40);
    EXPECT_TRUE(ref);
    // The clip still stops after one pass: the switch to Once stays on the player when the
    // behaviour is gone, but nothing acts on the end any more.
    EXPECT_FALSE(o->GetComponent<engine::AnimationClipPlayer>()->IsPlaying());
}

TEST_F(ClipEndTest, ReFirstHidesAtTheEndAndReplaysFromFrameZeroOnEachShow) {
    GameObject* o = Hidden("Flash");
    auto* player = o->AddComponent<engine::AnimationClipPlayer>("Test/ClipEnd");
    player->Play("idle");
    auto* re = o->AddComponent<SwfEndReFirst>();
    Ref<GameObject> ref(o);
    // Three passes, because a state left over from the end of the first would show up only on a
    // later show.
    for (int show = 0; show < 3; ++show) {
        SCOPED_TRACE(show);
        o->SetActive(true);
        EXPECT_EQ(re->ctrl.get(), player);
        // Already 0 inside the show, before a frame has run, so the last picture of the former
        // pass does not appear again.
        EXPECT_EQ(player->time(), 0);
        EXPECT_TRUE(player->IsPlaying());
        EXPECT_EQ(player->loopMode(), engine::AnimationClipPlayer::LoopMode::Once);
        Frames(29);
        EXPECT_TRUE(o->activeSelf());
        // 29 frames are 0.4833 s, just short of the end at 0.5 s.
        EXPECT_NEAR(player->time(), 29 * kFrame, 1e-4f);
        Frames(1);
        EXPECT_FALSE(o->activeSelf()) << "hidden in the frame the clip ends";
        EXPECT_TRUE(ref);
        Frames(10);
    }
    // a show in the middle of a pass starts over from frame 0
    o->SetActive(true);
    // If the clip went on from frame 20 it would end ten frames after the second show; the object
    // still being visible after 29 shows a full restart.
    Frames(20);
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(player->time(), 0);
    Frames(29);
    EXPECT_TRUE(o->activeSelf());
    Frames(1);
    EXPECT_FALSE(o->activeSelf());
}

// ---------------------------------------------------------------- ObjectLeftRight

TEST_F(EffectBehaviourTest, LeftRightFallsByFramesAndWobblesBySineSamples) {
    GameObject* o = Hidden("Leaf");
    GameObject* pic = Hidden("Pic");
    auto* img = pic->AddComponent<engine::Image>();
    pic->SetActive(true);
    // The picture is switched off here and must be on after the first frame, so it is the
    // behaviour that turns it on.
    img->SetEnabled(false);
    auto* drift = o->AddComponent<ObjectLeftRight>();
    drift->img = img;
    drift->_pos = engine::Vector3(100, 500, 3);
    o->SetActive(true);
    Frames(1);
    ASSERT_TRUE(img->enabled());
    // frame 1: y = y0 - 2 s0, x = x0 + sin(dt p)
    const engine::Vector3 first = o->transform()->position();
    // Fall speed and wobble rate are random, so both are worked out from the first frame. A fall
    // of 2 * s0 gives back s0: a drop of 8 means 4 per frame. The rate comes from the arc sine,
    // which is unambiguous here since 8 / 60 is a small angle.
    const float s0 = (500 - first.y) / 2;
    const float p = std::asin(first.x - 100) / kFrame;
    EXPECT_GE(s0, 2);
    EXPECT_LE(s0, 14);
    EXPECT_GE(p, 2 - 0.01f);
    EXPECT_LE(p, 8 + 0.01f);
    EXPECT_EQ(first.z, 3);
    // time scale 0: the frame is skipped entirely, the fall included
    engine::Time::timeScale = 0;
    // These frames do not count towards n below: fall and sine both go on as frame 2.
    Frames(5);
    EXPECT_EQ(o->transform()->position().y, first.y);
    engine::Time::timeScale = 1;
    // and the scene change does not stop it
    hub->gamePlaying = false;
    // The position adds up sine samples and is not itself a sine, so the expected offset has to be
    // summed in the same way, from frame 1 on.
    float dx = std::sin(kFrame * p);
    for (int n = 2; n <= 90; ++n) {
        Frames(1);
        dx += std::sin(n * kFrame * p);
        const engine::Vector3 at = o->transform()->position();
        // The first frame falls twice, hence n + 1: with s0 = 4 the leaf is at 492 after frame 1
        // and at 488 after frame 2. The tolerance grows with n because rounding errors add up.
        ASSERT_NEAR(at.y, 500 - (n + 1) * s0, 1e-3f * n) << n;
        ASSERT_NEAR(at.x, 100 + dx, 2e-3f * n) << n;
    }
}

// ---------------------------------------------------------------- RandJumpDestroyFever

TEST_F(EffectBehaviourTest, FeverFlightRatios) {
    RandJumpDestroyFever letter;
    letter.LastXPosRatio = 0.42f;
    // 1.59 and 1.6 stand on either side of the step from the lower to the higher target. The x
    // ratio is the placed one at every screen ratio.
    const std::pair<float, float> cases[] = {{1.5f, 0.165f}, {1.59f, 0.165f}, {1.6f, 0.215f}, {1.78f, 0.215f}};
    for (auto [ortho, y] : cases) {
        EXPECT_NEAR(letter.FlightRatio(ortho).y, y, 1e-6f) << ortho;
        EXPECT_FLOAT_EQ(letter.FlightRatio(ortho).x, 0.42f);
    }
}

TEST_F(EffectBehaviourTest, FeverLetterHopsShakesFliesAndIsGone) {
    hub->screenselectScale = 1;
    hub->screenOrtho = 1280.0f / 720.0f;
    GameObject* o = new GameObject("Letter");
    o->transform()->SetPosition(engine::Vector3(3, 1, 0));
    // A scale other than 1 shows that the letter grows back to its placed size and not to a fixed
    // one.
    o->transform()->SetLocalScale(engine::Vector3(2, 2, 2));
    auto* letter = o->AddComponent<RandJumpDestroyFever>();
    letter->time = 0.5f;
    letter->power = 0.5f;
    letter->LastXPosRatio = 0.3f;
    Ref<GameObject> ref(o);
    letter->Set(true, false, 0, 1, 1);
    EXPECT_FLOAT_EQ(letter->power, 0.5f) << "a power of 0 keeps the placed one";
    EXPECT_TRUE(letter->mIsFeverOk);
    EXPECT_EQ(o->transform()->localScale().x, 0);
    // one frame, then the hop over `time` (frames 1-30)
    Frames(30);
    const engine::Vector3 landed = o->transform()->position();
    // Each axis jumps between 0.3 and 0.8 either way, so the distance is checked without its sign.
    EXPECT_GE(std::fabs(landed.x - 3), 0.3f - 1e-4f);
    EXPECT_LE(std::fabs(landed.x - 3), 0.8f + 1e-4f);
    EXPECT_GE(std::fabs(landed.y - 1), 0.3f - 1e-4f);
    EXPECT_LE(std::fabs(landed.y - 1), 0.8f + 1e-4f);
    EXPECT_EQ(landed.z, 1);
    EXPECT_NEAR(o->transform()->localScale().x, 2, 1e-4f) << "grown back over 0.45 s";
    // the shake: 2 x time of scale shaking in place (frames 31-90), then rest until 2.5 x time (frame 105)
    bool shook = false;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // Collected over all frames, since a single frame of the shake may happen to pass near the
        // resting scale.
        shook = shook || std::fabs(o->transform()->localScale().x - 2) > 0.05f;
        ASSERT_EQ(o->transform()->position(), landed);
    }
    EXPECT_TRUE(shook);
    EXPECT_NEAR(o->transform()->localScale().x, 2, 1e-4f);
    Frames(15);
    EXPECT_EQ(o->transform()->position(), landed) << "still resting at 2.5 x time";
    // the flight to the fever counter (frames 106-131), fixed in screen space by the camera of the moment
    Frames(1);
    // The camera is moved once the flight has begun, and the end point is still reckoned from its
    // old position. A target worked out anew each frame would end 5 units off.
    const engine::Vector3 cam = hub->mainCamera->transform()->position();
    hub->mainCamera->transform()->SetPosition(cam + engine::Vector3(5, 5, 0));
    Frames(25);
    ASSERT_TRUE(ref);
    // With these ratios the end lies 0.3 * 12.8 = 3.84 across and 0.215 * 7.2 = 1.548 up from the
    // view's origin.
    EXPECT_NEAR(o->transform()->position().x, cam.x - hub->centerPos.x + 0.3f * 12.8f, 1e-3f);
    EXPECT_NEAR(o->transform()->position().y, cam.y - hub->centerPos.y + 0.215f * 7.2f, 1e-3f);
    // The flight shrinks the letter to 0.8 of its size, here from 2 to 1.6.
    EXPECT_NEAR(o->transform()->localScale().x, 1.6f, 1e-4f);
    // Frame 132: 106 frames until the flight starts, and 0.43 s rounded up to 26 more.
    Frames(1);
    EXPECT_FALSE(ref) << "1 frame + 3.5 x time + 0.43 s";
}

TEST_F(EffectBehaviourTest, FeverHopScalesWithTheScreenAndItsAxes) {
    hub->screenselectScale = 2;
    // The first case uses one distance for both axes and a power of its own; the other two switch
    // off one axis each and pass 0, which keeps the placed power of 1.
    struct Case {
        bool isSame, xJump, yJump;
        float power, xScale, yScale;
    } cases[] = {{true, true, true, 3, 1, 1}, {false, false, true, 0, 1, 0.5f}, {false, true, false, 0, 0.5f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.isSame) + std::to_string(c.xJump) + std::to_string(c.yJump));
        GameObject* o = new GameObject("Letter");
        auto* letter = o->AddComponent<RandJumpDestroyFever>();
        letter->xJump = c.xJump;
        letter->yJump = c.yJump;
        letter->power = 1;
        letter->Set(false, c.isSame, c.power, c.xScale, c.yScale);
        EXPECT_FLOAT_EQ(letter->power, c.power != 0 ? c.power : 1);
        // The screen scale multiplies the scale passed in: 2 * 1 = 2, or 2 * 0.5 = 1 on the
        // reduced axis.
        EXPECT_FLOAT_EQ(letter->mXPosScale, 2 * c.xScale);
        EXPECT_FLOAT_EQ(letter->mYPosScale, 2 * c.yScale);
        Frames(1 + 30);
        const engine::Vector3 p = o->transform()->position();
        const float ax = std::fabs(p.x), ay = std::fabs(p.y);
        if (c.xJump) {
            // The jump range grows with the axis scale and not with the power: a scale of 2 gives
            // 0.6 to 1.6.
            EXPECT_GE(ax, 0.3f * letter->mXPosScale - 1e-4f);
            EXPECT_LE(ax, 0.8f * letter->mXPosScale + 1e-4f);
        } else {
            EXPECT_EQ(p.x, 0);
        }
        // When the distance is shared, the comparison of both axes below covers y, so its range is
        // not checked again here.
        if (c.yJump && !c.isSame) {
            EXPECT_GE(ay, 0.3f * letter->mYPosScale - 1e-4f);
            EXPECT_LE(ay, 0.8f * letter->mYPosScale + 1e-4f);
        } else if (!c.yJump) {
            EXPECT_EQ(p.y, 0);
        }
        if (c.isSame) {
            EXPECT_NEAR(ax, ay, 1e-4f) << "one distance serves both axes";
        }
        GameObject::Destroy(o);
        Frames(1);
    }
}

// A main-screen controller with the fever fields.
class FeverMain : public engine::Behaviour {
public:
    // Arrive picks the image by the letter's place in this list, so the order of the entries
    // matters.
    std::vector<Ref<engine::Image>> feverImgList;
    int feverTimes = 0;
    // Counts before its first wait, so a start can be read right after Arrive without running a
    // frame.
    engine::Routine FeverTimeCol() {
        ++feverTimes;
        co_await engine::NextFrame();
    }
};

TEST_F(EffectBehaviourTest, ArrivalLightsTheLetterAndStartsFeverOnlyForTheLastOne) {
    GameObject* main = new GameObject("Main");
    auto* ctrl = main->AddComponent<FeverMain>();
    for (int i = 0; i < 5; ++i) {
        auto* img = (new GameObject("F" + std::to_string(i), main))->AddComponent<engine::Image>();
        img->SetEnabled(false);
        ctrl->feverImgList.emplace_back(img);
    }
    RandJumpDestroyFever::Arrive(ctrl, FeverName::V, false);
    EXPECT_EQ(ctrl->feverTimes, 0);
    // V is the third entry, and the other four must stay dark.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ctrl->feverImgList[i]->enabled(), i == 2) << i;
    // The last argument starts the fever; the letter by itself does not.
    RandJumpDestroyFever::Arrive(ctrl, FeverName::R, true);
    EXPECT_EQ(ctrl->feverTimes, 1);
    EXPECT_TRUE(ctrl->feverImgList[4]->enabled());
    // a short list or no controller is no harm
    ctrl->feverImgList.resize(2);
    // Two entries are left, so this letter's place lies past the end and must be skipped.
    RandJumpDestroyFever::Arrive(ctrl, FeverName::E2, false);
    // The cast gives the null a controller type. Even with the fever asked for, nothing is started
    // and the count stays at 1.
    RandJumpDestroyFever::Arrive(static_cast<FeverMain*>(nullptr), FeverName::F, true);
    EXPECT_EQ(ctrl->feverTimes, 1);
}

} // namespace
