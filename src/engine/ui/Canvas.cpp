#include "engine/ui/Canvas.h"
#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Fonts.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFrame.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

struct Mapper {
    bool world = false;
    float scale = 1;
    const Transform* transform = nullptr;
    Vector2 Map(Vector2 _p) const {
        if (!world) return _p * scale;
        Vector3 w = transform->TransformPoint(Vector3(_p.x, _p.y, 0));
        Vector2 out;
        if (!Canvas::worldToScreen(w, out)) return {-1e9f, -1e9f};
        return out;
    }
};

struct WalkCtx {
    int layer = 1;
    int order = 0;
    bool hasClip = false;
    ui::RectF clip;
};

struct FrameState {
    std::vector<UiEntry> entries;
    std::vector<const RectTransform*> clipTargets;
    long pass = 0;
    bool warnedNoCamera = false;
};

FrameState& F() {
    static FrameState f;
    return f;
}

} // namespace

std::function<bool(Vector3, Vector2&)> Canvas::worldToScreen = [](Vector3 _world, Vector2& _screen) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    const Vector3 p = cam->WorldToScreenPoint(_world);
    _screen = {p.x, p.y};
    return true;
};

const std::vector<UiEntry>& UiFrameEntries() { return F().entries; }

// Walks one canvas's hierarchy: places every rect, drives layout components and collects the graphics.
struct CanvasLayout {
    const Mapper& map;
    // Reused per node; children are visited after the node is done with it.
    struct Kinds {
        std::vector<Graphic*> graphics;
        std::vector<Button*> buttons;
        std::vector<ScrollRect*> scrolls;
        std::vector<Slider*> sliders;
        std::vector<InputField*> fields;
        void Clear() {
            graphics.clear();
            buttons.clear();
            scrolls.clear();
            sliders.clear();
            fields.clear();
        }
    };
    Kinds mKinds;

    Vector2 PixelScale(const ui::RectNode& _n) const {
        const Vector2 o = map.Map(_n.origin);
        const Vector2 ax = map.Map(_n.origin + Vector2(_n.scale.x, 0));
        const Vector2 ay = map.Map(_n.origin + Vector2(0, _n.scale.y));
        return {(ax - o).magnitude(), (ay - o).magnitude()};
    }

