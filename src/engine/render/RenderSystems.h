#pragma once

namespace engine {

// Hooks the world drawing into the frame loop: the draw list is cleared when a frame begins,
// particles advance with the clips, and sprite and particle renderers add their quads in the
// Render phase. Renderers install it when they are made; Display::Init does too. After
// Application::Reset drops every system, the next Install registers them again.
class RenderSystems {
public:
    static void Install();
    static bool installed();
    // What the Render phase does, callable on its own (tests, tools).
    static void DrawWorld();
};

} // namespace engine
