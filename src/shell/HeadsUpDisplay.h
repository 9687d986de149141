#pragma once
#include <array>
#include <optional>
#include <string>
#include "engine/core/Behaviour.h"
#include "engine/util/Signal.h"
#include "engine/util/Vector.h"
#include "hub/Enums.h"

// The game core's view of a scene's heads-up display (UIManager on the object tagged "WD"): its fonts,
// its redraw on every wallet change, and where each currency counter stands, which the pickups and the
// fever letters fly to.
class HeadsUpDisplay : public engine::Behaviour {
public:
    ~HeadsUpDisplay() override;
    // Font keys of the interface: bagicFont for Japanese, Chinese, Russian, Thai and German, baminFont for
    // Korean and English. Empty means absent.
    std::string bagicFont;
    std::string baminFont;

    // Called by the hub once per scene, right after the component is found: listens to the hub's wallet
    // signal from then on, then draws once.
    virtual void Init();
    virtual void UpdateUI() {}
    int initCount() const { return mInitCount; }

    // The HUD publishes a counter's centre in screen pixels (origin bottom-left) as it lays it out.
    void PublishCounter(ItemKind _kind, engine::Vector2 _screenPos);
    void ClearCounters();
    // Where a currency's counter stands; nullopt until the HUD publishes it (or for a kind outside the enum).
    [[nodiscard]] std::optional<engine::Vector2> CounterScreenPosition(ItemKind _kind) const;
    // The same point in the world, at depth _z, seen through the hub's main camera; nullopt without one.
    [[nodiscard]] std::optional<engine::Vector3> CounterWorldPosition(ItemKind _kind, float _z = 0) const;

private:
    int mInitCount = 0;
    engine::Signal<>::Connection mWalletLink;
    std::array<std::optional<engine::Vector2>, 3> mCounters{};
};
