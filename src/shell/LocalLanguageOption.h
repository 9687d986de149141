#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
} // namespace engine

// A button labelled with the current language's own name; usable on the main screen only.
class LocalLanguageOption : public engine::Behaviour {
public:
    ~LocalLanguageOption() override;
    engine::Ref<engine::Button> Btn;
    engine::Ref<engine::Text> BtnText;

    void OnEnable() override;
};
