#pragma once
#include "engine/ui/LayoutRole.h"
#include <functional>
#include "engine/core/Behaviour.h"
#include "engine/util/Vector.h"

namespace engine {

struct CanvasLayoutState;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// Root of a tree of widgets. An overlay canvas covers the screen and is scaled from referenceResolution:
// matchWidthOrHeight 0 keeps the reference width, 1 the reference height, values between blend them. A
// world canvas is placed by its Transform in world units (its RectTransform's sizeDelta is its size) and
// drawn through worldToScreen. Widgets draw in hierarchy order: overlay canvases on layer 1 and world canvases
// with the field's sprites on layer 0, both at the canvas's sortingOrder.
// A canvas nested in another one draws as part of it unless overrideSorting gives it its own sortingOrder.
class Canvas : public Cloneable<Canvas, Behaviour> {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    // Scaler settings (the canvas is its own scaler).
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0;
    float constantScaleFactor = 1;

    // Screen pixels per canvas unit of an overlay canvas at the current screen size.
    float scaleFactor() const;
    // Width and height of an overlay canvas in canvas units.
    Vector2 canvasSize() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas();

    // World point to screen pixels (origin bottom-left, y up); false when it cannot be mapped. Defaults to the
    // main camera; world canvases are skipped while it is unset.
    static std::function<bool(Vector3, Vector2&)> worldToScreen;

    ~Canvas() override;

    // Lays out every active canvas whose widgets changed since its last layout (hierarchy, placement, rects,
    // activity, components, settings, the screen, or for a world canvas where it lands on screen) and
    // collects the frame's widgets; an unchanged canvas keeps what its last layout found.
    static void LayoutAll();
    // LayoutAll, then the widgets' draw items into DrawList::Current().
    static void RenderAll();
    // Counts layout passes; widgets remember the pass that placed them.
    static long layoutPass();
    // Canvases walked since the start (each re-layout of one canvas counts once).
    static long canvasWalks();

protected:
    uint8_t ClassifyForLayout() const override { return ui::kRoleCanvas; }

private:
    friend struct CanvasLayoutAccess;
    // What the latest layout of this canvas found, kept with the canvas so a pass finds it without a search; a
    // copied canvas starts without one.
    struct StateSlot {
        CanvasLayoutState* state = nullptr;
        StateSlot() = default;
        StateSlot(const StateSlot&) {}
        StateSlot& operator=(const StateSlot&) { return *this; }
    };
    StateSlot mLayout;
};

// The scaler settings live on the canvas.
using CanvasScaler = Canvas;

} // namespace engine
