/*
 * Assembles the battle HUD in code and stores the finished widgets in fields of the
 * PlayBattleStateManager, through which the battle reaches them later. BuildBattleHud adds the
 * sounds first, then a fade canvas and the HUD canvas above it, and fills the latter with bars,
 * texts and buttons. BuildStageView and BuildCurrencyPills add their groups to the same HUD
 * object, and the hero cells and damage board come from builders in other files. Widgets tied to a
 * passing state, such as the boss timer, the stage banner, the boss warning and the triple reward
 * marks, are built inactive. The triple reward count and tags share one list, so they can be
 * switched together.
 */
#include "content/scenes/BattleHud.h"
#include <string>
#include "battle/BattleGameSpeedButton.h"
#include "battle/BattleStageNumView.h"
#include "battle/BossAttackAniDangerous.h"
#include "battle/DPSBoardView.h"
#include "battle/DPSContentController.h"
#include "battle/PlayBattleStateManager.h"
#include "content/art/Art.h"
#include "content/scenes/BattleHeroButtons.h"
#include "content/scenes/MainScreenExtras.h"
#include "content/scenes/MainScreenHud.h"
#include "content/scenes/SceneAudio.h"
#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "mainscreen/UIManager.h"
#include "shell/FadePumping.h"
#include "shell/LocalText.h"
#include "shell/ShellUi.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

// A rect given as top-left x, y and size on the 1280 x 720 reference, as the centre position the builders take.
// The coin, dia and stone pills where the main screen has them, redrawn by the display on every wallet
// change; each carries an "x3" tag on its top-left corner while the triple reward runs.
void BuildCurrencyPills(PlayBattleStateManager* _battle, GameObject* _hud) {
    // The pills need the UIManager on the object tagged "WD". If the object or the component is
    // missing, the HUD is built without pills and tags, and nothing is added to tripleObjectList
    // here.
    GameObject* wd = GameObject::FindWithTag("WD");
    UIManager* ui = wd ? wd->GetComponent<UIManager>() : nullptr;
    if (!ui) return;
    AddCurrencyPills(_hud, ui);
    // These x values lie 224 apart. Each tag starts 6 px further left, at 594, 818 and 1042.
    for (const float x : {600.0f, 824.0f, 1048.0f}) {
        engine::Image* tag =
            shellui::MakePanel(_hud, "TripleTag", TopAt(x - 6, 90, 48, 28), {48, 28}, PanelStyle::Paper);
        tag->raycastTarget = false;
        shellui::MakeText(tag->gameObject(), "Text", {0, 0}, {44, 26}, "x3", 20, engine::TextAnchor::MiddleCenter,
                          engine::Color(0.72f, 0.36f, 0.02f, 1));
        // A tag goes into the list although it is inactive, since the list is how the battle finds
        // it when the triple reward starts.
        tag->gameObject()->SetActive(false);
        _battle->tripleObjectList.emplace_back(tag->gameObject());
    }
}

// A digit drawn as seven segments, 36 x 64, gold with a dark rim.
engine::SpritePtr DigitSprite(int _digit) {
    // Indexed by digit; each letter names a segment of the table below. Digit 1 is "bc", the two
    // bars on the right, and 8 lists all seven.
    static const char* segs[10] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                   "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
    engine::Painter p(36, 64);
    const engine::Color rim(0.25f, 0.12f, 0.02f, 1);
    const engine::Color gold(1, 0.84f, 0.3f, 1);
    struct Seg {
        char id;
        float x, y, w, h;
    };
    // The rects leave room for the 1.5 px rim within the 36 x 64 picture: segment b ends at 26 + 7
    // + 1.5 = 34.5 across, and d at 54 + 7 + 1.5 = 62.5 down.
    const Seg all[] = {{'a', 7, 3, 22, 7},  {'b', 26, 7, 7, 24}, {'c', 26, 33, 7, 24},  {'d', 7, 54, 22, 7},
                       {'e', 3, 33, 7, 24}, {'f', 3, 7, 7, 24},  {'g', 7, 28.5f, 22, 7}};
    for (const Seg& s : all)
        if (std::string(segs[_digit % 10]).find(s.id) != std::string::npos) {
            // Rim and gold are painted segment by segment, so the rim of a later segment cuts into
            // an earlier one where they meet. In a 7, the rim of b starts at x 24.5 and overlaps
            // a, whose gold runs to 29; this draws the dark joints.
            p.FillRoundedRect(s.x - 1.5f, s.y - 1.5f, s.w + 3, s.h + 3, 3, rim);
            p.FillRoundedRect(s.x, s.y, s.w, s.h, 2.5f, gold);
        }
    // The number is part of the sprite's name, so the ten digits get ten different names.
    return p.ToSprite("BattleDigit/" + std::to_string(_digit));
}

