#pragma once
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "store/StoreName.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine
class PlayStateManager;
class StoreControllerManager;

// The main screen's three store buttons of the bottom bar (soldiers, era store, items), each opening its
// store tab with one call, with a badge while something there can be bought.
class MainStoreOpener : public engine::Behaviour {
public:
    MainStoreOpener();
    ~MainStoreOpener() override;

    engine::Ref<StoreControllerManager> store;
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
    // The once-a-second badge check (also run after every purchase in the store).
    void CheckBadges();

    // The bottom bar's store buttons on their own canvas (above the store window), wired to the main
    // screen's store.
    static MainStoreOpener* Create(PlayStateManager* _play);
};
