#pragma once
#include <memory>
#include <vector>
#include "engine/core/Ref.h"
#include "objects/FieldEvents.h"
#include "shell/SceneController.h"

class SoundPlay;
class DPSContentController;
class MagicUse;
class ObjectAllyBattleState;

// The battle scene's controller; its object is tagged "PlayBattleStateManager".
class PlayBattleStateManager : public SceneController, public FieldEvents {
public:
    ~PlayBattleStateManager() override;

    // Pools of the attack sounds, played in turn.
    std::vector<engine::Ref<SoundPlay>> nearAttackSoundPool;
    std::vector<engine::Ref<SoundPlay>> longAttackSoundPool;
    bool isAllyHpiLstReset = false;
    std::vector<int> objectAllyBattleStateDeadList;
    // Per ally kind, the kept state of each soldier index, so a soldier respawned in the next wave of the
    // same battle keeps its predecessor's HP.
    std::vector<std::vector<std::shared_ptr<ObjectAllyBattleState>>> objectAllyBattleStateList;
    engine::Ref<DPSContentController> dPSContentController;
    engine::Ref<MagicUse> PlayerMagicUse;

    // Sizes the kept states to the era's ally kinds before the hub sets the battle up.
    void Start() override;
    [[nodiscard]] StageCurrent Stage() const override { return StageCurrent::PlayBattle; }
    void StateInit() override;
    void SetBmgsound() override;
    FieldEvents* Events() override { return this; }
    [[nodiscard]] bool IsGameEnd() const override { return mGameEnd; }
    // The end check needs the unit registry's side counts; until the registry answers them it finds no end.
    void GameEndCheck();
    void SoundPoolPlayNearAttack();
    void SoundPoolPlayLongAttack();
    void SetTripleReward();
    void DisableTripleReward();
    // The win and loss handling set the end flag; the full results belong to the battle flow.
    void Win();
    void Lose();

    // --- field events of the battle ---
    void OnEnemyDamaged(int _attackModelNum, long _damage) override;
    void OnAllyDead(int _modelNum) override;
    void OnUnitLeftField() override;
    void OnAttackSound(bool _near) override;
    void LinkAllyState(ObjectControllor* _unit, int _kind, int _idxCol) override;
    [[nodiscard]] std::optional<bool> AllyHpReset() const override { return isAllyHpiLstReset; }
    void OnPlayerMagicPlaced(MagicUse* _use) override;

private:
    bool mGameEnd = false;
    size_t mNearAttackIdx = 0;
    size_t mLongAttackIdx = 0;
};
