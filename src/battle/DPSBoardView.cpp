/*
 * Assembles the damage board in code: a canvas, an opener button, a panel with three large rows,
 * and a clipped list below them. The rows are handed to a DPSContentController in rank order
 * through top3list and childList, and the controller later fills them. Positions inside the panel
 * count from its centre, so its edges lie at 160 and 184 units either way. The controller and the
 * opener sit on the outer board object, which stays active while the panel is hidden.
 */
#include "battle/DPSBoardView.h"
#include <algorithm>
#include <string>
#include "battle/DPSContent.h"
#include "battle/DPSContentController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/LocalText.h"
#include "shell/ShellUi.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using shellui::PanelStyle;
using shellui::UiColor;

// Rows for the era with the most soldier kinds.
constexpr int kMostKinds = 32;
// Upper limit only: a lower row shrinks its icon to its own height less 8.
constexpr float kIconSize = 56;
const engine::Color kInk(0.22f, 0.16f, 0.1f, 1);

// A rect given as top-left x, y and size on the 1280 x 720 reference, as the centre position the builders take.
Vector2 At(float _x, float _y, float _w, float _h) { return {_x + _w / 2 - 640, 360 - (_y + _h / 2)}; }

// One row _w wide and _h tall centred at _pos in _parent: rank, icon, amount.
DPSContent* MakeRow(GameObject* _parent, const std::string& _name, Vector2 _pos, float _w, float _h, bool _top) {
    engine::Image* back =
        shellui::MakePanel(_parent, _name, _pos, {_w, _h}, _top ? PanelStyle::Paper : PanelStyle::Inner);
    GameObject* row = back->gameObject();
    auto* content = row->AddComponent<DPSContent>();
    // Children are placed from the row's centre, so the left edge is minus half the width: -152
    // for a 304 wide row.
    const float left = -_w / 2;
    const int textSize = _top ? 22 : 20;
    const engine::Color ink = kInk;
    engine::Text* rank = shellui::MakeText(row, "Rank", {left + 4 + 40, 0}, {80, _h / 2}, "", textSize,
                                           engine::TextAnchor::MiddleCenter, ink);
    rank->resizeTextForBestFit = true;
    rank->resizeTextMinSize = 10;
    content->rankingText = rank;
    // Leaves 4 units above and below the icon: a 64 tall row gets 56, a 38 tall row gets 30.
    const float iconBox = std::min(kIconSize, _h - 8);
    GameObject* holder = shellui::MakeRect(row, "IconHolder", {left + 88 + iconBox / 2, 0}, {iconBox, iconBox});
    GameObject* iconObject = shellui::MakeRect(holder, "Icon", {0, 0}, {iconBox, iconBox});
    auto* icon = iconObject->AddComponent<engine::Image>();
    // Keeps the icon from catching pointer input meant for the board beneath it.
    icon->raycastTarget = false;
    content->iconImg = icon;
    // Must match the holder's width, because DPSContent scales each new sprite to this value.
    content->iconBox = iconBox;
    // The amount takes what is left after rank and icon. In a 304 by 64 row it starts at -152 + 88
    // + 56 + 8 = 0 and is 152 - 0 - 8 = 144 wide.
    const float textLeft = left + 88 + iconBox + 8;
    const float textWidth = _w / 2 - textLeft - 8;
    engine::Text* amount = shellui::MakeText(row, "Dps", {textLeft + textWidth / 2, 0}, {textWidth, _h - 4}, "-",
                                             _top ? 24 : 20, engine::TextAnchor::MiddleLeft, ink);
    amount->resizeTextForBestFit = true;
    amount->resizeTextMinSize = 10;
    content->dpsText = amount;
    return content;
}

} // namespace

