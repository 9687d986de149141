#pragma once

// A small scene of the platform layer's own: widgets, a text in each of the seven scripts, a
// tween, a clip and a sound. Registered as "EngineDemo" (start it with --scene EngineDemo).
void RegisterEngineDemoScene();
