#pragma once
#include <memory>
#include <string>
#include "engine/time/Routine.h"

namespace engine {

// Runs every timed routine. Behaviours reach it through StartRoutine; platform code may start
// routines of its own (no owner), which live until they end, are stopped, or Application::Reset.
class RoutineScheduler {
public:
    // Runs the body at once up to its first wait. _ownerToken keeps the owner's death visible.
    static RoutineHandle Start(Routine _routine, Behaviour* _owner, std::shared_ptr<LifeToken> _ownerToken,
                               const std::string& _name = "");
    // An ownerless routine.
    static RoutineHandle Start(Routine _routine, const std::string& _name = "");
    // Destroys the frame at once (or as soon as the body suspends, when it stops itself).
    static void Stop(const std::shared_ptr<RoutineState>& _state);
    static void Stop(const RoutineHandle& _handle) { Stop(_handle.state()); }
    // Every routine of _owner, or only those named _name when it is given.
    static void StopOwned(const Behaviour* _owner, const std::string* _name = nullptr);
    static bool IsRunning(const Behaviour* _owner, const std::string& _name);
    // Resumes the routines whose waits are over, in start order (frame phase 4).
    static void Tick();
    // Stops every routine.
    static void Clear();
    static int RunningCount();
};

} // namespace engine
