/*
 * Turns a queue of raw mouse, key and text events into one input state per frame. The Feed
 * functions only append to the queue, FeedSdlEvent after translating SDL's codes and coordinates,
 * and ProcessFrame later moves those events into the fields the getters read. Everything lives in
 * the one InputState behind S(), so between two ProcessFrame calls the getters give steady answers
 * unless ConsumeKeyDown or Reset steps in. Once Install has run, the Input phase plays the script
 * first and processes the queue second.
 */
#include "engine/input/Input.h"
#include <SDL.h>
#include <algorithm>
#include <deque>
#include <set>
#include "engine/core/Application.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Fonts.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// pos matters for Down, Move and Up, key for KeyDown and KeyUp, text for Text; the remaining
// fields keep their defaults.
struct RawEvent {
    enum class Type { Down, Move, Up, KeyDown, KeyUp, Text } type;
    Vector2 pos;
    KeyCode key = KeyCode::None;
    std::string text;
};

// mouseDown, mouseUp, keysDown, keysUp and text last one frame, while active, touch and keysHeld
// carry over. touches is rebuilt from touch each frame and holds one entry or none.
struct InputState {
    std::deque<RawEvent> queue;
    bool active = false;
    Touch touch;
    std::vector<Touch> touches;
    Vector2 mousePos;
    bool mouseDown = false, mouseUp = false;
    std::set<KeyCode> keysDown, keysUp, keysHeld;
    std::string text;
    // Handle of the registered Input phase system; negative while none is registered.
    int systemId = -1;
};

InputState& S() {
    static InputState s;
    return s;
}

// Unmapped keys become None, which FeedKeyDown and FeedKeyUp drop, so they never reach the queue.
KeyCode FromSdlKey(SDL_Keycode _k) {
    switch (_k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    default: return KeyCode::None;
    }
}

// SDL counts y down from the top and the engine counts it up from the bottom: with a height of
// 800, window y 100 becomes 700.
Vector2 FromWindow(int _x, int _y) { return {static_cast<float>(_x), static_cast<float>(Screen::height - _y)}; }

} // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

// An index outside 0 to touchCount() - 1 logs an error and yields a default Touch, whose phase
// reads Began, so check the count first.
Touch Input::GetTouch(int _index) {
    auto& s = S();
    if (_index < 0 || _index >= static_cast<int>(s.touches.size())) {
        Log::Error("[Error] Input::GetTouch index " + std::to_string(_index) + " out of range (touchCount " +
                   std::to_string(s.touches.size()) + ")");
        return Touch{};
    }
    return s.touches[_index];
}

const std::vector<Touch>& Input::touches() { return S().touches; }

bool Input::GetMouseButtonDown(int _button) { return _button == 0 && S().mouseDown; }
bool Input::GetMouseButtonUp(int _button) { return _button == 0 && S().mouseUp; }
bool Input::GetMouseButton(int _button) {
    // Held through the release frame, as a touch is present until its Ended frame.
    return _button == 0 && S().active && S().touch.phase != TouchPhase::Ended;
}
Vector2 Input::mousePosition() { return S().mousePos; }

bool Input::GetKeyDown(KeyCode _key) { return S().keysDown.count(_key) > 0; }
bool Input::GetKeyUp(KeyCode _key) { return S().keysUp.count(_key) > 0; }
bool Input::GetKey(KeyCode _key) { return S().keysHeld.count(_key) > 0; }
const std::string& Input::inputString() { return S().text; }
// Removes only this frame's press: GetKey still reports the key as held, and its release still
// arrives through GetKeyUp.
void Input::ConsumeKeyDown(KeyCode _key) { S().keysDown.erase(_key); }

void Input::FeedMouseDown(Vector2 _p) { S().queue.push_back({RawEvent::Type::Down, _p, KeyCode::None, {}}); }
void Input::FeedMouseMove(Vector2 _p) { S().queue.push_back({RawEvent::Type::Move, _p, KeyCode::None, {}}); }
void Input::FeedMouseUp(Vector2 _p) { S().queue.push_back({RawEvent::Type::Up, _p, KeyCode::None, {}}); }
void Input::FeedKeyDown(KeyCode _k) {
    if (_k != KeyCode::None) S().queue.push_back({RawEvent::Type::KeyDown, {}, _k, {}});
}
void Input::FeedKeyUp(KeyCode _k) {
    if (_k != KeyCode::None) S().queue.push_back({RawEvent::Type::KeyUp, {}, _k, {}});
}
void Input::FeedText(const std::string& _utf8) {
    if (!_utf8.empty()) S().queue.push_back({RawEvent::Type::Text, {}, KeyCode::None, _utf8});
}

