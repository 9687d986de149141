#pragma once
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "hub/Enums.h"

namespace engine {
class Button;
class Image;
} // namespace engine

// The main screen's button into the income scene; shown once the era's income scene is open.
class MoveIncomScene : public engine::Behaviour {
public:
    ~MoveIncomScene() override;

    engine::Ref<engine::Button> targetBtn;
    // Stone normal 0 and pressed 1, MiddleAges 2 and 3, Modern 4 and 5.
    std::vector<engine::SpritePtr> spList;

    void Start() override;
    void ButtonDown();
    // Shows the button while the era's income scene is open; returns whether it is.
    bool IsOpenAble();
    // The badge: in the Stone era on the main screen, a statue store is full.
    [[nodiscard]] bool BuyAbleList() const;
    void ChangeBtnImg(const engine::SpritePtr& _basic, const engine::SpritePtr& _down);
};

// The income scene's way back to the main screen.
class BackIncomScene : public engine::Behaviour {
public:
    ~BackIncomScene() override;
    void ButtonDown();
};

// The backdrop particles of one era in the income scene: shown only in that era, scaled with the screen and
// placed at the screen centre (raised or lowered by heightRatio).
class IncomeEraParticle : public engine::Behaviour {
public:
    ~IncomeEraParticle() override;
    float initLocalScale = 1;
    void Start() override;

protected:
    IncomeEraParticle(Orvanta _era, float _heightRatio) : mEra(_era), mHeightRatio(_heightRatio) {}

private:
    Orvanta mEra;
    float mHeightRatio;
};

class IncomeMiddleParticle : public IncomeEraParticle {
public:
    IncomeMiddleParticle() : IncomeEraParticle(Orvanta::MiddleAges, 1.0f) {}
};

class IncomeModernParticle : public IncomeEraParticle {
public:
    IncomeModernParticle() : IncomeEraParticle(Orvanta::Modern, 0.95f) {}
};
