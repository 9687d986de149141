#pragma once
#include <array>
#include <cstdint>

// One unit kind of one era: the player's allies, and in the enemy lists the monsters (units read
// only the three range additions of those).
class CharactorInfoData {
public:
    static constexpr int32_t runeStoneNum = 8;

    int32_t num = 0;
    int32_t upgrade = 0;
    int32_t highRuneStoneNum = 0;
    bool isMargeLock = false;
    bool isMade = false;
    // Fixed length, so a slot can never be read past the end even before the loader fills it.
    std::array<bool, runeStoneNum> runeStone{};
    float calAtkRad = 0;
    float calDefRad = 0;
    float calAtkLength = 0;
};
