/*
 * Sends touches at overlapping, hidden, scrolling and sliding widgets and checks which of them
 * reacts. Each test builds its widgets, feeds a touch through Input or queues one through
 * ScriptedInput, then runs frames before reading the listeners' results, the EventSystem state or
 * the draw items. Widget positions here are offsets from the parent's centre unless anchors are
 * changed, while touches are screen pixels with y up: a 200 x 100 button at {0, 0} covers x 540 to
 * 740 and y 310 to 410. Counters and scroll offsets carry over between steps unless a test resets
 * them.
 */
#include "UiFixture.h"

using namespace engine;

namespace {
// Canvas centre at the reference size: canvas units equal screen pixels.
constexpr Vector2 kCentre{640, 360};
} // namespace

TEST_F(UiTest, ButtonOverThePointTakesTheTouchBeforeTheField) {
    Canvas* canvas = MakeCanvas("Hud");
    int clicks = 0;
    MakeButton(canvas->gameObject(), "Start", {0, 0}, {200, 100}, &clicks);

    Input::FeedMouseDown(kCentre);
    Frames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    EXPECT_TRUE(EventSystem::IsPointerOverUI(0));
    // The press and the release are fed in separate frames, so the pointer state can be checked
    // both while the touch is held and in the frame that ends it.
    Input::FeedMouseUp(kCentre);
    Frames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverUI()) << "the ending touch still belongs to the interface";
    EXPECT_EQ(clicks, 1);

    // Outside the button the field gets the touch.
    Input::FeedMouseDown({50, 50});
    Frames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverUI(0));
    Input::FeedMouseUp({50, 50});
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ClickNeedsPressAndReleaseInsideAnInteractableActiveButton) {
    Canvas* canvas = MakeCanvas("Hud");
    int clicks = 0;
    Button* b = MakeButton(canvas->gameObject(), "B", {0, 0}, {200, 100}, &clicks);
    // The button spans x 540 to 740, so the first case's release at x 690 is still inside it,
    // while {50, 50} is well outside.
    struct Case {
        const char* what;
        bool interactable;
        Vector2 press, release;
        int expected;
    } cases[] = {
        {"inside to inside", true, kCentre, kCentre + Vector2(50, 0), 1},
        {"released outside", true, kCentre, {50, 50}, 0},
        {"pressed outside, released inside", true, {50, 50}, kCentre, 0},
        {"not interactable", false, kCentre, kCentre, 0},
    };
    for (const Case& c : cases) {
        // Resetting here makes each expected value the count for its own case, not a running
        // total.
        clicks = 0;
        b->interactable = c.interactable;
        ScriptedInput::Drag(c.press, c.release, 3);
        RunScript();
        EXPECT_EQ(clicks, c.expected) << c.what;
    }
    // A disabled button still catches the touch: the field must not see it.
    b->interactable = false;
    Input::FeedMouseDown(kCentre);
    Frames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    Input::FeedMouseUp(kCentre);
    Frames(2);
}

TEST_F(UiTest, NonRaycastImagesAndHiddenObjectsLetTouchesThrough) {
    Canvas* canvas = MakeCanvas("Hud");
    int clicks = 0;
    MakeButton(canvas->gameObject(), "Under", {0, 0}, {200, 100}, &clicks);
    // Made after the button and larger than it, the overlay covers it completely, so each tap
    // below reaches the button only if the overlay lets it through.
    Image* overlay = MakeImage(canvas->gameObject(), "Overlay", {0, 0}, {400, 400});
    overlay->raycastTarget = false;
    ScriptedInput::Tap(kCentre);
    RunScript();
    EXPECT_EQ(clicks, 1) << "an image that does not catch touches passes them on";

    overlay->raycastTarget = true;
    ScriptedInput::Tap(kCentre);
    RunScript();
    EXPECT_EQ(clicks, 1) << "a catching image on top takes the touch";

    overlay->gameObject()->SetActive(false);
    ScriptedInput::Tap(kCentre);
    RunScript();
    EXPECT_EQ(clicks, 2) << "a hidden object neither draws nor takes touches";

    overlay->gameObject()->SetActive(true);
    overlay->SetEnabled(false);
    ScriptedInput::Tap(kCentre);
    RunScript();
    EXPECT_EQ(clicks, 3) << "a disabled image takes no touches";

    // Hiding the canvas object takes the button under it away too, so the press falls through to
    // the field and the count stays at 3.
    canvas->gameObject()->SetActive(false);
    EXPECT_TRUE(UiItems().empty());
    Input::FeedMouseDown(kCentre);
    Frames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    Input::FeedMouseUp(kCentre);
    Frames(2);
    EXPECT_EQ(clicks, 3);
}

