// The tutorials' markers, laid out on the 1280 x 720 reference above every window.
#include "content/scenes/TutorialScenes.h"
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>
#include "content/art/Art.h"
#include "content/scenes/MainScreenHud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/ShellUi.h"
#include "tutorial/TutorialMainState.h"
#include "tutorial/TutorialPlayBattle.h"
#include "tutorial/TapSight.h"

namespace content {

using engine::GameObject;
using engine::Vector2;

namespace {

// Where a marker's hint stands beside the widget it points at.
enum class Hint { Above, Below, Left, Right };

// One marker: the widget it points at (top-left rect), its hint text key (0: the step writes the text)
// and whether a hand points at the widget (a marker of the whole field has none).
struct Point {
    float x, y, w, h;
    int text;
    Hint hint;
    bool hand = true;
    // between the widget and its hint
    float gap = 10;
    float hintW = 340;
    // what the marker points at: the widget (its window when none is named) and the window it stands in;
    // both empty for the field
    const char* target = nullptr;
    const char* scope = nullptr;
    // the target moves (a row of a scroll list): the marker follows it and scrolls it into view
    bool follow = false;
    // seconds the marker stays once shown (0: as long as its step)
    float stay = 0;
    // the marker goes once its target is pressed
    bool leaveOnPress = false;
};

constexpr Point On(Point _p, const char* _target, const char* _scope = nullptr) {
    _p.target = _target;
    _p.scope = _scope;
    return _p;
}
constexpr Point Within(Point _p, const char* _scope) { return On(_p, nullptr, _scope); }

constexpr int kTapHere = 223, kMergeHint = 222, kSkipText = 221;
constexpr float kHintH = 88;

Vector2 HintOffset(const Point& _p) {
    switch (_p.hint) {
    case Hint::Above:
        return {0, _p.h / 2 + _p.gap + kHintH / 2};
    case Hint::Below:
        return {0, -(_p.h / 2 + _p.gap + kHintH / 2)};
    case Hint::Left:
        return {-(_p.w / 2 + _p.gap + _p.hintW / 2), 0};
    case Hint::Right:
        return {_p.w / 2 + _p.gap + _p.hintW / 2, 0};
    }
    return {};
}

// An object of the scene by name, shown or not (the first one found).
GameObject* FirstNamed(const char* _name) {
    for (engine::RectTransform* rt : GameObject::FindObjectsOfType<engine::RectTransform>(true))
        if (rt->gameObject()->name == _name) return rt->gameObject();
    return nullptr;
}

// The widgets of the scene by name, taken in one walk while a tutorial's markers are made: a walk of the
// whole scene for each of its dozens of markers made the first change of scene slow.
std::unordered_map<std::string, GameObject*>* gWidgets = nullptr;

struct WidgetIndex {
    std::unordered_map<std::string, GameObject*> byName;
    WidgetIndex() {
        // the first object of a name in walk order wins, as a walk per lookup would find it
        for (engine::RectTransform* rt : GameObject::FindObjectsOfType<engine::RectTransform>(true))
            byName.try_emplace(rt->gameObject()->name, rt->gameObject());
        gWidgets = &byName;
    }
    ~WidgetIndex() { gWidgets = nullptr; }
    WidgetIndex(const WidgetIndex&) = delete;
    WidgetIndex& operator=(const WidgetIndex&) = delete;
};

GameObject* Named(const char* _name) {
    if (!_name) return nullptr;
    GameObject* found = nullptr;
    if (gWidgets) {
        auto it = gWidgets->find(_name);
        if (it != gWidgets->end()) found = it->second;
    }
    // a widget made after the index (or none at all) is looked for the slow way
    if (!found) found = FirstNamed(_name);
    if (!found) engine::Log::Error(std::string("[Error] tutorial marker: no widget named ") + _name);
    return found;
}

void AddSight(GameObject* _root, const Point& _p) {
    auto* sight = _root->AddComponent<TapSight>();
    GameObject* target = Named(_p.target);
    GameObject* scope = _p.scope ? Named(_p.scope) : target;
    sight->scope = scope;
    if (target) sight->target = target->GetComponent<engine::RectTransform>();
    sight->follow = _p.follow;
    for (engine::Transform* part : _root->transform()->children())
        sight->parts.emplace_back(part->gameObject());
    if (_p.leaveOnPress && target) sight->LeaveOnPress(target->GetComponent<engine::Button>());
}

TutorialTap* MakeMarker(GameObject* _canvas, const std::string& _name, const Point& _p) {
    GameObject* root = shellui::MakeRect(_canvas, _name, At(_p.x, _p.y, _p.w, _p.h), {_p.w, _p.h});
    root->SetActive(false);
    // The hand, its hint and the hint's words blink together.
    if (_p.hand) {
        // the hand's ring (44, 40 of its 120 x 120 picture) on the widget's centre; on a wide widget a little
        // right of it, so the hand leaves the widget's label readable
        const float shift = _p.w > 160 ? _p.w / 2 - 40 : 0;
        auto* hand = shellui::MakeRect(root, "Hand", {16 + shift, -20}, {120, 120})->AddComponent<TapOutline>();
        hand->sprite = TapHandSprite();
        hand->raycastTarget = false;
    }
    Vector2 at = HintOffset(_p);
    // keep the hint on the screen
    const float halfW = _p.hintW / 2, halfH = kHintH / 2;
    const Vector2 centre = At(_p.x, _p.y, _p.w, _p.h);
    at.x = std::clamp(centre.x + at.x, -640 + 12 + halfW, 640 - 12 - halfW) - centre.x;
    at.y = std::clamp(centre.y + at.y, -360 + 12 + halfH, 360 - 12 - halfH) - centre.y;
    // and off the main screen's edge columns (x < 124 and x > 1156, y 188-584)
    const float top = 360 - (centre.y + at.y) - halfH;
    if (top < 584 && top + kHintH > 188)
        at.x = std::clamp(centre.x + at.x, -640 + 124 + halfW, 640 - 124 - halfW) - centre.x;
    engine::Image* bubble = shellui::MakePanel(root, "Hint", at, {_p.hintW, kHintH}, PanelStyle::Paper);
    bubble->raycastTarget = false;
    engine::Text* text = shellui::MakeText(bubble->gameObject(), "Text", {0, 0}, {_p.hintW - 20, kHintH - 12}, "", 22);
    text->resizeTextForBestFit = true;
    text->resizeTextMaxSize = 22;
    text->resizeTextMinSize = 12;
    if (_p.text > 0) Localize(text, _p.text);
    AddSight(root, _p);
    auto* marker = root->AddComponent<TutorialTap>();
    marker->destoryTime = _p.stay;
    return marker;
}

void AddMarkers(GameObject* _canvas, tutorialchapter::MarkerList& _list, const std::string& _name,
                const std::vector<Point>& _points) {
    for (size_t i = 0; i < _points.size(); ++i)
        _list.emplace_back(MakeMarker(_canvas, _name + std::to_string(i), _points[i]));
}

// Widgets of the main screen the chapters point at (top-left rects of the layout sheet).
constexpr const char* kStore = "StoreControllerManager";
constexpr const char* kEraPopup = "OrvantaUpgradePopUp";
constexpr Point Summon = On({520, 588, 240, 120, 0, Hint::Above}, "SummonBtn");
// The merge hint stands in the free stretch between the summon and battle buttons, below the feet of the lowest
// soldiers, so it hides none of them; its point stays on the field, where no window catches a touch.
constexpr Point FieldHint{790, 566, 340, 1, kMergeHint, Hint::Below, false, 36};
constexpr Point RightFold(int _text) { return On({1184, 188, 72, 72, _text, Hint::Left}, "RightUIButton"); }
constexpr Point Bottom(float _x, const char* _button, int _text) {
    return On({_x, 600, 104, 104, _text, Hint::Above}, _button);
}
constexpr Point StoreClose = On({1188, 264, 64, 64, kTapHere, Hint::Left}, "StoreCloseBtn", kStore);
// The buy button of a store row (rows of 132 from the viewport's top); the hint between the row's
// merge-lock button and the buy button.
constexpr Point StoreBuy(int _row, int _text) {
    return Within({960, 286 + 132.0f * static_cast<float>(_row), 198, 82, _text, Hint::Left, true, 10, 236}, kStore);
}
// The middle of the store's viewport, for rows that may scroll.
constexpr Point StoreRows(int _text) { return Within({420, 300, 440, 190, _text, Hint::Right}, kStore); }
// A button of a store row that may have to scroll: the marker follows it, its hint in the free stretch between
// the row's socket button and its buy button.
constexpr Point StoreRowButton(const char* _button, float _x, float _w, float _h, int _text, Hint _hint) {
    Point p = On({_x, 286, _w, _h, _text, _hint, true, 10, 236}, _button, kStore);
    p.follow = true;
    return p;
}
constexpr Point StoreTabs(int _text) { return Within({176, 190, 160, 60, _text, Hint::Below}, kStore); }
constexpr Point Column(float _y, const char* _button, int _text) {
    return On({1160, _y, 96, 96, _text, Hint::Left}, _button);
}

} // namespace

void AddMainScreenTutorial() {
    WidgetIndex widgets;
    GameObject* canvas = shellui::MakeCanvas("TutorialCanvas", 70)->gameObject();
    auto* holder = new GameObject("TutorialMainState");
    auto* tutorial = holder->AddComponent<TutorialMainState>();
    AddMarkers(canvas, tutorial->tutorialMainStart, "TutorialMainStart",
               {Summon, FieldHint, FieldHint, Summon, RightFold(kTapHere), RightFold(kTapHere)});
    AddMarkers(canvas, tutorial->tutorialMainUpgrade, "TutorialMainUpgrade",
               {Bottom(24, "SoldierStoreBtn", 506), StoreBuy(0, 0), StoreClose});
    AddMarkers(canvas, tutorial->tutorialMainOrvatna, "TutorialMainOrvatna",
               {Bottom(140, "EraStoreBtn", 507), StoreBuy(0, 0), StoreBuy(1, 0), StoreClose});
    // the shield row the count step counts, then its socket button
    AddMarkers(canvas, tutorial->tutorialMainItem, "TutorialMainItem",
               {Bottom(256, "ItemStoreBtn", 508), StoreRowButton("SkillRow3Buy", 960, 198, 82, 0, Hint::Left),
                StoreRowButton("SkillRow3Equip", 545, 150, 64, 508, Hint::Right), StoreClose, RightFold(kTapHere),
                RightFold(kTapHere)});
    // the buy button of the piece to make (the hint in the free corner beside it) and the close button, inside
    // the era popup
    AddMarkers(canvas, tutorial->tutorialMainOrvatnaWindowOpen, "TutorialMainOrvatnaWindowOpen",
               {Bottom(804, "OrvantaUpgradeBtn", 509), Within({483, 572, 314, 86, 509, Hint::Left}, kEraPopup),
                Within({1108, 28, 64, 64, kTapHere, Hint::Left}, kEraPopup)});
    AddMarkers(canvas, tutorial->tutorialMainAutoMenuStart, "TutorialMainAutoMenuStart",
               {On({24, 188, 72, 72, kTapHere, Hint::Right}, "LeftUIButton")});
    AddMarkers(canvas, tutorial->tutorialMainBossStart, "TutorialMainBossStart",
               {RightFold(511), Column(272, "BossMainBtn", 511)});
    AddMarkers(canvas, tutorial->tutorialMainMapQuestStart, "TutorialMainMapQuestStart",
               {On({944, 4, 64, 64, 512, Hint::Below}, "MapQuestBtn"), StoreRows(512)});
    AddMarkers(canvas, tutorial->tutorialMainRelicsStart, "TutorialMainRelicsStart",
               {Bottom(372, "RelicStoreBtn", 513), StoreRows(513)});
    AddMarkers(canvas, tutorial->tutorialMainHeroStart, "TutorialMainHeroStart",
               {Bottom(24, "SoldierStoreBtn", kTapHere), StoreTabs(kTapHere)});
    AddMarkers(canvas, tutorial->tutorialMainLegendHeroStart, "TutorialMainLegendHeroStart",
               {Bottom(24, "SoldierStoreBtn", 517), StoreTabs(517)});
    AddMarkers(canvas, tutorial->tutorialMainPvpStart, "TutorialMainPvpStart",
               {RightFold(515), Column(380, "PvpMainBtn", 515)});
    AddMarkers(canvas, tutorial->tutorialMainRuneStoneStart, "TutorialMainRuneStoneStart",
               {Bottom(24, "SoldierStoreBtn", 514), StoreTabs(514), StoreRows(514), StoreClose});
    AddMarkers(canvas, tutorial->tutorialMainDpsStart, "TutorialMainDpsStart",
               {RightFold(kTapHere), Column(488, "DpsMainBtn", kTapHere)});

    // The skip button in the free stretch of the second row, between the sort button and the counters,
    // just above the heads-up display.
    GameObject* skipCanvas = shellui::MakeCanvas("TutorialSkipCanvas", 41)->gameObject();
    engine::Text* label = nullptr;
    engine::Button* skip =
        shellui::MakeButton(skipCanvas, "TutorialSkipBtn", At(280, 98, 300, 56), {300, 56}, UiColor::Gray, "", &label);
    label->fontSize = label->resizeTextMaxSize = 22;
    label->resizeTextMinSize = 11;
    label->resizeTextForBestFit = true;
    label->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta = {284, 46};
    Localize(label, kSkipText);
    engine::Ref<TutorialMainState> ref(tutorial);
    skip->onClick.AddListener([ref] {
        if (ref) ref->ButtonDownSkip();
    });
    tutorial->SkipBtnOjbect = skip->gameObject();
}

void AddBattleTutorial() {
    WidgetIndex widgets;
    // a hint under the exit button clears the currency pills (y 100-152)
    constexpr float kBelowPills = 76;
    // a hint over the first socket clears the sockets' name labels (y 566-590)
    constexpr float kAboveSocketLabels = 34;
    GameObject* canvas = shellui::MakeCanvas("TutorialCanvas", 70)->gameObject();
    auto* holder = new GameObject("TutorialPlayBattle");
    auto* tutorial = holder->AddComponent<TutorialPlayBattle>();
    // the speed button, the first socket, the field, the exit towards the boss and the map quests; the chapters
    // that do not wait record themselves at once, so their markers go once pressed or after a while
    Point speed = On({1088, 12, 88, 72, kTapHere, Hint::Left}, "FastButton");
    speed.leaveOnPress = true;
    speed.stay = 12;
    AddMarkers(canvas, tutorial->tutorialBattleStart, "TutorialBattleStart", {speed});
    // the field's hint in the empty ground below the feet of the front rows (the band ends at y 446), so the
    // soldiers and monsters marching along the band are never under it
    Point field = {470, 452, 340, 1, kTapHere, Hint::Below, false};
    field.stay = 4;
    AddMarkers(canvas, tutorial->tutorialBattleItem, "TutorialBattleItem",
               {On({500, 592, 112, 112, 508, Hint::Above, true, kAboveSocketLabels}, "Socket0"), field});
    Point exitTo = On({1184, 12, 72, 72, 511, Hint::Below, true, kBelowPills}, "ExitBattleBtn");
    exitTo.stay = 8;
    AddMarkers(canvas, tutorial->tutorialBattleBossStart, "TutorialBattleBossStart", {exitTo});
    exitTo.text = 512;
    AddMarkers(canvas, tutorial->tutorialBattleMapQuestStart, "TutorialBattleMapQuestStart", {exitTo});
}

} // namespace content
