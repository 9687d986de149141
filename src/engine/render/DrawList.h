#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/util/Color.h"
#include "engine/util/Vector.h"

namespace engine {

// An RGBA image made by content (procedural art). Pixels are row-major, 4 bytes each
// (r, g, b, a), straight alpha. pivot is 0..1 from the bottom-left; pixelsPerUnit maps the
// image to world units (100 by default, as the field uses 100 pixels per unit).
struct Sprite : std::enable_shared_from_this<Sprite> {
    Sprite() = default;
    // A copy holds painted pixels (a lazy picture is painted first), so a copy whose pixels are then changed
    // (a darker variant) starts from the picture itself.
    Sprite(const Sprite& _other)
        : std::enable_shared_from_this<Sprite>(), name(_other.name), width(_other.width), height(_other.height),
          pixels(_other.Pixels()), pivot(_other.pivot), pixelsPerUnit(_other.pixelsPerUnit), version(_other.version) {}
    Sprite& operator=(const Sprite& _other) {
        if (this != &_other) *this = Sprite(_other);
        return *this;
    }
    Sprite(Sprite&&) = default;
    Sprite& operator=(Sprite&&) = default;

    std::string name;
    int width = 0, height = 0;
    // Read through Pixels() where the sprite may be painted lazily (backdrops): mutable so a shared
    // sprite can be painted on its first draw.
    mutable std::vector<uint8_t> pixels;
    // When set, fills pixels (width x height) on the first Pixels() call: big pictures are only made
    // once something draws them.
    mutable std::function<void(std::vector<uint8_t>&)> paintLater;
    const std::vector<uint8_t>& Pixels() const {
        if (paintLater) {
            auto paint = std::move(paintLater);
            paintLater = nullptr;
            paint(pixels);
        }
        return pixels;
    }
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    // Bumped when pixels change, so backends refresh their texture.
    uint32_t version = 0;

    // The fill of the draw list that last took a hold of this sprite (DrawList::Hold). A copy starts unheld.
    struct HeldMark {
        uint64_t fill = 0;
        HeldMark() = default;
        HeldMark(const HeldMark&) {}
        HeldMark& operator=(const HeldMark&) { return *this; }
    };
    mutable HeldMark heldBy;
};
using SpritePtr = std::shared_ptr<const Sprite>;

// One thing to draw, already in screen pixels (origin top-left, y down). The frame's items are
// sorted by (layer, sortingOrder, insertion) before drawing: world items use layer 0, the
// interface canvas layer 1 and above.
struct DrawItem {
    enum class Kind { Quad, Text };
    // Text: UTF-8, drawn inside rect (x, y, w, h) with the font of a language, in pixels.
    struct TextPart {
        std::string utf8;
        std::string fontKey; // "kr", "eng", "jp", "chi", "rus", "tai", "ger"; empty = default
        float fontSize = 24;
        int alignH = 0; // 0 left, 1 centre, 2 right
        int alignV = 0; // 0 top, 1 middle, 2 bottom
        bool wrap = false;
        float rect[4] = {0, 0, 0, 0};
    };
    // A polygon fan (radial fills): when it has points it replaces the quad.
    struct FanPart {
        std::vector<Vector2> points;
        std::vector<Vector2> uv;
    };

    // Every member has its own default: a made item skips the zero fill value-initialising would add first.
    DrawItem() noexcept {}
    // A quad of layer 0 made in one go (world sprites); _flipX mirrors the sprite region.
    DrawItem(int _sortingOrder, const Vector2 (&_corners)[4], bool _flipX, SpritePtr&& _sprite,
             const Color& _color) noexcept
        : sortingOrder(_sortingOrder), corners{_corners[0], _corners[1], _corners[2], _corners[3]},
          sprite(std::move(_sprite)), color(_color) {
        if (_flipX) {
            uv[0] = {1, 0};
            uv[1] = {0, 0};
            uv[2] = {0, 1};
            uv[3] = {1, 1};
        }
    }
    Kind kind = Kind::Quad;
    int layer = 0;
    int sortingOrder = 0;
    // Quad: four corners (top-left, top-right, bottom-right, bottom-left) of the sprite (or of a
    // plain colour when sprite is null); uv gives the sprite region (fill amounts cut it). A world quad's sprite
    // counts no owner: its draw list holds the sprite (DrawList::Hold), so one kept past the list's clear is taken
    // from its owners (sprite->shared_from_this()).
    Vector2 corners[4];
    Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SpritePtr sprite;
    Color color = Color::white();
    // Clip rectangle in pixels (scroll views); w <= 0 = none.
    float clip[4] = {0, 0, 0, 0};

