/*
 * Draws small scenes in memory and reads single pixels back to check order, textures, clipping and
 * text. Items go into a DrawList, SoftwareCanvas renders it, and PixelAt samples the finished
 * frame until the next draw replaces it. The Display tests take the longer path, in which the
 * shared current list is presented, emptied and saved as a PNG. Display and Screen hold
 * process-wide state, so those tests call Init first and Shutdown last.
 */
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <SDL2/SDL_image.h>
#include "engine/render/Display.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Fonts.h"
#include "engine/render/Painter.h"
#include "engine/render/sdl/SoftwareCanvas.h"

using namespace engine;

namespace {

// Corners run from top left to top right, bottom right and bottom left, with y growing downwards.
// The uv entries of an item follow the same order.
DrawItem Box(float _x, float _y, float _w, float _h, Color _c, int _order, int _layer = 0) {
    DrawItem d;
    d.corners[0] = {_x, _y};
    d.corners[1] = {_x + _w, _y};
    d.corners[2] = {_x + _w, _y + _h};
    d.corners[3] = {_x, _y + _h};
    d.color = _c;
    d.sortingOrder = _order;
    d.layer = _layer;
    return d;
}

// Alpha is not compared. The default tolerance of 0.02 allows about 5 steps of an 8-bit channel,
// enough for rounding.
bool Near(Color _a, Color _b, float _tol = 0.02f) {
    return std::abs(_a.r - _b.r) <= _tol && std::abs(_a.g - _b.g) <= _tol && std::abs(_a.b - _b.b) <= _tol;
}

// Each call starts from a black background, so nothing of an earlier scene remains. The canvas
// keeps the frame, which lets callers sample further pixels with PixelAt without drawing again.
Color Draw(SoftwareCanvas& _canvas, std::vector<DrawItem> _items, int _x, int _y) {
    DrawList list;
    list.background = Color::black();
    for (auto& i : _items)
        list.Add(i);
    _canvas.Draw(list);
    return _canvas.PixelAt(_x, _y);
}

} // namespace

TEST(Canvas, FrontMostItemWinsWhereQuadsOverlap) {
    SoftwareCanvas canvas(200, 100);
    ASSERT_TRUE(canvas.ok());
    // The rows pin down the sort keys: layer first, then sortingOrder, and for equal keys the
    // order of adding, which means the sort has to be stable.
    struct Case {
        const char* what;
        int redOrder, redLayer, blueOrder, blueLayer;
        Color expected;
    } cases[] = {
        {"higher sortingOrder in front though added first", 5, 0, 1, 0, Color::red()},
        {"lower sortingOrder behind though added last", 1, 0, 5, 0, Color::blue()},
        {"equal order: the later one in front", 3, 0, 3, 0, Color::blue()},
        {"layer beats sortingOrder", 100, 0, -100, 1, Color::blue()},
        {"negative orders sort too", -2, 0, -15000, 0, Color::red()},
    };
    for (const Case& c : cases) {
        // red is always added first, blue second; both cover the pixel (60, 50)
        Color px = Draw(canvas,
                        {Box(20, 20, 60, 60, Color::red(), c.redOrder, c.redLayer),
                         Box(50, 30, 60, 60, Color::blue(), c.blueOrder, c.blueLayer)},
                        60, 50);
        EXPECT_TRUE(Near(px, c.expected)) << c.what << ": got " << px.r << "," << px.g << "," << px.b;
    }
    // outside the overlap each keeps its own colour, background elsewhere
    Draw(canvas, {Box(20, 20, 60, 60, Color::red(), 0), Box(50, 30, 60, 60, Color::blue(), 0)}, 0, 0);
    // Red covers x and y from 20 to 80, blue x from 50 to 110 and y from 30 to 90. The first two
    // points lie in one box only, the third in neither.
    EXPECT_TRUE(Near(canvas.PixelAt(25, 25), Color::red()));
    EXPECT_TRUE(Near(canvas.PixelAt(105, 85), Color::blue()));
    EXPECT_TRUE(Near(canvas.PixelAt(150, 10), Color::black()));
}

