#pragma once
#include <string>
#include <vector>
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/util/Vector.h"
#include "objects/FieldEvents.h"
#include "shell/SceneController.h"

namespace engine {
class GameObject;
}
class SelectCharactorIconView;
class SoundPlay;

// The developer test battle ("PlayBattleTestState", tag "PlayBattleTestStateManager"): the developer picks how
// many units of each kind each side gets, the start button brings them in one by one, and they fight with no
// waves, no end, no rewards and no magic. Units can be dragged, and each shows its ranges.
class PlayBattleTestStateManager : public SceneController, public FieldEvents {
public:
    PlayBattleTestStateManager();
    ~PlayBattleTestStateManager() override;

    // Picked counts per kind, one entry per entry of the current era's ally list.
    std::vector<int> allyNumList;
    std::vector<int> enemyNumList;
    // Template name of a count icon, and the two sides' icon containers.
    std::string sampleCharIconView;
    engine::Ref<engine::GameObject> allySelectIconViewRootTr;
    engine::Ref<engine::GameObject> enemySelectIconViewRootTr;
    bool mTocuhCharactor = false;
    int mTouchLimit = 1;
    int mTouchCount = 0;
    bool mStartOneSecondPass = false;
    engine::Ref<SoundPlay> mSoundNearAttack;
    engine::Ref<SoundPlay> mSoundLongAttack;
    std::vector<engine::Ref<SoundPlay>> mSoundPoolNearAttack;
    std::vector<engine::Ref<SoundPlay>> mSoundPoolLongAttack;
    int mSelectSoundNearAttack = 0;
    int mSelectSoundLongAttack = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    [[nodiscard]] StageCurrent Stage() const override { return StageCurrent::PlayBattleTest; }
    void StateInit() override;
    FieldEvents* Events() override { return this; }
    void ClearPicking() override;

    // --- picks ---
    void AllyAdd(int _idx);
    void EnemyAdd(int _idx);
    void AllyErase(int _idx);
    void EnemyErase(int _idx);
    void AllyEnemyStorageListClear();
    // The side's picked count of kind _idx (0 outside the list).
    [[nodiscard]] int PickCount(AI_Type _side, int _idx) const;
    int TestPickCount(AI_Type _side, int _idx) const override { return PickCount(_side, _idx); }
    void TestPickErase(AI_Type _side, int _idx) override;
    // The kind an enemy pick stands for: ally indexes run past the era's monster kinds, so they are clamped.
    [[nodiscard]] static int MonsterKindOf(int _idx);

    // --- the run ---
    void GameStart();
    void GameReStart(bool _storageClear);
    void ClearInitValue();
    void ExitGame();
    void StageImageChangeRandom();
    [[nodiscard]] bool IsGameEnd() const override { return mGameEnd; }
    // The test battle never ends by itself.
    void GameEndCheck() {}
    // Stops the test battle: spawns end and units remove themselves.
    void EndGame() { mGameEnd = true; }
    [[nodiscard]] bool IsAllyTransformChildCountZero() const;
    [[nodiscard]] bool IsAllyArrayNull() const;
    [[nodiscard]] int RunningSpawns() const;

    // --- sounds ---
    void InitSoundPoolNearAttack(int _num);
    void InitSoundPoolLongAttack(int _num);
    void SoundPoolPlayNearAttack();
    void SoundPoolPlayLongAttack();
    void OnAttackSound(bool _near) override;

    // --- touch ---
    void MouseDownAt(engine::Vector2 _screen);
    void MouseUpAt(engine::Vector2 _screen);

    engine::Routine UpdateCol();
    engine::Routine OneSecondUpdate();

private:
    std::vector<int>& CountsOf(AI_Type _side) { return _side == AI_Type::Enemy ? enemyNumList : allyNumList; }
    engine::GameObject* RootOf(AI_Type _side) const;
    SelectCharactorIconView* FindIcon(AI_Type _side, int _idx) const;
    void Add(AI_Type _side, int _idx);
    void Erase(AI_Type _side, int _idx);
    engine::Routine SpawnCol(engine::Ref<SelectCharactorIconView> _icon, AI_Type _side);
    bool mGameEnd = false;
    std::vector<engine::RoutineHandle> mSpawnCols;
};
