#pragma once
#include <memory>
#include <string>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class TouchScreenKeyboard;
} // namespace engine

// The coupon entry popup of the options window: the code is typed on the on-screen keyboard; a code that
// names a row of the coupon table pays that row's coin, dia and stone, once per player.
class CouponPopupWindow : public engine::Behaviour {
public:
    ~CouponPopupWindow() override;

    // Longest code taken from the keyboard, in characters.
    static constexpr int kMaxInput = 64;

    engine::Ref<engine::Text> defaultText;
    engine::Ref<engine::Text> inputText;
    std::string _inputName;
    std::shared_ptr<engine::TouchScreenKeyboard> keyboard;

    void OnEnable() override;
    void Update() override;
    void ButtonDownText();
    void ButtonDownApply();
    void OpenCouponExceptionWindow();
    // The first row whose code is exactly _code and is not used yet; -1 for none (a blank code never matches,
    // and rows past the record's used flags are refused).
    [[nodiscard]] static int FindUsableCoupon(const std::string& _code);
    // Takes a typed code: cut to the bound.
    void SetInput(const std::string& _typed);
};
