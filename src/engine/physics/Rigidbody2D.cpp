#include "engine/physics/Rigidbody2D.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/FrameHook.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
struct PhysicsState {
    std::vector<Rigidbody2D*> bodies; // every live body; each removes itself when destroyed
    double accumulator = 0;
};
PhysicsState& State() {
    static PhysicsState* s = new PhysicsState();
    return *s;
}
FrameHook& Hook() {
    static FrameHook* hook = new FrameHook(
        Application::Phase::Input, []() { Rigidbody2D::Advance(Time::deltaTime); }, []() { State().accumulator = 0; });
    return *hook;
}
// A long hitch runs at most this many steps, so a stall does not snowball.
constexpr int kMaxStepsPerFrame = 8;
} // namespace

Rigidbody2D::Rigidbody2D() {
    State().bodies.push_back(this);
    Install();
}

Rigidbody2D::Rigidbody2D(const Rigidbody2D& _other)
    : Cloneable<Rigidbody2D, Component>(_other), bodyType(_other.bodyType), gravityScale(_other.gravityScale),
      velocity(_other.velocity), mass(_other.mass) {
    State().bodies.push_back(this);
    Install();
}

Rigidbody2D::~Rigidbody2D() { std::erase(State().bodies, this); }

void Rigidbody2D::AddForce(Vector2 _force, ForceMode2D _mode) {
    if (std::isnan(_force.x) || std::isnan(_force.y) || std::isinf(_force.x) || std::isinf(_force.y)) {
        Log::Warning("[Physics] AddForce: force is not finite, ignored");
        return;
    }
    if (bodyType != RigidbodyType2D::Dynamic) return;
    float m = mass > 0 ? mass : 1.0f;
    if (_mode == ForceMode2D::Impulse)
        velocity += _force / m;
    else
        mPendingForce += _force;
}

void Rigidbody2D::Step(float _dt) {
    GameObject* go = gameObject();
    if (!go || !go->activeInHierarchy()) return;
    if (bodyType == RigidbodyType2D::Dynamic) {
        float m = mass > 0 ? mass : 1.0f;
        velocity += mPendingForce * (_dt / m);
        velocity.y += kGravity * gravityScale * _dt;
    }
    mPendingForce = {};
    // Semi-implicit Euler: the new velocity moves the body this step.
    Transform* t = go->transform();
    Vector3 p = t->position();
    t->SetPosition({p.x + velocity.x * _dt, p.y + velocity.y * _dt, p.z});
}

void Rigidbody2D::StepAll(float _dt) {
    // A body's move cannot create or destroy bodies, but go by a snapshot anyway.
    auto snapshot = State().bodies;
    for (auto* b : snapshot)
        if (std::find(State().bodies.begin(), State().bodies.end(), b) != State().bodies.end()) b->Step(_dt);
}

void Rigidbody2D::Advance(float _gameDelta) {
    auto& s = State();
    if (!(_gameDelta > 0)) return;
    s.accumulator += _gameDelta;
    const double step = Time::fixedStep;
    int steps = 0;
    // The tolerance keeps 1/60 s frames at exactly one step each.
    while (s.accumulator + 1e-7 >= step && steps < kMaxStepsPerFrame) {
        StepAll(Time::fixedStep);
        s.accumulator -= step;
        ++steps;
    }
    if (steps == kMaxStepsPerFrame) s.accumulator = std::min(s.accumulator, step);
    if (s.accumulator < 0) s.accumulator = 0;
}

void Rigidbody2D::Install() { Hook().Ensure(); }

} // namespace engine
