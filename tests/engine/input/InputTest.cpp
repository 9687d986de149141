/*
 * Feeds mouse events, SDL events and script commands, then checks the touches, keys and text they
 * produce in each frame. Frame stands in for the engine loop: it steps the script and then lets
 * Input process what was fed. Now takes one snapshot of the touch and mouse-button state for
 * comparison. The fixture resets both input sources around each test because their state is
 * static.
 */
#include <gtest/gtest.h>
#include <SDL.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Fonts.h"
#include "engine/util/Log.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        ScriptedInput::Clear();
        // Fixed because SDL counts y from the top and Input from the bottom; the conversion test
        // relies on this height.
        Screen::height = 720;
        Log::SetEcho(false);
        mSink = Log::AddSink([this](Log::Level, const std::string& _l) { lines.push_back(_l); });
    }
    void TearDown() override {
        ScriptedInput::Clear();
        // The hook can hold a reference to a test's local vector, so it must not stay set after
        // that test.
        ScriptedInput::screenshotHook = nullptr;
        Input::Reset();
        Log::RemoveSink(mSink);
        Log::SetEcho(true);
    }
    // One Input phase without the rest of the frame loop.
    static void Frame() {
        // The script goes first so that what it feeds is processed in this same frame.
        ScriptedInput::Step();
        Input::ProcessFrame();
    }
    std::vector<std::string> lines;

private:
    int mSink = 0;
};

struct Seen {
    int count;
    TouchPhase phase;
    Vector2 pos, delta;
    bool down, up, held;
};

Seen Now() {
    Seen s{Input::touchCount(), TouchPhase::Canceled, {}, {}, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
           Input::GetMouseButton(0)};
    // Touch 0 is read only when there is one, since a bad index logs an error. Otherwise phase
    // keeps its Canceled filler.
    if (s.count > 0) {
        Touch t = Input::GetTouch(0);
        s.phase = t.phase;
        s.pos = t.position;
        s.delta = t.deltaPosition;
    }
    return s;
}

} // namespace

TEST_F(InputTest, MouseIsOneTouchThroughItsPhases) {
    struct Step {
        const char* what;
        std::function<void()> feed;
        int count;
        TouchPhase phase;
        Vector2 pos, delta;
        bool down, up, held;
    } steps[] = {
        {"press", [] { Input::FeedMouseDown({100, 200}); }, 1, TouchPhase::Began, {100, 200}, {}, true, false, true},
        {"drag", [] { Input::FeedMouseMove({130, 190}); }, 1, TouchPhase::Moved, {130, 190}, {30, -10}, false, false, true},
        {"held still", [] {}, 1, TouchPhase::Stationary, {130, 190}, {}, false, false, true},
        {"two moves in one frame", [] { Input::FeedMouseMove({131, 190}); Input::FeedMouseMove({140, 200}); }, 1,
         TouchPhase::Moved, {140, 200}, {10, 10}, false, false, true},
        {"release", [] { Input::FeedMouseUp({150, 200}); }, 1, TouchPhase::Ended, {150, 200}, {10, 0}, false, true, false},
        {"gone", [] {}, 0, TouchPhase::Canceled, {}, {}, false, false, false},
        {"press and release fed together: began first", [] { Input::FeedMouseDown({5, 5}); Input::FeedMouseUp({5, 5}); },
         1, TouchPhase::Began, {5, 5}, {}, true, false, true},
        {"...ended next frame", [] {}, 1, TouchPhase::Ended, {5, 5}, {}, false, true, false},
        {"moves without a press make no touch", [] { Input::FeedMouseMove({9, 9}); }, 0, TouchPhase::Canceled, {}, {},
         false, false, false},
    };
    // The rows form one continuous story, each starting from the state the row before left. Two
    // moves in a frame merge into one: from (130,190) to (140,200) gives a delta of (10,10). A
    // press and release fed together are spread over two frames, so Began is not lost.
    for (const Step& s : steps) {
        s.feed();
        Frame();
        Seen n = Now();
        EXPECT_EQ(n.count, s.count) << s.what;
        // Without a touch the snapshot holds filler values, so comparing them would prove nothing.
        if (s.count) {
            EXPECT_EQ(n.phase, s.phase) << s.what;
            EXPECT_EQ(n.pos, s.pos) << s.what;
            EXPECT_EQ(n.delta, s.delta) << s.what;
        }
        EXPECT_EQ(n.down, s.down) << s.what;
        EXPECT_EQ(n.up, s.up) << s.what;
        EXPECT_EQ(n.held, s.held) << s.what;
    }
    // A move without a press makes no touch but still updates the pointer position.
    EXPECT_EQ(Input::mousePosition(), (Vector2{9, 9}));
    Touch bad = Input::GetTouch(3);
    EXPECT_EQ(bad.fingerId, 0);
    // Exactly one line means that the bad index was reported and that none of the earlier steps
    // logged anything.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("[Error] Input::GetTouch", 0), 0u);
}

