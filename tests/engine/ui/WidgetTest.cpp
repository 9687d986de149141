/*
 * Exercises the widgets on real canvases: layout, filled images, button states, grids, text and
 * keyboard entry. Layout tests run a layout pass and read screen rects, drawing tests inspect the
 * items a render yields, and input tests feed keys, the mouse or scripts and then run frames. Most
 * build their widgets with the shared fixture, whose default screen of 1280 x 720 gives a canvas
 * scale of 1. The last two tests belong together: one checks a key that compares numbers as they
 * would print, the other checks that text is laid out again only when such a printed size changes.
 */
#include "UiFixture.h"
#include <cmath>
#include <cstdio>
#include <limits>
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchScreenKeyboard.h"

using namespace engine;

// With match 1 the scale is 1.5, so the canvas is 2400 / 1.5 = 1600 units wide. A stretched rect
// must still cover the screen exactly, while the box grows and moves with the scale: at 1.875 its
// centre is at 1200 + 187.5.
TEST_F(UiTest, CanvasScalesFromTheReferenceAtWideScreens) {
    struct Case {
        int w, h;
        float match;
        float scale;
        float canvasW;
    } cases[] = {{1280, 720, 0, 1, 1280}, {2400, 1080, 0, 1.875f, 1280}, {2400, 1080, 1, 1.5f, 1600}};
    Canvas* canvas = MakeCanvas("Hud");
    GameObject* full = MakeRect(canvas->gameObject(), "Full", {}, {});
    full->GetComponent<RectTransform>()->Stretch();
    GameObject* box = MakeRect(canvas->gameObject(), "Box", {100, 0}, {100, 100});
    for (const Case& c : cases) {
        Screen::width = c.w;
        Screen::height = c.h;
        canvas->matchWidthOrHeight = c.match;
        // Changes to the screen size or the match value show in the rects only after a layout
        // pass.
        Canvas::LayoutAll();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas->canvasSize().x, c.canvasW, 0.01f);
        EXPECT_EQ(full->GetComponent<RectTransform>()->screenRect(),
                  (ui::RectF{0, 0, static_cast<float>(c.w), static_cast<float>(c.h)}));
        const ui::RectF r = box->GetComponent<RectTransform>()->screenRect();
        EXPECT_NEAR(r.w, 100 * c.scale, 0.01f) << c.w;
        EXPECT_NEAR(r.center().x, c.w / 2.0f + 100 * c.scale, 0.01f) << c.w;
    }
}

TEST_F(UiTest, RectsFollowTheParentChainWithScaleAndTransformOffsets) {
    Canvas* canvas = MakeCanvas("Hud");
    GameObject* panel = MakeRect(canvas->gameObject(), "Panel", {0, 0}, {400, 200});
    panel->transform()->SetLocalScale({2, 2, 1});
    GameObject* corner = MakeRect(panel, "Corner", {-10, -10}, {50, 20});
    auto* crt = corner->GetComponent<RectTransform>();
    // Anchor and pivot are both the top-right corner, so the offset of -10 is measured inward from
    // the panel's corner. At scale 2 that is 20 pixels: the rect ends at (1020, 540) and, being
    // 100 x 40, starts at (920, 500).
    crt->SetAnchors({1, 1}, {1, 1});
    crt->pivot = {1, 1};
    // A plain object in between covers its parent's rect and passes its transform offset on.
    auto* group = new GameObject("Group", panel);
    // The offset is in the panel's units, so it moves the child by 10 pixels: Inner is centred at
    // (650, 360) and is 20 pixels wide.
    group->transform()->SetLocalPosition({5, 0, 0});
    GameObject* inner = MakeRect(group, "Inner", {0, 0}, {10, 10});
    Canvas::LayoutAll();
    // Panel spans 800 x 400 about the centre: x 240..1040, y 160..560.
    EXPECT_EQ(crt->screenRect(), (ui::RectF{920, 500, 100, 40})) << "offsets scale with the parent";
    EXPECT_EQ(inner->GetComponent<RectTransform>()->screenRect(), (ui::RectF{640, 350, 20, 20}));

    // A hidden object is passed over by the next layout, after which its rect no longer counts as
    // laid out.
    corner->SetActive(false);
    Canvas::LayoutAll();
    EXPECT_FALSE(crt->isLaidOut());
}

