/*
 * Defines the destructor where SoundPlay, only forward-declared in the header, is complete.
 */
#include "shell/SoundManager.h"
#include "shell/SoundPlay.h"

SoundManager::~SoundManager() = default;
