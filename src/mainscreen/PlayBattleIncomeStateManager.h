#pragma once
#include <vector>
#include "engine/core/Ref.h"
#include "objects/FieldEvents.h"
#include "shell/SceneController.h"

namespace engine {
class Button;
class Text;
} // namespace engine
class IncomeStoneStatue;
class SoundPlay;

// One upgrade button of the income scene: the value now and next, the price (or the maxed text), the button.
struct IncomeBtn {
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::Text> btnText;
    engine::Ref<engine::Button> btn;
};

// The income-scene controller; its object is tagged "PlayBattleIncomeStateManager". It sells the four income
// upgrades of the current era (coin level, dia, stone, one more worker), places the hired workers and lets
// the player drag them.
class PlayBattleIncomeStateManager : public SceneController, public FieldEvents {
public:
    ~PlayBattleIncomeStateManager() override;

    bool mPickAble = true;
    int mTouchLimit = 1;
    int mTouchCount = 0;
    // Index 0 coin, 1 dia, 2 stone, 3 worker.
    std::vector<IncomeBtn> IncomeBtnList;
    engine::Ref<IncomeStoneStatue> stoneStatueObject;
    float modernXPos = 0;
    float modernYPos = 0;
    int modernXIdx = 1;
    int modernYIdx = 0;
    std::vector<engine::Ref<SoundPlay>> mSoundPoolUpgradeBtn;
    int mSelectSoundUpgradeBtn = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    [[nodiscard]] StageCurrent Stage() const override { return StageCurrent::PlayIncome; }
    void StateInit() override;
    void ClearPicking() override;
    void SetBmgsound() override;
    // The workers report nothing the income scene acts on.
    FieldEvents* Events() override { return this; }

    void ButtonDown(int _btnNum);
    void UpgradeIncome(int _btnNum);
    void AddNewObject();
    void BtnViewUpdate();
    void CalModernPos();
    void CalModernIdx();
    void MouseDown();
    void MouseUp();
    void InitSoundPoolUpgrade(int _num);
    void SoundPoolPlayUpgradeBtn();

    // "now<color=red>>next</color>": the value after one more level shown in red.
    [[nodiscard]] static std::string NowNext(const std::string& _now, const std::string& _next);

private:
    // Places the saved workers of the current era, continuing the Modern grid.
    void PlaceSavedWorkers();
    bool mShown = false;
};
