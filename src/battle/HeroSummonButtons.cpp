/*
 * Runs the two legend-hero buttons through shared methods that take a slot number, 0 or 1. Init
 * adds the listeners and copies the equipped heroes into mHeroIdx and mHero2Idx, where -1 marks an
 * empty slot that the refresh methods skip. CalGuage then lowers the re-cool time and calls
 * UpdateSlot, which redraws the button from the hero's record or, in automatic mode, presses it.
 * Manual and automatic presses meet in SummonPress, which asks the hub for the hero and refreshes
 * the slot.
 */
#include "battle/HeroSummonButtons.h"
#include <cmath>
#include "battle/PlayBattleStateManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "objects/ObjectManager.h"
#include "save/LegendHeroInfoData.h"
#include "save/SavePlayerData.h"

namespace {

DataManager* Hub() { return DataManager::IsAble() ? DataManager::Instance() : nullptr; }

void Show(engine::Image* _img, bool _on) {
    if (_img) _img->SetEnabled(_on);
}

// An index past the end gives no sprite, so a short list cannot be read out of bounds.
engine::SpritePtr SpriteAt(const std::vector<engine::SpritePtr>& _list, size_t _i) {
    return _i < _list.size() ? _list[_i] : nullptr;
}

} // namespace

// The value is rounded, not cut: 32.5 with the suffix "s" reads "33s", and 0.4 reads "0s".
std::string HeroSummonButtons::TimerText(float _timeCount, const std::string& _suffix) {
    // Half a second rounds away from zero.
    // A time no timer can hold shows as 0 rather than overflowing the cast.
    const float t = std::isfinite(_timeCount) && std::fabs(_timeCount) < 1.0e9f ? _timeCount : 0.0f;
    return std::to_string(static_cast<long>(std::round(t))) + _suffix;
}

// With a base of 10 and 2.5 still to wait the fill is 0.75. A base of zero or less counts as full
// and avoids the division.
float HeroSummonButtons::GuageFill(float _reCoolTimeCount, float _baseReCool) {
    return _baseReCool > 0 ? (_baseReCool - _reCoolTimeCount) / _baseReCool : 1.0f;
}

// Reads the saved choice directly, with -1 when there is no hub or save data. The cached index
// follows it only when SlotInit runs.
int HeroSummonButtons::EquippedOf(int _slot) const {
    DataManager* hub = Hub();
    if (!hub || !hub->savePlayerData) return -1;
    return _slot == 0 ? hub->savePlayerData->useLegnedHeroNum : hub->savePlayerData->useLegnedHero2Num;
}

// Looks up by the cached index, not the saved one, so it returns the record of the hero the button
// was set up for, or null for an empty slot.
LegendHeroInfoData* HeroSummonButtons::RecordOf(int _slot) const {
    DataManager* hub = Hub();
    const int h = _slot == 0 ? mHeroIdx : mHero2Idx;
    return hub && h >= 0 ? hub->LegendHero(static_cast<ObjectAllyHeroName>(h)) : nullptr;
}

// --- set-up --------------------------------------------------------------------------------------------------

void HeroSummonButtons::Init() {
    // Init can run again to pick up a changed hero; the flag keeps a second run from adding the
    // listeners twice, which would make one click on the toggle switch it on and off again.
    if (!mBound) {
        mBound = true;
        engine::Ref<HeroSummonButtons> self(this);
        for (int s = 0; s < 2; ++s) {
            if (engine::Button* b = slots[s].HeroSummonBtn.get())
                b->onClick.AddListener([self, s] {
                    // The click may come after this component is gone, so the Ref is tested before
                    // use.
                    if (!self) return;
                    if (s == 0)
                        self->SummonEquipHeroButtonDown();
                    else
                        self->SummonEquipHero2ButtonDown();
                });
            if (engine::Button* t = slots[s].autoBtn.get())
                t->onClick.AddListener([self, s] {
                    if (self) self->OnOffHeroAutoBtn(s);
                });
        }
    }
    HeroBtnInit();
    Hero2BtnInit();
    InitHeroAutoBtn();
}

void HeroSummonButtons::HeroBtnInit() { SlotInit(0); }
void HeroSummonButtons::Hero2BtnInit() { SlotInit(1); }

