#pragma once
#include <string>
#include "content/art/Art.h"
#include "engine/util/Vector.h"
#include "hub/Enums.h"
#include "objects/FactoryNames.h"

namespace engine {
class GameObject;
}
class ObjectControllor;
class ObjectManager;

namespace content {

// Template names of the units: "Stone/Ally_1" (soldier kind 0 of the Stone era), "Modern/Enemy_3",
// "EnemySpecial_9" (ObjectEnemySpecialName 8), "AllySpecial_1" (worker kind 0), "HeroAlly_1" (Hero1).
// Kinds are 0-based as the enums are; the names count from 1 as the kinds' own names do.
std::string UnitTemplateName(Orvanta _era, UnitSide _side, int _kind);
std::string SpecialEnemyTemplateName(int _idx);
std::string WorkerTemplateName(int _idx);
std::string HeroTemplateName(int _idx);

// What a unit template sets on its ObjectControllor and which clip it shows.
struct UnitTemplateSpec {
    std::string name;
    std::string clipName;
    ObjectIdentityType identity = ObjectIdentityType::Null;
    AttackType attackType = AttackType::NearFieldAttack;
    BulletName bulletName = BulletName::NULL_;
    AttackAttribute attackAttribute = AttackAttribute::Defaut;
    bool bulletIsHowitzer = false;
    float bullettHowitzerPower = 0.5f;
    float initLocalScale = 0.3f;
    engine::Vector3 bulletShootCal{};
    bool isFly = false;
    bool isBulletTargetView = false;
    bool isDirectDamageBullet = false;
    bool isBoss = false;
    bool isHero = false;
    bool isMagicImmunity = false;
    bool isNotTower = true;
    bool isSpeicailInit = false;
    bool isWall = false;
    bool isReflect = false;
    bool isNoShadow = false;
    bool isTargetingNoObject = false;
    // Local height of the anchor for the HP gauge, damage numbers and hit effects (before the unit's
    // scale): above the head of the tallest plain kind.
    float hpGuagePointHeight = 4.0f;
};

// The template values of each kind.
UnitTemplateSpec AllySpec(Orvanta _era, int _kind);
UnitTemplateSpec EnemySpec(Orvanta _era, int _kind);
UnitTemplateSpec SpecialEnemySpec(int _idx);
UnitTemplateSpec WorkerSpec(int _idx);
UnitTemplateSpec HeroSpec(int _idx);

// Builds a unit object from a spec with the given behaviour: the clip player, the sound player, the
// behaviour with the template values, and the child "HpGuagePoint". The object lands in the active scene.
engine::GameObject* BuildUnit(const UnitTemplateSpec& _spec, ObjectControllor* (*_addBehaviour)(engine::GameObject*));
// The plain unit: the base behaviour itself.
engine::GameObject* BuildPlainUnit(const UnitTemplateSpec& _spec);

// Registers every unit template of every era and side (plain soldiers and monsters, special monsters,
// income workers, legend heroes) with the plain behaviour; unit kinds with their own class register their
// template again under the same name. Registers the unit art first. Cheap to call again.
void RegisterUnitTemplates();
// The kinds with a class of their own (bosses, towers, walls, dolls, burst-firing soldiers) over the plain ones.
void RegisterSpecialUnitKinds();

// Fills the registry's template lists (soldiers and monsters per era, specials, workers, heroes) with the
// names above.
void FillUnitTemplateLists(ObjectManager& _registry);

} // namespace content
