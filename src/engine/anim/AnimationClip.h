#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteDraw.h"

namespace engine {

class GameObject;
class Transform;

// One frame of a clip as its drawer sees it.
struct ClipFrame {
    GameObject* gameObject = nullptr;
    const Transform* transform = nullptr;
    std::string_view sequence; // the player's own name, valid while the drawer runs
    float normalizedTime = 0; // 0..1 through the sequence
    Color tint = Color::white();
    int sortingOrder = 0;
    CameraView view;

    // A sprite placed in the object's space; its colour is multiplied by the tint and its
    // order is the clip's sortingOrder plus _orderOffset (parts of one body stack this way).
    void DrawSprite(const SpritePtr& _sprite, Vector2 _offset = {}, float _rotation = 0, Vector2 _scale = {1, 1},
                    Color _color = Color::white(), int _orderOffset = 0, bool _flipX = false) const;

private:
    friend class AnimationClipPlayer;
    // For a frame the player hands its drawer (const, so neither transform nor view changes meanwhile): the
    // transform's world map, worked out at the first sprite for all of them, and the view's scale (ppu), which
    // the player works out once for all the clips of a pass. Any other frame, a copy among them, works them out
    // per sprite.
    struct Placed {
        const double (*rows)[4] = nullptr;
        float ppu = 0;
        bool keep = false, done = false;
        Placed() = default;
        Placed(const Placed&) {}
        Placed& operator=(const Placed&) {
            keep = done = false;
            return *this;
        }
    };
    mutable Placed mPlaced;
};

using ClipDrawer = std::function<void(const ClipFrame&)>;

struct ClipSequence {
    std::string name;
    float duration = 1; // seconds at play rate 1
    bool looping = true;
};

// A vector-animation clip made by content: its named sequences and the procedural drawer.
struct ClipTemplate {
    std::vector<ClipSequence> sequences;
    ClipDrawer drawer;
    const ClipSequence* Find(const std::string& _name) const;
};
using ClipTemplatePtr = std::shared_ptr<const ClipTemplate>;

// Clip templates by name.
class ClipLibrary {
public:
    static void Register(const std::string& _name, ClipTemplate _template);
    static bool Has(const std::string& _name);
    // nullptr (and an error line) when unknown.
    static ClipTemplatePtr Get(const std::string& _name);
    static void Clear();
};

} // namespace engine