void HeroSummonButtons::SlotInit(int _slot) {
    Slot& s = slots[_slot];
    // A reference to the member itself, so the assignments below change mHeroIdx or mHero2Idx.
    int& hero = HeroOf(_slot);
    hero = EquippedOf(_slot);
    if (hero == -1 || hero < 0 || hero >= static_cast<int>(heroArt.size())) {
        // A slot naming a hero without art is shown empty rather than half drawn.
        hero = -1;
        if (_slot == 0) {
            if (engine::GameObject* g = s.heroBtnObject.get()) g->SetActive(false);
        } else {
            // The second button is switched widget by widget as well as by its object, while the
            // first needs only its object.
            OnHero2Btn(false);
        }
        return;
    }
    if (_slot == 0) {
        if (engine::GameObject* g = s.heroBtnObject.get()) g->SetActive(true);
    } else {
        OnHero2Btn(true);
    }
    const HeroBtnBattleState& art = heroArt[static_cast<size_t>(hero)];
    // Passing the same sprite twice keeps the face unchanged when it is pressed or disabled.
    ChangeBtnImg(s.HeroSummonBtnImg.get(), art.bagicAutoSprtie, art.bagicAutoSprtie);
    if (engine::Image* back = s.backHeroBackImg.get()) back->sprite = art.disableAutoSprtie;
    // Brings gauge, timer and ready mark in line with the record; in automatic mode this can
    // already summon the hero.
    UpdateSlot(_slot);
}

void HeroSummonButtons::OnHero2Btn(bool _able) {
    Slot& s = slots[1];
    if (engine::GameObject* g = s.heroBtnObject.get()) g->SetActive(_able);
    Show(s.readyImg.get(), _able);
    if (engine::Button* b = s.HeroSummonBtn.get()) b->SetEnabled(_able);
    if (engine::Text* t = s.HeroSummonBtnTimer.get()) t->SetEnabled(_able);
    Show(s.backHeroBackImg.get(), _able);
    Show(s.HeroSummonBtnImg.get(), _able);
    if (engine::Button* toggle = s.autoBtn.get()) {
        toggle->SetEnabled(_able);
        if (engine::Image* img = toggle->image()) {
            img->SetEnabled(_able);
            // Pointer hits are switched together with the picture, so a hidden toggle does not
            // catch clicks.
            img->raycastTarget = _able;
        }
    }
    if (engine::Image* back = s.backHeroBackImg.get()) back->raycastTarget = _able;
    if (engine::Image* face = s.HeroSummonBtnImg.get()) face->raycastTarget = _able;
}

void HeroSummonButtons::InitHeroAutoBtn() {
    for (int s = 0; s < 2; ++s)
        if (HeroOf(s) != -1) ShowAuto(s);
}

void HeroSummonButtons::ShowAuto(int _slot) {
    const LegendHeroInfoData* r = RecordOf(_slot);
    engine::Button* toggle = slots[_slot].autoBtn.get();
    if (!r || !toggle) return;
    const bool on = r->isAuto;
    // The list holds pairs of normal and pressed: 0 and 1 when automatic mode is on, 2 and 3 when
    // it is off.
    ChangeBtnImg(toggle->image(), SpriteAt(heroAutoSpriteList, on ? 0 : 2), SpriteAt(heroAutoSpriteList, on ? 1 : 3));
}

void HeroSummonButtons::ChangeBtnImg(engine::Image* _img, engine::SpritePtr _bagicSprite,
                                     engine::SpritePtr _downSprite) {
    if (!_img) return;
    _img->sprite = _bagicSprite;
    // Only a Button on the image's own object gets the pressed and disabled sprites; without one
    // just the picture changes.
    if (engine::Button* b = _img->gameObject()->GetComponent<engine::Button>()) {
        b->spriteState.pressedSprite = _downSprite;
        b->spriteState.disabledSprite = _downSprite;
    }
}

// --- presses ---------------------------------------------------------------------------------------------------

void HeroSummonButtons::SummonEquipHeroButtonDown() { SummonPress(0); }
void HeroSummonButtons::SummonEquipHero2ButtonDown() { SummonPress(1); }

// The checks come first and return before anything is changed, so a refused press leaves the
// widgets and the record as they were.
void HeroSummonButtons::SummonPress(int _slot) {
    DataManager* hub = Hub();
    const int hero = HeroOf(_slot);
    const int equipped = EquippedOf(_slot);
    LegendHeroInfoData* r = RecordOf(_slot);
    if (!hub || hero == -1 || equipped == -1 || !r) return;
    // A hero still on the field or still re-cooling cannot be summoned. Zero and small negative
    // values count as finished.
    if (r->timeCount > 0 || r->reCoolTimeCount > 0) return;
    ObjectManager* om = hub->objectManager.get();
    engine::GameObject* allies = om ? om->allyTranfrom.get() : nullptr;
    // Needs at least one object under the allies' parent; with none there the press is refused.
    if (!allies || allies->transform()->childCount() == 0) return;
    PlayBattleStateManager* b = battle.get();
    if (b && b->IsGameEnd()) return;
    Slot& s = slots[_slot];
    // Locks the button and empties the gauge before the hub is asked for the hero; UpdateSlot at
    // the end then redraws from the record, whatever the call left in it.
    if (engine::Button* btn = s.HeroSummonBtn.get()) btn->interactable = false;
    if (engine::Image* face = s.HeroSummonBtnImg.get()) face->SetFillAmount(0);
    Show(s.readyImg.get(), false);
    UpdateCoolTimer(_slot, true);
    r->attackCoolTime = 0;
    hub->AddHeroObject(static_cast<ObjectAllyHeroName>(equipped), _slot);
    UpdateSlot(_slot);
}

