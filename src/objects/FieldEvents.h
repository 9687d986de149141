#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "engine/util/Vector.h"
#include "hub/Enums.h"
#include "objects/ObjectAllyBattleState.h"

class ObjectControllor;
class MagicUse;
enum class FeverName; // shell/RandJumpDestroyFever.h

// What the units on the field tell the scene they play in. The play scenes' controllers answer what
// concerns them; everything else is ignored. The units reach it through DataManager::Field().
class FieldEvents {
public:
    virtual ~FieldEvents() = default;

    // --- battle ---
    // An ally of kind _attackModelNum dealt _damage to an enemy of the current era (the damage board).
    virtual void OnEnemyDamaged(int /*_attackModelNum*/, long /*_damage*/) {}
    // An ally of kind _modelNum died in battle (the dead list).
    virtual void OnAllyDead(int /*_modelNum*/) {}
    // A unit walked off the field (the end check).
    virtual void OnUnitLeftField() {}
    // An attack landed: the near or the long attack sound.
    virtual void OnAttackSound(bool /*_near*/) {}
    [[nodiscard]] virtual bool IsGameEnd() const { return false; }
    // Links a spawned ally to the kept state of its kind and index (HP kept across waves).
    virtual void LinkAllyState(ObjectControllor* /*_unit*/, int /*_kind*/, int /*_idxCol*/) {}
    // Whether the kept HP is reset in this battle; nullopt where no battle keeps it.
    [[nodiscard]] virtual std::optional<bool> AllyHpReset() const { return std::nullopt; }
    // Whether soldier _idx of kind _kind fell earlier in this battle (its kept HP is 0 or less).
    [[nodiscard]] virtual bool IsAllyStateFallen(int /*_kind*/, int /*_idx*/) const { return false; }
    // The player's magic circle was placed.
    virtual void OnPlayerMagicPlaced(MagicUse* /*_use*/) {}
    // A boss of side _type casts _magic onto the most crowded column of the other side.
    virtual void OnEnemyMagicCast(UseItemKind /*_magic*/, AI_Type /*_type*/) {}
    // The kinds of the player's fallen soldiers in order of death, and the kept state of every soldier per
    // kind; null where no battle keeps them (the legend heroes' revival reads and takes from them).
    [[nodiscard]] virtual std::vector<int>* FallenAllyKinds() { return nullptr; }
    [[nodiscard]] virtual std::vector<std::vector<std::shared_ptr<ObjectAllyBattleState>>>* AllyStates() {
        return nullptr;
    }
    // The player's cast no longer needs its socket locked.
    virtual void OnPlayerMagicDone() {}
    // The battle's magic strengths: the base damage of the casts and the enemy casts' damage and time bonuses.
    struct MagicStrength {
        double baseDamage = 0;
        double enemyDamage = 0;
        float enemyTime = 0;
    };
    [[nodiscard]] virtual std::optional<MagicStrength> MagicValues() const { return std::nullopt; }
    // A bomb of a carpet bombing went off (the pooled blast sound).
    virtual void OnMagicBlast() {}
    // A boss begins an attack (the boss warning).
    virtual void OnBossAttack() {}

    // --- main screen ---
    // A kind was obtained for the first time (the new-unit popup).
    virtual void OnNewKind(int /*_kind*/) {}
    // The fever ball count ran over: a fever letter drops at _pos.
    virtual void OnFeverDrop(engine::Vector2 /*_pos*/) {}
    // A fever letter reached its icon; _completes when it completes the set.
    virtual void OnFeverLetterLanded(FeverName /*_name*/, bool /*_completes*/) {}
    // A legend hero stands in slot _heroNum.
    virtual void OnHeroPlaced(int /*_heroNum*/, ObjectControllor* /*_hero*/) {}
    // The legend hero standing in slot _heroNum, if any.
    [[nodiscard]] virtual ObjectControllor* HeroInSlot(int /*_heroNum*/) const { return nullptr; }
    // The scene's stand-in templates for an era's big kinds (entry = kind - 24); null for none.
    [[nodiscard]] virtual const std::vector<std::string>* MiniTemplates(Orvanta /*_era*/) const { return nullptr; }
};
