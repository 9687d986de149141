#pragma once
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/util/Vector.h"
#include "hub/Enums.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine
class StoreControllerManager;
class StoreTopMenuContentController;

// One entry of the store's tab menu.
class StoreTopMenuContent : public engine::Behaviour {
public:
    ~StoreTopMenuContent() override;
    StoreName storeName = StoreName::NULL_;
    // Its sprite marks the selection.
    engine::Ref<engine::Image> backGround;
    engine::Ref<StoreControllerManager> storeControllerManager;
    engine::Ref<StoreTopMenuContentController> mCtrl;
    engine::Ref<engine::Button> mButton;
    // The red dot: something of the tab can be bought.
    engine::Ref<engine::Image> badge;
    // Dark on the selected (light) face, white on the others.
    engine::Ref<engine::Text> label;
    // Where the label's words come from: a local text, or a pack text (-1: none).
    int labelKey = -1;
    int labelInAppKey = -1;

    void Init(StoreTopMenuContentController* _ctrl);
    void ButtonDown();
    void Select();
    void NoSelect(bool _disable);
};

// The tab menu above the tabs.
class StoreTopMenuContentController : public engine::Behaviour {
public:
    ~StoreTopMenuContentController() override;
    std::vector<engine::Ref<StoreTopMenuContent>> list;
    // Rects that move up by the expand height while the window is expanded.
    std::vector<engine::Ref<engine::RectTransform>> expandList;
    engine::SpritePtr backgroundSelectImg;
    engine::SpritePtr backgroundNoSelectImg;
    engine::SpritePtr backgroundDisableImg;
    std::vector<engine::Vector2> expandInitPosList;
    bool isExpand = false;

    // When the menu comes up: takes its entries and records the positions of the moving rects.
    void Init(std::vector<engine::Ref<StoreTopMenuContent>> _entries);
    // The entries' words, once the language's tables are loaded (the first showing of the window).
    void Awake() override;
    void SelectMenu(StoreName _name);
    void ExpandWindowMomently(float _dist);
};
