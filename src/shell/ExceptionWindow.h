#pragma once
#include <functional>
#include <string>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

// The message popup of a play scene, opened through the hub: one button (acknowledge) or two (confirm and
// close). The close button only hides the window; nothing is reported to the callback.
class ExceptionWindow : public engine::Behaviour {
public:
    using Callback = std::function<void(bool)>;
    ExceptionWindow();
    ~ExceptionWindow() override;

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Button> okBtn;
    engine::Ref<engine::Button> cancelBtn;
    engine::Ref<engine::Text> okText;
    engine::Ref<engine::Text> cancelText;

    // One-button form: only the close button, centred, labelled _cancelText. The callback is kept.
    void OnExceptionWindow(const std::string& _title, const std::string& _cancelText);
    // Two-button form: the buttons mirrored about the centre; _func is the confirmation action.
    void OnExceptionWindow(Callback _func, const std::string& _title, const std::string& _okText,
                           const std::string& _cancelText);
    // The OK action: with a callback, hides the window and reports true; without one, nothing.
    void ButtonDown();
    // The close button.
    void Close();
    void OnDisable() override;
    [[nodiscard]] bool hasCallback() const { return static_cast<bool>(mFunc); }

    // A hidden window under _parent (a canvas object), wired to its buttons.
    static ExceptionWindow* Create(engine::GameObject* _parent);

private:
    Callback mFunc;
};
