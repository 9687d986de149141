#pragma once
#include <string>
#include <vector>
#include "shell/SceneController.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class Button;
class Text;
} // namespace engine

// The title scene's controller; its object is tagged "mainStateManager".
class MainStateManager : public SceneController {
public:
    ~MainStateManager() override;
    engine::Ref<engine::Button> playBtn;
    engine::Ref<engine::Text> playBtnText;
    engine::Ref<engine::Text> titelText;
    // Font key for languages other than Korean and English; empty means none.
    std::string globalFont;

    void Start() override;
    [[nodiscard]] StageCurrent Stage() const override { return StageCurrent::Main; }
    void StateInit() override;
    void ChangeFont();
    engine::Routine NetWorckNo();
    engine::Routine NetWorckYes();
    // The start button: on to the main screen through the loading scene.
    void OnPlayButton();
};
