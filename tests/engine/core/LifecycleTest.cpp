/*
 * Records engine callbacks as strings and compares whole sequences, which pins down order as well
 * as occurrence. Probe writes "tag:callback" entries through gTrace, which LifecycleTest points at
 * its own vector for the length of one test. A test builds objects, runs frames and compares;
 * clearing the trace between steps limits each comparison to what came after. The remaining tests
 * cover lookup, references, templates and copies, where a change may show at once or only after a
 * frame.
 */
#include <stdexcept>
#include "engine/core/EngineFixture.h"

using namespace engine;

namespace {

// Null outside a running LifecycleTest, which is why Note checks it before writing.
std::vector<std::string>* gTrace = nullptr;

class Probe : public Behaviour {
public:
    std::string tagName;
    explicit Probe(std::string _tag = "p") : tagName(std::move(_tag)) {}
    int value = 0;
    // Starts at -1, a value no test assigns, so a later reading shows both that Awake ran and what
    // value held at that moment.
    int valueAtAwake = -1;
    void Awake() override {
        valueAtAwake = value;
        Note("Awake");
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool _p) override { Note(_p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
    // The tag is read at each call, so renaming a probe changes its later entries and leaves the
    // earlier ones as they were.
    void Note(const std::string& _what) {
        if (gTrace) gTrace->push_back(tagName + ":" + _what);
    }
};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gTrace = &trace;
    }
    void TearDown() override {
        // The base reset runs while gTrace is still set, so callbacks it raises have a live vector
        // to write to; clearing the pointer afterwards keeps it from outliving the fixture.
        EngineTest::TearDown();
        gTrace = nullptr;
    }
    std::vector<std::string> trace;
};

using Trace = std::vector<std::string>;

TEST_F(LifecycleTest, CallbacksComeInEngineOrder) {
    auto* go = new GameObject("a");
    go->AddComponent<Probe>();
    // Awake and OnEnable have already run inside AddComponent, before any frame. Start waits for
    // the first frame, where it comes just ahead of Update.
    EXPECT_EQ(trace, (Trace{"p:Awake", "p:OnEnable"}));
    Frames(1);
    EXPECT_EQ(trace, (Trace{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:LateUpdate"}));
    trace.clear();
    go->SetActive(false);
    // A frame passes while the object is inactive, so an Update reaching a hidden object would
    // show up in the comparison below.
    Frames(1);
    go->SetActive(true);
    EXPECT_EQ(trace, (Trace{"p:OnDisable", "p:OnEnable"})); // no second Awake or Start
    trace.clear();
    GameObject::Destroy(go);
    EXPECT_TRUE(trace.empty()); // deferred
    // Destroy only marks the object. OnDisable and OnDestroy arrive together in this frame, with
    // no Update before them.
    Frames(1);
    EXPECT_EQ(trace, (Trace{"p:OnDisable", "p:OnDestroy"}));
}

TEST_F(LifecycleTest, FramePhasesRunInTheirFixedOrder) {
    struct Phases : Behaviour {
        Trace* t;
        explicit Phases(Trace* _t) : t(_t) {
            // Ties the name "Call" to a lambda, so that Invoke can later find it by that name.
            RegisterInvoke("Call", [this] { t->push_back("delayed"); });
        }
        void Start() override {
            // Both the zero-delay call and the routine begin in Start, in frame 1, and both first
            // report in frame 2. The last expectation of this test depends on that.
            Invoke("Call", 0);
            StartRoutine(Loop());
        }
        Routine Loop() {
            // The loop has no exit of its own; it stops when the object that started the routine
            // is destroyed.
            for (;;) {
                co_await NextFrame();
                t->push_back("routine");
            }
        }
        void Update() override { t->push_back("update"); }
        void LateUpdate() override { t->push_back("late"); }
        void OnDestroy() override { t->push_back("destroyed"); }
    };
    auto* go = new GameObject("x");
    go->AddComponent<Phases>(&trace);
    // This frame lets Start run, so the object has a pending delayed call and a waiting routine
    // when it is destroyed below.
    Frames(1);
    for (auto phase : {Application::Phase::Input, Application::Phase::Tweens, Application::Phase::Animation,
                       Application::Phase::Render, Application::Phase::EndOfFrame}) {
        // Indexed by the enum's numeric value, so the names must stand in the order of the values
        // 0 to 4. Reordering Application::Phase would mislabel the entries.
        static const char* names[] = {"input", "tweens", "anim", "render", "end"};
        const char* n = names[static_cast<int>(phase)];
        // n is captured by value because it changes on each pass of the loop; the text it points
        // to is static and outlives the systems.
        Application::AddSystem(phase, [this, n] { trace.push_back(n); });
    }
    trace.clear();
    GameObject::Destroy(go, 0.0f);
    Frames(1);
    // destroyed at once: its routine and delayed calls stopped, no Update, gone at the end of the frame
    EXPECT_EQ(trace, (Trace{"input", "tweens", "anim", "render", "destroyed", "end"}));
    trace.clear();
    go = new GameObject("y");
    go->AddComponent<Phases>(&trace);
    // Frame 1 gives seven entries and frame 2 nine, the two extra being "delayed" and "routine".
    // Both come after Update and before the Tweens phase.
    Frames(2);
    EXPECT_EQ(trace, (Trace{"input", "update", "tweens", "anim", "late", "render", "end", // frame 1
                            "input", "update", "delayed", "routine", "tweens", "anim", "late", "render", "end"}));
}

// A step may run a whole frame of its own, add systems and remove others: the phase it runs in still walks the
// systems it began with, skips the removed ones and leaves the added ones for the next frame.
TEST_F(LifecycleTest, SystemsChangedOrNestedDuringAPhaseKeepTheirOrder) {
    // removable is captured by reference because the first system is registered before the id it
    // has to remove exists. depth tells apart entries of the outer frame (0) and the nested one
    // (1).
    int depth = 0, added = 0, removable = 0;
    Application::AddSystem(Application::Phase::Tweens, [&] {
        trace.push_back("a" + std::to_string(depth));
        // Two guards: depth stops the nested frame from starting another, and a non-zero added
        // stops the second outer frame from repeating the whole step.
        if (depth == 0 && added == 0) {
            ++depth;
            // Runs a full frame inside the Tweens phase: a1, b1, c, then r1 to u1, all before the
            // outer walk gets to b0.
            Application::RunFrame(1.0f / 60.0f);
            --depth;
            added = Application::AddSystem(Application::Phase::Tweens, [&] { trace.push_back("new"); });
            // The outer walk has not reached "c" yet, so "c" shows up once, from the nested frame,
            // and not again.
            Application::RemoveSystem(removable);
        }
    });
    Application::AddSystem(Application::Phase::Tweens, [&] { trace.push_back("b" + std::to_string(depth)); });
    removable = Application::AddSystem(Application::Phase::Tweens, [&] { trace.push_back("c"); });
    for (const char* n : {"r", "s", "t", "u"})
        Application::AddSystem(Application::Phase::Render, [&, n] { trace.push_back(n + std::to_string(depth)); });
    // The first frame gives a0, the nested entries, b0 and r0 to u0. The second gives a0, b0, new
    // and r0 to u0: "c" is gone and the added system has joined at the end of its phase.
    Frames(2);
    const Trace nested{"a1", "b1", "c", "r1", "s1", "t1", "u1"};
    Trace want{"a0"};
    want.insert(want.end(), nested.begin(), nested.end());
    want.insert(want.end(), {"b0", "r0", "s0", "t0", "u0", "a0", "b0", "new", "r0", "s0", "t0", "u0"});
    EXPECT_EQ(trace, want);
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour {
        bool spawned = false;
        void Update() override {
            // Without this flag another object would be created in each frame and the second
            // comparison would hold extra entries.
            if (spawned) return;
            spawned = true;
            auto* p = (new GameObject("late"))->AddComponent<Probe>();
            // Awake and OnEnable ran inside AddComponent under the default tag "p"; what follows
            // is recorded as "n". The tag thus shows which callbacks came during creation and
            // which in the next frame.
            p->tagName = "n";
        }
    };
    (new GameObject("s"))->AddComponent<Spawner>();
    Frames(1);
    EXPECT_EQ(trace, (Trace{"p:Awake", "p:OnEnable"}));
    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, (Trace{"n:Start", "n:Update", "n:LateUpdate"}));
}

TEST_F(LifecycleTest, HidingAParentReachesItsChildrenButNotHiddenOnes) {
    auto* parent = new GameObject("parent");
    auto* child = new GameObject("child", parent);
    auto* hidden = new GameObject("hidden", parent);
    hidden->SetActive(false);
    parent->AddComponent<Probe>("P");
    child->AddComponent<Probe>("C");
    hidden->AddComponent<Probe>("H");
    // H is absent: a component added to an inactive object does not get Awake until the object
    // first becomes active in the hierarchy.
    EXPECT_EQ(trace, (Trace{"P:Awake", "P:OnEnable", "C:Awake", "C:OnEnable"}));
    trace.clear();
    parent->SetActive(false);
    EXPECT_EQ(trace, (Trace{"P:OnDisable", "C:OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    trace.clear();
    hidden->SetActive(true); // parent still hidden: nothing wakes
    EXPECT_TRUE(trace.empty());
    parent->SetActive(true);
    // P and C were awake before, so they get OnEnable alone, while H gets its first Awake here.
    // Parents come before their children.
    EXPECT_EQ(trace, (Trace{"P:OnEnable", "C:OnEnable", "H:Awake", "H:OnEnable"}));
}

TEST_F(LifecycleTest, DisablingABehaviourStopsItsUpdates) {
    auto* p = (new GameObject("a"))->AddComponent<Probe>();
    Frames(1);
    trace.clear();
    p->SetEnabled(false);
    // Two frames pass and the trace still holds the single OnDisable, so Start, Update and
    // LateUpdate are all withheld from a disabled behaviour.
    Frames(2);
    EXPECT_EQ(trace, (Trace{"p:OnDisable"}));
    EXPECT_FALSE(p->isActiveAndEnabled());
}

TEST_F(LifecycleTest, DestroyingAParentTakesChildrenAndRefsReadAbsent) {
    auto* parent = new GameObject("parent");
    auto* child = new GameObject("child", parent);
    Ref<GameObject> pr(parent), cr(child);
    Ref<Probe> probe(child->AddComponent<Probe>());
    GameObject::Destroy(parent);
    // The mark reaches the whole subtree inside the Destroy call, and lookups skip marked objects
    // at once, although the memory stays valid until the frame ends.
    EXPECT_TRUE(child->IsDestroying());
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    Frames(1);
    // From here parent and child dangle; the Ref objects are the way to ask whether the targets
    // still exist.
    EXPECT_FALSE(pr);
    EXPECT_FALSE(cr);
    EXPECT_FALSE(probe);
    EXPECT_TRUE(SceneManager::GetActiveScene()->rootObjects().empty());
    GameObject::Destroy(pr.get()); // harmless on a dead ref
}

TEST_F(LifecycleTest, DelayedDestroyLetsTheObjectLiveUntilItsTime) {
    auto* go = new GameObject("a");
    go->AddComponent<Probe>();
    Ref<GameObject> r(go);
    GameObject::Destroy(go, 0.5f);
    // At 1/60 s a frame, 29 frames make about 0.483 s, short of the 0.5 s delay. The 30th reaches
    // it, and the object is gone by the end of that same frame.
    Frames(29);
    EXPECT_TRUE(r);
    // Reading through the raw pointer is valid here because the Ref has just shown the object to
    // be alive.
    EXPECT_FALSE(go->IsDestroying());
    Frames(1);
    EXPECT_FALSE(r);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    auto* go = new GameObject("a");
    Ref<Probe> p(go->AddComponent<Probe>());
    Frames(1);
    trace.clear();
    // Passing a component removes that component alone; go stays usable and is queried below.
    GameObject::Destroy(p.get());
    Frames(1);
    EXPECT_FALSE(p);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(trace, (Trace{"p:OnDisable", "p:OnDestroy"}));
}

TEST_F(LifecycleTest, ThrowingCallbackIsAnErrorLineAndTheFrameGoesOn) {
    struct Bad : Behaviour {
        void Update() override { throw std::runtime_error("bad update"); }
    };
    (new GameObject("bad"))->AddComponent<Bad>();
    (new GameObject("good"))->AddComponent<Probe>();
    Frames(2);
    // Two lines for two frames: a behaviour that throws stays enabled and is called again in the
    // next frame.
    EXPECT_EQ(CountLines("[Error] Update failed: bad update"), 2);
    // The good object is created second, so its callbacks show that an exception from an earlier
    // object does not cut the frame short.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "p:LateUpdate"), 2);
}

TEST_F(LifecycleTest, PauseAndQuitReachEveryLiveBehaviour) {
    (new GameObject("a"))->AddComponent<Probe>("a");
    auto* hidden = new GameObject("b");
    hidden->AddComponent<Probe>("b");
    // Hidden after its probe has woken, so b counts as live and still gets Pause, Resume and Quit
    // while inactive.
    hidden->SetActive(false);
    trace.clear();
    Application::Pause(true);
    Application::Pause(false);
    Application::Quit();
    // The second Quit adds no entries, so quit callbacks run once however often it is asked for.
    Application::Quit();
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_EQ(trace, (Trace{"a:Pause", "b:Pause", "a:Resume", "b:Resume", "a:Quit", "b:Quit"}));
}

TEST_F(LifecycleTest, TemplateFieldsAreSetBeforeAwake) {
    Templates::Register("Unit", [] {
        auto* go = new GameObject("Unit");
        go->tag = "Ally";
        // value is set after AddComponent returns, yet Awake must see 7. That works because Awake
        // is held back until the builder has finished.
        go->AddComponent<Probe>()->value = 7;
        return go;
    });
    auto* parent = new GameObject("field");
    parent->transform()->SetLocalPosition({10, 0, 0});
    // The position is in world space: under a parent at x = 10, a world x of 12 means a local x of
    // 2.
    GameObject* u = GameObject::Instantiate("Unit", {12, 3, 0}, parent);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->GetComponent<Probe>()->valueAtAwake, 7);
    EXPECT_EQ(u->transform()->parent(), parent->transform());
    EXPECT_EQ(u->transform()->position(), (Vector3{12, 3, 0}));
    EXPECT_EQ(GameObject::FindWithTag("Ally"), u);

    EXPECT_EQ(GameObject::Instantiate("Missing"), nullptr);
    EXPECT_EQ(Templates::Build("Missing"), nullptr);
    // Instantiate and Build each log the same line for an unknown name, hence two.
    EXPECT_EQ(CountLines("[Error] no template named \"Missing\""), 2);
}

// A behaviour that can be copied along with its object. hits shows that field values carry over,
// and calls shows which instance a delayed call reached.
class Counter : public Cloneable<Counter, Behaviour> {
public:
    int hits = 0;
    int calls = 0;
    // Registers a member function instead of a lambda that captures this, so the registration
    // itself does not name one particular object.
    Counter() { RegisterInvoke("Hit", &Counter::Hit); }
    void Hit() { ++calls; }
};

TEST_F(LifecycleTest, CopiedObjectStartsItsOwnLife) {
    auto* original = new GameObject("orig");
    original->tag = "Enemy";
    original->transform()->SetLocalPosition({1, 2, 0});
    auto* oc = original->AddComponent<Counter>();
    oc->hits = 5;
    new GameObject("kid", original);
    auto* holder = new GameObject("holder");
    holder->transform()->SetLocalPosition({10, 0, 0});

    // true keeps the world position: the copy stays at (1,2,0), which under the holder at x = 10
    // is a local (-9,2,0).
    GameObject* copy = GameObject::Instantiate(original, holder, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "orig");
    EXPECT_EQ(copy->tag, "Enemy");
    EXPECT_EQ(copy->transform()->position(), (Vector3{1, 2, 0}));
    ASSERT_NE(copy->transform()->Find("kid"), nullptr);
    auto* cc = copy->GetComponent<Counter>();
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->hits, 5);
    // its delayed calls reach the copy, not the original
    cc->Invoke("Hit", 0);
    // A zero delay is still not immediate; the call is made during the next frame.
    Frames(1);
    EXPECT_EQ(cc->calls, 1);
    EXPECT_EQ(oc->calls, 0);

    // false keeps the local position instead, so (1,2,0) under the holder lands at (11,2,0) in the
    // world.
    GameObject* local = GameObject::Instantiate(original, holder, false);
    EXPECT_EQ(local->transform()->position(), (Vector3{11, 2, 0}));
}

TEST_F(LifecycleTest, FindSkipsHiddenAndDestroyingObjectsAndSeesKeptOnes) {
    auto* a = new GameObject("a");
    a->tag = "T";
    auto* b = new GameObject("b");
    b->tag = "T";
    auto* c = new GameObject("c", b);
    c->tag = "T";
    auto* kept = new GameObject("kept");
    GameObject::DontDestroyOnLoad(kept);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("T").size(), 3u);
    // Hides c as well, being b's child, which leaves a as the one visible object tagged "T".
    b->SetActive(false);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("T"), (std::vector<GameObject*>{a}));
    EXPECT_EQ(GameObject::Find("c"), nullptr);
    GameObject::Destroy(a);
    // a is marked but not yet deleted, and b and c are hidden, so no candidate is left even though
    // no frame has run.
    EXPECT_EQ(GameObject::FindWithTag("T"), nullptr);
    EXPECT_EQ(GameObject::Find("kept"), kept);
    b->SetActive(true);
    EXPECT_EQ(GameObject::Find("b/c"), c);
    EXPECT_EQ(GameObject::FindObjectsOfType<Probe>(true).size(), 0u);
}

} // namespace