TEST(Canvas, SpriteTextureFollowsPixelEditsAndTint) {
    SoftwareCanvas canvas(64, 64);
    auto sprite = std::make_shared<Sprite>();
    // Sixteen pixels of four bytes each, in the order red, green, blue, alpha.
    sprite->width = sprite->height = 4;
    sprite->pixels.assign(4 * 4 * 4, 255); // opaque white
    sprite->version = 1;
    DrawItem item = Box(0, 0, 64, 64, Color::white(), 0);
    item.sprite = sprite;
    EXPECT_TRUE(Near(Draw(canvas, {item}, 32, 32), Color::white()));
    // tint multiplies the texture
    DrawItem tinted = item;
    tinted.color = Color(1, 0, 0, 1);
    EXPECT_TRUE(Near(Draw(canvas, {tinted}, 32, 32), Color::red()));
    // a pixel edit with a new version must reach the cached texture
    for (size_t i = 0; i < sprite->pixels.size(); i += 4)
        sprite->pixels[i] = 0;
    // The version tells the canvas that its cached texture is stale; changing the bytes alone is
    // not enough of a signal. With red set to 0, white becomes cyan.
    sprite->version = 2;
    EXPECT_TRUE(Near(Draw(canvas, {item}, 32, 32), Color(0, 1, 1)));
    // half transparent over black
    DrawItem faded = item;
    faded.color = Color(1, 1, 1, 0.5f);
    // Half of (0, 1, 1) over black is (0, 0.5, 0.5). Blending rounds once more, so the tolerance
    // is a little wider.
    EXPECT_TRUE(Near(Draw(canvas, {faded}, 32, 32), Color(0, 0.5f, 0.5f), 0.03f));
}

TEST(Canvas, UvSelectsTheSpriteRegion) {
    // left half red, right half blue; swapped uvs mirror it
    Painter p(8, 8, Color::red());
    p.FillRect(4, 0, 4, 8, Color::blue());
    auto sprite = p.ToSprite("halves");
    SoftwareCanvas canvas(100, 50);
    DrawItem item = Box(0, 0, 100, 50, Color::white(), 0);
    item.sprite = sprite;
    // The 8 pixel sprite is stretched to 100, which puts the seam at x = 50. Samples at 10 and 90
    // stay well clear of any colour mixing there.
    EXPECT_TRUE(Near(Draw(canvas, {item}, 10, 25), Color::red()));
    EXPECT_TRUE(Near(canvas.PixelAt(90, 25), Color::blue()));
    // The left corners now take u = 1 and the right ones u = 0, while v is unchanged, so the
    // picture flips sideways only.
    item.uv[0] = {1, 0};
    item.uv[1] = {0, 0};
    item.uv[2] = {0, 1};
    item.uv[3] = {1, 1};
    EXPECT_TRUE(Near(Draw(canvas, {item}, 10, 25), Color::blue()));
    EXPECT_TRUE(Near(canvas.PixelAt(90, 25), Color::red()));
}

TEST(Canvas, FanAndClipRectangle) {
    SoftwareCanvas canvas(100, 100);
    DrawItem fan;
    fan.color = Color::green();
    // a triangle fan around (50, 50) covering the upper half only
    fan.MakeFan().points = {{50, 50}, {0, 50}, {0, 0}, {100, 0}, {100, 50}};
    EXPECT_TRUE(Near(Draw(canvas, {fan}, 50, 20), Color::green()));
    EXPECT_TRUE(Near(canvas.PixelAt(50, 80), Color::black()));

    DrawItem clipped = Box(0, 0, 100, 100, Color::red(), 0);
    clipped.clip[0] = 10;
    clipped.clip[1] = 10;
    clipped.clip[2] = 20;
    clipped.clip[3] = 20;
    DrawItem after = Box(60, 60, 10, 10, Color::blue(), 1); // no clip: the clip must not leak onto it
    // (15, 15) is inside the clip; (50, 50) is inside the box but outside the clip, so it must
    // stay black.
    EXPECT_TRUE(Near(Draw(canvas, {clipped, after}, 15, 15), Color::red()));
    EXPECT_TRUE(Near(canvas.PixelAt(50, 50), Color::black()));
    EXPECT_TRUE(Near(canvas.PixelAt(65, 65), Color::blue()));
}

