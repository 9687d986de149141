#include "engine/ui/Canvas.h"
#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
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
#include "engine/util/Prefetch.h"

namespace engine {

namespace {

// The main camera's mapping, the default of Canvas::worldToScreen.
bool MainCameraToScreen(Vector3 _world, Vector2& _screen) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    const Vector3 p = cam->WorldToScreenPoint(_world);
    _screen = {p.x, p.y};
    return true;
}

struct Mapper {
    bool world = false;
    float scale = 1;
    const Transform* transform = nullptr;
    // With the default mapping, the main camera's view as the pass found it (null: no camera) and its pixels per
    // unit, instead of a search and a view per point; the same sums as Camera::WorldToScreenPoint.
    bool viaCamera = false;
    const CameraView* view = nullptr;
    float ppu = 1;
    Vector2 ToScreen(Vector3 _w) const {
        if (viaCamera) {
            if (!view) return {-1e9f, -1e9f};
            const Vector2 px = view->WorldToPixel({_w.x, _w.y}, ppu);
            return {px.x, view->height - px.y};
        }
        Vector2 out;
        if (!Canvas::worldToScreen(_w, out)) return {-1e9f, -1e9f};
        return out;
    }
    // _n canvas points at once: the chain is walked once for all of them (each point is mapped on its own, so
    // a point lands where it lands mapped alone). _world holds the points on the way when more than kMaxPoints.
    static constexpr int kMaxPoints = 8;
    void Map(const Vector2* _in, Vector2* _out, int _n, std::vector<Vector3>* _world = nullptr) const {
        if (!world) {
            for (int i = 0; i < _n; ++i)
                _out[i] = _in[i] * scale;
            return;
        }
        Vector3 local[kMaxPoints];
        Vector3* w = local;
        if (_n > kMaxPoints) {
            _world->resize(static_cast<size_t>(_n));
            w = _world->data();
        }
        for (int i = 0; i < _n; ++i)
            w[i] = Vector3(_in[i].x, _in[i].y, 0);
        transform->TransformPoints(w, _n);
        for (int i = 0; i < _n; ++i)
            _out[i] = ToScreen(w[i]);
    }
    // Where the unit points of the canvas land: while they stay, so does every point of it.
    void MapUnitPoints(Vector2 (&_out)[3]) const {
        static const Vector2 pts[3] = {{0, 0}, {1, 0}, {0, 1}};
        Map(pts, _out, 3);
    }
};

struct WalkCtx {
    int layer = 1;
    int order = 0;
    bool hasClip = false;
    ui::RectF clip;
};

// A rect as the canvas's last layout read it: when any of these differ, the canvas is laid out again.
struct RectShadow {
    RectTransform* rt = nullptr;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    explicit RectShadow(RectTransform* _rt)
        : rt(_rt), anchorMin(_rt->anchorMin), anchorMax(_rt->anchorMax), pivot(_rt->pivot),
          anchoredPosition(_rt->anchoredPosition), sizeDelta(_rt->sizeDelta) {}
    // Bit for bit: a zero that changed sign lays out again, which is never wrong.
    bool Same() const {
        return ((Bits(rt->anchorMin) ^ Bits(anchorMin)) | (Bits(rt->anchorMax) ^ Bits(anchorMax)) |
                (Bits(rt->pivot) ^ Bits(pivot)) | (Bits(rt->anchoredPosition) ^ Bits(anchoredPosition)) |
                (Bits(rt->sizeDelta) ^ Bits(sizeDelta))) == 0;
    }
    static uint64_t Bits(Vector2 _v) { return std::bit_cast<uint64_t>(_v); }
};

// The settings of a canvas that its layout reads.
struct CanvasShadow {
    const Canvas* canvas = nullptr;
    RenderMode mode = RenderMode::ScreenSpaceOverlay;
    int order = 0;
    bool overrideSorting = false;
    Canvas::ScaleMode scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    Vector2 reference;
    float match = 0, constant = 1;
    CanvasShadow() = default;
    explicit CanvasShadow(const Canvas* _c)
        : canvas(_c), mode(_c->renderMode), order(_c->sortingOrder), overrideSorting(_c->overrideSorting),
          scaleMode(_c->uiScaleMode), reference(_c->referenceResolution), match(_c->matchWidthOrHeight),
          constant(_c->constantScaleFactor) {}
    bool Same() const {
        const Canvas* c = canvas;
        return c->renderMode == mode && c->sortingOrder == order && c->overrideSorting == overrideSorting &&
               c->uiScaleMode == scaleMode && c->referenceResolution == reference && c->matchWidthOrHeight == match &&
               c->constantScaleFactor == constant;
    }
};

} // namespace

