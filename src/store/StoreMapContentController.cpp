/*
 * Runs the map tab, where quests are bought with stone, fought as battles and, once cleared, pay
 * rewards on a timer. A tile press goes from the row to the shared popup, which records the chosen
 * quest in the hub and the price in the controller; confirming the popup takes the stone and
 * starts the battle. Rows hold no progress of their own: each Load reads the clear flag and timer
 * from the save again. Tiles, glows and their positions are matched by list index, while quest
 * data is looked up by the quest's Idx. Open reloads the tab and starts a periodic refresh, which
 * Close and OnDisable stop.
 */
#include "store/StoreMapContentController.h"
#include <cstdio>
#include "content/art/Art.h"
#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "hub/DataManager.h"
#include "hub/TutorialHandshake.h"
#include "objects/Guage.h"
#include "save/QuestInfoData.h"
#include "save/SavePlayerData.h"
#include "shell/ShellUi.h"
#include "store/StoreCommon.h"
#include "store/StoreUi.h"

namespace {

DataManager* Hub() { return DataManager::Instance(); }

// Null stands for a missing save or an index outside questList, so callers test the result before
// using it.
std::shared_ptr<QuestInfoData> Quest(int _idx) {
    const SavePlayerData* r = Hub()->savePlayerData.get();
    if (!r || _idx < 0 || _idx >= static_cast<int>(r->questList.size())) return nullptr;
    return r->questList[static_cast<size_t>(_idx)];
}

// Kinds 6 and 7 are the ones GetIconSprite draws with the stone and dia icons; only a side of such
// a kind gets a running gauge.
bool IsTimedKind(int _kind) { return _kind == 6 || _kind == 7; }

// Takes a ratio, not a percentage: 0.4567 becomes "45.7%".
std::string Percent(float _fill) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(_fill * 100));
    return std::string(buf) + "%";
}

// Bounds-checked access that gives null instead of reading past the list. The pointer aims into
// the vector itself, so it must not be kept across a change to that list.
template <class T> T* At(const std::vector<T>& _list, int _i) {
    return _i >= 0 && _i < static_cast<int>(_list.size()) ? const_cast<T*>(&_list[static_cast<size_t>(_i)]) : nullptr;
}

} // namespace

// --- the reward widget ---

IncomeRewardBackGround::~IncomeRewardBackGround() = default;

// Null means either that the quest has no timed side or that the gauge object is absent; callers
// treat both alike.
Guage* IncomeRewardBackGround::TimedGuage() const {
    if (mIsLeftBtn == OpenRewardBtn::Left) return leftBtnGuage.get();
    if (mIsLeftBtn == OpenRewardBtn::Right) return rightBtnGuage.get();
    return nullptr;
}

// The check on mMaxTime keeps a zero maximum out of the division. Nothing here limits the ratio to
// 1 when the timer runs past the maximum.
float IncomeRewardBackGround::Fill() const {
    auto q = Quest(mIdx);
    return q && mMaxTime > 0 ? q->timeCount / mMaxTime : 0.0f;
}

// Takes effect once; later calls return at the guard, so the icons, the timed side and the maximum
// time stay as first set.
void IncomeRewardBackGround::Init(int _idx, OpenRewardBtn _isLefBtn, engine::SpritePtr _leftSprite,
                                  engine::SpritePtr _rightSprite) {
    if (isInit) return;
    isInit = true;
    mIdx = _idx;
    mIsLeftBtn = _isLefBtn;
    // Has to be set before the loop below, because Fill divides by it for the starting gauge
    // value.
    mMaxTime = Hub()->GetQuestDiaAndStoneMaxTime(_idx);
    struct Side {
        engine::Button* btn;
        engine::Ref<engine::Image>& img;
        Guage* guage;
        engine::SpritePtr sprite;
        bool timed;
    } sides[] = {
        {leftBtn.get(), leftImg, leftBtnGuage.get(), std::move(_leftSprite), _isLefBtn == OpenRewardBtn::Left},
        {rightBtn.get(), rightImg, rightBtnGuage.get(), std::move(_rightSprite), _isLefBtn == OpenRewardBtn::Right}};
    // img is a reference in Side, so assigning s.img stores the button's image in the widget's own
    // leftImg or rightImg. The side that is not timed starts with an empty gauge.
    for (Side& s : sides) {
        if (!s.btn) continue;
        s.img = s.btn->image();
        if (s.img) s.img->sprite = s.sprite;
        if (s.guage) s.guage->Init(GuageDir::Left, s.timed ? Fill() : 0.0f, 1, false);
    }
    SetGuage();
}

