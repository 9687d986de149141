#pragma once
#include <vector>
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {

// A simple emitter: particles leave the object's world position in a cone, fall with gravity,
// and blend from the start to the end colour and size over their lifetime. Particles stay in
// world space once emitted. Advances with game time in the Animation phase.
class ParticleRenderer : public Cloneable<ParticleRenderer, Component> {
public:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
    };

    ParticleRenderer();
    ParticleRenderer(const ParticleRenderer& _other);
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;
    ~ParticleRenderer() override;

    float rate = 10;             // particles per second while playing
    float lifetime = 1;          // seconds
    float speed = 2;             // world units per second
    float gravity = 0;           // world units per second squared, downwards
    float directionDegrees = 90; // centre of the cone (90 = up)
    float spreadDegrees = 360;   // full width of the cone
    Color startColor = Color::white();
    Color endColor = Color::white().WithAlpha(0);
    float startSize = 0.2f; // world units
    float endSize = 0.05f;
    int maxParticles = 500;
    int sortingOrder = 0;
    bool enabled = true;
    bool useRealTime = false;
    SpritePtr sprite; // null = a soft round dot

    void Play() { mPlaying = true; }
    // Stops emitting; the live particles finish their lives unless _clear.
    void Stop(bool _clear = false);
    void Burst(int _count);
    bool isPlaying() const { return mPlaying; }
    int particleCount() const { return static_cast<int>(mParticles.size()); }
    const std::vector<Particle>& particles() const { return mParticles; }

    void Simulate(float _dt);
    void Draw(const CameraView& _view) const;

    static void SimulateAll();
    static void DrawAll(const CameraView& _view);

private:
    static std::vector<ParticleRenderer*>& All();
    void Emit(int _count);
    float SafeLifetime() const;

    std::vector<Particle> mParticles;
    float mEmitCarry = 0;
    bool mPlaying = true;
};

} // namespace engine
