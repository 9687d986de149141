#include "shell/LoadingManager.h"

LoadingManager::~LoadingManager() = default;

void LoadingManager::Init() { ++mInitCount; }
