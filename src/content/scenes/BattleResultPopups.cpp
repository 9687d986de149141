/*
 * Builds the PvP, boss and quest result popups on one canvas and hands them to the battle
 * controller. Each builder takes a hidden root from MakeFrame, adds its popup component, fills the
 * component's fields with labels, pictures and buttons, and appends the root to
 * ExceptionPopupExit. PvP and quest have a win page and a loss page made by Page, while the boss
 * popup has a single view and calls Buttons directly. Presses go to the popup's ButtonDown, with 0
 * for OK and another number for the video. Most labels are built empty, for the popup to fill
 * through its fields.
 */
#include "content/scenes/BattleResultPopups.h"
#include <string>
#include "battle/BossModeWinPopUp.h"
#include "battle/PlayBattleStateManager.h"
#include "battle/QuestWinLosePopup.h"
#include "battle/WinLosePopUp.h"
#include "content/art/Art.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "shell/LocalText.h"
#include "shell/ShellUi.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

// A rect given as top-left x, y and size on the 1280 x 720 reference, as the centre position the builders take.
Vector2 At(float _x, float _y, float _w, float _h) { return {_x + _w / 2 - 640, 360 - (_y + _h / 2)}; }

// Gold, light and red are used for titles on the dark strip. Ink is the default for text on the
// paper body.
const engine::Color kTitleGold(1, 0.86f, 0.35f, 1);
const engine::Color kInk(0.22f, 0.16f, 0.1f, 1);
const engine::Color kLight(1, 0.97f, 0.9f, 1);
const engine::Color kLoseRed(0.95f, 0.45f, 0.4f, 1);
constexpr int kButtonFont = 32;

// A full-screen object.
GameObject* Layer(GameObject* _parent, const std::string& _name) {
    // The zero size does not matter, because the stretch that follows makes the object fill its
    // parent.
    GameObject* o = shellui::MakeRect(_parent, _name, {0, 0}, {0, 0});
    o->GetComponent<engine::RectTransform>()->Stretch();
    return o;
}

// The popup's root, built hidden (its behaviour comes up once wired): dimmer, the common frame, title strip
// and body.
GameObject* MakeFrame(GameObject* _canvas, const std::string& _name) {
    GameObject* root = Layer(_canvas, _name);
    // Has to stay ahead of the AddComponent call in each builder: on an active root the popup
    // could start while its widget fields are still null.
    root->SetActive(false);
    shellui::MakeBlocker(root, "Dim");
    // On the reference the frame spans y 100 to 620, the title strip 120 to 208, the body 212 to
    // 484 and the buttons 496 to 592. The builders can use these same screen coordinates for their
    // contents because the root and the pages are stretched over the full screen.
    shellui::MakePanel(root, "Frame", At(280, 100, 720, 520), {720, 520});
    shellui::MakePanel(root, "TitleStrip", At(300, 120, 680, 88), {680, 88}, PanelStyle::Dark);
    shellui::MakePanel(root, "Body", At(300, 212, 680, 272), {680, 272}, PanelStyle::Paper);
    return root;
}

// Takes a centre position, so callers wrap their top-left coordinates in At. The text starts
// empty.
engine::Text* Label(GameObject* _parent, const std::string& _name, Vector2 _at, Vector2 _size, int _font,
                    engine::Color _color = kInk, engine::TextAnchor _align = engine::TextAnchor::MiddleCenter) {
    return shellui::MakeText(_parent, _name, _at, _size, "", _font, _align, _color);
}

// Unlike Label, this takes the top-left corner and converts it itself. Without a sprite the image
// is left for the popup to fill, as with the tier and quest reward pictures.
engine::Image* Picture(GameObject* _parent, const std::string& _name, float _x, float _y, float _size,
                       engine::SpritePtr _sprite = nullptr) {
    auto* img =
        shellui::MakeRect(_parent, _name, At(_x, _y, _size, _size), {_size, _size})->AddComponent<engine::Image>();
    img->sprite = std::move(_sprite);
    img->raycastTarget = false;
    return img;
}

// The two buttons: OK on the left, the video on the right; each calls the popup's ButtonDown with its number.
void Buttons(GameObject* _parent, BattleResultPopup* _popup, int _rightNumber, engine::Text** _left,
             engine::Text** _right, engine::Button** _video, const std::string& _prefix) {
    // Both listeners hold this Ref and test it, so a press does nothing once the popup reference
    // is empty.
    engine::Ref<BattleResultPopup> ref(_popup);
    engine::Button* ok =
        shellui::MakeButton(_parent, _prefix + "OkBtn", At(320, 496, 280, 96), {280, 96}, UiColor::Green, "", _left);
    ok->onClick.AddListener([ref] {
        if (ref) ref->ButtonDown(0);
    });
    // MakeButton writes the caption's pointer to _right, as it did to _left above. Both are
    // dereferenced for the font size below, so callers must pass valid addresses.
    engine::Button* video = shellui::MakeButton(_parent, _prefix + "VideoBtn", At(680, 496, 280, 96), {280, 96},
                                                UiColor::Purple, "", _right);
    video->onClick.AddListener([ref, _rightNumber] {
        if (ref) ref->ButtonDown(_rightNumber);
    });
    *_video = video;
    // a smaller face than the skin's 40 px: the longest captions ("Double reward", "Вернуть камни") fit on one line
    for (engine::Text* label : {*_left, *_right})
        label->fontSize = label->resizeTextMaxSize = kButtonFont;
}

