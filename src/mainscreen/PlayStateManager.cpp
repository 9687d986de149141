#include "mainscreen/PlayStateManager.h"

PlayStateManager::~PlayStateManager() = default;

void PlayStateManager::ClearPicking() {}

void PlayStateManager::SetBmgsound() {}
