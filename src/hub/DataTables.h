/*
 * Declares the in-memory form of the game's design tables: one class per table, holding a vector
 * of Attribute rows, and a from_json declaration for its row type. The overloads sit beside the
 * classes in the global namespace so that nlohmann::json finds them, and json_fwd.hpp is enough
 * because they take the json object by reference. Members start at zero or as empty text, so a
 * default-constructed row has defined values before from_json fills it. Member names match the
 * JSON keys, so renaming one also means editing its line in the matching from_json.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <nlohmann/json_fwd.hpp>

// Each table asset is {"list": [rows]}; a row is found by its position in list, never by key.

// Stats of one unit kind.
class CharactorData {
public:
    struct Attribute {
        // Not what a row is looked up by: with keys 5, 7 and 9 in a list, the row with key 7 is
        // still list[1].
        int32_t key = 0;
        int64_t hp = 0;
        int64_t power = 0;
        float reAttackTime = 0;
        float attackDist = 0;
        float splashRadius = 0;
        float criPercent = 0;
        float missPercent = 0;
        float moveSpeed = 0;
        float attackSpeed = 0;
        float defRadius = 0;
        float attackAniEndTime = 0;
        float attackDmgWaitTime = 0;
    };
    std::vector<Attribute> list;
};
void from_json(const nlohmann::json& _j, CharactorData::Attribute& _row);

// Upgrade rules of one ally soldier kind of one era.
class CharactorUpgradeData {
public:
    struct Attribute {
        int32_t key = 0;
        int64_t defaultCoinUpgradeNum = 0;
        int64_t coinUpgradeNumMul = 0;
        // Starts at 0 and stays 0 when the table omits it, so code that divides by this value has
        // to rule out 0 first: integer division by zero is undefined.
        int64_t coinUpgradeNumDevide = 0;
        int64_t coinAddUpgradeNum = 0;
        int32_t addUpgradeHp = 0;
        int32_t addUpgradeDamage = 0;
        float coolTimeReduce = 0;
        float coolTimeMinReduce = 0;
        // The number is part of the member name, so picking a price by level takes a switch or a
        // chain of tests and not an index.
        int64_t runeStoneUpgradePrice1 = 0;
        int64_t runeStoneUpgradePrice2 = 0;
        int64_t runeStoneUpgradePrice3 = 0;
        int64_t runeStoneUpgradePrice4 = 0;
        int64_t runeStoneUpgradePrice5 = 0;
        int64_t runeStoneUpgradePrice6 = 0;
        int64_t runeStoneUpgradePrice7 = 0;
        int64_t runeStoneUpgradePrice8 = 0;
        int64_t runeStoneUpgradePrice9 = 0;
        int64_t runeStoneUpgradePrice10 = 0;
    };
    std::vector<Attribute> list;
};
void from_json(const nlohmann::json& _j, CharactorUpgradeData::Attribute& _row);

// Extras of one monster or special monster kind.
class EnemyCharactorAddData {
public:
    struct Attribute {
        int32_t key = 0;
        std::string name;
        int32_t hpMax = 0;
        int32_t powerMax = 0;
        float speedMax = 0;
        // The plain rewards are 32-bit and their Max partners 64-bit. Arithmetic that joins the
        // two belongs in int64_t, since a 32-bit product overflows past 2147483647.
        int32_t rewardCoin = 0;
        int32_t rewardDia = 0;
        int32_t rewardStone = 0;
        int64_t rewardCoinMax = 0;
        int64_t rewardDiaMax = 0;
        int64_t rewardStoneMax = 0;
        int64_t hpMaxLimit = 0;
        int64_t dmgMaxLimit = 0;
        float summonPercentLv1 = 0;
        float summonPercentLv2 = 0;
        float summonPercentLv3 = 0;
        float summonPercentLv4 = 0;
        float summonPercentLv5 = 0;
        float summonPercentLv6 = 0;
        float summonPercentLv7 = 0;
        float summonPercentLv8 = 0;
        float summonPercentLv9 = 0;
        float summonPercentLv10 = 0;
    };
    std::vector<Attribute> list;
};
void from_json(const nlohmann::json& _j, EnemyCharactorAddData::Attribute& _row);

// Idle income of one era: rows coin, dia, stone, workers.
class IncomeData {
public:
    // Position carries the meaning: list[0] is coin, list[1] dia, list[2] stone and list[3]
    // workers, so reordering the rows swaps incomes without any error.
    struct Attribute {
        int32_t key = 0;
        std::string name;
        float defaultNum = 0;
        float upgradeIncraseAmount = 0;
        int32_t limitUpgradeLv = 0;
        int32_t coinFirstUpgradeNum = 0;
        // A float holds every whole number exactly only up to 16777216; 16777217 becomes 16777216.
        // Large amounts calculated from it can lose their last digits unless the sum is done in a
        // wider type.
        float coinUpgradeNum = 0;
        int32_t jewelryFirstUpgradeNum = 0;
        float jewelryUpgradeNum = 0;
        int32_t stoneFirstUpgradeNum = 0;
        float stoneUpgradeNum = 0;
    };
    std::vector<Attribute> list;
};
void from_json(const nlohmann::json& _j, IncomeData::Attribute& _row);

// One global upgrade.
class ItemUpgradeData {
public:
    struct Attribute {
        int32_t key = 0;
        std::string name;
        float defaultNum = 0;
        float upgradeIncraseAmount = 0;
        float limitUpgradeTime = 0;
        int32_t jewelryFirstUpgradeNum = 0;
        float jewelryUpgradeNum = 0;
        int32_t stoneFirstUpgradeNum = 0;
        float stoneUpgradeNum = 0;
    };
    std::vector<Attribute> list;
};
void from_json(const nlohmann::json& _j, ItemUpgradeData::Attribute& _row);

// One era.
class OrvantaData {
public:
    struct Attribute {
        int32_t key = 0;
        std::string name;
        int32_t startLv = 0;
        int32_t bagicExp = 0;
        float upgradeExp = 0;
        float upgradeCoin = 0;
        float upgradeDia = 0;
        float upgradeStone = 0;
        float allyDmgUp = 0;
        float enemyHpUp = 0;
        float enemyDmgUp = 0;
        float enemyBossHpUp = 0;
        float enemyBossDmgUp = 0;
        // Ten whole numbers under separate names. The first is stageEnemyLv1, so a counter that
        // starts at 0 has to add 1 to reach the right name.
        int32_t stageEnemyLv1 = 0;
        int32_t stageEnemyLv2 = 0;
        int32_t stageEnemyLv3 = 0;
        int32_t stageEnemyLv4 = 0;
        int32_t stageEnemyLv5 = 0;
        int32_t stageEnemyLv6 = 0;
        int32_t stageEnemyLv7 = 0;
        int32_t stageEnemyLv8 = 0;
        int32_t stageEnemyLv9 = 0;
        int32_t stageEnemyLv10 = 0;
    };
    std::vector<Attribute> list;
};
void from_json(const nlohmann::json& _j, OrvantaData::Attribute& _row);

// One content of the era store of the current era.
class OrvantaUpgradeData {
public:
    struct Attribute {
        int32_t key = 0;
        std::string name;
        int32_t startLv = 0;
        int32_t maxLv = 0;
        float defaultNum = 0;
        float upgradeIncraseAmount = 0;
        int32_t jewelryFirstUpgradeNum = 0;
        float jewelryUpgradeNum = 0;
        // Third value of the jewelry group, which the global upgrades in ItemUpgradeData do not
        // have; stoneAddUpgradeNum is its counterpart for stone.
        float jewelryAddUpgradeNum = 0;
        int32_t stoneFirstUpgradeNum = 0;
        float stoneUpgradeNum = 0;
        float stoneAddUpgradeNum = 0;
    };
    std::vector<Attribute> list;
};
void from_json(const nlohmann::json& _j, OrvantaUpgradeData::Attribute& _row);

// One era piece of the current era.
class OrvanltaPiece {
public:
    struct Attribute {
        int32_t key = 0;
        int32_t bagicStone = 0;
        int32_t waitTime = 0;
        int32_t consumeDia = 0;
    };
    std::vector<Attribute> list;
};
void from_json(const nlohmann::json& _j, OrvanltaPiece::Attribute& _row);

// Rewards of one map quest; -1 means not given.
class QuestRewardInfo {
public:
    struct Attribute {
        int32_t key = 0;
        // Starts at 0, not at the -1 that marks a reward as not given, so a row built in code has
        // to set -1 itself for each reward it leaves out.
        int32_t orvantaNum = 0;
        int32_t pieceNum = 0;
        int32_t heroNum = 0;
        int32_t incomeOpen = 0;
        int32_t coinAmount = 0;
        int32_t barrackInc = 0;
        int32_t soldiersHaveInc = 0;
        int32_t stone1hour = 0;
        int32_t dia30minute = 0;
    };
    std::vector<Attribute> list;
};
void from_json(const nlohmann::json& _j, QuestRewardInfo::Attribute& _row);

// One relic of the relic draw.
class RelicGetPercent {
public:
    struct Attribute {
        int32_t key = 0;
        std::string name;
        float percent = 0;
    };
    std::vector<Attribute> list;
};
void from_json(const nlohmann::json& _j, RelicGetPercent::Attribute& _row);

// Price of upgrading one skill item.
class SlotItemData {
public:
    struct Attribute {
        int32_t key = 0;
        std::string name;
        int32_t bagicDia = 0;
        // bagicDia is a whole number and this is a float, so combining them yields a float, and
        // turning that into a whole price needs a deliberate choice of rounding.
        float upgradeDia = 0;
    };
    std::vector<Attribute> list;
};
void from_json(const nlohmann::json& _j, SlotItemData::Attribute& _row);

// Making a special soldier kind of the current era.
class CombineCharactorData {
public:
    struct Attribute {
        int32_t key = 0;
        int32_t charactorNum = 0;
        int32_t charactorConsumNum = 0;
        int32_t diaConsumNum = 0;
        int32_t stoneConsumNum = 0;
        int32_t incrementValue = 0;
    };
    std::vector<Attribute> list;
};
void from_json(const nlohmann::json& _j, CombineCharactorData::Attribute& _row);

// One coupon.
class CouponData {
public:
    struct Attribute {
        int32_t key = 0;
        std::string couponName;
        // Coupon rewards are 64-bit, while the coinAmount of a quest is 32-bit, so an amount that
        // is valid here may be out of range there.
        int64_t rewardCoin = 0;
        int64_t rewardDia = 0;
        int64_t rewardStone = 0;
    };
    std::vector<Attribute> list;
};
void from_json(const nlohmann::json& _j, CouponData::Attribute& _row);
