#pragma once
#include <cstdint>

// One battle-item socket.
class SocketSKillItemInfoData {
public:
    // UseItemKind value of the item in the socket, -1 when empty.
    int32_t skillNum = 0;
    bool isUseAble = false;
};
