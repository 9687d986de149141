#include <gtest/gtest.h>
#include "engine/anim/AnimationClipPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Painter.h"
#include "engine/time/Time.h"

using namespace engine;
using Mode = AnimationClipPlayer::LoopMode;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// A unit-like clip: idle loops each second, the swing and the fall play once in half a second.
class Clip : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        ClipLibrary::Clear();
        DrawList::Current().Clear();
        mDot = Painter(10, 10, Color::white()).ToSprite("dot");
        ClipTemplate t;
        t.sequences = {{"idle", 1.0f, true}, {"attack_1", 0.5f, false}, {"dead", 0.5f, false}};
        t.drawer = [this](const ClipFrame& _f) {
            mSeen.push_back({std::string(_f.sequence), _f.normalizedTime, _f.tint});
            // a body that bobs while idle
            float bob = _f.sequence == "idle" ? 0.1f * _f.normalizedTime : 0;
            _f.DrawSprite(mDot, {0, bob});
            _f.DrawSprite(mDot, {0.2f, 0}, 0, {1, 1}, Color::white(), 1);
        };
        ClipLibrary::Register("soldier", t);
        mObj = new GameObject("soldier");
        mClip = mObj->AddComponent<AnimationClipPlayer>("soldier");
        mStopped = mRewind = 0;
        mClip->AddStoppedListener([this] { ++mStopped; });
        mClip->AddRewindListener([this] { ++mRewind; });
    }
    void TearDown() override {
        Application::Reset();
        ClipLibrary::Clear();
        DrawList::Current().Clear();
        Time::timeScale = 1;
    }
    // Advances frame by frame; returns the 1-based frame on which the count first rose.
    std::vector<int> FramesWhere(int& _counter, int _frames) {
        std::vector<int> at;
        for (int f = 1; f <= _frames; ++f) {
            int before = _counter;
            mClip->Advance(kStep);
            if (_counter != before) at.push_back(f);
        }
        return at;
    }

    struct Seen {
        std::string sequence;
        float t;
        Color tint;
    };
    std::vector<Seen> mSeen;
    SpritePtr mDot;
    GameObject* mObj = nullptr;
    AnimationClipPlayer* mClip = nullptr;
    int mStopped = 0, mRewind = 0;
};

} // namespace

TEST_F(Clip, OncePlayedSequenceStopsAtItsEndExactlyOnce) {
    ASSERT_TRUE(mClip->Play("attack_1"));
    EXPECT_EQ(mClip->loopMode(), Mode::Once);
    EXPECT_EQ(FramesWhere(mStopped, 29), std::vector<int>{});
    EXPECT_TRUE(mClip->IsPlaying());
    EXPECT_EQ(FramesWhere(mStopped, 1), std::vector<int>{1}); // frame 30 = 0.5 s
    EXPECT_FALSE(mClip->IsPlaying());
    EXPECT_FLOAT_EQ(mClip->normalizedTime(), 1.0f);
    EXPECT_EQ(FramesWhere(mStopped, 60), std::vector<int>{});
    EXPECT_EQ(mStopped, 1);
    EXPECT_EQ(mRewind, 0);
    // playing it again arms Stopped again
    mClip->Play("attack_1");
    FramesWhere(mStopped, 30);
    EXPECT_EQ(mStopped, 2);
}

TEST_F(Clip, LoopingSequenceRewindsEachLoopForEverySubscriber) {
    int second = 0;
    int id = mClip->AddRewindListener([&] { ++second; });
    mClip->Play("idle");
    EXPECT_EQ(FramesWhere(mRewind, 180), (std::vector<int>{60, 120, 180}));
    EXPECT_EQ(second, 3);
    EXPECT_EQ(mStopped, 0);
    EXPECT_TRUE(mClip->IsPlaying());
    mClip->RemoveRewindListener(id);
    FramesWhere(mRewind, 60);
    EXPECT_EQ(mRewind, 4);
    EXPECT_EQ(second, 3);
}

