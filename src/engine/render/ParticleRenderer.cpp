/*
 * Moves and draws particles for emitters that enrol in a shared static list when constructed and
 * leave it when destroyed. SimulateAll advances emitters on active objects: it ages and moves
 * their particles, drops expired ones, then emits new ones. DrawAll turns the survivors into quads
 * through SpriteDraw. Simulation does not look at enabled, so a disabled emitter keeps running
 * unseen.
 */
#include "engine/render/ParticleRenderer.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystems.h"
#include "engine/render/SpriteDraw.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

namespace engine {

namespace {
// Painted on first use and then shared by emitters without a sprite; the static keeps the returned
// reference valid for Draw.
const SpritePtr& DefaultDot() {
    static SpritePtr dot = [] {
        Painter p(32, 32);
        p.GradientCircle(16, 16, 16, Color::white(), Color::white().WithAlpha(0));
        p.FillCircle(16, 16, 8, Color::white().WithAlpha(0.6f));
        return p.ToSprite("particle_dot");
    }();
    return dot;
}
} // namespace

std::vector<ParticleRenderer*>& ParticleRenderer::All() {
    static std::vector<ParticleRenderer*> all;
    return all;
}

ParticleRenderer::ParticleRenderer() {
    All().push_back(this);
    RenderSystems::Install();
}

ParticleRenderer::ParticleRenderer(const ParticleRenderer& _o)
    : Cloneable<ParticleRenderer, Component>(), rate(_o.rate), lifetime(_o.lifetime), speed(_o.speed),
      gravity(_o.gravity), directionDegrees(_o.directionDegrees), spreadDegrees(_o.spreadDegrees),
      startColor(_o.startColor), endColor(_o.endColor), startSize(_o.startSize), endSize(_o.endSize),
      maxParticles(_o.maxParticles), sortingOrder(_o.sortingOrder), enabled(_o.enabled), useRealTime(_o.useRealTime),
      sprite(_o.sprite), mPlaying(_o.mPlaying) {
    // a copy starts with no live particles of its own
    All().push_back(this);
    RenderSystems::Install();
}

ParticleRenderer::~ParticleRenderer() {
    auto& all = All();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

float ParticleRenderer::SafeLifetime() const {
    // NaN fails the first test and infinity the second, so callers can divide by the result.
    if (lifetime > 0 && std::isfinite(lifetime)) return lifetime;
    static bool logged = false;
    if (!logged) Log::Error("[Error] ParticleRenderer: lifetime must be positive, using 1 s");
    logged = true;
    return 1;
}

void ParticleRenderer::Stop(bool _clear) {
    mPlaying = false;
    // Dropping the fraction of a particle still owed makes a later Play count from zero.
    mEmitCarry = 0;
    if (_clear) mParticles.clear();
}

void ParticleRenderer::Burst(int _count) {
    if (_count <= 0) return;
    Emit(_count);
}

void ParticleRenderer::Emit(int _count) {
    GameObject* go = gameObject();
    Vector3 origin = go ? go->transform()->position() : Vector3{};
    // maxParticles can be lowered below the live count, so the room is held at zero. With 490 live
    // of 500, a burst of 30 adds 10.
    int room = std::max(0, maxParticles - particleCount());
    _count = std::min(_count, room);
    for (int i = 0; i < _count; ++i) {
        // The spread is split evenly about the direction: 90 with a spread of 60 gives angles from
        // 60 to 120 degrees.
        float half = spreadDegrees * 0.5f;
        float deg = directionDegrees + Random::Range(-half, half);
        float rad = deg * 3.14159265358979f / 180.0f;
        Particle p;
        p.position = {origin.x, origin.y};
        p.velocity = Vector2{std::cos(rad), std::sin(rad)} * speed;
        mParticles.push_back(p);
    }
}

void ParticleRenderer::Simulate(float _dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(_dt > 0)) return;
    float life = SafeLifetime();
    for (auto& p : mParticles) {
        p.age += _dt;
        p.velocity.y -= gravity * _dt;
        p.position += p.velocity * _dt;
    }
    // Expired particles go before emission, freeing room under maxParticles for this step's new
    // ones.
    mParticles.erase(
        std::remove_if(mParticles.begin(), mParticles.end(), [life](const Particle& _p) { return _p.age >= life; }),
        mParticles.end());
    if (mPlaying && rate > 0) {
        // Carries fractions between steps: rate 10 at 0.016 s adds 0.16, so the seventh step
        // reaches 1.12, emits one and keeps 0.12. Particles refused by the cap are not owed later.
        mEmitCarry += rate * _dt;
        int n = static_cast<int>(mEmitCarry);
        mEmitCarry -= n;
        Emit(n);
    }
}

void ParticleRenderer::Draw(const CameraView& _view) const {
    GameObject* go = gameObject();
    if (!enabled || !go || !go->activeInHierarchy()) return;
    float life = SafeLifetime();
    const SpritePtr& look = sprite ? sprite : DefaultDot();
    for (auto& p : mParticles) {
        // Age can exceed life if lifetime was shortened since the last step, hence the clamp.
        // Halfway, sizes 0.2 and 0.05 give 0.125, so half is 0.0625.
        float t = std::clamp(p.age / life, 0.0f, 1.0f);
        float half = (startSize + (endSize - startSize) * t) * 0.5f;
        if (half <= 0) continue;
        Vector2 c[4] = {{p.position.x - half, p.position.y + half},
                        {p.position.x + half, p.position.y + half},
                        {p.position.x + half, p.position.y - half},
                        {p.position.x - half, p.position.y - half}};
        SpriteDraw::AddWorldQuad(c, look, Color::Lerp(startColor, endColor, t), sortingOrder, _view);
    }
}

void ParticleRenderer::SimulateAll() {
    // a snapshot, in case a simulation step ever makes or drops an emitter
    auto all = All();
    for (ParticleRenderer* r : all) {
        GameObject* go = r->gameObject();
        if (!go || !go->activeInHierarchy()) continue;
        r->Simulate(r->useRealTime ? Time::unscaledDeltaTime : Time::deltaTime);
    }
}

void ParticleRenderer::DrawAll(const CameraView& _view) {
    for (ParticleRenderer* r : All())
        r->Draw(_view);
}

} // namespace engine
