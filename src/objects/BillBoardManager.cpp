#include "objects/BillBoardManager.h"

BillBoardManager::~BillBoardManager() = default;
