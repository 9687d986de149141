/*
 * Ties sprite and particle work to the frame phases and draws both through one camera view,
 * sprites first. The registered steps share a guard whose destructor clears sInstalled, so
 * repeated Install calls do nothing while those steps exist.
 */
#include "engine/render/RenderSystems.h"
#include <memory>
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
bool sInstalled = false;

// Rides inside the registered steps: when Application::Reset destroys them, the flag drops and
// the next Install registers again.
struct InstallGuard {
    ~InstallGuard() { sInstalled = false; }
};
} // namespace

bool RenderSystems::installed() { return sInstalled; }

void RenderSystems::DrawWorld() {
    CameraView view = CameraView::Main();
    SpriteRenderer::DrawAll(view);
    ParticleRenderer::DrawAll(view);
}

void RenderSystems::Install() {
    if (sInstalled) return;
    sInstalled = true;
    // Each lambda captures a copy, so the guard outlives this function and is destroyed only with
    // the last step holding it.
    auto guard = std::make_shared<InstallGuard>();
    Application::AddSystem(Application::Phase::Input, [guard] { DrawList::Current().Clear(); });
    Application::AddSystem(Application::Phase::Animation, [guard] { ParticleRenderer::SimulateAll(); });
    Application::AddSystem(Application::Phase::Render, [guard] { DrawWorld(); });
}

} // namespace engine