TEST_F(Clip, LoopModeChangedAfterStartTakesEffectOnTheRunningPass) {
    mClip->Play("idle");
    FramesWhere(mRewind, 30);
    mClip->SetLoopMode(Mode::Once);
    EXPECT_EQ(FramesWhere(mStopped, 60), std::vector<int>{30}); // the pass ends at 1 s
    EXPECT_EQ(mRewind, 0);
    EXPECT_FALSE(mClip->IsPlaying());

    // and the other way: a swing made to loop keeps swinging
    mClip->Play("attack_1");
    mClip->SetLoopMode(Mode::Loop);
    EXPECT_EQ(FramesWhere(mRewind, 60), (std::vector<int>{30, 60}));
    EXPECT_EQ(mStopped, 1);
    // an explicit mode overrides the sequence's own
    mClip->Play("idle", Mode::Once);
    EXPECT_EQ(FramesWhere(mStopped, 60), std::vector<int>{60});
}

TEST_F(Clip, PlayRateScalesTheClock) {
    struct Case {
        float rate;
        std::vector<int> stopAt;
    } cases[] = {{2, {15}}, {1, {30}}, {0.5f, {60}}, {0, {}}, {-1, {}}};
    for (const Case& c : cases) {
        mClip->rateScale = c.rate;
        mClip->Play("attack_1");
        EXPECT_EQ(FramesWhere(mStopped, 90), c.stopAt) << "rate " << c.rate;
    }
}

TEST_F(Clip, StopHoldsRewindRestartsAndPlayResumes) {
    mClip->Play("idle");
    FramesWhere(mRewind, 30);
    mClip->Stop();
    EXPECT_FALSE(mClip->IsPlaying());
    FramesWhere(mRewind, 100);
    EXPECT_NEAR(mClip->normalizedTime(), 0.5f, 1e-4f);
    EXPECT_EQ(mStopped, 0); // stopping by hand is not the end of a sequence
    mClip->Play();
    EXPECT_EQ(FramesWhere(mRewind, 30), std::vector<int>{30});
    mClip->Rewind();
    EXPECT_EQ(mRewind, 2);
    EXPECT_FLOAT_EQ(mClip->time(), 0.0f);
    EXPECT_EQ(mClip->currentSequence(), "idle");

    // a finished once-sequence resumes from its start
    mClip->Play("dead");
    FramesWhere(mStopped, 30);
    mClip->Play();
    EXPECT_TRUE(mClip->IsPlaying());
    EXPECT_EQ(FramesWhere(mStopped, 30), std::vector<int>{30});
}

TEST_F(Clip, UnknownNamesAreRefusedAndKeepTheCurrentState) {
    mClip->Play("idle");
    EXPECT_FALSE(mClip->Play("fly"));
    EXPECT_EQ(mClip->currentSequence(), "idle");
    EXPECT_TRUE(mClip->IsPlaying());
    auto* other = mObj->AddComponent<AnimationClipPlayer>("no_such_template");
    EXPECT_FALSE(other->Play("idle"));
    other->Advance(kStep);
    other->Draw(CameraView{});
    EXPECT_FALSE(other->IsPlaying());
    // a bad duration gets a safe one instead of spinning
    ClipLibrary::Register("bad", {{{"zero", 0, true}, {"zero", 3, true}}, nullptr});
    auto* bad = mObj->AddComponent<AnimationClipPlayer>("bad");
    int wraps = 0;
    bad->AddRewindListener([&] { ++wraps; });
    bad->Play("zero");
    bad->Advance(kStep);
    EXPECT_EQ(wraps, 1);
    EXPECT_GT(bad->duration(), 0);
}

TEST_F(Clip, DrawerGetsSequenceTimeAndTint) {
    mClip->Play("idle");
    mClip->tint = Color(1, 1, 1, 0.25f);
    mClip->sortingOrder = 40;
    FramesWhere(mRewind, 15);
    DrawList::Current().Clear();
    AnimationClipPlayer::DrawAll(CameraView{});
    ASSERT_FALSE(mSeen.empty());
    EXPECT_EQ(mSeen.back().sequence, "idle");
    EXPECT_NEAR(mSeen.back().t, 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(mSeen.back().tint.a, 0.25f);
    auto& items = DrawList::Current().items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].sortingOrder, 40);
    EXPECT_EQ(items[1].sortingOrder, 41);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.25f);
    mClip->enabled = false;
    DrawList::Current().Clear();
    AnimationClipPlayer::DrawAll(CameraView{});
    EXPECT_TRUE(DrawList::Current().items().empty());
}

