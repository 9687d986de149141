#pragma once
#include <functional>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/time/Routine.h"
#include "hub/Enums.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

// The PvP tier badge: the tier symbol, its backdrop, a sparkle from 7500 points and the tier's name. It fills
// itself one frame after it is shown; an opponent's badge in a PvP battle follows the opponent's rating.
class PvpSymbolSelect : public engine::Behaviour {
public:
    engine::Ref<engine::Image> mainImage;
    engine::Ref<engine::Image> backImage;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::GameObject> particleSet;
    engine::SpritePtr bagicSprite;
    engine::Ref<engine::GameObject> popUp;
    AI_Type type = AI_Type::Player;
    // Plays the arrival scale-in and the announcing title.
    bool effect = false;
    // The rating offset the symbol shows: an opponent's badge reads the opponent's offset in a PvP battle
    // (elsewhere it shows the player's own tier); a player's badge set with one shows another standing, as the
    // season popup shows the tier that was paid.
    std::function<int()> ratingDelta;

    void OnEnable() override;
    void OnDisable() override;
    void ButtonDown();
    void InitRatingImage();
    // The fill itself (the routine runs it one frame after showing).
    void Fill();
    // The rating offset this badge shows now.
    [[nodiscard]] int Delta() const;

private:
    engine::Routine FillCol();
};
