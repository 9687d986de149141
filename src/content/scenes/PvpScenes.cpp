// The PvP screens, laid out on the 1280 x 720 reference: the lobby and its popups on the main screen, and the
// emotes and versus plate of the PvP battle.
#include "content/scenes/PvpScenes.h"
#include <cmath>
#include <string>
#include "battle/PlayBattleStateManager.h"
#include "battle/PvpOpponent.h"
#include "battle/PvpSymbol.h"
#include "content/art/Art.h"
#include "content/scenes/MainScreenHud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Painter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "mainscreen/PlayStateManager.h"
#include "mainscreen/PvpLobby.h"
#include "mainscreen/PvpNameEntry.h"
#include "mainscreen/PvpSearch.h"
#include "mainscreen/PvpSeasonRewardPopup.h"
#include "save/SavePlayerData.h"
#include "shell/PvpSymbolSelect.h"
#include "shell/ShellUi.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

// The dark text colour for light frames, and the default of Label.
const engine::Color kInk(0.22f, 0.16f, 0.1f, 1);
// The light counterpart, used for the names on the dark versus plate.
const engine::Color kLight(1, 0.97f, 0.9f, 1);
const engine::Color kGold(1, 0.86f, 0.35f, 1);

// The text starts empty; the caller localizes it or stores it in a component that fills it.
engine::Text* Label(GameObject* _parent, const std::string& _name, Vector2 _at, Vector2 _size, int _font,
                    engine::Color _color = kInk, engine::TextAnchor _align = engine::TextAnchor::MiddleCenter) {
    engine::Text* t = shellui::MakeText(_parent, _name, _at, _size, "", _font, _align, _color);
    t->resizeTextForBestFit = true;
    t->resizeTextMaxSize = _font;
    // Half the nominal size is the floor of the shrinking: a 30 label may go down to 15. The
    // division is an integer one, so an odd size rounds down.
    t->resizeTextMinSize = _font / 2;
    return t;
}

// Always square, with _size for both sides. Raycasts are off, so a picture laid on a button, such
// as the pen or an emote face, does not take the button's presses.
engine::Image* Picture(GameObject* _parent, const std::string& _name, Vector2 _at, float _size,
                       engine::SpritePtr _sprite) {
    auto* img = shellui::MakeRect(_parent, _name, _at, {_size, _size})->AddComponent<engine::Image>();
    img->sprite = std::move(_sprite);
    img->raycastTarget = false;
    return img;
}

// The rectangle is made with no size and then stretched over its parent, so children placed with
// At keep the same centre origin as on the canvas.
GameObject* Layer(GameObject* _parent, const std::string& _name) {
    GameObject* o = shellui::MakeRect(_parent, _name, {0, 0}, {0, 0});
    o->GetComponent<engine::RectTransform>()->Stretch();
    return o;
}

// Works for any target whose method takes no argument. The Ref is tested at click time, so a press
// after the target is gone does nothing; handlers that need an argument, like the emote buttons,
// write their own lambda.
template <class T, class F> void OnClick(engine::Button* _b, T* _target, F _call) {
    engine::Ref<T> ref(_target);
    _b->onClick.AddListener([ref, _call] {
        if (ref) (ref.get()->*_call)();
    });
}

// Only hides the popup and tells no component about it. Popups with closing work of their own
// connect their Close method through OnClick instead.
void CloseOnClick(engine::Button* _b, GameObject* _popup) {
    engine::Ref<GameObject> ref(_popup);
    _b->onClick.AddListener([ref] {
        if (ref) ref->SetActive(false);
    });
}

// A popup over the lobby: its own dimmer and a frame of _w x _h centred on the screen.
GameObject* SmallPopup(GameObject* _parent, const std::string& _name, float _w, float _h) {
    GameObject* root = Layer(_parent, _name);
    // Hidden before anything is added, so the popup stays out of sight until something activates
    // it.
    root->SetActive(false);
    // The dimmer comes first and the frame second, so the frame draws above the dimmer and what
    // the caller adds later draws above both.
    shellui::MakeBlocker(root, "Dim");
    shellui::MakePanel(root, "Frame", {0, 0}, {_w, _h});
    return root;
}

