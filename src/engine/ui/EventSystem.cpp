/*
 * Turns each frame's touches into button presses, slider moves, scroll drags and text entry
 * activation, and works out where a script should press a named widget. Process keeps one Finger
 * per touch id: the press picks its handlers through RaycastTop and FindHandlers, and later frames
 * feed those same handlers until the touch is gone. Hit tests read the entries of the latest
 * layout, so Process and the lookups by name call Canvas::LayoutAll first. LocateForTap uses the
 * same hit test and handler search as a real touch. Install hooks the per-frame steps into
 * Application, and Uninstall removes them.
 */
#include "engine/ui/EventSystem.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Fonts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TouchScreenKeyboard.h"
#include "engine/ui/UiFrame.h"

namespace engine {

namespace {

struct Finger {
    // Fixed at the press: a finger that later slides on or off a widget keeps its first answer.
    bool overUI = false;
    Ref<Button> button;
    Ref<Slider> slider;
    Ref<InputField> field;
    Ref<ScrollRect> scroll;
    Vector2 start;
    bool dragging = false;
    bool cancelled = false;  // became a drag: no click
    // Cleared and set again in each Process; a finger left unset has no touch any more and is
    // erased.
    bool seen = false;
};

struct EventState {
    std::map<int, Finger> fingers;
    // -1 means not registered, which Uninstall relies on.
    int inputId = -1, renderId = -1;
};

EventState& E() {
    static EventState e;
    return e;
}

// The press handler (nearest button, slider or text entry) and the nearest scroll view above a hit.
void FindHandlers(GameObject* _hit, Finger& _f) {
    // The two searches are independent, so a button inside a scroll view yields both. A disabled
    // component is passed over, but a non-interactable one still takes the press, which therefore
    // never reaches a button further up.
    bool pressFound = false;
    for (GameObject* o = _hit; o; o = o->parentObject()) {
        if (!pressFound) {
            if (Button* b = o->GetComponent<Button>(); b && b->isActiveAndEnabled()) {
                _f.button = b;
                pressFound = true;
            } else if (Slider* s = o->GetComponent<Slider>(); s && s->isActiveAndEnabled()) {
                _f.slider = s;
                pressFound = true;
            } else if (InputField* in = o->GetComponent<InputField>(); in && in->isActiveAndEnabled()) {
                _f.field = in;
                pressFound = true;
            }
        }
        if (!_f.scroll)
            if (ScrollRect* sr = o->GetComponent<ScrollRect>(); sr && sr->isActiveAndEnabled()) _f.scroll = sr;
        // A nested canvas does not end the walk, so handlers above it are still found; the root
        // canvas's own components are checked before stopping.
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) break;
    }
}

// Counts _hit itself as under _owner; a null _hit gives false, which Process uses when it skipped
// the raycast.
bool IsUnder(GameObject* _hit, const GameObject* _owner) {
    for (GameObject* o = _hit; o; o = o->parentObject())
        if (o == _owner) return true;
    return false;
}

} // namespace

GameObject* EventSystem::RaycastTop(Vector2 _p) {
    const auto& entries = UiFrameEntries();
    // Entries are in draw order, so walking them backwards meets the topmost widget first.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const UiEntry& e = *it;
        if (!e.graphic->raycastTarget || !e.graphic->enabled()) continue;
        if (!e.ctx.screenRect.Contains(_p)) continue;
        if (e.ctx.hasClip && !e.ctx.clip.Contains(_p)) continue;
        return e.object;
    }
    return nullptr;
}

