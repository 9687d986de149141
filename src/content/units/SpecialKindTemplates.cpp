// The unit kinds with a class of their own: each registers its template again under the same name, with its
// behaviour and the extra parts it needs (muzzles, hit points, the last boss's parts).
#include <string>
#include <type_traits>
#include <vector>
#include "content/units/UnitTemplates.h"
#include "engine/anim/AnimationClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "units/BurstModernAllies.h"
#include "units/EnemyTowers.h"
#include "units/EraBosses.h"
#include "units/ModernEnemyChactorBoss3.h"
#include "units/TrainingBot.h"
#include "units/WallsAndGate.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector3;

// Projectile slots of the boss shots (one per era) and of the Modern soldier whose missiles the last boss fires.
constexpr int kBossShot = 47;
// The same slot AllySpec works out for Modern kind 29: base 28 plus 29 % 14 = 1 gives 29. It is
// written out by hand here, so it has to follow if the slot layout in UnitTemplates.cpp changes.
constexpr int kModernAlly30Shot = 29;

// _local is relative to the parent, so the point moves and scales with the unit.
GameObject* Child(GameObject* _parent, const std::string& _name, Vector3 _local) {
    auto* g = new GameObject(_name, _parent);
    g->transform()->SetLocalPosition(_local);
    return g;
}

// Keeps the order of _at, so entry i of the result is the child "Muzzle_i". An empty list gives an
// empty result and adds no children.
std::vector<engine::Ref<GameObject>> Muzzles(GameObject* _unit, const std::vector<Vector3>& _at) {
    std::vector<engine::Ref<GameObject>> out;
    for (size_t i = 0; i < _at.size(); ++i)
        out.emplace_back(Child(_unit, "Muzzle_" + std::to_string(i), _at[i]));
    return out;
}

// Null both for a null unit and for one without the component, so callers need a single check.
template <class Kind> Kind* KindOf(GameObject* _unit) { return _unit ? _unit->GetComponent<Kind>() : nullptr; }

// Registers _spec with behaviour Kind; _finish adds the kind's own parts.
template <class Kind, class Finish> void RegisterKind(UnitTemplateSpec _spec, Finish _finish) {
    // Copied out first because the capture below moves _spec away; reading the name inside the
    // Register call would depend on the order in which its arguments are evaluated.
    std::string name = _spec.name;
    engine::Templates::Register(name, [spec = std::move(_spec), _finish]() {
        // BuildUnit takes a plain function pointer, so this lambda must stay without captures; the
        // class reaches it through the template parameter instead.
        GameObject* unit =
            BuildUnit(spec, [](GameObject* _o) -> ObjectControllor* { return _o->AddComponent<Kind>(); });
        // Runs once BuildUnit has copied the spec, so a finisher can add to or override what the
        // template set.
        if (Kind* k = KindOf<Kind>(unit)) _finish(unit, k);
        return unit;
    });
}

// A volley or magic boss: volley bosses fly their shots straight across the field.
template <class Kind> void RegisterBoss(int _idx, int _muzzles) {
    UnitTemplateSpec spec = SpecialEnemySpec(_idx);
    // Zero muzzles marks a magic boss: it keeps the default attack attribute and ends up with an
    // empty shootingList.
    if (_muzzles > 0) spec.attackAttribute = AttackAttribute::Pass;
    RegisterKind<Kind>(spec, [_muzzles](GameObject* _unit, Kind* _boss) {
        std::vector<Vector3> at;
        // Stacks the muzzles upwards at x 0.8: three of them sit at y 2.2, 3.3 and 4.4.
        for (int i = 0; i < _muzzles; ++i)
            at.emplace_back(0.8f, 2.2f + 1.1f * static_cast<float>(i), 0);
        _boss->shootingList = Muzzles(_unit, at);
    });
}

template <class Kind> void RegisterTower(int _idx, int _muzzles) {
    RegisterKind<Kind>(SpecialEnemySpec(_idx), [_muzzles](GameObject* _unit, Kind* _tower) {
        // Decided at compile time, so a tower class not derived from ShootingTower needs no
        // shootingList member, and its _muzzles value is ignored.
        if constexpr (std::is_base_of_v<ShootingTower, Kind>) {
            std::vector<Vector3> at;
            // A level row from left to right; the start at -0.6 centres it for three muzzles, at x
            // -0.6, 0 and 0.6.
            for (int i = 0; i < _muzzles; ++i)
                at.emplace_back(-0.6f + 0.6f * static_cast<float>(i), 4.2f, 0);
            _tower->shootingList = Muzzles(_unit, at);
        }
        (void)_unit;
        (void)_tower;
    });
}

template <class Kind> void RegisterBurstAlly(int _kind, int _muzzles) {
    UnitTemplateSpec spec = AllySpec(Orvanta::Modern, _kind);
    // Overrides whatever attack type and attribute the kind's role gave it. The projectile still
    // comes from AllySpec, which sets one only for roles other than 'M'.
    spec.attackType = AttackType::LongFieldAttack;
    spec.attackAttribute = AttackAttribute::Pass;
    RegisterKind<Kind>(spec, [_muzzles](GameObject* _unit, Kind* _ally) {
        std::vector<Vector3> at;
        // Four muzzles land at y 1.2, 1.55, 1.9 and 2.25, close enough to read as one weapon.
        for (int i = 0; i < _muzzles; ++i)
            at.emplace_back(1.0f, 1.2f + 0.35f * static_cast<float>(i), 0);
        _ally->shootingList = Muzzles(_unit, at);
    });
}

