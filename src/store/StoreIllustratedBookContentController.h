#pragma once
#include <functional>
#include "engine/core/GameObject.h"
#include "hub/Enums.h"
#include "store/StoreRow.h"
#include "store/StoreTabController.h"

namespace engine {
class Image;
} // namespace engine
class StoreIllustratedBookContentController;

// One picture of the book: a soldier kind of one era, its icon once the kind was made, else the scene's
// silhouette, disabled. Pressed, it opens the kind's picture popup.
class StoreIllustratedBookContent : public StoreRow {
public:
    ~StoreIllustratedBookContent() override;
    engine::Ref<engine::Image> mImage;
    engine::Ref<engine::Button> mButton;
    Orvanta mOrvanta = Orvanta::Stone;
    int mRealIdx = 0;
    engine::Ref<StoreIllustratedBookContentController> mCtrl;
    // The question mark of the silhouette, hidden once the icon shows.
    engine::Ref<engine::GameObject> mMark;

    void Init(StoreIllustratedBookContentController* _ctrl, int _idx);
    void Load();
    void ButtonDown();
    // A row shown means the book was seen: its news mark goes out.
    void OnEnable() override;
    bool BuyAble() override { return false; }
};

class StoreIllustratedBookContentController : public StoreTab<StoreIllustratedBookContent> {
public:
    ~StoreIllustratedBookContentController() override;
    engine::Ref<engine::GameObject> offObject;
    // The main screen's picture popup, given the book index; set by the scene.
    std::function<void(int)> viewNewChactor;
    // The era captions above the three parts of the book, by era.
    engine::Ref<engine::Text> eraTitles[3];

    void Open() override;
    void ReLoad() override;

    static StoreIllustratedBookContentController* Create(engine::GameObject* _tabArea);

protected:
    void InitRow(StoreIllustratedBookContent& _row, int _index) override { _row.Init(this, _index); }
    // The book has news since it was last shown.
    bool AnyRowBuyAble() override;
};