void EventSystem::Process() {
    TouchScreenKeyboard::Process();
    InputField::PollFocused();
    // Must follow the keyboard and text entry steps and precede the raycasts, so that hits are
    // judged on this frame's layout.
    Canvas::LayoutAll();
    auto& fingers = E().fingers;
    for (auto& [id, f] : fingers) f.seen = false;
    for (const Touch& t : Input::touches()) {
        auto it = fingers.find(t.fingerId);
        // An unknown id is treated as a press whatever its phase, so a touch first seen late still
        // gets handlers. Nothing is clicked in this frame, because the click code is reached only
        // on a later one.
        if (t.phase == TouchPhase::Began || it == fingers.end()) {
            Finger f;
            f.seen = true;
            f.start = t.position;
            GameObject* hit = RaycastTop(t.position);
            f.overUI = hit != nullptr;
            if (hit) FindHandlers(hit, f);
            if (Button* b = f.button.get(); b && b->IsInteractable()) b->SetPressedVisual(true);
            if (Slider* s = f.slider.get(); s && s->IsInteractable()) s->SetFromScreenPoint(t.position);
            fingers[t.fingerId] = f;
            continue;
        }
        Finger& f = it->second;
        f.seen = true;
        const bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A slider wins over a scroll view around it: while the finger holds one, the view does
        // not scroll.
        if (Slider* s = f.slider.get()) {
            if (s->IsInteractable() && t.phase != TouchPhase::Canceled) s->SetFromScreenPoint(t.position);
        } else if (ScrollRect* sr = f.scroll.get()) {
            // With the default threshold of 10, a finger going from (100, 100) to (100, 112) has
            // moved 12 and starts a drag of (0, 12); a move of exactly 10 is still a press. Later
            // frames add only deltaPosition.
            if (!f.dragging && Vector2::Distance(t.position, f.start) > dragThreshold) {
                f.dragging = true;
                // Stays set until the touch is gone, so returning to the button after a drag does
                // not click it.
                f.cancelled = true;
                if (Button* b = f.button.get()) b->SetPressedVisual(false);
                sr->BeginDrag();
                // The finger's whole travel so far moves the content.
                sr->Drag(t.position - f.start);
            } else if (f.dragging) {
                sr->Drag(t.deltaPosition);
            }
            // Also reached when the drag began in this very frame, so BeginDrag is paired with
            // EndDrag even if the touch ends at once.
            if (f.dragging && ending) sr->EndDrag();
        }
        GameObject* over = nullptr;
        if (!f.cancelled && (f.button || f.field)) over = RaycastTop(t.position);
        if (Button* b = f.button.get(); b && !f.cancelled) {
            const bool inside = IsUnder(over, b->gameObject());
            // The pressed look follows the finger: sliding off the button releases it and sliding
            // back presses it again. A cancelled touch releases it without a click.
            b->SetPressedVisual(!ending && inside && b->IsInteractable());
            if (t.phase == TouchPhase::Ended && inside && b->IsInteractable()) b->onClick.Invoke();
        }
        if (InputField* in = f.field.get(); in && !f.cancelled && t.phase == TouchPhase::Ended) {
            if (IsUnder(over, in->gameObject())) in->ActivateInputField();
        }
    }
    // Fingers go one frame after their last touch, which keeps IsPointerOverUI true through the
    // Ended frame.
    for (auto it = fingers.begin(); it != fingers.end();) {
        if (!it->second.seen) {
            if (Button* b = it->second.button.get()) b->SetPressedVisual(false);
            it = fingers.erase(it);
        } else {
            ++it;
        }
    }
}

bool EventSystem::IsPointerOverUI(int _fingerId) {
    auto& fingers = E().fingers;
    auto it = fingers.find(_fingerId);
    if (it != fingers.end()) return it->second.overUI;
    // Only finger 0 falls back to the mouse; other ids without a touch give false.
    return _fingerId == 0 && RaycastTop(Input::mousePosition()) != nullptr;
}

bool EventSystem::FindWidgetScreenCenter(const std::string& _name, Vector2& _out) {
    Canvas::LayoutAll();
    GameObject* o = GameObject::Find(_name);
    if (!o || !o->activeInHierarchy()) return false;
    RectTransform* rt = o->GetComponent<RectTransform>();
    if (!rt || !rt->isLaidOut()) return false;
    // The centre of the whole rect, with no test for clipping, covering or the screen edge, unlike
    // LocateForTap.
    _out = rt->screenRect().center();
    return true;
}

