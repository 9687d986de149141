// The hub's side of the advertisements: the interstitial rhythm of the result popups.
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "services/AltAdsManager.h"
#include "services/BannerAdsManager.h"

// Runs a routine that waits a quarter to half a second and then spends one turn of playCount: at 0
// it only raises the count, at 1 it shows an interstitial.
void DataManager::ShowPlayAds() { StartRoutine(SetInterstitialAds()); }

engine::Routine DataManager::SetInterstitialAds() {
    co_await engine::RealSeconds(engine::Random::Range(0.25f, 0.5f));
    if (playCount <= 0) {
        SetLogText("광고카운팅: " + std::to_string(playCount) + "/2 (2번째에 광고 시작)");
        ++playCount;
        co_return;
    }
    // Reset before a network is picked, so the turn is spent even without a manager.
    playCount = 0;
    AltAdsManager* alt = altAdsManager.get();
    if (AltAdsManager::IsAllowed(phoneLanguage) && alt && alt->HaveInterstitial()) {
        SetLogText("전면 광고출력(보조 네트워크)");
        alt->ShowInterstitial();
        co_return;
    }
    SetLogText("전면 광고출력(일반)");
    if (BannerAdsManager* banner = bannerAdsManager.get()) banner->ShowInterstitialAds();
}