void Input::FeedSdlEvent(const void* _sdlEvent) {
    if (!_sdlEvent) return;
    const SDL_Event& e = *static_cast<const SDL_Event*>(_sdlEvent);
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) FeedMouseDown(FromWindow(e.button.x, e.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) FeedMouseUp(FromWindow(e.button.x, e.button.y));
        break;
    case SDL_MOUSEMOTION: FeedMouseMove(FromWindow(e.motion.x, e.motion.y)); break;
    case SDL_KEYDOWN: {
        KeyCode k = FromSdlKey(e.key.keysym.sym);
        // Held keys repeat; only deletion should act on repeats.
        if (e.key.repeat && k != KeyCode::Backspace) break;
        FeedKeyDown(k);
        break;
    }
    case SDL_KEYUP: FeedKeyUp(FromSdlKey(e.key.keysym.sym)); break;
    case SDL_TEXTINPUT: FeedText(e.text.text); break;
    default: break;
    }
}

// Must run once per frame, after feeding. A press and release queued together show up as Began in
// one frame, Ended in the next and no touch in the third.
void Input::ProcessFrame() {
    auto& s = S();
    s.mouseDown = s.mouseUp = false;
    s.keysDown.clear();
    s.keysUp.clear();
    s.text.clear();
    // The Ended touch was visible for the whole last frame, so it is dropped only now, before a
    // new Down can start another.
    if (s.active && s.touch.phase == TouchPhase::Ended) s.active = false;
    // Taken before any event is applied, so several moves in one frame add up: from x 10 through
    // 12 to 15 gives a delta of 5.
    const Vector2 prev = s.touch.position;
    bool began = false, ended = false;
    // Events are consumed in order; one that would merge two phases of the same touch (or a key's down and
    // up) into one frame waits for the next frame, so every phase is seen.
    while (!s.queue.empty()) {
        RawEvent& ev = s.queue.front();
        bool stop = false;
        switch (ev.type) {
        case RawEvent::Type::Down:
            // The break leaves only the switch; the stop flag then ends the loop with this event
            // still at the front of the queue.
            if (ended) { stop = true; break; }
            s.mousePos = ev.pos;
            // A Down while the touch is already active moves the mouse position but does not
            // restart the touch.
            if (!s.active) {
                s.active = true;
                s.touch = Touch{0, TouchPhase::Began, ev.pos, {}, 1};
                began = true;
                s.mouseDown = true;
            }
            break;
        case RawEvent::Type::Move:
            if (ended) { stop = true; break; }
            s.mousePos = ev.pos;
            if (s.active) s.touch.position = ev.pos;
            break;
        case RawEvent::Type::Up:
            if (began) { stop = true; break; }
            s.mousePos = ev.pos;
            if (s.active) {
                s.touch.position = ev.pos;
                s.touch.phase = TouchPhase::Ended;
                ended = true;
                s.mouseUp = true;
            }
            break;
        case RawEvent::Type::KeyDown:
            // A key released in this frame cannot go down again until the next one, or GetKeyUp
            // and GetKeyDown would both be true.
            if (s.keysUp.count(ev.key)) { stop = true; break; }
            s.keysDown.insert(ev.key);
            s.keysHeld.insert(ev.key);
            break;
        case RawEvent::Type::KeyUp:
            if (s.keysDown.count(ev.key)) { stop = true; break; }
            // A release counts only for a key known to be held; a stray one, such as after Reset,
            // is consumed without effect.
            if (s.keysHeld.erase(ev.key)) s.keysUp.insert(ev.key);
            break;
        case RawEvent::Type::Text: s.text += ev.text; break;
        }
        // Leaving before the pop keeps the order: later events wait behind the held one, even
        // those that would fit in this frame.
        if (stop) break;
        s.queue.pop_front();
    }
    if (s.active) {
        if (began) {
            // prev still belongs to the touch before this one, so a new touch starts with no
            // movement.
            s.touch.deltaPosition = {};
        } else {
            s.touch.deltaPosition = s.touch.position - prev;
            if (!ended)
                s.touch.phase = s.touch.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
    }
    s.touches.clear();
    if (s.active) s.touches.push_back(s.touch);
}

// Uninstalling first keeps a second Install from processing the queue twice per frame. Step comes
// before ProcessFrame so that scripted events take effect in the frame that plays them.
void Input::Install() {
    Uninstall();
    S().systemId = Application::AddSystem(Application::Phase::Input, [] {
        ScriptedInput::Step();
        Input::ProcessFrame();
    });
}

void Input::Uninstall() {
    if (S().systemId >= 0) Application::RemoveSystem(S().systemId);
    S().systemId = -1;
}

// The system handle survives the wipe; without it Uninstall could no longer remove the registered
// system.
void Input::Reset() {
    int id = S().systemId;
    S() = InputState{};
    S().systemId = id;
}

} // namespace engine
