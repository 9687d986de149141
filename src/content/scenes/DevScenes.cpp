/*
 * Builds the developer-side screens: a panel of test buttons with a log pane, a range overlay for
 * units, and the widgets of the test battle. Button presses go through checked references to the
 * window or the test controller, which do the work; the code here lays out the widgets and hands
 * over the handles. The test battle reads the era and unit counts from the data hub and falls back
 * to empty pick rows when no record is there. The DEV button and the unit-list window appear only
 * with developer tools on.
 */
#include "content/scenes/DevScenes.h"
#include <string>
#include "content/art/Art.h"
#include "content/scenes/MainScreenHud.h"
#include "content/scenes/SceneAudio.h"
#include "devtools/PlayBattleTestStateManager.h"
#include "devtools/SelectCharactorIconView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "objects/ViewAttackAndDefRadAndDist.h"
#include "shell/DebugWindow.h"
#include "shell/ShellUi.h"
#include "shell/SoundPlay.h"
#include "store/StoreControllerManager.h"
#include "store/StoreTestContentController.h"

namespace content {
namespace {

using engine::GameObject;

// Centre offset of a rect given by its top-left corner on the 1280 x 720 screen.
engine::Vector2 P(float _x, float _y, float _w, float _h) { return {_x + _w / 2 - 640, 360 - (_y + _h / 2)}; }

// Developer labels are Korean in every language: their font must carry Hangul.
void KoreanLabel(engine::Text* _t, int _size) {
    if (!_t) return;
    _t->fontKey = "kr";
    // Size and best-fit maximum are set together, so a label shrinks towards 11 when it is too
    // long but does not grow past the size asked for.
    _t->fontSize = _t->resizeTextMaxSize = _size;
    _t->resizeTextMinSize = 11;
}

engine::Button* DevButton(GameObject* _parent, const std::string& _name, engine::Vector2 _pos, engine::Vector2 _size,
                          UiColor _color, const std::string& _label, int _fontSize) {
    engine::Text* label = nullptr;
    engine::Button* b = shellui::MakeButton(_parent, _name, _pos, _size, _color, _label, &label);
    KoreanLabel(label, _fontSize);
    return b;
}

// The panel's 24 buttons, 4 columns by 6 rows, in child order.
void AddPanelButtons(GameObject* _root, engine::Vector2 _area) {
    // For the 704 x 512 area this gives buttons 170 wide and about 78.7 high, after three gaps
    // across and five down.
    const float gap = 8, w = (_area.x - 3 * gap) / 4, h = (_area.y - 5 * gap) / 6;
    for (int i = 0; i < DebugWindow::kButtonCount; ++i) {
        // The column is the remainder and the row the whole-number quotient: button 5 lands in
        // column 1, row 1, at x 178. The integer division has to happen before the cast, or the
        // rows would slope.
        const float x = (i % 4) * (w + gap), y = static_cast<float>(i / 4) * (h + gap);
        // Turns a top-left offset with y down into a centre offset with y up. Button 0 comes out
        // at about (-267, 216.7).
        const engine::Vector2 at(x + w / 2 - _area.x / 2, _area.y / 2 - (y + h / 2));
        // the unbound child keeps its slot but takes no press
        const bool bound = i != DebugWindow::kUnboundChild;
        engine::Button* b = DevButton(_root, "DebugBtn" + std::to_string(i), at, {w, h},
                                      bound ? (i == 23 ? UiColor::Red : UiColor::Blue) : UiColor::Gray, "", 19);
        b->interactable = bound;
    }
}

} // namespace

DebugWindow* AddDevPanel() {
    GameObject* canvas = shellui::MakeCanvas("DevCanvas", 55)->gameObject();
    // Above the popups and under the message windows; below the top band, so the currencies stay in sight
    // while a cheat is pressed.
    const engine::Vector2 size(1248, 544);
    engine::Image* back = shellui::MakePanel(canvas, "DebugWindow", P(16, 168, size.x, size.y), size, PanelStyle::Dark);
    GameObject* panel = back->gameObject();
    auto* window = panel->AddComponent<DebugWindow>();
    // Positions count from the panel's centre, 624 from its left edge. The pane spans -608 to -120
    // and the buttons start at -104, which leaves a 16 margin and a 16 gap.
    engine::Text* pane = shellui::MakeText(panel, "LogText", {16 + 244 - 624, 0}, {488, 512}, "", 17,
                                           engine::TextAnchor::UpperLeft, engine::Color(0.92f, 0.92f, 0.9f, 1));
    pane->resizeTextForBestFit = false;
    pane->fontKey = "kr";
    window->logText = pane;
    const engine::Vector2 area(704, 512);
    GameObject* buttons = shellui::MakeRect(panel, "DebugButtons", {520 + area.x / 2 - 624, 0}, area);
    AddPanelButtons(buttons, area);
    // The window gets the parent, not a list of buttons, so the order in which they were created
    // is what ties a button to its number.
    window->btnCanvasRoot = buttons;

    if (DebugWindow::DeveloperToolsOn()) {
        // The opener hangs on the canvas and not on the panel, so it stays visible and clickable
        // while the panel is hidden. One press shows the panel and the next hides it, judged by
        // the panel's own active flag.
        engine::Button* open =
            DevButton(canvas, "DevPanelOpenBtn", P(860, 8, 64, 64), {64, 64}, UiColor::Purple, "DEV", 20);
        engine::Ref<DebugWindow> ref(window);
        open->onClick.AddListener([ref] {
            if (!ref) return;
            if (ref->gameObject()->activeSelf())
                ref->Hide();
            else
                ref->TimeSetActive();
        });
    }
    return window;
}

// --- range overlay ---

namespace {

engine::SpritePtr RangeBar() {
    engine::Painter p(100, 100);
    p.FillRect(0, 0, 100, 100, engine::Color(1, 0.35f, 0.2f, 0.35f));
    return p.ToSprite("Dev/RangeBar");
}

// The key becomes the sprite's name, so circles of different colours are given different keys. The
// radius of 49 leaves one pixel clear at the border of the 100-pixel picture.
engine::SpritePtr RangeCircle(engine::Color _c, const char* _key) {
    engine::Painter p(100, 100);
    p.FillCircle(50, 50, 49, _c.WithAlpha(0.18f));
    p.OutlineEllipse(50, 50, 48, 48, 2, _c.WithAlpha(0.9f));
    return p.ToSprite(_key);
}

} // namespace

// Returns a root carrying the view component, with its three renderers as children, so moving the
// root moves the whole overlay. The template name passed in becomes the root's name.
GameObject* BuildRangeOverlay(const char* _templateName) {
    auto* root = new GameObject(_templateName);
    auto* view = root->AddComponent<ViewAttackAndDefRadAndDist>();
    auto part = [root](const char* _name, engine::SpritePtr _sprite, int _order) {
        auto* o = new GameObject(_name, root);
        auto* r = o->AddComponent<engine::SpriteRenderer>(std::move(_sprite));
        // under the unit's own picture
        r->sortingOrder = _order;
        return r;
    };
    // Static, so the three pictures are painted on the first call and shared by later overlays.
    static const engine::SpritePtr bar = RangeBar();
    static const engine::SpritePtr def = RangeCircle(engine::Color(0.25f, 0.55f, 1, 1), "Dev/DefRad");
    static const engine::SpritePtr atk = RangeCircle(engine::Color(1, 0.6f, 0.15f, 1), "Dev/AtkRad");
    // The orders stack the parts: defence circle lowest, attack bar over it, attack circle on top.
    // Keep them distinct, as the translucent shapes overlap.
    view->DefRad = part("DefRad", def, -30000);
    view->AtkDist = part("AtkDist", bar, -29999);
    view->AtkRad = part("AtkRad", atk, -29998);
    return root;
}

// --- test battle ---

namespace {

constexpr const char* kIconTemplate = "Dev/SelectCharactorIconView";

void RegisterIconTemplate() {
    // Templates outlive one build of the scene, so a second visit finds the name taken and leaves
    // the first registration in place.
    if (engine::Templates::Has(kIconTemplate)) return;
    engine::Templates::Register(kIconTemplate, [] {
        auto* o = new GameObject("SelectCharactorIconView");
        o->AddComponent<engine::RectTransform>()->sizeDelta = {72, 76};
        auto* view = o->AddComponent<SelectCharactorIconView>();
        auto* img = shellui::MakeRect(o, "Icon", {0, 10}, {52, 52})->AddComponent<engine::Image>();
        img->raycastTarget = false;
        view->mainImg = img;
        engine::Text* num = shellui::MakeText(o, "Num", {0, -28}, {72, 20}, "", 15, engine::TextAnchor::MiddleCenter,
                                              engine::Color::white());
        KoreanLabel(num, 15);
        view->numText = num;
        return o;
    });
}

// A container of count icons in one row of the top band.
GameObject* IconRow(GameObject* _canvas, const std::string& _name, float _x) {
    // Seven 72-wide cells with 4 between them take 528 of the 600; an eighth would need 604.
    GameObject* row = shellui::MakeRect(_canvas, _name, P(_x, 92, 600, 76), {600, 76});
    auto* grid = row->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {72, 76};
    grid->spacing = {4, 4};
    return row;
}

// One scrolling row of add buttons, one per kind, in the bottom band.
void PickRow(GameObject* _canvas, const std::string& _name, float _y, const std::string& _title, int _kinds,
             bool _enemy, PlayBattleTestStateManager* _test) {
    engine::Text* title = shellui::MakeText(_canvas, _name + "Title", P(24, _y, 96, 64), {96, 64}, _title, 22,
                                            engine::TextAnchor::MiddleLeft, engine::Color::white());
    KoreanLabel(title, 22);
    const float cell = 64, gap = 6, width = 1136;
    GameObject* strip = shellui::MakeRect(_canvas, _name, P(120, _y, width, cell), {width, cell});
    strip->AddComponent<engine::RectMask2D>();
    strip->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.25f);
    auto* content = new GameObject(_name + "Content", strip);
    auto* rt = content->AddComponent<engine::RectTransform>();
    // Anchors and pivot both sit at the left middle, so the content begins at the strip's left
    // edge and the first kinds show before any scrolling.
    rt->SetAnchors({0, 0.5f}, {0, 0.5f});
    rt->pivot = {0, 0.5f};
    // Each kind takes 70. Sixteen kinds need 1120 and fit the 1136-wide strip; from seventeen,
    // 1190, the row has something to scroll.
    rt->sizeDelta = {_kinds * (cell + gap), cell};
    auto* scroll = strip->AddComponent<engine::ScrollRect>();
    scroll->content = rt;
    scroll->viewport = strip->GetComponent<engine::RectTransform>();
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    engine::Ref<PlayBattleTestStateManager> ref(_test);
    // The hub is asked just when there are kinds to show. The caller passes zero when the hub or
    // its record is absent, and then Instance() must not be relied on.
    const Orvanta era = _kinds > 0 ? DataManager::Instance()->GetOrvanta() : Orvanta::Stone;
    for (int k = 0; k < _kinds; ++k) {
        // Measured from the content's centre: with three kinds the content is 210 wide and button
        // 0 sits at 32 - 105 = -73.
        const engine::Vector2 at(k * (cell + gap) + cell / 2 - rt->sizeDelta.x / 2, 0);
        engine::Button* b = DevButton(content, _name + std::to_string(k), at, {cell, cell},
                                      _enemy ? UiColor::Red : UiColor::Green, "", 14);
        auto* icon = shellui::MakeRect(b->gameObject(), "Icon", {0, 6}, {44, 44})->AddComponent<engine::Image>();
        icon->sprite = UnitIcon(era, k);
        icon->raycastTarget = false;
        if (engine::Text* label = b->gameObject()->GetComponentInChildren<engine::Text>(true)) {
            label->text = std::to_string(k);
            label->alignment = engine::TextAnchor::LowerRight;
        }
        // The kind and the side are captured by value, so each button keeps its own after the loop
        // has moved on.
        b->onClick.AddListener([ref, k, _enemy] {
            if (!ref) return;
            if (_enemy)
                ref->EnemyAdd(k);
            else
                ref->AllyAdd(k);
        });
    }
}

} // namespace