TEST_F(UiTest, TopmostIsHighestCanvasOrderThenLastDrawn) {
    // The higher canvas is made first, so creation order alone would put the popup underneath;
    // only its sorting order of 5 can bring it on top.
    Canvas* high = MakeCanvas("Popup", 5);
    Canvas* low = MakeCanvas("Hud", 0);
    int popup = 0, hudFirst = 0, hudSecond = 0;
    MakeButton(high->gameObject(), "PopupBtn", {0, 0}, {100, 100}, &popup);
    MakeButton(low->gameObject(), "HudA", {0, 0}, {300, 300}, &hudFirst);
    MakeButton(low->gameObject(), "HudB", {0, 0}, {300, 300}, &hudSecond);

    ScriptedInput::Tap(kCentre);
    RunScript();
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(hudFirst + hudSecond, 0);

    // This lands at x 760: past the popup button's right edge at 690, but inside both Hud buttons,
    // which reach 790.
    ScriptedInput::Tap(kCentre + Vector2(120, 0));  // outside the popup button
    RunScript();
    EXPECT_EQ(hudSecond, 1) << "the later sibling is drawn over the earlier one";
    EXPECT_EQ(hudFirst, 0);

    // Draw order matches: the low canvas's items come first, the popup last.
    auto items = UiItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items.back().sortingOrder, 5);
    EXPECT_EQ(items.front().layer, 1);
}

TEST_F(UiTest, ScriptedTapByNameDeliversTheBoundIntArgument) {
    Canvas* canvas = MakeCanvas("Hud");
    std::vector<int> got;
    for (int i = 0; i < 3; ++i) {
        auto* b = MakeButton(canvas->gameObject(), "Slot" + std::to_string(i), {-300.0f + i * 300, 0}, {200, 100},
                             nullptr);
        // The index is bound when the listener is added, so each slot reports its own number
        // rather than the loop's last value.
        b->onClick.AddListener([&got](int _idx) { got.push_back(_idx); }, i);
    }
    // The unknown name comes last and must leave one log message without adding anything to the
    // received values.
    ASSERT_TRUE(ScriptedInput::Load("# slots\ntapname Slot2\nwait 2\ntapname Slot0\ntapname Missing\n"));
    RunScript();
    EXPECT_EQ(got, (std::vector<int>{2, 0}));
    EXPECT_EQ(CountContaining("no active widget named 'Missing'"), 1);
}

