#pragma once

// Names of the factory's template slots: effects (42), projectiles (50, NULL = none) and unit attachments (20).
// Slots without a dedicated name are reached by their number.
enum class EffectName : int {
    MagentEffect1 = 0, MagentEffect2 = 1, StoneNewDoubleEffect = 2, AttackStone = 3, AttackCritical = 4,
    AttackMiss = 5, MiddleNewDoubleEffect = 6, ModernNewDoubleEffect = 7, AttackMiddle = 29, TabIncome = 30,
    IncomeRewardBox = 35, Count = 42
};
enum class BulletName : int { NULL_ = -1, Count = 50 };
enum class AttachObjectName : int {
    AllyHpGuage = 0, EnemyHpGuage = 1, ShadowCircle = 2, DamageFont = 3, HaveNumUi = 4, TextScript = 5,
    BuffDmgUp = 6, BuffImmortal = 7, HealParticle = 8, BufList = 9, ViewAtkDefDist = 10, RuneWind = 11,
    RuneIce = 12, RuneFire = 13, AttackModern2 = 14, LockMarge = 15, BuffHypnosis = 16, BuffSheildHeal = 17,
    DoubleTap = 18, ItemTap = 19, Count = 20
};
