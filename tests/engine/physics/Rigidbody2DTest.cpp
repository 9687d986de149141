/*
 * Steps a falling or pushed body through fixed 1/60 s frames and checks where it ends up. The
 * fixture resets the application around each test and hangs one body on one object, so no world
 * state carries over. Tests set fields on the body directly, run frames, then compare its velocity
 * and the object's transform with values worked out by hand.
 */
#include <gtest/gtest.h>
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

class Physics : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        mObj = new GameObject("pop");
        mBody = mObj->AddComponent<Rigidbody2D>();
    }
    void TearDown() override { Application::Reset(); }
    GameObject* mObj = nullptr;
    Rigidbody2D* mBody = nullptr;
};

TEST_F(Physics, DynamicBodyFallsUnderGravity) {
    // Sixty steps make one second, hence -9.81. Position uses the velocity already updated in the
    // same step, so the sum is 60 * 61 / 2 = 1830; using the old velocity would give 1770.
    Application::RunFrames(60, kStep);
    EXPECT_NEAR(mBody->velocity.y, -9.81f, 1e-3f);
    // Semi-implicit Euler: y = g dt^2 (1 + 2 + ... + 60).
    EXPECT_NEAR(mObj->transform()->position().y, -9.81f * 1830.0f / 3600.0f, 1e-3f);
    EXPECT_EQ(mObj->transform()->position().x, 0.0f);
}

TEST_F(Physics, GravityScaleAndKinematicBodies) {
    mBody->gravityScale = 0;
    mBody->velocity = {2, 0};
    Application::RunFrames(30, kStep);
    EXPECT_NEAR(mObj->transform()->position().x, 1.0f, 1e-4f);
    EXPECT_EQ(mObj->transform()->position().y, 0.0f);

    // A kinematic body still moves by its own velocity, 2 * 0.5 s = 1 more unit, but gravity and
    // the impulse leave that velocity alone.
    mBody->bodyType = RigidbodyType2D::Kinematic;
    mBody->gravityScale = 1;
    mBody->AddForce({0, 1000}, ForceMode2D::Impulse);
    Application::RunFrames(30, kStep);
    EXPECT_EQ(mBody->velocity, Vector2(2, 0));
    EXPECT_NEAR(mObj->transform()->position().x, 2.0f, 1e-4f);
}

TEST_F(Physics, ForceActsOverOneStepImpulseAtOnce) {
    mBody->gravityScale = 0;
    mBody->AddForce({0, 5}, ForceMode2D::Impulse);
    EXPECT_EQ(mBody->velocity, Vector2(0, 5));
    mBody->velocity = {};
    mBody->mass = 2;
    // The default mode waits for the next step: 120 / 2 / 60 = 1 and 300 / 2 / 60 = 2.5.
    mBody->AddForce({120, 300});
    EXPECT_EQ(mBody->velocity, Vector2(0, 0));
    Application::RunFrames(1, kStep);
    EXPECT_NEAR(mBody->velocity.x, 1.0f, 1e-5f);
    EXPECT_NEAR(mBody->velocity.y, 2.5f, 1e-5f);
    Application::RunFrames(1, kStep); // the force was used up
    EXPECT_NEAR(mBody->velocity.y, 2.5f, 1e-5f);
}

TEST_F(Physics, NothingMovesWhenTimeIsFrozenOrTheObjectHidden) {
    Time::timeScale = 0;
    Application::RunFrames(30, kStep);
    EXPECT_EQ(mObj->transform()->position(), Vector3(0, 0, 0));
    // Time must run again here, or the hidden object would stay put for the wrong reason.
    Time::timeScale = 1;
    mObj->SetActive(false);
    Application::RunFrames(30, kStep);
    EXPECT_EQ(mObj->transform()->position(), Vector3(0, 0, 0));
    mBody->AddForce({NAN, 1});
    EXPECT_EQ(mBody->velocity, Vector2(0, 0));
}

TEST_F(Physics, DestroyedBodyStopsStepping) {
    GameObject::Destroy(mObj);
    Application::RunFrames(5, kStep);
    auto* other = new GameObject("other");
    auto* b = other->AddComponent<Rigidbody2D>();
    Application::RunFrames(1, kStep);
    EXPECT_LT(b->velocity.y, 0.0f);
}

} // namespace
