/*
 * Keeps clip templates in a name-keyed map and places the sprites a clip's drawer asks for.
 * Register repairs a template before storing it, so templates read through Get have positive,
 * finite durations and no repeated sequence names. Players share the stored template by pointer,
 * and their drawers call back into DrawSprite with the frame the player filled in.
 */
#include "engine/anim/AnimationClip.h"
#include <cmath>
#include <map>
#include "engine/core/Transform.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/SpritePlacing.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
// Built on first use, so a Register call made during static initialisation already finds a live
// map.
std::map<std::string, ClipTemplatePtr>& Library() {
    static std::map<std::string, ClipTemplatePtr> lib;
    return lib;
}
} // namespace

void ClipFrame::DrawSprite(const SpritePtr& _sprite, Vector2 _offset, float _rotation, Vector2 _scale, Color _color,
                           int _orderOffset, bool _flipX) const {
    if (!transform) return;
    // With sortingOrder 10, a part at offset -1 gets order 9 and lies in the same body's stack.
    const int order = sortingOrder + _orderOffset;
    // Tinted while the colour is still in registers, lane by lane (the same products): built from its two
    // halves there, never stored in halves and read back whole.
    using Half = float __attribute__((vector_size(8)));
    using Lanes = float __attribute__((vector_size(16)));
    const Lanes whole = __builtin_shufflevector(Half{_color.r, _color.g}, Half{_color.b, _color.a}, 0, 1, 2, 3);
    const Lanes lanes = whole * Lanes{tint.r, tint.g, tint.b, tint.a};
    const Color c{lanes[0], lanes[1], lanes[2], lanes[3]};
    if (!mPlaced.keep) {
        SpriteDraw::AddSprite(*transform, _sprite, c, order, _flipX, view, _offset, _rotation, _scale);
        return;
    }
    // Checked before the world map is worked out, so an empty sprite costs nothing.
    if (!_sprite || _sprite->width <= 0 || _sprite->height <= 0) return;
    // in line: a call here returned the map through memory, read back at once
    if (!mPlaced.done) {
        // Later sprites of the same clip reuse these rows. They belong to this transform alone, so
        // the player clears done before it hands the frame to the next clip's drawer.
        mPlaced.rows = transform->WorldPlaneRows();
        mPlaced.done = true;
    }
    sprite_placing::PlaceSprite(mPlaced.rows, view, mPlaced.ppu, nullptr, _sprite, c, order, _flipX, _offset, _rotation,
                                _scale);
}

// The result points into this template's own list, so it must not outlive the template.
const ClipSequence* ClipTemplate::Find(const std::string& _name) const {
    for (auto& s : sequences)
        if (s.name == _name) return &s;
    return nullptr;
}

void ClipLibrary::Register(const std::string& _name, ClipTemplate _template) {
    std::vector<ClipSequence> clean;
    for (auto& s : _template.sequences) {
        ClipSequence seq = s;
        // Written as a negated test so that NaN fails it too; infinity is caught by the second
        // half. Play then never divides by, or wraps on, a zero length.
        if (!(seq.duration > 0) || !std::isfinite(seq.duration)) {
            Log::Error("[Error] Clip '" + _name + "': sequence '" + seq.name +
                       "' needs a positive duration; using 1/60 s");
            seq.duration = 1.0f / 60.0f;
        }
        bool dup = false;
        for (auto& c : clean)
            dup = dup || c.name == seq.name;
        if (dup) {
            Log::Warning("[Dangerous] Clip '" + _name + "': sequence '" + seq.name +
                         "' listed twice; the first is kept");
            continue;
        }
        clean.push_back(seq);
    }
    if (clean.empty()) Log::Warning("[Dangerous] Clip '" + _name + "' has no sequences");
    if (!_template.drawer) Log::Warning("[Dangerous] Clip '" + _name + "' has no drawer; it draws nothing");
    _template.sequences = std::move(clean);
    // Registering a known name replaces the entry. Players that already hold the old template keep
    // it alive and go on using it until their next SetTemplate.
    Library()[_name] = std::make_shared<const ClipTemplate>(std::move(_template));
}

bool ClipLibrary::Has(const std::string& _name) { return Library().count(_name) > 0; }

ClipTemplatePtr ClipLibrary::Get(const std::string& _name) {
    auto it = Library().find(_name);
    if (it != Library().end()) return it->second;
    Log::Error("[Error] Clip template not found: " + _name);
    return nullptr;
}

void ClipLibrary::Clear() { Library().clear(); }

} // namespace engine
