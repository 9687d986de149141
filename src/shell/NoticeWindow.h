#pragma once
#include <functional>
#include <string>
#include "engine/core/Behaviour.h"

// The one-button notice popup of a scene.
class NoticeWindow : public engine::Behaviour {
public:
    using Callback = std::function<void()>;
    ~NoticeWindow() override;

    void OnNoticeWindow(const std::string& _title, const std::string& _okText, Callback _callback);
    // The button: closes the window, then runs the callback once.
    void Ok();

    std::string titleText;
    std::string okText;

private:
    Callback mCallback;
};