// A tier badge: backdrop, symbol, a sparkle ring and an optional title below.
PvpSymbolSelect* Badge(GameObject* _parent, const std::string& _name, Vector2 _at, float _scale, engine::Text* _title) {
    // The badge is always built at 220 x 220 and then scaled as a whole, so its parts keep their
    // proportions: 200 / 220 shows it 200 wide, 0.26 about 57 wide.
    GameObject* holder = shellui::MakeRect(_parent, _name, _at, {220, 220});
    holder->transform()->SetLocalScale(engine::Vector3(_scale, _scale, 1));
    auto* badge = holder->AddComponent<PvpSymbolSelect>();
    badge->backImage = Picture(holder, "Back", {0, 0}, 220, PvpTierBackground(0));
    // Made between the backdrop and the symbol, since sibling order is drawing order: the ring
    // lies over the first and under the second.
    GameObject* sparkle = shellui::MakeRect(holder, "Sparkle", {0, 0}, {220, 220});
    auto* ring = sparkle->AddComponent<engine::Image>();
    engine::Painter p(220, 220);
    for (int k = 0; k < 8; ++k) {
        // 0.785 is about an eighth of a turn, so eight dots close the circle. Dot 2 has the angle
        // 1.57 and lands near (110, 206). Centre distance 96 plus radius 7 reaches 103, inside the
        // 110 from the middle to the picture's edge.
        const float a = static_cast<float>(k) * 0.785f;
        p.FillCircle(110 + std::cos(a) * 96, 110 + std::sin(a) * 96, 7, engine::Color(1, 0.95f, 0.6f, 0.9f));
    }
    ring->sprite = p.ToSprite("PvpBadgeSparkle");
    ring->raycastTarget = false;
    // The ring starts hidden and is handed over as particleSet, so the badge component decides
    // when it shows.
    sparkle->SetActive(false);
    badge->particleSet = sparkle;
    badge->mainImage = Picture(holder, "Symbol", {0, 0}, 160, PvpTierPicture(PvpRatingType::Bronze));
    // The Bronze picture is both the first symbol shown and the badge's stored default.
    badge->bagicSprite = PvpTierPicture(PvpRatingType::Bronze);
    // May be null: the season badge and the two plate badges have no title.
    badge->titleText = _title;
    return badge;
}

// A pencil: the name can be changed.
engine::SpritePtr PenIcon() {
    engine::Painter p(40, 40);
    // The three polygons, shaft, rubber and tip, share their border points, such as (26, 10) and
    // (31, 15), so no gap shows between them. Move shared points together.
    p.FillPolygon({{8, 28}, {26, 10}, {31, 15}, {13, 33}}, engine::Color(1, 0.85f, 0.3f, 1));
    p.FillPolygon({{26, 10}, {29, 7}, {34, 12}, {31, 15}}, engine::Color(0.95f, 0.5f, 0.5f, 1));
    p.FillPolygon({{8, 28}, {13, 33}, {5, 36}}, engine::Color(0.25f, 0.15f, 0.05f, 1));
    return p.ToSprite("PvpNamePen");
}

// One match button: caption, count chip, and the lock cover with its countdown.
struct MatchButton {
    engine::Button* button;
    // A button of its own on top of the face, so it needs the same handler as the button below it.
    engine::Button* chip;
    engine::Text* count;
    engine::Text* caption;
    // The cover and its countdown are separate siblings; both have to be shown and hidden
    // together.
    GameObject* lock;
    engine::Text* lockText;
};

// Only builds and returns the parts; BuildPvpLobby copies them into the lobby's fields and
// attaches the handlers. With _x 160 and 700 the two 420-wide buttons leave a gap of 120.
MatchButton AddMatchButton(GameObject* _panel, const std::string& _name, float _x, UiColor _color, int _caption) {
    MatchButton m{};
    m.button = shellui::MakeButton(_panel, _name, At(_x, 520, 420, 120), {420, 120}, _color, "");
    GameObject* face = m.button->gameObject();
    // The caption is shifted left to make room for the chip: it ends at 104 from the face's centre
    // and the chip begins at 106.
    m.caption = Label(face, "Caption", {-46, 0}, {300, 60}, 30, engine::Color::white());
    Localize(m.caption, _caption);
    m.chip = shellui::MakeButton(face, "CountChip", {150, 0}, {88, 48}, UiColor::Blue, "");
    m.count = Label(m.chip->gameObject(), "Count", {0, 0}, {80, 44}, 28, engine::Color::white());
    // the cover lies over the whole button and takes its presses while the count is empty
    m.lock = shellui::MakeRect(face, "Lock", {0, 0}, {420, 120});
    auto* cover = m.lock->AddComponent<engine::Image>();
    cover->sprite = UiButton(420, 120, UiColor::Gray);
    cover->color = engine::Color(0.2f, 0.2f, 0.22f, 0.85f);
    // Made after the cover and beside it, so the countdown is drawn above the cover instead of
    // being darkened by it.
    m.lockText = Label(face, "LockText", {0, 0}, {400, 56}, 36, engine::Color::white());
    m.lock->SetActive(false);
    m.lockText->gameObject()->SetActive(false);
    return m;
}

