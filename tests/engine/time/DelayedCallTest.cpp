/*
 * Schedules named delayed calls on a behaviour, steps the engine frame by frame and compares what
 * ran, and when, with exact expectations. The behaviour binds names to handlers in its
 * constructor, a test invokes some of them by name, and Frames lets time pass until the handlers
 * have written to the fired list or the counters. Expected frames rest on 60 frames to a second,
 * so 0.1 s is 6 frames and 0.5 s is 30.
 */
#include "engine/core/EngineFixture.h"
#include "engine/time/DelayedCalls.h"

using namespace engine;

namespace {

class Caller : public Behaviour {
public:
    std::vector<long> fired; // frame of each "Tick"
    int others = 0;
    Caller() {
        // The lambda makes a virtual call when it fires, so an override in a derived class runs
        // although the name is bound in this base constructor.
        RegisterInvoke("Tick", [this] { Tick(); });
        RegisterInvoke("Other", &Caller::Other);
        RegisterInvoke("SelfDestroy", [this] { GameObject::Destroy(gameObject()); });
        RegisterInvoke("CancelOther", [this] { CancelInvoke("Other"); });
        RegisterInvoke("Again", [this] {
            fired.push_back(Time::frameCount);
            // The size is read after the push: runs one and two schedule another, the third does
            // not, so the chain ends by itself.
            if (fired.size() < 3) Invoke("Again", 0);
        });
        RegisterInvoke("ClearAll", [] { DelayedCalls::Clear(); });
    }
    virtual void Tick() { fired.push_back(Time::frameCount); }
    void Other() { ++others; }
};

class LoudCaller : public Caller {
public:
    int loud = 0;
    void Tick() override { ++loud; }
};

class DelayedCallTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        obj = new GameObject("caller");
        caller = obj->AddComponent<Caller>();
    }
    GameObject* obj = nullptr;
    Caller* caller = nullptr;
};

TEST_F(DelayedCallTest, DelaysCountGameTimeAndZeroWaitsForALaterFrame) {
    struct Case {
        float delay;
        float scale;
        long frame; // -1: never
    };
    // 1 s at scale 2 passes in 30 frames, at scale 0 game time stands still, and a negative delay
    // acts like 0 and fires in frame 1.
    const Case cases[] = {{0, 1, 1}, {1.0f, 1, 60}, {1.0f, 2, 30}, {0.5f, 0, -1}, {-3.0f, 1, 1}};
    for (const auto& c : cases) {
        // The expected frames are absolute, so the frame count has to start over for each case,
        // and the object has to be made again in the new world.
        Application::Reset();
        obj = new GameObject("caller");
        caller = obj->AddComponent<Caller>();
        Time::timeScale = c.scale;
        caller->Invoke("Tick", c.delay);
        EXPECT_TRUE(caller->fired.empty());
        Frames(90);
        std::vector<long> expected;
        if (c.frame > 0) expected.push_back(c.frame);
        EXPECT_EQ(caller->fired, expected) << c.delay << " s at scale " << c.scale;
    }
}

TEST_F(DelayedCallTest, RepeatingCallsKeepTheirRateUntilCancelled) {
    caller->InvokeRepeating("Tick", 0.5f, 0.25f);
    EXPECT_TRUE(caller->IsInvoking("Tick"));
    Frames(60);
    // First call at 0.5 s * 60 = 30, then one every 0.25 s, which is 15 frames.
    EXPECT_EQ(caller->fired, (std::vector<long>{30, 45, 60}));
    caller->CancelInvoke("Tick");
    EXPECT_FALSE(caller->IsInvoking("Tick"));
    Frames(60);
    EXPECT_EQ(caller->fired.size(), 3u);
}

TEST_F(DelayedCallTest, CancelByNameLeavesOthersAndCancelAllClearsEverything) {
    caller->Invoke("Tick", 0.1f);
    caller->Invoke("Other", 0.1f);
    caller->CancelInvoke("Tick");
    EXPECT_FALSE(caller->IsInvoking("Tick"));
    EXPECT_TRUE(caller->IsInvoking());
    Frames(10);
    EXPECT_TRUE(caller->fired.empty());
    EXPECT_EQ(caller->others, 1);

    caller->Invoke("Tick", 0.1f);
    caller->InvokeRepeating("Other", 0.1f, 0.1f);
    caller->CancelInvoke();
    EXPECT_FALSE(caller->IsInvoking());
    Frames(20);
    EXPECT_TRUE(caller->fired.empty());
    EXPECT_EQ(caller->others, 1);
}

TEST_F(DelayedCallTest, MostDerivedOverrideRuns) {
    auto* loud = (new GameObject("loud"))->AddComponent<LoudCaller>();
    loud->Invoke("Tick", 0);
    Frames(1);
    EXPECT_EQ(loud->loud, 1);
    EXPECT_TRUE(loud->fired.empty());
}

TEST_F(DelayedCallTest, UnregisteredNameIsAnErrorLineAndSchedulesNothing) {
    caller->Invoke("Nope", 0);
    EXPECT_FALSE(caller->IsInvoking("Nope"));
    EXPECT_EQ(CountLines("[Error] delayed call \"Nope\""), 1);
    Frames(2);
}

TEST_F(DelayedCallTest, HidingKeepsDelayedCallsButDestroyingEndsThem) {
    caller->Invoke("Tick", 0.1f);
    obj->SetActive(false);
    Frames(10);
    EXPECT_EQ(caller->fired.size(), 1u);

    obj->SetActive(true);
    caller->Invoke("Tick", 0.1f);
    caller->InvokeRepeating("Other", 0, 0.1f);
    GameObject::Destroy(obj);
    // The pending calls are gone as soon as Destroy returns, before another frame has run.
    EXPECT_FALSE(caller->IsInvoking());
    Frames(10);
}

TEST_F(DelayedCallTest, CallThatDestroysItsObjectOrCancelsAnotherDueOneIsSafe) {
    // both due in the same frame: the first cancels the second
    caller->Invoke("CancelOther", 0.1f);
    // The order of these two matters: the cancelling call was scheduled first, so it runs first
    // and finds this one still pending.
    caller->Invoke("Other", 0.1f);
    Frames(10);
    EXPECT_EQ(caller->others, 0);

    Ref<GameObject> ref(obj);
    caller->Invoke("SelfDestroy", 0.1f);
    caller->Invoke("Tick", 0.1f);
    Frames(10);
    EXPECT_FALSE(ref);
}

TEST_F(DelayedCallTest, CallsScheduledOrClearedByADueCallKeepToFrames) {
    // Scheduled from inside a due call: the next frame at the earliest, never the same walk.
    caller->Invoke("Again", 0);
    caller->Invoke("Other", 0);
    Frames(5);
    EXPECT_EQ(caller->fired, (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(caller->others, 1);
    EXPECT_FALSE(caller->IsInvoking());

    // Emptied by a due call: the calls after it in that frame are gone with the list.
    caller->Invoke("ClearAll", 0);
    caller->Invoke("Other", 0);
    Frames(3);
    EXPECT_EQ(caller->others, 1);
    EXPECT_FALSE(caller->IsInvoking());
    // The list still takes and runs new calls after it was emptied in the middle of a walk.
    caller->Invoke("Other", 0);
    Frames(1);
    EXPECT_EQ(caller->others, 2);
}

} // namespace
