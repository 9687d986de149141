#include "shell/SoundManager.h"

SoundManager::~SoundManager() = default;
