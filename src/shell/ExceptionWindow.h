#pragma once
#include <functional>
#include <string>
#include "engine/core/Behaviour.h"

// The message popup of a scene: one button (acknowledge) or two (confirm, cancel).
class ExceptionWindow : public engine::Behaviour {
public:
    using Callback = std::function<void(bool)>;
    ~ExceptionWindow() override;

    void OnExceptionWindow(const std::string& _title, const std::string& _okText);
    void OnExceptionWindow(Callback _func, const std::string& _title, const std::string& _okText,
                           const std::string& _cancelText);
    // The two buttons: the confirming one reports true, the other false; both close the window.
    void Confirm();
    void Cancel();

    std::string titleText;
    std::string okText;
    std::string cancelText;
    bool twoButtons = false;

private:
    Callback mFunc;
};
