// The unit's reads and calls into its attachments (status effects, HP gauge, damage numbers, the Modern attack
// particle). Each part is optional on a unit; while a part's class is not part of the build, the unit
// behaves as if the part were absent.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "objects/ObjectControllor.h"

#if __has_include("objects/Magic.h")
#include "objects/Magic.h"
#define UNIT_LINK_MAGIC 1
#endif
#if __has_include("objects/Guage.h")
#include "objects/Guage.h"
#define UNIT_LINK_GUAGE 1
#endif
#if __has_include("objects/DamageFont.h")
#include "objects/DamageFont.h"
#define UNIT_LINK_DAMAGE_FONT 1
#endif
#if __has_include("shell/AttackingModernParitcle.h")
#include "shell/AttackingModernParitcle.h"
#define UNIT_LINK_MODERN_PARTICLE 1
#endif

bool ObjectControllor::IsMagicIce() const {
#ifdef UNIT_LINK_MAGIC
    if (Magic* m = magic.get()) return m->mIsIce;
#endif
    return false;
}

bool ObjectControllor::IsMagicImmortal() const {
#ifdef UNIT_LINK_MAGIC
    if (Magic* m = magic.get()) return m->mIsImmortality;
#endif
    return false;
}

bool ObjectControllor::GetIsHypnosis() const {
#ifdef UNIT_LINK_MAGIC
    if (Magic* m = magic.get()) return m->mIsHypnosis;
#endif
    return false;
}

void ObjectControllor::InitHpGuage() {
#ifdef UNIT_LINK_GUAGE
    mHpGuage = gameObject()->GetComponentInChildren<Guage>(true);
#endif
}

engine::Transform* ObjectControllor::HpGuageTransform() const {
#ifdef UNIT_LINK_GUAGE
    if (Guage* g = mHpGuage.get()) return g->transform();
#endif
    return nullptr;
}

engine::Vector3 ObjectControllor::GetHpGuagePos() const {
    if (engine::Transform* t = HpGuageTransform()) return t->position();
    return transform()->position();
}

bool ObjectControllor::IsHpguageActive() const {
#ifdef UNIT_LINK_GUAGE
    if (Guage* g = mHpGuage.get()) return g->IsViewGuage();
#endif
    return false;
}

void ObjectControllor::ShowHpGuage(bool _show) {
#ifdef UNIT_LINK_GUAGE
    if (Guage* g = mHpGuage.get()) {
        if (_show) g->ViewGuage(true);
        g->SetGuage(static_cast<float>(mCurrentHp / mMaxHp));
    }
#else
    (void)_show;
#endif
}

void ObjectControllor::DestroyHpGuage() {
#ifdef UNIT_LINK_GUAGE
    if (Guage* g = mHpGuage.get()) g->DestroyGuage();
#endif
}

void ObjectControllor::ClearBattleAttachments() {
#ifdef UNIT_LINK_MAGIC
    if (Magic* m = magic.get()) m->AllBuffDelete();
#endif
#ifdef UNIT_LINK_DAMAGE_FONT
    if (DamageFont* f = damageFont.get()) f->Clear();
#endif
#ifdef UNIT_LINK_MODERN_PARTICLE
    if (AttackingModernParitcle* p = attackingModernParitcle.get()) p->DestroyParticle();
#endif
}
