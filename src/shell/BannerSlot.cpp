#include "shell/BannerSlot.h"
#include "engine/render/Fonts.h"
#include "services/BannerAdsManager.h"

namespace bannerslot {

float TopBandDown(int _screenHeight) {
    return BannerAdsManager::PlacementFor(_screenHeight) == BannerAdsManager::BannerPlacement::SmartTop ? kHeight : 0;
}

float TopBandDown() { return TopBandDown(engine::Screen::height); }

bool Clear(float _x, float _y, float _w, float _h, int _screenHeight) {
    const bool fullWidth = TopBandDown(_screenHeight) > 0;
    const float right = fullWidth ? 1280 : kWidth;
    return _x >= right || _x + _w <= 0 || _y >= kHeight || _y + _h <= 0;
}

} // namespace bannerslot