// Redraws the gauge from the saved timer and tells whether it is full, so even callers that only
// want the answer, such as BuyAble, update the display. With no timed gauge it hides both and
// returns false.
bool IncomeRewardBackGround::SetGuage() {
    Guage* g = TimedGuage();
    if (!g) {
        for (Guage* each : {leftBtnGuage.get(), rightBtnGuage.get()})
            if (each) each->gameObject()->SetActive(false);
        return false;
    }
    g->SetGuage(Fill());
    return g->GetGuageFillAmount() >= 1;
}

// Despite the name this is the filled share, not a time; -1 marks a widget without a timed gauge.
float IncomeRewardBackGround::GuageCoolTime() const {
    Guage* g = TimedGuage();
    if (!g) return -1;
    return Fill();
}

// The notice dot follows the gauge alone, while _able decides which button can be pressed. Without
// a timed side nothing can be claimed, so both dots go off and both buttons are disabled.
void IncomeRewardBackGround::Load(int /*_questNum*/, bool _able) {
    if (mIsLeftBtn == OpenRewardBtn::Null) {
        for (engine::GameObject* n : {leftNotice.get(), rightNotice.get()})
            if (n) n->SetActive(false);
        for (engine::Button* b : {leftBtn.get(), rightBtn.get()})
            if (b) b->interactable = false;
        return;
    }
    const bool full = SetGuage();
    engine::GameObject* timed = mIsLeftBtn == OpenRewardBtn::Left ? leftNotice.get() : rightNotice.get();
    engine::GameObject* other = mIsLeftBtn == OpenRewardBtn::Left ? rightNotice.get() : leftNotice.get();
    if (timed) timed->SetActive(full);
    if (other) other->SetActive(false);
    EnableRewardButton(_able);
}

// The two buttons are set opposite to each other: with _able true the timed one responds, with
// false the other one does. The Null check must come before the writes, since the lookups above it
// would treat Null as a timed right side.
void IncomeRewardBackGround::EnableRewardButton(bool _able) {
    engine::Button* timed = mIsLeftBtn == OpenRewardBtn::Left ? leftBtn.get() : rightBtn.get();
    engine::Button* other = mIsLeftBtn == OpenRewardBtn::Left ? rightBtn.get() : leftBtn.get();
    if (mIsLeftBtn == OpenRewardBtn::Null) return;
    if (timed) timed->interactable = _able;
    if (other) other->interactable = !_able;
}

void IncomeRewardBackGround::InitGuage() {
    if (Guage* g = TimedGuage()) g->SetGuage(0);
}

void IncomeRewardBackGround::EnableRewardObjectView(bool _isAble) { gameObject()->SetActive(_isAble); }

// --- a quest row ---

StoreMapContent::~StoreMapContent() = default;

// Progress is compared in units of ten per stage: a quest with StageNum 3 opens once the era's
// stage number reaches 30.
bool StoreMapContent::IsUnlocked() const {
    return Hub()->GetCurBagicStageNum(static_cast<Orvanta>(StageOrvanta), 1) >= StageNum * 10;
}

bool StoreMapContent::IsCleared() const {
    auto q = Quest(Idx);
    return q && q->isClear;
}

// Maps a reward kind to a picture. Kinds 0 and 2 depend on the current era, kind 1 on the hero
// tied to the quest, and kinds 3 to 7 are entries 0 to 4 of combineImgList, so kind 6 reads entry
// 3. An unknown kind or a list that is too short gives null.
engine::SpritePtr StoreMapContent::GetIconSprite(int _num) const {
    if (!mCtrl) return nullptr;
    const int era = static_cast<int>(Hub()->GetOrvanta());
    const StoreMapContentController& c = *mCtrl;
    const engine::SpritePtr* s = nullptr;
    switch (_num) {
    case 0:
        s = At(c.orvantaPieceList, era);
        break;
    case 1:
        s = At(c.legendHeroOpenList, Hub()->QuestLegendHeroOpenClearArrayNum(Idx));
        break;
    case 2:
        s = At(c.incomeOpenList, era);
        break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
        s = At(c.combineImgList, _num - 3);
        break;
    default:
        break;
    }
    return s ? *s : nullptr;
}

