#pragma once
#include <functional>
#include <string>

namespace engine {

// The frame loop. Frame order:
//  1 scene activation, Awake/OnEnable of new objects, Start
//  2 input            3 Update           4 delayed calls, then routines
//  5 tweens, clips    6 LateUpdate       7 render           8 deferred destruction
// Presentation facilities hook their work into the phases below.
class Application {
public:
    enum class Phase { Input, Tweens, Animation, Render, EndOfFrame };
    static int AddSystem(Phase _phase, std::function<void()> _step);
    static void RemoveSystem(int _id);

    // Runs one frame with _realDelta real seconds (the headless runner and tests pass 1/60).
    static void RunFrame(float _realDelta = 1.0f / 60.0f);
    static void RunFrames(int _count, float _realDelta = 1.0f / 60.0f);

    // OnApplicationPause(true/false) on every live behaviour.
    static void Pause(bool _paused);
    // Runs OnApplicationQuit on every live behaviour and marks the loop as finished.
    static void Quit();
    static bool isQuitting();

    // Destroys every scene, object, routine, template and registered system: a clean slate for tests.
    static void Reset();
};

} // namespace engine
