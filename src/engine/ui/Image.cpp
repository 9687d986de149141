/*
 * Adds at most one draw item for an image: the whole rect, a cut quad or a pie-shaped fan.
 * EmitDraw settles colour and fill shape first, then writes positions flipped to a top-left
 * origin. Fill points lie in the unit square, so the same point gives both the screen position and
 * the texture coordinate.
 */
#include "engine/ui/Image.h"
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/render/Fonts.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
Vector2 TopLeft(Vector2 _p) { return {_p.x, static_cast<float>(Screen::height) - _p.y}; }
} // namespace

void Image::SetFillAmount(float _amount) {
    // Tested before the clamp because both comparisons there are false for NaN, which would then
    // be stored.
    if (std::isnan(_amount)) {
        Log::Error("[Error] Image '" + (gameObject() ? gameObject()->name : std::string()) +
                   "': fill amount is not a number; using 0");
        mFillAmount = 0;
        return;
    }
    mFillAmount = _amount < 0 ? 0 : _amount > 1 ? 1 : _amount;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) {
        Log::Warning("Image::SetNativeSize on '" + (gameObject() ? gameObject()->name : std::string()) +
                     "' without a sprite or a RectTransform; size unchanged");
        return;
    }
    // A sprite 200 pixels wide at 50 pixels per unit becomes 400 canvas units wide.
    const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f;
    rt->sizeDelta = {sprite->width * 100.0f / ppu, sprite->height * 100.0f / ppu};
}

void Image::EmitDraw(const UiDrawContext& _ctx, std::vector<DrawItem>& _out) {
    const Color c = EffectiveColor(_ctx.pass);
    if (c.a <= 0) return;
    const bool filled = type == Type::Filled;
    const ui::FillShape shape =
        filled ? ui::ComputeFill(fillMethod, fillOrigin, mFillAmount, fillClockwise) : ui::FillShape{};
    // Leaves before an item is added, so an empty fill puts no blank quad in the list.
    if (filled && shape.empty) return;
    // filled where it stays in the list: the item is big
    DrawItem& item = _out.emplace_back();
    item.kind = DrawItem::Kind::Quad;
    item.color = c;
    SpritePtr swapped = StateSprite(_ctx.pass);
    item.sprite = swapped ? swapped : sprite;
    _ctx.Stamp(item);
    // DrawItem corners: top-left, top-right, bottom-right, bottom-left.
    item.corners[0] = TopLeft(_ctx.corners[3]);
    item.corners[1] = TopLeft(_ctx.corners[2]);
    item.corners[2] = TopLeft(_ctx.corners[1]);
    item.corners[3] = TopLeft(_ctx.corners[0]);
    if (filled) {
        // Fill points have y up while v runs down from the sprite's top, hence the flip.
        auto uv = [](Vector2 _ut) { return Vector2{_ut.x, 1 - _ut.y}; };
        if (shape.fan) {
            DrawItem::FanPart& fan = item.MakeFan();
            for (Vector2 p : shape.points) {
                fan.points.push_back(TopLeft(_ctx.Map(p)));
                fan.uv.push_back(uv(p));
            }
        } else {
            // points: bottom-left, bottom-right, top-right, top-left
            static const int kOrder[4] = {3, 2, 1, 0};
            // A half fill from the left puts corners 1 and 2 at x 0.5 with u 0.5, so the sprite is
            // cut, not squeezed.
            for (int i = 0; i < 4; ++i) {
                const Vector2 p = shape.points[kOrder[i]];
                item.corners[i] = TopLeft(_ctx.Map(p));
                item.uv[i] = uv(p);
            }
        }
    }
}

} // namespace engine
