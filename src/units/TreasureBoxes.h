#pragma once
#include <memory>
#include <string>
#include "engine/bignum/BigInt.h"
#include "engine/core/Ref.h"
#include "units/ClipSwitchUnit.h"

namespace engine {
class Button;
}

// The reward both boxes draw: one of coin, dia or stone, with the chances it was drawn at.
struct TreasureReward {
    ItemKind kind = ItemKind::Coin;
    engine::BigInt coin, dia, stone;
    float coinPercent = 0;
    float diaPercent = 0;

    // Chances in percent: coin 75 - bonuses, dia 20 + its bonuses, stone the rest.
    static void Chances(float& _coin, float& _dia);
    // Draws the kind and its amount; the income box pays more dia and stone than the battle box.
    static TreasureReward Draw(bool _incomeBox);
    [[nodiscard]] const engine::BigInt& Amount() const;
    // Adds it to the balance 1.2 s later (on the hub, so it completes whatever happens to the box) and
    // writes the developer line under _prefix.
    void Pay(const std::string& _prefix) const;
};

// What both boxes share: the reward routine.
class RewardBoxBase : public ClipSwitchUnit {
protected:
    // Draws and pays, then throws _pickups pickups of the paid kind (next frame, while the game plays).
    engine::Routine DropItemTreasureBoxCol(bool _incomeBox);
};

// The battle field's treasure box: stands still on the enemy side and pays once when destroyed.
class TreasureBox : public engine::Cloneable<TreasureBox, RewardBoxBase> {
public:
    bool mRoateInit = false;
    engine::Ref<engine::GameObject> damagePos;

    void InitValue(Orvanta _orvanta) override;
    void DropItem(bool _isNotDrop) override;
    engine::Routine Idle() override;
    engine::Vector3 GetHitPos() override;
    engine::Routine Dead() override;
    void SetState(CharacterState _newState) override;
    bool Damage(Orvanta _orvanta, bool _isHypnosis, int _attackModelNum, double _dmg, bool _viewDmgFont,
                float _missPercent, float _criticalPercent) override;
    void DropItems();

private:
    engine::Routine FiveDrops();
};

// The income reward box (the effect "IncomeRewardBox"): pops out, lives 20 s and pays once, by a tap or a
// watched video.
class PumpingIncomeTreasureBox : public engine::Cloneable<PumpingIncomeTreasureBox, RewardBoxBase> {
public:
    static constexpr float kLifeTime = 20;

    float defaultScale = 1;
    bool xJump = true;
    bool yJump = true;
    float time = 0.5f;
    float power = 1;
    int numJump = 1;
    float minPos = 0.3f;
    float maxPos = 0.8f;
    engine::Ref<engine::Button> btn;

    void SetUpUnit() override;
    void CleanUpUnit() override {}
    void DropItem(bool _isNotDrop) override;
    void ButtonDown();
    void DropItems();
    // Asks for a rewarded video that pays the box.
    void Reward();
    void RewardSuc();
    // Whether the reward was paid (by a tap or a video), shared with a pending video's handler.
    [[nodiscard]] bool IsPaid() const { return *mPaid; }
    // The handler a video runs: pays through the box while it stands, else straight through the hub.
    [[nodiscard]] std::function<void()> RewardHandler();

private:
    engine::Routine JumpCol();
    engine::Routine FadeSprite(float _time);
    // Made at set-up, so a copy never shares it.
    std::shared_ptr<bool> mPaid = std::make_shared<bool>(false);
};
