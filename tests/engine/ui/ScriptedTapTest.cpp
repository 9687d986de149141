/*
 * Plays short input scripts against a screen with one button and checks which taps end in a click
 * and which end in a logged failure. A table supplies the screen changes, the script and the
 * expected outcome, and one loop rebuilds the interface for each row before playing it. The click
 * count comes from the button's own listener, while failures are read both from ScriptedInput and
 * from the log lines the fixture gathers. A second test covers what is reported when a script has
 * not yet been played to its end.
 */
#include <functional>
#include "UiFixture.h"

using namespace engine;

namespace {

// One button, "Target", 200 x 100 on a plain canvas; each case reshapes the screen around it.
struct TapCase {
    const char* what;
    // Runs after Target exists and before the script is loaded, so it may move, cover or reparent
    // the button. One frame follows it.
    std::function<void(GameObject* _canvas, Button* _target)> arrange;
    const char* script;
    // Presses that reach Target's listener, including those another button passes on by invoking
    // Target's onClick.
    int clicks;
    const char* failure; // part of the one failure logged, or null for none
};

} // namespace

TEST_F(UiTest, ScriptedTapsPressOnlyWhatAFingerCould) {
    const TapCase cases[] = {
        {"shown and free", [](GameObject*, Button*) {}, "tapname Target", 1, nullptr},
        {"missing", [](GameObject*, Button*) {}, "tapname Nothing", 0, "no active widget named 'Nothing'"},
        {"inside a switched-off panel",
         [](GameObject* _c, Button* _t) {
             GameObject* panel = MakeRect(_c, "Panel", {0, 0}, {400, 400});
             _t->gameObject()->transform()->SetParent(panel->transform(), false);
             panel->SetActive(false);
         },
         "tapname Target", 0, "'Target' is hidden: it is inside 'Panel', which is switched off"},
        {"wholly right of the screen",
         [](GameObject*, Button* _t) {
             // Target's centre moves from 640 to 1440, so its left edge is at 1340, past the 1280
             // edge, and no part of it can be touched.
             _t->gameObject()->GetComponent<RectTransform>()->anchoredPosition = {800, 0};
         },
         "tapname Target", 0, "'Target' is off the screen (its centre at (1440, 360))"},
        {"half on the screen: pressed on its visible part",
         [](GameObject*, Button* _t) {
             // The centre lands at 1290, off the screen, but the button spans x 1190 to 1390, so
             // the strip from 1190 to 1280 can still be pressed. A tap aimed blindly at the centre
             // would fail here.
             _t->gameObject()->GetComponent<RectTransform>()->anchoredPosition = {650, 0};
         },
         "tapname Target", 1, nullptr},
        {"under a popup's dimmer",
         [](GameObject*, Button*) {
             // Order 5 puts this canvas above the Hud, which has order 0. The failure names both
             // the picture that is hit and the window holding it.
             Canvas* popup = MakeCanvas("Popup", 5);
             MakeImage(MakeRect(popup->gameObject(), "DailyWindow", {0, 0}, {1280, 720}), "Dim", {0, 0}, {1280, 720});
         },
         "tapname Target", 0, "'Target' is covered by 'Dim' of 'DailyWindow' at (640, 360)"},
        {"its label, which lets touches through to the button",
         [](GameObject*, Button* _t) {
             MakeImage(_t->gameObject(), "Label", {0, 0}, {100, 40})->raycastTarget = false;
         },
         "tapname Label", 1, nullptr},
        {"the second of two of one name, the first covered",
         [](GameObject* _c, Button* _t) {
             // Cover spans x 490 to 790 and hides the first Target at 540 to 740. The second one,
             // at 140 to 340, stays free, and its listener forwards the press so that it shows in
             // the same counter.
             MakeImage(_c, "Cover", {0, 0}, {300, 200});
             MakeButton(_c, "Target", {-400, 0}, {200, 100}, nullptr)->onClick.AddListener([_t] {
                 _t->onClick.Invoke();
             });
         },
         "tapname Target", 1, nullptr},
        {"a marker that catches no touch over the button: the touch reaches the button",
         [](GameObject* _c, Button*) {
             Canvas* top = MakeCanvas("Tutorial", 9);
             MakeImage(top->gameObject(), "Marker", {0, 0}, {60, 60})->raycastTarget = false;
             (void)_c;
         },
         "tapname Marker", 1, nullptr},
        {"a button whose picture lets touches through",
         [](GameObject*, Button* _t) { _t->gameObject()->GetComponent<Image>()->raycastTarget = false; },
         "tapname Target", 0, "'Target' catches no touch at (640, 360)"},
        {"a point off the screen", [](GameObject*, Button*) {}, "tap 640 -5", 0,
         "line 1 'tap 640 -5': (640, -5) is off the 1280 x 720 screen"},
        {"a drag that starts off the screen", [](GameObject*, Button*) {}, "drag 1400 360 640 360 3", 0,
         "(1400, 360) is off"},
        {"a drag past the edge, held there", [](GameObject*, Button*) {}, "drag 600 360 1400 360 3", 0, nullptr},
        {"tapif on a missing popup", [](GameObject*, Button*) {}, "tapif Nothing\ntapname Target", 1, nullptr},
        {"tapif on a disabled button", [](GameObject*, Button* _t) { _t->interactable = false; }, "tapif Target", 0,
         nullptr},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows run inside one test, so SetUp does its work just once and the same resets are
        // repeated here. The log lines are cleared as well, because the error counts below must
        // cover this row alone.
        Application::Reset();
        Input::Reset();
        ScriptedInput::Clear();
        EventSystem::Reset();
        EventSystem::Install();
        lines.clear();
        Canvas* canvas = MakeCanvas("Hud");
        int clicks = 0;
        Button* target = MakeButton(canvas->gameObject(), "Target", {0, 0}, {200, 100}, &clicks);
        c.arrange(canvas->gameObject(), target);
        // Lets the arranged screen go through a frame before the script looks for its widgets.
        Frames(1);
        ASSERT_TRUE(ScriptedInput::Load(c.script));
        RunScript();
        EXPECT_EQ(clicks, c.clicks);
        const auto& failed = ScriptedInput::failures();
        if (!c.failure) {
            // The message after << is evaluated only when the check fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(failed.empty()) << failed.front();
            EXPECT_EQ(CountContaining("[Error]"), 0);
        } else {
            // Must stop the test on a wrong count, since failed[0] is read next.
            ASSERT_EQ(failed.size(), 1u);
            EXPECT_NE(failed[0].find(c.failure), std::string::npos) << failed[0];
            EXPECT_EQ(CountContaining("[Error] ScriptedInput " + failed[0]), 1);
        }
    }
}

TEST_F(UiTest, AScriptCutShortNamesItsFirstUnplayedLine) {
    MakeButton(MakeCanvas("Hud")->gameObject(), "Target", {0, 0}, {200, 100}, nullptr);
    ASSERT_TRUE(ScriptedInput::Load("# start\ntapname Target\nwait 30\nscreenshot a.png\nwait 5\n"));
    Frames(4);
    EXPECT_EQ(ScriptedInput::FirstUnplayed(), "line 4 'screenshot a.png'");
    RunScript();
    EXPECT_EQ(ScriptedInput::FirstUnplayed(), "");
    ScriptedInput::Load("wait 100\n");
    EXPECT_EQ(ScriptedInput::FirstUnplayed(), "") << "a wait left over does nothing the script asked for";
}