// The controller, position and stage label are refreshed on every call, but the reward widget is
// set up once. mCtrl must be set first, since GetIconSprite returns null without it.
void StoreMapContent::Init(StoreMapContentController* _ctrl, int _listIdx) {
    mCtrl = _ctrl;
    mListIdx = _listIdx;
    mIdx = Idx;
    if (stageText) stageText->text = std::to_string(StageNum) + " " + store::LocalText(35);
    if (isInit || !mIncomeRewardBackGround) return;
    isInit = true;
    const engine::Vector2 kinds = Hub()->GetQuestRewardType(Idx);
    const int first = static_cast<int>(kinds.x), second = static_cast<int>(kinds.y);
    // The second kind is tested first, so if both are timed the right side gets the gauge.
    const OpenRewardBtn timed = IsTimedKind(second)  ? OpenRewardBtn::Right
                                : IsTimedKind(first) ? OpenRewardBtn::Left
                                                     : OpenRewardBtn::Null;
    mIncomeRewardBackGround->Init(Idx, timed, GetIconSprite(first), GetIconSprite(second));
}

// Brings the tile into one of three states: locked, open with a glow, or cleared with stamp and
// rewards.
void StoreMapContent::Load() {
    engine::GameObject* effect = nullptr;
    if (mCtrl) {
        if (auto* e = At(mCtrl->backParticleList, mListIdx)) effect = e->get();
    }
    const bool unlocked = IsUnlocked();
    if (stageText)
        stageText->color = unlocked ? engine::Color(0.22f, 0.16f, 0.1f, 1) : engine::Color(0.7f, 0.68f, 0.64f, 1);
    // A locked tile returns before its glow and stamp are touched; both are created inactive.
    // Disabling the button also swaps in the dark tile picture.
    if (!unlocked) {
        if (mIncomeRewardBackGround) mIncomeRewardBackGround->EnableRewardObjectView(false);
        if (mainBtn) mainBtn->interactable = false;
        return;
    }
    if (mainBtn) mainBtn->interactable = true;
    const bool cleared = IsCleared();
    if (effect) effect->SetActive(!cleared);
    if (mIncomeRewardBackGround) {
        mIncomeRewardBackGround->EnableRewardObjectView(cleared);
        mIncomeRewardBackGround->Load(Idx, cleared);
    }
    if (stageClearImg) stageClearImg->gameObject()->SetActive(cleared);
}

// The tutorial is told of the press even when PopupSet then ignores it because the quest is
// already cleared.
void StoreMapContent::ButtonDown() {
    tutorialhandshake::MapQuestRowPressed();
    if (mCtrl) mCtrl->PopupSet(engine::BigInt(Hub()->GetQuestPrice(Idx)), StageOrvanta, StageNum, Idx, isBossStage);
}

// Claims the timed reward. The pressed side is only recorded in mLeftAndRightBtn; whether anything
// is paid depends on the gauge, and how much on rewardCount.
void StoreMapContent::ButtonDownGetReward(int _num) {
    IncomeRewardBackGround* w = mIncomeRewardBackGround.get();
    if (!w) return;
    mLeftAndRightBtn = _num;
    DataManager* hub = Hub();
    auto q = Quest(Idx);
    if (q && w->SetGuage()) {
        hub->SetLogText("퀘스트 보상을 받을 수 있습니다! (True) " + Percent(w->GuageCoolTime()));
        // Reset before paying, because Pay starts with a Load that redraws the gauge from this
        // timer.
        q->timeCount = 0;
        // rewardCount alternates the payouts: at 0 it goes to 1 and the plain reward is paid, at 1
        // it goes back to 0 and the enlarged one is paid.
        if (q->rewardCount <= 0) {
            q->rewardCount += 1;
            GetBagicReward();
        } else {
            q->rewardCount = 0;
            GetAutoDoubleReward();
        }
        engine::Log::Info("광고 카운터: " + std::to_string(q->rewardCount));
        w->InitGuage();
    } else if (w->GetBtnType() == OpenRewardBtn::Null) {
        hub->SetLogText("퀘스트 보상을 받을 수 없는 타입입니다");
    } else {
        hub->SetLogText("퀘스트 보상을 아직 받을 수 없습니다! (False) " + Percent(w->GuageCoolTime()));
    }
    Load();
}