// What a root canvas's latest layout found and read. Its pointers are only followed while nothing under the
// canvas was removed (a removal marks the canvas, which is then laid out afresh first).
struct CanvasLayoutState {
    // what every pass reads first, together
    uint32_t laidAt = 0;
    bool everLaid = false;
    bool drives = false;  // buttons, sliders, text entries, grids or scroll views
    bool clipped = false; // anything clipped or clipping (then not placed again without a walk)
    long livePass = -1;   // the latest pass that laid it out or kept it
    int screenW = 0, screenH = 0;
    // The carrier chain's stamp and the camera's generation the unit points were mapped with (0: unknown).
    uint64_t mappedChain = 0, mappedView = 0;
    Vector2 mapped[3];
    const RectTransform* rootRect = nullptr; // of a world canvas
    CanvasShadow self;
    std::vector<UiEntry> entries;
    std::vector<RectShadow> rects;
    std::vector<CanvasShadow> nested;
    std::vector<std::pair<Button*, Graphic*>> buttons; // with the graphic of the button's own object
    std::vector<Slider*> sliders;
    std::vector<InputField*> fields;
    // Where the frame's list holds this canvas's entries, and their layer and order then: a canvas laid out
    // again with entries of the same layers and orders takes the same places.
    long listedIn = 0; // the list they are from
    std::vector<uint32_t> slots;
    std::vector<std::pair<int, int>> listedKeys;
    std::vector<std::pair<GridLayoutGroup*, Vector2>> grids;           // with the container size they filled
    std::vector<std::pair<ScrollRect*, const RectTransform*>> scrolls; // with the view they clipped to
    std::vector<const RectTransform*> clipTargets;
    // Of a world canvas: every node walked, in walking order, with the canvas points its place is mapped from,
    // so a canvas that only moved is placed again without a walk. Not kept where anything is clipped.
    struct Node {
        Vector2 points[7]; // corners, then the origin and its unit steps
        RectTransform* rt = nullptr;
        int parent = -1; // index of the node it lies in
        uint32_t entriesFrom = 0, entriesTo = 0;
    };
    std::vector<Node> nodes;
    bool Remappable() const { return !clipped && !drives; }
    // The root object of a world canvas as laid out: its components (graphics with their enabled state) and
    // children. While these are the same and no child is marked, a mark on the root came from its own transform.
    struct RootPart {
        const Component* component;
        uint8_t role;
        bool enabled;
    };
    std::vector<RootPart> rootParts;
    std::vector<const Transform*> rootKids;
    bool Drives() const { return drives; }
    bool Idle() const { return entries.empty() && !Drives(); }
    // Only graphics, none of which draws or catches a touch in pass _pass, none clipped: where they stand matters
    // to nothing then. Follows the graphics: only while nothing under the canvas was removed.
    bool Blank(long _pass) const {
        if (entries.empty() || Drives()) return false;
        for (const UiEntry& e : entries)
            if (e.graphic->raycastTarget || e.ctx.hasClip || !e.graphic->DrawsNothing(_pass)) return false;
        return true;
    }
    void Clear() {
        entries.clear();
        nodes.clear();
        clipped = false;
        drives = false;
        rootParts.clear();
        rootKids.clear();
        mappedChain = mappedView = 0;
        rects.clear();
        nested.clear();
        buttons.clear();
        sliders.clear();
        fields.clear();
        grids.clear();
        scrolls.clear();
        clipTargets.clear();
    }
};

struct CanvasLayoutAccess {
    static CanvasLayoutState& State(Canvas* _c) {
        CanvasLayoutState*& st = _c->mLayout.state;
        if (!st) st = new CanvasLayoutState;
        return *st;
    }
    static void Drop(Canvas* _c) {
        delete _c->mLayout.state;
        _c->mLayout.state = nullptr;
    }
    // The pass over the root canvases follows a chain of scattered objects for each (canvas, its object and
    // state, the state's lists, then the rects and graphics they name): each link is asked for some canvases
    // ahead, one link a step, so the waits overlap. _k: how far ahead of the canvas at hand _c is.
    static constexpr int kAhead = 4;
    static void PrefetchAhead(const Canvas* _c, int _k) {
        if (_k == 4) {
            Prefetch(_c);
            Prefetch(&_c->mLayout);
            return;
        }
        const CanvasLayoutState* st = _c->mLayout.state;
        if (_k == 3) {
            if (const GameObject* o = _c->gameObject()) o->PrefetchHot();
            const char* p = reinterpret_cast<const char*>(st);
            Prefetch(p);
            if (p) Prefetch(p + 64), Prefetch(p + 128);
            return;
        }
        if (!st) return;
        if (_k == 2) {
            Prefetch(st->rootRect);
            Prefetch(st->rects.data());
            Prefetch(st->entries.data());
            return;
        }
        constexpr size_t kFew = 6;
        for (size_t i = 0; i < st->rects.size() && i < kFew; ++i) {
            Prefetch(&st->rects[i].rt->anchorMin);
            Prefetch(&st->rects[i].rt->sizeDelta);
        }
        for (size_t i = 0; i < st->entries.size() && i < kFew; ++i)
            Prefetch(st->entries[i].graphic);
    }
};

namespace {

using CanvasState = CanvasLayoutState;

// The order in which to draw a list of entries (indices into it): back to front by layer then order, in listing
// order among equals. A frame holds few distinct layers and orders, so each entry goes straight to the next place
// of its own (a counting sort, stable as the plain sort is); with many, the plain sort. Keeps its storage.
struct BackToFront {
    using Key = std::pair<int, int>;
    static constexpr size_t kFewKeys = 32;
    std::vector<Key> keys;
    std::vector<uint32_t> keyOf, places, rank;

