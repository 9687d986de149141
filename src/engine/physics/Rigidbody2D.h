#pragma once
#include "engine/core/Component.h"
#include "engine/util/Vector.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic };
enum class ForceMode2D { Force, Impulse };

// A minimal 2D body that moves its object's world position. Bodies step at the fixed step
// (Time::fixedStep) of game time in the Input phase, before Update, so a force added in Update or
// in Start acts from the next step on; nothing moves at time scale 0. Dynamic bodies fall under
// gravity and take forces; kinematic bodies move by their velocity alone. No collisions.
class Rigidbody2D : public Cloneable<Rigidbody2D, Component> {
public:
    static constexpr float kGravity = -9.81f; // units per second squared, along y

    Rigidbody2D();
    Rigidbody2D(const Rigidbody2D& _other);
    Rigidbody2D& operator=(const Rigidbody2D&) = delete;
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1;
    Vector2 velocity{};
    // Ignored (as 1) when not above 0.
    float mass = 1;

    // Force: acts over the next step (velocity += force / mass x step). Impulse: velocity += force / mass now.
    // Kinematic bodies ignore forces.
    void AddForce(Vector2 _force, ForceMode2D _mode = ForceMode2D::Force);

    // One step of every body of active objects (the installed system calls it at the fixed step).
    static void StepAll(float _dt);
    // Advances the fixed-step clock by _gameDelta and runs the steps that are due.
    static void Advance(float _gameDelta);
    static void Install();

private:
    void Step(float _dt);
    Vector2 mPendingForce{};
};

} // namespace engine
