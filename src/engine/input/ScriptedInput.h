#pragma once
#include <functional>
#include <string>
#include <vector>
#include "engine/util/Vector.h"

namespace engine {

// A queue of input commands played one per frame through the same feed the platform backend uses, so a
// headless run or a test drives the game as a player would. Points are screen pixels, origin bottom-left.
//
// Script file: one command per line; blank lines and lines starting with '#' are skipped.
//   wait N                     let N frames pass
//   tap X Y                    press (this frame) and release (next frame) at a point
//   tapname NAME               the same at the centre of the named widget's visible part, when a finger
//                              could press it there (shown, on screen, not covered by another widget)
//   tapif NAME                 tapname when NAME is shown and pressable, else nothing (a popup that may
//                              or may not come up)
//   drag X0 Y0 X1 Y1 N         press at the start, move over N frames, release at the end (held at the
//                              screen's edge past it)
//   back                       the back key (Escape)
//   text STRING                type the rest of the line
//   enter                      the keyboard's done key (Return)
//   screenshot FILE            calls screenshotHook with FILE
//
// A line that cannot do what it says (a widget no finger could press, a point off the screen) is an
// "[Error] ScriptedInput line N ..." log line with the reason, and counts in failures().
class ScriptedInput {
public:
    // Appends a script. A bad line is an "[Error] " log line and is skipped; returns false when any was bad.
    static bool Load(const std::string& _script);
    static bool LoadFile(const std::string& _path);

    static void Wait(int _frames);
    static void Tap(Vector2 _screenPos);
    static void TapName(const std::string& _objectName);
    static void TapIf(const std::string& _objectName);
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

    // The lines that could not do what they say, as logged ("line N 'text': reason"), since the last Clear.
    static const std::vector<std::string>& failures();
    // The first command not played yet that does more than wait ("line N 'text'"), or empty: a run that
    // ends before it never did what the script says.
    static std::string FirstUnplayed();

    // Where a finger presses the named widget (false with the reason when none could); the UI module sets
    // it (input sits below the UI). _pressable also asks that the widget would react to the press.
    static inline bool (*widgetLocator)(const std::string& _name, bool _pressable, Vector2& _out,
                                        std::string& _why) = nullptr;
    // Whether a finger could touch a screen point (false with the reason); the UI module sets it.
    static inline bool (*pointChecker)(Vector2 _point, std::string& _why) = nullptr;
    // The nearest point on the screen (where a finger sliding past the edge stays); the UI module sets it.
    static inline Vector2 (*screenClamp)(Vector2 _point) = nullptr;
    // Set by the application: writes a screenshot of the next rendered frame.
    static inline std::function<void(const std::string&)> screenshotHook;
};

} // namespace engine
