/*
 * Checks when a tutorial marker counts as seen while windows open over the screen, and that a
 * following marker reaches its widget. The fixture builds the layered canvases once per test, with
 * the store, popup and message inactive. Each test then adds markers through MarkerOn, switches
 * windows with SetActive, runs frames through Step and reads the result from Seen or from screen
 * rectangles.
 */
#include "TutorialFixture.h"
#include "engine/ui/RectTransform.h"
#include "shell/ShellUi.h"
#include "tutorial/TapSight.h"
#include "engine/ui/EventSystem.h"

using namespace tutorialtest;

namespace {

// A screen of three layers: the heads-up display (40) with the button a marker points at, the store (45) with
// a row button, and the windows (50): a popup and a message drawn after it. A marker stands on the tutorial's
// canvas (70) with a hand and a hint.
class TapSightTest : public TutorialTest {
protected:
    engine::GameObject* hud = nullptr;
    engine::GameObject* button = nullptr;
    engine::GameObject* store = nullptr;
    engine::GameObject* row = nullptr;
    engine::GameObject* popup = nullptr;
    engine::GameObject* message = nullptr;

    void SetUp() override {
        TutorialTest::SetUp();
        BootAttach(StageCurrent::PlayMain);
        hud = shellui::MakeCanvas("Hud", 40)->gameObject();
        // Spans y -300 to -200, so it stays clear of the store (y -180 to 180) and the message (y
        // -190 to 190). Moving or enlarging any of them can change the expected results below.
        button = shellui::MakeRect(hud, "Button", {0, -250}, {200, 100});
        button->AddComponent<engine::Image>();
        store = shellui::MakeRect(shellui::MakeCanvas("Store", 45)->gameObject(), "StoreWindow", {0, 0}, {1000, 360});
        store->AddComponent<engine::Image>();
        row = shellui::MakeRect(store, "RowButton", {300, 0}, {200, 80});
        row->AddComponent<engine::Image>();
        store->SetActive(false);
        engine::GameObject* windows = shellui::MakeCanvas("Windows", 50)->gameObject();
        popup = shellui::MakeRect(windows, "Popup", {0, 0}, {0, 0});
        // The popup is made with zero size, so stretching is what lets it and its blocker cover
        // the whole screen.
        popup->GetComponent<engine::RectTransform>()->Stretch();
        shellui::MakeBlocker(popup, "Dim");
        popup->SetActive(false);
        // Reaches x 320, past the row button's centre at x 300, so it covers the middle of that
        // button.
        message = shellui::MakeRect(windows, "Message", {0, 0}, {640, 380});
        message->AddComponent<engine::Image>();
        message->SetActive(false);
    }

