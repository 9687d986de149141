#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "engine/bignum/BigInt.h"
#include "hub/Enums.h"

namespace engine {
class Component;
}
class SavePlayerData;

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

// The rewarded-video front as the store's video rows use it: a video asked for on behalf of _owner, whose
// _started runs when it really starts showing and whose _pay runs once when it was watched to the end (never
// after _owner is gone). Without a front bound, the video rows do nothing.
struct VideoFront {
    using Ask = std::function<void(const engine::Component* _owner, std::function<void()> _pay,
                                   std::function<void()> _started)>;
    Ask showAds;
    [[nodiscard]] bool bound() const { return static_cast<bool>(showAds); }
};
VideoFront& RewardVideo();
// The game's own front (RewardVideoManager), which RewardVideo() holds unless replaced.
VideoFront GameVideoFront();

// A free row's video: nothing without a front; refused with the used-up message once the saved count
// _count is below 1 (a damaged negative count reads 0); else a video whose start spends one of the count, so
// a video that never plays costs nothing, and whose end runs _pay.
void FreeVideo(const engine::Component& _row, int32_t SavePlayerData::*_count, std::function<void()> _pay);

} // namespace store
