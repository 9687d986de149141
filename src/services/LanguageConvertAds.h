#pragma once
#include <string>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The label of an ad offer (a button with a text): the amount offered with its words, Korean word order for
// Korean, the English wording otherwise.
class LanguageConvertAds : public engine::Behaviour {
public:
    engine::Ref<engine::Text> MainText;
    engine::Ref<engine::Text> BtnText;
    std::string KoMainText;
    std::string KoBtnText;
    std::string BeforeEngMainText;
    std::string AfterEngMainText;
    std::string EngBtnText;
    int num = 0;

    void Start() override;
    // num with "," between groups of three digits counted from the right.
    [[nodiscard]] std::string AddingCommaToNumber() const;
};
