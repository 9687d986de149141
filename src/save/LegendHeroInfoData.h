/*
 * Carries one legend hero's state, which the save code stores field by field.
 */
#pragma once
#include <cstdint>

// One legend hero.
class LegendHeroInfoData {
public:
    bool isBuy = false;
    bool isAuto = false;
    bool isUse = false;
    int32_t level = 0;
    float attackCoolTime = 0;
    float timeCount = 0;
    float reCoolTimeCount = 0;
};
