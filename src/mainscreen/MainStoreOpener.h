#pragma once
#include <functional>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "hub/Enums.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine

// The main screen's three store buttons of the bottom bar (soldiers, era store, items), each opening its
// store tab with one call.
class MainStoreOpener : public engine::Behaviour {
public:
    MainStoreOpener();
    ~MainStoreOpener() override;

    // The scene's store window: open it on a tab.
    std::function<void(StoreName)> openTab;
    struct Entry {
        StoreName opens = StoreName::NULL_;
        engine::Ref<engine::Image> icon;
    };
    std::vector<Entry> entries;

    // The icons of the current era.
    void Start() override;

    // The bottom bar's store buttons on their own canvas (above the store window).
    static MainStoreOpener* Create(std::function<void(StoreName)> _openTab);
};