TEST_F(Clip, FrameLoopUsesGameTimeUnlessRealTime) {
    mClip->Play("attack_1");
    Time::timeScale = 0;
    Application::RunFrames(40);
    EXPECT_EQ(mStopped, 0);
    mClip->useRealTime = true;
    Application::RunFrames(30);
    EXPECT_EQ(mStopped, 1);
    // the Render phase drew this frame's body
    Application::RunFrame();
    EXPECT_EQ(DrawList::Current().items().size(), 2u);
    Time::timeScale = 1;
}

TEST_F(Clip, ListenerMayDestroyTheObjectMidFlight) {
    mClip->AddStoppedListener([this] { GameObject::Destroy(mObj); });
    // another listener on the same event still runs, and nothing fires after the end of frame
    mClip->Play("dead");
    Application::RunFrames(31);
    EXPECT_EQ(mStopped, 1);
    Application::RunFrames(60);
    EXPECT_EQ(mStopped, 1);
}

TEST_F(Clip, ListenerMayDeleteAndMakeOtherClipsDuringTheFramesPass) {
    auto* stays = new GameObject("stays");
    auto* staysClip = stays->AddComponent<AnimationClipPlayer>("soldier");
    auto* goes = new GameObject("goes");
    goes->AddComponent<AnimationClipPlayer>("soldier")->Play("idle");
    staysClip->Play("idle");
    AnimationClipPlayer* made = nullptr;
    // the first clip's end deletes a clip later in the pass and makes a new one
    mClip->AddStoppedListener([&] {
        delete goes;
        made = (new GameObject("made"))->AddComponent<AnimationClipPlayer>("soldier");
        made->Play("idle");
    });
    mClip->Play("dead");
    int frame = 0;
    while (mStopped == 0 && frame < 100) {
        Application::RunFrame(kStep);
        ++frame;
    }
    ASSERT_EQ(mStopped, 1);
    ASSERT_NE(made, nullptr);
    // the one made waits for the next frame; the one after the hole still moved on this frame
    EXPECT_FLOAT_EQ(made->time(), 0.0f);
    EXPECT_NEAR(staysClip->time(), frame * kStep, 1e-4f);
    Application::RunFrame(kStep);
    EXPECT_NEAR(made->time(), kStep, 1e-6f);
    EXPECT_NEAR(staysClip->time(), (frame + 1) * kStep, 1e-4f);
    // every clip left draws its two parts
    EXPECT_EQ(DrawList::Current().items().size(), 6u);
}

TEST_F(Clip, ListenerStartingAnotherSequenceEndsTheOldLoopsEvents) {
    mClip->Play("idle");
    mClip->AddRewindListener([this] { mClip->Play("attack_1"); });
    // one long step spans three loops; after the first rewind the clip is swinging instead
    mClip->Advance(3.2f);
    EXPECT_EQ(mRewind, 1);
    EXPECT_EQ(mClip->currentSequence(), "attack_1");
    EXPECT_FLOAT_EQ(mClip->time(), 0.0f);
}

TEST_F(Clip, CopyKeepsPlayStateButNotListeners) {
    mClip->Play("idle");
    FramesWhere(mRewind, 30);
    AnimationClipPlayer copy(*mClip);
    EXPECT_EQ(copy.currentSequence(), "idle");
    EXPECT_TRUE(copy.IsPlaying());
    for (int f = 0; f < 30; ++f)
        copy.Advance(kStep);
    EXPECT_EQ(mRewind, 0);
}

namespace {
// Each quad as bytes: where it lands, its sprite region, colour, order, layer and sprite.
std::vector<unsigned char> QuadBytes() {
    std::vector<unsigned char> out;
    auto put = [&](const void* _p, size_t _n) {
        const auto* b = static_cast<const unsigned char*>(_p);
        out.insert(out.end(), b, b + _n);
    };
    for (const DrawItem& it : DrawList::Current().items()) {
        put(it.corners, sizeof it.corners);
        put(it.uv, sizeof it.uv);
        put(&it.color, sizeof it.color);
        put(&it.sortingOrder, sizeof it.sortingOrder);
        put(&it.layer, sizeof it.layer);
        const Sprite* s = it.sprite.get();
        put(&s, sizeof s);
    }
    return out;
}
} // namespace