// Adds one row per tier and appends to three lobby lists in the same order, so one index selects a
// row's highlight, points text and reward text.
void AddRewardRows(GameObject* _panel, BattleRatingExplainPopUpWIndow* _lobby) {
    // One reward icon per row, from the lowest row index up. kTierRows must not exceed these seven
    // entries; a new tier needs one here too.
    static constexpr ItemKind kKinds[] = {ItemKind::Coin, ItemKind::Coin,  ItemKind::Dia,  ItemKind::Dia,
                                          ItemKind::Dia,  ItemKind::Stone, ItemKind::Stone};
    for (int i = 0; i < BattleRatingExplainPopUpWIndow::kTierRows; ++i) {
        // Rows are 52 high at a pitch of 52, so they touch: row 0 starts at 72, row 3 at 228.
        const float y = 72 + 52.0f * static_cast<float>(i);
        const std::string n = std::to_string(i);
        // The highlight is the first object of its row, so the icons and texts made afterwards
        // draw over it. It starts hidden.
        engine::Image* highlight =
            shellui::MakePanel(_panel, "RowMark" + n, At(528, y, 640, 52), {640, 52}, PanelStyle::Dark);
        highlight->color = engine::Color(1, 0.8f, 0.3f, 0.55f);
        highlight->raycastTarget = false;
        highlight->gameObject()->SetActive(false);
        _lobby->selectRatingImg.emplace_back(highlight->gameObject());
        // The row index is cast straight to the tier, so the enum's values must count up from 0 in
        // row order.
        Picture(_panel, "RowTier" + n, At(536, y + 2, 48, 48), 48, PvpTierPicture(static_cast<PvpRatingType>(i)));
        _lobby->winNumTextList.emplace_back(
            Label(_panel, "RowPoints" + n, At(596, y, 220, 52), {220, 52}, 24, kInk, engine::TextAnchor::MiddleLeft));
        Picture(_panel, "RowIcon" + n, At(828, y + 8, 36, 36), 36, CurrencyIcon(kKinds[i]));
        _lobby->winRewardNumTextList.emplace_back(
            Label(_panel, "RowReward" + n, At(872, y, 284, 52), {284, 52}, 26, kInk, engine::TextAnchor::MiddleRight));
    }
}

BattleRatingName* AddNameEntry(GameObject* _lobbyRoot) {
    GameObject* root = SmallPopup(_lobbyRoot, "PvpNameWritePopup", 560, 300);
    // The component sits on the popup's root, so entry->gameObject() is the popup itself;
    // BuildPvpLobby relies on this.
    auto* entry = root->AddComponent<BattleRatingName>();
    Localize(Label(root, "NameTitle", {0, 102}, {500, 48}, 34, kInk), 115);
    // The input field is a button: a press calls ButtonDownText. The hint and the typed text are
    // two labels in the same place inside it.
    engine::Button* field = shellui::MakeButton(root, "NameField", {0, 20}, {480, 64}, UiColor::Gray, "");
    entry->defaultText = Label(field->gameObject(), "Hint", {0, 0}, {460, 56}, 26, engine::Color(0.9f, 0.9f, 0.9f, 1));
    engine::Text* typed = Label(field->gameObject(), "Typed", {0, 0}, {460, 56}, 28, engine::Color::white());
    // With rich text off, tags typed into a name appear as plain characters instead of changing
    // the display.
    typed->supportRichText = false;
    entry->inputText = typed;
    OnClick(field, entry, &BattleRatingName::ButtonDownText);
    engine::Text* applyLabel = nullptr;
    engine::Button* apply =
        shellui::MakeButton(root, "NameApplyBtn", {0, -86}, {240, 84}, UiColor::Green, "", &applyLabel);
    Localize(applyLabel, 87);
    OnClick(apply, entry, &BattleRatingName::ButtonDownApply);
    return entry;
}

// The popup gets no close button. Its onGiveBack callback is left unset here and filled in by
// BuildPvpLobby once the lobby can be captured.
FindUserPopupWindow* AddSearch(GameObject* _lobbyRoot) {
    GameObject* root = SmallPopup(_lobbyRoot, "FindUserPopupWindow", 560, 280);
    auto* search = root->AddComponent<FindUserPopupWindow>();
    Picture(root, "SearchIcon", {0, 40}, 120, PvpTierPicture(PvpRatingType::Gold));
    engine::Text* text = Label(root, "SearchText", {0, -70}, {520, 56}, 30, kInk);
    Localize(text, 117);
    search->searchingText = text;
    return search;
}