// One page of a two-page popup, "<prefix>WinView" or "<prefix>LoseView": the contents _fill adds, then its OK
// and video buttons (video number 1 on the win page, 2 on the loss page).
template <class Fill>
void Page(GameObject* _root, TwoPageResultPopup* _popup, bool _win, const std::string& _prefix, Fill&& _fill) {
    // An empty prefix gives names such as "WinView" and "WinOkBtn"; "Quest" gives "QuestLoseView"
    // and "QuestLoseOkBtn".
    const std::string side = _prefix + (_win ? "Win" : "Lose");
    GameObject* page = Layer(_root, side + "View");
    (_win ? _popup->winObject : _popup->loseObject) = page;
    // Runs at once, before the buttons are made, so the buttons come after the page's contents
    // among its children.
    _fill(page);
    engine::Text* left = nullptr;
    engine::Text* right = nullptr;
    engine::Button* video = nullptr;
    Buttons(page, _popup, _win ? 1 : 2, &left, &right, &video, side);
    (_win ? _popup->winLeftBtnText : _popup->loseLeftBtnText) = left;
    (_win ? _popup->winRightBtnText : _popup->loseRightBtnText) = right;
    (_win ? _popup->winRewardBtn : _popup->loseRewardBtn) = video;
}

// Both pages start hidden; the popup shows one with the result.
void HidePages(TwoPageResultPopup* _popup) {
    // Both page objects are used unchecked, so this may only run after Page has been called for
    // the win and for the loss.
    _popup->winObject->SetActive(false);
    _popup->loseObject->SetActive(false);
}

void BuildPvp(PlayBattleStateManager* _battle, GameObject* _canvas) {
    GameObject* root = MakeFrame(_canvas, "WinLosePopUp");
    auto* popup = root->AddComponent<WinLosePopUp>();
    // The lambda copies only the popup pointer and uses it to store each label in the field that
    // the popup will write to.
    Page(root, popup, true, "", [popup](GameObject* _win) {
        popup->winTitle1Text = Label(_win, "WinTitle1", At(300, 126, 680, 30), {680, 30}, 26, kLight);
        popup->winTitle2Text = Label(_win, "WinTitle2", At(300, 156, 680, 48), {680, 48}, 44, kTitleGold);
        // Centred on the screen: (1280 - 128) / 2 = 576.
        popup->winImg = Picture(_win, "WinTier", 576, 218, 128);
        popup->winClassText = Label(_win, "WinClass", At(300, 348, 680, 40), {680, 40}, 30);
        Picture(_win, "WinDiaIcon", 500, 392, 48, CurrencyIcon(ItemKind::Dia));
        popup->winRewardText =
            Label(_win, "WinReward", At(560, 386, 260, 60), {260, 60}, 40, kInk, engine::TextAnchor::MiddleLeft);
        popup->winExplainText = Label(_win, "WinExplain", At(300, 446, 680, 32), {680, 32}, 26);
    });
    Page(root, popup, false, "", [popup](GameObject* _lose) {
        // The loss page has no reward row, so its picture and texts are spread further down than
        // on the win page.
        popup->loseTitle1Text = Label(_lose, "LoseTitle1", At(300, 126, 680, 30), {680, 30}, 26, kLight);
        popup->loseTitle2Text = Label(_lose, "LoseTitle2", At(300, 156, 680, 48), {680, 48}, 44, kLoseRed);
        popup->loseImg = Picture(_lose, "LoseTier", 576, 226, 128);
        popup->loseClassText = Label(_lose, "LoseClass", At(300, 362, 680, 40), {680, 40}, 30);
        popup->loseExplainText = Label(_lose, "LoseExplain", At(300, 416, 680, 40), {680, 40}, 26);
    });
    HidePages(popup);
    _battle->winLosePopUp = popup;
    _battle->ExceptionPopupExit.emplace_back(root);
}

