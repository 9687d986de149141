#pragma once
#include <cstdint>
#include <memory>
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "units/StandingUnit.h"

// The damage-test dummy: whatever a hit deals, it loses one hit point, while the hit's real damage is shown and
// counted on the damage board. It breaks after myHp hits.
class TrainingBot : public StandingUnit {
public:
    int32_t myHp = 100;
    engine::Ref<engine::GameObject> attackPos;

    std::unique_ptr<engine::Component> Clone() const override;
    void InitValue(Orvanta _orvanta) override;
    engine::Routine Idle() override;
    engine::Vector3 GetHitPos() override;
    engine::Routine Dead() override;
    void SetState(CharacterState _newState) override;
    bool Damage(Orvanta _orvanta, bool _isHypnosis, int _attackModelNum, double _dmg, bool _viewDmgFont,
                float _missPercent, float _criticalPercent) override;
    bool DamageCal(double _dmg, bool _viewDmgFont, DamageFontType _fontType) override;

private:
    engine::Routine LastInitCol();
};

// A scene prop: a captive figure that turns about and moves its help bubble from side to side every 0.2 s.
class Princess : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> princessImg;
    engine::Ref<engine::GameObject> helpImg;
    bool mSwap = false;

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Princess>(*this); }
    void Start() override;
    engine::Routine PlayAni();
};