    // The text and the fan live apart, made only by the items that have them: the frame's many world quads stay
    // small to write, sort and clear. An item without one reads an empty part.
    const TextPart& text() const { return mExtra.part ? mExtra.part->text : kNoExtra.text; }
    const FanPart& fan() const { return mExtra.part ? mExtra.part->fan : kNoExtra.fan; }
    // Makes this a text item and gives its text to fill.
    TextPart& MakeText() {
        kind = Kind::Text;
        return mExtra.Own().text;
    }
    // The fan to fill (the item stays a quad).
    FanPart& MakeFan() { return mExtra.Own().fan; }

private:
    struct Extra {
        TextPart text;
        FanPart fan;
    };
    // Owns the item's Extra; a copy of the item copies it. A cleared frame's Extras wait for the next frame's
    // texts (their strings keep their room), so a frame of text allocates nothing.
    struct ExtraBox {
        std::unique_ptr<Extra> part;
        ExtraBox() noexcept = default;
        ExtraBox(const ExtraBox& _other) {
            if (_other.part) *(part = Take()) = *_other.part;
        }
        ExtraBox(ExtraBox&&) noexcept = default;
        ExtraBox& operator=(const ExtraBox& _other) {
            if (this == &_other) return *this;
            if (!_other.part) {
                Give(std::move(part));
                return *this;
            }
            if (!part) part = Take();
            *part = *_other.part;
            return *this;
        }
        ExtraBox& operator=(ExtraBox&& _other) noexcept {
            if (this != &_other) {
                Give(std::move(part));
                part = std::move(_other.part);
            }
            return *this;
        }
        ~ExtraBox() {
            if (part) Give(std::move(part));
        }
        Extra& Own() {
            if (!part) part = Take();
            return *part;
        }
        // A fresh Extra (every member at its default), from the spares when there are any.
        static std::unique_ptr<Extra> Take();
        // Back to the spares, emptied.
        static void Give(std::unique_ptr<Extra> _part) noexcept;
        struct Spares;
        static Spares* MySpares() noexcept;
    };
    static const Extra kNoExtra;
    ExtraBox mExtra;
};

// Collected during the frame by sprite renderers, clips, particles and the canvas; consumed by
// the render backend.
class DrawList {
public:
    static DrawList& Current() {
        static DrawList list;
        return list;
    }
    void Add(DrawItem _item) { mItems.push_back(std::move(_item)); }
    // A fresh item at the end of the list, made in place (no copy of the big item).
    template <typename... Args> DrawItem& AddNew(Args&&... _args) {
        return mItems.emplace_back(std::forward<Args>(_args)...);
    }
    // _sprite as a pointer that counts no owner, the list keeping the sprite alive until it is cleared: a sprite
    // shows in many quads a frame, and each count would be an atomic step when made and another when cleared.
    SpritePtr Hold(const SpritePtr& _sprite) {
        if (!_sprite) return nullptr;
        if (_sprite->heldBy.fill != mFill.id) {
            _sprite->heldBy.fill = mFill.id;
            mHeld.push_back(_sprite);
        }
        return SpritePtr(SpritePtr(), _sprite.get());
    }
    std::vector<DrawItem>& items() { return mItems; }
    void Clear();
    // Trades items and held sprites with _other (the display keeps the frame it showed this way).
    void Swap(DrawList& _other);
    Color background = Color(0.1f, 0.12f, 0.16f, 1);

private:
    // Names the holds of one filling: a sprite marked with it is in mHeld. The name moves with the holds; a copy
    // takes a new one, and so does the list the holds left.
    struct Fill {
        uint64_t id = Next();
        Fill() = default;
        Fill(const Fill&) {}
        Fill(Fill&& _other) noexcept : id(_other.id) { _other.id = Next(); }
        Fill& operator=(const Fill&) {
            id = Next();
            return *this;
        }
        Fill& operator=(Fill&& _other) noexcept {
            id = _other.id;
            _other.id = Next();
            return *this;
        }
        static uint64_t Next();
    };
    std::vector<DrawItem> mItems;
    std::vector<SpritePtr> mHeld;
    Fill mFill;
};

} // namespace engine
