/*
 * Checks what survives a scene change and when an asynchronous load takes effect. SetUp registers
 * builders by name, and loading a scene runs its builder to fill it. Marker reports through a
 * counter in the fixture, while routines report through pointers to locals, since the objects
 * themselves may be gone when the test looks.
 */
#include "engine/core/EngineFixture.h"
#include "engine/time/RoutineScheduler.h"

using namespace engine;

namespace {

struct Marker : Behaviour {
    // Points outside the component because the count is read after the component has been
    // destroyed; the target must outlive it.
    int* destroyed;
    bool awoke = false;
    explicit Marker(int* _d) : destroyed(_d) {}
    void Awake() override { awoke = true; }
    void OnDestroy() override { ++*destroyed; }
};

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::RegisterScene("PlayMainState", [this] {
            auto* wd = new GameObject("World");
            wd->tag = "WD";
            // during the build Awake waits: the scene wakes as a whole once built
            awokenDuringBuild = wd->AddComponent<Marker>(&destroyed)->awoke;
        });
        SceneManager::RegisterScene("PlayBattleState", [] { new GameObject("Battle"); });
    }
    int destroyed = 0;
    bool awokenDuringBuild = false;
};

TEST_F(SceneTest, LoadReplacesTheSceneAndKeepsPersistentObjects) {
    auto* kept = new GameObject("DataManager");
    GameObject::DontDestroyOnLoad(kept);
    new GameObject("old");
    // A direct load is complete on return: the old objects are gone and the new ones awake without
    // a frame having run.
    ASSERT_TRUE(SceneManager::LoadScene("PlayMainState"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "PlayMainState");
    EXPECT_EQ(GameObject::Find("old"), nullptr);
    ASSERT_NE(GameObject::FindWithTag("WD"), nullptr);
    EXPECT_FALSE(awokenDuringBuild);
    EXPECT_TRUE(GameObject::FindWithTag("WD")->GetComponent<Marker>()->awoke);
    EXPECT_EQ(GameObject::Find("DataManager"), kept);
    EXPECT_EQ(kept->scene(), SceneManager::PersistentScene());
    ASSERT_TRUE(SceneManager::LoadScene("PlayBattleState"));
    // Loading the second scene destroyed the first one's Marker, exactly once.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(GameObject::Find("DataManager"), kept);
    // An unknown name fails before anything is torn down, so the battle scene stays active.
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_EQ(CountLines("[Error] no scene named \"Nowhere\""), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "PlayBattleState");
}

TEST_F(SceneTest, AsyncLoadReportsProgressThenActivatesAtAFrameStart) {
    auto op = SceneManager::LoadSceneAsync("PlayMainState");
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(GameObject::FindWithTag("WD"), nullptr);
    // The first frame takes progress to 0.9 with nothing built yet; the second swaps the scene and
    // sets isDone.
    Frames(1);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_NE(GameObject::FindWithTag("WD"), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(CountLines("[Error] no scene named \"Nowhere\""), 1);
}

struct Loader : Behaviour {
    // Points to the test's local, so it can be read after this object is gone.
    bool* arrived;
    explicit Loader(bool* _a) : arrived(_a) {}
    Routine Load() {
        auto op = SceneManager::LoadSceneAsync("PlayMainState");
        co_await WaitFor(op);
        *arrived = true; // not reached: this object is gone with its scene
    }
};

// The operation is taken by value, so the suspended routine keeps its own share of it; _frame must
// stay valid until the routine resumes.
Routine WatchLoad(std::shared_ptr<AsyncOperation> _op, long* _frame) {
    co_await WaitFor(_op);
    *_frame = Time::frameCount;
}

TEST_F(SceneTest, LoadCompletesEvenWhenTheRequesterDiesWithItsScene) {
    bool arrived = false;
    auto* go = new GameObject("loader");
    auto* l = go->AddComponent<Loader>(&arrived);
    l->StartRoutine(l->Load());
    Frames(1);
    // Removes the requester while its load is pending. The load belongs to the SceneManager and
    // goes on, but the routine stops with its object, leaving none running.
    GameObject::Destroy(go);
    Frames(3);
    EXPECT_FALSE(arrived);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "PlayMainState");
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0);

    long frame = 0;
    auto op = SceneManager::LoadSceneAsync("PlayBattleState");
    // Started on the scheduler and not on a behaviour, so no object's destruction ends it when the
    // scene is swapped.
    RoutineScheduler::Start(WatchLoad(op, &frame));
    long requested = Time::frameCount;
    Frames(3);
    // If the request is made at frame 10, progress is reported in frame 11 and activation comes in
    // frame 12, where the routine resumes.
    EXPECT_EQ(frame, requested + 2); // waiting routines go on in the activation frame
}

TEST_F(SceneTest, PersistentObjectsOnlyKeptAsRoots) {
    auto* root = new GameObject("root");
    auto* child = new GameObject("child", root);
    // A child cannot be made persistent by itself: the call leaves it in the active scene, and it
    // goes with that scene on the next load.
    GameObject::DontDestroyOnLoad(child);
    EXPECT_EQ(child->scene(), SceneManager::GetActiveScene());
    SceneManager::LoadScene("PlayBattleState");
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

} // namespace
