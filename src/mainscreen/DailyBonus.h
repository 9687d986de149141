#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

// The daily dia bonus: offered once a day, growing with the days in a row it was taken; a video triples it.
class DailyBonus : public engine::Behaviour {
public:
    ~DailyBonus() override;

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> rewwardText;
    engine::Ref<engine::Text> leftBtnText;
    engine::Ref<engine::Text> rightBtnText;
    engine::Ref<engine::Image> mainImg;
    engine::Ref<engine::Button> leftBtn;
    engine::Ref<engine::Button> rightBtn;
    // The popup's panel, shown while the bonus is offered.
    engine::Ref<engine::GameObject> rootCanvas;
    bool isReward = false;

    void Start() override;
    void OnDisable() override;
    engine::Routine NextCheck();
    void ButtonDown();
    void RewardBagic();
    void ButtonDownReward();
    void RewardGift();
    // min((days x 10 + 50) x _num, 5000 x _num) for the record's days in a row.
    [[nodiscard]] static int GetRewardDia(int _num);
    [[nodiscard]] static int RewardDia(int _count, int _num);

private:
    void Hide();
};
