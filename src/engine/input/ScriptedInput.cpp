/*
 * Plays a queue of scripted commands by feeding Input the events a real device would cause. Load
 * parses text lines and queues them through the same public functions that code can call directly,
 * then adds the line number and text for messages. Step, called once per frame, lets RunFront
 * advance the front command and pops it when done, going on to the next while no frame has been
 * used. The queue, the front command's frame counter and the recorded failures share one
 * ScriptState, and the hooks for widgets, screen limits and screenshots are optional.
 */
#include "engine/input/ScriptedInput.h"
#include <cmath>
#include <deque>
#include <fstream>
#include <sstream>
#include "engine/input/Input.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// a is the press point and b a drag's end; frames is the length of a wait or of a drag's movement;
// arg holds the widget name, the text to type or the screenshot path.
struct Command {
    enum class Type { Wait, Tap, TapName, TapIf, Drag, Back, Text, Enter, Screenshot } type;
    Vector2 a, b;
    int frames = 0;
    std::string arg;
    int line = 0;       // where a loaded script wrote it (0: queued by a call)
    std::string source; // the line as written
};

struct ScriptState {
    std::deque<Command> queue;
    // Belongs to the front command alone, so Step sets it back to 0 whenever it pops one.
    int frame = 0;         // frames the front command has run
    Vector2 resolved;      // tapname's point, found when it starts
    std::vector<std::string> failures;
};

ScriptState& S() {
    static ScriptState s;
    return s;
}

void Push(Command _c) { S().queue.push_back(std::move(_c)); }

// Stream output keeps short numbers short: 12.5 prints as 12.5, where std::to_string would give
// 12.500000.
std::string Num(float _v) {
    std::ostringstream o;
    o << _v;
    return o.str();
}

std::string Where(const Command& _c) {
    if (_c.line > 0) return "line " + std::to_string(_c.line) + " '" + _c.source + "'";
    return "'" + _c.source + "'";
}

// Logs and records the failure without stopping the script; the caller marks the command done so
// that the next one can run.
void Fail(const Command& _c, const std::string& _why) {
    std::string what = Where(_c) + ": " + _why;
    Log::Error("[Error] ScriptedInput " + what);
    S().failures.push_back(std::move(what));
}

// With no checker set, every point is accepted. A refusal is already recorded here, so callers
// only have to drop the command.
bool OnScreen(const Command& _c, Vector2 _p) {
    std::string why;
    if (!ScriptedInput::pointChecker || ScriptedInput::pointChecker(_p, why)) return true;
    Fail(_c, why);
    return false;
}