void StoreMapContent::GetBagicReward() { Pay(false); }

void StoreMapContent::GetAutoDoubleReward() { Pay(true); }

// Dia and stone are granted independently, so a quest may pay either, both or neither. The HUD is
// refreshed once, after both grants.
void StoreMapContent::Pay(bool _enlarged) {
    Load();
    DataManager* hub = Hub();
    const std::string head = _enlarged ? "오토더블 - 퀘스트 보상 지급! (" : "일반 - 퀘스트 보상 지급! (";
    const struct {
        int amount;
        ItemKind kind;
        const char* name;
    } grants[] = {{hub->QuestAddDia(Idx), ItemKind::Dia, "다이아: "},
                  {hub->QuestAddStone(Idx), ItemKind::Stone, "강화석: "}};
    for (const auto& g : grants) {
        // -1 means the quest does not give this currency; without the skip it would be added as a
        // negative amount.
        if (g.amount == -1) continue;
        // The enlarged payout is one and a half times the amount with the half rounded down: 5
        // pays 5 + 2 = 7.
        const int pay = _enlarged ? g.amount + g.amount / 2 : g.amount;
        hub->SetLogText(head + g.name + std::to_string(pay) + "개)");
        hub->AddGoldDiaStone(g.kind, engine::BigInt(pay));
    }
    store::RefreshHud();
}

// Decides whether the row counts for the badge, and only during the main stage type. An open,
// uncleared quest counts whatever stone the player has; a cleared one counts when its gauge is
// full.
bool StoreMapContent::BuyAble() {
    if (Hub()->GetStageType() != StageCurrent::PlayMain) return false;
    if (!IsUnlocked()) return false;
    if (!IsCleared()) return true;
    return mIncomeRewardBackGround && mIncomeRewardBackGround->SetGuage();
}

// --- the tab ---

StoreMapContentController::StoreMapContentController() {
    // StartRoutine and StopRoutine find the routine by this string, so all uses of the name have
    // to match.
    RegisterRoutine("UpdateReLoad", &StoreMapContentController::UpdateReLoad);
}

StoreMapContentController::~StoreMapContentController() = default;

// The glows are gathered in child order, which is the order MakeTiles created them in, so entry i
// belongs to tile i. Clearing first keeps a repeated collection from doubling the list.
void StoreMapContentController::CollectRows() {
    StoreTab<StoreMapContent>::CollectRows();
    backParticleList.clear();
    if (!backParticleRoot) return;
    engine::Transform* t = backParticleRoot->transform();
    for (int i = 0; i < t->childCount(); ++i)
        backParticleList.emplace_back(t->GetChild(i)->gameObject());
}

void StoreMapContentController::HidePopup() {
    if (buyPopup) buyPopup->SetActive(false);
}

void StoreMapContentController::Open() {
    tutorialhandshake::MapQuestTabOpen();
    if (rootObject) rootObject->SetActive(true);
    HidePopup();
    ReLoad();
    // Stopping first leaves a single refresh loop running when Open is called twice without a
    // Close.
    StopRoutine("UpdateReLoad");
    StartRoutine("UpdateReLoad");
}

void StoreMapContentController::Close() {
    if (rootObject) rootObject->SetActive(false);
    HidePopup();
    StopRoutine("UpdateReLoad");
}

void StoreMapContentController::OnDisable() {
    HidePopup();
    StopRoutine("UpdateReLoad");
}

// Refreshes gauges, notices and unlocks every 30 seconds while the tab is open. Once gamePlaying
// is false the loop ends for good, and only another Open starts it again.
engine::Routine StoreMapContentController::UpdateReLoad() {
    co_await engine::NextFrame();
    while (Hub()->gamePlaying) {
        ReLoad();
        co_await engine::Seconds(30);
    }
}

