/*
 * Hands out the sprites for windows, buttons and named pieces. Each Skin function asks the
 * installed skin and falls back to Plain, a grey box, when there is none.
 */
#include "shell/UiSkin.h"
#include <algorithm>
#include <memory>
#include "engine/util/Log.h"

namespace shellui {
namespace {

UiSkin* gSkin = nullptr;
bool gWarned = false;

// A flat opaque box, so a window without its skin still shows where it stands and stays usable.
engine::SpritePtr Plain(const std::string& _name, int _width, int _height, float _shade) {
    // One warning covers the whole run of plain pieces; it names just the first one asked for.
    if (!gWarned) {
        gWarned = true;
        engine::Log::Warning("[Dangerous] 인터페이스 스킨이 설치되지 않았습니다: 단색 조각으로 그립니다 (" + _name +
                             ")");
    }
    auto s = std::make_shared<engine::Sprite>();
    s->name = "PlainSkin/" + _name;
    s->width = std::clamp(_width, 1, 2048);
    s->height = std::clamp(_height, 1, 2048);
    // The shade becomes one grey byte, cut down and not rounded: 0.75 * 255 = 191.25 gives 191.
    const auto v = static_cast<uint8_t>(std::clamp(_shade, 0.f, 1.f) * 255.f);
    const size_t n = static_cast<size_t>(s->width) * static_cast<size_t>(s->height);
    // Runs later, so it holds the pixel count and the grey by value and does not refer back to the
    // sprite.
    s->paintLater = [n, v](std::vector<uint8_t>& _px) {
        _px.assign(n * 4, v);
        // Byte 3 of every four is alpha; without this pass a dark box would also be see-through.
        for (size_t i = 3; i < _px.size(); i += 4)
            _px[i] = 255;
    };
    return s;
}

} // namespace

void UiSkin::Install(UiSkin* _skin) {
    gSkin = _skin;
    // Lets the warning appear once more if the skin is removed later.
    gWarned = false;
}
UiSkin* UiSkin::Installed() { return gSkin; }

engine::SpritePtr SkinPanel(int _width, int _height, PanelStyle _style) {
    if (gSkin) return gSkin->Panel(_width, _height, _style);
    return Plain("panel", _width, _height, _style == PanelStyle::Dark ? 0.2f : 0.75f);
}

engine::SpritePtr SkinButton(int _width, int _height, UiColor _color, UiState _state) {
    if (gSkin) return gSkin->Button(_width, _height, _color, _state);
    return Plain("button", _width, _height, _state == UiState::Normal ? 0.55f : 0.4f);
}

engine::SpritePtr SkinSprite(const std::string& _name) {
    if (gSkin) return gSkin->Piece(_name);
    return Plain(_name, 64, 64, 0.5f);
}

} // namespace shellui
