#include <cmath>
#include "engine/core/EngineFixture.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 _a, Vector3 _b, const char* _what) {
    EXPECT_NEAR(_a.x, _b.x, 1e-4) << _what;
    EXPECT_NEAR(_a.y, _b.y, 1e-4) << _what;
    EXPECT_NEAR(_a.z, _b.z, 1e-4) << _what;
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, WorldPointsFollowTheParentChain) {
    auto* parent = new GameObject("parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    parent->transform()->SetLocalScale({2, 2, 1});
    auto* child = new GameObject("child", parent);
    child->transform()->SetLocalPosition({1, 0, 0});
    ExpectNear(child->transform()->position(), {10, 2, 0}, "rotated and scaled");
    ExpectNear(parent->transform()->InverseTransformPoint({10, 2, 0}), {1, 0, 0}, "inverse");
    child->transform()->SetPosition({8, 0, 0});
    ExpectNear(child->transform()->localPosition(), {0, 1, 0}, "set world");
    ExpectNear(child->transform()->eulerAngles(), {0, 0, 90}, "world rotation");
    ExpectNear(child->transform()->lossyScale(), {2, 2, 1}, "scale");
}

TEST_F(TransformTest, HalfTurnAboutYMirrors) {
    struct Case {
        Vector3 parentEuler, childEuler, childScale;
        bool mirrored;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 180, 0}, {1, 1, 1}, true}, {{0, 180, 0}, {0, 180, 0}, {1, 1, 1}, false},
        {{0, 180, 0}, {0, 0, 0}, {1, 1, 1}, true}, {{0, 0, 0}, {0, 0, 0}, {-1, 1, 1}, true},
        {{0, 0, 0}, {0, 0, 45}, {1, 1, 1}, false},
    };
    for (const auto& c : cases) {
        Application::Reset();
        auto* parent = new GameObject("p");
        parent->transform()->SetLocalEulerAngles(c.parentEuler);
        auto* child = new GameObject("c", parent);
        child->transform()->SetLocalEulerAngles(c.childEuler);
        child->transform()->SetLocalScale(c.childScale);
        EXPECT_EQ(child->transform()->IsMirrored(), c.mirrored)
            << c.parentEuler.y << " / " << c.childEuler.y << " / " << c.childScale.x;
    }
    auto* p = new GameObject("p");
    p->transform()->SetLocalEulerAngles({0, 180, 0});
    auto* c = new GameObject("c", p);
    c->transform()->SetLocalPosition({1, 0, 0});
    ExpectNear(c->transform()->position(), {-1, 0, 0}, "mirrored offset");
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementWhenAsked) {
    auto* a = new GameObject("a");
    a->transform()->SetLocalPosition({5, 5, 0});
    a->transform()->SetLocalEulerAngles({0, 180, 0});
    auto* b = new GameObject("b");
    b->transform()->SetLocalPosition({1, 2, 0});
    b->transform()->SetParent(a->transform(), true);
    ExpectNear(b->transform()->position(), {1, 2, 0}, "kept");
    ExpectNear(b->transform()->eulerAngles(), {0, 0, 0}, "kept rotation");
    EXPECT_EQ(SceneManager::GetActiveScene()->rootObjects().size(), 1u);
    b->transform()->SetParent(nullptr, false);
    EXPECT_EQ(SceneManager::GetActiveScene()->rootObjects().size(), 2u);
    ExpectNear(b->transform()->position(), b->transform()->localPosition(), "root");
}

TEST_F(TransformTest, CyclesAreRefusedAndPathsResolve) {
    auto* a = new GameObject("a");
    auto* b = new GameObject("b", a);
    auto* c = new GameObject("c", b);
    a->transform()->SetParent(c->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(CountLines("[Error] \"a\" cannot become a child"), 1);
    EXPECT_EQ(a->transform()->Find("b/c"), c->transform());
    EXPECT_EQ(a->transform()->Find("b/x"), nullptr);
    EXPECT_EQ(c->transform()->root(), a->transform());
    EXPECT_EQ(a->transform()->GetChild(3), nullptr);
    auto* d = new GameObject("d", a);
    EXPECT_EQ(d->transform()->GetSiblingIndex(), 1);
    d->transform()->SetAsFirstSibling();
    EXPECT_EQ(a->transform()->GetChild(0), d->transform());
}

TEST_F(TransformTest, MovingUnderAHiddenParentHidesTheObject) {
    struct Flag : Behaviour {
        int disables = 0;
        void OnDisable() override { ++disables; }
    };
    auto* hidden = new GameObject("hidden");
    hidden->SetActive(false);
    auto* go = new GameObject("go");
    auto* f = go->AddComponent<Flag>();
    go->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(go->activeInHierarchy());
    EXPECT_EQ(f->disables, 1);
}

} // namespace
