#pragma once
#include "store/StoreHeroContentController.h"

// The pet tab: the special kinds again, without a badge.
class StorePetContent : public StoreSpecialContent {
public:
    ~StorePetContent() override;
    bool BuyAble() override { return false; }
};

class StorePetContentController : public StoreSpecialTabController {
public:
    ~StorePetContentController() override;
    static StorePetContentController* Create(engine::GameObject* _tabArea);
};
