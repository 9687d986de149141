#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFrame.h"

using namespace engine;

namespace {

// Where every drawn widget of the latest layout landed, by object name.
std::map<std::string, ui::RectF> Placed() {
    std::map<std::string, ui::RectF> out;
    for (const UiEntry& e : UiFrameEntries())
        out[e.object->name] = e.ctx.screenRect;
    return out;
}

// Moves its object one unit right in each Update.
class Mover : public Behaviour {
public:
    void Update() override {
        const Vector3 p = transform()->localPosition();
        transform()->SetLocalPosition({p.x + 1, p.y, p.z});
    }
};

// The main camera over a 1280 x 720 field of 100 pixels a unit.
GameObject* MakeMainCamera() {
    auto* cam = new GameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = 3.6f;
    cam->transform()->SetPosition({6.4f, 3.6f, -10});
    return cam;
}

// A world canvas "Bar" of 100 x 20 canvas units, a unit wide, carried by _unit.
GameObject* MakeBar(GameObject* _unit) {
    auto* bar = new GameObject("Bar", _unit);
    bar->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    bar->AddComponent<RectTransform>()->sizeDelta = {100, 20};
    bar->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    return bar;
}

// Draw items with every number in full ("%a"), for comparing two layouts bit for bit.
std::vector<std::string> Bits(const std::vector<DrawItem>& _items) {
    std::vector<std::string> out;
    for (const DrawItem& d : _items) {
        std::string line = d.text().utf8 + "|" + d.text().fontKey;
        char buf[48];
        auto add = [&](float _v) {
            std::snprintf(buf, sizeof buf, " %a", static_cast<double>(_v));
            line += buf;
        };
        for (float v : {d.text().fontSize, d.color.r, d.color.g, d.color.b, d.color.a})
            add(v);
        for (float v : d.text().rect)
            add(v);
        for (const Vector2& c : d.corners) {
            add(c.x);
            add(c.y);
        }
        out.push_back(line);
    }
    return out;
}

// The frame's list of widgets, each with where it lands in full ("%a").
std::vector<std::string> ListBits() {
    std::vector<std::string> out;
    for (const UiEntry& e : UiFrameEntries()) {
        std::string line = e.object->name;
        char buf[48];
        const UiDrawContext& c = e.ctx;
        for (float v : {c.corners[0].x, c.corners[0].y, c.corners[1].x, c.corners[1].y, c.corners[2].x, c.corners[2].y,
                        c.corners[3].x, c.corners[3].y, c.screenRect.x, c.screenRect.y, c.screenRect.w, c.screenRect.h,
                        c.pixelScale.x, c.pixelScale.y}) {
            std::snprintf(buf, sizeof buf, " %a", static_cast<double>(v));
            line += buf;
        }
        line += " " + std::to_string(c.layer) + " " + std::to_string(c.sortingOrder) + (c.hasClip ? " clip" : "");
        out.push_back(line);
    }
    return out;
}

// Where every rect under _root landed in the latest layout, in full ("%a"), by object name.
std::vector<std::string> RectBits(GameObject* _root) {
    std::vector<std::string> out;
    std::function<void(GameObject*)> visit = [&](GameObject* _o) {
        if (const RectTransform* rt = _o->GetComponent<RectTransform>()) {
            std::string line = _o->name + (rt->isLaidOut() ? " laid" : " not laid");
            char buf[48];
            const ui::RectF r = rt->screenRect();
            for (float v : {r.x, r.y, r.w, r.h, rt->parentPixelScale().x, rt->parentPixelScale().y}) {
                std::snprintf(buf, sizeof buf, " %a", static_cast<double>(v));
                line += buf;
            }
            out.push_back(line);
        }
        for (Transform* t : _o->transform()->children())
            visit(t->gameObject());
    };
    visit(_root);
    return out;
}

// Lays the canvas under _bar out from scratch in the next pass: a mark below its root reaches what it holds.
void Afresh(GameObject* _bar) { _bar->transform()->children().front()->gameObject()->MarkLayoutChanged(); }

} // namespace

