#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// The letter drawn on a fever icon: shown, hidden and faded with the icon's picture, so the blink and the
// lighting of a landed letter move both.
class FeverIconLetter : public engine::Behaviour {
public:
    ~FeverIconLetter() override;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> letter;
    void LateUpdate() override;
};
