#pragma once
#include "engine/bignum/BigInt.h"

// Stats of one monster kind for the current wave; made at run time, never loaded.
struct WaveMonsterStatus {
    double hp = 0;
    double dmg = 0;
    float scale = 0;
    int bagicCoin = 0;
    engine::BigInt dropCoin;
};

// One candidate of a weighted pick: the kind and its weight.
struct waveMonster {
    int idx = 0;
    float selectPercent = 0;
};
