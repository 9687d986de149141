#pragma once
#include <array>
#include <string>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine
class PlayBattleStateManager;
class LegendHeroInfoData;

// The art of one legend hero's button: normal, not usable and pressed, then the same three for the hero's
// automatic mode. The battle buttons show the automatic face and, behind its gauge, the automatic dimmed back.
struct HeroBtnBattleState {
    engine::SpritePtr bagicSprtie;
    engine::SpritePtr disableSprtie;
    engine::SpritePtr pressSprtie;
    engine::SpritePtr bagicAutoSprtie;
    engine::SpritePtr disableAutoSprtie;
    engine::SpritePtr pressAutoSprtie;
};

// The battle's two legend-hero buttons, one per equipped slot: a press (or the automatic toggle) summons the
// slot's hero when it is ready; the face shows its re-cool as a filling gauge and, while the hero is on the
// field, its seconds left. Both times live in the hero's record; the battle controller drives the refresh.
class HeroSummonButtons : public engine::Behaviour {
public:
    // The widgets of one button.
    struct Slot {
        engine::Ref<engine::GameObject> heroBtnObject;
        engine::Ref<engine::Image> readyImg;
        engine::Ref<engine::Image> backHeroBackImg;
        engine::Ref<engine::Image> HeroSummonBtnImg;
        engine::Ref<engine::Button> HeroSummonBtn;
        engine::Ref<engine::Text> HeroSummonBtnTimer;
        engine::Ref<engine::Button> autoBtn;
    };
    std::array<Slot, 2> slots;
    engine::Ref<engine::GameObject> heroGridLayoutGroup;
    // Per hero index.
    std::vector<HeroBtnBattleState> heroArt;
    // The toggle: 0 on, 1 on pressed, 2 off, 3 off pressed.
    std::vector<engine::SpritePtr> heroAutoSpriteList;
    engine::Ref<PlayBattleStateManager> battle;

    int mHeroIdx = -1;
    int mHero2Idx = -1;

    // Set-up of both buttons and toggles from the record's slots.
    void Init();
    void HeroBtnInit();
    void Hero2BtnInit();
    void InitHeroAutoBtn();
    void SummonEquipHeroButtonDown();
    void SummonEquipHero2ButtonDown();
    void UpdateHeroBtn();
    void UpdateHero2Btn();
    void CalHeroGuage();
    void CalHero2Guage();
    void UpdateHeroCoolTimer(bool _isActive);
    void UpdateHero2CoolTimer(bool _isActive);
    void OnOffHeroAutoBtn(int _idx);
    void OnHero2Btn(bool _able);
    static void ChangeBtnImg(engine::Image* _img, engine::SpritePtr _bagicSprite, engine::SpritePtr _downSprite);

    // The seconds text of an on-field time ("33s").
    [[nodiscard]] static std::string TimerText(float _timeCount, const std::string& _suffix);
    // The re-cool gauge: the share of the base re-cool time that has passed.
    [[nodiscard]] static float GuageFill(float _reCoolTimeCount, float _baseReCool);

private:
    void SlotInit(int _slot);
    void SummonPress(int _slot);
    void UpdateSlot(int _slot);
    void CalGuage(int _slot);
    void UpdateCoolTimer(int _slot, bool _isActive);
    void ShowAuto(int _slot);
    [[nodiscard]] int& HeroOf(int _slot) { return _slot == 0 ? mHeroIdx : mHero2Idx; }
    [[nodiscard]] int EquippedOf(int _slot) const;
    [[nodiscard]] LegendHeroInfoData* RecordOf(int _slot) const;
    std::array<long, 2> mAutoPressFrame{-1, -1};
    bool mBound = false;
};