GameObject* AddLevelUp(GameObject* _lobbyRoot) {
    GameObject* root = SmallPopup(_lobbyRoot, "PvpLevelUp", 560, 400);
    auto* notice = root->AddComponent<PvpLevelUp>();
    notice->explain = Label(root, "LevelUpText", {0, -110}, {520, 100}, 30, kInk);
    // The title is created before the badge because Badge takes it as an argument and stores it as
    // titleText.
    engine::Text* title = Label(root, "LevelUpTitle", {0, 160}, {520, 44}, 30, kInk);
    PvpSymbolSelect* badge = Badge(root, "LevelUpBadge", {0, 30}, 200.0f / 220.0f, title);
    // Set for this badge alone; the season and plate badges keep the component's default.
    badge->effect = true;
    // This field takes the badge's object, while the season popup's field of the same name takes
    // the component.
    notice->pvpSymbolSelect = badge->gameObject();
    engine::Button* close = shellui::MakeCloseButton(root, "LevelUpClose", {248, 168});
    CloseOnClick(close, root);
    return root;
}

// Hangs on the canvas rather than under the lobby, so it can be shown while the lobby is hidden.
GameObject* AddSeasonReward(GameObject* _canvas) {
    GameObject* root = SmallPopup(_canvas, "PvpSeasonRewardPopup", 560, 420);
    auto* popup = root->AddComponent<PvpSeasonRewardPopup>();
    Localize(Label(root, "SeasonTitle", {0, 166}, {500, 48}, 36, kInk), 77);
    PvpSymbolSelect* badge = Badge(root, "SeasonBadge", {0, 50}, 160.0f / 220.0f, nullptr);
    // the badge shows the tier that was paid, not the new season's start
    badge->ratingDelta = [] {
        // The availability test stands before Instance() is used. Without a hub or loaded player
        // data the delta is 0.
        if (!DataManager::IsAble() || !DataManager::Instance()->savePlayerData) return 0;
        const DataManager* hub = DataManager::Instance();
        return BattleRatingExplainPopUpWIndow::RowRating(hub->seasonRewardShown.tier) - hub->savePlayerData->pvpRating;
    };
    popup->pvpSymbolSelect = badge;
    popup->explain = Label(root, "SeasonExplain", {0, -68}, {520, 96}, 40, kInk);
    engine::Text* okLabel = nullptr;
    engine::Button* ok = shellui::MakeButton(root, "SeasonOkBtn", {0, -160}, {220, 88}, UiColor::Green, "", &okLabel);
    Localize(okLabel, 87);
    OnClick(ok, popup, &PvpSeasonRewardPopup::Close);
    return root;
}

} // namespace