// Two canvases; each change to one of them lays out that one alone, and what it then shows is what a layout
// from scratch shows.
TEST_F(UiTest, OnlyTheChangedCanvasIsLaidOutAgainAndMatchesAFreshLayout) {
    Canvas* a = MakeCanvas("A");
    Canvas* b = MakeCanvas("B", 1);
    MakeImage(b->gameObject(), "BImg", {100, 0}, {50, 50});
    Image* img = MakeImage(a->gameObject(), "AImg", {0, 0}, {100, 100});
    GameObject* panel = MakeRect(a->gameObject(), "Panel", {-200, 0}, {200, 100});
    Image* inner = MakeImage(panel, "Inner", {10, 0}, {20, 20});
    auto* nested = new GameObject("Nested", panel);
    Canvas* nestedCanvas = nested->AddComponent<Canvas>();
    MakeImage(nested, "NestedImg", {0, 0}, {10, 10});
    Canvas::LayoutAll();

    struct Case {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"a rect's size field",
         [&] {
             img->rectTransform()->sizeDelta = {120, 80};
         }},
        {"a rect's anchors",
         [&] {
             inner->rectTransform()->SetAnchors({0, 0}, {0, 0});
         }},
        {"a transform's position",
         [&] {
             panel->transform()->SetLocalPosition({30, 5, 0});
         }},
        {"a transform's scale",
         [&] {
             panel->transform()->SetLocalScale({2, 2, 1});
         }},
        {"hiding an object", [&] { inner->gameObject()->SetActive(false); }},
        {"showing it again", [&] { inner->gameObject()->SetActive(true); }},
        {"a new widget",
         [&] {
             MakeImage(panel, "Late", {0, 20}, {5, 5});
         }},
        {"a widget removed", [&] { delete GameObject::Find("Late"); }},
        {"a graphic disabled", [&] { img->SetEnabled(false); }},
        {"a graphic enabled", [&] { img->SetEnabled(true); }},
        {"a nested canvas's order",
         [&] {
             nestedCanvas->overrideSorting = true;
             nestedCanvas->sortingOrder = 7;
         }},
        {"a child moved to the other end", [&] { panel->transform()->SetAsFirstSibling(); }},
    };
    for (const Case& c : cases) {
        Canvas::LayoutAll();
        const long before = Canvas::canvasWalks();
        c.apply();
        Canvas::LayoutAll();
        EXPECT_EQ(Canvas::canvasWalks() - before, 1) << c.change;
        Canvas::LayoutAll();
        EXPECT_EQ(Canvas::canvasWalks() - before, 1) << c.change << ": laid out again with nothing changed";
        const auto kept = Placed();
        const auto order = UiFrameEntries().size();
        a->gameObject()->MarkLayoutChanged();
        b->gameObject()->MarkLayoutChanged();
        Canvas::LayoutAll();
        EXPECT_EQ(Placed(), kept) << c.change;
        EXPECT_EQ(UiFrameEntries().size(), order) << c.change;
    }
    // the screen's size reaches every overlay canvas
    const long before = Canvas::canvasWalks();
    Screen::width = 1920;
    Canvas::LayoutAll();
    EXPECT_EQ(Canvas::canvasWalks() - before, 2);
}

// A frame lays out a changed canvas once, though the touches and the drawing both ask for the layout; a still
// frame lays out nothing. Widgets still report themselves placed.
TEST_F(UiTest, AFrameLaysOutAChangedCanvasOnce) {
    Canvas* hud = MakeCanvas("Hud");
    Image* moving = MakeImage(hud->gameObject(), "Moving", {0, 0}, {10, 10});
    MakeCanvas("Still", 1);
    Frames(2);
    long before = Canvas::canvasWalks();
    Frames(3);
    EXPECT_EQ(Canvas::canvasWalks() - before, 0);
    EXPECT_TRUE(moving->rectTransform()->isLaidOut());

    moving->gameObject()->AddComponent<Mover>();
    Frames(1);
    before = Canvas::canvasWalks();
    const float x = moving->rectTransform()->screenRect().x;
    Frames(3);
    EXPECT_EQ(Canvas::canvasWalks() - before, 3);
    EXPECT_FLOAT_EQ(moving->rectTransform()->screenRect().x, x + 3);
}