// A bar of the wave or boss time: a back and a fill that the slider sizes.
engine::Slider* MakeBar(GameObject* _parent, const std::string& _name, engine::Color _fill) {
    // The wave bar and the boss timer both take this rect and cover each other, so one of them has
    // to be inactive; BuildBattleHud starts with the timer hidden.
    GameObject* bar = shellui::MakeRect(_parent, _name, TopAt(24, 112, 560, 24), {560, 24});
    bar->AddComponent<engine::Image>()->sprite = UiSprite("gauge_back");
    auto* fill = new GameObject("Fill", bar);
    auto* fillRt = fill->AddComponent<engine::RectTransform>();
    fillRt->Stretch();
    auto* fillImg = fill->AddComponent<engine::Image>();
    fillImg->sprite = UiSprite("gauge_fill");
    fillImg->color = _fill;
    auto* slider = bar->AddComponent<engine::Slider>();
    // The slider only displays a value set by code; the player cannot drag it.
    slider->interactable = false;
    slider->fillRect = fillRt;
    slider->SetValue(0);
    return slider;
}

// The arrows are parented to _hud and the banner to _banner; the caller passes the same HUD object
// for both. The banner strip starts hidden, while the arrows are active as built.
void BuildStageView(PlayBattleStateManager* _battle, GameObject* _hud, GameObject* _banner) {
    auto* viewObject = new GameObject("BattleStageNumView", _banner);
    viewObject->AddComponent<engine::RectTransform>()->Stretch();
    auto* view = viewObject->AddComponent<BattleStageNumView>();
    // Pushed in order from 0 to 9, so an index into numList is the digit it shows.
    for (int d = 0; d < 10; ++d)
        view->numList.push_back(DigitSprite(d));
    // the stage group stands right of the banner strip
    view->stageLeftBtn =
        shellui::MakeButton(_hud, "StageLeftBtn", TopAt(336, 16, 56, 64), {56, 64}, UiColor::Blue, "<");
    view->stageRightBtn =
        shellui::MakeButton(_hud, "StageRightBtn", TopAt(736, 16, 56, 64), {56, 64}, UiColor::Blue, ">");
    // The strip across the field, hidden until a stage begins.
    engine::Image* strip =
        shellui::MakePanel(viewObject, "StageBanner", At(0, 190, 1280, 110), {1280, 110}, PanelStyle::Dark);
    strip->gameObject()->SetActive(false);
    view->onRootObject = strip->gameObject();
    view->rootBackGroundImg = strip;
    // The holder: the stage word, then the digits; its right end sits at x 766.
    GameObject* holder = shellui::MakeRect(strip->gameObject(), "StageRoot", {0, 0}, {400, 72});
    // The sum is -110, so the 400 px wide holder covers x 330 to 730 on the reference. The last 36
    // in it is one digit's width: 730 + 36 = 766.
    holder->GetComponent<engine::RectTransform>()->anchoredPosition = {766 - 200 - 640 - 36, 0};
    view->stageRootObject = holder;
    // With its centre at -82 and a width of 200, the word ends at +18 from the holder's centre.
    // The sample digit, centred at 36 and 36 wide, starts at that same point, so word and digits
    // join without a gap.
    engine::Image* word = shellui::MakePanel(holder, "StageWord", {-100 + 18, 0}, {200, 72}, PanelStyle::Paper);
    view->stageImg = word;
    engine::Text* wordText = shellui::MakeText(word->gameObject(), "StageWordText", {0, 0}, {190, 64}, "", 40);
    wordText->gameObject()->AddComponent<LocalText>()->index = 35;
    view->numCanvasRootObject = shellui::MakeRect(holder, "Digits", {0, 0}, {400, 72});
    // The model for the digits: it fixes their size and the first position, has no sprite yet and
    // stays inactive.
    GameObject* sample = shellui::MakeRect(view->numCanvasRootObject.get(), "Digit", {18 + 18, 0}, {36, 64});
    sample->AddComponent<engine::Image>();
    sample->SetActive(false);
    view->sampleNumObject = sample;
    _battle->battleStageNumView = view;
}

} // namespace

