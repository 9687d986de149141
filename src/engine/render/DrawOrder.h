#pragma once
#include <vector>
#include "engine/render/DrawList.h"

namespace engine {

// The items in drawing order: layer, then sortingOrder, then the order they were added.
std::vector<const DrawItem*> SortedDrawItems(const std::vector<DrawItem>& _items);

} // namespace engine
