/*
 * Serves as a display without a window: Init only settles the screen size, and screenshots go
 * through the software canvas routine shared with the SDL backend. The canvas is made by the first
 * screenshot and kept until Shutdown.
 */
#include "engine/render/headless/HeadlessBackend.h"
#include <algorithm>
#include "engine/render/Fonts.h"
#include "engine/render/sdl/SdlBackend.h"
#include "engine/render/sdl/SoftwareCanvas.h"
#include "engine/util/Log.h"

namespace engine {

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() = default;

// A portrait size keeps its width and gets a 16:9 height, rounded down: 600x1200 becomes 600x337.
// A bad size is replaced, so this cannot fail.
bool HeadlessBackend::Init(int _width, int _height) {
    if (_width <= 0 || _height <= 0) {
        Log::Error("[Error] Display: bad headless size " + std::to_string(_width) + "x" + std::to_string(_height) +
                   ", using 1280x720");
        _width = 1280;
        _height = 720;
    }
    // landscape is kept headless too
    if (_width < _height) _height = std::max(1, _width * 720 / 1280);
    Screen::width = _width;
    Screen::height = _height;
    return true;
}

bool HeadlessBackend::Screenshot(const std::vector<const DrawItem*>& _items, Color _background,
                                 const std::string& _path) {
    return SaveSoftwareScreenshot(mShotCanvas, _items, _background, _path);
}

void HeadlessBackend::Shutdown() { mShotCanvas.reset(); }

} // namespace engine