void BuildBattleHud(PlayBattleStateManager* _battle, GameObject* _controllerObject) {
    _battle->mapBgmSound = AddSceneMusic(_controllerObject, MusicScene::Battle);
    _battle->soundAttack = AddAttackSounds(_controllerObject);

    // The black fade sits under the HUD.
    engine::Canvas* fadeCanvas = shellui::MakeCanvas("StageFadeCanvas", 39);
    auto* fadeObject = new GameObject("StageFadeInOutImg", fadeCanvas->gameObject());
    fadeObject->AddComponent<engine::RectTransform>()->Stretch();
    auto* fade = fadeObject->AddComponent<engine::Image>();
    // Alpha 0 makes the fade invisible at the start, yet the image still covers the whole screen,
    // so its raycast must be off or it could take presses meant for what lies below.
    fade->color = engine::Color(0, 0, 0, 0);
    fade->raycastTarget = false;
    _battle->stageFadeInOutImg = fade;

    GameObject* hud = shellui::MakeCanvas("BattleHudCanvas", 40)->gameObject();
    // The text fits between the stage arrows: the left one ends at 336 + 56 = 392 and the right
    // one starts at 736, which leaves 4 px on either side of 396 to 732.
    _battle->stageText = shellui::MakeText(hud, "StageText", TopAt(396, 12, 336, 84), {336, 84}, "", 28,
                                           engine::TextAnchor::MiddleCenter, engine::Color(0.3f, 0.17f, 0.06f, 1));
    _battle->stageText->resizeTextForBestFit = true;
    _battle->stageText->resizeTextMinSize = 14;

    // Mind the field names: the wave bar is kept in bossSlider and bossSliderObject, while the
    // boss time goes into timerSlider and timerSliderObject.
    engine::Slider* wave = MakeBar(hud, "WaveBar", engine::Color(0.45f, 0.85f, 0.35f, 1));
    _battle->bossSliderObject = wave->gameObject();
    _battle->bossSlider = wave;
    engine::Slider* timer = MakeBar(hud, "BossTimerBar", engine::Color(0.95f, 0.3f, 0.25f, 1));
    // MakeBar leaves a bar at 0; the boss time starts full instead.
    timer->SetValue(1);
    _battle->timerSliderObject = timer->gameObject();
    _battle->timerSlider = timer;
    auto* pulse = timer->gameObject()->AddComponent<FadePumping>();
    pulse->AwakeStart = false;
    pulse->minAmount = 0.35f;
    pulse->maxAmount = 1;
    pulse->minTime = 0.3f;
    pulse->maxTime = 0.3f;
    // The image on the bar object itself is the gauge back. The coloured fill belongs to a child,
    // so the pulse is not given that one.
    pulse->mImagae = timer->gameObject()->GetComponent<engine::Image>();
    _battle->bossTimerFadePumping = pulse;
    timer->gameObject()->SetActive(false);

    _battle->tripleTimeText =
        shellui::MakeText(hud, "TripleTimeText", TopAt(24, 60, 104, 36), {104, 36}, "", 24,
                          engine::TextAnchor::MiddleCenter, engine::Color(0.72f, 0.36f, 0.02f, 1));
    // the count shows only while a triple reward runs, with the pills' tags
    _battle->tripleTimeText->gameObject()->SetActive(false);
    // This entry goes in ahead of the three pill tags, which BuildCurrencyPills appends further
    // down.
    _battle->tripleObjectList.emplace_back(_battle->tripleTimeText->gameObject());

    // Speed button: x1 / x2 faces.
    engine::Button* fast =
        shellui::MakeButton(hud, "FastButton", TopAt(1088, 12, 88, 72), {88, 72}, UiColor::Orange, "");
    auto* speed = fast->gameObject()->AddComponent<BattleGameSpeedButton>();
    speed->button = fast;
    // Both sprite lists are filled in step, so one level index picks a matching pair: 0 is orange,
    // like the button as built with its "x1" label, and 1 is green.
    for (int level = 0; level < 2; ++level) {
        const UiColor c = level == 0 ? UiColor::Orange : UiColor::Green;
        speed->btnSprite.push_back(UiButton(88, 72, c));
        speed->btnPressSprite.push_back(UiButton(88, 72, c, UiState::Pressed));
    }
    speed->backImg = shellui::MakePanel(fast->gameObject(), "SpeedBack", {0, 0}, {80, 64}, PanelStyle::Inner);
    // Fully transparent at first. The panel lies over the button's face and under the label, and
    // shows only once its alpha is raised.
    speed->backImg->color.a = 0;
    engine::Text* speedLabel = shellui::MakeText(fast->gameObject(), "SpeedText", {0, 0}, {80, 60}, "x1", 30,
                                                 engine::TextAnchor::MiddleCenter, engine::Color::white());
    speed->speedText = speedLabel;
    _battle->fastButton = fast->gameObject();

    engine::Button* exit =
        shellui::MakeButton(hud, "ExitBattleBtn", TopAt(1184, 12, 72, 72), {72, 72}, UiColor::Red, "");
    shellui::MakeText(exit->gameObject(), "ExitMark", {0, 0}, {64, 64}, "X", 34, engine::TextAnchor::MiddleCenter,
                      engine::Color::white());
    // The listener keeps an engine Ref instead of the raw pointer and tests it on each press, so a
    // press does nothing once the reference is empty.
    engine::Ref<PlayBattleStateManager> battleRef(_battle);
    exit->onClick.AddListener([battleRef] {
        if (battleRef) battleRef->ExitGame();
    });

    BuildStageView(_battle, hud, hud);
    BuildCurrencyPills(_battle, hud);

    // The boss warning strips: a hidden model, copied and shown at each boss wave.
    auto* warningObject = new GameObject("BossWarning", hud);
    warningObject->AddComponent<engine::RectTransform>()->Stretch();
    // Each strip is 1680 wide and starts at x -200, so it reaches 200 px past both sides of the
    // 1280 reference and can shift sideways by that much before an end comes into view.
    auto* warning = warningObject->AddComponent<BossAttackAniDangerous>();
    engine::Image* up =
        shellui::MakePanel(warningObject, "WarningUp", At(-200, 184, 1680, 56), {1680, 56}, PanelStyle::Dark);
    up->color = engine::Color(0.85f, 0.12f, 0.1f, 1);
    engine::Image* down =
        shellui::MakePanel(warningObject, "WarningDown", At(-200, 470, 1680, 56), {1680, 56}, PanelStyle::Dark);
    down->color = engine::Color(0.85f, 0.12f, 0.1f, 1);
    warning->upImg = up;
    warning->downImg = down;
    warning->upRectTr = up->gameObject()->GetComponent<engine::RectTransform>();
    warning->downRectTr = down->gameObject()->GetComponent<engine::RectTransform>();
    // The model is hidden only after its strips are wired, and a copy of it has to be activated
    // before it can be seen.
    warningObject->SetActive(false);
    _battle->bossWarningObject = warningObject;

    BuildBattleHeroButtons(_battle, hud);
    // The board is built without the HUD as its parent; the battle keeps the controller that the
    // call returns.
    _battle->dPSContentController = BuildDamageBoard();
    AddDamageTestColumn(hud);
}

} // namespace content