    void Visit(GameObject* _o, const ui::RectNode& _parent, WalkCtx _ctx, const ui::RectNode* _root) {
        FrameState& f = F();
        // One pass over the components: a node usually holds two or three.
        RectTransform* rt = nullptr;
        Canvas* nested = nullptr;
        GridLayoutGroup* grid = nullptr;
        bool mask = false;
        Kinds& k = mKinds;
        k.Clear();
        for (const auto& up : _o->components()) {
            Component* c = up.get();
            if (auto* g = dynamic_cast<Graphic*>(c)) k.graphics.push_back(g);
            else if (auto* r = dynamic_cast<RectTransform*>(c)) rt = rt ? rt : r;
            else if (auto* b = dynamic_cast<Button*>(c)) k.buttons.push_back(b);
            else if (auto* sr = dynamic_cast<ScrollRect*>(c)) k.scrolls.push_back(sr);
            else if (auto* sl = dynamic_cast<Slider*>(c)) k.sliders.push_back(sl);
            else if (auto* in = dynamic_cast<InputField*>(c)) k.fields.push_back(in);
            else if (auto* gl = dynamic_cast<GridLayoutGroup*>(c)) grid = grid ? grid : gl;
            else if (auto* cv = dynamic_cast<Canvas*>(c)) nested = nested ? nested : cv;
            else if (dynamic_cast<RectMask2D*>(c)) mask = true;
        }
        if (!_root && nested) {
            if (!nested->enabled()) return;
            if (nested->overrideSorting) _ctx.order = nested->sortingOrder;
        }
        ui::RectNode node;
        if (_root) {
            node = *_root;
        } else {
            ui::RectSpec spec;
            const Transform* t = _o->transform();
            const Vector3 lp = t->localPosition(), ls = t->localScale();
            if (rt) {
                spec.anchorMin = rt->anchorMin;
                spec.anchorMax = rt->anchorMax;
                spec.pivot = rt->pivot;
                spec.sizeDelta = rt->sizeDelta;
                spec.anchoredPosition = rt->anchoredPosition + Vector2(lp.x, lp.y);
            } else {
                // A plain object inside a canvas covers its parent's rect.
                spec.anchorMin = {0, 0};
                spec.anchorMax = {1, 1};
                spec.sizeDelta = {0, 0};
                spec.anchoredPosition = {lp.x, lp.y};
            }
            spec.localScale = {ls.x, ls.y};
            node = ui::LayoutChild(_parent, spec);
        }
        const ui::RectF r = node.Rect();
        UiDrawContext dc;
        dc.corners[0] = map.Map({r.x, r.y});
        dc.corners[1] = map.Map({r.xMax(), r.y});
        dc.corners[2] = map.Map({r.xMax(), r.yMax()});
        dc.corners[3] = map.Map({r.x, r.yMax()});
        float x0 = dc.corners[0].x, x1 = x0, y0 = dc.corners[0].y, y1 = y0;
        for (const Vector2& c : dc.corners) {
            x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
        }
        dc.screenRect = {x0, y0, x1 - x0, y1 - y0};
        dc.pixelScale = PixelScale(node);
        dc.layer = _ctx.layer;
        dc.sortingOrder = _ctx.order;
        dc.hasClip = _ctx.hasClip;
        dc.clip = _ctx.clip;
        dc.pass = f.pass;
        if (rt) {
            rt->mSize = node.size;
            rt->mScreenRect = dc.screenRect;
            rt->mParentPixelScale = _root ? dc.pixelScale : PixelScale(_parent);
            rt->mPass = f.pass;
        }
        for (ScrollRect* sr : k.scrolls)
            if (sr->enabled())
                if (RectTransform* v = sr->viewRect()) f.clipTargets.push_back(v);
        for (Slider* s : k.sliders)
            if (s->enabled()) s->ApplyVisuals();
        for (Button* b : k.buttons)
            if (b->enabled()) b->ApplyState(f.pass);
        for (InputField* in : k.fields)
            if (in->enabled()) in->ApplyVisuals();
        if (grid) grid->ApplyToChildren(node.size);
        for (Graphic* g : k.graphics)
            if (g->enabled()) f.entries.push_back({g, _o, dc});

        WalkCtx child = _ctx;
        const bool clips = rt && (mask ||
                                  std::find(f.clipTargets.begin(), f.clipTargets.end(), rt) != f.clipTargets.end());
        if (clips) {
            child.clip = child.hasClip ? ui::RectF::Intersect(child.clip, dc.screenRect) : dc.screenRect;
            child.hasClip = true;
        }
        const auto& kids = _o->transform()->children();
        for (size_t i = 0; i < kids.size(); ++i) {
            GameObject* co = kids[i] ? kids[i]->gameObject() : nullptr;
            if (co && co->activeSelf() && !co->IsDestroying()) Visit(co, node, child, nullptr);
        }
    }
};

float Canvas::scaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    return ui::CanvasScaleFactor({static_cast<float>(Screen::width), static_cast<float>(Screen::height)},
                                 referenceResolution, matchWidthOrHeight);
}

Vector2 Canvas::canvasSize() const {
    const float s = scaleFactor();
    return {static_cast<float>(Screen::width) / s, static_cast<float>(Screen::height) / s};
}

bool Canvas::isRootCanvas() const {
    for (GameObject* o = gameObject() ? gameObject()->parentObject() : nullptr; o; o = o->parentObject())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* top = this;
    for (GameObject* o = gameObject() ? gameObject()->parentObject() : nullptr; o; o = o->parentObject())
        if (Canvas* c = o->GetComponent<Canvas>()) top = c;
    return top;
}

long Canvas::layoutPass() { return F().pass; }