TEST_F(UiTest, FilledImagesDrawTheirShareOfTheRect) {
    Canvas* canvas = MakeCanvas("Hud");
    Image* bar = MakeImage(canvas->gameObject(), "Bar", {0, 0}, {200, 100});  // x 540..740, y-down 310..410
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->SetFillAmount(0.5f);
    auto items = UiItems();
    ASSERT_EQ(items.size(), 1u);
    // Draw items have y pointing down, so corner 0 is the upper left and corner 2 the lower right.
    // Half of the 200-wide bar ends at x 640.
    EXPECT_EQ(items[0].corners[0], (Vector2{540, 310}));
    EXPECT_EQ(items[0].corners[2], (Vector2{640, 410}));
    // The texture is cut along with the rect, not squeezed into it: a half fill shows half the
    // picture.
    EXPECT_FLOAT_EQ(items[0].uv[1].x, 0.5f);

    // Clamping happens when the amount is set, so the getter already returns the limited value.
    // NaN becomes 0 and, unlike a value merely out of range, logs an error naming the image.
    bar->SetFillAmount(3);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
    bar->SetFillAmount(-1);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    EXPECT_TRUE(UiItems().empty()) << "an empty fill draws nothing";
    bar->SetFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    EXPECT_EQ(CountContaining("[Error] Image 'Bar'"), 1);

    bar->fillMethod = Image::FillMethod::Radial360;
    bar->fillOrigin = 2;
    bar->SetFillAmount(0.25f);
    items = UiItems();
    ASSERT_EQ(items.size(), 1u);
    // A quarter from the top, clockwise: the centre, the top middle, the upper right corner and
    // the right middle, written with y down. The corner is needed to fill the rectangle out to its
    // edge.
    const std::vector<Vector2> fan = {{640, 360}, {640, 310}, {740, 310}, {740, 360}};
    EXPECT_EQ(items[0].fan().points, fan);
}

TEST_F(UiTest, ButtonShowsPressedAndDisabledStates) {
    Canvas* canvas = MakeCanvas("Hud");
    Button* b = MakeButton(canvas->gameObject(), "B", {0, 0}, {200, 100}, nullptr);
    auto pressed = std::make_shared<Sprite>();
    auto disabled = std::make_shared<Sprite>();
    b->transition = Button::Transition::SpriteSwap;
    b->spriteState.pressedSprite = pressed;
    b->spriteState.disabledSprite = disabled;
    // The mouse goes down without coming up, so the button is still held when its picture is read.
    // The position is the centre of the screen, where the button lies.
    Input::FeedMouseDown({640, 360});
    Frames(1);
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(UiItems()[0].sprite, pressed);
    Input::FeedMouseUp({640, 360});
    Frames(2);
    // The image was given no sprite of its own, so going back to the normal state means null.
    EXPECT_EQ(UiItems()[0].sprite, nullptr);
    b->interactable = false;
    // No frame is run after this change; the disabled look is worked out when the button is drawn.
    EXPECT_EQ(UiItems()[0].sprite, disabled);
    b->transition = Button::Transition::ColorTint;
    EXPECT_EQ(UiItems()[0].color, b->colors.disabledColor);
}

