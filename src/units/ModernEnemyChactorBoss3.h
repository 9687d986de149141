#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "engine/core/GameObject.h"
#include "units/StandingUnit.h"

enum class CruAttackWeaponType { gun = 0, missile = 1, laser = 2 };

// One part of the last boss, filled by its template.
struct ModernBossStatus {
    engine::Ref<engine::AnimationClipPlayer> clipCtrl;
    engine::Ref<engine::AnimationClipPlayer> clip;
    CruAttackWeaponType selectWeapon = CruAttackWeaponType::gun;
    engine::RoutineHandle colAttack;
};

// The Modern era's last boss: a fortress of parts. It waits, opens its doors, each part arms a gun, missiles
// or a laser and fires for 2 to 3 s while one batch of monsters is summoned, then disarms, closes and waits
// again. With its doors closed it takes 30 % of each hit.
class ModernEnemyChactorBoss3 : public StandingUnit {
public:
    enum class CruAttackAniStatus {
        doorOpen = 0,
        weaponIn = 1,
        weaponIdle = 2,
        weaponattacking = 3,
        weaponOut = 4,
        doorClose = 5
    };

    ModernEnemyChactorBoss3();
    ModernEnemyChactorBoss3(const ModernEnemyChactorBoss3& _other);
    std::unique_ptr<engine::Component> Clone() const override;

    std::vector<ModernBossStatus> bossStatus;
    // Part i fires from muzzles 2i and 2i + 1.
    std::vector<engine::Ref<engine::GameObject>> shootingList;
    bool mIsDeffence = true;
    int32_t attackTime = 0;
    CruAttackAniStatus mCruAttackAniStatus = CruAttackAniStatus::doorOpen;
    int64_t mDmgMaxLimit = 0;

    void InitValue(Orvanta _orvanta) override;
    engine::Routine Idle() override;
    engine::Routine Attack1() override;
    engine::Vector3 GetHitPos() override;
    engine::Routine Dead() override;
    void SetState(CharacterState _newState) override;
    void SetZSort() override;
    bool Damage(Orvanta _orvanta, bool _isHypnosis, int _attackModelNum, double _dmg, bool _viewDmgFont,
                float _missPercent, float _criticalPercent) override;

    void NextAttackAni(int _idx);
    void ChangeAni(const std::string& _name, int _idx, LoopMode _mode);
    [[nodiscard]] static const char* GetAttackAniString(CruAttackWeaponType _type);
    engine::Routine BossAttack(int _idx);
    void BossAttackType_2And3(int _idx, float _speed, BulletName _bulletName, CruAttackWeaponType _type);
    // Ends the fire phase: every weapon finishes its current loop and stops.
    void NextAttackAnimation();
    // The wave damage of a missile or laser pair, held within 32 bits.
    [[nodiscard]] double CrossDamage(CruAttackWeaponType _type) const;

    // Projectile templates of the crossing weapons.
    BulletName missileBullet = BulletName::NULL_;
    BulletName laserBullet = BulletName::NULL_;

protected:
    void WaveEnded(int _hits, double _hpLost) override { LogBossWave(_hits, _hpLost); }

private:
    void RegisterOwnCalls();
    // Part 0's sequence ended: the next step of the attack cycle.
    void OnPartStopped();
};