// The player works the object's map and the view's scale out once per clip; a frame made by hand works them out
// per sprite. Both must give the same bytes, for parts turned, scaled, mirrored and tinted, for a copy of the
// frame that a drawer points at another object, and for a second clip of the same pass (its own map, time, tint
// and order, nothing left over from the first).
TEST_F(Clip, PlayerDrawsThePartsAsAFrameMadeByHandDoes) {
    Painter tall(30, 70, Color::white());
    SpritePtr post = tall.ToSprite("post", {0.2f, 0.1f});
    auto* other = new GameObject("shadow");
    other->transform()->SetPosition({-0.7f, 0.4f, 0});
    ClipTemplate t;
    t.sequences = {{"idle", 1.0f, true}};
    t.drawer = [&](const ClipFrame& _f) {
        _f.DrawSprite(mDot, {0.1f, 0.05f});
        _f.DrawSprite(post, {-0.3f, 0.2f}, 37, {1.4f, 0.8f}, Color(0.9f, 0.3f, 0.6f, 0.7f), -2);
        _f.DrawSprite(post, {0.25f, -0.1f}, -90 * _f.normalizedTime, {0.6f, 0.6f}, Color::white(), 3, true);
        ClipFrame moved = _f;
        moved.transform = other->transform();
        moved.DrawSprite(post, {0.05f, 0}, 12, {1, 1}, Color(1, 1, 1, 0.5f), 1);
        _f.DrawSprite(mDot, {}, 0, {2, 0.5f}, Color(0.2f, 0.4f, 0.8f, 1), 2);
    };
    ClipLibrary::Register("rig", t);
    auto* parent = new GameObject("army");
    parent->transform()->SetPosition({0.4f, -0.3f, 0});
    parent->transform()->SetLocalEulerAngles({0, 180, 25});
    parent->transform()->SetLocalScale({1.3f, 0.9f, 1});
    auto* unit = new GameObject("unit");
    unit->transform()->SetParent(parent->transform(), false);
    unit->transform()->SetLocalPosition({0.35f, 0.15f, 0});
    unit->transform()->SetLocalEulerAngles({0, 0, -10});
    auto* player = unit->AddComponent<AnimationClipPlayer>("rig");
    player->Play("idle");
    player->Advance(0.37f);
    player->tint = Color(0.5f, 0.8f, 1, 0.6f);
    player->sortingOrder = 12;
    auto* second = new GameObject("second");
    second->transform()->SetPosition({-1.1f, 0.6f, 0});
    second->transform()->SetLocalEulerAngles({0, 0, 40});
    auto* secondPlayer = second->AddComponent<AnimationClipPlayer>("rig");
    secondPlayer->Play("idle");
    secondPlayer->Advance(0.81f);
    secondPlayer->tint = Color(1, 0.4f, 0.7f, 0.9f);
    secondPlayer->sortingOrder = -5;
    mClip->enabled = false;
    CameraView view;
    view.center = {0.3f, -0.2f};
    view.orthographicSize = 2.5f;
    view.width = 640;
    view.height = 360;

    DrawList::Current().Clear();
    AnimationClipPlayer::DrawAll(view);
    const std::vector<unsigned char> played = QuadBytes();
    ASSERT_EQ(DrawList::Current().items().size(), 10u);
    // each part's colour times the clip's tint, channel by channel
    const Color parts[] = {Color::white(), Color(0.9f, 0.3f, 0.6f, 0.7f), Color::white(), Color(1, 1, 1, 0.5f),
                           Color(0.2f, 0.4f, 0.8f, 1)};
    const Color& k = player->tint;
    for (size_t i = 0; i < 5; ++i) {
        const Color& p = parts[i];
        EXPECT_EQ(DrawList::Current().items()[i].color, Color(p.r * k.r, p.g * k.g, p.b * k.b, p.a * k.a)) << i;
    }

    DrawList::Current().Clear();
    for (AnimationClipPlayer* p : {player, secondPlayer}) {
        ClipFrame byHand;
        byHand.gameObject = p->gameObject();
        byHand.transform = p->gameObject()->transform();
        byHand.sequence = "idle";
        byHand.normalizedTime = p->normalizedTime();
        byHand.tint = p->tint;
        byHand.sortingOrder = p->sortingOrder;
        byHand.view = view;
        t.drawer(byHand);
    }
    EXPECT_TRUE(played == QuadBytes());
}
