#pragma once
#include <cstdint>

namespace engine::ui {

// What the layout pass does with a component (Component::layoutRole), fixed by its class.
enum LayoutRole : uint8_t {
    kRoleNone,
    kRoleGraphic,
    kRoleRect,
    kRoleButton,
    kRoleScroll,
    kRoleSlider,
    kRoleField,
    kRoleGrid,
    kRoleCanvas,
    kRoleMask,
};

constexpr uint32_t RoleBit(LayoutRole _r) { return 1u << _r; }

} // namespace engine::ui
