#pragma once
#include "engine/ui/LayoutRole.h"
#include <memory>
#include <string>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/TouchScreenKeyboard.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;
class Graphic;

// A text entry. A tap focuses it and opens the on-screen keyboard with the current text; while focused the
// text follows the keyboard (cut to characterLimit). Done ends the edit (onEndEdit); cancel restores the
// text from before the edit and ends it too. textComponent shows the text, placeholder shows while it is
// empty.
class InputField : public Cloneable<InputField, Behaviour> {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    bool interactable = true;
    TouchScreenKeyboardType keyboardType = TouchScreenKeyboardType::Default;
    UiEventOf<const std::string&> onValueChanged;
    UiEventOf<const std::string&> onEndEdit;

    const std::string& text() const { return mText; }
    void SetText(const std::string& _text);
    bool isFocused() const { return mFocused; }
    void ActivateInputField();
    void DeactivateInputField();
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

    // Polls as a touch-screen keyboard gives them: done is true from the edit's end until the next focus;
    // keyboardText is what the keyboard holds (the field's text once it is closed).
    bool keyboardDone() const { return mDone; }
    std::string keyboardText() const;
    const std::shared_ptr<TouchScreenKeyboard>& keyboard() const { return mKeyboard; }

    // Follows the keyboard; the dispatcher runs it for focused fields in the Input phase, before Update.
    void Update() override;
    void OnDisable() override;
    static void PollFocused();
    // Layout pass: shows the text and the placeholder.
    void ApplyVisuals();

private:
    void EndEdit(bool _restore);
    std::string mText;
    std::string mBeforeEdit;
    bool mFocused = false;
    bool mDone = false;
    std::shared_ptr<TouchScreenKeyboard> mKeyboard;

protected:
    uint8_t ClassifyForLayout() const override { return ui::kRoleField; }
};

} // namespace engine
