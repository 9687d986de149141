/*
 * Switches the battle between two speed levels and keeps the button's look in step with the player
 * record. The level lives in the record's gameSpeed, not in the button. Start corrects it, binds
 * the click and applies it; each press then flips it, redraws the button and has the hub apply the
 * new speed. The record has to be changed before the redraw and the hub call, since the label is
 * read back from it.
 */
#include "battle/BattleGameSpeedButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"

BattleGameSpeedButton::~BattleGameSpeedButton() = default;

// A level outside the list gives no sprite, so short or empty lists are allowed.
engine::SpritePtr BattleGameSpeedButton::SpriteOf(const std::vector<engine::SpritePtr>& _list, int _level) const {
    return _level >= 0 && _level < static_cast<int>(_list.size()) ? _list[static_cast<size_t>(_level)] : nullptr;
}

void BattleGameSpeedButton::Start() {
    if (!DataManager::IsAble()) return;
    DataManager* hub = DataManager::Instance();
    // Test mode leaves before the click is bound and before the hub's speed is set.
    if (hub->gameMode == GameMode::Test) {
        gameObject()->SetActive(false);
        return;
    }
    SavePlayerData* save = hub->savePlayerData.get();
    if (!save) return;
    // Only two levels exist; anything else read from a record starts at normal speed.
    if (save->gameSpeed >= 2 || save->gameSpeed < 0) save->gameSpeed = 0;
    if (engine::Button* b = button.get()) {
        b->interactable = true;
        // Guards against a second listener if Start runs again; two would flip the level twice per
        // press and so change nothing.
        if (!mBound) {
            mBound = true;
            // A weak link to this object, so a click after its end does nothing.
            engine::Ref<BattleGameSpeedButton> self(this);
            b->onClick.AddListener([self] {
                if (self) self->ButtonDown();
            });
        }
    }
    hub->SetBattleGameSpeed();
    ChangeBtnImg(SpriteOf(btnSprite, save->gameSpeed), SpriteOf(btnPressSprite, save->gameSpeed));
    if (engine::Image* back = backImg.get()) back->sprite = SpriteOf(btnPressSprite, 0);
}

void BattleGameSpeedButton::ButtonDown() {
    if (!DataManager::IsAble()) return;
    DataManager* hub = DataManager::Instance();
    SavePlayerData* save = hub->savePlayerData.get();
    if (!save) return;
    if (save->gameSpeed == 1)
        save->gameSpeed = 0;
    else if (save->gameSpeed == 0)
        save->gameSpeed = 1;
    ChangeBtnImg(SpriteOf(btnSprite, save->gameSpeed), SpriteOf(btnPressSprite, save->gameSpeed));
    if (engine::Image* back = backImg.get()) back->sprite = SpriteOf(btnPressSprite, save->gameSpeed);
    hub->SetBattleGameSpeed();
}

// Does nothing without a button, the label included. The label is the level plus one: level 1
// shows x2.
void BattleGameSpeedButton::ChangeBtnImg(engine::SpritePtr _bagicSprite, engine::SpritePtr _downSprite) {
    engine::Button* b = button.get();
    if (!b) return;
    if (auto* img = b->gameObject()->GetComponent<engine::Image>()) img->sprite = _bagicSprite;
    b->spriteState.pressedSprite = _downSprite;
    // A disabled button keeps the normal look.
    b->spriteState.disabledSprite = _bagicSprite;
    if (engine::Text* t = speedText.get())
        if (DataManager::IsAble() && DataManager::Instance()->savePlayerData)
            t->text = "x" + std::to_string(DataManager::Instance()->savePlayerData->gameSpeed + 1);
}
