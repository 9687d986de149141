#include "engine/render/DrawList.h"
#include <algorithm>
#include <iterator>

namespace engine {

const DrawItem::Extra DrawItem::kNoExtra{};

namespace {
// Enough for a busy screen's texts; past it they are freed.
constexpr size_t kSpareExtras = 1024;
// Set once this thread's spares are gone (items of static lists are cleared after them).
thread_local bool tSparesGone = false;
} // namespace

// Per thread: items are made and cleared on the thread that fills the list.
struct DrawItem::ExtraBox::Spares {
    std::vector<std::unique_ptr<Extra>> parts;
    // room for all of them from the start: giving one back never allocates
    Spares() { parts.reserve(kSpareExtras); }
    ~Spares() { tSparesGone = true; }
};

DrawItem::ExtraBox::Spares* DrawItem::ExtraBox::MySpares() noexcept {
    if (tSparesGone) return nullptr;
    thread_local Spares spares;
    return &spares;
}

std::unique_ptr<DrawItem::Extra> DrawItem::ExtraBox::Take() {
    Spares* spares = MySpares();
    if (!spares || spares->parts.empty()) return std::make_unique<Extra>();
    std::unique_ptr<Extra> part = std::move(spares->parts.back());
    spares->parts.pop_back();
    return part;
}

void DrawItem::ExtraBox::Give(std::unique_ptr<Extra> _part) noexcept {
    Spares* spares = _part ? MySpares() : nullptr;
    if (!spares || spares->parts.size() >= kSpareExtras) return;
    // Back to every default, the strings and points keeping their room (a member added to the parts needs its
    // line here).
    static_assert(sizeof(Extra) == 2 * sizeof(std::string) + 4 * sizeof(float) + 2 * sizeof(int) + sizeof(float) +
                                       sizeof(int) + 2 * sizeof(std::vector<Vector2>),
                  "every member of the parts is reset below");
    const TextPart& blank = kNoExtra.text;
    TextPart& t = _part->text;
    t.utf8.clear();
    t.fontKey.clear();
    t.fontSize = blank.fontSize;
    t.alignH = blank.alignH;
    t.alignV = blank.alignV;
    t.wrap = blank.wrap;
    std::copy(std::begin(blank.rect), std::end(blank.rect), t.rect);
    _part->fan.points.clear();
    _part->fan.uv.clear();
    spares->parts.push_back(std::move(_part));
}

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
