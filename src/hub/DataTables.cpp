/*
 * Turns the rows of the game's JSON tables into C++ structs, with one from_json overload for each
 * row type. nlohmann::json picks the overload by argument-dependent lookup when a row is
 * converted, so a vector of rows is filled by one call per array element. Each overload passes its
 * members one at a time to Field, which hands them to the engine's shared reader, so the tables
 * follow the same rules for absent and badly typed values. The overloads share no state and do not
 * call each other, so tables can be read in any order.
 */
#include "hub/DataTables.h"
#include <nlohmann/json.hpp>
#include "engine/assets/DataAsset.h"

namespace {

// A missing field reads as its zero value; a field of the wrong type or out of its range throws, and
// the loader reports the table as malformed.
template <class T> void Field(const nlohmann::json& _j, const char* _name, T& _out) {
    // T is deduced from the row member, so the type declared in the struct decides which JSON
    // values are accepted. Changing a member from int64_t to int32_t needs no edit here, yet it
    // narrows the range: 3000000000 fits the first and throws for the second.
    engine::DataAssets::ReadField(_j, _name, _out);
}

} // namespace

// This has to stay in the global namespace, where CharactorData lives, because argument-dependent
// lookup searches the namespace of the row type. Inside the unnamed namespace above it would no
// longer define the function that the header declares.
void from_json(const nlohmann::json& _j, CharactorData::Attribute& _row) {
    // Values go straight into _row, so if a later field throws, the earlier ones are already
    // written. After an exception the row is half filled and must be dropped.
    Field(_j, "key", _row.key);
    Field(_j, "hp", _row.hp);
    Field(_j, "power", _row.power);
    Field(_j, "reAttackTime", _row.reAttackTime);
    Field(_j, "attackDist", _row.attackDist);
    Field(_j, "splashRadius", _row.splashRadius);
    Field(_j, "criPercent", _row.criPercent);
    Field(_j, "missPercent", _row.missPercent);
    Field(_j, "moveSpeed", _row.moveSpeed);
    Field(_j, "attackSpeed", _row.attackSpeed);
    Field(_j, "defRadius", _row.defRadius);
    Field(_j, "attackAniEndTime", _row.attackAniEndTime);
    Field(_j, "attackDmgWaitTime", _row.attackDmgWaitTime);
}

void from_json(const nlohmann::json& _j, CharactorUpgradeData::Attribute& _row) {
    Field(_j, "key", _row.key);
    Field(_j, "defaultCoinUpgradeNum", _row.defaultCoinUpgradeNum);
    Field(_j, "coinUpgradeNumMul", _row.coinUpgradeNumMul);
    // The text must match the table letter for letter, odd spelling included. A table that wrote
    // coinUpgradeNumDivide would raise no error: this name would count as missing and the member
    // would be 0.
    Field(_j, "coinUpgradeNumDevide", _row.coinUpgradeNumDevide);
    Field(_j, "coinAddUpgradeNum", _row.coinAddUpgradeNum);
    Field(_j, "addUpgradeHp", _row.addUpgradeHp);
    Field(_j, "addUpgradeDamage", _row.addUpgradeDamage);
    Field(_j, "coolTimeReduce", _row.coolTimeReduce);
    Field(_j, "coolTimeMinReduce", _row.coolTimeMinReduce);
    // The ten prices are separate named keys and not an array, so leaving one out does not shift
    // the rest: a row without runeStoneUpgradePrice7 gets 0 there, and price 8 keeps its own
    // value. An eleventh price needs a new member in the struct and a new line here.
    Field(_j, "runeStoneUpgradePrice1", _row.runeStoneUpgradePrice1);
    Field(_j, "runeStoneUpgradePrice2", _row.runeStoneUpgradePrice2);
    Field(_j, "runeStoneUpgradePrice3", _row.runeStoneUpgradePrice3);
    Field(_j, "runeStoneUpgradePrice4", _row.runeStoneUpgradePrice4);
    Field(_j, "runeStoneUpgradePrice5", _row.runeStoneUpgradePrice5);
    Field(_j, "runeStoneUpgradePrice6", _row.runeStoneUpgradePrice6);
    Field(_j, "runeStoneUpgradePrice7", _row.runeStoneUpgradePrice7);
    Field(_j, "runeStoneUpgradePrice8", _row.runeStoneUpgradePrice8);
    Field(_j, "runeStoneUpgradePrice9", _row.runeStoneUpgradePrice9);
    Field(_j, "runeStoneUpgradePrice10", _row.runeStoneUpgradePrice10);
}