// Runs one frame of the front command; returns true when the command used up this frame.
bool RunFront(bool& _done) {
    auto& s = S();
    Command& c = s.queue.front();
    // f counts from 0, so f == 0 marks the frame where a command checks its target and presses.
    const int f = s.frame++;
    _done = false;
    switch (c.type) {
    case Command::Type::Wait:
        if (c.frames <= 0) { _done = true; return false; }
        // For a wait of 2, f = 0 gives 1 >= 2 and goes on, then f = 1 gives 2 >= 2 and ends it
        // after exactly two frames.
        _done = f + 1 >= c.frames;
        return true;
    case Command::Type::TapName:
    case Command::Type::TapIf:
        // The lookup happens only on the press frame; the release reuses the stored point, so a
        // widget that moves or vanishes in between does not split the tap.
        if (f == 0) {
            const bool optional = c.type == Command::Type::TapIf;
            std::string why = "no widget finder is set";
            // A missing finder counts as a miss and keeps the preset reason. A miss is a recorded
            // failure for tapname but only an info line for tapif, and neither uses up the frame.
            if (!ScriptedInput::widgetLocator || !ScriptedInput::widgetLocator(c.arg, optional, s.resolved, why)) {
                if (optional)
                    Log::Info("ScriptedInput " + Where(c) + " skipped: " + why);
                else
                    Fail(c, why);
                _done = true;
                return false;
            }
        }
        c.a = s.resolved;
        [[fallthrough]];
    case Command::Type::Tap:
        if (f == 0) {
            // Only a plain tap is checked here; the named taps share this case with a point that
            // came from the widget finder.
            if (c.type == Command::Type::Tap && !OnScreen(c, c.a)) {
                _done = true;
                return false;
            }
            Input::FeedMouseMove(c.a);
            Input::FeedMouseDown(c.a);
        } else {
            // The release gets a frame of its own, so a tap takes two frames in all.
            Input::FeedMouseUp(c.a);
            _done = true;
        }
        return true;
    case Command::Type::Drag: {
        // A drag takes n + 2 frames: with n = 4 it presses at f = 0, moves to 1/4, 2/4, 3/4 and
        // 4/4 of the way at f = 1 to 4, and releases at f = 5. A count below 1 is treated as 1.
        const int n = c.frames < 1 ? 1 : c.frames;
        if (f == 0) {
            // A finger starts on the screen; one that slides past its edge is held at the edge.
            if (!OnScreen(c, c.a)) {
                _done = true;
                return false;
            }
            // Written back into the queued command, so the moves and the release in later frames
            // all aim at the clamped end.
            if (ScriptedInput::screenClamp) c.b = ScriptedInput::screenClamp(c.b);
            Input::FeedMouseMove(c.a);
            Input::FeedMouseDown(c.a);
        } else if (f <= n) {
            Input::FeedMouseMove(Vector2::Lerp(c.a, c.b, static_cast<float>(f) / static_cast<float>(n)));
        } else {
            Input::FeedMouseUp(c.b);
            _done = true;
        }
        return true;
    }
    case Command::Type::Back:
    case Command::Type::Enter: {
        const KeyCode k = c.type == Command::Type::Back ? KeyCode::Escape : KeyCode::Return;
        if (f == 0) {
            Input::FeedKeyDown(k);
        } else {
            Input::FeedKeyUp(k);
            _done = true;
        }
        return true;
    }
    case Command::Type::Text:
        // The whole string goes out as one event in one frame; an empty one feeds nothing but
        // still takes its frame.
        Input::FeedText(c.arg);
        _done = true;
        return true;
    case Command::Type::Screenshot:
        if (ScriptedInput::screenshotHook)
            ScriptedInput::screenshotHook(c.arg);
        else
            Log::Warning("ScriptedInput: screenshot '" + c.arg + "' asked but no screenshot hook is set");
        _done = true;
        // Uses no frame, so the command after it starts within the same Step.
        return false;
    }
    _done = true;
    return false;
}

// Needs exactly _n finite numbers and nothing after them: for a tap, "10 20" passes while "10" and
// "10 20 5" fail. On failure _out may be partly filled.
bool ParseFloats(std::istringstream& _in, float* _out, int _n) {
    for (int i = 0; i < _n; ++i)
        if (!(_in >> _out[i]) || !std::isfinite(_out[i])) return false;
    std::string extra;
    return !(_in >> extra);
}

// A frame count: a whole-number range check before the cast, which is undefined past int's range.
bool ToFrames(float _v, int _min, int& _out) {
    // The limit is 2^31, the first float above int's range, since int's maximum has no exact float
    // form. The negated comparisons also refuse NaN, and the cast below drops fractions, so 2.9
    // becomes 2.
    if (!(_v >= static_cast<float>(_min)) || !(_v < 2147483648.0f)) return false;
    _out = static_cast<int>(_v);
    return true;
}

} // namespace

// Appends to whatever is already queued. A bad line makes the result false, but the good lines
// before and after it stay queued.
bool ScriptedInput::Load(const std::string& _script) {
    std::istringstream lines(_script);
    std::string line;
    int number = 0;
    bool ok = true;
    while (std::getline(lines, line)) {
        ++number;
        // getline leaves the carriage return of Windows line endings, which would otherwise end up
        // in names, paths and typed text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        std::istringstream in(line.substr(start));
        std::string cmd;
        in >> cmd;
        float v[5];
        bool good = true;
        // Compared after parsing to see whether this line queued a command; without that check a
        // bad line would relabel the command before it.
        const size_t queued = S().queue.size();
        if (cmd == "wait") {
            int frames = 0;
            good = ParseFloats(in, v, 1) && ToFrames(v[0], 0, frames);
            if (good) Wait(frames);
        } else if (cmd == "tap") {
            good = ParseFloats(in, v, 2);
            if (good) Tap({v[0], v[1]});
        } else if (cmd == "tapname") {
            std::string name;
            // Reads to the end of the line because names may contain blanks: "tapname Play Button"
            // looks for "Play Button". Leading blanks are skipped, trailing ones are kept.
            std::getline(in >> std::ws, name);
            good = !name.empty();
            if (good) TapName(name);
        } else if (cmd == "tapif") {
            std::string name;
            std::getline(in >> std::ws, name);
            good = !name.empty();
            if (good) TapIf(name);
        } else if (cmd == "drag") {
            int frames = 0;
            good = ParseFloats(in, v, 5) && ToFrames(v[4], 1, frames);
            if (good) Drag({v[0], v[1]}, {v[2], v[3]}, frames);
        } else if (cmd == "back" || cmd == "enter") {
            std::string extra;
            good = !(in >> extra);
            if (good) cmd == "back" ? Back() : Enter();
        } else if (cmd == "text") {
            // The rest of the line after one separating blank, kept verbatim.
            size_t at = line.find("text", start) + 4;
            // Skipping just one character keeps further blanks: "text" followed by two blanks and
            // "hi" types " hi". A bare "text" queues an empty string.
            Text(at < line.size() ? line.substr(at + 1) : std::string());
        } else if (cmd == "screenshot") {
            std::string path;
            std::getline(in >> std::ws, path);
            good = !path.empty();
            if (good) Screenshot(path);
        } else {
            good = false;
        }
        if (S().queue.size() > queued) {
            // Replaces the text the queueing function made up, so messages quote the script as
            // written, without its indentation.
            S().queue.back().line = number;
            S().queue.back().source = line.substr(start);
        }
        if (!good) {
            Log::Error("[Error] ScriptedInput line " + std::to_string(number) + ": cannot read '" + line + "'");
            ok = false;
        }
    }
    return ok;
}

