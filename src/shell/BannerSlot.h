#pragma once

// The room the banner strip keeps for itself at the top of every screen, on the 1280 x 720 reference.
// On tall screens the strip is 320 x 50 at the top left and the top band's first row starts right of it;
// on short screens it runs along the whole top and the top band moves down by its height.
namespace bannerslot {

constexpr float kWidth = 320;
constexpr float kHeight = 50;
// First x free for a widget in the top band's first row, next to the standard strip.
constexpr float kFirstFreeX = 336;

// How far the top band moves down on a screen of this height (0 where the strip sits top left).
[[nodiscard]] float TopBandDown(int _screenHeight);
// The same for the screen the game runs on.
[[nodiscard]] float TopBandDown();

} // namespace bannerslot
