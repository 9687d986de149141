#pragma once
#include <string>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class Button;
class Text;
}
class DebugWindow;
class SoundPlay;

// The title scene's controller; its object is tagged "mainStateManager".
class MainStateManager : public engine::Behaviour {
public:
    ~MainStateManager() override;
    std::vector<engine::Ref<SoundPlay>> mapBgmSound;
    engine::Ref<engine::Button> playBtn;
    engine::Ref<engine::Text> playBtnText;
    engine::Ref<engine::Text> titelText;
    // Font key for languages other than Korean and English; empty means none.
    std::string globalFont;
    engine::Ref<DebugWindow> debugWindow;

    void Start() override;
    void ChangeFont();
    engine::Routine NetWorckNo();
    engine::Routine NetWorckYes();
    // The start button: on to the main screen through the loading scene.
    void OnPlayButton();
};
