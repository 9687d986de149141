#pragma once
#include <functional>
#include <memory>
#include <string>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class TouchScreenKeyboard;
} // namespace engine

// The PvP name entry: a field that opens the keyboard, and a confirm button that stores the name.
class BattleRatingName : public engine::Behaviour {
public:
    static constexpr int kMaxNameLength = 16;

    engine::Ref<engine::Text> defaultText;
    engine::Ref<engine::Text> inputText;
    std::string _inputName;
    std::shared_ptr<engine::TouchScreenKeyboard> keyboard;
    // Runs when a name was stored.
    std::function<void()> onApplied;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ButtonDownText();
    void ButtonDownApply();
    // Opens the entry to change a name already given (it opens by itself only for the first one).
    void OpenForEdit();

    // What a typed name is stored as: trimmed, without control characters or markup, at most 16 code points;
    // an entry with nothing left is stored empty.
    [[nodiscard]] static std::string CleanName(const std::string& _typed);

private:
    bool mEdit = false;
};
