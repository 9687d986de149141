#include "shell/SpriteManager.h"

SpriteManager::~SpriteManager() = default;