// Prepares the purchase as well as the display: the quest index and boss flag go to the hub, and
// the price is kept for ButtonDownBuyQuest. A missing or already cleared quest leaves the popup
// and the earlier choice untouched.
void StoreMapContentController::PopupSet(const engine::BigInt& _price, int /*_stageOrvanta*/, int /*_stageNum*/,
                                         int _idx, bool _isBoss) {
    auto q = Quest(_idx);
    if (!q || q->isClear) return;
    DataManager* hub = Hub();
    hub->curBuyQuestIdx = _idx;
    hub->curBuyQuestBossStage = _isBoss;
    mCurQuestPrice = _price;
    if (buypopupTitleText) buypopupTitleText->text = store::LocalText(261);
    if (buypopupOkText) buypopupOkText->text = store::ShortPrice(_price);
    // the popup shows what the quest gives
    const engine::Vector2 kinds = hub->GetQuestRewardType(_idx);
    StoreMapContent* row = nullptr;
    // Matched by quest index rather than list position, because the row is needed for its icon
    // lookup.
    for (const engine::Ref<StoreMapContent>& r : list)
        if (r && r->Idx == _idx) row = r.get();
    const std::pair<engine::Image*, int> icons[] = {{buypopupLeftIcon.get(), static_cast<int>(kinds.x)},
                                                    {buypopupRightIcon.get(), static_cast<int>(kinds.y)}};
    // A reward kind without a picture hides its icon, so no blank square is shown. The lookup is
    // made on each opening and therefore follows the current era.
    for (const auto& [img, kind] : icons) {
        if (!img) continue;
        engine::SpritePtr s = row ? row->GetIconSprite(kind) : nullptr;
        img->sprite = s;
        img->gameObject()->SetActive(s != nullptr);
    }
    if (buyPopup) buyPopup->SetActive(true);
}

// Checks run from cheapest outcome to real purchase: too little stone opens the shortage notice,
// and a missing battle callback ends the call before anything is spent.
void StoreMapContentController::ButtonDownBuyQuest() {
    DataManager* hub = Hub();
    HidePopup();
    if (!hub->HaveGoldDiaStone(ItemKind::Stone, mCurQuestPrice)) {
        store::OpenShortOfCurrency();
        return;
    }
    if (!startQuestBattle) return;
    // the stone is spent only for a battle that really starts: a scene change already on its way refuses it
    const bool able = hub->GetHaveCharactor(hub->GetOrvanta()) >= 1 && hub->serverTimeInit && !hub->isLoadingWait;
    // With no character in this era, no server time or a load already under way, the callback
    // still runs but no stone is taken.
    if (!able) {
        startQuestBattle();
        return;
    }
    hub->UseGoldDiaStone(ItemKind::Stone, mCurQuestPrice);
    startQuestBattle();
    // isLoadingWait was false before the call, so if it is still false no scene change began and
    // the stone is given back.
    if (!hub->isLoadingWait) hub->AddGoldDiaStone(ItemKind::Stone, mCurQuestPrice);
}

void StoreMapContentController::ReLoad() {
    for (const engine::Ref<StoreMapContent>& row : list)
        if (row) row->Load();
    LayTiles();
}

namespace {

constexpr float kTileW = 276, kTileH = 128, kTileGap = 8;
constexpr int kColumns = 4;

engine::Vector2 TilePos(int _i) {
    const int col = _i % kColumns, line = _i / kColumns;
    return {kTileGap + col * (kTileW + kTileGap) + kTileW / 2 - storeui::kRowWidth / 2,
            -(kTileGap + line * (kTileH + kTileGap))};
}

} // namespace

// Places tiles by list index, so an empty entry leaves its gap in the grid and each glow lands
// exactly on its tile.
void StoreMapContentController::LayTiles() {
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        if (!list[i]) continue;
        if (auto* rt = list[i]->gameObject()->GetComponent<engine::RectTransform>()) rt->anchoredPosition = TilePos(i);
        if (auto* e = At(backParticleList, i); e && *e) {
            if (auto* rt = (*e)->GetComponent<engine::RectTransform>()) rt->anchoredPosition = TilePos(i);
        }
    }
    // Rounds up so that a partly filled last line still gets its height: 34 tiles give 37 / 4 = 9
    // lines, and a content height of 8 + 9 * 136 = 1232.
    const int lines = (static_cast<int>(list.size()) + kColumns - 1) / kColumns;
    if (content) content->sizeDelta = {content->sizeDelta.x, kTileGap + lines * (kTileH + kTileGap)};
}

// --- building ---