    void Sort(const std::vector<const UiEntry*>& _entries, std::vector<uint32_t>& _from) {
        const size_t n = _entries.size();
        _from.resize(n);
        keys.clear();
        keyOf.resize(n);
        size_t last = 0;
        for (size_t i = 0; i < n && keys.size() <= kFewKeys; ++i) {
            const Key k{_entries[i]->ctx.layer, _entries[i]->ctx.sortingOrder};
            if (keys.empty() || keys[last] != k) {
                last = static_cast<size_t>(std::find(keys.begin(), keys.end(), k) - keys.begin());
                if (last == keys.size()) keys.push_back(k);
            }
            keyOf[i] = static_cast<uint32_t>(last);
        }
        if (keys.size() > kFewKeys) {
            for (uint32_t i = 0; i < n; ++i)
                _from[i] = i;
            std::stable_sort(_from.begin(), _from.end(), [&](uint32_t _a, uint32_t _b) {
                const UiDrawContext &a = _entries[_a]->ctx, &b = _entries[_b]->ctx;
                if (a.layer != b.layer) return a.layer < b.layer;
                return a.sortingOrder < b.sortingOrder;
            });
            return;
        }
        // each key's first place: the count of the entries with smaller keys
        places.assign(keys.size(), 0);
        for (size_t i = 0; i < n; ++i)
            ++places[keyOf[i]];
        rank.resize(keys.size());
        for (uint32_t k = 0; k < rank.size(); ++k)
            rank[k] = k;
        std::sort(rank.begin(), rank.end(), [&](uint32_t _a, uint32_t _b) { return keys[_a] < keys[_b]; });
        uint32_t at = 0;
        for (uint32_t k : rank) {
            const uint32_t count = places[k];
            places[k] = at;
            at += count;
        }
        for (uint32_t i = 0; i < n; ++i)
            _from[places[keyOf[i]]++] = i;
    }
};

struct FrameState {
    std::vector<UiEntry> entries;
    std::vector<const RectTransform*> clipTargets;
    long pass = 0;
    long walks = 0;
    bool warnedNoCamera = false;
    // The root canvases in hierarchy order, found again only when the hierarchy changed.
    std::vector<Canvas*> roots;
    // What the latest search found, with each canvas's object, and the epoch whose marks it saw: an object not
    // marked since has the same components, so its canvases are taken from here without a look at them.
    struct Found {
        const GameObject* object;
        Canvas* canvas;
    };
    std::vector<Found> found, finding;
    uint32_t foundSeen = 0;
    bool foundValid = false;
    size_t foundAt = 0; // where the search in progress is in found
    bool rootsValid = false;
    uint64_t rootsStructure = 0;
    const Scene* rootsScenes[2] = {nullptr, nullptr};
    // The canvases whose entries make up the current list, in order; the pass's own list and states, kept
    // between passes for their storage.
    std::vector<const Canvas*> listed, order;
    std::vector<CanvasState*> states, walked;
    std::vector<const UiEntry*> unsorted;
    std::vector<uint32_t> sortedFrom, placeOf;
    BackToFront sorter;
    long listing = 0; // counts the lists made
    // Idle world canvases left out of the passes (and of roots) until a mark reaches their object (units carry
    // several each, nearly all empty), by object; the screen size they were left at.
    std::unordered_map<const GameObject*, Canvas*> asleep;
    // Those of them that hold only blank graphics (faded numbers): looked at each pass, as a colour or words
    // changing marks nothing, and woken once one of them shows.
    struct BlankSleeper {
        Canvas* canvas;
        CanvasState* state;
        const Graphic* only; // its one graphic, when alone (most numbers): looked at without the state
    };
    std::vector<BlankSleeper> blankAsleep;
    void DropBlankSleeper(const Canvas* _c) {
        const auto it = std::find_if(blankAsleep.begin(), blankAsleep.end(),
                                     [&](const BlankSleeper& _b) { return _b.canvas == _c; });
        if (it == blankAsleep.end()) return;
        *it = blankAsleep.back();
        blankAsleep.pop_back();
    }
    int asleepW = 0, asleepH = 0;
    std::vector<GameObject*> woken;
    // What the main camera's mapping read in the latest pass that looked, and its generation: a new one whenever
    // any of it differs from the pass before.
    uint64_t viewGen = 1;
    bool viewKnown = false, viewHas = false;
    CameraView view;
    float viewPpu = 0;
    // Storage of the placing again of moved canvases.
    std::vector<Vector2> remapIn, remapOut, remapScale;
    std::vector<Vector3> remapWorld;
};

FrameState& F() {
    // kept to the very end: canvases may still be destroyed while the program exits
    static FrameState* f = new FrameState;
    return *f;
}

constexpr uint32_t kRoles = ui::RoleBit(ui::kRoleGraphic) | ui::RoleBit(ui::kRoleRect) | ui::RoleBit(ui::kRoleButton) |
                            ui::RoleBit(ui::kRoleScroll) | ui::RoleBit(ui::kRoleSlider) | ui::RoleBit(ui::kRoleField) |
                            ui::RoleBit(ui::kRoleGrid) | ui::RoleBit(ui::kRoleCanvas) | ui::RoleBit(ui::kRoleMask);

// Of an object with many children (an army holding its units), which children had roots below them at the last
// search. An object's count of roots below is its own plus its children's, none below zero: while it has as many
// children and those listed add up to its count, no other child holds one, and only those are looked into
// (whichever children they now are). Checked afresh at each search, so a record left by a removed object
// misleads nothing.
struct CrowdMemo {
    size_t kids = 0;
    std::vector<uint32_t> withRoots;
};
constexpr size_t kCrowd = 8;
constexpr size_t kMaxCrowds = 64;

std::unordered_map<const GameObject*, CrowdMemo>& Crowds() {
    static auto* crowds = new std::unordered_map<const GameObject*, CrowdMemo>;
    return *crowds;
}

// Root canvases under _o, depth first, but for those asleep; a canvas's own subtree holds no other root.
void CollectRoots(GameObject* _o, std::vector<Canvas*>& _out) {
    if (!_o->layoutRootsBelow() || _o->IsDestroying() || !_o->activeSelf()) return;
    if (_o->layoutRoles() & ui::RoleBit(ui::kRoleCanvas)) {
        if (_o->layoutWatched()) return;
        FrameState& f = F();
        if (f.foundValid && _o->layoutStamp() <= f.foundSeen) {
            // the search goes the way the last one went, but for what changed: a few places ahead at most
            constexpr size_t kLookAhead = 8;
            const size_t end = std::min(f.found.size(), f.foundAt + kLookAhead);
            size_t at = f.foundAt;
            while (at < end && f.found[at].object != _o)
                ++at;
            if (at < end) {
                for (; at < f.found.size() && f.found[at].object == _o; ++at) {
                    _out.push_back(f.found[at].canvas);
                    f.finding.push_back(f.found[at]);
                }
                f.foundAt = at;
                return;
            }
        }
        for (const auto& c : _o->components())
            if (c->layoutRole() == ui::kRoleCanvas) {
                _out.push_back(static_cast<Canvas*>(c.get()));
                f.finding.push_back({_o, static_cast<Canvas*>(c.get())});
            }
        return;
    }
    const auto& kids = _o->transform()->children();
    if (kids.size() < kCrowd) {
        for (Transform* t : kids)
            CollectRoots(t->gameObject(), _out);
        return;
    }
    CrowdMemo& memo = Crowds()[_o];
    if (memo.kids == kids.size()) {
        uint64_t listed = 0;
        for (uint32_t i : memo.withRoots)
            listed += kids[i]->gameObject()->layoutRootsBelow();
        if (listed == _o->layoutRootsBelow()) {
            for (uint32_t i : memo.withRoots)
                CollectRoots(kids[i]->gameObject(), _out);
            return;
        }
    }
    memo.kids = kids.size();
    memo.withRoots.clear();
    for (uint32_t i = 0; i < kids.size(); ++i) {
        GameObject* kid = kids[i]->gameObject();
        if (!kid->layoutRootsBelow()) continue;
        memo.withRoots.push_back(i);
        CollectRoots(kid, _out);
    }
}

bool OnlyRootMarked(const GameObject* _o, const CanvasState& _st);

// Wakes the sleeping canvases a mark reached, or all of them when the screen changed size. _seen: the epoch of
// the marks the pass sees.
void WakeCanvases(uint32_t _seen) {
    FrameState& f = F();
    LayoutMarks::TakeWoken(f.woken);
    if (f.asleepW != Screen::width || f.asleepH != Screen::height) {
        for (const auto& [o, c] : f.asleep)
            const_cast<GameObject*>(o)->WatchLayoutMarks(false);
        f.rootsValid = f.rootsValid && f.asleep.empty();
        f.asleep.clear();
        f.blankAsleep.clear();
        f.asleepW = Screen::width;
        f.asleepH = Screen::height;
    }
    for (GameObject* o : f.woken) {
        const auto it = f.asleep.find(o);
        if (it == f.asleep.end()) continue;
        // moved on its own with nothing under it changed (a faded number drifting on): it still shows nothing
        CanvasState& st = CanvasLayoutAccess::State(it->second);
        if (OnlyRootMarked(o, st) && (st.Idle() || st.Blank(f.pass))) {
            st.laidAt = _seen;
            o->WatchLayoutMarks(true);
            continue;
        }
        // woken: its graphics are no longer followed, as one may have been removed
        f.DropBlankSleeper(it->second);
        f.asleep.erase(it);
        f.rootsValid = false;
    }
    // the blank ones still asleep are looked at: a colour or words changing marks nothing
    for (size_t i = 0; i < f.blankAsleep.size();) {
        // each sleeper's graphic lies apart: asked for a few ahead
        if (i + 4 < f.blankAsleep.size()) Prefetch(f.blankAsleep[i + 4].only);
        const FrameState::BlankSleeper& b = f.blankAsleep[i];
        if (b.only ? !b.only->raycastTarget && b.only->DrawsNothing(f.pass) : b.state->Blank(f.pass)) {
            ++i;
            continue;
        }
        GameObject* o = b.canvas->gameObject();
        o->WatchLayoutMarks(false);
        f.asleep.erase(o);
        f.rootsValid = false;
        f.blankAsleep[i] = f.blankAsleep.back();
        f.blankAsleep.pop_back();
    }
}

// _seen: the epoch of the marks the pass sees.
std::vector<Canvas*>& RootCanvases(uint32_t _seen) {
    FrameState& f = F();
    const Scene* scenes[2] = {SceneManager::GetActiveScene(), SceneManager::PersistentScene()};
    if (f.rootsValid && f.rootsStructure == LayoutMarks::structure() && f.rootsScenes[0] == scenes[0] &&
        f.rootsScenes[1] == scenes[1])
        return f.roots;
    f.roots.clear();
    f.finding.clear();
    f.foundAt = 0;
    // records of removed objects are let go now and then (never during a search, which holds one)
    if (Crowds().size() >= kMaxCrowds) Crowds().clear();
    for (const Scene* s : scenes) {
        if (!s || !s->isLoaded()) continue;
        for (GameObject* root : s->rootObjects())
            CollectRoots(root, f.roots);
    }
    f.found.swap(f.finding);
    f.finding.clear();
    f.foundAt = 0;
    f.foundSeen = _seen;
    f.foundValid = true;
    f.rootsValid = true;
    f.rootsStructure = LayoutMarks::structure();
    f.rootsScenes[0] = scenes[0];
    f.rootsScenes[1] = scenes[1];
    return f.roots;
}

} // namespace