// Builds the lobby hidden, then its popups, then connects them. The order matters: the edit
// button, the match buttons and the callbacks need components made earlier in the function. It
// expects _play->pvpMainBtn to be set already by AddMainScreenHud.
void BuildPvpLobby(PlayStateManager* _play, GameObject* _canvas) {
    GameObject* root = Layer(_canvas, "BattleRatingExplainPopUpWIndow");
    root->SetActive(false);
    shellui::MakeBlocker(root, "Dim");
    auto* lobby = root->AddComponent<BattleRatingExplainPopUpWIndow>();
    // the panel and all it holds stand lower than their sheet, below the banner strip
    const float below = PopupBelowBanner();
    shellui::MakePanel(root, "LobbyPanel", At(80, 40 + below, 1120, 640), {1120, 640});
    GameObject* content = Layer(root, "LobbyContent");
    // Canvas y grows upwards, so the shift is subtracted here while the panel adds it to its sheet
    // y. Both move down by the same amount; changing one alone slides the contents off the frame.
    // The smaller popups hang on the root and stay centred.
    content->GetComponent<engine::RectTransform>()->anchoredPosition.y -= below;

    // left column: medal, rating, wins and losses, gauge, days left, name
    lobby->medalImg = Picture(content, "MedalImg", At(224, 72, 160, 160), 160, PvpTierPicture(PvpRatingType::Bronze));
    // Filled in tier order, so a tier's number is its index in the list.
    for (int t = 0; t < BattleRatingExplainPopUpWIndow::kTierRows; ++t)
        lobby->medalspList.push_back(PvpTierPicture(static_cast<PvpRatingType>(t)));
    lobby->topPvpText = Label(content, "TopPvpText", At(104, 244, 400, 44), {400, 44}, 36, kInk);
    lobby->topPvpWinText =
        Label(content, "TopPvpWinText", At(104, 296, 196, 40), {196, 40}, 26, engine::Color(0.1f, 0.45f, 0.15f, 1));
    lobby->topPvpLoseText =
        Label(content, "TopPvpLoseText", At(308, 296, 196, 40), {196, 40}, 26, engine::Color(0.7f, 0.15f, 0.12f, 1));
    auto* gaugeBack =
        shellui::MakeRect(content, "RatingGuage", At(124, 350, 360, 28), {360, 28})->AddComponent<engine::Image>();
    gaugeBack->sprite = UiSprite("gauge_back");
    gaugeBack->raycastTarget = false;
    // 3 units smaller than the back on each side, which leaves a visible rim; the amount starts at
    // 0 until the gauge component sets it.
    auto* fill = shellui::MakeRect(gaugeBack->gameObject(), "Fill", {0, 0}, {354, 22})->AddComponent<engine::Image>();
    fill->sprite = UiSprite("gauge_fill");
    fill->type = engine::Image::Type::Filled;
    fill->raycastTarget = false;
    fill->SetFillAmount(0);
    auto* gauge = gaugeBack->gameObject()->AddComponent<PvpRatingGuage>();
    gauge->guage = fill;
    // Made after the fill, so the numbers stay readable above it.
    gauge->guageText = Label(gaugeBack->gameObject(), "Text", {0, 0}, {350, 26}, 22, engine::Color::white());
    auto* days = content->AddComponent<BattleEvnetEndTime>();
    days->text = Label(content, "SeasonDaysLeft", At(104, 392, 400, 36), {400, 36}, 24, kInk);
    // the player's name, as typed (never markup), with its edit button
    engine::Text* name = Label(content, "PlayerNameText", At(104, 440, 320, 48), {320, 48}, 28, kInk);
    name->supportRichText = false;
    lobby->playerNameText = name;
    // The handler follows further down, because the name popup it opens does not exist yet.
    engine::Button* edit =
        shellui::MakeButton(content, "PlayerNameEditBtn", At(436, 432, 64, 64), {64, 64}, UiColor::Blue, "");
    Picture(edit->gameObject(), "Pen", {0, 0}, 40, PenIcon());

    AddRewardRows(content, lobby);

    MatchButton normal = AddMatchButton(content, "PvpNormalMatchBtn", 160, UiColor::Green, 182);
    MatchButton twice = AddMatchButton(content, "PvpDoubleMatchBtn", 700, UiColor::Purple, 118);
    // The left fields belong to the normal match and the right ones to the double match; keep the
    // pairs together, since each lock must cover its own button.
    lobby->bottomLeftPvpBtn = normal.button;
    lobby->bottomLeftPvpAbleNumBtn = normal.chip;
    lobby->bottomLeftPvpAbleNumText = normal.count;
    lobby->bottomLeftPvpAbleMainText = normal.caption;
    lobby->bottomLeftBtnLockImg = normal.lock;
    lobby->bottomLeftBtnLockText = normal.lockText;
    lobby->bottomRightPvpBtn = twice.button;
    lobby->bottomRightPvpAbleNumBtn = twice.chip;
    lobby->bottomRightPvpAbleNumText = twice.count;
    lobby->bottomRightPvpAbleMainText = twice.caption;
    lobby->bottomRightBtnLockImg = twice.lock;
    lobby->bottomRightBtnLockText = twice.lockText;
    OnClick(normal.button, lobby, &BattleRatingExplainPopUpWIndow::ButtonDown);
    // The chip covers part of the button and takes the presses there, so it gets the same handler;
    // otherwise a press on the count would start nothing.
    OnClick(normal.chip, lobby, &BattleRatingExplainPopUpWIndow::ButtonDown);
    OnClick(twice.button, lobby, &BattleRatingExplainPopUpWIndow::ButtonDownDoubleMatch);
    OnClick(twice.chip, lobby, &BattleRatingExplainPopUpWIndow::ButtonDownDoubleMatch);

    // A child of the content layer, so it moves down with the panel and stays at its top right
    // corner.
    engine::Button* close = shellui::MakeCloseButton(content, "PvpLobbyClose", At(1148, 28, 64, 64));
    OnClick(close, lobby, &BattleRatingExplainPopUpWIndow::Close);

    // the popups over the lobby, in the order they stack
    BattleRatingName* entry = AddNameEntry(root);
    lobby->pvpNameWritePopup = entry->gameObject();
    OnClick(edit, entry, &BattleRatingName::OpenForEdit);
    FindUserPopupWindow* search = AddSearch(root);
    lobby->matchingSystem = search;
    // The callbacks below outlive this function, so they hold a Ref and check it before touching
    // the lobby.
    engine::Ref<BattleRatingExplainPopUpWIndow> lobbyRef(lobby);
    // Both match buttons are refreshed, so the callback need not know which of the two started the
    // search.
    search->onGiveBack = [lobbyRef] {
        if (!lobbyRef) return;
        lobbyRef->SetBagicStartBtn();
        lobbyRef->SetDoubleStartBtn();
    };
    lobby->pvpLevelUp = AddLevelUp(root);
    // Redraws the lobby's name after the entry popup has applied a new one.
    entry->onApplied = [lobbyRef] {
        if (lobbyRef) lobbyRef->ShowName();
    };

    // Made after the lobby on the same canvas, so it stacks above it.
    GameObject* season = AddSeasonReward(_canvas);
    _play->SessaonReward = season;
    // The watch gets an object of its own directly on the canvas, because the lobby and the season
    // popup both start inactive and a component on either would rest with it.
    auto* watch = (new GameObject("PvpMainScreenWatch", _canvas))->AddComponent<PvpMainScreenWatch>();
    watch->lobby = lobby;
    watch->seasonReward = season;

    // the PvP entry of the main screen opens the lobby; the lobby's match starts the battle
    if (engine::Button* entryBtn = _play->pvpMainBtn.get()) {
        // Drops the GameModePVP listener that AddBattleColumn attached; otherwise one press would
        // both call it and open the lobby. If the button is missing, the whole block is skipped
        // and nothing opens the lobby from here.
        entryBtn->onClick.RemoveAllListeners();
        engine::Ref<GameObject> rootRef(root);
        entryBtn->onClick.AddListener([rootRef] {
            if (rootRef) rootRef->SetActive(true);
        });
    }
    _play->ExceptionPopupExit.emplace_back(root);
    _play->ExceptionPopupExit.emplace_back(season);
}

