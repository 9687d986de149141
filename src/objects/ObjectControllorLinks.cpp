// The unit's reads and calls into its attachments (status effects, HP gauge, damage numbers, the Modern attack
// particle). Each part is optional on a unit: an absent part is skipped.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "objects/DamageFont.h"
#include "objects/Guage.h"
#include "objects/Magic.h"
#include "objects/ObjectControllor.h"
#include "shell/AttackingModernParitcle.h"

// The Idle state polls this each frame to hold a frozen unit and delay its attack.
bool ObjectControllor::IsMagicIce() const {
    if (Magic* m = magic.get()) return m->mIsIce;
    return false;
}

bool ObjectControllor::IsMagicImmortal() const {
    if (Magic* m = magic.get()) return m->mIsImmortality;
    return false;
}

bool ObjectControllor::GetIsHypnosis() const {
    if (Magic* m = magic.get()) return m->mIsHypnosis;
    return false;
}

// Until this has run, or when the unit has no Guage beneath it, the gauge methods below take their
// fallback path.
void ObjectControllor::InitHpGuage() { mHpGuage = gameObject()->GetComponentInChildren<Guage>(true); }

engine::Transform* ObjectControllor::HpGuageTransform() const {
    if (Guage* g = mHpGuage.get()) return g->transform();
    return nullptr;
}

// Without a gauge the unit's own position stands in, so the caller gets a usable point either way.
engine::Vector3 ObjectControllor::GetHpGuagePos() const {
    if (engine::Transform* t = HpGuageTransform()) return t->position();
    return transform()->position();
}

bool ObjectControllor::IsHpguageActive() const {
    if (Guage* g = mHpGuage.get()) return g->IsViewGuage();
    return false;
}

// Passing false does not hide the gauge; it only refreshes the fill, which is current HP divided
// by maximum HP.
void ObjectControllor::ShowHpGuage(bool _show) {
    if (Guage* g = mHpGuage.get()) {
        if (_show) g->ViewGuage(true);
        g->SetGuage(static_cast<float>(mCurrentHp / mMaxHp));
    }
}

void ObjectControllor::DestroyHpGuage() {
    if (Guage* g = mHpGuage.get()) g->DestroyGuage();
}

// EndAllCal calls this when a unit ends in a battle scene. The HP gauge is not touched here.
void ObjectControllor::ClearBattleAttachments() {
    if (Magic* m = magic.get()) m->AllBuffDelete();
    if (DamageFont* f = damageFont.get()) f->Clear();
    if (AttackingModernParitcle* p = attackingModernParitcle.get()) p->DestroyParticle();
}
