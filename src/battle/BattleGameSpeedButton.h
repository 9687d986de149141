#pragma once
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

// The battle's speed button: normal or double speed, kept in the player record.
class BattleGameSpeedButton : public engine::Behaviour {
public:
    ~BattleGameSpeedButton() override;
    engine::Ref<engine::Button> button;
    std::vector<engine::SpritePtr> btnSprite;      // per level: 0 normal, 1 double
    std::vector<engine::SpritePtr> btnPressSprite; // per level
    engine::Ref<engine::Image> backImg;
    // Shows the factor of the chosen level (x1, x2).
    engine::Ref<engine::Text> speedText;

    void Start() override;
    void ButtonDown();
    void ChangeBtnImg(engine::SpritePtr _bagicSprite, engine::SpritePtr _downSprite);

private:
    [[nodiscard]] engine::SpritePtr SpriteOf(const std::vector<engine::SpritePtr>& _list, int _level) const;
    bool mBound = false;
};
