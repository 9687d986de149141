#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "engine/core/GameObject.h"
#include "units/StandingUnit.h"

// The era bosses but the last one: a boss stands at the right end of the field, idles 15 to 34 s, then, with a
// target in reach, plays its attack and delivers its blow (a volley across the field or a magic cast) with a
// batch of summoned monsters, and idles again until it dies or the battle ends. Hits on it always land in full.
class EnemyChactorBoss : public StandingUnit {
public:
    // The muzzle points, in order (volley bosses).
    std::vector<engine::Ref<engine::GameObject>> shootingList;
    // The current idle wait in whole seconds, drawn on every entry to Idle.
    int32_t attackTime = 0;

    void InitValue(Orvanta _orvanta) override;
    engine::Routine Idle() override;
    engine::Routine Attack1() override;
    engine::Vector3 GetHitPos() override;
    engine::Routine Dead() override;
    void SetState(CharacterState _newState) override;
    bool Damage(Orvanta _orvanta, bool _isHypnosis, int _attackModelNum, double _dmg, bool _viewDmgFont,
                float _missPercent, float _criticalPercent) override;

protected:
    void OpenShotAttack() override;
    // The boss aims inside its blow (Fire), which sets mShotAttackOver when it found the attack over.
    [[nodiscard]] bool AimsBeforeFire() const override { return false; }
};

// The bosses that fire a volley across the whole field; one wave attack along the last shot does the damage.
class VolleyBoss : public EnemyChactorBoss {
public:
    struct ShotStyle {
        float heightJitter = 0; // the target height varies by up to this much either way
        float sortFactor = 100;
        bool targetView = false;
        bool notRotate = true;
        float scaleMul = 1;
    };
    // Shots of the volley with _muzzles muzzles.
    [[nodiscard]] virtual int ShotCount(int _muzzles);
    [[nodiscard]] virtual ShotStyle Style(int /*_shots*/) const { return {}; }
    // The fixed damage of the wave attack for a volley of _shots; negative for the boss's own damage.
    [[nodiscard]] virtual double WaveDamage(int /*_shots*/) const { return -1; }

protected:
    engine::Routine Fire() override;
    void WaveEnded(int _hits, double _hpLost) override { LogBossWave(_hits, _hpLost); }
};

// The bosses that cast a battle magic on the player's most crowded column.
class MagicBoss : public EnemyChactorBoss {
protected:
    engine::Routine Fire() override;
    [[nodiscard]] virtual UseItemKind PickMagic() const = 0;
    // Whether the summons come even when no magic was cast (a side is empty).
    [[nodiscard]] virtual bool SummonsWithoutCast() const { return true; }
};

class StoneEnemyChactorBoss1 : public VolleyBoss {
public:
    std::unique_ptr<engine::Component> Clone() const override;
    int ShotCount(int _muzzles) override;
};

class StoneEnemyChactorBoss2 : public MagicBoss {
public:
    std::unique_ptr<engine::Component> Clone() const override;

protected:
    UseItemKind PickMagic() const override;
    bool SummonsWithoutCast() const override { return false; }
};

class StoneEnemyChactorBoss3 : public MagicBoss {
public:
    std::unique_ptr<engine::Component> Clone() const override;

protected:
    UseItemKind PickMagic() const override { return UseItemKind::StoneBoss3Magic; }
};

class MiddleEnemyChactorBoss1 : public VolleyBoss {
public:
    std::unique_ptr<engine::Component> Clone() const override;
};

// Its volley is one large shot or a full one, with the pattern damage of that choice, capped.
class MiddleEnemyChactorBoss2 : public VolleyBoss {
public:
    int64_t mDmgMaxLimit = 0;
    std::unique_ptr<engine::Component> Clone() const override;
    void InitValue(Orvanta _orvanta) override;
    int ShotCount(int _muzzles) override;
    ShotStyle Style(int _shots) const override;
    double WaveDamage(int _shots) const override;
};

class MiddleEnemyChactorBoss3 : public MagicBoss {
public:
    std::unique_ptr<engine::Component> Clone() const override;

protected:
    UseItemKind PickMagic() const override { return UseItemKind::MiddleBoss3Magic; }
};

// Its shots spread up and down across the field.
class ModernEnemyChactorBoss1 : public VolleyBoss {
public:
    std::unique_ptr<engine::Component> Clone() const override;
    ShotStyle Style(int _shots) const override;
};

class ModernEnemyChactorBoss2 : public VolleyBoss {
public:
    std::unique_ptr<engine::Component> Clone() const override;
};