// A world canvas is laid out again when what carries it moves, though nothing under it changed.
TEST_F(UiTest, AWorldCanvasFollowsWhatCarriesIt) {
    GameObject* cam = MakeMainCamera();
    auto* unit = new GameObject("Unit");
    GameObject* bar = MakeBar(unit);
    MakeImage(bar, "Fill", {0, 0}, {100, 20});
    Canvas::LayoutAll();
    const float x = Placed()["Fill"].x;
    unit->transform()->SetPosition({1, 0, 0});
    Canvas::LayoutAll();
    EXPECT_NEAR(Placed()["Fill"].x, x + 100, 0.01f);
    cam->transform()->SetPosition({7.4f, 3.6f, -10});
    Canvas::LayoutAll();
    EXPECT_NEAR(Placed()["Fill"].x, x, 0.01f) << "the camera moved back under it";
}

// A world canvas with nothing to show is left alone while its carrier moves; whatever then shows under it is
// laid out where the carrier has got to, as a layout from scratch places it.
TEST_F(UiTest, AnEmptyWorldCanvasShowsWhatAppearsUnderItWhereItsCarrierIs) {
    MakeMainCamera();
    struct Case {
        const char* change;
        std::function<void(GameObject*_view, Image*_fill)> prepare, apply;
    } cases[] = {
        {"the hidden view shown", [](GameObject* _v, Image*) { _v->SetActive(false); },
         [](GameObject* _v, Image*) { _v->SetActive(true); }},
        {"its graphic enabled", [](GameObject*, Image* _f) { _f->SetEnabled(false); },
         [](GameObject*, Image* _f) { _f->SetEnabled(true); }},
        {"a graphic added", [](GameObject*, Image* _f) { GameObject::Destroy(_f); },
         [](GameObject* _v, Image*) {
             MakeImage(_v, "Late", {0, 0}, {40, 20});
         }},
        {"the view moved into sight", [](GameObject* _v, Image*) { _v->transform()->SetParent(nullptr); },
         [](GameObject* _v, Image*) { _v->transform()->SetParent(GameObject::Find("Bar")->transform(), false); }},
    };
    for (const Case& c : cases) {
        auto* unit = new GameObject("Unit");
        GameObject* bar = MakeBar(unit);
        GameObject* view = MakeRect(bar, "View", {0, 0}, {100, 20});
        Image* fill = MakeImage(view, "Fill", {0, 0}, {100, 20});
        c.prepare(view, fill);
        Frames(3);
        for (int step = 1; step <= 3; ++step) {
            unit->transform()->SetPosition({0.5f * static_cast<float>(step), 0, 0});
            bar->transform()->SetLocalPosition({0, 0.1f * static_cast<float>(step), 0});
            Frames(1);
        }
        c.apply(view, fill);
        Canvas::LayoutAll();
        const auto shown = Placed();
        EXPECT_EQ(shown.size(), 1u) << c.change;
        Afresh(bar);
        Canvas::LayoutAll();
        EXPECT_EQ(Placed(), shown) << c.change;
        const Ref<GameObject> viewLeft(view);
        delete unit;
        if (viewLeft) delete viewLeft.get();
        Canvas::LayoutAll();
        EXPECT_TRUE(UiFrameEntries().empty()) << c.change;
    }
}