    // A marker on a widget of the 1280 x 720 screen (centre-based position), its hint beside it.
    TapSight* MarkerOn(engine::GameObject* _target, engine::GameObject* _scope, engine::Vector2 _at,
                       engine::Vector2 _hint) {
        // Each call makes its own canvas, so several markers in one test share order 70 but no
        // parent.
        engine::GameObject* canvas = shellui::MakeCanvas("TutorialCanvas", 70)->gameObject();
        engine::GameObject* root = shellui::MakeRect(canvas, "Marker", _at, {100, 100});
        // drawn, but taking no touches, as the game's markers
        shellui::MakeRect(root, "Hand", {0, 0}, {60, 60})->AddComponent<engine::Image>()->raycastTarget = false;
        shellui::MakeRect(root, "Hint", _hint, {200, 80})->AddComponent<engine::Image>()->raycastTarget = false;
        auto* sight = root->AddComponent<TapSight>();
        // Without a scope the target is its own scope; with neither, both stay null and the marker
        // stands on the open field.
        sight->scope = _scope ? _scope : _target;
        if (_target) sight->target = _target->GetComponent<engine::RectTransform>();
        // Parts follow the order of creation: 0 is the hand, 1 the hint. The first test relies on
        // that index.
        for (engine::Transform* part : root->transform()->children())
            sight->parts.emplace_back(part->gameObject());
        return sight;
    }
    static void Step() {
        // Rectangles are brought up to date first, so the frame judges the layout as the test has
        // just set it.
        engine::RectTransform::ForceUpdateAll();
        engine::Application::RunFrames(1);
    }
};

TEST_F(TapSightTest, AMarkerHidesWhileAWindowCoversItsTargetOrItsWindowIsClosed) {
    TapSight* onButton = MarkerOn(button, nullptr, {0, -250}, {0, -150});
    TapSight* inStore = MarkerOn(row, store, {300, 0}, {0, 0});
    // Hand and hint lie from y 170 up to 340 at x 0. The message tops out at y 190 yet is expected
    // to leave this marker seen, as its centre at y 200 is clear.
    TapSight* onField = MarkerOn(nullptr, nullptr, {0, 200}, {0, 100});
    struct Case {
        const char* what;
        bool storeOpen, popupOpen, messageOpen;
        bool button, row, field;
    } cases[] = {
        {"nothing open: the store marker waits for its window", false, false, false, true, false, true},
        {"the store open: its row marker stands above it", true, false, false, true, true, true},
        {"a popup over everything hides every marker", true, true, false, false, false, false},
        {"a message over the store hides the row marker only", true, false, true, true, false, true},
        {"all closed again: the markers come back", false, false, false, true, false, true},
    };
    // The cases run in order on the same markers, so the last one proves that hidden markers
    // return.
    for (const Case& c : cases) {
        store->SetActive(c.storeOpen);
        popup->SetActive(c.popupOpen);
        message->SetActive(c.messageOpen);
        Step();
        Step();
        EXPECT_EQ(onButton->Seen(), c.button) << c.what;
        EXPECT_EQ(inStore->Seen(), c.row) << c.what;
        EXPECT_EQ(onField->Seen(), c.field) << c.what;
        EXPECT_EQ(onButton->parts[1]->activeSelf(), c.button) << c.what << ": the hint goes with the hand";
    }
}

TEST_F(TapSightTest, AHintOverTheStoreHidesWhileTheButtonItPointsAtStaysClear) {
    // a button of the hud and one of the bottom bar, which draws above the store; both hints stand where the
    // store opens
    engine::GameObject* bar = shellui::MakeCanvas("Bar", 48)->gameObject();
    engine::GameObject* barButton = shellui::MakeRect(bar, "BarButton", {-400, -300}, {100, 100});
    barButton->AddComponent<engine::Image>();
    // Hint offsets count from the marker: -250 + 250 puts this hint at the screen's centre, inside
    // the store, while the button stays outside it.
    TapSight* onHud = MarkerOn(button, nullptr, {0, -250}, {0, 250});
    TapSight* onBar = MarkerOn(barButton, nullptr, {-400, -300}, {400, 300});
    for (bool open : {false, true, false}) {
        store->SetActive(open);
        // A hidden marker's hint is inactive. If that made it stop counting as covered, the marker
        // would flicker back on the next frame, which a single check would miss.
        for (int i = 0; i < 3; ++i) {
            Step();
            // judged the same every frame, hidden or not
            EXPECT_EQ(onHud->Seen(), !open) << "store open " << open << ", frame " << i;
            EXPECT_EQ(onBar->Seen(), !open) << "store open " << open << ", frame " << i;
        }
    }
}

TEST_F(TapSightTest, AFollowingMarkerMovesOntoItsRow) {
    store->SetActive(true);
    // Starts 700 units left of the row and 300 above it, so only following can bring the centres
    // together.
    TapSight* sight = MarkerOn(row, store, {-400, 300}, {0, 0});
    sight->follow = true;
    Step();
    Step();
    Step();
    // The two sit on different canvases, so screen rectangles are compared rather than local
    // positions.
    const engine::Vector2 marker = sight->gameObject()->GetComponent<engine::RectTransform>()->screenRect().center();
    const engine::Vector2 target = row->GetComponent<engine::RectTransform>()->screenRect().center();
    EXPECT_NEAR(marker.x, target.x, 1.0f);
    EXPECT_NEAR(marker.y, target.y, 1.0f);
}

} // namespace
