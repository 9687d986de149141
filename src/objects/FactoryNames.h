/*
 * Gives fixed numbers to template slots. The values serve as indices into BillBoardManager's
 * effectList, bulletList and etcList, so a changed number selects a different template, and the
 * order of those lists has to match.
 */
#pragma once

// Names of the factory's template slots: effects (42), projectiles (50, NULL = none) and unit attachments (20).
// Slots without a dedicated name are reached by their number.
enum class EffectName : int {
    MagentEffect1 = 0,
    MagentEffect2 = 1,
    StoneNewDoubleEffect = 2,
    AttackStone = 3,
    AttackCritical = 4,
    AttackMiss = 5,
    MiddleNewDoubleEffect = 6,
    ModernNewDoubleEffect = 7,
    AttackMiddle = 29,
    TabIncome = 30,
    IncomeRewardBox = 35,
    // Set by hand and not derived from the last entry, so it must be raised when slots are added.
    // The names are not in numeric order, and 8 to 10 and 36 to 41 have none.
    Count = 42,
    // battle magic
    HealEffectDown = 11,
    HealEffectUp = 12,
    SheildEffectDown = 13,
    SheildEffectUp = 14,
    PowerUpEffectDown = 15,
    PowerUpEffectUp = 16,
    DeathBallEffect = 17,
    BoomEffect = 18,
    AirplaneBomber = 19,
    MissilepEffectUp = 20,
    MissilepEffectDown = 21,
    MissileEffectBoomEffect = 22,
    FireEffectDown = 23,
    FireEffectUp = 24,
    IceEffectDown = 25,
    IceEffectUp = 26,
    ThunderEffectDown = 27,
    ThunderEffectUp = 28,
    HypnosisEffectDown = 31,
    HypnosisEffectUp = 32,
    StoneBoss3MagicEffect = 33,
    MiddleBoss3MagicHand = 34
};
enum class BulletName : int { NULL_ = -1, Count = 50 };
enum class AttachObjectName : int {
    AllyHpGuage = 0, EnemyHpGuage = 1, ShadowCircle = 2, DamageFont = 3, HaveNumUi = 4, TextScript = 5,
    BuffDmgUp = 6, BuffImmortal = 7, HealParticle = 8, BufList = 9, ViewAtkDefDist = 10, RuneWind = 11,
    RuneIce = 12, RuneFire = 13, AttackModern2 = 14, LockMarge = 15, BuffHypnosis = 16, BuffSheildHeal = 17,
    DoubleTap = 18, ItemTap = 19, Count = 20
};