TEST_F(UiTest, DraggingInAScrollViewMovesContentAndCancelsTheClick) {
    Canvas* canvas = MakeCanvas("Store");
    Image* viewImg = MakeImage(canvas->gameObject(), "View", {0, 0}, {400, 200});
    auto* scroll = viewImg->gameObject()->AddComponent<ScrollRect>();
    GameObject* content = MakeRect(viewImg->gameObject(), "Content", {0, 0}, {400, 600});
    auto* crt = content->GetComponent<RectTransform>();
    // With anchor and pivot both at the top centre, an anchoredPosition.y of 0 puts the content's
    // top at the view's top, and scrolling towards the end raises it up to 600 - 200 = 400.
    crt->anchorMin = crt->anchorMax = {0.5f, 1};
    crt->pivot = {0.5f, 1};
    scroll->content = crt;
    scroll->horizontal = false;
    scroll->inertia = false;
    int clicks = 0;
    // Rows down the content; the first one sits at the top of the view.
    for (int i = 0; i < 6; ++i) {
        // The offsets count from the content's top once the anchors below are set. The view's top
        // is at screen y 460, so row 0 is centred at 410, row 1 at 310 and row 3 at 110.
        Button* row = MakeButton(content, "Row" + std::to_string(i), {0, -50.0f - i * 100}, {380, 90}, &clicks);
        auto* rt = row->gameObject()->GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
    }
    Frames(1);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4f) << "content top at the view's top";

    // Drag up by 150 px over the first row: the content moves, the row is not clicked.
    ScriptedInput::Drag({640, 410}, {640, 560}, 5);
    RunScript();
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(crt->anchoredPosition.y, 150, 0.5f);
    // 150 of the 400 px range is used, which leaves 1 - 0.375 = 0.625.
    EXPECT_NEAR(scroll->normalizedPosition().y, 1 - 150.0f / 400.0f, 1e-3f);

    // Dragging far past the end stops at the bottom.
    ScriptedInput::Drag({640, 300}, {640, 1300}, 4);
    RunScript();
    // The 1000 px drag would carry the content from 150 far beyond its range; it is held at 400.
    EXPECT_NEAR(crt->anchoredPosition.y, 400, 0.5f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-4f);

    // Rows outside the view are clipped: not drawn, not touchable.
    scroll->SetNormalizedPosition({0, 1});
    auto items = UiItems();
    int clipped = 0;
    for (auto& it : items)
        if (it.clip[2] > 0) {
            // Row 1 spans y 265 to 355, just above the view's bottom edge at 260, and row 2 spans
            // 165 to 255, just below it, so only rows 0 and 1 are counted.
            ++clipped;
            EXPECT_FLOAT_EQ(it.clip[1], 260);  // top of the view, y down
            EXPECT_FLOAT_EQ(it.clip[3], 200);
        }
    EXPECT_EQ(clipped, 2) << "two rows fall inside the 200 px view";
    ScriptedInput::Tap({640, 410 - 100});  // the second row, inside the view
    RunScript();
    EXPECT_EQ(clicks, 1);
    ScriptedInput::Tap({640, 100});  // where the fourth row lies, below the view
    RunScript();
    EXPECT_EQ(clicks, 1);
    // By name the same: the row below the view is not pressed, and the script says why.
    ASSERT_TRUE(ScriptedInput::Load("tapname Row3\ntapname Row1\n"));
    // The failed first line does not stop the script: Row1 is still pressed and brings the count
    // to 2.
    RunScript();
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(ScriptedInput::failures().size(), 1u);
    EXPECT_NE(ScriptedInput::failures()[0].find("line 1 'tapname Row3': 'Row3' is scrolled out of its view"),
              std::string::npos)
        << ScriptedInput::failures()[0];
}

TEST_F(UiTest, SliderFollowsTheFingerAndNotifiesOnChange) {
    Canvas* canvas = MakeCanvas("Test");
    Image* bg = MakeImage(canvas->gameObject(), "Range", {0, 0}, {400, 40});
    auto* slider = bg->gameObject()->AddComponent<Slider>();
    GameObject* fill = MakeRect(bg->gameObject(), "Fill", {0, 0}, {0, 0});
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&seen](float _v) { seen.push_back(_v); });

    // The bar covers x 440 to 840, so 740 is 300 / 400 of the way along, or 7.5 on the 0 to 10
    // range.
    ScriptedInput::Drag({440, 360}, {740, 360}, 3);  // from the left edge to three quarters
    RunScript();
    EXPECT_FLOAT_EQ(slider->value(), 8);  // 7.5 rounds to 8
    EXPECT_EQ(seen.back(), 8);
    // The fill is checked after one more frame; its right anchor then sits at 8 / 10 of the bar.
    Frames(1);
    EXPECT_NEAR(fill->GetComponent<RectTransform>()->anchorMax.x, 0.8f, 1e-5f);

    seen.clear();
    // The value goes from 8 to the clamped 10 and notifies; 30 clamps to 10 again, which is no
    // change.
    slider->SetValue(25);
    slider->SetValue(30);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EXPECT_EQ(seen.size(), 1u) << "a value clamped to the same end notifies once";
    slider->interactable = false;
    // On an interactable slider a touch at the left edge would pull the value towards 0, so
    // staying at 10 shows that the touch was ignored.
    ScriptedInput::Tap({440, 360});
    RunScript();
    EXPECT_FLOAT_EQ(slider->value(), 10);
}