namespace {

// The quests on the map: era, stage number (playable from that stage's tenth wave), boss battle, quest.
struct QuestSpot {
    int era, stage;
    bool boss;
    int idx;
};

// Quest numbers run on through the eras: 0 to 9 for era 0, 10 to 21 for era 1 and 22 to 33 for era
// 2. They index the saved questList, so moving an entry would tie saved progress to a different
// quest.
std::vector<QuestSpot> QuestSpots() {
    static const int kStone[] = {1, 3, 5, 8, 10, 13, 16, 20, 25, 30};
    static const int kLater[] = {1, 3, 5, 8, 10, 13, 16, 20, 25, 30, 35, 40};
    static const int kHeroQuests[] = {3, 8, 12, 15, 24, 28};
    std::vector<QuestSpot> spots;
    auto boss = [](int _idx) {
        for (int h : kHeroQuests)
            if (h == _idx) return true;
        return false;
    };
    for (int i = 0; i < 10; ++i)
        spots.push_back({0, kStone[i], boss(i), i});
    for (int era = 1; era <= 2; ++era)
        for (int i = 0; i < 12; ++i) {
            // Era 2 with i = 3 gives 10 + 12 + 3 = 25, placed at stage 8.
            const int idx = 10 + (era - 1) * 12 + i;
            spots.push_back({era, kLater[i], boss(idx), idx});
        }
    return spots;
}

engine::SpritePtr Glow() {
    engine::Painter p(static_cast<int>(kTileW), static_cast<int>(kTileH));
    p.OutlineRect(2, 2, kTileW - 4, kTileH - 4, 14, 5, engine::Color(1, 0.85f, 0.2f, 0.9f));
    return p.ToSprite("Store/MapGlow");
}

engine::SpritePtr ClearStamp() {
    engine::Painter p(56, 56);
    p.FillCircle(28, 28, 26, engine::Color(0.25f, 0.7f, 0.3f, 1));
    p.DrawLine({15, 29}, {25, 39}, 6, engine::Color::white());
    p.DrawLine({25, 39}, {42, 18}, 6, engine::Color::white());
    return p.ToSprite("Store/MapClear");
}

// TilePos counts on this anchoring; with another pivot or anchor its coordinates would put the
// tiles elsewhere.
engine::RectTransform* TopAnchored(engine::GameObject* _o) {
    auto* rt = _o->GetComponent<engine::RectTransform>();
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->pivot = {0.5f, 1};
    return rt;
}

// One reward button of a tile: the icon with its period gauge along the bottom and a notice dot.
engine::Button* RewardButton(engine::GameObject* _widget, const std::string& _name, float _x,
                             engine::Ref<Guage>& _guage, engine::Ref<engine::GameObject>& _notice) {
    auto* img = storeui::RowImage(_widget, _name, _x, 0, 64, 64, nullptr);
    // The icon doubles as the button's hit area, so it has to receive pointer hits.
    img->raycastTarget = true;
    auto* b = img->gameObject()->AddComponent<engine::Button>();
    b->transition = engine::Button::Transition::ColorTint;
    auto* back = storeui::RowImage(img->gameObject(), "Gauge", 2, 54, 60, 10, content::UiSprite("gauge_back"));
    auto* fill = storeui::RowImage(back->gameObject(), "Fill", 1, 1, 58, 8, content::UiSprite("gauge_fill"));
    // The fill amount only crops an image of type Filled.
    fill->type = engine::Image::Type::Filled;
    fill->SetFillAmount(0);
    auto* g = back->gameObject()->AddComponent<Guage>();
    g->guageImg = fill;
    _guage = g;
    // Placed to stick out 4 units past the icon's top and right edges: 44 + 24 = 68 on a 64 wide
    // icon.
    auto* dot = storeui::RowImage(img->gameObject(), "Notice", 44, -4, 24, 24, content::UiSprite("badge_dot"));
    dot->gameObject()->SetActive(false);
    _notice = dot->gameObject();
    return b;
}

} // namespace

// Searches a freshly built table and returns -1 for an unknown quest; quest 25 gives 8.
int StoreMapContentController::QuestStage(int _questIdx) {
    for (const QuestSpot& s : QuestSpots())
        if (s.idx == _questIdx) return s.stage;
    return -1;
}

