/*
 * Picks the graphic that shows a button's state, runs onClick for presses made from code, and
 * hands that graphic the state's tint or sprite for the given pass.
 */
#include "engine/ui/Button.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

Graphic* Button::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

Image* Button::image() const { return dynamic_cast<Image*>(target()); }

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::ApplyState(long _pass, Graphic* _own) {
    Graphic* g = targetGraphic.get();
    if (!g) g = _own ? _own : target();
    if (!g || transition == Transition::None) return;
    const bool disabled = !IsInteractable();
    if (transition == Transition::ColorTint) {
        // Disabled outranks pressed, so a button disabled while held shows the disabled colour.
        Color c = disabled ? colors.disabledColor : mPressed ? colors.pressedColor : colors.normalColor;
        const float m = colors.colorMultiplier;
        // With a multiplier of 2, the default pressed 0.78 gives 1.56, held at 1; alpha scales
        // too, so the default disabled 0.5 becomes opaque.
        auto clamp1 = [](float _v) { return _v > 1 ? 1.0f : _v < 0 ? 0.0f : _v; };
        g->SetButtonState({clamp1(c.r * m), clamp1(c.g * m), clamp1(c.b * m), clamp1(c.a * m)}, nullptr, _pass);
    } else {
        SpritePtr s = disabled ? spriteState.disabledSprite : mPressed ? spriteState.pressedSprite : nullptr;
        g->SetButtonState(Color::white(), s, _pass);
    }
}

} // namespace engine