std::function<bool(Vector3, Vector2&)> Canvas::worldToScreen = &MainCameraToScreen;

const std::vector<UiEntry>& UiFrameEntries() { return F().entries; }

namespace {

// Takes the main camera's view for the pass: a new generation when it differs from the last one seen.
void NoteView(const CameraView* _view, float _ppu) {
    FrameState& f = F();
    const bool has = _view != nullptr;
    const bool same = f.viewKnown && f.viewHas == has &&
                      (!has || (std::memcmp(&f.view, _view, sizeof(CameraView)) == 0 &&
                                std::bit_cast<uint32_t>(f.viewPpu) == std::bit_cast<uint32_t>(_ppu)));
    if (same) return;
    ++f.viewGen;
    f.viewKnown = true;
    f.viewHas = has;
    if (has) f.view = *_view;
    f.viewPpu = _ppu;
}

// Whether the unit points of a world canvas are known to land where they did when last mapped: the same camera
// mapping and nothing changed along the chain that carries it.
bool SameMapping(const CanvasState& _st, const Mapper& _map) {
    return _map.viaCamera && _st.mappedView == F().viewGen && _st.mappedChain == _map.transform->ChainStamp();
}

void NoteMapping(CanvasState& _st, const Mapper& _map) {
    _st.mappedView = _map.viaCamera ? F().viewGen : 0;
    _st.mappedChain = _map.viaCamera ? _map.transform->ChainStamp() : 0;
}

// What a world canvas's root object holds as its layout finds it.
void NoteRoot(const GameObject* _o, CanvasState& _st) {
    for (const auto& c : _o->components()) {
        const uint8_t role = c->layoutRole();
        const bool on = role == ui::kRoleGraphic && static_cast<const Graphic*>(c.get())->enabled();
        _st.rootParts.push_back({c.get(), role, on});
    }
    const auto& kids = _o->transform()->children();
    _st.rootKids.assign(kids.begin(), kids.end());
}

// Whether the marks on a world canvas's root since its layout can only have come from the root's own transform
// (or from nothing that changed): the same components, the same children in the same order, none marked since.
// Compares pointers before following any.
bool OnlyRootMarked(const GameObject* _o, const CanvasState& _st) {
    if (!_st.everLaid) return false;
    const auto& comps = _o->components();
    const auto& kids = _o->transform()->children();
    if (comps.size() != _st.rootParts.size() || kids.size() != _st.rootKids.size()) return false;
    for (size_t i = 0; i < comps.size(); ++i) {
        const Component* c = comps[i].get();
        const CanvasState::RootPart& was = _st.rootParts[i];
        if (c != was.component || c->layoutRole() != was.role) return false;
        if (was.role == ui::kRoleGraphic && static_cast<const Graphic*>(c)->enabled() != was.enabled) return false;
    }
    for (size_t i = 0; i < kids.size(); ++i)
        if (kids[i] != _st.rootKids[i] || (kids[i] && kids[i]->gameObject()->layoutStamp() > _st.laidAt)) return false;
    return true;
}

// The corners, their bounding box and the pixel scale of a node from its seven mapped points.
void PlaceFromPoints(const Vector2* _mapped, UiDrawContext& _dc) {
    for (int i = 0; i < 4; ++i)
        _dc.corners[i] = _mapped[i];
    float x0 = _dc.corners[0].x, x1 = x0, y0 = _dc.corners[0].y, y1 = y0;
    for (const Vector2& c : _dc.corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    _dc.screenRect = {x0, y0, x1 - x0, y1 - y0};
    _dc.pixelScale = {(_mapped[5] - _mapped[4]).magnitude(), (_mapped[6] - _mapped[4]).magnitude()};
}
} // namespace

// Walks one canvas's hierarchy: places every rect, drives layout components and collects the graphics.
struct CanvasLayout {
    const Mapper& map;
    CanvasState& state;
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