namespace {

// The quest tiles of the map and their glows: made when the tab first comes up.
void MakeTiles(StoreMapContentController& _ctrl, engine::GameObject* _content) {
    // The panel sprites are built once and shared by all tiles. The dark one serves as the
    // button's disabled picture, so Load shows a locked tile simply by switching interactable off.
    const engine::SpritePtr tile =
        content::UiPanel(static_cast<int>(kTileW), static_cast<int>(kTileH), content::PanelStyle::Paper);
    const engine::SpritePtr locked =
        content::UiPanel(static_cast<int>(kTileW), static_cast<int>(kTileH), content::PanelStyle::Dark);
    const engine::SpritePtr glow = Glow(), stamp = ClearStamp();
    const std::vector<QuestSpot> spots = QuestSpots();
    for (const QuestSpot& s : spots) {
        const std::string n = "MapQuest" + std::to_string(s.idx);
        engine::GameObject* o = shellui::MakeRect(_content, n, {0, 0}, {kTileW, kTileH});
        TopAnchored(o);
        auto* img = o->AddComponent<engine::Image>();
        img->sprite = tile;
        auto* b = o->AddComponent<engine::Button>();
        b->transition = engine::Button::Transition::SpriteSwap;
        b->spriteState.pressedSprite = tile;
        b->spriteState.disabledSprite = locked;
        auto* row = o->AddComponent<StoreMapContent>();
        row->StageOrvanta = s.era;
        row->StageNum = s.stage;
        row->isBossStage = s.boss;
        row->Idx = s.idx;
        row->mainBtn = b;
        // a tone that reads on the open tile and on the dark locked one
        engine::Text* era = storeui::RowText(o, "Era", 14, 6, 190, 24, 18, engine::TextAnchor::MiddleLeft,
                                             engine::Color(0.6f, 0.5f, 0.4f, 1));
        era->resizeTextForBestFit = true;
        era->resizeTextMinSize = 10;
        era->resizeTextMaxSize = 18;
        era->text = Hub()->GetLocalStringData(7 + s.era).word;
        row->stageText = storeui::RowText(o, "Stage", 14, 28, 190, 30, 26);
        row->stageText->resizeTextForBestFit = true;
        row->stageText->resizeTextMinSize = 13;
        row->stageText->resizeTextMaxSize = 26;
        auto* clear = storeui::RowImage(o, "Clear", kTileW - 14 - 56, 8, 56, 56, stamp);
        clear->gameObject()->SetActive(false);
        row->stageClearImg = clear;
        // The 148 width holds two 64 wide buttons, the right one starting at 84, which leaves 20
        // between them.
        engine::GameObject* widget =
            shellui::MakeRect(o, "Reward", storeui::At({kTileW, kTileH}, 14, 60, 148, 64), {148, 64});
        auto* reward = widget->AddComponent<IncomeRewardBackGround>();
        reward->leftBtn = RewardButton(widget, n + "RewardL", 0, reward->leftBtnGuage, reward->leftNotice);
        reward->rightBtn = RewardButton(widget, n + "RewardR", 84, reward->rightBtnGuage, reward->rightNotice);
        // Stays hidden until Load finds the quest cleared.
        widget->SetActive(false);
        row->mIncomeRewardBackGround = reward;
        engine::Ref<StoreMapContent> ref(row);
        b->onClick.AddListener([ref] {
            if (ref) ref->ButtonDown();
        });
        reward->leftBtn->onClick.AddListener([ref] {
            if (ref) ref->ButtonDownGetReward(0);
        });
        reward->rightBtn->onClick.AddListener([ref] {
            if (ref) ref->ButtonDownGetReward(1);
        });
    }
    // the playable quests' glow, over the tiles
    engine::GameObject* glows = shellui::MakeRect(_content, "MapGlows", {0, 0}, {storeui::kRowWidth, 0});
    TopAnchored(glows);
    // Created in the same order as the tiles, which CollectRows relies on for pairing. The glows
    // lie over the tiles, so they ignore pointer hits and let the press reach the button below.
    for (size_t i = 0; i < spots.size(); ++i) {
        engine::GameObject* g = shellui::MakeRect(glows, "Glow" + std::to_string(i), {0, 0}, {kTileW, kTileH});
        TopAnchored(g);
        auto* gi = g->AddComponent<engine::Image>();
        gi->sprite = glow;
        gi->raycastTarget = false;
        g->SetActive(false);
    }
    _ctrl.backParticleRoot = glows;
}

} // namespace

