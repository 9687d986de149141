#pragma once
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

// Which promoted app the exit popup drew.
enum class LogoInfo { Pelmora = 0, Night = 1 };

// Asks whether to quit; game time stands still while it is open.
class ExitPopup : public engine::Behaviour {
public:
    ExitPopup();
    ~ExitPopup() override;

    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;
    std::vector<engine::SpritePtr> list;
    LogoInfo RandomLogo = LogoInfo::Pelmora;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Closes the popup; the time scale returns to what it was when the popup opened.
    void No();
    void Yes();
    void LinkDown();

    // Setting names of the two promoted apps' store pages.
    static constexpr const char* kPelmoraLink = "EXIT_PROMO_PELMORA_URL";
    static constexpr const char* kNightLink = "EXIT_PROMO_NIGHT_URL";
    static void RegisterLinkDefaults();
    static ExitPopup* Create(engine::GameObject* _parent);

private:
    void RestoreTime();
    bool mFrozen = false;
    float mTimeScaleBefore = 1;
};