    static void Remap(CanvasState& _st, const Mapper& _map);

    // _parentScale: PixelScale of _parent, worked out when the parent was visited; _parentNode: the parent's
    // index in the canvas's nodes.
    void Visit(GameObject* _o, const ui::RectNode& _parent, Vector2 _parentScale, WalkCtx _ctx,
               const ui::RectNode* _root, int _parentNode) {
        FrameState& f = F();
        // One pass over the components, by the role each was given when attached.
        RectTransform* rt = nullptr;
        Canvas* nested = nullptr;
        GridLayoutGroup* grid = nullptr;
        bool mask = false;
        Kinds& k = mKinds;
        k.Clear();
        if (_o->layoutRoles() & kRoles) {
            for (const auto& up : _o->components()) {
                Component* c = up.get();
                switch (c->layoutRole()) {
                case ui::kRoleGraphic:
                    k.graphics.push_back(static_cast<Graphic*>(c));
                    break;
                case ui::kRoleRect:
                    rt = rt ? rt : static_cast<RectTransform*>(c);
                    break;
                case ui::kRoleButton:
                    k.buttons.push_back(static_cast<Button*>(c));
                    break;
                case ui::kRoleScroll:
                    k.scrolls.push_back(static_cast<ScrollRect*>(c));
                    break;
                case ui::kRoleSlider:
                    k.sliders.push_back(static_cast<Slider*>(c));
                    break;
                case ui::kRoleField:
                    k.fields.push_back(static_cast<InputField*>(c));
                    break;
                case ui::kRoleGrid:
                    grid = grid ? grid : static_cast<GridLayoutGroup*>(c);
                    break;
                case ui::kRoleCanvas:
                    nested = nested ? nested : static_cast<Canvas*>(c);
                    break;
                case ui::kRoleMask:
                    mask = true;
                    break;
                default:
                    break;
                }
            }
        }
        if (!_root && nested) {
            state.nested.emplace_back(nested);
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
        if (rt) state.rects.emplace_back(rt);
        const ui::RectF r = node.Rect();
        UiDrawContext dc;
        // The corners, then the origin and its unit steps for the pixel scale, mapped together.
        const Vector2 pts[7] = {{r.x, r.y},
                                {r.xMax(), r.y},
                                {r.xMax(), r.yMax()},
                                {r.x, r.yMax()},
                                node.origin,
                                node.origin + Vector2(node.scale.x, 0),
                                node.origin + Vector2(0, node.scale.y)};
        Vector2 mapped[7];
        map.Map(pts, mapped, 7);
        PlaceFromPoints(mapped, dc);
        const int self = static_cast<int>(state.nodes.size());
        if (map.world) {
            CanvasState::Node& n = state.nodes.emplace_back();
            std::copy(std::begin(pts), std::end(pts), n.points);
            n.rt = rt;
            n.parent = _parentNode;
        }
        dc.layer = _ctx.layer;
        dc.sortingOrder = _ctx.order;
        dc.hasClip = _ctx.hasClip;
        dc.clip = _ctx.clip;
        dc.pass = f.pass;
        if (rt) {
            rt->mSize = node.size;
            rt->mScreenRect = dc.screenRect;
            rt->mParentPixelScale = _root ? dc.pixelScale : _parentScale;
            rt->mPass = f.pass;
        }
        for (ScrollRect* sr : k.scrolls) {
            RectTransform* v = sr->enabled() ? sr->viewRect() : nullptr;
            state.scrolls.emplace_back(sr, v);
            if (v) {
                f.clipTargets.push_back(v);
                state.clipTargets.push_back(v);
            }
        }
        for (Slider* s : k.sliders) {
            state.sliders.push_back(s);
            if (s->enabled()) s->ApplyVisuals();
        }
        Graphic* own = k.graphics.empty() ? nullptr : k.graphics.front();
        for (Button* b : k.buttons) {
            state.buttons.emplace_back(b, own);
            if (b->enabled()) b->ApplyState(f.pass, own);
        }
        for (InputField* in : k.fields) {
            state.fields.push_back(in);
            if (in->enabled()) in->ApplyVisuals();
        }
        if (grid) {
            state.grids.emplace_back(grid, node.size);
            grid->ApplyToChildren(node.size);
        }
        const auto entriesFrom = static_cast<uint32_t>(state.entries.size());
        for (Graphic* g : k.graphics)
            if (g->enabled()) state.entries.push_back({g, _o, dc});
        if (map.world) {
            state.nodes[self].entriesFrom = entriesFrom;
            state.nodes[self].entriesTo = static_cast<uint32_t>(state.entries.size());
        }

        WalkCtx child = _ctx;
        const bool clips = rt && (mask ||
                                  std::find(f.clipTargets.begin(), f.clipTargets.end(), rt) != f.clipTargets.end());
        state.clipped = state.clipped || clips || _ctx.hasClip;
        if (clips) {
            child.clip = child.hasClip ? ui::RectF::Intersect(child.clip, dc.screenRect) : dc.screenRect;
            child.hasClip = true;
        }
        const auto& kids = _o->transform()->children();
        for (size_t i = 0; i < kids.size(); ++i) {
            GameObject* co = kids[i] ? kids[i]->gameObject() : nullptr;
            if (co && co->activeSelf() && !co->IsDestroying()) Visit(co, node, dc.pixelScale, child, nullptr, self);
        }
    }
};

// Places a world canvas that only moved: its nodes' points, kept from its walk, mapped again (all in one go, each
// point as the walk maps it), its rects and entries given the new places.
void CanvasLayout::Remap(CanvasState& _st, const Mapper& _map) {
    FrameState& f = F();
    const size_t n = _st.nodes.size();
    std::vector<Vector2>&in = f.remapIn, &out = f.remapOut, &scale = f.remapScale;
    in.resize(n * 7 + 3);
    out.resize(in.size());
    scale.resize(n);
    for (size_t k = 0; k < n; ++k)
        std::copy(std::begin(_st.nodes[k].points), std::end(_st.nodes[k].points), in.begin() + k * 7);
    in[n * 7] = {0, 0};
    in[n * 7 + 1] = {1, 0};
    in[n * 7 + 2] = {0, 1};
    _map.Map(in.data(), out.data(), static_cast<int>(in.size()), &f.remapWorld);
    for (int i = 0; i < 3; ++i)
        _st.mapped[i] = out[n * 7 + i];
    NoteMapping(_st, _map);
    for (size_t k = 0; k < n; ++k) {
        const CanvasState::Node& node = _st.nodes[k];
        UiDrawContext dc;
        PlaceFromPoints(&out[k * 7], dc);
        scale[k] = dc.pixelScale;
        if (RectTransform* rt = node.rt) {
            rt->mScreenRect = dc.screenRect;
            rt->mParentPixelScale = node.parent < 0 ? dc.pixelScale : scale[node.parent];
            rt->mPass = f.pass;
        }
        for (uint32_t e = node.entriesFrom; e < node.entriesTo; ++e) {
            UiDrawContext& ctx = _st.entries[e].ctx;
            std::copy(std::begin(dc.corners), std::end(dc.corners), ctx.corners);
            ctx.screenRect = dc.screenRect;
            ctx.pixelScale = dc.pixelScale;
            ctx.pass = f.pass;
        }
    }
}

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

Canvas::~Canvas() {
    FrameState& f = F();
    CanvasLayoutAccess::Drop(this);
    f.DropBlankSleeper(this);
    if (GameObject* o = gameObject()) {
        const auto it = f.asleep.find(o);
        if (it != f.asleep.end() && it->second == this) {
            f.asleep.erase(it);
            // a dying object's count goes with it
            if (o->IsAlive()) o->WatchLayoutMarks(false);
        }
    }
}

long Canvas::layoutPass() { return F().pass; }
long Canvas::canvasWalks() { return F().walks; }

namespace {

// Whether a canvas just laid out again has entries of the layers and orders it had when the list was made.
bool SameKeys(const CanvasState& _st) {
    if (_st.listedIn != F().listing || _st.entries.size() != _st.listedKeys.size()) return false;
    for (size_t k = 0; k < _st.entries.size(); ++k)
        if (_st.listedKeys[k] != std::pair(_st.entries[k].ctx.layer, _st.entries[k].ctx.sortingOrder)) return false;
    return true;
}

enum class Verdict {
    Relayout, // walk it again
    Keep,     // keep what it found
    Remap,    // a world canvas that only moved: place its nodes again
};

// Whether a canvas laid out before may keep what it found: nothing it read has changed. Runs the components
// that drive other rects (sliders, text entries, grids) first, so what they change is seen. _blank tells
// whether it is kept only as a blank world canvas, whose places are not followed.
Verdict Judge(const Canvas* _c, CanvasState& _st, uint32_t _seen, const Mapper& _map, bool& _blank) {
    _blank = false;
    const GameObject* o = _c->gameObject();
    if (!_st.everLaid || _st.livePass != F().pass - 1) return Verdict::Relayout;
    if (_st.screenW != Screen::width || _st.screenH != Screen::height || !_st.self.Same()) return Verdict::Relayout;
    // A world canvas whose root alone was marked (a popping number moved or scaled on its own) has the same
    // layout in its own units: it is only placed again.
    const bool rootMarked = o->layoutStamp() > _st.laidAt;
    if (rootMarked) {
        if (!_map.world || !OnlyRootMarked(o, _st)) return Verdict::Relayout;
        _st.laidAt = _seen;
    }
    // A world canvas with nothing to draw and nothing that drives other rects does not follow where it lands
    // on screen (units carry several, mostly empty): it is laid out again once anything under it changes. One
    // whose graphics are all blank for now (faded numbers) does not either: it is compared with its last
    // layout, and laid out again, once one of them shows.
    _blank = _map.world && _st.Blank(F().pass);
    bool moved = false;
    if (_map.world && !_st.Idle() && !_blank && !SameMapping(_st, _map)) {
        // a carrier's move shows in the unit points; the root's own change may not (a scale too small for them)
        moved = rootMarked;
        Vector2 now[3];
        if (!moved) _map.MapUnitPoints(now);
        for (int i = 0; i < 3 && !moved; ++i)
            moved = now[i] != _st.mapped[i];
        if (moved && !_st.Remappable()) return Verdict::Relayout;
        if (!moved) NoteMapping(_st, _map);
    }
    for (const CanvasShadow& n : _st.nested)
        if (!n.Same()) return Verdict::Relayout;
    if (_st.drives) {
        for (Slider* s : _st.sliders)
            if (s->enabled()) s->ApplyVisuals();
        for (InputField* in : _st.fields)
            if (in->enabled()) in->ApplyVisuals();
        for (const auto& [grid, size] : _st.grids)
            grid->ApplyToChildren(size);
    }
    // what the drivers changed may have marked the canvas
    if (o->layoutStamp() > _seen) return Verdict::Relayout;
    if (_st.drives)
        for (const auto& [sr, view] : _st.scrolls)
            if ((sr->enabled() ? sr->viewRect() : nullptr) != view) return Verdict::Relayout;
    if (!_blank)
        for (const RectShadow& r : _st.rects)
            if (!r.Same()) return Verdict::Relayout;
    return moved ? Verdict::Remap : Verdict::Keep;
}

} // namespace

void Canvas::LayoutAll() {
    FrameState& f = F();
    ++f.pass;
    const uint32_t seen = LayoutMarks::BeginPass();
    f.clipTargets.clear();
    WakeCanvases(seen);
    std::vector<Canvas*>& roots = RootCanvases(seen);
    size_t sleepers = 0;
    // the main camera's view, found at the first world canvas, when the mapping goes through it
    bool mappingKnown = false, viaMain = false;
    CameraView view;
    const CameraView* mainView = nullptr;
    float ppu = 1;
    std::vector<const Canvas*>& order = f.order;
    order.clear();
    std::vector<CanvasState*>& states = f.states;
    states.clear();
    f.walked.clear();
    bool changed = false, sameKeys = true;
    for (size_t at = 0; at < roots.size(); ++at) {
        for (int k = 1; k <= CanvasLayoutAccess::kAhead; ++k)
            if (at + k < roots.size()) CanvasLayoutAccess::PrefetchAhead(roots[at + k], k);
        Canvas* c = roots[at];
        GameObject* o = c->gameObject();
        if (!o || !c->enabled() || !o->activeInHierarchy() || o->IsDestroying()) continue;
        ui::RectNode root;
        const RectTransform* rootRect = nullptr;
        Mapper map;
        WalkCtx ctx;
        ctx.order = c->sortingOrder;
        if (c->renderMode == RenderMode::ScreenSpaceOverlay) {
            // canvasSize(), with the scale at hand
            map.scale = c->scaleFactor();
            root.size = {static_cast<float>(Screen::width) / map.scale, static_cast<float>(Screen::height) / map.scale};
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
            if (!mappingKnown) {
                const auto* fn = worldToScreen.target<bool (*)(Vector3, Vector2&)>();
                viaMain = fn && *fn == &MainCameraToScreen;
                if (const Camera* cam = viaMain ? Camera::main() : nullptr) {
                    view = cam->view();
                    ppu = view.pixelsPerUnit();
                    mainView = &view;
                }
                mappingKnown = true;
                if (viaMain) NoteView(mainView, ppu);
            }
            if (viaMain) {
                map.viaCamera = true;
                map.view = mainView;
                map.ppu = ppu;
            }
            // The root's rect as its last layout found it while nothing on the object changed since (a component
            // taken off marks it); else looked up.
            const CanvasState& known = CanvasLayoutAccess::State(c);
            if (known.everLaid && o->layoutStamp() <= known.laidAt) {
                rootRect = known.rootRect;
            } else {
                for (const auto& comp : o->components())
                    if (comp->layoutRole() == ui::kRoleRect) {
                        rootRect = static_cast<const RectTransform*>(comp.get());
                        break;
                    }
            }
            root.size = rootRect ? rootRect->sizeDelta : Vector2(100, 100);
            root.pivot = rootRect ? rootRect->pivot : Vector2(0.5f, 0.5f);
            ctx.layer = 0;
        }
        CanvasState& st = CanvasLayoutAccess::State(c);
        bool blank = false;
        const Verdict verdict = Judge(c, st, seen, map, blank);
        if (verdict == Verdict::Remap) {
            CanvasLayout::Remap(st, map);
            ++f.walks;
            changed = true;
            f.walked.push_back(&st);
            sameKeys = sameKeys && SameKeys(st);
        } else if (verdict == Verdict::Keep) {
            // Nothing to draw or drive (or nothing that shows), and nothing its layout reads has changed: left
            // out until marked (or until a graphic shows).
            if (map.world && (st.Idle() || blank) && o->layoutStamp() != LayoutMarks::epoch()) {
                f.asleep[o] = c;
                o->WatchLayoutMarks(true);
                if (blank)
                    f.blankAsleep.push_back(
                        {c, &st,
                         st.entries.size() == 1 && !st.entries[0].ctx.hasClip ? st.entries[0].graphic : nullptr});
                ++sleepers;
                continue;
            }
            // an idle or blank world canvas's rects keep the place of its last layout, and do not claim this pass
            if (!map.world || !(st.Idle() || blank))
                for (const RectShadow& r : st.rects)
                    r.rt->mPass = f.pass;
            for (const auto& [b, own] : st.buttons)
                if (b->enabled()) b->ApplyState(f.pass, own);
            f.clipTargets.insert(f.clipTargets.end(), st.clipTargets.begin(), st.clipTargets.end());
        } else {
            st.Clear();
            st.laidAt = seen;
            st.everLaid = true;
            st.screenW = Screen::width;
            st.screenH = Screen::height;
            st.self = CanvasShadow(c);
            if (map.world) {
                map.MapUnitPoints(st.mapped);
                NoteMapping(st, map);
                st.rootRect = rootRect;
                NoteRoot(o, st);
            }
            LayoutMarks::Hold(true);
            const uint64_t structure = LayoutMarks::structure();
            CanvasLayout layout{map, st, {}};
            layout.Visit(o, root, {}, ctx, &root, -1);
            // what changed unmarked (components made by a driver, say) is not followed: the next search looks afresh
            if (LayoutMarks::structure() != structure) f.foundValid = false;
            LayoutMarks::Hold(false);
            st.drives = !st.buttons.empty() || !st.sliders.empty() || !st.fields.empty() || !st.grids.empty() ||
                        !st.scrolls.empty();
            ++f.walks;
            changed = true;
            f.walked.push_back(&st);
            sameKeys = sameKeys && SameKeys(st);
        }
        order.push_back(c);
        states.push_back(&st);
    }
    for (CanvasState* st : states)
        st->livePass = f.pass;
    if (sleepers)
        roots.erase(std::remove_if(roots.begin(), roots.end(),
                                   [](const Canvas* _c) { return _c->gameObject()->layoutWatched(); }),
                    roots.end());

    if (!changed && order == f.listed) {
        for (UiEntry& e : f.entries)
            e.ctx.pass = f.pass;
        return;
    }
    if (sameKeys && order == f.listed) {
        // The same canvases with entries of the same layers and orders: the sort puts each where it was.
        for (const CanvasState* st : f.walked)
            for (size_t k = 0; k < st->entries.size(); ++k)
                f.entries[st->slots[k]] = st->entries[k];
        for (UiEntry& e : f.entries)
            e.ctx.pass = f.pass;
        return;
    }
    f.listed.swap(order);
    // Back to front by layer then order, in listing order among equals (each entry is copied once, in place);
    // each canvas learns where its entries went.
    std::vector<const UiEntry*>& unsorted = f.unsorted;
    unsorted.clear();
    for (const CanvasState* st : states)
        for (const UiEntry& e : st->entries)
            unsorted.push_back(&e);
    f.sorter.Sort(unsorted, f.sortedFrom);
    const std::vector<uint32_t>& from = f.sortedFrom;
    f.entries.clear();
    std::vector<uint32_t>& placeOf = f.placeOf;
    placeOf.resize(from.size());
    for (uint32_t i = 0; i < from.size(); ++i) {
        f.entries.push_back(*unsorted[from[i]]);
        f.entries.back().ctx.pass = f.pass;
        placeOf[from[i]] = i;
    }
    ++f.listing;
    size_t first = 0;
    for (CanvasState* st : states) {
        const size_t n = st->entries.size();
        st->listedIn = f.listing;
        st->slots.assign(placeOf.begin() + first, placeOf.begin() + first + n);
        st->listedKeys.clear();
        for (const UiEntry& e : st->entries)
            st->listedKeys.emplace_back(e.ctx.layer, e.ctx.sortingOrder);
        first += n;
    }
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

} // namespace engine
