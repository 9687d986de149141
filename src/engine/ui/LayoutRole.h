#pragma once
#include <cstdint>
#include "engine/core/Component.h"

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

static_assert(kRoleCanvas == Component::kLayoutRootRole);

constexpr uint32_t RoleBit(LayoutRole _r) { return 1u << _r; }

} // namespace engine::ui
