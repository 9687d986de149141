#pragma once
#include <string>
#include <vector>
#include "engine/util/Vector.h"

namespace engine {

enum class KeyCode { None, Escape, Return, Backspace, Space, Tab, Delete, LeftArrow, RightArrow, UpArrow, DownArrow };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Positions are screen pixels with the origin at the bottom-left corner, y up, as the reference engine
// reports them (the canvas and the camera use the same convention).
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;
    int tapCount = 1;
};

// Touches and keys of the current frame. The platform backend (or the scripted source) feeds raw events
// between frames; ProcessFrame, run in the Input phase, turns them into this frame's touch phases. The mouse
// is one touch with fingerId 0.
class Input {
public:
    // --- per frame state ---
    static int touchCount();
    static Touch GetTouch(int _index);
    static const std::vector<Touch>& touches();

    static bool GetMouseButtonDown(int _button);
    static bool GetMouseButtonUp(int _button);
    static bool GetMouseButton(int _button);
    static Vector2 mousePosition();

    static bool GetKeyDown(KeyCode _key);
    static bool GetKeyUp(KeyCode _key);
    static bool GetKey(KeyCode _key);
    // The device back key (Escape) went down in this frame.
    static bool backKeyDown() { return GetKeyDown(KeyCode::Escape); }
    // Text typed in this frame (UTF-8).
    static const std::string& inputString();

    // A consumer (an open on-screen keyboard) takes a key press so that later readers of this frame miss it.
    static void ConsumeKeyDown(KeyCode _key);

    // --- feed: raw events between frames. Positions in SDL window pixels (top-left origin, y down) for the
    // *Window variants; the plain variants take bottom-left, y-up screen pixels. ---
    static void FeedMouseDown(Vector2 _screenPos);
    static void FeedMouseMove(Vector2 _screenPos);
    static void FeedMouseUp(Vector2 _screenPos);
    static void FeedKeyDown(KeyCode _key);
    static void FeedKeyUp(KeyCode _key);
    static void FeedText(const std::string& _utf8);
    // Takes a pointer to an SDL_Event; mouse buttons (left), motion, key and text events are used, the rest
    // is ignored. Window coordinates are flipped to y up with Screen::height.
    static void FeedSdlEvent(const void* _sdlEvent);

    // Runs in the Input phase: consumes the fed events into this frame's state.
    static void ProcessFrame();
    // Registers ProcessFrame (after the scripted source's step) in Application's Input phase.
    static void Install();
    static void Uninstall();
    // Clears every touch, key and queued event.
    static void Reset();
};

} // namespace engine