TEST_F(InputTest, SdlEventsFeedTheSamePathWithYFlipped) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 700;
    Input::FeedSdlEvent(&e);
    // The same event is fed again with only the button changed; a touch count of 1 below shows
    // that it was ignored.
    e.button.button = SDL_BUTTON_RIGHT;  // other buttons are not touches
    Input::FeedSdlEvent(&e);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_ESCAPE;
    Input::FeedSdlEvent(&k);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::snprintf(t.text.text, sizeof t.text.text, "%s", "hi");
    Input::FeedSdlEvent(&t);
    Input::FeedSdlEvent(nullptr);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // With a height of 720, the SDL y of 700 becomes 720 - 700 = 20.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{10, 20}));
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::inputString(), "hi");
    // The back key counts in the frame it went down only.
    Frame();
    EXPECT_FALSE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    k.type = SDL_KEYUP;
    Input::FeedSdlEvent(&k);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, ScriptPlaysItsCommandsFrameByFrame) {
    std::vector<std::string> shots;
    ScriptedInput::screenshotHook = [&shots](const std::string& _p) { shots.push_back(_p); };
    // The blank line and the "#" line are skipped without an error.
    ASSERT_TRUE(ScriptedInput::Load("wait 2\ntap 10 20\n\n# drag\ndrag 0 0 30 60 3\nback\ntext hello world\n"
                                    "screenshot out.png\n"));
    std::vector<std::string> trace;
    for (int i = 0; i < 14; ++i) {
        Frame();
        std::string f;
        if (Input::touchCount()) {
            Touch t = Input::GetTouch(0);
            // Indexed by the numeric value of TouchPhase, so the letters must follow the enum's
            // order: Began, Moved, Stationary, Ended, Canceled.
            const char* names[] = {"B", "M", "S", "E", "C"};
            f = std::string(names[static_cast<int>(t.phase)]) + std::to_string(static_cast<int>(t.position.x)) + "," +
                std::to_string(static_cast<int>(t.position.y));
        }
        if (Input::backKeyDown()) f += "back";
        f += Input::inputString();
        trace.push_back(f);
    }
    // The wait takes two frames and the tap two. A drag of 3 steps takes five: a press at the
    // start, three moves of (10,20) each, and a release at the end point. The empty entry after
    // "back" is a frame of its own before the text arrives.
    const std::vector<std::string> expected = {"",         "",        "B10,20", "E10,20", "B0,0",  "M10,20", "M20,40",
                                               "M30,60",   "E30,60",  "back",   "",       "hello world", "", ""};
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(shots, (std::vector<std::string>{"out.png"}));
    EXPECT_TRUE(ScriptedInput::IsFinished());
    EXPECT_TRUE(lines.empty());
}

TEST_F(InputTest, BadScriptLinesAreReportedAndSkipped) {
    EXPECT_FALSE(ScriptedInput::Load("tap 1\njump 3\ndrag 0 0 1 1 0\nwait -2\ntap 5 5\nback now\n"));
    // Five of the six lines are refused: too few numbers, an unknown word, zero steps, a negative
    // wait and an extra word. Load returns false but still queues the good line.
    EXPECT_EQ(lines.size(), 5u);
    for (auto& l : lines) EXPECT_EQ(l.rfind("[Error] ScriptedInput line ", 0), 0u) << l;
    EXPECT_EQ(ScriptedInput::pendingCount(), 1);  // only "tap 5 5"
    lines.clear();
    // Numbers past what a frame count holds, or not finite, are refused before any cast.
    EXPECT_FALSE(ScriptedInput::Load("wait 1e30\ndrag 0 0 1 1 3e9\nwait 2147483648\ntap nan 1\ntap 1 inf\n"
                                     "wait 2147483520\ndrag 0 0 1 1 1.5\n"));
    // 2147483648 is one more than an int can hold and is refused, while 2147483520, the largest
    // float below it, is accepted, as is a step count of 1.5.
    EXPECT_EQ(lines.size(), 5u);
    // Load adds to the queue: the one tap from before plus the two accepted lines.
    EXPECT_EQ(ScriptedInput::pendingCount(), 3);
    ScriptedInput::Clear();
    // Something must be queued to show that the failed file load below leaves it in place.
    ScriptedInput::Tap({5, 5});
    lines.clear();
    EXPECT_FALSE(ScriptedInput::LoadFile("/nonexistent/script.txt"));
    ASSERT_EQ(lines.size(), 1u);

    const auto path = std::filesystem::temp_directory_path() / "ui_script_test.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is loaded. The lines end in CR LF to check that the carriage return is accepted.
    std::ofstream(path) << "wait 1\r\ntap 3 4\r\n";
    EXPECT_TRUE(ScriptedInput::LoadFile(path.string()));
    std::filesystem::remove(path);
    // One tap queued by hand plus two commands from the file.
    EXPECT_EQ(ScriptedInput::pendingCount(), 3);
}
