#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class DebugWindow;
class ExceptionWindow;
class NoticeWindow;
class SoundPlay;
class DPSContentController;
class MagicUse;
class ObjectAllyBattleState;

// The battle scene's controller; its object is tagged "PlayBattleStateManager".
class PlayBattleStateManager : public engine::Behaviour {
public:
    ~PlayBattleStateManager() override;

    engine::Ref<ExceptionWindow> exceptionWindow;
    engine::Ref<NoticeWindow> noticeWindow;
    engine::Ref<DebugWindow> debugWindow;
    // Scene settings: the closable popups and the back target (empty means "PlayMainState").
    std::vector<engine::Ref<engine::GameObject>> ExceptionPopupExit;
    std::string backBtnState;
    // Battle music by era.
    std::vector<engine::Ref<SoundPlay>> mapBgmSound;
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
    [[nodiscard]] bool IsGameEnd() const { return mGameEnd; }
    // The end check needs the unit registry's side counts; until the registry answers them it finds no end.
    void GameEndCheck();
    void SoundPoolPlayNearAttack();
    void SoundPoolPlayLongAttack();
    void SetBmgsound();
    void SetTripleReward();
    void DisableTripleReward();
    // The win and loss handling set the end flag; the full results belong to the battle flow.
    void Win();
    void Lose();

private:
    bool mGameEnd = false;
    size_t mNearAttackIdx = 0;
    size_t mLongAttackIdx = 0;
};
