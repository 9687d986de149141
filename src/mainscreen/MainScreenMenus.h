#pragma once
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/time/Routine.h"
#include "engine/util/Vector.h"

namespace engine {
class Button;
class Image;
class RectTransform;
} // namespace engine

// The menu buttons that open only once the player has reached their point of the game.
enum class BtnName {
    BottomMainWarrior = 0,
    BottomBattleSkillItem = 1,
    BottomMainOrvanta = 2,
    BottomSkillItem = 3,
    BottomMainOrvantaUpgradeWindow = 4,
    BottomMainAutoCreate = 5,
    RightMainBoss = 6,
    TopMainQuestMap = 7,
    BottomMainRelic = 8,
    BottomMainWarriorInHero = 9,
    BottomMainWarriorInLegnedHero = 10,
    RightMainPVP = 11,
    BottomMainWarriorInRuneStone = 12,
    RightMainDPS = 13,
    BagicTutorialEnd = 14,
};

// Shows its button once the button's condition holds; the PvP entry instead stays pressable or covered.
class OpenBtnActive : public engine::Behaviour {
public:
    OpenBtnActive();
    ~OpenBtnActive() override;

    BtnName btnName = BtnName::BottomMainWarrior;

    void OnEnable() override;
    void UpdateBtn();
    // Whether the button's condition holds now in the player record.
    [[nodiscard]] static bool IsOpen(BtnName _name);

private:
    // One pending retest at a time, however often the button is shown.
    void RetestLater();
};

// A button pressable only on the main screen.
class OnlyPlayStateEnableButton : public engine::Behaviour {
public:
    ~OnlyPlayStateEnableButton() override;
    engine::Ref<engine::Button> Btn;
    void OnEnable() override;
};

// A fold button that slides a column of buttons between two sets of places; presses while the column moves
// are ignored. The left and the right column differ in their timing, order, turn and tutorial steps.
class FoldColumnButton : public engine::Behaviour {
public:
    ~FoldColumnButton() override;

    std::vector<engine::Ref<engine::RectTransform>> objectlist;
    std::vector<engine::Vector2> posAfterlist;
    std::vector<engine::Vector2> posBeforelist;
    engine::Ref<engine::Image> mainImg;
    engine::Ref<engine::GameObject> tap;
    engine::SpritePtr OnButton1, OffButton1, OnButton2, OffButton2;
    bool downButton = false;
    bool updateButton = false;

    static constexpr float kMoveTime = 0.25f;

    void ButtonDown();
    engine::Routine CalUpdateButton();

protected:
    // One object's move: started after a wait of its own (none: in the same frame as the one before).
    struct Step {
        float wait = 0;
        size_t index = 0;
        engine::Vector2 to;
        bool turn = false;
        engine::Vector3 rotation;
    };
    virtual void TutorialHook() = 0;
    // The column's moves for the state just entered, in order.
    [[nodiscard]] virtual std::vector<Step> Steps() const = 0;
    void Tween(const Step& _step);
    void ShowLook();
};

// The left column (the automatic buttons): folding in moves them one after another, folding out at once.
class LeftUIButton : public FoldColumnButton {
public:
    ~LeftUIButton() override;
    static constexpr float kStagger = 0.075f;

protected:
    void TutorialHook() override;
    [[nodiscard]] std::vector<Step> Steps() const override;
};

// The right column (the battle entries): it starts folded; unfolding goes down the list, folding back up it,
// each object turning upright or a quarter turn as it moves.
class RightUIButton : public FoldColumnButton {
public:
    ~RightUIButton() override;
    bool isRotate = true;
    static constexpr float kUnfoldStagger = 0.07f;
    static constexpr float kFoldStagger = 0.05f;

    void Start() override;

protected:
    void TutorialHook() override;
    [[nodiscard]] std::vector<Step> Steps() const override;
};
