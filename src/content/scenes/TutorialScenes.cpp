// The tutorials' markers, laid out on the 1280 x 720 reference above every window.
#include "content/scenes/TutorialScenes.h"
#include <algorithm>
#include <string>
#include <vector>
#include "content/art/Art.h"
#include "content/scenes/MainScreenHud.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "objects/FactoryNames.h"
#include "shell/ShellUi.h"
#include "tutorial/TutorialMainState.h"
#include "tutorial/TutorialPlayBattle.h"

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
};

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

TutorialTap* MakeMarker(GameObject* _canvas, const std::string& _name, const Point& _p) {
    GameObject* root = shellui::MakeRect(_canvas, _name, At(_p.x, _p.y, _p.w, _p.h), {_p.w, _p.h});
    root->SetActive(false);
    // The hand, its hint and the hint's words blink together.
    if (_p.hand) {
        // the hand's ring (44, 40 of its 120 x 120 picture) on the widget's centre; on a wide widget a little
        // right of it, so the hand leaves the widget's label readable
        const float shift = _p.w > 160 ? _p.w / 2 - 40 : 0;
        auto* hand = shellui::MakeRect(root, "Hand", {16 + shift, -20}, {120, 120})->AddComponent<TapOutline>();
        hand->sprite = AttachSprite(static_cast<int>(AttachObjectName::DoubleTap));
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
    return root->AddComponent<TutorialTap>();
}

void AddMarkers(GameObject* _canvas, tutorialchapter::MarkerList& _list, const std::string& _name,
                const std::vector<Point>& _points) {
    for (size_t i = 0; i < _points.size(); ++i)
        _list.emplace_back(MakeMarker(_canvas, _name + std::to_string(i), _points[i]));
}

// Widgets of the main screen the chapters point at (top-left rects of the layout sheet).
constexpr Point Summon{520, 588, 240, 120, 0, Hint::Above};
constexpr Point FieldHint{490, 190, 300, 1, kMergeHint, Hint::Below, false};
constexpr Point RightFold(int _text) { return {1184, 188, 72, 72, _text, Hint::Left}; }
constexpr Point Bottom(float _x, int _text) { return {_x, 600, 104, 104, _text, Hint::Above}; }
constexpr Point StoreClose{1188, 264, 64, 64, kTapHere, Hint::Left};
// The buy button of a store row (rows of 132 from the viewport's top); the hint between the row's
// merge-lock button and the buy button.
constexpr Point StoreBuy(int _row, int _text) {
    return {960, 286 + 132.0f * static_cast<float>(_row), 198, 82, _text, Hint::Left, true, 10, 236};
}
// The middle of the store's viewport, for rows that may scroll.
constexpr Point StoreRows(int _text) { return {420, 300, 440, 190, _text, Hint::Right}; }
constexpr Point StoreTabs(int _text) { return {176, 190, 160, 60, _text, Hint::Below}; }
constexpr Point Column(float _y, int _text) { return {1160, _y, 96, 96, _text, Hint::Left}; }

} // namespace

void AddMainScreenTutorial() {
    GameObject* canvas = shellui::MakeCanvas("TutorialCanvas", 70)->gameObject();
    auto* holder = new GameObject("TutorialMainState");
    auto* tutorial = holder->AddComponent<TutorialMainState>();
    AddMarkers(canvas, tutorial->tutorialMainStart, "TutorialMainStart",
               {Summon, FieldHint, FieldHint, Summon, RightFold(kTapHere), RightFold(kTapHere)});
    AddMarkers(canvas, tutorial->tutorialMainUpgrade, "TutorialMainUpgrade",
               {Bottom(24, 506), StoreBuy(0, 0), StoreClose});
    AddMarkers(canvas, tutorial->tutorialMainOrvatna, "TutorialMainOrvatna",
               {Bottom(140, 507), StoreBuy(0, 0), StoreBuy(1, 0), StoreClose});
    AddMarkers(canvas, tutorial->tutorialMainItem, "TutorialMainItem",
               {Bottom(256, 508), StoreRows(0), StoreRows(508), StoreClose, RightFold(kTapHere), RightFold(kTapHere)});
    AddMarkers(canvas, tutorial->tutorialMainOrvatnaWindowOpen, "TutorialMainOrvatnaWindowOpen",
               {Bottom(804, 509), {320, 450, 640, 110, 509, Hint::Above}, {1108, 28, 64, 64, kTapHere, Hint::Left}});
    AddMarkers(canvas, tutorial->tutorialMainAutoMenuStart, "TutorialMainAutoMenuStart",
               {{24, 188, 72, 72, kTapHere, Hint::Right}});
    AddMarkers(canvas, tutorial->tutorialMainBossStart, "TutorialMainBossStart", {RightFold(511), Column(272, 511)});
    AddMarkers(canvas, tutorial->tutorialMainMapQuestStart, "TutorialMainMapQuestStart",
               {{944, 4, 64, 64, 512, Hint::Below}, StoreRows(512)});
    AddMarkers(canvas, tutorial->tutorialMainRelicsStart, "TutorialMainRelicsStart",
               {Bottom(372, 513), StoreRows(513)});
    AddMarkers(canvas, tutorial->tutorialMainHeroStart, "TutorialMainHeroStart",
               {Bottom(24, kTapHere), StoreTabs(kTapHere)});
    AddMarkers(canvas, tutorial->tutorialMainLegendHeroStart, "TutorialMainLegendHeroStart",
               {Bottom(24, 517), StoreTabs(517)});
    AddMarkers(canvas, tutorial->tutorialMainPvpStart, "TutorialMainPvpStart", {RightFold(515), Column(380, 515)});
    AddMarkers(canvas, tutorial->tutorialMainRuneStoneStart, "TutorialMainRuneStoneStart",
               {Bottom(24, 514), StoreTabs(514), StoreRows(514), StoreClose});
    AddMarkers(canvas, tutorial->tutorialMainDpsStart, "TutorialMainDpsStart",
               {RightFold(kTapHere), Column(488, kTapHere)});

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
    // a hint under the exit button clears the currency pills (y 100-152)
    constexpr float kBelowPills = 76;
    GameObject* canvas = shellui::MakeCanvas("TutorialCanvas", 70)->gameObject();
    auto* holder = new GameObject("TutorialPlayBattle");
    auto* tutorial = holder->AddComponent<TutorialPlayBattle>();
    // the speed button, the first socket, the field, the exit towards the boss and the map quests
    AddMarkers(canvas, tutorial->tutorialBattleStart, "TutorialBattleStart",
               {{1088, 12, 88, 72, kTapHere, Hint::Left}});
    AddMarkers(canvas, tutorial->tutorialBattleItem, "TutorialBattleItem",
               {{500, 592, 112, 112, 508, Hint::Above}, {490, 190, 300, 1, kTapHere, Hint::Below, false}});
    AddMarkers(canvas, tutorial->tutorialBattleBossStart, "TutorialBattleBossStart",
               {{1184, 12, 72, 72, 511, Hint::Below, true, kBelowPills}});
    AddMarkers(canvas, tutorial->tutorialBattleMapQuestStart, "TutorialBattleMapQuestStart",
               {{1184, 12, 72, 72, 512, Hint::Below, true, kBelowPills}});
}

} // namespace content