namespace {

std::string Px(Vector2 _p) {
    std::ostringstream o;
    o << "(" << static_cast<int>(std::lround(_p.x)) << ", " << static_cast<int>(std::lround(_p.y)) << ")";
    return o.str();
}

ui::RectF ScreenArea() { return {0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)}; }

// "'Dim' of 'DailyPopup'": the widget and the window (child of its root canvas) it sits in.
std::string Describe(GameObject* _o) {
    GameObject* window = _o;
    // Climbs until the parent is the root canvas, leaving window at that canvas's child. If that
    // is _o itself, the "of" part is dropped.
    for (GameObject* o = _o; o && o->parentObject(); o = o->parentObject()) {
        Canvas* c = o->parentObject()->GetComponent<Canvas>();
        window = o;
        if (c && c->isRootCanvas()) break;
    }
    std::string out = "'" + _o->name + "'";
    if (window && window != _o) out += " of '" + window->name + "'";
    return out;
}

// Why an inactive object is not shown: the nearest switched-off object above it (itself included).
std::string HiddenBy(GameObject* _o) {
    GameObject* off = _o;
    for (GameObject* o = _o; o; o = o->parentObject())
        if (!o->activeSelf()) {
            off = o;
            break;
        }
    return off == _o ? "is switched off" : "is inside '" + off->name + "', which is switched off";
}

// One candidate: true with the press point, or false with the reason.
bool Locate(GameObject* _o, bool _pressable, Vector2& _out, std::string& _why) {
    RectTransform* rt = _o->GetComponent<RectTransform>();
    if (!rt || !rt->isLaidOut()) {
        _why = "has no laid-out rect (not on a canvas)";
        return false;
    }
    const ui::RectF rect = rt->screenRect();
    // What of it is drawn (its own graphic or its children's) and the scroll view clip on it.
    bool drawn = false, clipped = false, catches = false;
    ui::RectF clip;
    for (const UiEntry& e : UiFrameEntries()) {
        if (!IsUnder(e.object, _o)) continue;
        drawn = true;
        catches = catches || (e.graphic->raycastTarget && e.graphic->enabled());
        if (e.ctx.hasClip) {
            // The first clip found among the widget's entries is the one used.
            clip = clipped ? clip : e.ctx.clip;
            clipped = true;
        }
    }
    if (!drawn) {
        _why = "draws nothing a finger could touch";
        return false;
    }
    // On a 1280 wide screen, a rect from x 1200 to 1400 keeps 1200 to 1280, so the press lands at
    // x 1240 and not at the rect's own centre, 1300, which is off the screen.
    ui::RectF seen = ui::RectF::Intersect(rect, ScreenArea());
    if (seen.w <= 0 || seen.h <= 0) {
        _why = "is off the screen (its centre at " + Px(rect.center()) + ")";
        return false;
    }
    if (clipped) {
        seen = ui::RectF::Intersect(seen, clip);
        if (seen.w <= 0 || seen.h <= 0) {
            _why = "is scrolled out of its view (its centre at " + Px(rect.center()) + ")";
            return false;
        }
    }
    const Vector2 p = seen.center();
    Finger own;
    // The search climbs from the widget, so a label that catches no touch but sits in a button
    // goes on to the hit test below.
    FindHandlers(_o, own);
    if (!catches && !own.button && !own.slider && !own.field) {
        // A marker drawn over the field catches nothing: a finger on it touches what lies below.
        _out = p;
        return true;
    }
    GameObject* hit = EventSystem::RaycastTop(p);
    if (!hit) {
        _why = "catches no touch at " + Px(p);
        return false;
    }
    // A finger there presses the named widget, or the button the named part belongs to.
    Finger handlers;
    FindHandlers(hit, handlers);
    Button* button = handlers.button.get();
    // Accepts a hit on the widget or its children, and also a named label when the hit belongs to
    // the button around it.
    const bool ours = IsUnder(hit, _o) || (button && IsUnder(_o, button->gameObject()));
    if (!ours) {
        _why = "is covered by " + Describe(hit) + " at " + Px(p);
        return false;
    }
    if (_pressable && button && !button->IsInteractable()) {
        _why = "is not interactable";
        return false;
    }
    _out = p;
    return true;
}

