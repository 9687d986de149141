#include "engine/core/FrameHook.h"

namespace engine {

namespace {
// Lives inside the registered step; when the application drops the step, the flag goes false.
struct RegistrationGuard {
    std::shared_ptr<bool> alive;
    ~RegistrationGuard() {
        if (alive) *alive = false;
    }
};
} // namespace

FrameHook::FrameHook(Application::Phase _phase, std::function<void()> _step, std::function<void()> _onReset)
    : mPhase(_phase), mStep(std::move(_step)), mOnReset(std::move(_onReset)) {}

void FrameHook::Ensure() {
    if (installed()) return;
    if (mEverInstalled && mOnReset) mOnReset();
    mAlive = std::make_shared<bool>(true);
    // Built in place: a temporary guard would clear the flag as it dies.
    auto guard = std::make_shared<RegistrationGuard>();
    guard->alive = mAlive;
    // The step is copied into the application; the hook itself is a long-lived static.
    FrameHook* self = this;
    Application::AddSystem(mPhase, [guard, self]() {
        if (*guard->alive) self->mStep();
    });
    mEverInstalled = true;
}

} // namespace engine
