/*
 * Scrolls content by changing its anchoredPosition, working in screen pixels from the latest
 * layout's rects. Drag and the coasting in LateUpdate both go through MoveContent, which limits
 * the move and reports what was really applied. Each move also shifts the content's stored screen
 * rect, so further moves before the next layout add up. Setting a normalized position forces a
 * layout first and raises no onValueChanged.
 */
#include "engine/ui/ScrollRect.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Offset (screen pixels) that brings one axis of the content back over the viewport.
float AxisOffset(float _cMin, float _cMax, float _vMin, float _vMax, float _pivot) {
    const float cSize = _cMax - _cMin, vSize = _vMax - _vMin;
    if (cSize < vSize) {
        // Content smaller than the view rests where its pivot puts it.
        const float d = vSize - cSize;
        // Pads the content to the view's size. Content 0..60 in a view 0..100 with pivot 0.5
        // becomes -20..80, so the offset is 20 and it rests centred at 20..80.
        _cMin -= d * _pivot;
        _cMax += d * (1 - _pivot);
    }
    if (_cMin > _vMin) return _vMin - _cMin;
    if (_cMax < _vMax) return _vMax - _cMax;
    return 0;
}

float Normalized(float _cMin, float _cSize, float _vMin, float _vSize) {
    // Nothing to scroll on this axis; this also keeps the division below away from zero.
    if (_cSize <= _vSize + 0.001f) return 0;
    return (_vMin - _cMin) / (_cSize - _vSize);
}

} // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

Vector2 ScrollRect::MoveContent(Vector2 _d) {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v || !c->isLaidOut() || !v->isLaidOut()) return {};
    if (!horizontal) _d.x = 0;
    if (!vertical) _d.y = 0;
    // The limit is worked out on a trial copy and added to the delta. Content at its left stop
    // dragged right by 20 gets -20 back, so nothing moves and no event runs.
    ui::RectF moved = c->mScreenRect;
    moved.x += _d.x;
    moved.y += _d.y;
    const ui::RectF view = v->mScreenRect;
    if (movementType != MovementType::Unrestricted) {
        if (horizontal) _d.x += AxisOffset(moved.x, moved.xMax(), view.x, view.xMax(), c->pivot.x);
        if (vertical) _d.y += AxisOffset(moved.y, moved.yMax(), view.y, view.yMax(), c->pivot.y);
    }
    if (_d == Vector2{}) return {};
    // Pixels become anchoredPosition units: at scale 2, 10 pixels are 5 units. A scale of zero
    // moves nothing instead of dividing by it.
    const Vector2 ps = c->mParentPixelScale;
    c->anchoredPosition += Vector2(ps.x > 0 ? _d.x / ps.x : 0, ps.y > 0 ? _d.y / ps.y : 0);
    c->mScreenRect.x += _d.x;
    c->mScreenRect.y += _d.y;
    const ui::RectF cr = c->mScreenRect;
    onValueChanged.Invoke({Normalized(cr.x, cr.w, view.x, view.w), Normalized(cr.y, cr.h, view.y, view.h)});
    return _d;
}

Vector2 ScrollRect::normalizedPosition() {
    RectTransform::ForceUpdateAll();
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v || !c->isLaidOut() || !v->isLaidOut()) return {};
    const ui::RectF cr = c->mScreenRect, vr = v->mScreenRect;
    return {Normalized(cr.x, cr.w, vr.x, vr.w), Normalized(cr.y, cr.h, vr.y, vr.h)};
}

void ScrollRect::SetNormalizedPosition(Vector2 _p) {
    RectTransform::ForceUpdateAll();
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v || !c->isLaidOut() || !v->isLaidOut()) return;
    const ui::RectF cr = c->mScreenRect, vr = v->mScreenRect;
    // Inverse of Normalized: with the view at 0..100 and content 300 wide, 0.25 puts the content's
    // left edge at -50.
    auto target = [](float _n, float _cSize, float _vMin, float _vSize) {
        _n = std::isnan(_n) ? 0.0f : std::clamp(_n, 0.0f, 1.0f);
        return _vMin - _n * std::max(0.0f, _cSize - _vSize);
    };
    Vector2 d{target(_p.x, cr.w, vr.x, vr.w) - cr.x, target(_p.y, cr.h, vr.y, vr.h) - cr.y};
    // Content no larger than the view stays where it is on that axis.
    if (cr.w <= vr.w) d.x = 0;
    if (cr.h <= vr.h) d.y = 0;
    const Vector2 ps = c->mParentPixelScale;
    c->anchoredPosition += Vector2(ps.x > 0 ? d.x / ps.x : 0, ps.y > 0 ? d.y / ps.y : 0);
    c->mScreenRect.x += d.x;
    c->mScreenRect.y += d.y;
}

void ScrollRect::SetHorizontalNormalizedPosition(float _v) {
    Vector2 p = normalizedPosition();
    SetNormalizedPosition({_v, p.y});
}

void ScrollRect::SetVerticalNormalizedPosition(float _v) {
    Vector2 p = normalizedPosition();
    SetNormalizedPosition({p.x, _v});
}

void ScrollRect::BeginDrag() {
    mDragging = true;
    velocity = {};
}

void ScrollRect::Drag(Vector2 _delta) {
    if (!mDragging) return;
    // Speed comes from the applied move, so pushing against an edge builds none up.
    const Vector2 applied = MoveContent(_delta);
    const float dt = Time::unscaledDeltaTime > 0 ? Time::unscaledDeltaTime : Time::fixedStep;
    // Smooths the speed in pixels per second: with dt 0.02, a 10 pixel move is 500, and one fifth
    // of the way there from rest is 100.
    velocity = Vector2::Lerp(velocity, applied / dt, std::min(dt * 10.0f, 1.0f));
}

void ScrollRect::EndDrag() {
    mDragging = false;
    if (!inertia) velocity = {};
}

void ScrollRect::LateUpdate() {
    if (mDragging || velocity == Vector2{}) return;
    const float dt = Time::unscaledDeltaTime;
    if (dt <= 0) return;
    // Raising the rate to dt makes the slowdown independent of frame rate: two half-second steps
    // equal one of a second.
    velocity = velocity * std::pow(decelerationRate, dt);
    // The decay alone would only creep towards zero, so motion under one pixel per second is
    // ended.
    if (velocity.magnitude() < 1) {
        velocity = {};
        return;
    }
    const Vector2 want = velocity * dt;
    const Vector2 got = MoveContent(want);
    // An edge stops the motion on that axis.
    if (std::fabs(got.x - want.x) > 0.01f) velocity.x = 0;
    if (std::fabs(got.y - want.y) > 0.01f) velocity.y = 0;
}

} // namespace engine
