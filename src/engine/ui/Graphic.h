#pragma once
#include "engine/ui/LayoutRole.h"
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class RectTransform;
class Canvas;

// Where a widget lands on screen in the current layout.
struct UiDrawContext {
    // Corners in screen pixels, y up: bottom-left, bottom-right, top-right, top-left.
    Vector2 corners[4];
    ui::RectF screenRect;
    // Screen pixels per unit of the widget's own rect (its scale included).
    Vector2 pixelScale{1, 1};
    int layer = 1;
    int sortingOrder = 0;
    bool hasClip = false;
    ui::RectF clip;
    long pass = 0;
    // Unit-square point (u right, t up) to screen pixels, y up.
    Vector2 Map(Vector2 _ut) const;
    // Fills the layer, order and clip of a draw item (clip converted to the top-left origin).
    void Stamp(DrawItem& _item) const;
};

// Base of the drawn widgets. Disabled graphics neither draw nor catch touches; raycastTarget false draws
// but lets touches through to what lies below.
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    virtual void EmitDraw(const UiDrawContext& _ctx, std::vector<DrawItem>& _out) = 0;
    // True when EmitDraw in pass _pass would add nothing wherever the widget stands (fully transparent, say).
    virtual bool DrawsNothing(long /*_pass*/) const { return false; }

    // Set by a button each layout pass while this graphic is its target.
    void SetButtonState(Color _tint, SpritePtr _sprite, long _pass) {
        mStateTint = _tint;
        mStateSprite = std::move(_sprite);
        mStatePass = _pass;
    }

protected:
    // In line: every pass asks it of every graphic (blank checks, draws).
    Color EffectiveColor(long _pass) const {
        if (mStatePass != _pass) return color;
        return {color.r * mStateTint.r, color.g * mStateTint.g, color.b * mStateTint.b, color.a * mStateTint.a};
    }
    SpritePtr StateSprite(long _pass) const { return mStatePass == _pass ? mStateSprite : nullptr; }

private:
    friend class Canvas;
    friend struct CanvasLayout;
    Color mStateTint = Color::white();
    SpritePtr mStateSprite;
    long mStatePass = -1;

protected:
    uint8_t ClassifyForLayout() const override { return ui::kRoleGraphic; }
};

} // namespace engine
