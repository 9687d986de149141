#pragma once
#include <string>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// Keeps a caption's words whole: whenever its text changes, the largest size is chosen (up to the size it was
// built with) at which its longest word fits the rect's width, so a long word shrinks instead of being cut.
class CaptionFit : public engine::Behaviour {
public:
    ~CaptionFit() override;
    engine::Ref<engine::Text> caption;
    int maxSize = 22;
    void LateUpdate() override;

    // The size for _text in a rect _width wide, between _minSize and _maxSize.
    [[nodiscard]] static int FitSize(const std::string& _text, const std::string& _fontKey, float _width, int _minSize,
                                     int _maxSize);

    // Below this size a hyphenated caption is split after its hyphens instead.
    static constexpr int kHyphenBreakBelow = 14;

private:
    std::string mFitted;
    std::string mFittedFont;
};
