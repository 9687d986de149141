#include "engine/render/DrawList.h"
#include <algorithm>

namespace engine {

uint64_t DrawList::Fill::Next() {
    static uint64_t last = 0;
    return ++last;
}

void DrawList::Clear() {
    mItems.clear();
    if (!mHeld.empty()) {
        mHeld.clear();
        mFill.id = Fill::Next();
    }
}

void DrawList::Swap(DrawList& _other) {
    mItems.swap(_other.mItems);
    mHeld.swap(_other.mHeld);
    std::swap(mFill.id, _other.mFill.id);
}

std::vector<const DrawItem*> SortedDrawItems(const std::vector<DrawItem>& _items) {
    std::vector<const DrawItem*> out;
    out.reserve(_items.size());
    for (auto& item : _items)
        out.push_back(&item);
    // stable: equal layer and order keep the order they were added in
    std::stable_sort(out.begin(), out.end(), [](const DrawItem* _a, const DrawItem* _b) {
        if (_a->layer != _b->layer) return _a->layer < _b->layer;
        return _a->sortingOrder < _b->sortingOrder;
    });
    return out;
}

} // namespace engine
