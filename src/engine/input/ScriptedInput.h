#pragma once
#include <functional>
#include <string>
#include "engine/util/Vector.h"

namespace engine {

// A queue of input commands played one per frame through the same feed the platform backend uses, so a
// headless run or a test drives the game as a player would. Points are screen pixels, origin bottom-left.
//
// Script file: one command per line; blank lines and lines starting with '#' are skipped.
//   wait N                     let N frames pass
//   tap X Y                    press (this frame) and release (next frame) at a point
//   tapname NAME               the same at the centre of the named object's widget rect
//   drag X0 Y0 X1 Y1 N         press at the start, move over N frames, release at the end
//   back                       the back key (Escape)
//   text STRING                type the rest of the line
//   enter                      the keyboard's done key (Return)
//   screenshot FILE            calls screenshotHook with FILE
class ScriptedInput {
public:
    // Appends a script. A bad line is an "[Error] " log line and is skipped; returns false when any was bad.
    static bool Load(const std::string& _script);
    static bool LoadFile(const std::string& _path);

    static void Wait(int _frames);
    static void Tap(Vector2 _screenPos);
    static void TapName(const std::string& _objectName);
    static void Drag(Vector2 _from, Vector2 _to, int _frames);
    static void Back();
    static void Text(const std::string& _utf8);
    static void Enter();
    static void Screenshot(const std::string& _path);

    // Runs in the Input phase before Input::ProcessFrame (Input::Install wires it).
    static void Step();
    static bool IsFinished();
    static int pendingCount();
    static void Clear();

    // Finds a named widget's screen centre for tapname; the UI module sets it (input sits below the UI).
    static inline bool (*widgetLocator)(const std::string& _name, Vector2& _out) = nullptr;
    // Set by the application: writes a screenshot of the next rendered frame.
    static inline std::function<void(const std::string&)> screenshotHook;
};

} // namespace engine