void RegisterLastBoss() {
    // Being constexpr, it can be used in the lambda below without a capture.
    constexpr int kIdx = 19;
    UnitTemplateSpec spec = SpecialEnemySpec(kIdx);
    spec.attackAttribute = AttackAttribute::Pass;
    RegisterKind<ModernEnemyChactorBoss3>(spec, [](GameObject* _unit, ModernEnemyChactorBoss3* _boss) {
        std::vector<Vector3> muzzles;
        // Each part adds one bossStatus entry and two muzzles, so part p owns entry p and muzzles
        // 2p and 2p + 1. Keep the pushes together, or the indices drift apart.
        for (int p = 0; p < SpecialEnemyPartCount(kIdx); ++p) {
            const Vector3 at(-1.6f, 1.4f + 1.7f * static_cast<float>(p), 0);
            GameObject* part = Child(_unit, "Part_" + std::to_string(p), at);
            part->transform()->SetLocalScale(Vector3(1.6f, 1.6f, 1));
            auto* player = part->AddComponent<engine::AnimationClipPlayer>(SpecialEnemyPartClipName(kIdx, p));
            player->Play("idle", engine::AnimationClipPlayer::LoopMode::Loop);
            ModernBossStatus status;
            status.clipCtrl = player;
            status.clip = player;
            _boss->bossStatus.push_back(status);
            // The pair sits one unit to the right of the part and 0.25 above and below it: part 1
            // at (-1.6, 3.1) gives (-0.6, 3.35) and (-0.6, 2.85). Muzzles become children of the
            // unit, not of the part, so the part's 1.6 scale does not move them.
            muzzles.emplace_back(at.x + 1.0f, at.y + 0.25f, 0);
            muzzles.emplace_back(at.x + 1.0f, at.y - 0.25f, 0);
        }
        _boss->shootingList = Muzzles(_unit, muzzles);
        _boss->missileBullet = static_cast<BulletName>(kModernAlly30Shot);
        // 47 + 2 = 49, the same slot SpecialEnemySpec gives this boss as its ordinary projectile.
        _boss->laserBullet = static_cast<BulletName>(kBossShot + 2);
    });
}

template <class Kind> void RegisterWall(int _idx) {
    RegisterKind<Kind>(SpecialEnemySpec(_idx), [](GameObject* _unit, Kind* _wall) {
        // Added here because UnitTemplateSpec has no field for a hit point.
        _wall->damagePos = Child(_unit, "DamagePos", Vector3(0, 1.6f, 0));
    });
}

void RegisterDoll(int _idx) {
    RegisterKind<TrainingBot>(SpecialEnemySpec(_idx), [](GameObject* _unit, TrainingBot* _doll) {
        // The spec carries no hit points, so the doll's value is set on the built unit.
        _doll->myHp = 200;
        _doll->attackPos = Child(_unit, "AttackPos", Vector3(0, 1.8f, 0));
    });
}

} // namespace

// Has to run after the plain templates are registered, since it takes over their names. The
// numbers are 0-based special kinds and must fall in the matching group that SpecialEnemySpec
// tests, as 8 to 10 do for bosses. Kind 1 is absent: RegisterIncomeUnitTemplates gives it its
// class.
void RegisterSpecialUnitKinds() {
    RegisterBoss<StoneEnemyChactorBoss1>(8, 3);
    RegisterBoss<StoneEnemyChactorBoss2>(9, 0);
    RegisterBoss<StoneEnemyChactorBoss3>(10, 0);
    RegisterBoss<MiddleEnemyChactorBoss1>(14, 3);
    RegisterBoss<MiddleEnemyChactorBoss2>(15, 3);
    RegisterBoss<MiddleEnemyChactorBoss3>(16, 0);
    RegisterBoss<ModernEnemyChactorBoss1>(17, 4);
    RegisterBoss<ModernEnemyChactorBoss2>(18, 3);
    RegisterLastBoss();
    RegisterTower<MiddleTower1>(3, 0);
    RegisterTower<MiddleTower2>(4, 3);
    RegisterTower<MiddleTower3>(5, 3);
    RegisterTower<ModernTower1>(6, 0);
    RegisterTower<ModernTower2>(7, 0);
    RegisterWall<Barricade>(0);
    RegisterWall<Gate>(2);
    for (int doll = 11; doll <= 13; ++doll)
        RegisterDoll(doll);
    // The first number is the 0-based kind, one below the number in the class name.
    RegisterBurstAlly<ModernCharactor28>(27, 4);
    RegisterBurstAlly<ModernCharactor30>(29, 4);
    RegisterBurstAlly<ModernCharactor32>(31, 3);
}

} // namespace content
