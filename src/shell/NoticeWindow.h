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

// The one-button notice popup of a play scene.
class NoticeWindow : public engine::Behaviour {
public:
    using Callback = std::function<void(bool)>;
    ~NoticeWindow() override;

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Button> okBtn;
    engine::Ref<engine::Text> okText;

    // A given callback replaces the kept one; an absent one keeps it.
    void OnNoticeWindow(const std::string& _title, const std::string& _cancelText, Callback _Func = nullptr);
    // Hides the window, then reports true to the callback when there is one.
    void ButtonDown();
    [[nodiscard]] bool hasCallback() const { return static_cast<bool>(mFunc); }

    static NoticeWindow* Create(engine::GameObject* _parent);

private:
    Callback mFunc;
};
