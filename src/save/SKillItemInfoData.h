#pragma once
#include <cstdint>

// One battle item, by UseItemKind value.
class SKillItemInfoData {
public:
    int32_t num = 0;
    int32_t upgrade = 0;
    bool currentUsing = false;
};