TEST(Canvas, BadItemsAreSkippedNotFatal) {
    SoftwareCanvas canvas(50, 50);
    auto broken = std::make_shared<Sprite>();
    // The size promises 10 by 10 pixels but the buffer is empty, so an upload that trusted width
    // and height would read past its end.
    broken->width = 10;
    broken->height = 10; // no pixels at all
    DrawItem a = Box(0, 0, 50, 50, Color::white(), 0);
    a.sprite = broken;
    DrawItem b = Box(0, 0, 50, 50, Color::white(), 0);
    // One NaN corner spoils the whole quad; there is no sensible shape to draw from the other
    // three.
    b.corners[1] = {NAN, 0};
    DrawItem c;
    c.MakeFan().points = {{0, 0}, {10, 10}}; // too few points
    DrawItem t;
    DrawItem::TextPart& bad = t.MakeText();
    // The bytes ff and fe cannot occur in UTF-8, and the font key is unknown as well, so both
    // decoding and font lookup meet bad input while wrapping is on.
    bad.utf8 = "\xff\xfe bad utf8";
    bad.fontKey = "nonsense";
    bad.rect[2] = 50;
    bad.rect[3] = 50;
    bad.wrap = true;
    // A sprite without pixels draws as its plain colour.
    EXPECT_TRUE(Near(Draw(canvas, {a}, 25, 25), Color::white()));
    // The broken shapes draw nothing: every pixel keeps the background.
    Draw(canvas, {b, c}, 0, 0);
    // Counts the pixels that differ from the background, so a stray mark anywhere on the canvas is
    // caught, not just at one sample point.
    int touched = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            touched += Near(canvas.PixelAt(x, y), Color::black()) ? 0 : 1;
    EXPECT_EQ(touched, 0);
    // Bad text is skipped too, and the items after it still draw.
    DrawItem marker = Box(40, 40, 10, 10, Color::blue(), 1);
    EXPECT_TRUE(Near(Draw(canvas, {t, marker}, 45, 45), Color::blue()));
    EXPECT_TRUE(canvas.ok());
    // A box reaching far past every edge fills the canvas and writes nothing outside it.
    EXPECT_TRUE(Near(Draw(canvas, {Box(-1e6f, -1e6f, 2e6f, 2e6f, Color::red(), 0)}, 0, 0), Color::red()));
    // Together with the corner at (0, 0) this shows that the huge box was cut to the canvas and
    // not dropped.
    EXPECT_TRUE(Near(canvas.PixelAt(49, 49), Color::red()));
}

TEST(Canvas, TextOfEveryLanguageLeavesInkInsideItsRect) {
    struct Case {
        const char* key;
        const char* text;
    } cases[] = {{"kr", "가"}, {"eng", "A"}, {"jp", "あ"}, {"chi", "中"}, {"rus", "Ж"}, {"tai", "ก"}, {"ger", "Ä"}};
    SoftwareCanvas canvas(300, 200);
    for (const Case& c : cases) {
        DrawItem t;
        DrawItem::TextPart& text = t.MakeText();
        text.utf8 = c.text;
        text.fontKey = c.key;
        text.fontSize = 64;
        text.alignH = 1;
        text.alignV = 1;
        // The rect is x, y, width and height, so ink is allowed for x from 100 to 199 and y from
        // 50 to 149.
        float rect[4] = {100, 50, 100, 100};
        std::copy(rect, rect + 4, text.rect);
        Draw(canvas, {t}, 0, 0);
        int inside = 0, outside = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                // Only clearly bright pixels count as ink, which leaves out the faint edges of
                // smoothed glyphs.
                if (canvas.PixelAt(x, y).r <= 0.5f) continue;
                bool in = x >= 100 && x < 200 && y >= 50 && y < 150;
                ++(in ? inside : outside);
            }
        EXPECT_GT(inside, 40) << c.key << " " << c.text;
        EXPECT_EQ(outside, 0) << c.key << " " << c.text;
    }
}

TEST(Canvas, TextAlignmentMovesTheInk) {
    SoftwareCanvas canvas(400, 100);
    // Returns the mean x of the bright pixels. Alignment 0, 1 and 2 stand for left, centre and
    // right.
    auto inkCentreX = [&](int _alignH) {
        DrawItem t;
        DrawItem::TextPart& text = t.MakeText();
        text.utf8 = "Hi";
        text.fontSize = 40;
        text.alignH = _alignH;
        float rect[4] = {0, 0, 400, 100};
        std::copy(rect, rect + 4, text.rect);
        Draw(canvas, {t}, 0, 0);
        double sum = 0, n = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 400; ++x)
                if (canvas.PixelAt(x, y).r > 0.5f) sum += x, ++n;
        // With no ink at all the result is -1, which fails the check that the left position is
        // above 0.
        return n > 0 ? sum / n : -1.0;
    };
    double left = inkCentreX(0), centre = inkCentreX(1), right = inkCentreX(2);
    EXPECT_GT(left, 0);
    EXPECT_LT(left, 60);
    EXPECT_NEAR(centre, 200, 15);
    EXPECT_GT(right, 340);
}

