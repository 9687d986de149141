// The hub's battle-magic operations.
#include "hub/DataManager.h"
#include "objects/BillBoardManager.h"

// Hands the request to the billboard manager with the draw order EffectOrder gives for the
// position. False means there is no manager or nothing was created.
bool DataManager::CreateMagic(UseItemKind _name, float _startTime, engine::Vector2 _pos, bool _zOrder,
                              bool _isPlayerUse, bool _directUse, float _scale) {
    BillBoardManager* b = billBoardManager.get();
    if (!b) return false;
    return b->CreateMagic(_name, _startTime, _pos, EffectOrder(_pos, _zOrder), _isPlayerUse, _directUse, _scale) !=
           nullptr;
}