void Canvas::LayoutAll() {
    FrameState& f = F();
    ++f.pass;
    f.entries.clear();
    f.clipTargets.clear();
    for (Canvas* c : GameObject::FindObjectsOfType<Canvas>()) {
        GameObject* o = c->gameObject();
        if (!o || !c->enabled() || !o->activeInHierarchy() || o->IsDestroying() || !c->isRootCanvas()) continue;
        ui::RectNode root;
        Mapper map;
        WalkCtx ctx;
        ctx.order = c->sortingOrder;
        if (c->renderMode == RenderMode::ScreenSpaceOverlay) {
            map.scale = c->scaleFactor();
            root.size = c->canvasSize();
            root.origin = root.size * 0.5f;
            ctx.layer = 1;
        } else {
            if (!worldToScreen) {
                if (!f.warnedNoCamera)
                    Log::Warning("Canvas '" + o->name + "' is a world canvas but Canvas::worldToScreen is unset; "
                                 "it is not drawn");
                f.warnedNoCamera = true;
                continue;
            }
            map.world = true;
            map.transform = o->transform();
            const RectTransform* rt = o->GetComponent<RectTransform>();
            root.size = rt ? rt->sizeDelta : Vector2(100, 100);
            root.pivot = rt ? rt->pivot : Vector2(0.5f, 0.5f);
            ctx.layer = 0;
        }
        CanvasLayout layout{map, {}};
        layout.Visit(o, root, ctx, &root);
    }
    std::stable_sort(f.entries.begin(), f.entries.end(), [](const UiEntry& _a, const UiEntry& _b) {
        if (_a.ctx.layer != _b.ctx.layer) return _a.ctx.layer < _b.ctx.layer;
        return _a.ctx.sortingOrder < _b.ctx.sortingOrder;
    });
}

void Canvas::RenderAll() {
    LayoutAll();
    auto& items = DrawList::Current().items();
    for (const UiEntry& e : F().entries) {
        if (e.ctx.hasClip) {
            // Fully clipped widgets are dropped: a draw item's empty clip would mean "no clip".
            const ui::RectF vis = ui::RectF::Intersect(e.ctx.clip, e.ctx.screenRect);
            if (vis.w <= 0 || vis.h <= 0) continue;
        }
        e.graphic->EmitDraw(e.ctx, items);
    }
}

// --- RectTransform ---

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 _v) {
    const Vector2 d = _v - offsetMin();
    sizeDelta -= d;
    anchoredPosition += Vector2(d.x * (1 - pivot.x), d.y * (1 - pivot.y));
}

void RectTransform::SetOffsetMax(Vector2 _v) {
    const Vector2 d = _v - offsetMax();
    sizeDelta += d;
    anchoredPosition += Vector2(d.x * pivot.x, d.y * pivot.y);
}

bool RectTransform::isLaidOut() const { return mPass == Canvas::layoutPass(); }

Canvas* RectTransform::canvas() const {
    return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

void RectTransform::ForceUpdateAll() { Canvas::LayoutAll(); }

// --- Graphic ---

Vector2 UiDrawContext::Map(Vector2 _ut) const {
    return corners[0] + (corners[1] - corners[0]) * _ut.x + (corners[3] - corners[0]) * _ut.y;
}

void UiDrawContext::Stamp(DrawItem& _item) const {
    _item.layer = layer;
    _item.sortingOrder = sortingOrder;
    if (hasClip) {
        _item.clip[0] = clip.x;
        _item.clip[1] = static_cast<float>(Screen::height) - clip.yMax();
        _item.clip[2] = clip.w;
        _item.clip[3] = clip.h;
    }
}

RectTransform* Graphic::rectTransform() const {
    return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

Color Graphic::EffectiveColor(long _pass) const {
    if (mStatePass != _pass) return color;
    return {color.r * mStateTint.r, color.g * mStateTint.g, color.b * mStateTint.b, color.a * mStateTint.a};
}

} // namespace engine
