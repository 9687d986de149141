#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// A label showing a localized text by key, in the font of the current language.
class LogoText : public engine::Behaviour {
public:
    ~LogoText() override;
    int index = 0;
    engine::Ref<engine::Text> mText;

    // After the scene's boot object has loaded the language's tables.
    void Start() override;
};
