#pragma once
#include <cstdint>

// One map quest.
class QuestInfoData {
public:
    bool isClear = false;
    float timeCount = 0;
    int32_t rewardCount = 0;
};