DPSContentController* BuildDamageBoard() {
    // A canvas of its own just above the HUD's: copies made on the HUD later never cover it.
    GameObject* canvas = shellui::MakeCanvas("DamageBoardCanvas", 41)->gameObject();
    GameObject* boardObject = shellui::MakeRect(canvas, "DamageBoard", {0, 0}, {1280, 720});
    boardObject->GetComponent<engine::RectTransform>()->Stretch();
    auto* board = boardObject->AddComponent<DPSContentController>();
    board->mainImgEmptyNomal = shellui::SkinPanel(64, 64, PanelStyle::Inner);
    board->mainImgEmptySpecial = board->mainImgEmptyNomal;

    // The listeners capture this Ref rather than the raw pointer and test it first, so a click
    // after the board is gone does nothing.
    engine::Ref<DPSContentController> ref(board);
    engine::Button* opener =
        shellui::MakeButton(boardObject, "DamageBoardOpen", At(1184, 188, 72, 72), {72, 72}, UiColor::Purple, "");
    engine::Text* openLabel = shellui::MakeText(opener->gameObject(), "Label", {0, 0}, {66, 60}, "", 26,
                                                engine::TextAnchor::MiddleCenter, engine::Color::white());
    openLabel->resizeTextForBestFit = true;
    openLabel->resizeTextMinSize = 12;
    openLabel->gameObject()->AddComponent<LocalText>()->index = 128;
    opener->onClick.AddListener([ref] {
        if (ref) ref->Open();
    });

    engine::Image* panel =
        shellui::MakePanel(boardObject, "DamageBoardPanel", At(936, 180, 320, 368), {320, 368}, PanelStyle::Window);
    GameObject* root = panel->gameObject();
    // Open and Close switch this object, not the board that owns the controller.
    board->rootObject = root;
    engine::Text* title = shellui::MakeText(root, "Title", {-40, 184 - 8 - 14}, {220, 28}, "", 24);
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 12;
    title->gameObject()->AddComponent<LocalText>()->index = 128;
    engine::Button* close =
        shellui::MakeButton(root, "DamageBoardClose", {160 - 32 - 4, 184 - 32 - 4}, {64, 64}, UiColor::Red, "");
    shellui::MakeText(close->gameObject(), "Mark", {0, 0}, {56, 56}, "X", 30, engine::TextAnchor::MiddleCenter,
                      engine::Color::white());
    close->onClick.AddListener([ref] {
        if (ref) ref->Close();
    });

    // The top three under the header, then the scrolling list.
    for (int i = 0; i < 3; ++i) {
        // Row centres step down by 68, the 64 row height plus a gap of 4: 184 - 72 - 32 gives 80,
        // then 12 and -56.
        DPSContent* row = MakeRow(root, "Top" + std::to_string(i + 1), {0, 184 - 72 - 32 - 68.0f * i}, 304, 64, true);
        board->top3list.emplace_back(row);
    }
    // The lower end of the three top rows: 184 - 72 - 204 = -92. The view reaches from there to 8
    // units above the panel's bottom edge, which makes it 84 tall.
    constexpr float kViewTop = 184 - 72 - 3 * 68;
    constexpr float kViewHeight = kViewTop + 184 - 8;
    GameObject* view = shellui::MakeRect(root, "RankView", {0, kViewTop - kViewHeight / 2}, {304, kViewHeight});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    // The view is its own viewport, and the list inside it is the part that moves.
    scroll->viewport = view->GetComponent<engine::RectTransform>();
    constexpr float kRowStep = 42;
    // The first three ranks have their own rows, so 29 remain, and at 42 units each the content is
    // 1218 tall.
    const int rows = kMostKinds - 3;
    const float contentHeight = kRowStep * static_cast<float>(rows);
    // Lines up the content's top edge with the view's top, so the list opens at rank 4: 42 - 609
    // puts its centre at -567.
    GameObject* list =
        shellui::MakeRect(view, "Content", {0, kViewHeight / 2 - contentHeight / 2}, {304, contentHeight});
    scroll->content = list->GetComponent<engine::RectTransform>();
    for (int i = 0; i < rows; ++i) {
        // Names run from Rank4 to Rank32. The first centre is half a step below the content's top,
        // at 609 - 21 = 588.
        DPSContent* row =
            MakeRow(list, "Rank" + std::to_string(i + 4),
                    {0, contentHeight / 2 - kRowStep / 2 - kRowStep * static_cast<float>(i)}, 300, 38, false);
        // The order of insertion is the rank order, since the controller appends childList behind
        // top3list.
        board->childList.emplace_back(row);
    }
    // Hidden last, once the rows are in place; the opener is outside this object and can still
    // bring it back.
    root->SetActive(false);
    return board;
}
