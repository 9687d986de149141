/*
 * Carries a result popup from its showing to its single hide step. Show turns the object on, marks
 * it shown and lets the derived popup fill itself in. Hide merely turns the object off; the
 * closing work hangs on OnDisable, so other ways of disabling the popup reach it too. The shown
 * mark ties these together and also decides whether a video may be asked for or paid.
 */
#include "battle/BattleResultPopup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "services/RewardVideoManager.h"
#include "shell/LoadingManager.h"

BattleResultPopup::~BattleResultPopup() = default;

void BattleResultPopup::Show() {
    gameObject()->SetActive(true);
    mShown = true;
    OnShown();
    if (DataManager::IsAble()) DataManager::Instance()->ShowPlayAds();
}

void BattleResultPopup::Reward() {
    if (!mShown || !DataManager::IsAble()) return;
    RewardVideoManager* front = DataManager::Instance()->rewardVideoManager.get();
    if (!front) return;
    // The video can end long after this call, so the callback holds a link it can test rather than
    // a bare pointer.
    engine::Ref<BattleResultPopup> self(this);
    front->ShowAds(this, [self] {
        // Paid only to a popup still up: a video finished after the popup closed gives nothing.
        if (self && self->mShown) self->RewardSuc();
    });
}

void BattleResultPopup::ButtonDown(int _intType) {
    if (IsVideoButton(_intType))
        Reward();
    else
        Hide();
}

void BattleResultPopup::Hide() {
    if (gameObject()) gameObject()->SetActive(false);
}

void BattleResultPopup::OnDisable() {
    if (!mShown) return;
    // Cleared before OnHidden, so that a further disable from inside that step cannot run it
    // twice, and a late video finds the popup closed.
    mShown = false;
    OnHidden();
}

void BattleResultPopup::BackPlayMainState() {
    if (!DataManager::IsAble()) return;
    if (LoadingManager* loading = DataManager::Instance()->loadingManager.get()) loading->LoadScene("PlayMainState");
}

// An empty link is passed over, so popups may lack the button.
void BattleResultPopup::SetPressable(const engine::Ref<engine::Button>& _button, bool _pressable) {
    if (engine::Button* b = _button.get()) b->interactable = _pressable;
}

DataManager* BattleResultPopup::Hub() { return DataManager::IsAble() ? DataManager::Instance() : nullptr; }

void BattleResultPopup::SetText(const engine::Ref<engine::Text>& _text, const std::string& _value) {
    if (engine::Text* t = _text.get()) t->text = _value;
}

std::string BattleResultPopup::Local(int _key) { return Hub() ? Hub()->GetLocalStringData(_key).word : ""; }
