#pragma once
#include "engine/ui/LayoutRole.h"
#include "engine/core/Behaviour.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class Image;

// A pressable widget. It is pressed by a touch that begins on it (its target graphic or any raycast
// target among its children) and clicked when that touch ends over it while the button is interactable and
// active. Its target graphic shows the state by colour tint or sprite swap.
class Button : public Cloneable<Button, Behaviour> {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    struct ColorBlock {
        Color normalColor = Color::white();
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1;
    };
    struct SpriteState {
        SpritePtr pressedSprite;
        SpritePtr disabledSprite;
    };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    // Null = the Image (or other graphic) on the button's own object.
    Ref<Graphic> targetGraphic;
    UiEvent onClick;

    Graphic* target() const;
    // The target graphic as an image (the button's sprite), or null.
    Image* image() const;
    bool isPressed() const { return mPressed; }
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // Clicks from code: runs onClick when interactable and active.
    void Press();

    // Called by the dispatcher.
    void SetPressedVisual(bool _pressed) { mPressed = _pressed; }
    // Called by the layout pass: puts the state's tint or sprite on the target. _own is the first graphic of
    // the button's object when the caller knows it (the target when none is set).
    void ApplyState(long _pass, Graphic* _own = nullptr);

private:
    bool mPressed = false;

protected:
    uint8_t ClassifyForLayout() const override { return ui::kRoleButton; }
};

} // namespace engine