// The children have no size of their own and take the cell size. Cell 0 starts at 440 + 20 = 460
// across, and 50 below the top edge at 560 gives y 510. With child 1 hidden, child 2 takes the
// second cell at 460 + 110, and child 4 is the fourth active one, so it wraps to the next row, 60
// lower.
TEST_F(UiTest, GridPlacesActiveChildrenInCells) {
    Canvas* canvas = MakeCanvas("Hud");
    GameObject* grid = MakeRect(canvas->gameObject(), "Grid", {0, 0}, {400, 400});  // top-left at (440, 560)
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 10};
    g->padding.left = 20;
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(MakeRect(grid, "C" + std::to_string(i), {}, {})->GetComponent<RectTransform>());
    cells[1]->gameObject()->SetActive(false);
    Canvas::LayoutAll();
    EXPECT_EQ(cells[0]->screenRect(), (ui::RectF{460, 510, 100, 50}));
    EXPECT_EQ(cells[2]->screenRect(), (ui::RectF{570, 510, 100, 50})) << "hidden children leave no gap";
    EXPECT_EQ(cells[4]->screenRect(), (ui::RectF{460, 450, 100, 50}));
    // Four cells in three columns need two rows: 3 x 100 + 2 x 10 plus the left padding across,
    // and 2 x 50 + 10 down.
    EXPECT_EQ(g->PreferredSize(4, {400, 400}), (Vector2{20 + 320, 110}));
}

TEST_F(UiTest, RichTextTagsNeverShowAndColourTheirRuns) {
    Canvas* canvas = MakeCanvas("Hud");
    auto* t = MakeRect(canvas->gameObject(), "Label", {0, 0}, {600, 100})->AddComponent<Text>();
    t->fontSize = 24;
    t->color = Color::black();
    t->text = "Price <color=#FF0000>120</color> <b>coins</b>";
    auto items = UiItems();
    // The runs are joined before comparing, so the check holds however many items the text is
    // split into, as long as no letter is lost or a tag shown.
    std::string joined;
    for (auto& it : items) {
        EXPECT_EQ(it.kind, DrawItem::Kind::Text);
        EXPECT_EQ(it.text().utf8.find('<'), std::string::npos);
        joined += it.text().utf8;
    }
    EXPECT_EQ(joined, "Price 120 coins");
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[1].text().utf8, "120");
    EXPECT_EQ(items[1].color, Color::red());
    EXPECT_EQ(items[0].color, Color::black());
    // In a text item's rect, elements 0 and 1 are the left and top in pixels and elements 2 and 3
    // the width and height.
    EXPECT_GT(items[1].text().rect[0], items[0].text().rect[0]) << "runs follow each other on the line";

    // Explicit breaks and wrapping: several lines, each below the last.
    t->text = "one\ntwo";
    items = UiItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_GT(items[1].text().rect[1], items[0].text().rect[1]);
    t->text = "a long sentence that cannot fit in a narrow label at all";
    // The width of 120 forces wrapping, and the height leaves room for the lines. Each line is
    // allowed half a pixel over.
    t->rectTransform()->sizeDelta = {120, 400};
    items = UiItems();
    EXPECT_GT(t->lines().size(), 2u);
    for (auto& it : items)
        EXPECT_LE(it.text().rect[2], 120.5f);

    // Centred alignment puts the run's middle on the rect's middle.
    t->text = "mid";
    t->alignment = TextAnchor::MiddleCenter;
    items = UiItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].text().rect[0] + items[0].text().rect[2] / 2, 640, 1);
    EXPECT_NEAR(items[0].text().rect[1] + items[0].text().rect[3] / 2, 360, 1);
}

// Horizontal overflow keeps the eight letters on one line, so the width of 100 can only be met by
// a smaller font. Checking that the chosen size fits and that the next one does not proves that it
// is the largest fit, not just a small enough one.
TEST_F(UiTest, BestFitShrinksTheFontUntilTheTextFits) {
    Canvas* canvas = MakeCanvas("Hud");
    auto* t = MakeRect(canvas->gameObject(), "Fit", {0, 0}, {100, 40})->AddComponent<Text>();
    t->text = "WWWWWWWW";
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 4;
    t->resizeTextMaxSize = 60;
    auto items = UiItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_LT(t->renderedFontSize(), 60);
    EXPECT_LE(items[0].text().rect[2], 100.5f);
    const float fitted = Fonts::Measure("WWWWWWWW", "", t->renderedFontSize() + 1.0f).x;
    EXPECT_GT(fitted, 100) << "one size larger would not fit";
}