void HeroSummonButtons::OnOffHeroAutoBtn(int _idx) {
    // Any index other than 0 means the second slot, which keeps the array access in range.
    const int slot = _idx == 0 ? 0 : 1;
    const int equipped = EquippedOf(slot);
    DataManager* hub = Hub();
    if (equipped == -1 || !hub) return;
    LegendHeroInfoData* r = hub->LegendHero(static_cast<ObjectAllyHeroName>(equipped));
    if (!r) return;
    r->isAuto = !r->isAuto;
    ShowAuto(slot);
}

// --- refresh -----------------------------------------------------------------------------------------------

void HeroSummonButtons::UpdateHeroBtn() { UpdateSlot(0); }
void HeroSummonButtons::UpdateHero2Btn() { UpdateSlot(1); }

// Picks one of three looks. With no re-cool left the button is ready; with re-cool left and no
// field time the gauge fills; with both left the gauge is empty and the timer shows the seconds.
void HeroSummonButtons::UpdateSlot(int _slot) {
    if (HeroOf(_slot) == -1) return;
    LegendHeroInfoData* r = RecordOf(_slot);
    if (!r) return;
    Slot& s = slots[_slot];
    if (r->reCoolTimeCount <= 0) {
        // SummonPress ends by calling UpdateSlot again. The frame number is stored before the
        // press, so that inner call, still finding the hero ready, draws the ready look instead of
        // pressing again without end.
        if (r->isAuto && mAutoPressFrame[_slot] != engine::Time::frameCount) {
            // One automatic press per button and frame; one that starts no entry leaves the hero ready.
            mAutoPressFrame[_slot] = engine::Time::frameCount;
            SummonPress(_slot);
            return;
        }
        Show(s.readyImg.get(), true);
        UpdateCoolTimer(_slot, false);
        if (engine::Button* btn = s.HeroSummonBtn.get()) btn->interactable = true;
        if (engine::Image* face = s.HeroSummonBtnImg.get()) face->SetFillAmount(1);
        return;
    }
    Show(s.readyImg.get(), false);
    DataManager* hub = Hub();
    engine::Image* face = s.HeroSummonBtnImg.get();
    if (r->timeCount <= 0) {
        UpdateCoolTimer(_slot, false);
        // The gauge is measured against the hub's heroReCoolTime, so it is full when the record's
        // count reaches zero.
        if (face && hub) face->SetFillAmount(GuageFill(r->reCoolTimeCount, hub->heroReCoolTime));
    } else {
        if (face) face->SetFillAmount(0);
        UpdateCoolTimer(_slot, true);
    }
}

void HeroSummonButtons::UpdateHeroCoolTimer(bool _isActive) { UpdateCoolTimer(0, _isActive); }
void HeroSummonButtons::UpdateHero2CoolTimer(bool _isActive) { UpdateCoolTimer(1, _isActive); }

void HeroSummonButtons::UpdateCoolTimer(int _slot, bool _isActive) {
    if (HeroOf(_slot) == -1) return;
    engine::Text* t = slots[_slot].HeroSummonBtnTimer.get();
    if (!t) return;
    // The text is enabled or disabled first; its content is only rebuilt while it is visible.
    t->SetEnabled(_isActive);
    if (!_isActive) return;
    const LegendHeroInfoData* r = RecordOf(_slot);
    PlayBattleStateManager* b = battle.get();
    // With no record the timer reads 0, and with no battle manager the number has no suffix.
    t->text = TimerText(r ? r->timeCount : 0, b ? b->mSecondStringType : "");
}

void HeroSummonButtons::CalHeroGuage() { CalGuage(0); }
void HeroSummonButtons::CalHero2Guage() { CalGuage(1); }

// Meant to run once per frame, as it takes off one deltaTime per call; a second call in the same
// frame would shorten the wait.
void HeroSummonButtons::CalGuage(int _slot) {
    if (HeroOf(_slot) == -1) return;
    LegendHeroInfoData* r = RecordOf(_slot);
    // Re-cooling begins only when the field time is used up. The last step may pass zero, for
    // example 0.01 - 0.02 = -0.01, which UpdateSlot treats as ready.
    if (r && r->timeCount <= 0) r->reCoolTimeCount -= engine::Time::deltaTime;
    UpdateSlot(_slot);
}
