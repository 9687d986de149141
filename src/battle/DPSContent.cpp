/*
 * Draws one row of the damage board. Init ties the row to its controller and writes the rank
 * label, then Load fills in whichever soldier kind currently holds that rank. The row keeps its
 * rank while the kind changes between loads. Clear hides the row, and the next Load shows it
 * again.
 */
#include "battle/DPSContent.h"
#include <string>
#include "battle/DPSContentController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/CurrencyConverter.h"
#include "hub/DataManager.h"
#include "shell/SpriteManager.h"

namespace {
// Scales both axes by the width ratio, so the shape is kept: a 112 wide sprite in a box of 56 gets
// 0.5. With no sprite or no width the scale is 1, which avoids a division by zero.
void FitIcon(engine::Image* _icon, float _box) {
    _icon->SetNativeSize();
    const int w = _icon->sprite ? _icon->sprite->width : 0;
    const float s = w > 0 ? _box / static_cast<float>(w) : 1.0f;
    _icon->transform()->SetLocalScale(engine::Vector3(s, s, 1));
}
std::string Local(int _key) { return DataManager::Instance()->GetLocalStringData(_key).word; }
} // namespace

void DPSContent::Init(DPSContentController* _ctrl, int _idx) {
    mCtrl = _ctrl;
    mIdx = _idx;
    // the rank label goes before its number in every language ("Rank 1", "Platz 1")
    if (engine::Text* t = rankingText.get()) t->text = Local(127) + " " + std::to_string(_idx + 1);
    if (engine::Text* t = dpsText.get()) t->text = "-";
    // Ranks 4 on stay hidden until Load gives them something to show; the first three remain as
    // placeholders.
    if (_idx > 2) Clear();
}

void DPSContent::Clear() { gameObject()->SetActive(false); }

void DPSContent::Load(int _modelIdx, const engine::BigInt& _dmg) {
    gameObject()->SetActive(true);
    engine::Image* icon = iconImg.get();
    engine::Text* text = dpsText.get();
    // A zero total shows the empty sprite and dashes, whatever the kind.
    if (_dmg == engine::BigInt(0)) {
        if (icon) {
            DPSContentController* ctrl = mCtrl.get();
            icon->sprite = ctrl ? ctrl->mainImgEmptyNomal : nullptr;
            FitIcon(icon, iconBox);
        }
        if (text) text->text = Local(128) + ".  ---- ";
        return;
    }
    if (icon) {
        SpriteManager* sprites = DataManager::Instance()->spriteManager.get();
        icon->sprite = sprites ? sprites->GetUpgradeIconImg(_modelIdx, false) : nullptr;
        FitIcon(icon, iconBox);
    }
    if (text) text->text = Local(128) + "." + CurrencyConverter::GetCurrencyIntoString(_dmg.ToString());
}
