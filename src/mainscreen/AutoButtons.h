#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/time/Routine.h"
#include "engine/util/Color.h"
#include "hub/Enums.h"

namespace engine {
class Image;
}

// The main screen's automatic buttons: once a level of its store item is bought, the gauge fills over the
// item's period and the action runs each time it is full. The period, the switch and the timer are the
// kind's; the timer lives in the player record, so the fill survives scene changes and restarts.
class AutoGaugeButton : public engine::Behaviour {
public:
    ~AutoGaugeButton() override;

    engine::Ref<engine::Image> mainImg;
    engine::Ref<engine::Image> autoGuage;
    engine::SpritePtr onSprite, offSprite;
    bool mIsActive = false;

    void OnEnable() override;
    // The create and merge buttons flip their switch; the gem button has none.
    void ButtonDown();
    void SetViewImage();
    engine::Routine UpdateGuage();
    // One frame of the gauge: the timer grows while the switch is on and the action runs at the period.
    void Step(float _dt);

protected:
    [[nodiscard]] virtual StoreBagicItemContentType Item() const = 0;
    // The switch in the record; nullptr for a button that always counts.
    [[nodiscard]] virtual bool* Switch() const = 0;
    [[nodiscard]] virtual float& Timer() const = 0;
    virtual void Action() = 0;
    [[nodiscard]] virtual engine::Color OnTint() const { return engine::Color(1, 1, 1, 1); }

private:
    // A period of 0 or less is reported once, not every frame.
    bool mBadPeriodReported = false;
};

// Presses the summon button by itself.
class CreateAuto : public AutoGaugeButton {
protected:
    [[nodiscard]] StoreBagicItemContentType Item() const override;
    [[nodiscard]] bool* Switch() const override;
    [[nodiscard]] float& Timer() const override;
    void Action() override;
    [[nodiscard]] engine::Color OnTint() const override { return engine::Color(1, 1, 0.25f, 1); }
};

// Runs one automatic merge pass.
class CombineAuto : public AutoGaugeButton {
protected:
    [[nodiscard]] StoreBagicItemContentType Item() const override;
    [[nodiscard]] bool* Switch() const override;
    [[nodiscard]] float& Timer() const override;
    void Action() override;
};

// Pays one dia.
class GemAuto : public AutoGaugeButton {
protected:
    [[nodiscard]] StoreBagicItemContentType Item() const override;
    [[nodiscard]] bool* Switch() const override { return nullptr; }
    [[nodiscard]] float& Timer() const override;
    void Action() override;
};
