#pragma once
#include <functional>
#include <memory>
#include "engine/core/Application.h"

namespace engine {

// A per-frame step of a facility that installs itself on first use. Application::Reset drops every
// system; the hook notices (its registration's guard dies with the dropped step) and, on the next
// Ensure, runs the facility's reset before registering again, so no stale state crosses a reset.
class FrameHook {
public:
    FrameHook(Application::Phase _phase, std::function<void()> _step, std::function<void()> _onReset = {});
    // Registers the step unless it is registered already.
    void Ensure();
    bool installed() const { return mAlive && *mAlive; }

private:
    Application::Phase mPhase;
    std::function<void()> mStep;
    std::function<void()> mOnReset;
    std::shared_ptr<bool> mAlive;
    bool mEverInstalled = false;
};

} // namespace engine
