/*
 * Destroys its object after a delay that each SetTime call restarts; until the first call nothing
 * is scheduled.
 */
#include "shell/AttackingModernParitcle.h"
#include "engine/core/GameObject.h"

AttackingModernParitcle::AttackingModernParitcle() {
    RegisterInvoke("DestroyParticle", &AttackingModernParitcle::DestroyParticle);
}
AttackingModernParitcle::~AttackingModernParitcle() = default;
void AttackingModernParitcle::SetTime(float _time) {
    // Without this, the earlier timer would still end the particle at its old time.
    CancelInvoke("DestroyParticle");
    Invoke("DestroyParticle", _time);
}
void AttackingModernParitcle::DestroyParticle() { engine::GameObject::Destroy(gameObject()); }