bool ScriptedInput::LoadFile(const std::string& _path) {
    std::ifstream f(_path);
    if (!f) {
        Log::Error("[Error] ScriptedInput: cannot open script file '" + _path + "'");
        return false;
    }
    std::stringstream all;
    all << f.rdbuf();
    return Load(all.str());
}

void ScriptedInput::Wait(int _frames) {
    Push({Command::Type::Wait, {}, {}, _frames, {}, 0, "wait " + std::to_string(_frames)});
}
void ScriptedInput::Tap(Vector2 _p) {
    Push({Command::Type::Tap, _p, {}, 0, {}, 0, "tap " + Num(_p.x) + " " + Num(_p.y)});
}
void ScriptedInput::TapName(const std::string& _name) {
    Push({Command::Type::TapName, {}, {}, 0, _name, 0, "tapname " + _name});
}
void ScriptedInput::TapIf(const std::string& _name) {
    Push({Command::Type::TapIf, {}, {}, 0, _name, 0, "tapif " + _name});
}
void ScriptedInput::Drag(Vector2 _from, Vector2 _to, int _frames) {
    Push({Command::Type::Drag,
          _from,
          _to,
          _frames,
          {},
          0,
          "drag " + Num(_from.x) + " " + Num(_from.y) + " " + Num(_to.x) + " " + Num(_to.y)});
}
void ScriptedInput::Back() { Push({Command::Type::Back, {}, {}, 0, {}, 0, "back"}); }
void ScriptedInput::Text(const std::string& _utf8) {
    Push({Command::Type::Text, {}, {}, 0, _utf8, 0, "text " + _utf8});
}
void ScriptedInput::Enter() { Push({Command::Type::Enter, {}, {}, 0, {}, 0, "enter"}); }
void ScriptedInput::Screenshot(const std::string& _path) {
    Push({Command::Type::Screenshot, {}, {}, 0, _path, 0, "screenshot " + _path});
}

// Feeds at most one frame's worth of input per call, and must run before Input::ProcessFrame for
// that input to count in the same frame.
void ScriptedInput::Step() {
    auto& s = S();
    // Commands that take no frame (an empty wait, a screenshot, a failed lookup) let the next one run now.
    while (!s.queue.empty()) {
        bool done = false;
        bool usedFrame = RunFront(done);
        if (done) {
            // Popped before the usedFrame test, because a command can finish and use up the frame
            // at once, as a tap does on its release.
            s.queue.pop_front();
            s.frame = 0;
        }
        if (usedFrame) return;
    }
}

bool ScriptedInput::IsFinished() { return S().queue.empty(); }
// Includes the front command even when it is partly played.
int ScriptedInput::pendingCount() { return static_cast<int>(S().queue.size()); }
// Also drops the recorded failures and the front command's progress; the hooks are static members
// outside this state and stay set.
void ScriptedInput::Clear() { S() = ScriptState{}; }
const std::vector<std::string>& ScriptedInput::failures() { return S().failures; }

// Waits left over at the end are passed over, since cutting them short skips no action. A command
// still in progress counts as unplayed.
std::string ScriptedInput::FirstUnplayed() {
    for (const Command& c : S().queue)
        if (c.type != Command::Type::Wait) return Where(c);
    return {};
}

} // namespace engine
