#pragma once
#include <string>
#include "engine/render/DrawList.h"

// The look of the shell's windows comes from the game's art, which sits above the shell: the art installs a
// skin once at start-up and the shell asks it for pieces. Without one the shell draws plain pieces.
namespace shellui {

enum class UiColor { Green = 0, Blue = 1, Orange = 2, Red = 3, Purple = 4, Gray = 5 };
enum class UiState { Normal = 0, Pressed = 1, Disabled = 2 };
enum class PanelStyle { Window = 0, Inner = 1, Dark = 2, Paper = 3 };

class UiSkin {
public:
    virtual ~UiSkin() = default;
    virtual engine::SpritePtr Panel(int _width, int _height, PanelStyle _style) = 0;
    virtual engine::SpritePtr Button(int _width, int _height, UiColor _color, UiState _state) = 0;
    // A named piece: "close", "tab_on", "tab_off", "toggle_on", "toggle_off", ...
    virtual engine::SpritePtr Piece(const std::string& _name) = 0;

    // The skin stays owned by the caller and must outlive its use; nullptr removes it.
    static void Install(UiSkin* _skin);
    static UiSkin* Installed();
};

engine::SpritePtr SkinPanel(int _width, int _height, PanelStyle _style = PanelStyle::Window);
engine::SpritePtr SkinButton(int _width, int _height, UiColor _color, UiState _state = UiState::Normal);
engine::SpritePtr SkinSprite(const std::string& _name);

} // namespace shellui
