/*
 * The placement is asked for on every call and nothing is cached, so a changed screen height
 * counts at once.
 */
#include "shell/BannerSlot.h"
#include "engine/render/Fonts.h"
#include "services/BannerAdsManager.h"

namespace bannerslot {

float TopBandDown(int _screenHeight) {
    return BannerAdsManager::PlacementFor(_screenHeight) == BannerAdsManager::BannerPlacement::SmartTop ? kHeight : 0;
}

float TopBandDown() { return TopBandDown(engine::Screen::height); }

} // namespace bannerslot
