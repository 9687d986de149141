#include "engine/ui/EventSystem.h"
#include <map>
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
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
    bool overUI = false;
    Ref<Button> button;
    Ref<Slider> slider;
    Ref<InputField> field;
    Ref<ScrollRect> scroll;
    Vector2 start;
    bool dragging = false;
    bool cancelled = false;  // became a drag: no click
    bool seen = false;
};

struct EventState {
    std::map<int, Finger> fingers;
    int inputId = -1, renderId = -1;
};

EventState& E() {
    static EventState e;
    return e;
}

// The press handler (nearest button, slider or text entry) and the nearest scroll view above a hit.
void FindHandlers(GameObject* _hit, Finger& _f) {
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
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) break;
    }
}

bool IsUnder(GameObject* _hit, const GameObject* _owner) {
    for (GameObject* o = _hit; o; o = o->parentObject())
        if (o == _owner) return true;
    return false;
}

} // namespace

GameObject* EventSystem::RaycastTop(Vector2 _p) {
    const auto& entries = UiFrameEntries();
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
    Canvas::LayoutAll();
    auto& fingers = E().fingers;
    for (auto& [id, f] : fingers) f.seen = false;
    for (const Touch& t : Input::touches()) {
        auto it = fingers.find(t.fingerId);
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
        if (Slider* s = f.slider.get()) {
            if (s->IsInteractable() && t.phase != TouchPhase::Canceled) s->SetFromScreenPoint(t.position);
        } else if (ScrollRect* sr = f.scroll.get()) {
            if (!f.dragging && Vector2::Distance(t.position, f.start) > dragThreshold) {
                f.dragging = true;
                f.cancelled = true;
                if (Button* b = f.button.get()) b->SetPressedVisual(false);
                sr->BeginDrag();
                // The finger's whole travel so far moves the content.
                sr->Drag(t.position - f.start);
            } else if (f.dragging) {
                sr->Drag(t.deltaPosition);
            }
            if (f.dragging && ending) sr->EndDrag();
        }
        GameObject* over = nullptr;
        if (!f.cancelled && (f.button || f.field)) over = RaycastTop(t.position);
        if (Button* b = f.button.get(); b && !f.cancelled) {
            const bool inside = IsUnder(over, b->gameObject());
            b->SetPressedVisual(!ending && inside && b->IsInteractable());
            if (t.phase == TouchPhase::Ended && inside && b->IsInteractable()) b->onClick.Invoke();
        }
        if (InputField* in = f.field.get(); in && !f.cancelled && t.phase == TouchPhase::Ended) {
            if (IsUnder(over, in->gameObject())) in->ActivateInputField();
        }
    }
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
    return _fingerId == 0 && RaycastTop(Input::mousePosition()) != nullptr;
}

bool EventSystem::FindWidgetScreenCenter(const std::string& _name, Vector2& _out) {
    Canvas::LayoutAll();
    GameObject* o = GameObject::Find(_name);
    if (!o || !o->activeInHierarchy()) return false;
    RectTransform* rt = o->GetComponent<RectTransform>();
    if (!rt || !rt->isLaidOut()) return false;
    _out = rt->screenRect().center();
    return true;
}

namespace {
// Scripts name widgets; the input module below cannot see them, so it asks through this.
const bool kLocatorSet = (ScriptedInput::widgetLocator = &EventSystem::FindWidgetScreenCenter, true);
} // namespace

void EventSystem::Install() {
    (void)kLocatorSet;
    Uninstall();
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
    E().fingers.clear();
    TouchScreenKeyboard::CloseAll();
}

} // namespace engine
