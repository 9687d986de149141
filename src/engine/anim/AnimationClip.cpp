#include "engine/anim/AnimationClip.h"
#include <cmath>
#include <map>
#include "engine/render/SpriteDraw.h"
#include "engine/render/SpritePlacing.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
std::map<std::string, ClipTemplatePtr>& Library() {
    static std::map<std::string, ClipTemplatePtr> lib;
    return lib;
}
} // namespace

void ClipFrame::DrawSprite(const SpritePtr& _sprite, Vector2 _offset, float _rotation, Vector2 _scale, Color _color,
                           int _orderOffset, bool _flipX) const {
    if (!transform) return;
    const int order = sortingOrder + _orderOffset;
    // tinted while the colour is still whole in registers
    const Color c{_color.r * tint.r, _color.g * tint.g, _color.b * tint.b, _color.a * tint.a};
    if (!mPlaced.keep) {
        SpriteDraw::AddSprite(*transform, _sprite, c, order, _flipX, view, _offset, _rotation, _scale);
        return;
    }
    if (!_sprite || _sprite->width <= 0 || _sprite->height <= 0) return;
    if (!mPlaced.done) {
        mPlaced.space = SpriteSpace(*transform, view, mPlaced.ppu);
        mPlaced.done = true;
    }
    const SpriteSpace& space = mPlaced.space;
    sprite_placing::PlaceSprite(space.rows, *space.view, space.ppu, nullptr, _sprite, c, order, _flipX, _offset,
                                _rotation, _scale);
}

const ClipSequence* ClipTemplate::Find(const std::string& _name) const {
    for (auto& s : sequences)
        if (s.name == _name) return &s;
    return nullptr;
}

void ClipLibrary::Register(const std::string& _name, ClipTemplate _template) {
    std::vector<ClipSequence> clean;
    for (auto& s : _template.sequences) {
        ClipSequence seq = s;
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
