/*
 * Checks when coroutine routines resume, in which order, and when their frames and locals are
 * destroyed. Starting a routine runs its body up to the first wait; after that Frames drives it
 * through the scheduler, and the body leaves its marks in a trace, a counter or a frame number.
 * Locals with counting or logging destructors make the end of a coroutine frame visible, which
 * tells a stopped routine from one that is just waiting. The second half nests routines whose
 * child reads its parent's locals, and checks that the child is torn down first however the pair
 * ends.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include "engine/core/EngineFixture.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"

using namespace engine;

namespace {

// Counts destructor runs of a routine's locals.
struct Sentinel {
    // The counter must outlive the coroutine frame, since the destructor writes through this
    // pointer when the frame is torn down, which may be long after the call that made it.
    int* count;
    ~Sentinel() { ++*count; }
};

class Runner : public Behaviour {
public:
    std::vector<std::string> trace;
    int destroyedLocals = 0;

    Routine Steps() {
        trace.push_back("begin");
        co_await NextFrame();
        trace.push_back("frame " + std::to_string(Time::frameCount));
        // A wait of zero seconds still suspends, so the next line runs one frame later and records
        // 2, not 1.
        co_await Seconds(0);
        trace.push_back("zero " + std::to_string(Time::frameCount));
    }
    // The pointer is written only once the wait is over, so a caller that presets -1 can tell a
    // wait that never ended. Its target must live as long as the routine does.
    Routine WaitGame(float _s, long* _doneFrame) {
        co_await Seconds(_s);
        *_doneFrame = Time::frameCount;
    }
    Routine WaitReal(float _s, long* _doneFrame) {
        co_await RealSeconds(_s);
        *_doneFrame = Time::frameCount;
    }
    Routine Guarded() {
        Sentinel s{&destroyedLocals};
        // Far longer than the tests run, so the Sentinel above goes only when something stops the
        // routine.
        co_await Seconds(100);
        trace.push_back("never");
    }
    Routine Tagged(std::string _tag) {
        // Has no end of its own: it adds its tag once at the start and once per frame until it is
        // stopped.
        for (;;) {
            trace.push_back(_tag);
            co_await NextFrame();
        }
    }
    Routine StopsItself() {
        Sentinel s{&destroyedLocals};
        trace.push_back("before");
        // A running body cannot have its frame destroyed under it. The stop is noted, the code
        // goes on to the next co_await, and there the frame ends, so the line after that wait is
        // not reached.
        StopAllRoutines();
        trace.push_back("after stop");
        co_await NextFrame();
        trace.push_back("never");
    }
    Routine StopsByNameAndEnds() {
        // Works on the name given to StartRoutine, so the test has to start it as "self". With no
        // wait in the body, the routine is stopped and also finishes within one stretch.
        StopRoutine("self");
        trace.push_back("ends");
        co_return;
    }
    Routine Throws() {
        co_await NextFrame();
        // Thrown on the resume after the wait, so it comes up inside the scheduler's walk and not
        // in the StartRoutine call of the test.
        throw std::runtime_error("boom");
    }
    Routine Child(int* _ticks) {
        Sentinel s{&destroyedLocals};
        for (int i = 0; i < 3; ++i) {
            // Counted before the wait, so the first tick falls in the call that starts the
            // routine. Three ticks are followed by three waits, and the loop ends on the resume
            // after the last one.
            ++*_ticks;
            co_await NextFrame();
        }
    }
    Routine Parent(int* _ticks) {
        trace.push_back("parent begin");
        co_await Child(_ticks);
        trace.push_back("parent after child " + std::to_string(*_ticks));
    }
    Routine WaitsOther(RoutineHandle _other) {
        co_await _other;
        trace.push_back("other ended " + std::to_string(Time::frameCount));
    }
    Routine DestroysOwnObject() {
        Sentinel s{&destroyedLocals};
        // The object is removed at the end of the frame, so the body may still use its members
        // here. Its own end comes at the next wait.
        GameObject::Destroy(gameObject());
        trace.push_back("still running");
        co_await NextFrame();
        trace.push_back("never");
    }
};

class RoutineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        obj = new GameObject("runner");
        runner = obj->AddComponent<Runner>();
    }
    GameObject* obj = nullptr;
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, BodyRunsAtOnceAndZeroWaitResumesInALaterFrame) {
    runner->StartRoutine(runner->Steps());
    // An ASSERT, because the checks below call back(), which is undefined on an empty trace.
    ASSERT_EQ(runner->trace, (std::vector<std::string>{"begin"}));
    Frames(1);
    EXPECT_EQ(runner->trace.back(), "frame 1");
    Frames(1);
    EXPECT_EQ(runner->trace.back(), "zero 2");
}

struct TimedCase {
    float seconds;
    float scale;
    bool real;
    long expectedFrame; // -1: never within the run
};

TEST_F(RoutineTest, TimedWaitsFollowTheTimeScaleUnlessReal) {
    // Game waits divide by the scale: 1.2 s at scale 2 takes 0.6 s of real time, or 36 frames.
    // Real waits ignore it, so 1 s is 60 frames at scale 0 and at scale 3 alike.
    const TimedCase cases[] = {
        {0.5f, 1, false, 30}, {1.2f, 2, false, 36}, {0.1f, 1, false, 6},
        {1.0f, 0, false, -1}, {1.0f, 0, true, 60},  {1.0f, 3, true, 60},
    };
    for (const auto& c : cases) {
        Application::Reset();
        obj = new GameObject("runner");
        runner = obj->AddComponent<Runner>();
        Time::timeScale = c.scale;
        long done = -1;
        runner->StartRoutine(c.real ? runner->WaitReal(c.seconds, &done) : runner->WaitGame(c.seconds, &done));
        Frames(120);
        EXPECT_EQ(done, c.expectedFrame) << c.seconds << " s at scale " << c.scale << (c.real ? " real" : "");
    }
}

TEST_F(RoutineTest, StoppingDestroysTheFrameAtOnce) {
    auto h = runner->StartRoutine(runner->Guarded(), "guard");
    EXPECT_TRUE(h.IsRunning());
    EXPECT_TRUE(runner->IsRoutineRunning("guard"));
    runner->StopRoutine(h);
    EXPECT_EQ(runner->destroyedLocals, 1);
    // The handle may be asked after the frame is gone; it then reports that the routine has ended.
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(runner->IsRoutineRunning("guard"));

    runner->StartRoutine(runner->Guarded(), "a");
    runner->StartRoutine(runner->Guarded(), "a");
    runner->StartRoutine(runner->Guarded(), "b");
    runner->StopRoutine("a");
    // One from the first stop plus the two that share the name "a": stopping by name ends all that
    // carry it and leaves "b" alone.
    EXPECT_EQ(runner->destroyedLocals, 3);
    EXPECT_TRUE(runner->IsRoutineRunning("b"));
    runner->StopAllRoutines();
    EXPECT_EQ(runner->destroyedLocals, 4);
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0);
}

TEST_F(RoutineTest, DueRoutinesResumeInStartOrder) {
    runner->StartRoutine(runner->Tagged("a"));
    runner->StartRoutine(runner->Tagged("b"));
    runner->StartRoutine(runner->Tagged("c"));
    // Starting the routines has already run each body once, so those three tags are dropped and
    // only the resumes are compared.
    runner->trace.clear();
    Frames(2);
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
}

// Ended routines leave the list in batches, not in the frame they end: until then every walk passes them by,
// the live ones go on in start order, and the states of the ended ones are let go before long.
TEST_F(RoutineTest, EndedRoutinesLeaveTheListWhileTheOthersGoOnInOrder) {
    long doneAt = 0;
    // Weak pointers let the test see whether a state has been released without keeping it alive
    // itself.
    std::vector<std::weak_ptr<RoutineState>> ended;
    std::vector<std::string> tags, want;
    for (int i = 0; i < 12; ++i) {
        tags.push_back("t" + std::to_string(i));
        runner->StartRoutine(runner->Tagged(tags.back()), tags.back());
        // short ones between the lasting ones, each ending in the next frame
        ended.push_back(runner->StartRoutine(runner->WaitGame(0, &doneAt), "short").state());
    }
    // Drops the tags written while starting, so the trace holds exactly one round of twelve per
    // frame from here on.
    runner->trace.clear();
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        want.insert(want.end(), tags.begin(), tags.end());
        // Just the twelve lasting ones: the short ones started earlier ended in this frame, and
        // the next short one is started after this check.
        EXPECT_EQ(RoutineScheduler::RunningCount(), 12);
        ended.push_back(runner->StartRoutine(runner->WaitGame(0, &doneAt), "short").state());
    }
    Frames(1);
    want.insert(want.end(), tags.begin(), tags.end());
    EXPECT_EQ(runner->trace, want);
    int held = 0;
    for (const auto& e : ended)
        held += e.expired() ? 0 : 1;
    // 12 + 30 = 42 short routines have ended by now. A few may still wait for the next batch, but
    // a list that never let go would hold all of them.
    EXPECT_LT(held, 10) << "of " << ended.size() << " ended routines";
    runner->StopRoutine("t3");
    Frames(1);
    EXPECT_EQ(RoutineScheduler::RunningCount(), 11);
    EXPECT_FALSE(runner->IsRoutineRunning("t3"));
    EXPECT_TRUE(runner->IsRoutineRunning("t4"));
    // One that is stopped and then ends in the same stretch counts as gone once: its owner's other routine
    // is still found and stopped by name.
    auto* solo = (new GameObject("solo"))->AddComponent<Runner>();
    solo->StartRoutine(solo->Tagged("solo"), "solo");
    // The whole body runs inside this call, so the routine is over before the next frame. Were it
    // counted as gone twice, the count for its owner could reach zero while "solo" still runs.
    solo->StartRoutine(solo->StopsByNameAndEnds(), "self");
    Frames(1);
    EXPECT_TRUE(solo->IsRoutineRunning("solo"));
    EXPECT_FALSE(solo->IsRoutineRunning("self"));
    solo->StopRoutine("solo");
    EXPECT_FALSE(solo->IsRoutineRunning("solo"));
    EXPECT_EQ(RoutineScheduler::RunningCount(), 11);
}

TEST_F(RoutineTest, RoutineStoppingItselfRunsToItsNextWaitThenEnds) {
    auto h = runner->StartRoutine(runner->StopsItself());
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"before", "after stop"}));
    // Destroyed within StartRoutine, once the body reached its wait, without a frame having to
    // pass.
    EXPECT_EQ(runner->destroyedLocals, 1);
    EXPECT_FALSE(h.IsRunning());
    Frames(3);
    EXPECT_EQ(runner->trace.size(), 2u);
}

TEST_F(RoutineTest, HidingStopsRoutinesAndInactiveObjectsStartNone) {
    runner->StartRoutine(runner->Guarded());
    obj->SetActive(false);
    EXPECT_EQ(runner->destroyedLocals, 1);
    auto h = runner->StartRoutine(runner->Steps());
    // An inactive object gives back an empty handle, and the empty trace shows that not even the
    // part before the first wait ran.
    EXPECT_FALSE(h);
    EXPECT_TRUE(runner->trace.empty());
    obj->SetActive(true);
    EXPECT_TRUE(runner->StartRoutine(runner->Steps()).IsRunning());
}

TEST_F(RoutineTest, DestroyingTheOwnerFromInsideEndsTheRoutineAtItsWait) {
    Ref<GameObject> ref(obj);
    runner->StartRoutine(runner->DestroysOwnObject());
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"still running"}));
    // The locals are gone although the object itself is still there: the routine ends at its wait,
    // ahead of its owner.
    EXPECT_EQ(runner->destroyedLocals, 1);
    EXPECT_TRUE(ref); // removal waits for the end of the frame
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0);
}

TEST_F(RoutineTest, FailingRoutineEndsWithAnErrorLine) {
    auto h = runner->StartRoutine(runner->Throws(), "thrower");
    Frames(1);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(CountLines("[Error] routine \"thrower\" failed: boom"), 1);
    Frames(1); // the loop goes on
}

TEST_F(RoutineTest, NestedRoutineIsAwaitedAndStopsWithItsParent) {
    int ticks = 0;
    runner->StartRoutine(runner->Parent(&ticks));
    // The child is entered in the same call as the parent, so its first tick is there before any
    // frame.
    EXPECT_EQ(ticks, 1);
    // Frames 1 and 2 bring the ticks to 3, and frame 3 takes the child out of its loop.
    Frames(3);
    EXPECT_EQ(runner->trace.back(), "parent begin");
    // the child ended in frame 3; its parent goes on in the frame after
    Frames(1);
    EXPECT_EQ(runner->trace.back(), "parent after child 3");

    ticks = 0;
    runner->destroyedLocals = 0;
    auto h = runner->StartRoutine(runner->Parent(&ticks));
    runner->StopRoutine(h);
    // The Sentinel sits in the child, so a count of 1 proves that stopping the parent took the
    // child down too.
    EXPECT_EQ(runner->destroyedLocals, 1);
    Frames(3);
    EXPECT_EQ(ticks, 1);
}

TEST_F(RoutineTest, AwaitingAHandleWaitsUntilThatRoutineEndsOrStops) {
    auto guard = runner->StartRoutine(runner->Guarded());
    runner->StartRoutine(runner->WaitsOther(guard));
    Frames(5);
    EXPECT_TRUE(runner->trace.empty());
    runner->StopRoutine(guard);
    // Five frames have passed, so the waiting routine sees the end in frame 6. A stopped routine
    // counts as ended just as a finished one does.
    Frames(1);
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"other ended 6"}));
}

// A free function with no owner, started straight on the scheduler. The lambdas copy the pointer,
// and the flag and counter belong to the test, so both must outlive the routine.
Routine CountUntil(int* _counter, bool* _flag) {
    co_await Until([_flag] { return *_flag; });
    ++*_counter;
    co_await While([_flag] { return *_flag; });
    ++*_counter;
}

TEST_F(RoutineTest, UntilAndWhileCheckTheirConditionEachFrame) {
    int counter = 0;
    bool flag = true;
    // true at once: still waits for a later frame
    auto h = RoutineScheduler::Start(CountUntil(&counter, &flag));
    EXPECT_EQ(counter, 0);
    Frames(1);
    EXPECT_EQ(counter, 1);
    // The flag is still true, so the While wait holds through these frames and the counter stays
    // at 1.
    Frames(3);
    EXPECT_EQ(counter, 1);
    flag = false;
    Frames(1);
    EXPECT_EQ(counter, 2);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, UnstartedRoutineFreesItsFrameWithoutRunning) {
    { Routine r = runner->Guarded(); }
    EXPECT_EQ(runner->destroyedLocals, 0); // the body never ran, so no locals existed
    EXPECT_TRUE(runner->trace.empty());
}

TEST_F(RoutineTest, NamedRoutineUsesTheMostDerivedOverride) {
    struct Base : Behaviour {
        std::string ran;
        // A pointer to a virtual member calls the override of the actual object, so Derived runs
        // although only Base registers the name.
        Base() { RegisterRoutine("FSMMain", &Base::FSMMain); }
        virtual Routine FSMMain() {
            ran = "base";
            // Also what makes this body a coroutine: without any co_ keyword it would be a plain
            // function that has to return a Routine.
            co_return;
        }
    };
    struct Derived : Base {
        Routine FSMMain() override {
            ran = "derived";
            co_await NextFrame();
        }
    };
    auto* d = (new GameObject("d"))->AddComponent<Derived>();
    auto h = d->StartRoutine("FSMMain");
    EXPECT_EQ(d->ran, "derived");
    EXPECT_EQ(h.name(), "FSMMain");
    EXPECT_TRUE(d->IsRoutineRunning("FSMMain"));
    EXPECT_FALSE(d->StartRoutine("Missing"));
    EXPECT_EQ(CountLines("[Error] no routine named \"Missing\""), 1);
}

} // namespace

namespace {

// A nested routine that keeps a reference into its parent's frame: it must never outlive that frame,
// and its locals must be gone before the parent's are.
class NestedOwner : public Behaviour {
public:
    std::vector<std::string>* log = nullptr; // owned by the test: outlives this behaviour
    // Stays at 0 while the parent's locals exist; the Sentinel in the parent raises it as they go.
    int* parentLocalsGone = nullptr;
    RoutineHandle parentHandle;
    bool stopParentInChild = false;
    bool destroyOwnerInChild = false;

    // Reads the parent's string and counter in its destructor, so it records which side was torn
    // down first. It relies on the parent's frame still being there at that moment.
    struct Reader {
        const std::string* text;
        std::vector<std::string>* log;
        int* parentGone;
        ~Reader() { log->push_back((*parentGone ? "parent gone first: " : "child gone first: ") + text->substr(0, 6)); }
    };
    Routine Child(const std::string& _parentText) {
        Reader r{&_parentText, log, parentLocalsGone};
        // A copy of the pointer in the child's own frame, so the lines below reach the log without
        // going through the behaviour.
        auto* l = log;
        co_await NextFrame();
        // This ends the parent while the child is still running and about to read the parent's
        // text, so the parent's frame has to stay until the child reaches its next wait.
        if (stopParentInChild) StopRoutine(parentHandle);
        if (destroyOwnerInChild) GameObject::Destroy(gameObject());
        l->push_back("child read " + _parentText.substr(0, 6));
        co_await Seconds(100);
        l->push_back("never");
    }
    Routine Parent() {
        // Declared before the Sentinel and so destroyed after it, since locals go in reverse
        // order: the counter rises before the string is freed.
        std::string text = "parent text that lives on the heap, long enough to skip small-string storage";
        Sentinel s{parentLocalsGone};
        co_await Child(text);
        log->push_back("parent after child");
    }
    // A lambda routine: its captures live in the closure, a temporary of the parent's frame.
    Routine LambdaParent() {
        std::string text = "lambda text that lives on the heap, long enough to skip small-string storage";
        Sentinel s{parentLocalsGone};
        // The closure is a temporary of this co_await expression and lives until the expression is
        // done, which covers the whole time the child is suspended. Called outside such an
        // expression, the captures would be gone at the first resume.
        co_await [this, &text]() -> Routine {
            Reader r{&text, log, parentLocalsGone};
            co_await NextFrame();
            log->push_back("lambda read " + text.substr(0, 6));
            co_await Seconds(100);
        }();
    }
};

class NestedRoutineTest : public EngineTest {
public:
    void Begin(bool _lambda) {
        log.clear();
        parentGone = 0;
        obj = new GameObject("nested");
        owner = obj->AddComponent<NestedOwner>();
        owner->log = &log;
        owner->parentLocalsGone = &parentGone;
        // StartRoutine returns before the handle is stored. That is early enough, because the
        // child uses the handle only after its first wait, one frame later.
        owner->parentHandle = owner->StartRoutine(_lambda ? owner->LambdaParent() : owner->Parent());
    }
    std::vector<std::string> log;
    int parentGone = 0;
    GameObject* obj = nullptr;
    NestedOwner* owner = nullptr;
};

// Each way the pair can end mid-wait: the child's locals go first, while its parent's are still readable.
TEST_F(NestedRoutineTest, ChildEndsBeforeItsParentWhateverEndsThem) {
    const std::vector<std::pair<std::string, std::function<void(NestedRoutineTest&)>>> endings = {
        {"parent stopped", [](NestedRoutineTest& _t) { _t.owner->StopRoutine(_t.owner->parentHandle); }},
        {"all stopped", [](NestedRoutineTest& _t) { _t.owner->StopAllRoutines(); }},
        {"object destroyed", [](NestedRoutineTest& _t) { GameObject::Destroy(_t.obj); }},
        {"object hidden", [](NestedRoutineTest& _t) { _t.obj->SetActive(false); }},
        {"world shut down", [](NestedRoutineTest&) { Application::Reset(); }},
    };
    for (bool lambda : {false, true}) {
        for (auto& [label, end] : endings) {
            SCOPED_TRACE(label + (lambda ? " (lambda child)" : ""));
            Begin(lambda);
            // Frame 1 takes the child past its first wait and logs the read; from then on it sits
            // in the long wait, with both frames suspended when the ending strikes.
            Frames(2);
            end(*this);
            Frames(2);
            // Shuts down whatever might be left, so a frame that was leaked or torn down twice
            // would show up in the log or the counter.
            Application::Reset();
            const std::string word = lambda ? "lambda" : "parent";
            EXPECT_EQ(log, (std::vector<std::string>{(lambda ? "lambda read " : "child read ") + word,
                                                     "child gone first: " + word}));
            EXPECT_EQ(parentGone, 1);
        }
    }
}

// The child ends the pair while it runs: the parent's frame waits until the child has let go of it.
TEST_F(NestedRoutineTest, ChildEndingItsParentWhileRunningFinishesItsStretchFirst) {
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "stops its parent" : "destroys its object");
        obj = new GameObject("nested");
        owner = obj->AddComponent<NestedOwner>();
        log.clear();
        parentGone = 0;
        owner->log = &log;
        owner->parentLocalsGone = &parentGone;
        // The flags are read after the child's first wait, so they have to be set before frames
        // run, not before the object is made.
        owner->stopParentInChild = way == 0;
        owner->destroyOwnerInChild = way == 1;
        owner->parentHandle = owner->StartRoutine(owner->Parent());
        Frames(3);
        Application::Reset();
        // The read comes before the teardown, and neither "never" nor "parent after child"
        // appears: both routines ended at the child's next wait.
        EXPECT_EQ(log, (std::vector<std::string>{"child read parent", "child gone first: parent"}));
        EXPECT_EQ(parentGone, 1);
    }
}

} // namespace