TEST_F(UiTest, TextEntryReportsDoneAndTextThroughTheKeyboard) {
    Canvas* canvas = MakeCanvas("Popup");
    Image* box = MakeImage(canvas->gameObject(), "Coupon", {0, 0}, {300, 60});
    auto* field = box->gameObject()->AddComponent<InputField>();
    auto* shown = MakeRect(box->gameObject(), "Shown", {}, {300, 60})->AddComponent<Text>();
    auto* hint = MakeRect(box->gameObject(), "Hint", {}, {300, 60})->AddComponent<Text>();
    hint->text = "enter code";
    field->textComponent = shown;
    field->placeholder = hint;
    field->characterLimit = 8;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&ended](const std::string& _s) { ended.push_back(_s); });

    // Only the first space after "text" separates the command from its text; the second one is
    // typed. The whole would be "HELLO WORLD", 11 characters, and the limit of 8 leaves "HELLO
    // WO".
    ASSERT_TRUE(ScriptedInput::Load("tapname Coupon\ntext HELLO\ntext  WORLD\n"));
    RunScript();
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(TouchScreenKeyboard::visible());
    EXPECT_FALSE(field->keyboardDone());
    EXPECT_EQ(field->keyboardText(), "HELLO WO") << "cut at the character limit";
    EXPECT_FALSE(hint->enabled());
    // Enter only queues the key, so the script must run again before the keyboard reports that it
    // is done.
    ScriptedInput::Enter();
    RunScript();
    EXPECT_TRUE(field->keyboardDone());
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "HELLO WO");
    EXPECT_EQ(shown->text, "HELLO WO");
    EXPECT_EQ(ended, (std::vector<std::string>{"HELLO WO"}));

    // The back key cancels an edit: the text returns and the game does not see the back key.
    bool backSeen = false;
    ScriptedInput::TapName("Coupon");
    ScriptedInput::Text("XYZ");
    RunScript();
    // The field already holds 8 characters, so the new letters are dropped.
    EXPECT_EQ(field->keyboardText(), "HELLO WO");
    // Backspace first makes a real change, so that the cancel has something to undo when the old
    // text is compared below.
    Input::FeedKeyDown(KeyCode::Backspace);
    Input::FeedKeyDown(KeyCode::Escape);
    Frames(1);
    // Has to be read straight after the frame that handled the key, as a later frame would no
    // longer show it as newly pressed.
    backSeen = Input::backKeyDown();
    Input::FeedKeyUp(KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(backSeen);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "HELLO WO");
    // Cancelling ends the edit too, so the listener runs a second time.
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(UiTest, KeyboardOpenedByCodeIsPolledForDoneAndText) {
    // There is no input field here: the caller keeps the keyboard object and reads its text and
    // state, which stay readable after it closes.
    auto k = TouchScreenKeyboard::Open("ab", TouchScreenKeyboardType::Default);
    ScriptedInput::Text("c");
    RunScript();
    Input::FeedKeyDown(KeyCode::Backspace);
    Input::FeedKeyUp(KeyCode::Backspace);
    Frames(3);
    // Typed after the backspace has removed "c", the syllable must arrive whole: splitting its
    // bytes would leave invalid UTF-8.
    ScriptedInput::Text("\xED\x95\x9C");  // one Korean syllable, three bytes
    RunScript();
    EXPECT_FALSE(k->done());
    EXPECT_EQ(k->text, "ab\xED\x95\x9C");
    ScriptedInput::Enter();
    RunScript();
    EXPECT_TRUE(k->done());
    EXPECT_FALSE(TouchScreenKeyboard::visible());
    // A second keyboard takes over; the first loses focus.
    auto k2 = TouchScreenKeyboard::Open("", TouchScreenKeyboardType::NumberPad, 3);
    auto k3 = TouchScreenKeyboard::Open("", TouchScreenKeyboardType::NumberPad, 3);
    EXPECT_EQ(k2->status(), TouchScreenKeyboard::Status::LostFocus);
    // The number pad drops the letter before the limit applies, so "a" uses up none of the 3
    // places and the result is "123", not "12".
    ScriptedInput::Text("12a345");
    RunScript();
    EXPECT_EQ(k3->text, "123");
}

