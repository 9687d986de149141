/*
 * Holds one era's progress as plain values that the save code stores through a field table.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string>

// The player's progress in one era.
class OrvantaInfoData {
public:
    static constexpr int32_t feverListNum = 5;

    int32_t level = 0;
    int32_t exp = 0;
    int32_t num = 0;
    bool isUpgrade = false;
    // Zero only until a load, which keeps both stage numbers at 1 or more.
    int32_t stageFirstNum = 0;
    int32_t stageLastNum = 0;
    // An index into the era's ally list; loading caps it at the last entry.
    int32_t madeHeightChacrtor = 0;
    int32_t heightStageClear = 0;
    int32_t incomeCoinLevel = 0;
    int32_t incomeDiaLevel = 0;
    int32_t incomeStoneLevel = 0;
    int32_t incomeWorkmanLevel = 0;
    // Decimal text, so it can outgrow 64 bits.
    std::string accDps;
    int32_t accHeightChactorSummon = 0;
    bool orvntaPieceMaking = false;
    int32_t orvntaPieceWaitTime = 0;
    int32_t orvntaPieceHeightNum = 0;
    int32_t orvntaPieceMakeingNum = 0;
    std::array<bool, feverListNum> FeverList{};
    int32_t feverBallCount = 0;
    // Loading draws a random value when the key is missing.
    int32_t feverBallMaxCount = 0;
    int32_t charactorSummonMaxUp = 0;
    int32_t charactorSummonBarracksSummonAbleNum = 0;
    int32_t charactorSummonBarracksMaxUp = 0;
    float charactorSummonSpeedUp = 0;
    float charactorSummonHightLevel1 = 0;
    float charactorSummonHightLevel2 = 0;
    float charactorSummonHightLevel3 = 0;
    float charactorSummonHightLevel4 = 0;
    int64_t goldGetAmountUp = 0;
    float diaGetAmountUpPer = 0;
    float stoneGetAmountUpPer = 0;
};