void BuildBoss(PlayBattleStateManager* _battle, GameObject* _canvas) {
    GameObject* root = MakeFrame(_canvas, "BossModeWinPopUp");
    auto* popup = root->AddComponent<BossModeWinPopUp>();
    popup->titleText = Label(root, "BossTitle", At(300, 132, 680, 64), {680, 64}, 44, kTitleGold);
    // Without a DataManager the popup falls back to era 0. The icon index moves in steps of three:
    // era 2 takes special enemy icon 6.
    const int era = DataManager::IsAble() ? DataManager::Instance()->GetOrvantaNum() : 0;
    Picture(root, "BossIcon", 420, 232, 112, SpecialEnemyIcon(era * 3));
    popup->bossKillText =
        Label(root, "BossKill", At(556, 236, 320, 56), {320, 56}, 40, kInk, engine::TextAnchor::MiddleLeft);
    engine::Text* defeated =
        Label(root, "BossKillCaption", At(556, 292, 320, 40), {320, 40}, 26, kInk, engine::TextAnchor::MiddleLeft);
    defeated->gameObject()->AddComponent<LocalText>()->index = 139;
    Picture(root, "StoneIcon", 476, 378, 64, CurrencyIcon(ItemKind::Stone));
    // This amount stands beside the stone icon, whatever the field's name suggests.
    popup->diaRewardText =
        Label(root, "BossReward", At(556, 370, 320, 80), {320, 80}, 40, kInk, engine::TextAnchor::MiddleLeft);
    engine::Text* left = nullptr;
    engine::Text* right = nullptr;
    engine::Button* video = nullptr;
    // The video button sends 1 here, the same number as on the win page of the other popups.
    Buttons(root, popup, 1, &left, &right, &video, "Boss");
    // The boss captions are fixed, so LocalText supplies them. On the two-page popups the caption
    // pointers go to the popup instead.
    left->gameObject()->AddComponent<LocalText>()->index = 31;
    right->gameObject()->AddComponent<LocalText>()->index = 129;
    popup->rewardBtn = video;
    _battle->bossModeWinPopUp = popup;
    _battle->ExceptionPopupExit.emplace_back(root);
}

void BuildQuest(PlayBattleStateManager* _battle, GameObject* _canvas) {
    GameObject* root = MakeFrame(_canvas, "QuestWinLosePopup");
    auto* popup = root->AddComponent<QuestWinLosePopup>();
    // The order is part of the data: coin, era upgrade 1, era upgrade 0, stone, dia. Upgrade 1
    // comes before upgrade 0, so do not sort the list.
    popup->combineImgList = {CurrencyIcon(ItemKind::Coin), EraUpgradeIcon(Orvanta::Stone, 1),
                             EraUpgradeIcon(Orvanta::Stone, 0), CurrencyIcon(ItemKind::Stone),
                             CurrencyIcon(ItemKind::Dia)};
    // The index is the era in both lists; the worker icons taken are 0, 2 and 4.
    for (int e = 0; e < 3; ++e) {
        popup->orvantaPieceList.push_back(EraPieceIcon(static_cast<Orvanta>(e)));
        popup->incomeOpenList.push_back(WorkerIcon(e * 2));
    }
    for (int h = 0; h < 6; ++h)
        popup->legendHeroOpenList.push_back(HeroIcon(h));
    Page(root, popup, true, "Quest", [popup](GameObject* _win) {
        popup->winTitleText = Label(_win, "QuestWinTitle", At(300, 132, 680, 64), {680, 64}, 44, kTitleGold);
        popup->winRewardExplainext = Label(_win, "QuestRewardCaption", At(300, 216, 680, 32), {680, 32}, 24);
        // The two pictures cover x 488 to 616 and 664 to 792, a pair centred on 640 with a 48 px
        // gap.
        popup->winImg_1 = Picture(_win, "QuestReward1", 488, 254, 128);
        popup->winImg_2 = Picture(_win, "QuestReward2", 664, 254, 128);
        // three lines for the longest rewards, down to the body's bottom edge
        popup->winExplainText = Label(_win, "QuestWinExplain", At(316, 384, 648, 100), {648, 100}, 24);
    });
    Page(root, popup, false, "Quest", [popup](GameObject* _lose) {
        // The loss page shows no pictures, so its explanation gets a taller box, from y 256 to
        // 436.
        popup->loseTitleText = Label(_lose, "QuestLoseTitle", At(300, 132, 680, 64), {680, 64}, 44, kLoseRed);
        popup->loseExplainText = Label(_lose, "QuestLoseExplain", At(316, 256, 648, 180), {648, 180}, 24);
    });
    HidePages(popup);
    _battle->questWinLosePopup = popup;
    _battle->ExceptionPopupExit.emplace_back(root);
}

} // namespace

void BuildBattleResultPopups(PlayBattleStateManager* _battle) {
    // Under the message windows (the video wait message opens over a popup), above the HUD.
    GameObject* canvas = shellui::MakeCanvas("ResultPopupCanvas", 49)->gameObject();
    // The call order sets the order of the roots on the canvas and in ExceptionPopupExit: PvP,
    // boss, quest. All three are still hidden afterwards.
    BuildPvp(_battle, canvas);
    BuildBoss(_battle, canvas);
    BuildQuest(_battle, canvas);
}

} // namespace content
