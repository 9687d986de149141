/*
 * Builds the two hero cells of the battle HUD as object trees and hands their changeable parts to
 * one HeroSummonButtons component. BuildCell makes a single cell and returns a Slot that points at
 * its images, texts and buttons. BuildBattleHeroButtons puts two such cells under a stretched grid
 * object, fills the shared sprite lists, and then links the component and the battle controller to
 * each other. No click listeners are added here, and the face images get their size but no sprite.
 */
#include "content/scenes/BattleHeroButtons.h"
#include <algorithm>
#include <string>
#include "battle/HeroSummonButtons.h"
#include "battle/PlayBattleStateManager.h"
#include "content/art/Art.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/LocalText.h"
#include "shell/ShellUi.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

// A rect given as top-left x, y and size on the 1280 x 720 reference, as the centre position the builders take.
Vector2 At(float _x, float _y, float _w, float _h) { return {_x + _w / 2 - 640, 360 - (_y + _h / 2)}; }

// A cell placed at y 542 ends at 542 + 166 = 708, which leaves 12 px to the bottom of the 720
// reference.
constexpr float kCellW = 216, kCellH = 166;
constexpr float kFaceBox = 136;

// The portrait's size inside the face box, its proportions kept.
Vector2 FaceSize(const engine::SpritePtr& _sprite) {
    // A missing or empty sprite gets the whole box, which also keeps the ratios below from
    // dividing by zero.
    if (!_sprite || _sprite->width <= 0 || _sprite->height <= 0) return {kFaceBox, kFaceBox};
    // The smaller ratio keeps both sides inside the box: a 100 x 200 portrait gives min(1.36,
    // 0.68) = 0.68 and a size of 68 x 136. Small portraits are scaled up the same way.
    const float s =
        std::min(kFaceBox / static_cast<float>(_sprite->width), kFaceBox / static_cast<float>(_sprite->height));
    return {static_cast<float>(_sprite->width) * s, static_cast<float>(_sprite->height) * s};
}

HeroSummonButtons::Slot BuildCell(GameObject* _parent, int _slot, float _x) {
    HeroSummonButtons::Slot s;
    const std::string n = std::to_string(_slot + 1);
    GameObject* cell = shellui::MakeRect(_parent, "HeroCell" + n, At(_x, 542, kCellW, kCellH), {kCellW, kCellH});
    s.heroBtnObject = cell;
    // The panel is inset by 4 px on each side, so the panels of the two overlapping cells run from
    // x 54 to 262 and from 260 to 468.
    shellui::MakePanel(cell, "HeroCellBack" + n, {0, 0}, {kCellW - 8, kCellH - 8}, PanelStyle::Dark);
    // The glow of a ready hero, behind the face.
    engine::Image* ready =
        shellui::MakePanel(cell, "HeroReady" + n, {0, 4}, {kFaceBox + 20, kFaceBox + 14}, PanelStyle::Inner);
    ready->color = engine::Color(1, 0.84f, 0.3f, 1);
    ready->raycastTarget = false;
    s.readyImg = ready;
    // Hero 0's portrait serves only for its proportions here: both face rects take the size worked
    // out from it.
    const engine::SpritePtr face = HeroPortrait(0);
    const Vector2 size = FaceSize(face);
    GameObject* backObject = shellui::MakeRect(cell, "HeroFaceBack" + n, {0, 4}, size);
    auto* back = backObject->AddComponent<engine::Image>();
    back->color = engine::Color(0.32f, 0.32f, 0.36f, 0.9f);
    back->raycastTarget = false;
    // Same centre and size as the face above it, so this grey back shows wherever the vertical
    // fill has not reached yet.
    s.backHeroBackImg = back;
    // The face fills upwards as the re-cool runs down; pressing it summons.
    GameObject* faceObject = shellui::MakeRect(cell, "HeroSummonBtn" + (_slot == 0 ? std::string() : n), {0, 4}, size);
    auto* faceImg = faceObject->AddComponent<engine::Image>();
    faceImg->type = engine::Image::Type::Filled;
    faceImg->fillMethod = engine::Image::FillMethod::Vertical;
    faceImg->fillOrigin = 0;
    auto* button = faceObject->AddComponent<engine::Button>();
    button->transition = engine::Button::Transition::SpriteSwap;
    s.HeroSummonBtnImg = faceImg;
    s.HeroSummonBtn = button;
    engine::Text* timer = shellui::MakeText(cell, "HeroTimer" + n, {0, -56}, {150, 40}, "", 30,
                                            engine::TextAnchor::MiddleCenter, engine::Color::white());
    // The timer spans y -76 to -36 in the cell and a full-height face reaches down to -64, so
    // without this the text could take presses meant for the face.
    timer->raycastTarget = false;
    // Only the text component is switched off, not its object, so showing the seconds means
    // enabling the component again.
    timer->SetEnabled(false);
    s.HeroSummonBtnTimer = timer;
    // The automatic toggle at the cell's top-left.
    engine::Button* toggle =
        shellui::MakeButton(cell, "HeroAutoBtn" + n, {-kCellW / 2 + 32, kCellH / 2 - 32}, {64, 64}, UiColor::Gray, "");
    toggle->transition = engine::Button::Transition::SpriteSwap;
    engine::Text* label = shellui::MakeText(toggle->gameObject(), "HeroAutoText" + n, {0, 0}, {60, 40}, "", 18,
                                            engine::TextAnchor::MiddleCenter, engine::Color::white());
    // The caption comes from LocalText and its length can differ by language, so the font may
    // shrink to 10 to fit.
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 10;
    label->raycastTarget = false;
    label->gameObject()->AddComponent<LocalText>()->index = 66;
    s.autoBtn = toggle;
    return s;
}

} // namespace

void BuildBattleHeroButtons(PlayBattleStateManager* _battle, GameObject* _hud) {
    auto* grid = new GameObject("HeroGrid", _hud);
    grid->AddComponent<engine::RectTransform>()->Stretch();
    auto* buttons = grid->AddComponent<HeroSummonButtons>();
    buttons->heroGridLayoutGroup = grid;
    // Cells 216 wide from x 50, overlapping by 10.
    buttons->slots[0] = BuildCell(grid, 0, 50);
    buttons->slots[1] = BuildCell(grid, 1, 256);
    // Entries are pushed in hero order, so the index in heroArt is the hero's number.
    for (int h = 0; h < kHeroCount; ++h) {
        // One portrait for every state: the cell's images tint it for the state they show.
        const engine::SpritePtr face = HeroPortrait(h);
        buttons->heroArt.push_back({face, face, face, face, face, face});
    }
    // The list is positional: green normal, green pressed, gray normal, gray pressed. Any
    // reordering has to be matched where the entries are read.
    buttons->heroAutoSpriteList = {UiButton(64, 64, UiColor::Green), UiButton(64, 64, UiColor::Green, UiState::Pressed),
                                   UiButton(64, 64, UiColor::Gray), UiButton(64, 64, UiColor::Gray, UiState::Pressed)};
    buttons->battle = _battle;
    _battle->heroSummonButtons = buttons;
}

} // namespace content
