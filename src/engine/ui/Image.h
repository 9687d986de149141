#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or a plain colour without one) stretched over the rect. Filled images show the part given by
// fillAmount: Horizontal from the left (origin 0) or right (1), Vertical from the bottom (0) or top (1),
// Radial360 as a pie starting at the bottom (0), right (1), top (2) or left (3).
class Image : public Cloneable<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    using FillMethod = ui::FillMethod;

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return mFillAmount; }
    // Clamped to 0..1; a value that is not a number is an error line and 0.
    void SetFillAmount(float _amount);
    // Sizes the rect to the sprite's pixels (100 pixels per unit equals one canvas unit per pixel).
    void SetNativeSize();

    void EmitDraw(const UiDrawContext& _ctx, std::vector<DrawItem>& _out) override;
    bool DrawsNothing(long _pass) const override { return EffectiveColor(_pass).a <= 0; }

private:
    float mFillAmount = 1;
};

} // namespace engine