void BuildTestBattleScene(PlayBattleTestStateManager* _test, GameObject* _controllerObject) {
    // Built after the main screen's launcher, so the hub and the record are there; without them no kinds show.
    DataManager* hub = DataManager::IsAble() ? DataManager::Instance() : nullptr;
    const bool hasRecord = hub && hub->savePlayerData;
    const int era = hasRecord ? hub->GetOrvantaNum() : 0;
    std::vector<engine::Ref<SoundPlay>> sounds = AddAttackSounds(_controllerObject);
    // The sounds lie in pairs per era, near attack first, then long: era 1 uses entries 2 and 3.
    // If the list is too short for the pair, the test below leaves both fields as they are.
    const size_t near = static_cast<size_t>(2 * era);
    if (near + 1 < sounds.size()) {
        _test->mSoundNearAttack = sounds[near];
        _test->mSoundLongAttack = sounds[near + 1];
    }
    RegisterIconTemplate();
    _test->sampleCharIconView = kIconTemplate;

    GameObject* canvas = shellui::MakeCanvas("TestBattleCanvas", 40)->gameObject();
    engine::Ref<PlayBattleTestStateManager> ref(_test);
    // The handlers are plain function pointers, which works because the lambdas in the table
    // capture nothing; the controller is passed in at the press.
    struct Action {
        const char* name;
        const char* label;
        UiColor color;
        void (*run)(PlayBattleTestStateManager&);
    };
    const Action actions[] = {
        {"TestStartBtn", "시작", UiColor::Green, [](PlayBattleTestStateManager& _t) { _t.GameStart(); }},
        {"TestRestartBtn", "재시작", UiColor::Orange, [](PlayBattleTestStateManager& _t) { _t.GameReStart(false); }},
        {"TestClearBtn", "모두 지우기", UiColor::Red, [](PlayBattleTestStateManager& _t) { _t.GameReStart(true); }},
        {"TestMapBtn", "랜덤 맵", UiColor::Blue, [](PlayBattleTestStateManager& _t) { _t.StageImageChangeRandom(); }},
    };
    // Right of the banner strip at the top-left, around the "DEV" button at x 860.
    float x = 336;
    // Four buttons at 336, 456, 576 and 696; the last ends at 808, short of the DEV button at 860.
    for (const Action& a : actions) {
        engine::Button* b = DevButton(canvas, a.name, TopAt(x, 12, 112, 64), {112, 64}, a.color, a.label, 22);
        // The pointer is copied out because the table is a local of this function and is gone by
        // the time a button is pressed.
        auto run = a.run;
        b->onClick.AddListener([ref, run] {
            if (ref) run(*ref);
        });
        x += 112 + 8;
    }
    engine::Button* exit =
        DevButton(canvas, "TestExitBtn", TopAt(1184, 12, 72, 72), {72, 72}, UiColor::Gray, "나가기", 18);
    exit->onClick.AddListener([ref] {
        if (ref) ref->ExitGame();
    });

    _test->allySelectIconViewRootTr = IconRow(canvas, "AllyIconRoot", 24);
    _test->enemySelectIconViewRootTr = IconRow(canvas, "EnemyIconRoot", 656);
    const int allyKinds = hasRecord ? hub->GetOrvantaCharactorNum(hub->GetOrvanta()) : 0;
    const int enemyKinds = hasRecord ? hub->GetOrvantaCharactorEnemyNum(hub->GetOrvanta()) : 0;
    PickRow(canvas, "TestAllyAdd", 572, "아군 +", allyKinds, false, _test);
    PickRow(canvas, "TestEnemyAdd", 644, "적군 +", enemyKinds, true, _test);

    // The unit tabs edit the saved ranges: reachable with developer tools on only.
    if (!DebugWindow::DeveloperToolsOn()) return;
    const int rows = hasRecord ? hub->GetOrvantaCharactorListCount(hub->GetOrvanta()) : 0;
    StoreControllerManager* window =
        StoreTestContentController::CreateTestWindow(shellui::MakeCanvas("StoreCanvas", 45)->gameObject(), rows);
    // the back key closes it
    _test->ExceptionPopupExit.emplace_back(window->gameObject());
    engine::Ref<StoreControllerManager> windowRef(window);
    const struct {
        const char* name;
        const char* label;
        StoreName tab;
    } openers[] = {{"TestAllyTabBtn", "아군 목록", StoreName::TestCreateUnit},
                   {"TestEnemyTabBtn", "적군 목록", StoreName::TestEnemyCreateUnit}};
    // The second group starts right of the DEV button, which ends at 924. Its two buttons end at
    // 1172, just before the exit button at 1184.
    x = 940;
    for (const auto& o : openers) {
        engine::Button* b = DevButton(canvas, o.name, P(x, 12, 112, 64), {112, 64}, UiColor::Purple, o.label, 22);
        const StoreName tab = o.tab;
        b->onClick.AddListener([windowRef, tab] {
            if (windowRef) StoreTestContentController::OpenTestTab(windowRef.get(), tab);
        });
        x += 112 + 8;
    }
}

} // namespace content
