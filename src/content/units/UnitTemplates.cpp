/*
 * Turns a unit's era, side and kind into a template name and a spec, and registers a builder under
 * that name which makes the unit from its spec. The spec functions only fill in values; BuildUnit
 * creates the object and copies them onto its behaviour. RegisterUnitTemplates first gives nearly
 * all kinds the plain behaviour and then lets RegisterSpecialUnitKinds replace those that have a
 * class of their own. FillUnitTemplateLists writes the same names into the registry's lists, using
 * the same name functions and counts, so that each listed name has a template.
 */
#include "objects/Magic.h"
#include "content/units/UnitTemplates.h"
#include "engine/anim/AnimationClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"
#include "shell/SoundPlay.h"
#include "units/HeroAlly.h"

namespace content {

namespace {

// The order is shared with the list arrays in FillUnitTemplateLists, which pair up with it by
// position.
const Orvanta kEras[3] = {Orvanta::Stone, Orvanta::MiddleAges, Orvanta::Modern};

// Becomes the first part of the template names, so a changed string changes what units are looked
// up by. An era index other than 1 or 2 falls back to Stone.
const char* EraName(Orvanta _era) {
    switch (OrvantaIndex(_era)) {
    case 1:
        return "MiddleAges";
    case 2:
        return "Modern";
    default:
        return "Stone";
    }
}

// Projectile slots: fourteen per era for soldiers, then monster, tower and boss shots.
constexpr int kEraBulletBase[3] = {0, 14, 28};
// With bases 0, 14 and 28 the soldier slots run from 0 to 41, directly below the monster shots.
// Raising this count without moving the bases would make eras overlap.
constexpr int kEraBulletCount = 14;
constexpr int kEnemySpit = 42;
constexpr int kEnemyDarkArrow = 43;
// First of three tower slots, 44 to 46; the three boss slots, 47 to 49, follow directly.
constexpr int kTowerArrow = 44;
constexpr int kBossFireball = 47;

// A bare cast with no range check, so callers must keep to the slots laid out above.
BulletName Bullet(int _slot) { return static_cast<BulletName>(_slot); }

// Special monster kinds by index.
bool IsWallKind(int _idx) { return _idx == 0 || _idx == 2; }
bool IsTowerKind(int _idx) { return _idx >= 3 && _idx <= 7; }
bool IsDollKind(int _idx) { return _idx >= 11 && _idx <= 13; }
// The wall, tower, doll and boss groups do not overlap, and index 1, the treasure box, is in none
// of them. BossEra means something only for indices accepted here: 8 to 10 give 0, 14 to 16 give
// 1, 17 to 19 give 2.
bool IsBossKind(int _idx) { return (_idx >= 8 && _idx <= 10) || (_idx >= 14 && _idx <= 19); }
// Era of a boss: three per era.
int BossEra(int _idx) { return _idx <= 10 ? 0 : (_idx <= 16 ? 1 : 2); }

// The legend heroes carry their own classes.
template <int N> ObjectControllor* AddHero(engine::GameObject* _o) { return AddHeroBehaviour(_o, N); }
using AddBehaviour = ObjectControllor* (*)(engine::GameObject*);
// The hero number is a template argument because BuildUnit accepts only plain function pointers,
// which cannot carry a captured index.
constexpr AddBehaviour kHeroBehaviours[6] = {&AddHero<0>, &AddHero<1>, &AddHero<2>,
                                             &AddHero<3>, &AddHero<4>, &AddHero<5>};

} // namespace

// Registration and the registry lists both build names through these four functions; a name
// spelled by hand elsewhere would have to follow any change to them.
std::string UnitTemplateName(Orvanta _era, UnitSide _side, int _kind) {
    return std::string(EraName(_era)) + (_side == UnitSide::Ally ? "/Ally_" : "/Enemy_") + std::to_string(_kind + 1);
}
std::string SpecialEnemyTemplateName(int _idx) { return "EnemySpecial_" + std::to_string(_idx + 1); }
std::string WorkerTemplateName(int _idx) { return "AllySpecial_" + std::to_string(_idx + 1); }
std::string HeroTemplateName(int _idx) { return "HeroAlly_" + std::to_string(_idx + 1); }

UnitTemplateSpec AllySpec(Orvanta _era, int _kind) {
    UnitTemplateSpec s;
    int e = OrvantaIndex(_era);
    s.name = UnitTemplateName(_era, UnitSide::Ally, _kind);
    s.clipName = UnitClipName(_era, UnitSide::Ally, _kind);
    s.identity = ObjectIdentityType::Charactor;
    char role = AllyRole(_era, _kind);
    // Role 'M' keeps the struct's defaults: near-field attack and no projectile.
    if (role != 'M') {
        s.attackType = AttackType::LongFieldAttack;
        // Kinds past the fourteenth wrap round and share slots within their era: Modern kind 16
        // gets 28 + 16 % 14 = 30, the same as Modern kind 2.
        s.bulletName = Bullet(kEraBulletBase[e] + _kind % kEraBulletCount);
        s.bulletShootCal = engine::Vector3(0.3f, 0.45f, 0);
        // Splash throwers lob their shot; Modern rifles fly straight and fast.
        s.bulletIsHowitzer = role == 'S';
        s.attackAttribute = (e == 2 && role == 'R') ? AttackAttribute::Direct : AttackAttribute::Defaut;
        s.isBulletTargetView = role == 'R';
    }
    return s;
}

UnitTemplateSpec EnemySpec(Orvanta _era, int _kind) {
    UnitTemplateSpec s;
    s.name = UnitTemplateName(_era, UnitSide::Enemy, _kind);
    s.clipName = UnitClipName(_era, UnitSide::Enemy, _kind);
    s.identity = ObjectIdentityType::Monster;
    // Every fourth monster kind shoots (its table row gives it the long reach).
    if (_kind % 4 == 3) {
        s.attackType = AttackType::LongFieldAttack;
        // Only the Stone era has a slot of its own; shooters of the two later eras share the other
        // one.
        s.bulletName = Bullet(OrvantaIndex(_era) == 0 ? kEnemySpit : kEnemyDarkArrow);
        s.bulletShootCal = engine::Vector3(0.3f, 0.4f, 0);
        s.isBulletTargetView = true;
    }
    return s;
}

UnitTemplateSpec SpecialEnemySpec(int _idx) {
    UnitTemplateSpec s;
    s.name = SpecialEnemyTemplateName(_idx);
    s.clipName = SpecialEnemyClipName(_idx);
    s.identity = ObjectIdentityType::Monster;
    if (IsBossKind(_idx)) {
        s.isBoss = true;
        s.isMagicImmunity = true;
        s.attackType = AttackType::LongFieldAttack;
        // One slot per era: boss 15 has era 1 and gets 47 + 1 = 48.
        s.bulletName = Bullet(kBossFireball + BossEra(_idx));
        s.bulletShootCal = engine::Vector3(0.6f, 0.9f, 0);
        // Raised from the default 4.0, which is meant for plain kinds.
        s.hpGuagePointHeight = 6.0f;
    } else {
        // Walls, the treasure box, towers and training dolls take their values from the special tables
        // and their own classes.
        s.isSpeicailInit = true;
        s.isNoShadow = true;
        if (IsWallKind(_idx)) s.isWall = true;
        if (IsTowerKind(_idx)) {
            // The flag is inverted: false is what marks a unit as a tower, and the default is
            // true.
            s.isNotTower = false;
            s.attackType = AttackType::LongFieldAttack;
            s.attackAttribute = AttackAttribute::Tower;
            // Towers 3 to 7 take slots 44, 45, 46, 44 and 45. The same remainder selects the
            // lobbed shot below, so only towers 4 and 7 get it.
            s.bulletName = Bullet(kTowerArrow + (_idx - 3) % 3);
            s.bulletIsHowitzer = (_idx - 3) % 3 == 1;
            s.bulletShootCal = engine::Vector3(0.2f, 1.2f, 0);
            s.hpGuagePointHeight = 5.0f;
        }
        if (IsDollKind(_idx)) s.isMagicImmunity = true;
    }
    return s;
}

UnitTemplateSpec WorkerSpec(int _idx) {
    UnitTemplateSpec s;
    s.name = WorkerTemplateName(_idx);
    s.clipName = WorkerClipName(_idx);
    s.identity = ObjectIdentityType::Charactor;
    // The attack fields are left alone, so a worker keeps the near-field default and has no
    // projectile.
    s.isSpeicailInit = true;
    s.isMagicImmunity = true;
    return s;
}

UnitTemplateSpec HeroSpec(int _idx) {
    UnitTemplateSpec s;
    s.name = HeroTemplateName(_idx);
    s.clipName = HeroClipName(_idx);
    s.identity = ObjectIdentityType::Charactor;
    s.isHero = true;
    s.isMagicImmunity = true;
    s.isSpeicailInit = true;
    s.attackType = AttackType::LongFieldAttack;
    // Heroes share a slot in pairs, evaluated left to right: 0 and 1 get 0 + 6 = 6, 2 and 3 get
    // 20, 4 and 5 get 34, and a hero 6 would start again at 6.
    s.bulletName = Bullet(kEraBulletBase[_idx / 2 % 3] + 6);
    s.bulletShootCal = engine::Vector3(0.3f, 0.6f, 0);
    s.isBulletTargetView = true;
    return s;
}

// Builds a complete unit in one go. _addBehaviour must add a component to the object it is given
// and return it, because the result is written to at once without a null check.
engine::GameObject* BuildUnit(const UnitTemplateSpec& _spec, ObjectControllor* (*_addBehaviour)(engine::GameObject*)) {
    auto* obj = new engine::GameObject(_spec.name);
    obj->AddComponent<engine::AnimationClipPlayer>(_spec.clipName);
    obj->AddComponent<SoundPlay>();
    // Status effects live beside the unit; the unit picks them up when it is set up.
    obj->AddComponent<Magic>();
    auto* anchor = new engine::GameObject("HpGuagePoint", obj);
    // Local height, so it shrinks with the unit: 4.0 at a scale of 0.3 is 1.2 world units above
    // the origin.
    anchor->transform()->SetLocalPosition(engine::Vector3(0, _spec.hpGuagePointHeight, 0));

    ObjectControllor* u = _addBehaviour(obj);
    // Spec values reach the unit only through this list of copies. A field added to
    // UnitTemplateSpec has no effect until it is copied here as well.
    u->objectIdentityType = _spec.identity;
    u->attackType = _spec.attackType;
    u->bulletName = _spec.bulletName;
    u->attackAttribute = _spec.attackAttribute;
    u->bulletIsHowitzer = _spec.bulletIsHowitzer;
    u->bullettHowitzerPower = _spec.bullettHowitzerPower;
    u->initLocalScale = _spec.initLocalScale;
    u->bulletShootCal = _spec.bulletShootCal;
    u->isFly = _spec.isFly;
    u->isBulletTargetView = _spec.isBulletTargetView;
    u->isDirectDamageBullet = _spec.isDirectDamageBullet;
    u->isBoss = _spec.isBoss;
    u->isHero = _spec.isHero;
    u->isMagicImmunity = _spec.isMagicImmunity;
    u->isNotTower = _spec.isNotTower;
    u->isSpeicailInit = _spec.isSpeicailInit;
    u->isWall = _spec.isWall;
    u->isReflect = _spec.isReflect;
    u->isNoShadow = _spec.isNoShadow;
    u->isTargetingNoObject = _spec.isTargetingNoObject;
    u->hpGuagePoint = anchor;
    return obj;
}

engine::GameObject* BuildPlainUnit(const UnitTemplateSpec& _spec) {
    return BuildUnit(_spec,
                     [](engine::GameObject* _o) -> ObjectControllor* { return _o->AddComponent<ObjectControllor>(); });
}

void RegisterUnitTemplates() {
    RegisterArt();
    // Takes the spec by value so that the builder owns its copy; the temporaries passed in are
    // gone by the time a unit is built.
    auto reg = [](UnitTemplateSpec _spec) {
        std::string name = _spec.name;
        engine::Templates::Register(name, [spec = std::move(_spec)]() { return BuildPlainUnit(spec); });
    };
    for (Orvanta era : kEras) {
        for (int k = 0; k < AllyKindCount(era); ++k)
            reg(AllySpec(era, k));
        for (int k = 0; k < EnemyKindCount(era); ++k)
            reg(EnemySpec(era, k));
    }
    // Covers the kinds with their own class too, so each index has a template even before the
    // special ones replace it.
    for (int i = 0; i < kSpecialEnemyCount; ++i)
        reg(SpecialEnemySpec(i));
    for (int i = 0; i < kWorkerCount; ++i)
        reg(WorkerSpec(i));
    for (int i = 0; i < kHeroCount; ++i) {
        UnitTemplateSpec spec = HeroSpec(i);
        // The bound keeps the lookup inside the six-entry table; a hero beyond it is registered
        // with the plain behaviour.
        const AddBehaviour add = i < 6 ? kHeroBehaviours[i] : nullptr;
        if (!add) {
            reg(std::move(spec));
            continue;
        }
        // Copied before the capture moves spec away, for the same reason as in the lambda above.
        std::string name = spec.name;
        engine::Templates::Register(name, [spec = std::move(spec), add]() { return BuildUnit(spec, add); });
    }
    // Must stay last: it registers names already used above, and if it ran earlier the plain
    // templates would replace the bosses, towers and other special classes.
    RegisterSpecialUnitKinds();
}

void FillUnitTemplateLists(ObjectManager& _registry) {
    // Arranged in the order of kEras, so index e means the same era in all three arrays.
    std::vector<std::string>* allies[3] = {&_registry.listStone, &_registry.listMiddle, &_registry.listModern};
    std::vector<std::string>* enemies[3] = {&_registry.listEnemyStone, &_registry.listEnemyMiddle,
                                            &_registry.listEnemyModern};
    for (int e = 0; e < 3; ++e) {
        // Emptied first so that a second call refills the lists and does not double them. Entry k
        // then always names kind k, which lets a kind number serve directly as a list index.
        allies[e]->clear();
        enemies[e]->clear();
        for (int k = 0; k < AllyKindCount(kEras[e]); ++k)
            allies[e]->push_back(UnitTemplateName(kEras[e], UnitSide::Ally, k));
        for (int k = 0; k < EnemyKindCount(kEras[e]); ++k)
            enemies[e]->push_back(UnitTemplateName(kEras[e], UnitSide::Enemy, k));
    }
    _registry.listEnemySpecial.clear();
    // Appended in index order, so the position in this list is the 0-based special kind; the
    // worker and hero lists below keep the same rule.
    for (int i = 0; i < kSpecialEnemyCount; ++i)
        _registry.listEnemySpecial.push_back(SpecialEnemyTemplateName(i));
    _registry.listAllySpecial.clear();
    for (int i = 0; i < kWorkerCount; ++i)
        _registry.listAllySpecial.push_back(WorkerTemplateName(i));
    _registry.listHeroAlly.clear();
    for (int i = 0; i < kHeroCount; ++i)
        _registry.listHeroAlly.push_back(HeroTemplateName(i));
}

} // namespace content
