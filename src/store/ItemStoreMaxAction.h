#pragma once
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"

namespace engine {
class Button;
class RectTransform;
} // namespace engine

// The size toggle of wide screens: switches the store between its normal and expanded height at once.
// On screens of ratio 1.5 or less it hides itself (the window's sliding expand button serves there).
class ItemStoreMaxAction : public engine::Behaviour {
public:
    ~ItemStoreMaxAction() override;
    // Same order as the window's: [0], [1] while expanded, [2], [3] at normal size.
    std::vector<engine::SpritePtr> spriteList;
    // Moved out of view while expanded (the tab menu).
    engine::Ref<engine::RectTransform> storeMainRectTr;
    // The tabs' area: 278 tall at 255 from the top, or 460 tall at 70.
    engine::Ref<engine::RectTransform> viewportRT;
    engine::Ref<engine::Button> mButton;

    void Awake() override;
    void ButtonDown();
    void ChangeMaxSize();
    void ChangeBtnImg(engine::SpritePtr _normal, engine::SpritePtr _pressed);
};
