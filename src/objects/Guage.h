#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Color.h"
#include "hub/Enums.h"

// A fill gauge: unit HP bars, stepped gauges and cool-downs. Left and Bottom show the amount and are full at
// fill 1; Right and Top show 1 - amount and are full at fill 0 (they run down).
class Guage : public engine::Cloneable<Guage, engine::Behaviour> {
public:
    bool defaultInit = false;
    float guageAmount = 1;
    engine::Ref<engine::Image> guageImg;
    bool rewindGuage = false;
    bool startViewGuage = true;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::GameObject> chieldObject;

    void Awake() override;

    void Init(GuageDir _dir, float _amount, float _coolTime, bool _reset);
    void ViewGuage(bool _able);
    [[nodiscard]] bool IsViewGuage() const;
    void SetGuage(float _amount);
    // One step of a stepped gauge; true when it was already full before this call.
    bool GuageUp(float _upAmount);
    // One frame of a cool-down; true once it is complete.
    bool GuageCal();
    [[nodiscard]] float GetGuageFillAmount() const;
    [[nodiscard]] bool IsMaxGuage() const { return mMaxGuage && !rewindGuage; }
    void DestroyGuage();
    [[nodiscard]] GuageDir GetGuageDir() const { return mGuageDir; }

private:
    [[nodiscard]] bool RunsDown() const { return mGuageDir == GuageDir::Right || mGuageDir == GuageDir::Top; }
    [[nodiscard]] bool IsFull() const;
    void SetFill(float _fill);

    GuageDir mGuageDir = GuageDir::Left;
    bool mMaxGuage = false;
    float mCoolTime = 1;
};

// A bar that shifts from green through orange to red as it empties.
class HpBar : public engine::Cloneable<HpBar, engine::Behaviour> {
public:
    engine::Ref<engine::Image> bar;

    void Awake() override;
    void SetHpBar(float _amount);
    void SetHpBarNoaml(float _amount);
    // The colour SetHpBar fades to for an amount.
    [[nodiscard]] engine::Color TargetColor(float _amount) const;

private:
    engine::Color mStartColor{0.36f, 0.96f, 0, 1};
    engine::Color mMiddleColr{1, 0.39f, 0, 1};
    engine::Color mEndColor{1, 0, 0, 1};
};
