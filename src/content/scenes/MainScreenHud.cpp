// The main screen's heads-up display and menu buttons, laid out on the 1280 x 720 reference.
#include "content/scenes/MainScreenHud.h"
#include <string>
#include "content/art/Art.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "mainscreen/CaptionFit.h"
#include "mainscreen/FeverIconLetter.h"
#include "mainscreen/PlayStateManager.h"
#include "mainscreen/UIManager.h"
#include "objects/Guage.h"
#include "save/OrvantaInfoData.h"
#include "shell/BannerSlot.h"
#include "shell/LocalText.h"
#include "shell/ShellUi.h"

namespace content {

using engine::GameObject;
using engine::Vector2;

// Turns a sheet rectangle (origin at the top left, y downwards) into the centre-based position of
// a canvas, with y upwards: half the size moves the corner to the centre, then the origin shifts
// by half of 1280 x 720. At(1160, 272, 96, 96) gives x 1160 + 48 - 640 = 568 and y 360 - 320 = 40.
// The size must be the widget's real size, or the widget lands off its corner.
Vector2 At(float _x, float _y, float _w, float _h) { return {_x + _w / 2 - 640, 360 - (_y + _h / 2)}; }

// The shift is added to the sheet's y before At flips the axis, so a positive TopBandDown() lowers
// the widget; at 0 the result equals At.
Vector2 TopAt(float _x, float _y, float _w, float _h) { return At(_x, _y + bannerslot::TopBandDown(), _w, _h); }

// The result is in sheet units, to be added to a sheet y or subtracted from a canvas y. A frame
// top at 40 ends up at 68 when the top band has moved down and at 56 otherwise.
float PopupBelowBanner() { return bannerslot::TopBandDown() > 0 ? 28.0f : 16.0f; }

namespace {

const engine::Color kLight(1, 0.97f, 0.88f, 1);

// Tags the object that carries the text and hands the text back, so the call can wrap a MakeText
// expression.
engine::Text* Tagged(engine::Text* _text, const char* _tag) {
    _text->gameObject()->tag = _tag;
    return _text;
}

} // namespace

// The index goes to a LocalText on the label's own object, which is why callers create these
// labels with an empty string.
void Localize(engine::Text* _text, int _index) { _text->gameObject()->AddComponent<LocalText>()->index = _index; }

// Builds the button without a caption, takes the label out through the last argument and hands it
// to Localize and CaptionFit. No click listener is attached here; the caller adds its own.
engine::Button* MenuButton(GameObject* _parent, const char* _name, Vector2 _pos, Vector2 _size, UiColor _color,
                           int _caption) {
    engine::Text* label = nullptr;
    engine::Button* b = shellui::MakeButton(_parent, _name, _pos, _size, _color, "", &label);
    // two lines of the caption at most: a longer one shrinks instead of cutting a word
    const int font = _size.x < 80 ? 16 : 22;
    // The largest best-fit size equals the normal size, so fitting can shrink a caption but not
    // enlarge it. A 64-wide button starts at 16, a 96-wide one at 22.
    label->fontSize = label->resizeTextMaxSize = font;
    label->resizeTextMinSize = 9;
    // The box is 4 units narrower than the face on each side and 3.1 font sizes high: 88 x 68.2 on
    // a 96-wide button.
    label->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta = {_size.x - 8,
                                                                             static_cast<float>(font) * 3.1f};
    Localize(label, _caption);
    // CaptionFit gets the same upper size as the label; change both together, or the two limits
    // disagree.
    auto* fit = label->gameObject()->AddComponent<CaptionFit>();
    fit->caption = label;
    fit->maxSize = font;
    return b;
}

namespace {

// The listener keeps a Ref and tests it at click time, so a click after the manager is gone does
// nothing instead of calling through a dead pointer.
template <class F> void OnClick(engine::Button* _b, engine::Ref<PlayStateManager> _play, F _call) {
    _b->onClick.AddListener([_play, _call] {
        if (_play) (_play.get()->*_call)();
    });
}

} // namespace

// Takes no manager and stores no pointers: the texts and the level fill are left behind with tags
// as their handles, so renaming a tag here breaks lookups by it. _personAt is a sheet position and
// also goes through TopAt, so the count label moves with the rest of the band.
void AddTopBand(GameObject* _root, Vector2 _personAt) {
    // the first row starts right of the banner strip
    constexpr float kBadgeX = bannerslot::kFirstFreeX, kLevelX = kBadgeX + 244;
    // era badge: the era's picture at the left, its name beside it
    shellui::MakePanel(_root, "CitizenFrame", TopAt(kBadgeX, 4, 232, 64), {232, 64}, PanelStyle::Dark);
    engine::Image* citizen =
        shellui::MakeRect(_root, "CitizenImg", TopAt(kBadgeX, 4, 64, 64), {64, 64})->AddComponent<engine::Image>();
    citizen->sprite = CitizenButton(Orvanta::Stone, false);
    // The name is a child of the picture, so its offset counts from the picture's centre: the box
    // runs from 68 to 224 within the 232-wide badge, 4 units right of the picture.
    engine::Text* citizenText = shellui::MakeText(citizen->gameObject(), "CitizenText", {114, 0}, {156, 56}, "", 26,
                                                  engine::TextAnchor::MiddleLeft, kLight);
    Tagged(citizenText, "citizenText");

    // The frame reaches 4 units beyond the 200-wide text and gauge on both sides, which leaves 8
    // units between it and the era badge.
    shellui::MakePanel(_root, "LevelFrame", TopAt(kLevelX - 4, 4, 208, 64), {208, 64}, PanelStyle::Dark);
    Tagged(shellui::MakeText(_root, "LevelText", TopAt(kLevelX, 4, 200, 34), {200, 34}, "", 26,
                             engine::TextAnchor::MiddleLeft, kLight),
           "levelText");
    auto* back =
        shellui::MakeRect(_root, "LevelBack", TopAt(kLevelX, 40, 200, 20), {200, 20})->AddComponent<engine::Image>();
    back->sprite = UiSprite("gauge_back");
    // The fill is 6 units smaller than its back in both directions, so a rim of 3 stays visible
    // all round. Progress is shown by the fill amount, not by resizing the rectangle.
    engine::Image* fill =
        shellui::MakeRect(back->gameObject(), "LevelImg", {0, 0}, {194, 14})->AddComponent<engine::Image>();
    fill->sprite = UiSprite("gauge_fill");
    fill->type = engine::Image::Type::Filled;
    fill->SetFillAmount(0);
    fill->gameObject()->tag = "levelImg";

    const float px = _personAt.x, py = _personAt.y;
    shellui::MakePanel(_root, "PersonFrame", TopAt(px, py, 140, 40), {140, 40}, PanelStyle::Dark);
    engine::Image* unitIcon =
        shellui::MakeRect(_root, "PersonIcon", TopAt(px + 4, py + 4, 32, 32), {32, 32})->AddComponent<engine::Image>();
    // A starting picture, the first Stone unit, so the icon is not blank before the real era is
    // known.
    unitIcon->sprite = UnitIcon(Orvanta::Stone, 0);
    unitIcon->raycastTarget = false;
    engine::Text* person = shellui::MakeText(_root, "PersonText", TopAt(px + 38, py, 98, 40), {98, 40}, "", 26,
                                             engine::TextAnchor::MiddleCenter, kLight);
    // Best fit between 16 and 26 lets a long count shrink into the 98 units right of the icon.
    person->resizeTextForBestFit = true;
    person->resizeTextMinSize = 16;
    person->resizeTextMaxSize = 26;
    Tagged(person, "personText");
}

// One table row drives a whole pill: its x, its icon, the tag that also names its objects, and the
// UIManager field that receives the counter.
void AddCurrencyPills(GameObject* _root, UIManager* _ui) {
    struct Pill {
        float x;
        ItemKind kind;
        const char* tag;
        // A pointer to member, so the loop can assign a different field of _ui for each row.
        engine::Ref<engine::Text> UIManager::*field;
    } pills[] = {{600, ItemKind::Coin, "coinText", &UIManager::coinText},
                 {824, ItemKind::Dia, "diaText", &UIManager::diaText},
                 {1048, ItemKind::Stone, "enhancedStoneText", &UIManager::enhancedStoneText}};
    // The pills are 208 wide at a pitch of 224, which leaves gaps of 16; the last ends at 1048 +
    // 208 = 1256, 24 short of the right edge.
    for (const Pill& p : pills) {
        shellui::MakePanel(_root, std::string(p.tag) + "Pill", TopAt(p.x, 100, 208, 52), {208, 52}, PanelStyle::Dark);
        auto* icon = shellui::MakeRect(_root, std::string(p.tag) + "Icon", TopAt(p.x + 2, 102, 48, 48), {48, 48})
                         ->AddComponent<engine::Image>();
        icon->sprite = CurrencyIcon(p.kind);
        icon->raycastTarget = false;
        // The number is right-aligned in a box from 54 to 196 within the pill, clear of the icon
        // that ends at 50.
        engine::Text* t = shellui::MakeText(_root, p.tag, TopAt(p.x + 54, 100, 142, 52), {142, 52}, "0", 30,
                                            engine::TextAnchor::MiddleRight, kLight);
        Tagged(t, p.tag);
        _ui->*p.field = t;
    }
}

namespace {

// The boss, PvP and damage-test entries down the right edge.
void AddBattleColumn(GameObject* _root, PlayStateManager* _play) {
    // One Ref is copied into the three listeners below. The entries are 96 high at a pitch of 108,
    // so 12 units stay free between them.
    engine::Ref<PlayStateManager> play(_play);
    engine::Button* boss = MenuButton(_root, "BossMainBtn", At(1160, 272, 96, 96), {96, 96}, UiColor::Red, 38);
    OnClick(boss, play, &PlayStateManager::GameModeBoss);
    _play->bossMainBtn = boss;
    // the cover and its countdown while no ticket is left: the button's own face darkened, so it keeps the
    // rounded corners; the caption moves up and the countdown takes the strip below it
    engine::Image* cover = shellui::MakeBlocker(boss->gameObject(), "BossLoadingBackImg", 0.6f);
    cover->sprite = UiButton(96, 96, UiColor::Gray);
    cover->color = engine::Color(0, 0, 0, 0.6f);
    // With raycasts off, a press on the cover still reaches the boss button, so GameModeBoss also
    // runs while the cover is shown.
    cover->raycastTarget = false;
    _play->bossLoadingBackImg = cover;
    // This lookup has to come before the countdown text is made: at this point the caption is the
    // text it finds. The caption is older than the cover, so it is moved to the last place among
    // its siblings to be drawn above it.
    if (auto* caption = boss->gameObject()->GetComponentInChildren<engine::Text>()) {
        auto* rt = caption->gameObject()->GetComponent<engine::RectTransform>();
        rt->anchoredPosition = {0, 12};
        rt->sizeDelta = {88, 60};
        caption->transform()->SetAsLastSibling();
    }
    // The countdown spans y -45 to -19 and the raised caption -18 to 42, so the two do not
    // overlap.
    engine::Text* timer = shellui::MakeText(boss->gameObject(), "BossLoadingText", {0, -32}, {88, 26}, "", 22,
                                            engine::TextAnchor::MiddleCenter, engine::Color::white());
    _play->bossLoadingText = timer;
    cover->gameObject()->SetActive(false);
    timer->gameObject()->SetActive(false);

    engine::Button* pvp = MenuButton(_root, "PvpMainBtn", At(1160, 380, 96, 96), {96, 96}, UiColor::Purple, 36);
    // This listener is a first setting: BuildPvpLobby removes it and makes the button open the
    // lobby. It finds the button through pvpMainBtn, so the field must be set before that call.
    OnClick(pvp, play, &PlayStateManager::GameModePVP);
    _play->pvpMainBtn = pvp;
    engine::Button* dps = MenuButton(_root, "DpsMainBtn", At(1160, 488, 96, 96), {96, 96}, UiColor::Orange, 140);
    OnClick(dps, play, &PlayStateManager::GameModeDPS);
}

// Stacks four strips on one 120-high face: feature tags, caption, count text and gauge. The last
// two are siblings of the button, made after it so that they draw over it.
void AddSummonButton(GameObject* _root, PlayStateManager* _play, UIManager* _ui) {
    const Vector2 size(240, 120);
    engine::Text* label = nullptr;
    engine::Button* summon =
        shellui::MakeButton(_root, "SummonBtn", At(520, 588, 240, 120), size, UiColor::Green, "", &label);
    auto* labelRt = label->gameObject()->GetComponent<engine::RectTransform>();
    labelRt->anchoredPosition = {0, 14};
    labelRt->sizeDelta = {216, 30};
    label->fontSize = label->resizeTextMaxSize = 26;
    label->resizeTextMinSize = 13;
    Localize(label, 34);
    _ui->summonBtn = summon;
    // The order is a contract with whoever picks by index: blue normal, blue pressed, green
    // normal, green pressed. The button itself starts green.
    _ui->summonBtnSpriteList = {
        UiButton(240, 120, UiColor::Blue, UiState::Normal), UiButton(240, 120, UiColor::Blue, UiState::Pressed),
        UiButton(240, 120, UiColor::Green, UiState::Normal), UiButton(240, 120, UiColor::Green, UiState::Pressed)};
    OnClick(summon, engine::Ref<PlayStateManager>(_play), &PlayStateManager::AddNewObject);
    // the two feature tags in the face's upper corners; marks only, they take no touches
    auto tag = [&](const char* _name, float _x, const char* _text) {
        engine::Image* t = shellui::MakePanel(summon->gameObject(), _name, {_x, 42}, {56, 28}, PanelStyle::Paper);
        t->raycastTarget = false;
        shellui::MakeText(t->gameObject(), "Text", {0, 0}, {52, 26}, _text, 20);
        return t->gameObject();
    };
    _ui->tripleReward = tag("TripleReward", -84, "x3");
    _ui->doubleSummon = tag("DoubleSummon", 84, "x2");
    Tagged(shellui::MakeText(_root, "PersonDownText", At(540, 648, 200, 28), {200, 28}, "", 24,
                             engine::TextAnchor::MiddleCenter, engine::Color::white()),
           "personDownText");
    auto* back =
        shellui::MakeRect(_root, "PersonDownBack", At(540, 682, 200, 16), {200, 16})->AddComponent<engine::Image>();
    back->sprite = UiSprite("gauge_back");
    back->raycastTarget = false;
    engine::Image* fill =
        shellui::MakeRect(back->gameObject(), "PersonDownFill", {0, 0}, {196, 12})->AddComponent<engine::Image>();
    fill->sprite = UiSprite("gauge_fill");
    fill->type = engine::Image::Type::Filled;
    fill->raycastTarget = false;
    fill->SetFillAmount(0);
    // The tag sits on the back, not on the fill, because the Guage component lives there; the fill
    // is reached through guageImg.
    back->gameObject()->tag = "personDownImg";
    auto* gauge = back->gameObject()->AddComponent<Guage>();
    gauge->guageImg = fill;
}

void AddFeverIcons(GameObject* _root, PlayStateManager* _play) {
    // One letter per icon: feverListNum must not exceed these five entries, or the loop reads past
    // the array.
    static const char* const kLetters[] = {"F", "E", "V", "E", "R"};
    for (int i = 0; i < OrvantaInfoData::feverListNum; ++i) {
        // The five centres are 512, 576, 640, 704 and 768 on the 1280-wide sheet, so the word
        // stands centred on the screen.
        const float x = MainScreenFeverLandingRatio(i) * 1280;
        engine::Image* icon =
            shellui::MakeRect(_root, "FeverIcon", {x - 640, 360 - 565.0f}, {40, 40})->AddComponent<engine::Image>();
        icon->sprite = UiButton(40, 40, UiColor::Orange);
        icon->raycastTarget = false;
        auto* letter = icon->gameObject()->AddComponent<FeverIconLetter>();
        letter->icon = icon;
        letter->letter = shellui::MakeText(icon->gameObject(), "Letter", {0, 1}, {36, 36}, kLetters[i], 26,
                                           engine::TextAnchor::MiddleCenter, engine::Color::white());
        // The letter and icon components are switched off, not their objects, so the
        // FeverIconLetter on the icon's object stays on an active object.
        letter->letter->SetEnabled(false);
        icon->SetEnabled(false);
        // Appended in letter order, so the list index is the letter's index.
        _play->feverImgList.emplace_back(icon);
    }
}

} // namespace

// Letters 0 to 4 give 0.4, 0.45, 0.5, 0.55 and 0.6. The index is not clamped. AddFeverIcons places
// its icons by this function, so a change here moves them as well.
float MainScreenFeverLandingRatio(int _letter) { return 0.4f + 0.05f * static_cast<float>(_letter); }

// Fills _play and _ui with the widgets it makes, so both must exist. Run it before BuildPvpLobby,
// which rewires the PvP button stored here.
void AddMainScreenHud(PlayStateManager* _play, UIManager* _ui, engine::GameObject* _optionWindow) {
    GameObject* hud = shellui::MakeCanvas("HudCanvas", 40)->gameObject();
    AddTopBand(hud, {792, 16});
    AddCurrencyPills(hud, _ui);
    AddBattleColumn(hud, _play);
    AddFeverIcons(hud, _play);

    GameObject* bar = shellui::MakeCanvas("BottomBarCanvas", 48)->gameObject();
    AddSummonButton(bar, _play, _ui);
    engine::Button* battle = MenuButton(bar, "BattleBtn", At(1152, 600, 104, 104), {104, 104}, UiColor::Blue, 6);
    OnClick(battle, engine::Ref<PlayStateManager>(_play), &PlayStateManager::GameModeBagic);

    // options, at the top band's right end
    engine::Ref<GameObject> option(_optionWindow);
    engine::Button* options = MenuButton(hud, "OptionBtn", TopAt(1192, 4, 64, 64), {64, 64}, UiColor::Gray, 4);
    // A null or destroyed options window makes the click do nothing. The button only shows the
    // window; hiding it is not done here.
    options->onClick.AddListener([option] {
        if (option) option->SetActive(true);
    });
}

} // namespace content
