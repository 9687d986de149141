#pragma once
#include <functional>
#include <string>
#include <vector>
#include "engine/bignum/BigInt.h"
#include "hub/Enums.h"

// What the store's tabs share with the rest of the game: texts, prices shown short, the tutorial step
// handshake, payments in one or two currencies and what follows a purchase on the main screen.
namespace store {

// Local text n of the current language.
std::string LocalText(int _key);
// A price as the short number text ("12.34A").
std::string ShortPrice(const engine::BigInt& _price);
// The label of a remaining tutorial freebie: the count, a blank and the word "free".
std::string FreeLabel(int _count);

// Clears the tutorial's waiting step when it is step _step.
void ClearTutorialStep(int _step);

// One part of a price; a row may ask for two currencies at once.
struct Cost {
    ItemKind kind = ItemKind::Coin;
    engine::BigInt amount;
};
using Price = std::vector<Cost>;
[[nodiscard]] bool HoldAll(const Price& _price);
// Spends every part above 0 in order; the caller has checked HoldAll.
void SpendAll(const Price& _price);

// After a purchase: the heads-up display, the upgrade sound (main screen only).
void RefreshHud();
void PlayUpgradeSound();
// The short-of-currency question, where the main screen's controller exists.
void OpenShortOfCurrency();
// The message that the shield and the shield potion cannot sit in the sockets together.
void OpenShieldConflict();

// The rewarded-video front as the store's video rows use it: whether a video may start now, and a video
// whose handler runs once when it was watched to the end. Without a front bound, the video rows do nothing.
struct VideoFront {
    std::function<bool()> isShowAdsAble;
    std::function<void(std::function<void()>)> showAds;
    [[nodiscard]] bool bound() const { return isShowAdsAble && showAds; }
};
VideoFront& RewardVideo();

} // namespace store
