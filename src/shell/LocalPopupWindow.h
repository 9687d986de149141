#pragma once
#include <optional>
#include <string>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

// The language popup of the options window: a choice is highlighted first and stored only by Apply.
class LocalPopupWindow : public engine::Behaviour {
public:
    ~LocalPopupWindow() override;
    // In language-index order.
    std::vector<engine::Ref<engine::Button>> btnList;
    std::vector<engine::Ref<engine::Text>> textList;
    // Built when the popup first comes up: each button's image and first text child.
    std::optional<std::vector<engine::Ref<engine::Image>>> btnImgList;
    std::vector<engine::Ref<engine::Text>> btnTextList;
    int _selectNum = 0;
    std::string bagicFont;
    std::string baminFont;

    void Awake() override;
    void OnEnable() override;
    void ViewBtnUpdate();
    void ButtonDown(int _num);
    void ButtonDownApply();
    // The first text among a button's children (the language's name on it).
    static engine::Text* FirstTextOf(engine::Button* _btn);

    static LocalPopupWindow* Create(engine::GameObject* _parent);
};