// The search for canvases skips what holds none: one moved, removed, made again or copied is still found.
TEST_F(UiTest, ACanvasIsFoundWhereverItIsMovedOrMade) {
    auto* left = new GameObject("Left");
    auto* right = new GameObject("Right");
    auto* holder = new GameObject("Holder", left);
    Canvas* hud = MakeCanvas("Hud");
    hud->transform()->SetParent(holder->transform(), false);
    MakeImage(hud->gameObject(), "HudImg", {0, 0}, {10, 10});
    const auto shows = [](const char* _name) {
        Canvas::LayoutAll();
        return Placed().count(_name) == 1;
    };
    EXPECT_TRUE(shows("HudImg"));
    holder->transform()->SetParent(right->transform());
    EXPECT_TRUE(shows("HudImg")) << "moved with its holder";
    hud->transform()->SetParent(nullptr);
    hud->transform()->SetParent(left->transform());
    EXPECT_TRUE(shows("HudImg")) << "moved on its own";
    GameObject::Destroy(hud);
    Frames(1);
    EXPECT_FALSE(shows("HudImg"));
    Canvas* again = MakeCanvas("Again");
    again->transform()->SetParent(right->transform());
    MakeImage(again->gameObject(), "AgainImg", {0, 0}, {10, 10});
    EXPECT_TRUE(shows("AgainImg")) << "made under a subtree that held one before";
    GameObject::Instantiate(again->gameObject(), left);
    Canvas::LayoutAll();
    EXPECT_EQ(UiFrameEntries().size(), 2u) << "a copy under the other side";
    GameObject* bare = again->gameObject();
    GameObject::Destroy(static_cast<Component*>(again));
    Frames(1);
    Canvas::LayoutAll();
    EXPECT_EQ(UiFrameEntries().size(), 1u) << "the canvas taken off its object";
    bare->AddComponent<Canvas>();
    Canvas::LayoutAll();
    EXPECT_EQ(UiFrameEntries().size(), 2u) << "and put back";
}

// A world canvas whose graphics are all blank (faded out, no words) is not laid out again while its carrier
// moves; once one of them shows again, with no mark, it draws and catches touches where a layout from scratch
// puts it.
TEST_F(UiTest, ABlankWorldCanvasIsLeftAloneUntilAGraphicShowsAgain) {
    MakeMainCamera();
    struct Case {
        const char* change;
        bool backing; // a faded backing image under the number
        std::function<void(Text*, Image*)> blank, show;
    } cases[] = {
        {"the number faded in", true, [](Text* _t, Image*) { _t->color = _t->color.WithAlpha(0); },
         [](Text* _t, Image*) { _t->color = _t->color.WithAlpha(1); }},
        {"the number given words", true, [](Text* _t, Image*) { _t->text.clear(); },
         [](Text* _t, Image*) { _t->text = "45"; }},
        {"the backing faded in", true, [](Text* _t, Image*) { _t->color = _t->color.WithAlpha(0); },
         [](Text*, Image* _i) { _i->color = _i->color.WithAlpha(0.5f); }},
        {"the backing catching touches", true, [](Text* _t, Image*) { _t->color = _t->color.WithAlpha(0); },
         [](Text*, Image* _i) { _i->raycastTarget = true; }},
        {"a lone number faded in", false, [](Text* _t, Image*) { _t->color = _t->color.WithAlpha(0); },
         [](Text* _t, Image*) { _t->color = _t->color.WithAlpha(1); }},
        {"a lone number given words", false, [](Text* _t, Image*) { _t->text.clear(); },
         [](Text* _t, Image*) { _t->text = "45"; }},
        {"a lone number catching touches", false, [](Text* _t, Image*) { _t->color = _t->color.WithAlpha(0); },
         [](Text* _t, Image*) { _t->raycastTarget = true; }},
    };
    for (const Case& c : cases) {
        auto* unit = new GameObject("Unit");
        GameObject* bar = MakeBar(unit);
        Image* back = nullptr;
        if (c.backing) {
            back = MakeImage(bar, "Back", {0, 0}, {100, 20});
            back->raycastTarget = false;
            back->color = back->color.WithAlpha(0);
        }
        auto* number = MakeRect(bar, "Number", {10, 0}, {60, 20})->AddComponent<Text>();
        number->fontSize = 20;
        number->text = "123";
        c.blank(number, back);
        Frames(2);
        const long before = Canvas::canvasWalks();
        // the carrier walks on and the number drifts up on its own
        for (int step = 1; step <= 3; ++step) {
            unit->transform()->SetPosition({0.5f * static_cast<float>(step), 0, 0});
            bar->transform()->SetLocalPosition({0, 0.1f * static_cast<float>(step), 0});
            Frames(1);
        }
        EXPECT_EQ(Canvas::canvasWalks() - before, 0) << c.change << ": followed while blank";
        EXPECT_TRUE(UiItems().empty()) << c.change;
        c.show(number, back);
        const auto drawn = Bits(UiItems());
        const auto placed = Placed();
        const char* probe = back ? "Back" : "Number";
        ASSERT_EQ(placed.count(probe), 1u) << c.change;
        const GameObject* hit = EventSystem::RaycastTop(placed.at(probe).center());
        Afresh(bar);
        EXPECT_EQ(Bits(UiItems()), drawn) << c.change;
        EXPECT_EQ(Placed(), placed) << c.change;
        EXPECT_EQ(hit, EventSystem::RaycastTop(Placed().at(probe).center())) << c.change;
        EXPECT_EQ(hit != nullptr, (back ? back : static_cast<Graphic*>(number))->raycastTarget) << c.change;
        delete unit;
    }
}

