#pragma once

// The game's shared enumerations.

enum class Orvanta { NULL_ = -1, Stone = 0, MiddleAges = 1, Modern = 2 };
enum class GameMode { Null = -1, Bagic = 0, Pvp = 1, Boss = 2, Dps = 3, Test = 4, InCome = 5, Quest = 6 };
enum class StageCurrent { Main = 0, Loading = 1, PlayMain = 2, PlayBattle = 3, PlayBattleTest = 4, PlayIncome = 5 };
enum class ItemKind { Coin = 0, Dia = 1, Stone = 2 };
enum class UseItemKind {
    Potion25 = 0, Potion50 = 1, Potion100 = 2, Sheild = 3, SheildPotion = 4, PowerUp = 5, DeathBall = 6,
    DeathBallFlux = 7, Fire = 8, Ice = 9, Storm = 10, Hypnosis = 11, StoneBoss3Magic = 100, MiddleBoss3Magic = 101
};
enum class HaveItemKind {
    OrvantaPieceStone = 0, OrvantaPieceMiddle = 1, OrvantaPieceModern = 2,
    LegendItem_0 = 20, LegendItem_19 = 39
};
enum class InAppActiveType {
    SortCharactor = 0, SkillSlot = 1, GameSpeedUp = 2, QuestRewardAuto = 3, DoubleMake = 4, summonDouble = 5,
    HeroDoubleSummon = 6, incomeWorkManUpgrade = 7, WarriorBarrackAdd10 = 8, tripleReward = 9
};
enum class AI_Type { NULL_ = -1, Player = 0, Ally = 1, Enemy = 2 };
enum class CharacterState { Idle = 0, Magent = 1, New = 2, Run = 3, Attack1 = 4, Dead = 5 };
enum class ObjectDir { Left = 0, Right = 1 };
enum class AttackType { NearFieldAttack = 0, LongFieldAttack = 1 };
enum class CurrentAttackKind { Bagic = 0, Critical = 1, Miss = 2 };
enum class DamageFontType { Bagic = 0, Jump = 1, Heal = 2 };
enum class PhoneLanguage { Korea = 0, English = 1, Japanese = 2, Chinese = 3, Russian = 4, Thai = 5, German = 6 };
enum class StoreBuildType { google = 0, onstore = 1, apple = 2 };
enum class PvpRatingType { Bronze = 0, Silver = 1, Gold = 2, Platinum = 3, Diamond = 4, Master = 5, Challenger = 6 };
enum class GuageDir { Left = 0, Right = 1, Top = 2, Bottom = 3 };
enum class ObjectIdentityType { Null = -1, Charactor = 0, Monster = 1 };
enum class AttackAttribute { Defaut = 0, Direct = 1, Pass = 2, MagicCirlce = 3, Tower = 4 };
enum class SoundName {
    Win = 0, Lose = 1, Lvup = 2, LvupUpgrade = 3, GetItem1 = 4, BtnSound1 = 5, MargeSucces = 6, NewCharactor = 7,
    BoomSound = 8, Sheild = 9, Potion = 10, PowerUp = 11, Ice = 12, Thunder = 13, Hypnosis = 14
};
enum class ObjectAllyHeroName { Hero1 = 0, Hero2 = 1, Hero3 = 2, Hero4 = 3, Hero5 = 4, Hero6 = 5 };

// Per-era choices: an era outside 0..2 selects the Stone variant.
inline int OrvantaIndex(Orvanta _o) {
    int v = static_cast<int>(_o);
    return (v < 0 || v > 2) ? 0 : v;
}