Vector2 ClampToScreen(Vector2 _p) {
    // An x of -5 becomes 0 and, on a 1280 wide screen, 1300 becomes 1280.
    return {std::clamp(_p.x, 0.0f, static_cast<float>(Screen::width)),
            std::clamp(_p.y, 0.0f, static_cast<float>(Screen::height))};
}

// Scripts name widgets; the input module below cannot see them, so it asks through these.
const bool kLocatorSet =
    (ScriptedInput::widgetLocator = &EventSystem::LocateForTap,
     ScriptedInput::pointChecker = &EventSystem::CheckTapPoint, ScriptedInput::screenClamp = &ClampToScreen, true);

} // namespace

bool EventSystem::LocateForTap(const std::string& _name, bool _pressable, Vector2& _out, std::string& _why) {
    Canvas::LayoutAll();
    std::vector<GameObject*> named;
    // A name with a slash is looked up as a path and gives at most one candidate; a plain name
    // gathers inactive widgets too, so that a hidden one can be reported as such.
    if (_name.find('/') != std::string::npos) {
        if (GameObject* o = GameObject::Find(_name)) named.push_back(o);
    } else {
        for (RectTransform* rt : GameObject::FindObjectsOfType<RectTransform>(true))
            if (rt->gameObject()->name == _name) named.push_back(rt->gameObject());
    }
    std::string first;
    GameObject* hidden = nullptr;
    for (GameObject* o : named) {
        if (!o->activeInHierarchy() || o->IsDestroying()) {
            if (!hidden) hidden = o;
            continue;
        }
        std::string why;
        if (Locate(o, _pressable, _out, why)) return true;
        // The first active candidate's reason is the one reported, ahead of any hidden one.
        if (first.empty()) first = why;
    }
    if (!first.empty())
        _why = "'" + _name + "' " + first;
    else if (hidden)
        _why = "'" + _name + "' is hidden: it " + HiddenBy(hidden);
    else
        _why = "no active widget named '" + _name + "'";
    return false;
}

bool EventSystem::CheckTapPoint(Vector2 _p, std::string& _why) {
    if (ScreenArea().Contains(_p)) return true;
    _why = Px(_p) + " is off the " + std::to_string(Screen::width) + " x " + std::to_string(Screen::height) + " screen";
    return false;
}

void EventSystem::Install() {
    (void)kLocatorSet;
    // Drops earlier registrations, so a repeated Install does not run the steps twice a frame.
    Uninstall();
    // The order matters: scripted input is stepped before ProcessFrame, and Process then reads the
    // resulting touches.
    E().inputId = Application::AddSystem(Application::Phase::Input, [] {
        ScriptedInput::Step();
        Input::ProcessFrame();
        EventSystem::Process();
    });
    E().renderId = Application::AddSystem(Application::Phase::Render, [] { Canvas::RenderAll(); });
}

void EventSystem::Uninstall() {
    if (E().inputId >= 0) Application::RemoveSystem(E().inputId);
    if (E().renderId >= 0) Application::RemoveSystem(E().renderId);
    E().inputId = E().renderId = -1;
}

void EventSystem::Reset() {
    // A touch still held after this counts as a new press in the next Process, its id being
    // unknown again.
    E().fingers.clear();
    TouchScreenKeyboard::CloseAll();
}

} // namespace engine
