#pragma once
#include <functional>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Vector.h"

class StoreControllerManager;

// Base of every tab of the store window: its rows sit under a scroll content, the tab shows its root while
// open, reloads its rows whenever it is shown, grows with the window on narrow screens and answers whether
// one of its rows can be bought (the main screen's badges ask).
class StoreTabController : public engine::Behaviour {
public:
    ~StoreTabController() override;

    // Shown while the tab is open.
    engine::Ref<engine::GameObject> rootObject;
    // The scroll viewport and the tab's background with the sizes recorded when the tab came up.
    engine::Ref<engine::RectTransform> viewPortRectTr;
    engine::Vector2 viewPortRectInitPos;
    engine::Ref<engine::RectTransform> backGroundRectTr;
    engine::Vector2 backGroundRectInitPos;
    bool isExpand = false;
    // The scroll content; its children are the rows, stacked from the top.
    engine::Ref<engine::RectTransform> content;
    // Gap between stacked rows.
    float rowSpacing = 8;
    // The window holding the tab.
    engine::Ref<StoreControllerManager> window;

    // When the tab comes up: records the two sizes, then collects and initialises its rows; only the first
    // call does anything.
    void Init();
    [[nodiscard]] bool initialised() const { return mInitialised; }
    // The tab comes up with the window's first showing, when the hub and the record are there.
    void Awake() override;
    void OnEnable() override;
    virtual void Open();
    virtual void Close();
    virtual void ReLoad() = 0;
    // After a purchase in the tab: every row redrawn, the window's badges and listeners told.
    void ReLoadAfterPurchase();
    // Grows (expanded) or restores the viewport and the background; false when the tab has nothing to change.
    virtual bool ExpandWindowMomently(float _dist);
    // Only on the main screen: true as soon as one row can be bought.
    bool BuyAbleList();
    // The rows are made by _make under the scroll content on the first Init, not with the window: tabs of
    // many rows that a player opens late do not hold up the main screen's first frame.
    void MakeRowsOnInit(std::function<void(engine::GameObject* _content)> _make);

protected:
    virtual void CollectRows() = 0;
    bool mInitialised = false;
    std::function<void(engine::GameObject*)> mMakeRows;
    virtual bool AnyRowBuyAble() = 0;
    // The tutorial bookkeeping of the tab's opening.
    virtual void OpenTutorial() {}
    // Stacks the shown rows from the top and sizes the scroll content to them.
    void FitContent();
};

// A tab whose rows are all of one kind, collected in child order.
template <class Row> class StoreTab : public StoreTabController {
public:
    std::vector<engine::Ref<Row>> list;

protected:
    void CollectRows() override {
        list.clear();
        if (!content) return;
        engine::Transform* t = content->gameObject()->transform();
        for (int i = 0; i < t->childCount(); ++i) {
            Row* row = t->GetChild(i)->gameObject()->template GetComponent<Row>();
            if (!row) continue;
            const int index = static_cast<int>(list.size());
            list.emplace_back(row);
            InitRow(*row, index);
        }
    }
    virtual void InitRow(Row& _row, int _index) = 0;
    bool AnyRowBuyAble() override {
        for (const engine::Ref<Row>& row : list)
            if (row && row->BuyAble()) return true;
        return false;
    }
};