void from_json(const nlohmann::json& _j, EnemyCharactorAddData::Attribute& _row) {
    Field(_j, "key", _row.key);
    Field(_j, "name", _row.name);
    Field(_j, "hpMax", _row.hpMax);
    Field(_j, "powerMax", _row.powerMax);
    Field(_j, "speedMax", _row.speedMax);
    Field(_j, "rewardCoin", _row.rewardCoin);
    Field(_j, "rewardDia", _row.rewardDia);
    Field(_j, "rewardStone", _row.rewardStone);
    // The three Max rewards are 64-bit while the plain rewards above are 32-bit, so an amount over
    // 2147483647 loads here but is out of range for rewardCoin.
    Field(_j, "rewardCoinMax", _row.rewardCoinMax);
    Field(_j, "rewardDiaMax", _row.rewardDiaMax);
    Field(_j, "rewardStoneMax", _row.rewardStoneMax);
    Field(_j, "hpMaxLimit", _row.hpMaxLimit);
    Field(_j, "dmgMaxLimit", _row.dmgMaxLimit);
    Field(_j, "summonPercentLv1", _row.summonPercentLv1);
    Field(_j, "summonPercentLv2", _row.summonPercentLv2);
    Field(_j, "summonPercentLv3", _row.summonPercentLv3);
    Field(_j, "summonPercentLv4", _row.summonPercentLv4);
    Field(_j, "summonPercentLv5", _row.summonPercentLv5);
    Field(_j, "summonPercentLv6", _row.summonPercentLv6);
    Field(_j, "summonPercentLv7", _row.summonPercentLv7);
    Field(_j, "summonPercentLv8", _row.summonPercentLv8);
    Field(_j, "summonPercentLv9", _row.summonPercentLv9);
    Field(_j, "summonPercentLv10", _row.summonPercentLv10);
}

void from_json(const nlohmann::json& _j, IncomeData::Attribute& _row) {
    Field(_j, "key", _row.key);
    Field(_j, "name", _row.name);
    Field(_j, "defaultNum", _row.defaultNum);
    Field(_j, "upgradeIncraseAmount", _row.upgradeIncraseAmount);
    Field(_j, "limitUpgradeLv", _row.limitUpgradeLv);
    Field(_j, "coinFirstUpgradeNum", _row.coinFirstUpgradeNum);
    Field(_j, "coinUpgradeNum", _row.coinUpgradeNum);
    Field(_j, "jewelryFirstUpgradeNum", _row.jewelryFirstUpgradeNum);
    Field(_j, "jewelryUpgradeNum", _row.jewelryUpgradeNum);
    Field(_j, "stoneFirstUpgradeNum", _row.stoneFirstUpgradeNum);
    Field(_j, "stoneUpgradeNum", _row.stoneUpgradeNum);
}

// Close to the income row, but with no coin pair and with limitUpgradeTime, a float, in place of
// the integer limitUpgradeLv. A row copied from the income table needs that key renamed, since
// limitUpgradeLv is not asked for here.
void from_json(const nlohmann::json& _j, ItemUpgradeData::Attribute& _row) {
    Field(_j, "key", _row.key);
    Field(_j, "name", _row.name);
    Field(_j, "defaultNum", _row.defaultNum);
    Field(_j, "upgradeIncraseAmount", _row.upgradeIncraseAmount);
    Field(_j, "limitUpgradeTime", _row.limitUpgradeTime);
    Field(_j, "jewelryFirstUpgradeNum", _row.jewelryFirstUpgradeNum);
    Field(_j, "jewelryUpgradeNum", _row.jewelryUpgradeNum);
    Field(_j, "stoneFirstUpgradeNum", _row.stoneFirstUpgradeNum);
    Field(_j, "stoneUpgradeNum", _row.stoneUpgradeNum);
}

