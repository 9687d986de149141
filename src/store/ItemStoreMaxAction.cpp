/*
 * Applies the store's saved size flag to the layout in one step, without a slide. ButtonDown flips
 * the flag and ChangeMaxSize then sets the menu position, the tab area and the button face from
 * it, so the flag has to change first.
 */
#include "store/ItemStoreMaxAction.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"
#include "shell/ScreenAspect.h"

ItemStoreMaxAction::~ItemStoreMaxAction() = default;

void ItemStoreMaxAction::Awake() {
    if (shelllayout::Aspect() > 1.5f) {
        ChangeMaxSize();
        return;
    }
    // The narrow-screen branch sets the normal layout whatever the saved flag says, then hides the
    // button.
    if (storeMainRectTr) storeMainRectTr->anchoredPosition = engine::Vector2(0, storeMainRectTr->anchoredPosition.y);
    if (viewportRT) {
        viewportRT->sizeDelta = engine::Vector2(viewportRT->sizeDelta.x, 278);
        viewportRT->anchoredPosition = engine::Vector2(viewportRT->anchoredPosition.x, -255);
    }
    if (spriteList.size() >= 4) ChangeBtnImg(spriteList[2], spriteList[3]);
    gameObject()->SetActive(false);
}

void ItemStoreMaxAction::ButtonDown() {
    DataManager* hub = DataManager::Instance();
    // Without a save record there is no flag to flip, so the press does nothing.
    if (!hub->savePlayerData) return;
    hub->savePlayerData->isItemShopMaxSize = !hub->savePlayerData->isItemShopMaxSize;
    ChangeMaxSize();
}

void ItemStoreMaxAction::ChangeMaxSize() {
    DataManager* hub = DataManager::Instance();
    // A missing save record counts as normal size.
    const bool expanded = hub->savePlayerData && hub->savePlayerData->isItemShopMaxSize;
    if (storeMainRectTr)
        storeMainRectTr->anchoredPosition =
            engine::Vector2(expanded ? -3200.0f : 0.0f, storeMainRectTr->anchoredPosition.y);
    if (viewportRT) {
        // The area hangs from its top edge, so height and offset change together: 255 + 278 = 533
        // and 70 + 460 = 530, which keeps the bottom edge almost in place while the top moves up.
        viewportRT->sizeDelta = engine::Vector2(viewportRT->sizeDelta.x, expanded ? 460.0f : 278.0f);
        viewportRT->anchoredPosition = engine::Vector2(viewportRT->anchoredPosition.x, expanded ? -70.0f : -255.0f);
    }
    if (spriteList.size() >= 4) {
        if (expanded)
            ChangeBtnImg(spriteList[0], spriteList[1]);
        else
            ChangeBtnImg(spriteList[2], spriteList[3]);
    }
}

void ItemStoreMaxAction::ChangeBtnImg(engine::SpritePtr _normal, engine::SpritePtr _pressed) {
    if (!mButton) return;
    if (engine::Image* img = mButton->image()) img->sprite = std::move(_normal);
    mButton->spriteState.pressedSprite = std::move(_pressed);
}
