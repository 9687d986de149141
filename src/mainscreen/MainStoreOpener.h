#pragma once
#include <functional>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/util/Signal.h"
#include "hub/Enums.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine

// The main screen's three store buttons of the bottom bar (soldiers, era store, items), each opening its
// store tab with one call, with a badge while something there can be bought.
class MainStoreOpener : public engine::Behaviour {
public:
    MainStoreOpener();
    ~MainStoreOpener() override;

    // The scene's store window: open it on a tab; ask a tab whether something there can be bought.
    std::function<void(StoreName)> openTab;
    std::function<bool(StoreName)> tabBuyAble;
    struct Entry {
        StoreName opens = StoreName::NULL_;
        // the tabs whose purchases light the badge
        std::vector<StoreName> badgeTabs;
        engine::Ref<engine::Image> badge;
        engine::Ref<engine::Image> icon;
    };
    std::vector<Entry> entries;

    // The icons of the current era.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // The once-a-second badge check (also run when a purchase changes the wallet).
    void CheckBadges();

    // The bottom bar's store buttons on their own canvas (above the store window).
    static MainStoreOpener* Create(std::function<void(StoreName)> _openTab, std::function<bool(StoreName)> _tabBuyAble);

private:
    engine::Signal<>::Connection mWalletLink;
};
