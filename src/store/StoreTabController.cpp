#include "store/StoreTabController.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"
#include "store/StoreControllerManager.h"

StoreTabController::~StoreTabController() = default;

void StoreTabController::Init() {
    // A hidden tab may be initialised early (a badge asks what can be bought) and again when it first comes
    // up: its rows and their buttons are set up once.
    if (mInitialised) return;
    mInitialised = true;
    if (viewPortRectTr && backGroundRectTr) {
        viewPortRectInitPos = viewPortRectTr->sizeDelta;
        backGroundRectInitPos = engine::Vector2(0, backGroundRectTr->sizeDelta.y);
    }
    if (mMakeRows && content) {
        const auto make = std::move(mMakeRows);
        mMakeRows = nullptr;
        make(content->gameObject());
        // the rows' captions take the face the scene's texts were given at its start
        if (DataManager::IsAble()) DataManager::Instance()->ApplySceneFont(content->gameObject());
    }
    CollectRows();
}

void StoreTabController::MakeRowsOnInit(std::function<void(engine::GameObject*)> _make) {
    mMakeRows = std::move(_make);
}

void StoreTabController::Awake() { Init(); }

void StoreTabController::OnEnable() { ReLoad(); }

void StoreTabController::Open() {
    OpenTutorial();
    if (rootObject) rootObject->SetActive(true);
    // the tab shows what changed while another tab was open
    ReLoad();
}

void StoreTabController::Close() {
    if (rootObject) rootObject->SetActive(false);
}

bool StoreTabController::ExpandWindowMomently(float _dist) {
    if (!viewPortRectTr || !backGroundRectTr) return false;
    DataManager* hub = DataManager::Instance();
    const bool expanded = hub->savePlayerData && hub->savePlayerData->isItemShopMaxSize;
    if (expanded) {
        viewPortRectTr->sizeDelta = engine::Vector2(viewPortRectInitPos.x, viewPortRectInitPos.y + _dist);
        backGroundRectTr->sizeDelta = engine::Vector2(0, backGroundRectInitPos.y + _dist);
        isExpand = true;
        return true;
    }
    if (!isExpand) return false;
    viewPortRectTr->sizeDelta = viewPortRectInitPos;
    backGroundRectTr->sizeDelta = backGroundRectInitPos;
    return true;
}

bool StoreTabController::BuyAbleList() {
    if (DataManager::Instance()->GetStageType() != StageCurrent::PlayMain) return false;
    return AnyRowBuyAble();
}

void StoreTabController::FitContent() {
    if (!content) return;
    engine::Transform* t = content->gameObject()->transform();
    float y = rowSpacing;
    for (int i = 0; i < t->childCount(); ++i) {
        engine::GameObject* child = t->GetChild(i)->gameObject();
        if (!child->activeSelf()) continue;
        auto* rt = child->GetComponent<engine::RectTransform>();
        if (!rt) continue;
        rt->anchoredPosition = engine::Vector2(rt->anchoredPosition.x, -y);
        y += rt->sizeDelta.y + rowSpacing;
    }
    content->sizeDelta = engine::Vector2(content->sizeDelta.x, y);
}

void StoreTabController::ReLoadAfterPurchase() {
    ReLoad();
    if (window) window->NotifyChanged();
}