// A world canvas's widgets land where the camera maps their corners, bit for bit, under a turned and scaled
// carrier.
TEST_F(UiTest, WorldWidgetCornersAreTheCameraMappingOfTheirRect) {
    GameObject* cam = MakeMainCamera();
    cam->transform()->SetPosition({6.1f, 3.3f, -10});
    auto* unit = new GameObject("Unit");
    unit->transform()->SetPosition({1.37f, 0.91f, 0});
    unit->transform()->SetLocalScale({1.3f, 0.7f, 1});
    unit->transform()->SetLocalEulerAngles({0, 0, 17});
    GameObject* bar = MakeBar(unit);
    MakeImage(bar, "Fill", {3, -2}, {40, 14});
    Canvas::LayoutAll();
    ASSERT_EQ(UiFrameEntries().size(), 1u);
    const UiEntry& e = UiFrameEntries().front();
    // the rect is -17..23 by -9..5 in canvas units, exactly
    const Vector2 corners[4] = {{-17, -9}, {23, -9}, {23, 5}, {-17, 5}};
    for (int i = 0; i < 4; ++i) {
        const Vector3 p =
            Camera::main()->WorldToScreenPoint(bar->transform()->TransformPoint({corners[i].x, corners[i].y, 0}));
        EXPECT_EQ(e.ctx.corners[i].x, p.x) << i;
        EXPECT_EQ(e.ctx.corners[i].y, p.y) << i;
    }
}

// A canvas laid out again with widgets of the same layers and orders takes their places in the frame's list; the
// list is then what one made afresh holds, entry for entry.
TEST_F(UiTest, AListPatchedInPlaceIsTheListMadeAfresh) {
    MakeMainCamera();
    Canvas* hud = MakeCanvas("Hud", 5);
    MakeImage(hud->gameObject(), "HudBack", {0, 0}, {50, 50});
    auto* front = new GameObject("Front");
    GameObject* frontBar = MakeBar(front);
    frontBar->GetComponent<Canvas>()->sortingOrder = 3;
    MakeImage(frontBar, "FrontFill", {0, 0}, {100, 20});
    MakeImage(frontBar, "FrontMark", {20, 0}, {10, 10});
    auto* back = new GameObject("Back");
    GameObject* backBar = MakeBar(back);
    backBar->GetComponent<Canvas>()->sortingOrder = 1;
    MakeImage(backBar, "BackFill", {0, 0}, {100, 20});
    auto* beside = new GameObject("Beside");
    GameObject* besideBar = MakeBar(beside);
    besideBar->GetComponent<Canvas>()->sortingOrder = 3;
    MakeImage(besideBar, "BesideFill", {0, 0}, {100, 20});
    Canvas::LayoutAll();
    const long before = Canvas::canvasWalks();
    front->transform()->SetPosition({1.25f, 0.5f, 0});
    Canvas::LayoutAll();
    ASSERT_EQ(Canvas::canvasWalks() - before, 1);
    const auto patched = ListBits();
    // the field's layer by order, equal orders as listed, then the overlay
    std::vector<std::string> names;
    for (const std::string& line : patched)
        names.push_back(line.substr(0, line.find(' ')));
    EXPECT_EQ(names, (std::vector<std::string>{"BackFill", "FrontFill", "FrontMark", "BesideFill", "HudBack"}));
    // a new canvas makes the list afresh
    MakeCanvas("Empty");
    Canvas::LayoutAll();
    EXPECT_EQ(ListBits(), patched);
}