void from_json(const nlohmann::json& _j, OrvantaData::Attribute& _row) {
    Field(_j, "key", _row.key);
    Field(_j, "name", _row.name);
    Field(_j, "startLv", _row.startLv);
    Field(_j, "bagicExp", _row.bagicExp);
    Field(_j, "upgradeExp", _row.upgradeExp);
    Field(_j, "upgradeCoin", _row.upgradeCoin);
    Field(_j, "upgradeDia", _row.upgradeDia);
    Field(_j, "upgradeStone", _row.upgradeStone);
    Field(_j, "allyDmgUp", _row.allyDmgUp);
    Field(_j, "enemyHpUp", _row.enemyHpUp);
    Field(_j, "enemyDmgUp", _row.enemyDmgUp);
    Field(_j, "enemyBossHpUp", _row.enemyBossHpUp);
    Field(_j, "enemyBossDmgUp", _row.enemyBossDmgUp);
    Field(_j, "stageEnemyLv1", _row.stageEnemyLv1);
    Field(_j, "stageEnemyLv2", _row.stageEnemyLv2);
    Field(_j, "stageEnemyLv3", _row.stageEnemyLv3);
    Field(_j, "stageEnemyLv4", _row.stageEnemyLv4);
    Field(_j, "stageEnemyLv5", _row.stageEnemyLv5);
    Field(_j, "stageEnemyLv6", _row.stageEnemyLv6);
    Field(_j, "stageEnemyLv7", _row.stageEnemyLv7);
    Field(_j, "stageEnemyLv8", _row.stageEnemyLv8);
    Field(_j, "stageEnemyLv9", _row.stageEnemyLv9);
    Field(_j, "stageEnemyLv10", _row.stageEnemyLv10);
}

void from_json(const nlohmann::json& _j, OrvantaUpgradeData::Attribute& _row) {
    Field(_j, "key", _row.key);
    Field(_j, "name", _row.name);
    Field(_j, "startLv", _row.startLv);
    Field(_j, "maxLv", _row.maxLv);
    Field(_j, "defaultNum", _row.defaultNum);
    Field(_j, "upgradeIncraseAmount", _row.upgradeIncraseAmount);
    Field(_j, "jewelryFirstUpgradeNum", _row.jewelryFirstUpgradeNum);
    Field(_j, "jewelryUpgradeNum", _row.jewelryUpgradeNum);
    Field(_j, "jewelryAddUpgradeNum", _row.jewelryAddUpgradeNum);
    Field(_j, "stoneFirstUpgradeNum", _row.stoneFirstUpgradeNum);
    Field(_j, "stoneUpgradeNum", _row.stoneUpgradeNum);
    Field(_j, "stoneAddUpgradeNum", _row.stoneAddUpgradeNum);
}

void from_json(const nlohmann::json& _j, OrvanltaPiece::Attribute& _row) {
    Field(_j, "key", _row.key);
    Field(_j, "bagicStone", _row.bagicStone);
    Field(_j, "waitTime", _row.waitTime);
    Field(_j, "consumeDia", _row.consumeDia);
}

// Loads -1 like any other number. An absent field becomes 0, so a reward that is not given must be
// written as -1 in the table and cannot simply be left out.
void from_json(const nlohmann::json& _j, QuestRewardInfo::Attribute& _row) {
    Field(_j, "key", _row.key);
    Field(_j, "orvantaNum", _row.orvantaNum);
    Field(_j, "pieceNum", _row.pieceNum);
    Field(_j, "heroNum", _row.heroNum);
    Field(_j, "incomeOpen", _row.incomeOpen);
    Field(_j, "coinAmount", _row.coinAmount);
    Field(_j, "barrackInc", _row.barrackInc);
    Field(_j, "soldiersHaveInc", _row.soldiersHaveInc);
    Field(_j, "stone1hour", _row.stone1hour);
    Field(_j, "dia30minute", _row.dia30minute);
}

// One call sees one row, so a rule that spans rows, such as a total over percent, has to be kept
// in the table itself.
void from_json(const nlohmann::json& _j, RelicGetPercent::Attribute& _row) {
    Field(_j, "key", _row.key);
    Field(_j, "name", _row.name);
    Field(_j, "percent", _row.percent);
}

void from_json(const nlohmann::json& _j, SlotItemData::Attribute& _row) {
    Field(_j, "key", _row.key);
    Field(_j, "name", _row.name);
    Field(_j, "bagicDia", _row.bagicDia);
    Field(_j, "upgradeDia", _row.upgradeDia);
}

void from_json(const nlohmann::json& _j, CombineCharactorData::Attribute& _row) {
    Field(_j, "key", _row.key);
    Field(_j, "charactorNum", _row.charactorNum);
    Field(_j, "charactorConsumNum", _row.charactorConsumNum);
    Field(_j, "diaConsumNum", _row.diaConsumNum);
    Field(_j, "stoneConsumNum", _row.stoneConsumNum);
    Field(_j, "incrementValue", _row.incrementValue);
}

void from_json(const nlohmann::json& _j, CouponData::Attribute& _row) {
    Field(_j, "key", _row.key);
    Field(_j, "couponName", _row.couponName);
    Field(_j, "rewardCoin", _row.rewardCoin);
    Field(_j, "rewardDia", _row.rewardDia);
    Field(_j, "rewardStone", _row.rewardStone);
}
