/*
 * Checks transform arithmetic and parent-child links. Hand-worked placements are compared within a
 * tolerance, while single-level points are compared bit for bit with ReferenceLevel, an
 * independent full matrix product. The hierarchy tests then cover reparenting, refused cycles,
 * sibling order and the effect of a hidden parent.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include "engine/core/EngineFixture.h"

using namespace engine;

namespace {

// The tolerance absorbs rounding from the trigonometry, as a 90 degree turn does not give an exact
// zero cosine in floating point.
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
    // Scale first: (1,0,0) becomes (2,0,0). The 90 degree turn about z makes it (0,2,0), and the
    // parent's position moves it to (10,2,0).
    ExpectNear(child->transform()->position(), {10, 2, 0}, "rotated and scaled");
    ExpectNear(parent->transform()->InverseTransformPoint({10, 2, 0}), {1, 0, 0}, "inverse");
    child->transform()->SetPosition({8, 0, 0});
    // The same steps undone in reverse: (8,0,0) less (10,0,0) is (-2,0,0), turned back by 90
    // degrees is (0,2,0), and halved is (0,1,0).
    ExpectNear(child->transform()->localPosition(), {0, 1, 0}, "set world");
    ExpectNear(child->transform()->eulerAngles(), {0, 0, 90}, "world rotation");
    ExpectNear(child->transform()->lossyScale(), {2, 2, 1}, "scale");
}

// The plain product of one level: rotation R = Ry * Rx * Rz in double, then position added in float.
Vector3 ReferenceLevel(Vector3 _euler, Vector3 _pos, Vector3 _scale, Vector3 _v) {
    const double k = 3.14159265358979323846 / 180.0;
    const double x = _euler.x * k, y = _euler.y * k, z = _euler.z * k;
    const double rz[3][3] = {{std::cos(z), -std::sin(z), 0}, {std::sin(z), std::cos(z), 0}, {0, 0, 1}};
    const double rx[3][3] = {{1, 0, 0}, {0, std::cos(x), -std::sin(x)}, {0, std::sin(x), std::cos(x)}};
    const double ry[3][3] = {{std::cos(y), 0, std::sin(y)}, {0, 1, 0}, {-std::sin(y), 0, std::cos(y)}};
    double a[3][3], m[3][3];
    // Builds Ry * Rx first; the next loop multiplies by Rz on the right. A point is therefore
    // turned about z, then x, then y.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            a[i][j] = ry[i][0] * rx[0][j] + ry[i][1] * rx[1][j] + ry[i][2] * rx[2][j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = a[i][0] * rz[0][j] + a[i][1] * rz[1][j] + a[i][2] * rz[2][j];
    // Each product is made in float and then widened. Widening before multiplying could change the
    // last bits and break the exact comparison.
    const double v[3] = {_v.x * _scale.x, _v.y * _scale.y, _v.z * _scale.z};
    // Narrowed once per component, after the whole sum has been made in double.
    float r[3];
    for (int i = 0; i < 3; ++i)
        r[i] = static_cast<float>(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2]);
    return _pos + Vector3{r[0], r[1], r[2]};
}

// Compares bits because == treats 0.0 and -0.0 as equal. NaN is matched by kind, since its bit
// pattern may differ between two equally valid calculations.
bool SameBits(float _a, float _b) { return std::isnan(_a) ? std::isnan(_b) : std::memcmp(&_a, &_b, sizeof _a) == 0; }

// Flat and mirrored levels take a short way through the rotation: it must give the very bits of the full
// product, signed zeros and non-finite points included.
TEST_F(TransformTest, PointsMatchTheFullProductBitForBit) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // Covers both zeros, a tiny value, one beyond 2^24, where float can no longer hold each
    // integer, and the non-finite ones.
    const float values[] = {0.0f, -0.0f, 1.0f, -2.5f, 1e-30f, -3.75e7f, inf, nan};
    const Vector3 angles[] = {{0, 0, 0},  {0, 180, 0}, {180, 0, 0},  {0, 0, 180}, {0, 0, 90},
                              {90, 0, 0}, {0, -90, 0}, {0, 180, 30}, {12, 34, 56}};
    const Vector3 places[] = {{0, 0, 0}, {-0.0f, -0.0f, -0.0f}, {1.5f, -2, 0}};
    const Vector3 scales[] = {{1, 1, 1}, {-1, 1, 1}, {0.5f, 0.5f, 0.5f}};
    int differing = 0, checked = 0;
    // Each object first stands as the case before it and has a point taken up, so what it kept of its old
    // values must not outlive them.
    Vector3 before[2] = {angles[std::size(angles) - 1], places[std::size(places) - 2]};
    for (const Vector3& e : angles)
        for (const Vector3& pos : places)
            for (const Vector3& sc : scales) {
                Application::Reset();
                Transform* t = (new GameObject("t"))->transform();
                t->SetLocalEulerAngles(before[0]);
                t->SetLocalPosition(before[1]);
                // The result is dropped; the call is made so that anything the transform keeps is
                // worked out from the old values.
                t->TransformPoint({1, 2, 3});
                // Saved once the old values have been applied, so the next object begins from this
                // case.
                before[0] = e;
                before[1] = pos;
                t->SetLocalEulerAngles(e);
                t->SetLocalPosition(pos);
                t->SetLocalScale(sc);
                for (float x : values)
                    for (float y : values)
                        for (float z : {0.0f, -0.0f, 2.0f, nan}) {
                            const Vector3 want = ReferenceLevel(e, pos, sc, {x, y, z});
                            const Vector3 got = t->TransformPoint({x, y, z});
                            ++checked;
                            if (!SameBits(got.x, want.x) || !SameBits(got.y, want.y) || !SameBits(got.z, want.z))
                                ++differing;
                        }
            }
    EXPECT_EQ(differing, 0) << "of " << checked;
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
    // A half turn about y mirrors, two of them cancel out, and a negative x scale mirrors without
    // any rotation. The 45 degree turn about z leaves the facing as it is.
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
    // The half turn about y takes the local (1,0,0) to (-1,0,0).
    ExpectNear(c->transform()->position(), {-1, 0, 0}, "mirrored offset");
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementWhenAsked) {
    auto* a = new GameObject("a");
    a->transform()->SetLocalPosition({5, 5, 0});
    a->transform()->SetLocalEulerAngles({0, 180, 0});
    auto* b = new GameObject("b");
    b->transform()->SetLocalPosition({1, 2, 0});
    b->transform()->SetParent(a->transform(), true);
    // The local position had to change for this: from a at (5,5,0) the offset is (-4,-3,0), which
    // the half turn makes a local (4,-3,0).
    ExpectNear(b->transform()->position(), {1, 2, 0}, "kept");
    ExpectNear(b->transform()->eulerAngles(), {0, 0, 0}, "kept rotation");
    // b has left the list of roots on gaining a parent; detaching it below puts it back.
    EXPECT_EQ(SceneManager::GetActiveScene()->rootObjects().size(), 1u);
    // false keeps the local values, so b now stands in the world at what was its place relative to
    // a.
    b->transform()->SetParent(nullptr, false);
    EXPECT_EQ(SceneManager::GetActiveScene()->rootObjects().size(), 2u);
    ExpectNear(b->transform()->position(), b->transform()->localPosition(), "root");
}

TEST_F(TransformTest, CyclesAreRefusedAndPathsResolve) {
    auto* a = new GameObject("a");
    auto* b = new GameObject("b", a);
    auto* c = new GameObject("c", b);
    // c is below a, so this would close a loop. The request is logged and dropped, and a stays a
    // root.
    a->transform()->SetParent(c->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(CountLines("[Error] \"a\" cannot become a child"), 1);
    // Paths start below the object asked, so "a" itself is not part of them.
    EXPECT_EQ(a->transform()->Find("b/c"), c->transform());
    EXPECT_EQ(a->transform()->Find("b/x"), nullptr);
    EXPECT_EQ(c->transform()->root(), a->transform());
    EXPECT_EQ(a->transform()->GetChild(3), nullptr);
    auto* d = new GameObject("d", a);
    // b already holds index 0, so the new child is appended at 1.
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
    // Moving under an inactive parent raises OnDisable straight away; no frame is run in this
    // test.
    go->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(go->activeInHierarchy());
    EXPECT_EQ(f->disables, 1);
}

} // namespace
