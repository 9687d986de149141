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
struct Sprite {
    Sprite() = default;
    // A copy holds painted pixels (a lazy picture is painted first), so a copy whose pixels are then changed
    // (a darker variant) starts from the picture itself.
    Sprite(const Sprite& _other)
        : name(_other.name), width(_other.width), height(_other.height), pixels(_other.Pixels()), pivot(_other.pivot),
          pixelsPerUnit(_other.pixelsPerUnit), version(_other.version) {}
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
};
using SpritePtr = std::shared_ptr<const Sprite>;

// One thing to draw, already in screen pixels (origin top-left, y down). The frame's items are
// sorted by (layer, sortingOrder, insertion) before drawing: world items use layer 0, the
// interface canvas layer 1 and above.
struct DrawItem {
    enum class Kind { Quad, Text };
    Kind kind = Kind::Quad;
    int layer = 0;
    int sortingOrder = 0;
    // Quad: four corners (top-left, top-right, bottom-right, bottom-left) of the sprite (or of a
    // plain colour when sprite is null); uv gives the sprite region (fill amounts cut it).
    Vector2 corners[4];
    Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SpritePtr sprite;
    Color color = Color::white();
    // Optional polygon fan (radial fills): when not empty it replaces the quad.
    std::vector<Vector2> fanPoints;
    std::vector<Vector2> fanUv;
    // Text: UTF-8, drawn inside rect (x, y, w, h) with the font of a language, in pixels.
    std::string text;
    std::string fontKey;  // "kr", "eng", "jp", "chi", "rus", "tai", "ger"; empty = default
    float fontSize = 24;
    int alignH = 0;  // 0 left, 1 centre, 2 right
    int alignV = 0;  // 0 top, 1 middle, 2 bottom
    bool wrap = false;
    float rect[4] = {0, 0, 0, 0};
    // Clip rectangle in pixels (scroll views); w <= 0 = none.
    float clip[4] = {0, 0, 0, 0};
};

// Collected during the frame by sprite renderers, clips, particles and the canvas; consumed by
// the render backend.
class DrawList {
public:
    static DrawList& Current();
    void Add(DrawItem _item) { mItems.push_back(std::move(_item)); }
    // A fresh item at the end of the list, filled in place (no copy of the big item).
    DrawItem& AddNew() { return mItems.emplace_back(); }
    std::vector<DrawItem>& items() { return mItems; }
    void Clear() { mItems.clear(); }
    Color background = Color(0.1f, 0.12f, 0.16f, 1);

private:
    std::vector<DrawItem> mItems;
};

} // namespace engine
