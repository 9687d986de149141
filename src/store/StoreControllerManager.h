#pragma once
#include <array>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/time/Routine.h"
#include "engine/ui/UiEvent.h"
#include "hub/Enums.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
} // namespace engine
class StoreTabController;
class StoreTopMenuContentController;
class ItemStoreMaxAction;

// The store window of a scene: one tab open at a time under the tab menu, a normal and an expanded height
// (saved in the player record) and the tutorial step it serves when it is hidden.
class StoreControllerManager : public engine::Behaviour {
public:
    StoreControllerManager();
    ~StoreControllerManager() override;

    // The tab the plain DownButton opens.
    StoreName mainStoreName = StoreName::Upgrade;
    StoreName selectStoreName = StoreName::NULL_;
    engine::Ref<engine::Button> expandBtn;
    // [0], [1] normal and pressed while expanded; [2], [3] at normal size.
    std::vector<engine::SpritePtr> spriteList;
    engine::Ref<StoreTopMenuContentController> storeTopMenuContentController;
    // The tab controllers by StoreName; an empty entry is a tab this scene does not carry.
    std::array<engine::Ref<StoreTabController>, kStoreNameCount> tabControllers;
    bool isExpandAniReady = true;
    float mExpandSize = 130;
    float mExpandAniTime = 0.5f;
    // Raised after every purchase in a tab (the main screen's badges listen).
    engine::UiEvent onChanged;

    // Opens the main tab; on screens of ratio 1.5 or less re-applies the size.
    void DownButton();
    // Opens a tab (the tab menu's entries), re-applies the size on narrow screens and plays the tab sound.
    void DownButton(StoreName _name);
    void OpenStore(StoreName _name);
    void CloseStore();
    void ExtendWindow();
    void ButtonDownExpandWindow();
    engine::Routine ExpandAnimation();
    void ChangeBtnImg(engine::SpritePtr _normal, engine::SpritePtr _pressed);
    // Hides the window (its close button).
    void Hide();
    // After a purchase: refreshes the menu's badges and tells the listeners.
    void NotifyChanged();
    void RefreshBadges();

    [[nodiscard]] StoreTabController* Tab(StoreName _name) const;
    template <class T> T* TabOf(StoreName _name) const { return dynamic_cast<T*>(Tab(_name)); }
    // Whether the tab grows with the window.
    [[nodiscard]] static bool GrowsWithWindow(StoreName _name);
    [[nodiscard]] bool IsExpanded() const;

    void OnDisable() override;

    // The main screen's store window under _canvas (a canvas object), hidden, with its tab menu, the tabs
    // of the level upgrades, runes, era store, global upgrades and battle items, the close button and the
    // two size toggles; with _packsOnly (the income scene) only the pack tabs.
    static StoreControllerManager* Create(engine::GameObject* _canvas, bool _packsOnly = false);

private:
    // Test tabs open or close only while their object is active; four more close only while enabled.
    [[nodiscard]] bool IsLive(StoreName _name, StoreTabController* _ctrl) const;
};
