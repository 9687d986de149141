/*
 * Gives names to the fixed numbers that the game's modes, items, units and store tabs go by, and
 * offers a helper that turns an era into an array position. The listed enumerators carry explicit
 * numbers, so inserting one leaves the others unchanged. These are scoped enums with int
 * underneath, so turning one into a number takes a cast, and where a value of -1 exists it has to
 * be ruled out before the number serves as an index.
 */
#pragma once

// The game's shared enumerations.

enum class Orvanta { NULL_ = -1, Stone = 0, MiddleAges = 1, Modern = 2 };
enum class GameMode { Null = -1, Bagic = 0, Pvp = 1, Boss = 2, Dps = 3, Test = 4, InCome = 5, Quest = 6 };
enum class StageCurrent { Main = 0, Loading = 1, PlayMain = 2, PlayBattle = 3, PlayBattleTest = 4, PlayIncome = 5 };
enum class ItemKind { Coin = 0, Dia = 1, Stone = 2 };
enum class UseItemKind {
    Potion25 = 0, Potion50 = 1, Potion100 = 2, Sheild = 3, SheildPotion = 4, PowerUp = 5, DeathBall = 6,
    // The values jump from 11 to 100 here, so they cannot be walked by counting up from 0.
    DeathBallFlux = 7, Fire = 8, Ice = 9, Storm = 10, Hypnosis = 11, StoneBoss3Magic = 100, MiddleBoss3Magic = 101
};
enum class HaveItemKind {
    OrvantaPieceStone = 0, OrvantaPieceMiddle = 1, OrvantaPieceModern = 2,
    // Only the ends of this range are named. The ones between are reached by adding to 20, so
    // number 7 is 27, and 3 to 19 have no name.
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

// The store tabs; each value is one tab controller of the store window.
enum class StoreName {
    NULL_ = -1,
    Upgrade = 0,
    RuneStone = 1,
    Hero = 2,
    LegendHero = 3,
    Orvanta = 4,
    LegendItem = 5,
    Item = 6,
    SkillItem = 7,
    Pet = 8,
    InAppHit = 9,
    InApp1 = 10,
    TestCreateUnit = 11,
    TestEnemyCreateUnit = 12,
    IllustratedBook = 13,
    Questitem = 14,
    GiftBox = 15,
    Map = 16,
    InApp2 = 17,
    InApp3 = 18,
    InApp4 = 19,
};

// One more than InApp4, which is 19; NULL_ is not counted. A tab added after InApp4 must raise
// this too, or loops and arrays sized by it will miss the tab.
constexpr int kStoreNameCount = 20;

// Sixteen global upgrades (0 to 15) and ten era-store upgrades (0 to 9): used as row numbers only.
enum class StoreBagicItemContentType : int {};
// With no named values, a row number becomes one of these through a cast, and the compiler still
// keeps the two kinds of row number apart.
enum class StoreOrvantaContentType : int {};
enum class ObjectName {
    // The number in the name is one higher than the value: Ally_1 is 0 and Ally_32 is 31.
    Ally_1 = 0, Ally_2 = 1, Ally_3 = 2, Ally_4 = 3, Ally_5 = 4, Ally_6 = 5, Ally_7 = 6, Ally_8 = 7, Ally_9 = 8,
    Ally_10 = 9, Ally_11 = 10, Ally_12 = 11, Ally_13 = 12, Ally_14 = 13, Ally_15 = 14, Ally_16 = 15, Ally_17 = 16,
    Ally_18 = 17, Ally_19 = 18, Ally_20 = 19, Ally_21 = 20, Ally_22 = 21, Ally_23 = 22, Ally_24 = 23, Ally_25 = 24,
    Ally_26 = 25, Ally_27 = 26, Ally_28 = 27, Ally_29 = 28, Ally_30 = 29, Ally_31 = 30, Ally_32 = 31
};
enum class ObjectEnemyName {
    Enemy_1 = 0, Enemy_2 = 1, Enemy_3 = 2, Enemy_4 = 3, Enemy_5 = 4, Enemy_6 = 5, Enemy_7 = 6, Enemy_8 = 7,
    Enemy_9 = 8, Enemy_10 = 9, Enemy_11 = 10, Enemy_12 = 11, Enemy_13 = 12, Enemy_14 = 13, Enemy_15 = 14,
    Enemy_16 = 15, Enemy_17 = 16, Enemy_18 = 17, Enemy_19 = 18, Enemy_20 = 19, Enemy_21 = 20, Enemy_22 = 21,
    Enemy_23 = 22, Enemy_24 = 23
};
// Twenty special enemies (walls, boxes, gates, towers, bosses, dolls) and six income workers.
enum class ObjectEnemySpecialName : int {};
enum class ObjectAllySpecialName : int {};

// Per-era choices: an era outside 0..2 selects the Stone variant.
inline int OrvantaIndex(Orvanta _o) {
    // NULL_ is -1 and so gives 0, Modern gives 2, and a cast value of 3 gives 0 again. The result
    // always fits a three-element array, but an unset era can no longer be told from Stone.
    int v = static_cast<int>(_o);
    return (v < 0 || v > 2) ? 0 : v;
}