// A world canvas that only moved (carried, turned, scaled, moved or scaled on its own, seen by a moved camera)
// lands, draws and reports its rects where a layout from scratch puts them, bit for bit.
TEST_F(UiTest, AMovedWorldCanvasLandsWhereAFreshLayoutPutsIt) {
    GameObject* cam = MakeMainCamera();
    auto* unit = new GameObject("Unit");
    unit->transform()->SetPosition({1.37f, 0.91f, 0});
    GameObject* bar = MakeBar(unit);
    GameObject* frame = MakeRect(bar, "Frame", {3, -2}, {80, 16});
    frame->transform()->SetLocalScale({1.1f, 0.9f, 1});
    MakeImage(frame, "Fill", {-7, 1}, {40, 10});
    auto* plain = new GameObject("Plain", frame);
    plain->transform()->SetLocalPosition({2, 1, 0});
    auto* label = MakeRect(plain, "Label", {5, 0}, {30, 12})->AddComponent<Text>();
    label->text = "77";
    label->fontSize = 10;
    Frames(2);
    struct Case {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"the carrier moved",
         [&] {
             unit->transform()->SetPosition({2.11f, 0.47f, 0});
         }},
        {"the carrier turned and scaled",
         [&] {
             unit->transform()->SetLocalEulerAngles({0, 0, 13});
             unit->transform()->SetLocalScale({1.3f, 0.7f, 1});
         }},
        {"the canvas moved on its own",
         [&] {
             bar->transform()->SetLocalPosition({0.3f, 0.25f, 0});
         }},
        {"the canvas scaled on its own",
         [&] {
             bar->transform()->SetLocalScale({0.013f, 0.0117f, 1});
         }},
        // too little for the unit points to show, enough for the far corners
        {"the canvas scaled a hair on its own",
         [&] {
             Vector3 s = bar->transform()->localScale();
             s.x = std::nextafter(std::nextafter(s.x, 1.0f), 1.0f);
             bar->transform()->SetLocalScale(s);
         }},
        {"the canvas turned on its own",
         [&] {
             bar->transform()->SetLocalEulerAngles({0, 180, 0});
         }},
        {"the camera moved",
         [&] {
             cam->transform()->SetPosition({6.9f, 3.1f, -10});
         }},
    };
    for (const Case& c : cases) {
        c.apply();
        const auto drawn = Bits(UiItems());
        const auto listed = ListBits();
        const auto rects = RectBits(bar);
        ASSERT_EQ(listed.size(), 2u) << c.change;
        Afresh(bar);
        EXPECT_EQ(Bits(UiItems()), drawn) << c.change;
        EXPECT_EQ(ListBits(), listed) << c.change;
        EXPECT_EQ(RectBits(bar), rects) << c.change;
    }
}

// A change on a world canvas's root that is more than a move of it (a component, a graphic switched, a child
// made, removed or reordered) lays the canvas out afresh, though the root moved too.
TEST_F(UiTest, AWorldCanvasRootChangedBeyondAMoveIsLaidOutAfresh) {
    MakeMainCamera();
    struct Case {
        const char* change;
        bool rootImage;
        std::function<void(GameObject*)> apply;
        size_t listed;
    } cases[] = {
        {"a graphic added to the root", false, [](GameObject* _bar) { _bar->AddComponent<Image>(); }, 3},
        {"the root's graphic switched off", true,
         [](GameObject* _bar) { _bar->GetComponent<Image>()->SetEnabled(false); }, 2},
        {"a child made", false,
         [](GameObject* _bar) {
             MakeImage(_bar, "Late", {0, 5}, {10, 10});
         },
         3},
        {"a child removed", false, [](GameObject*) { delete GameObject::Find("Mark"); }, 1},
        {"the children reordered", false,
         [](GameObject*) { GameObject::Find("Mark")->transform()->SetAsFirstSibling(); }, 2},
        // taken off at the end of the frame, after the frame's passes saw the move
        {"a graphic taken off the root", true,
         [](GameObject* _bar) {
             GameObject::Destroy(static_cast<Component*>(_bar->GetComponent<Image>()));
             Frames(1);
         },
         2},
    };
    for (const Case& c : cases) {
        auto* unit = new GameObject("Unit");
        GameObject* bar = MakeBar(unit);
        if (c.rootImage) bar->AddComponent<Image>();
        MakeImage(bar, "Fill", {0, 0}, {100, 20});
        MakeImage(bar, "Mark", {20, 0}, {10, 10});
        Frames(2);
        bar->transform()->SetLocalPosition({0.25f, 0.5f, 0});
        c.apply(bar);
        Canvas::LayoutAll();
        const auto listed = ListBits();
        EXPECT_EQ(listed.size(), c.listed) << c.change;
        Afresh(bar);
        Canvas::LayoutAll();
        EXPECT_EQ(ListBits(), listed) << c.change;
        delete unit;
    }
}

