#pragma once

// Registers the game's scenes ("MainState" first of all) with the scene manager.
void RegisterGameScenes();