namespace {

// Eight frames of one emote face: a smile, a laugh, tears, anger; the face bobs and its mark pulses.
engine::SpritePtr EmoteFrame(int _picture, int _frame) {
    // The picture must be 0 to 3, since it indexes kFace directly. Eyes and mouth are placed
    // relative to the moving centre, so the features bob with the face.
    constexpr int kSize = 112;
    engine::Painter p(kSize, kSize);
    // Eight steps of 0.785 make one full sine turn, so frame 7 leads smoothly back to frame 0.
    // Frame 2 moves the face by +4 and frame 6 by -4; with radius 44 it stays between 10 and 106
    // of the 112 high picture.
    const float bob = std::sin(static_cast<float>(_frame) * 0.785f) * 4;
    const float cx = 56, cy = 58 + bob;
    static const engine::Color kFace[4] = {engine::Color(1, 0.85f, 0.3f, 1), engine::Color(1, 0.78f, 0.25f, 1),
                                           engine::Color(0.6f, 0.8f, 1, 1), engine::Color(1, 0.45f, 0.3f, 1)};
    const engine::Color ink(0.25f, 0.12f, 0.05f, 1);
    // A larger ink disc under the coloured one leaves an outline 4 wide.
    p.FillCircle(cx, cy, 44, ink);
    p.FillCircle(cx, cy, 40, kFace[_picture]);
    const float eyeY = cy - 10;
    if (_picture == 1) {
        // The laugh's closed eyes: two strokes per eye that meet at a raised middle point, as y
        // grows downwards here.
        p.DrawLine({cx - 22, eyeY + 2}, {cx - 12, eyeY - 4}, 4, ink);
        p.DrawLine({cx - 12, eyeY - 4}, {cx - 2, eyeY + 2}, 4, ink);
        p.DrawLine({cx + 2, eyeY + 2}, {cx + 12, eyeY - 4}, 4, ink);
        p.DrawLine({cx + 12, eyeY - 4}, {cx + 22, eyeY + 2}, 4, ink);
    } else {
        p.FillCircle(cx - 14, eyeY, 5, ink);
        p.FillCircle(cx + 14, eyeY, 5, ink);
    }
    if (_picture == 3) {
        // The angry brows: each slopes down towards the middle of the face.
        p.DrawLine({cx - 24, eyeY - 14}, {cx - 6, eyeY - 8}, 4, ink);
        p.DrawLine({cx + 24, eyeY - 14}, {cx + 6, eyeY - 8}, 4, ink);
    }
    const float mouth = cy + 16;
    switch (_picture) {
    case 0:
        // The mouth's height value runs 7, 8, 9, 10 twice over the eight frames.
        p.FillEllipse(cx, mouth, 16, 7 + static_cast<float>(_frame % 4), ink);
        break;
    case 1:
        p.FillEllipse(cx, mouth, 20, 10 + static_cast<float>(_frame % 3) * 2, ink);
        break;
    case 2:
        // The corners lie 8 lower than the middle, which turns the mouth into a frown.
        p.DrawLine({cx - 14, mouth + 6}, {cx, mouth - 2}, 4, ink);
        p.DrawLine({cx, mouth - 2}, {cx + 14, mouth + 6}, 4, ink);
        // a tear runs down
        p.FillEllipse(cx - 16, eyeY + 10 + static_cast<float>(_frame) * 3, 4, 6, engine::Color(0.3f, 0.6f, 1, 1));
        break;
    default:
        // The flat mouth of picture 3, the angry face.
        p.FillRect(cx - 16, mouth, 32, 6, ink);
        break;
    }
    // The name carries picture and frame, for example Emote/2/5, so each of the 32 drawings has a
    // distinct one.
    return p.ToSprite("Emote/" + std::to_string(_picture) + "/" + std::to_string(_frame));
}

} // namespace

