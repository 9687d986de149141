#include "tutorial/TapSight.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tutorial/TutorialTap.h"

namespace {

bool IsUnder(engine::GameObject* _o, engine::GameObject* _root) {
    for (engine::Transform* t = _o ? _o->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == _root) return true;
    return false;
}

engine::Vector2 Centre(const engine::RectTransform* _rt) { return _rt->screenRect().center(); }

} // namespace

TapSight::TapSight() = default;
TapSight::~TapSight() = default;

int TapSight::DrawOrder(engine::GameObject* _o) {
    for (engine::Transform* t = _o ? _o->transform() : nullptr; t; t = t->parent()) {
        auto* c = t->gameObject()->GetComponent<engine::Canvas>();
        if (c && (c->overrideSorting || !t->parent())) return c->sortingOrder;
    }
    return -1;
}

bool TapSight::Covered(engine::Vector2 _screen, engine::GameObject* _scope, bool _windowsOnly) {
    engine::GameObject* top = engine::EventSystem::RaycastTop(_screen);
    if (!top || IsUnder(top, _scope)) return false;
    const int order = DrawOrder(top);
    // a hint stands beside its target, over whatever is there: the store and the windows cover it even where
    // the target's own canvas draws above them (the bottom bar above the store)
    if (_windowsOnly) return order >= kWindowOrder;
    return !_scope || order >= DrawOrder(_scope);
}

void TapSight::LeaveOnPress(engine::Button* _button) {
    if (!_button) return;
    engine::Ref<TapSight> self(this);
    _button->onClick.AddListener([self] {
        if (!self) return;
        if (auto* marker = self->gameObject()->GetComponent<TutorialTap>()) {
            marker->SetHeld(false);
            marker->SetActiveObject(false);
        }
    });
}

void TapSight::OnEnable() {
    mScrollPending = follow;
    // judged before the first frame it draws
    Refresh();
}

void TapSight::LateUpdate() { Refresh(); }

void TapSight::SetSeen(bool _seen) {
    if (_seen == mSeen) return;
    mSeen = _seen;
    for (const auto& part : parts)
        if (part) part->SetActive(_seen);
}

void TapSight::Refresh() {
    engine::GameObject* window = scope.get();
    if (window && !window->activeInHierarchy()) {
        SetSeen(false);
        return;
    }
    engine::RectTransform* aim = target.get();
    if (aim && (!aim->gameObject()->activeInHierarchy() || !aim->isLaidOut())) {
        SetSeen(false);
        return;
    }
    if (mScrollPending && aim) ScrollIntoView();
    // the hint moves with the marker: judged again once laid out at the new place
    if (follow && aim && Place()) mHintKnown = false;
    auto* own = gameObject()->GetComponent<engine::RectTransform>();
    if (!own || !own->isLaidOut()) return;
    const engine::Vector2 point = aim ? Centre(aim) : Centre(own);
    bool covered = Covered(point, window, false);
    // the hint stands beside the target: only a window over it hides the marker. A hidden hint keeps the place
    // it was last laid out at, so it is judged there (else it would flicker in and out).
    for (const auto& part : parts) {
        if (covered || !part || part->name != "Hint") continue;
        auto* rt = part->GetComponent<engine::RectTransform>();
        if (!rt) continue;
        if (rt->isLaidOut()) {
            mHintRect = rt->screenRect();
            mHintKnown = true;
        }
        // its middle and the middles of its four quarters
        const engine::Vector2 c = mHintRect.center(), q{mHintRect.w / 4, mHintRect.h / 4};
        for (engine::Vector2 p : {c, c + q, c - q, c + engine::Vector2(q.x, -q.y), c + engine::Vector2(-q.x, q.y)})
            if (mHintKnown && !covered) covered = Covered(p, window, true);
    }
    SetSeen(!covered);
}

bool TapSight::Place() {
    auto* own = gameObject()->GetComponent<engine::RectTransform>();
    engine::RectTransform* aim = target.get();
    if (!own || !aim || !own->isLaidOut()) return false;
    const engine::Vector2 delta = Centre(aim) - Centre(own);
    const engine::Vector2 scale = own->parentPixelScale();
    if (scale.x <= 0 || scale.y <= 0 || (std::abs(delta.x) < 0.5f && std::abs(delta.y) < 0.5f)) return false;
    own->anchoredPosition = own->anchoredPosition + engine::Vector2(delta.x / scale.x, delta.y / scale.y);
    return true;
}

void TapSight::ScrollIntoView() {
    engine::RectTransform* aim = target.get();
    engine::ScrollRect* scroll = nullptr;
    for (engine::Transform* t = aim ? aim->transform()->parent() : nullptr; t && !scroll; t = t->parent())
        scroll = t->gameObject()->GetComponent<engine::ScrollRect>();
    if (!scroll) {
        mScrollPending = false;
        return;
    }
    engine::RectTransform* content = scroll->content.get();
    engine::RectTransform* view = scroll->viewRect();
    if (!content || !view || !content->isLaidOut() || !view->isLaidOut()) return;
    const engine::ui::RectF c = content->screenRect(), v = view->screenRect(), r = aim->screenRect();
    const float travel = c.h - v.h;
    mScrollPending = false;
    if (travel <= 0) return;
    // the row's top this far below the content's top, centred in the view where the list allows
    const float below = c.yMax() - r.yMax();
    const float offset = std::clamp(below - (v.h - r.h) / 2, 0.0f, travel);
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(1 - offset / travel);
}