TEST(Display, HeadlessScreenshotSavesTheFrameAsPng) {
    Display::Init(true, 320, 180);
    EXPECT_TRUE(Display::headless());
    EXPECT_EQ(Screen::width, 320);
    EXPECT_EQ(Screen::height, 180);
    auto path = std::filesystem::temp_directory_path() / "render_test_shot.png";
    std::filesystem::remove(path);
    // The current list is shared, so items left by other code would otherwise end up in the
    // screenshot.
    DrawList::Current().Clear();
    DrawList::Current().Add(Box(0, 0, 160, 180, Color::green(), 0));
    Display::Present();
    EXPECT_TRUE(DrawList::Current().items().empty());
    // after Present the last frame is what the screenshot shows
    ASSERT_TRUE(Display::Screenshot(path.string()));
    SDL_Surface* img = IMG_Load(path.string().c_str());
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->w, 320);
    EXPECT_EQ(img->h, 180);
    // The loaded PNG may have another pixel layout. RGBA32 fixes the byte order in memory to red,
    // green, blue, alpha, which px relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0);
    auto px = [&](int _x, int _y) {
        // Rows are stepped by pitch because SDL may pad them beyond width * 4 bytes.
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + _y * rgba->pitch + _x * 4;
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(Near(px(10, 10), Color::green()));
    // The green box ends at x = 160, so this pixel shows the background.
    EXPECT_TRUE(Near(px(300, 10), DrawList::Current().background));
    // Both surfaces belong to the test, and px reads from rgba, so it must not be called after
    // this.
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(img);
    EXPECT_FALSE(Display::Screenshot("/nonexistent-dir/x/shot.png"));
    std::filesystem::remove(path);
    Display::Shutdown();
}

TEST(Display, PortraitSizeIsKeptLandscape) {
    // A portrait request must come out at least as wide as it is high, while the landscape one
    // below is kept exactly.
    Display::Init(true, 720, 1280);
    EXPECT_GE(Screen::width, Screen::height);
    Display::Init(true, 1280, 720);
    EXPECT_EQ(Screen::width, 1280);
    EXPECT_EQ(Screen::height, 720);
    Display::Shutdown();
}

TEST(Display, WindowBackendPresentsAndKeepsLandscapeWhenMadePortrait) {
    // the dummy video driver gives a real SDL window without a display
    if (!Display::Init(false, 640, 360)) GTEST_SKIP() << "no SDL video here";
    ASSERT_FALSE(Display::headless());
    EXPECT_EQ(Screen::width, 640);
    EXPECT_EQ(Screen::height, 360);
    int events = 0;
    Display::SetEventHandler([&](const SDL_Event&) { ++events; });
    // SDL numbers windows from 1, so this finds the window that Init has just made.
    SDL_Window* win = SDL_GetWindowFromID(1);
    ASSERT_NE(win, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(win), "Merge Realm");
    // The new size reaches Screen only when PumpEvents handles the resize event.
    SDL_SetWindowSize(win, 360, 640);
    EXPECT_TRUE(Display::PumpEvents());
    EXPECT_GT(events, 0);
    // The full width is kept and the height follows 16:9: 360 * 9 / 16 = 202.5, cut to 202.
    EXPECT_EQ(Screen::width, 360);
    EXPECT_EQ(Screen::height, 202);
    DrawList::Current().Add(Box(0, 0, 100, 100, Color::red(), 0));
    Display::Present();
    EXPECT_TRUE(DrawList::Current().items().empty());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // A quit event turns the return value of PumpEvents to false, which tells the main loop to
    // stop.
    SDL_PushEvent(&quit);
    EXPECT_FALSE(Display::PumpEvents());
    Display::Shutdown();
    // Screen outlives this test, so the usual size is put back for tests that run later in the
    // same process.
    Screen::width = 1280;
    Screen::height = 720;
}
