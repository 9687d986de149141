#pragma once
#include "engine/bignum/BigInt.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "units/IncomeDropOff.h"

namespace engine {
class Button;
class GameObject;
class SpriteRenderer;
class Text;
} // namespace engine
class Guage;

// The Stone era's statue in the income scene: shows the stored dia and stone against their thresholds and,
// tapped while a store is full, pays the full stores out. The Stone workers deliver to it.
class IncomeStoneStatue : public IncomeDropOff {
public:
    ~IncomeStoneStatue() override;

    float initLocalScale = 1;
    engine::Ref<engine::SpriteRenderer> spRender;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::GameObject> particleBack;
    engine::Ref<engine::GameObject> particleTab;
    engine::Ref<engine::GameObject> mCoinReturnPos;
    engine::Ref<engine::GameObject> guageRootObject;
    engine::Ref<engine::Text> diaText;
    engine::Ref<engine::Text> stoneText;
    engine::Ref<Guage> diaGuage;
    engine::Ref<Guage> stoneGuage;
    float mCharctorRadius = 0.5f;
    float mReturnDist = 1.25f;
    float mPosYCal = 0.42f;
    bool mDropItem = false;
    engine::BigInt stoneIncomeDiaMax;
    engine::BigInt stoneIncomeStoneMax;

    void Start() override;
    void CalValue();
    void UpdateGuage(bool _isUpgradeAfter) override;
    void ButtonDown();
    void DropItems(bool _dia, bool _stone);
    engine::Routine DropItemCol(bool _dia, bool _stone);
    void DropItem(bool _dia, bool _stone);
    void GetCollectDiaAndStone(bool _dia, bool _stone);

    [[nodiscard]] engine::Vector3 GetRetunPos() const override;
    [[nodiscard]] bool GetReturningAble(engine::Vector3 _pos) const override;
    [[nodiscard]] engine::Vector3 AddCalPos(engine::Vector3 _pos) const override;

    // A store's fill in whole percent steps: 1 once it is at or over the threshold (a threshold of 0 or less
    // counts as 1).
    [[nodiscard]] static float Fill(const engine::BigInt& _stored, const engine::BigInt& _threshold);
    // A threshold the upgrades bring to 0 or below would never fill: it is 1 at least.
    [[nodiscard]] static engine::BigInt ClampThreshold(const engine::BigInt& _threshold);
    // The text of a store: stored " / " threshold, in the number texts.
    [[nodiscard]] static std::string StoreLine(const engine::BigInt& _stored, const engine::BigInt& _threshold);

private:
    [[nodiscard]] float DiaFill() const;
    [[nodiscard]] float StoneFill() const;
};