// An army of units, a few carrying a bar: after each change the frame lists the bars that show in hierarchy
// order, as a search of the whole army finds them, whether the change marked the army or not.
TEST_F(UiTest, ABarAmongManyUnitsIsFoundWhereAFullSearchFindsIt) {
    MakeMainCamera();
    auto* army = new GameObject("Army");
    std::vector<GameObject*> units;
    for (int i = 0; i < 12; ++i)
        units.push_back(new GameObject("U" + std::to_string(i), army));
    std::map<GameObject*, Image*> bars;
    auto carry = [&](GameObject* _unit, float _alpha) {
        Image* img = MakeImage(MakeBar(_unit), "Img" + _unit->name, {0, 0}, {100, 20});
        img->raycastTarget = false;
        img->color = img->color.WithAlpha(_alpha);
        bars[_unit] = img;
    };
    // the bars that show, by a walk of the whole army
    auto expected = [&] {
        std::vector<std::string> out;
        for (Transform* t : army->transform()->children()) {
            GameObject* u = t->gameObject();
            if (!u->activeSelf() || u->IsDestroying()) continue;
            for (Transform* b : u->transform()->children())
                if (b->gameObject()->GetComponent<Canvas>())
                    for (Transform* i : b->gameObject()->transform()->children())
                        if (const Image* img = i->gameObject()->GetComponent<Image>(); img && img->color.a > 0)
                            out.push_back(i->gameObject()->name);
        }
        return out;
    };
    auto listed = [] {
        std::vector<std::string> out;
        for (const UiEntry& e : UiFrameEntries())
            if (static_cast<const Image*>(e.graphic)->color.a > 0) out.push_back(e.object->name);
        return out;
    };
    for (int i : {1, 4, 7})
        carry(units[i], 1);
    struct Step {
        const char* change;
        std::function<void()> make;
    } steps[] = {
        {"a bar made on a unit without one", [&] { carry(units[9], 1); }},
        {"a bar fading out", [&] { bars[units[4]]->color = bars[units[4]]->color.WithAlpha(0); }},
        {"a faded bar made", [&] { carry(units[10], 0); }},
        {"a faded bar showing again, unmarked", [&] { bars[units[10]]->color = Color::white(); }},
        {"two bars trading places in showing",
         [&] {
             bars[units[10]]->color = bars[units[10]]->color.WithAlpha(0);
             bars[units[4]]->color = Color::white();
         }},
        {"a unit moved to the front", [&] { units[7]->transform()->SetAsFirstSibling(); }},
        {"a unit hidden", [&] { units[9]->SetActive(false); }},
        {"and shown", [&] { units[9]->SetActive(true); }},
        {"a unit with a bar removed", [&] { GameObject::Destroy(units[1]); }},
        {"a bar handed to another unit",
         [&] { units[9]->transform()->children().front()->SetParent(units[3]->transform(), false); }},
        {"a unit joining", [&] { carry(new GameObject("U12", army), 1); }},
        {"a bar's canvas taken off (gone at the end of its frame)",
         [&] {
             GameObject::Destroy(units[7]->transform()->children().front()->gameObject()->GetComponent<Canvas>());
             Frames(1);
         }},
        {"and another put on",
         [&] {
             units[7]->transform()->children().front()->gameObject()->AddComponent<Canvas>()->renderMode =
                 RenderMode::WorldSpace;
         }},
    };
    Frames(3);
    ASSERT_EQ(listed(), expected());
    for (const Step& s : steps) {
        s.make();
        for (int f = 0; f < 3; ++f) {
            Frames(1);
            EXPECT_EQ(listed(), expected()) << s.change << ", frame " << f;
        }
    }
}