// Fills the icon lists and builds the popup right away, but leaves the tiles to a callback. The
// lists have to be ready before a row is initialised, because its reward icons are fetched only
// once.
StoreMapContentController* StoreMapContentController::Create(engine::GameObject* _tabArea,
                                                             engine::GameObject* _popupParent) {
    auto* tab = shellui::MakeRect(_tabArea, "StoreMapTab", {0, 0}, {0, 0});
    auto* ctrl = tab->AddComponent<StoreMapContentController>();
    storeui::MakeTab(tab, "Map", *ctrl);
    for (int e = 0; e < 3; ++e) {
        ctrl->orvantaPieceList.push_back(content::EraPieceIcon(static_cast<Orvanta>(e)));
        ctrl->incomeOpenList.push_back(content::WorkerIcon(e));
    }
    for (int h = 0; h < 6; ++h)
        ctrl->legendHeroOpenList.push_back(content::HeroIcon(h));
    // The order is fixed by GetIconSprite, which reads entry kind - 3: coin, two unit icons, stone
    // and dia for kinds 3 to 7.
    ctrl->combineImgList = {content::CurrencyIcon(ItemKind::Coin), content::UnitIcon(Orvanta::Stone, 1),
                            content::UnitIcon(Orvanta::Stone, 0), content::CurrencyIcon(ItemKind::Stone),
                            content::CurrencyIcon(ItemKind::Dia)};
    ctrl->MakeRowsOnInit([ctrl](engine::GameObject* _content) { MakeTiles(*ctrl, _content); });

    // the buy popup, above the store
    engine::Canvas* canvas = shellui::MakeCanvas("MapQuestPopup", 50, _popupParent);
    engine::GameObject* popup = canvas->gameObject();
    shellui::MakeBlocker(popup, "MapQuestPopupDim");
    engine::GameObject* panel = shellui::MakePanel(popup, "MapQuestPopupPanel", {0, 0}, {600, 400})->gameObject();
    engine::Text* title = shellui::MakeText(panel, "Title", {0, 136}, {520, 72}, "", 36);
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 18;
    title->resizeTextMaxSize = 36;
    ctrl->buypopupTitleText = title;
    for (int side = 0; side < 2; ++side) {
        auto* icon =
            shellui::MakeRect(panel, side == 0 ? "IconL" : "IconR", {side == 0 ? -76.0f : 76.0f, 20}, {112, 112})
                ->AddComponent<engine::Image>();
        icon->raycastTarget = false;
        (side == 0 ? ctrl->buypopupLeftIcon : ctrl->buypopupRightIcon) = icon;
    }
    engine::Text* price = nullptr;
    engine::Button* buy =
        shellui::MakeButton(panel, "MapQuestBuyBtn", {0, -130}, {280, 96}, content::UiColor::Green, "", &price);
    // Moves the price text right of centre and narrows it to make room for the stone icon on the
    // left of the button.
    if (auto* rt = price->gameObject()->GetComponent<engine::RectTransform>()) {
        rt->anchoredPosition = {24, 0};
        rt->sizeDelta = {200, 80};
    }
    price->fontSize = price->resizeTextMaxSize = 36;
    auto* stoneIcon =
        shellui::MakeRect(buy->gameObject(), "PriceIcon", {-96, 0}, {52, 52})->AddComponent<engine::Image>();
    stoneIcon->sprite = content::CurrencyIcon(ItemKind::Stone);
    stoneIcon->raycastTarget = false;
    ctrl->buypopupOkText = price;
    engine::Button* close = shellui::MakeCloseButton(panel, "MapQuestPopupClose", {268, 168});
    engine::Ref<StoreMapContentController> ref(ctrl);
    buy->onClick.AddListener([ref] {
        if (ref) ref->ButtonDownBuyQuest();
    });
    close->onClick.AddListener([ref] {
        if (ref) ref->HidePopup();
    });
    // The canvas object itself is what PopupSet and HidePopup switch, so the dimming blocker
    // appears and disappears together with the panel.
    popup->SetActive(false);
    ctrl->buyPopup = popup;
    return ctrl;
}