// Adds the opponent to the controller's object and hands it the emote frames, panel, bubbles and
// versus plate. The panel, bubbles and plate all start hidden; nothing is shown from here.
void BuildPvpBattle(PlayBattleStateManager* _battle, GameObject* _controllerObject) {
    auto* opponent = _controllerObject->AddComponent<PvpOpponent>();
    opponent->battle = _battle;
    for (int pic = 0; pic < 4; ++pic)
        for (int f = 0; f < 8; ++f)
            opponent->emotionList[static_cast<size_t>(pic)].push_back(EmoteFrame(pic, f));

    // on the battle's own display, under the result popups
    GameObject* hud = GameObject::Find("BattleHudCanvas");
    if (!hud) hud = shellui::MakeCanvas("PvpHudCanvas", 40)->gameObject();
    // the emote panel slides in from the right edge; its toggle stays on screen when it is closed. The holder
    // reaches from the open toggle to the right margin and clips, so the closed row leaves no sliver at the edge.
    constexpr float kToggleReach = 80; // the toggle (72) and its gap left of the open panel
    GameObject* holder = shellui::MakeRect(hud, "EmoticonHolder", {0, 48}, {305 + kToggleReach, 72});
    auto* holderRt = holder->GetComponent<engine::RectTransform>();
    // Anchors and pivot move to the middle of the right edge, so the position has to be set again
    // afterwards: -24 is now the margin from that edge.
    holderRt->SetAnchors({1, 0.5f}, {1, 0.5f});
    holderRt->pivot = {1, 0.5f};
    holderRt->anchoredPosition = {-24, 48};
    // Clips the children to the holder's 385 x 72, which hides the part of the panel that has slid
    // out to the right.
    holder->AddComponent<engine::RectMask2D>();
    GameObject* panel =
        shellui::MakePanel(holder, "EmoticonObject", {PvpOpponent::kPanelClosedX, 0}, {305, 72}, PanelStyle::Dark)
            ->gameObject();
    // the slide's x is the panel's right edge against the holder's: 0 open, 305 closed
    auto* panelRt = panel->GetComponent<engine::RectTransform>();
    panelRt->SetAnchors({1, 0.5f}, {1, 0.5f});
    panelRt->pivot = {1, 0.5f};
    panelRt->anchoredPosition = {PvpOpponent::kPanelClosedX, 0};
    // The centres are -114, -38, 38 and 114; the buttons are 64 wide, so 12 units lie between them
    // and the row fits the 305-wide panel.
    for (int i = 0; i < 4; ++i) {
        engine::Button* b = shellui::MakeButton(panel, "EmoteBtn" + std::to_string(i),
                                                {-114 + 76.0f * static_cast<float>(i), 0}, {64, 64}, UiColor::Blue, "");
        Picture(b->gameObject(), "Face", {0, 0}, 56, EmoteFrame(i, 0));
        engine::Ref<PvpOpponent> ref(opponent);
        // The index is captured by value, so each button keeps its own number after the loop ends.
        b->onClick.AddListener([ref, i] {
            if (ref) ref->EmoticonButtonDown(i);
        });
    }
    // A child of the panel, so it slides along with it. It stands 4 units left of the panel: from
    // 4 to 76 in the holder when open and, 305 further right, from 309 to 381 when closed, still
    // inside the clip.
    engine::Button* toggle =
        shellui::MakeButton(panel, "EmoticonToggle", {-152.5f - 40, 0}, {72, 72}, UiColor::Orange, "");
    Picture(toggle->gameObject(), "Face", {0, 0}, 56, EmoteFrame(0, 0));
    OnClick(toggle, opponent, &PvpOpponent::EmoticonActiveButtonDown);
    // Hides the toggle as well, since it is a child of the panel.
    panel->SetActive(false);
    opponent->emoticonObject = panel;

    // Builds one hidden speech bubble and writes its object and picture into the references passed
    // in, so both sides share the code. The paper panel ignores touches.
    auto bubble = [&](const char* _name, float _x, engine::Ref<GameObject>& _obj, engine::Ref<engine::Image>& _img) {
        engine::Image* back = shellui::MakePanel(hud, _name, At(_x, 360, 140, 140), {140, 140}, PanelStyle::Paper);
        back->raycastTarget = false;
        _img = Picture(back->gameObject(), "Emote", {0, 0}, 112, EmoteFrame(0, 0));
        back->gameObject()->SetActive(false);
        _obj = back->gameObject();
    };
    // The two x values mirror each other: the right bubble ends at 1044 + 140 = 1184, 96 from the
    // right edge, as the left one begins at 96.
    bubble("LeftEmoticon", 96, opponent->leftEmoticon, opponent->leftEmoticonImgage);
    bubble("RightEmoticon", 1044, opponent->rightEmoticon, opponent->rightEmoticonImgage);

    // the versus plate, in the world above the middle of the field, with the two sides' badges at its ends.
    // Its halves hang below the plate's anchor (y 158), so the plate runs y 164-220 under the currency row
    // (which ends at y 152) and never hides behind the pills as the camera pans.
    constexpr float kPlateHeight = 56;
    // The plate's centre lies at 158 + 34 = 192 on the sheet; half the height of 56 on either side
    // gives the 164 to 220 above.
    constexpr float kPlateDrop = 34;
    auto* plateObject = new GameObject("PvpSymbol");
    // The outer object carries the PvpSymbol and the inner one the canvas, so there are two
    // switches: both must be on before the plate can be seen.
    plateObject->SetActive(false);
    auto* plate = plateObject->AddComponent<PvpSymbol>();
    auto* world = new GameObject("VersusPlate", plateObject);
    auto* canvas = world->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->overrideSorting = true;
    canvas->sortingOrder = 20000;
    world->AddComponent<engine::RectTransform>()->sizeDelta = {520, kPlateHeight};
    // Canvas units become hundredths of a world unit, so the 520 x 56 plate measures 5.2 x 0.56 in
    // the world.
    world->transform()->SetLocalScale(engine::Vector3(0.01f, 0.01f, 0.01f));
    world->SetActive(false);
    plate->backGround = world;
    // Each half is 260 wide and centred 130 from the middle, so the two meet at 0 and fill the 520
    // exactly.
    GameObject* left =
        shellui::MakePanel(world, "LeftHalf", {-130, -kPlateDrop}, {260, kPlateHeight}, PanelStyle::Dark)->gameObject();
    GameObject* right =
        shellui::MakePanel(world, "RightHalf", {130, -kPlateDrop}, {260, kPlateHeight}, PanelStyle::Dark)->gameObject();
    // A reddish tint on the same dark panel marks the enemy's half.
    right->GetComponent<engine::Image>()->color = engine::Color(1, 0.7f, 0.7f, 1);
    left->SetActive(false);
    right->SetActive(false);
    plate->leftObject = left;
    plate->rightObject = right;
    plate->leftText = Label(left, "LeftText", {24, 0}, {200, kPlateHeight - 4}, 20, kLight);
    plate->rightText = Label(right, "RightText", {-24, 0}, {200, kPlateHeight - 4}, 20, kLight);
    // The texts are hidden on their own as well as through their halves, so showing a half does
    // not yet show its name.
    plate->leftText->gameObject()->SetActive(false);
    plate->rightText->gameObject()->SetActive(false);
    // At scale 0.26 the badge is about 57 wide and ends near -77 in its half, just where the text
    // box begins at 24 - 100 = -76. The right half mirrors this.
    Badge(left, "PlayerBadge", {-106, 0}, 0.26f, nullptr);
    PvpSymbolSelect* enemy = Badge(right, "EnemyBadge", {106, 0}, 0.26f, nullptr);
    enemy->type = AI_Type::Enemy;
    engine::Ref<PlayBattleStateManager> battleRef(_battle);
    // Read each time the badge asks, so a value set later in the battle is picked up; once the
    // battle is gone the delta is 0.
    enemy->ratingDelta = [battleRef] { return battleRef ? battleRef->pvpEnemyRatingCal : 0; };
    opponent->versusPlate = plateObject;
}

} // namespace content