// Compares equality only, never the key's value: two floats must share a key exactly when snprintf
// gives them the same text. At two decimals 79.996 and 80 both print as 80.00 and must match; at
// three they print differently and must not.
TEST(PrintedDecimalTest, EqualExactlyWhenThePrintedTextsAre) {
    auto printed = [](float _v, int _decimals) {
        // Large enough for the longest value here: 3.0e38 has 39 digits before the point and at
        // most 4 after it.
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*f", _decimals, _v);
        return std::string(buf);
    };
    // ties round to even, a negative that rounds to zero still prints its sign, NaN prints as one text
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const float values[] = {0.125f,   0.135f, 0.375f,  0.12f, 0.13f,   -0.001f, 0.001f,    -0.0f,    0.0f,
                            -0.005f,  0.005f, 79.996f, 80.0f, 79.994f, 1280.0f, 1279.995f, 1.00005f, 1.00015f,
                            0.99995f, nan,    -nan,    inf,   -inf,    3.0e38f, 1.0e-40f};
    for (int decimals : {2, 3, 4})
        for (float a : values)
            for (float b : values)
                EXPECT_EQ(PrintedDecimal(a, decimals) == PrintedDecimal(b, decimals),
                          printed(a, decimals) == printed(b, decimals))
                    << a << " vs " << b << " at " << decimals;
    // a popping label's sizes: every neighbour pair of a fine sweep
    for (int decimals : {2, 4}) {
        float prev = 9.9f;
        // Steps through every float in the range, about a millionth apart, so no rounding border
        // is skipped, including the one where 9.99 turns into 10.00. An assert is used so that the
        // first mismatch stops the sweep of some 200,000 values.
        for (float v = 9.9f; v < 10.1f; v = std::nextafter(v, 11.0f)) {
            ASSERT_EQ(PrintedDecimal(prev, decimals) == PrintedDecimal(v, decimals),
                      printed(prev, decimals) == printed(v, decimals))
                << prev << " vs " << v << " at " << decimals;
            prev = v;
        }
    }
}

TEST_F(UiTest, TextRelayoutsOnlyWhenItsRectMovesByAPrintedDigit) {
    Canvas* canvas = MakeCanvas("Hud");
    auto* t = MakeRect(canvas->gameObject(), "Edge", {0, 0}, {400, 100})->AddComponent<Text>();
    t->fontSize = 24;
    t->text = "aaa bbb";
    // The first render settles the font size, which the measurement below depends on.
    UiItems();
    ASSERT_EQ(t->lines().size(), 1u);
    // exactly as wide as the line: it still fits
    const float width = Fonts::Measure("aaa bbb", "", static_cast<float>(t->renderedFontSize())).x;
    t->rectTransform()->sizeDelta = {width, 100};
    UiItems();
    ASSERT_EQ(t->lines().size(), 1u);
    // narrower by less than the key tells apart: the layout stays
    t->rectTransform()->sizeDelta = {width - 0.004f, 100};
    UiItems();
    EXPECT_EQ(t->lines().size(), 1u);
    // narrower by a printed digit: laid out again, and the line breaks
    t->rectTransform()->sizeDelta = {width - 0.006f, 100};
    UiItems();
    EXPECT_EQ(t->lines().size(), 2u);
}
