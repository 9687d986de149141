/*
 * Sells the income upgrades of the current era, puts the hired workers on the field and turns
 * touches into dragging a worker. A button press goes through ButtonDown to a purchase that
 * changes the era record, and BtnViewUpdate then redraws the buttons from that record. Saved
 * workers and new hires share the grid cursor modernXIdx and modernYIdx, so in the Modern era each
 * takes the next cell. While mPickAble is false, both purchases and new picks are refused. Update
 * returns early in the Modern era, so nothing is dragged there.
 */
#include "mainscreen/PlayBattleIncomeStateManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "hub/CurrencyConverter.h"
#include "hub/DataManager.h"
#include "mainscreen/IncomeStoneStatue.h"
#include "objects/ObjectControllor.h"
#include "objects/PickingObject.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerDataFields.h"
#include "shell/HeadsUpDisplay.h"
#include "shell/LoadingManager.h"
#include "shell/SoundManager.h"
#include "shell/SoundPlay.h"

namespace {

// These numbers serve as the button argument, as the index into IncomeBtnList and, for dia and
// stone, as the table row given to LimitOf, so they can't be renumbered for one use alone.
constexpr int kCoin = 0, kDia = 1, kStone = 2, kWorker = 3;
// The coin income has no level cap of its own; the record holds levels up to this one.
constexpr int kCoinLevelCap = static_cast<int>(savefields::caps::kLevel);

DataManager* Hub() { return DataManager::Instance(); }

// Zero and negative amounts become "0" without reaching the converter.
std::string Num(const engine::BigInt& _v) {
    return _v > engine::BigInt(0) ? CurrencyConverter::GetCurrencyIntoString(_v.ToString()) : "0";
}

std::string Plain(float _v) {
    // whole numbers without a fraction, others with what the table gives
    std::string s = std::to_string(_v);
    // std::to_string writes six decimals: 2.5 arrives as "2.500000" and is cut to "2.5", while 10
    // arrives as "10.000000" and is cut to "10.", whose point the next step drops. The point stops
    // the trimming, so the zero of 10 itself survives.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// A missing row gives a limit of 0. The callers compare with >=, so such an upgrade counts as
// capped from level 0 on and can't be bought.
int LimitOf(int _row) {
    const auto row = Hub()->GetIncomeData(Hub()->GetOrvanta(), _row);
    return row ? row->limitUpgradeLv : 0;
}

} // namespace

PlayBattleIncomeStateManager::~PlayBattleIncomeStateManager() = default;

// The second > after "red" is not part of the tag: it is the visible sign between the two values.
std::string PlayBattleIncomeStateManager::NowNext(const std::string& _now, const std::string& _next) {
    return _now + "<color=red>>" + _next + "</color>";
}

void PlayBattleIncomeStateManager::Start() {
    DataManager::Instance()->InitState();
    InitSoundPoolUpgrade(8);
    SetBmgsound();
    BtnViewUpdate();
}

void PlayBattleIncomeStateManager::OnEnable() {
    // the first showing comes before Start: Start refreshes the buttons once the scene is set up
    if (DataManager::IsAble()) Hub()->SetGameSpeed(2);
    if (mShown) BtnViewUpdate();
    // Set after the test, so the first call alone skips the refresh.
    mShown = true;
}

// Takes back the speed of 2 set in OnEnable. Clearing gamePlaying also makes MouseDown and MouseUp
// return early. The tweens are killed even when the hub can't be used.
void PlayBattleIncomeStateManager::OnDisable() {
    if (DataManager::IsAble()) {
        Hub()->gamePlaying = false;
        Hub()->SetGameSpeed(1);
    }
    engine::Tweens::KillAll();
}

void PlayBattleIncomeStateManager::StateInit() {
    DataManager* hub = Hub();
    hub->playBattleIncomeStateManager = this;
    hub->SetIncomeStateInit();
    PlaceSavedWorkers();
}

// Rebuilds the field from the record without charging anything. In the Modern era the cursor ends
// on the first free cell, which is where AddNewObject puts the next hire.
void PlayBattleIncomeStateManager::PlaceSavedWorkers() {
    DataManager* hub = Hub();
    std::shared_ptr<OrvantaInfoData> era = hub->GetOrvantaCurData();
    if (!era) return;
    // Never more workers than the era's table has room for, whatever the record holds.
    const int hired = std::clamp(era->incomeWorkmanLevel, 0, std::max(hub->GetIncomeWorkManMax(), 0));
    // With a table maximum of 5, a recorded level of 7 places 5 workers and -2 places none. The
    // inner max keeps the upper bound from dropping below 0, since std::clamp requires its bounds
    // in order.
    for (int i = 0; i < hired; ++i) {
        if (hub->GetOrvanta() == Orvanta::Modern) {
            // The position is worked out before the cursor moves; the other way round the first
            // cell would stay empty.
            CalModernPos();
            hub->AddRandPosInitIncomeObject(engine::Vector3(modernXPos, modernYPos, 0), CharacterState::Idle);
            CalModernIdx();
        } else {
            hub->AddRandPosInitIncomeObject(engine::Vector3(0, 0, 0), CharacterState::Idle);
        }
    }
}

void PlayBattleIncomeStateManager::ClearPicking() { ReleaseHeld(); }

void PlayBattleIncomeStateManager::SetBmgsound() { PlayEraMusic(0.85f, 0.025f); }

// The pool is emptied before the checks, so a missing manager or sound leaves an empty pool and
// not the previous one. The play index goes back to 0 along with it.
void PlayBattleIncomeStateManager::InitSoundPoolUpgrade(int _num) {
    mSoundPoolUpgradeBtn.clear();
    mSelectSoundUpgradeBtn = 0;
    SoundManager* sounds = Hub()->soundManager.get();
    const auto idx = static_cast<size_t>(SoundName::LvupUpgrade);
    if (_num <= 0 || !sounds || idx >= sounds->list.size() || !sounds->list[idx]) return;
    mSoundPoolUpgradeBtn = SoundPlay::CreatePool(sounds->list[idx].get(), _num);
}

void PlayBattleIncomeStateManager::SoundPoolPlayUpgradeBtn() {
    SoundPlay::PlayPool(mSoundPoolUpgradeBtn, mSelectSoundUpgradeBtn);
}

// --- buttons --------------------------------------------------------------------------------------------

void PlayBattleIncomeStateManager::ButtonDown(int _btnNum) {
    // UpgradeIncome and AddNewObject use the era record without testing it themselves, so this
    // check has to come before them.
    if (!DataManager::IsAble() || !Hub()->GetOrvantaCurData()) return;
    IncomeStoneStatue* statue = stoneStatueObject.get();
    // While the statue has mDropItem set, the whole press is dropped: nothing is bought and
    // nothing redrawn.
    if (statue && statue->mDropItem) return;
    if (_btnNum >= kCoin && _btnNum <= kStone)
        UpgradeIncome(_btnNum);
    else if (_btnNum == kWorker)
        AddNewObject();
    // The gauge and the buttons are refreshed even when the purchase was refused.
    if (statue) statue->UpdateGuage(true);
    BtnViewUpdate();
}

// Each case only picks the price, the level to raise and, for coin, a currency other than dia.
// Payment and raise are shared below, so a new kind needs just another case.
void PlayBattleIncomeStateManager::UpgradeIncome(int _btnNum) {
    if (!mPickAble) return;
    DataManager* hub = Hub();
    std::shared_ptr<OrvantaInfoData> era = hub->GetOrvantaCurData();
    const Orvanta o = hub->GetOrvanta();
    engine::BigInt price;
    ItemKind currency = ItemKind::Dia;
    // Will point into the era record, which the local shared_ptr keeps alive. Numbers without a
    // case return from the switch, so it is set by the time it is written through.
    int* level = nullptr;
    switch (_btnNum) {
    case kCoin:
        if (era->incomeCoinLevel >= kCoinLevelCap) return;
        price = hub->GetIncomeCoinUpPrice(o);
        currency = ItemKind::Coin;
        level = &era->incomeCoinLevel;
        break;
    case kDia:
        if (era->incomeDiaLevel >= LimitOf(kDia)) return;
        price = hub->GetIncomeDiaUpPrice(o);
        level = &era->incomeDiaLevel;
        break;
    case kStone:
        // the stone income is bought with dia
        if (era->incomeStoneLevel >= LimitOf(kStone)) return;
        price = hub->GetIncomeStoneUpPrice(o);
        level = &era->incomeStoneLevel;
        break;
    default:
        return;
    }
    // The level rises only after both the balance test and the payment succeed, so a refused
    // purchase changes no level.
    if (!hub->HaveGoldDiaStone(currency, price) || !hub->UseGoldDiaStone(currency, price)) return;
    *level += 1;
    hub->PlaySound(SoundName::NewCharactor);
}

// Hiring is paid in stone and, unlike the other upgrades, also creates an object, so the recorded
// level and the field grow together. The state New sets a fresh hire apart from the saved workers,
// which are placed as Idle.
void PlayBattleIncomeStateManager::AddNewObject() {
    if (!mPickAble) return;
    DataManager* hub = Hub();
    std::shared_ptr<OrvantaInfoData> era = hub->GetOrvantaCurData();
    if (era->incomeWorkmanLevel >= hub->GetIncomeWorkManMax()) return;
    const engine::BigInt price = hub->GetIncomeWorkManUpPrice(hub->GetOrvanta());
    if (!hub->HaveGoldDiaStone(ItemKind::Stone, price) || !hub->UseGoldDiaStone(ItemKind::Stone, price)) return;
    era->incomeWorkmanLevel += 1;
    if (hub->GetOrvanta() == Orvanta::Modern) {
        CalModernPos();
        hub->AddRandPosInitIncomeObject(engine::Vector3(modernXPos, modernYPos, 0), CharacterState::New);
        CalModernIdx();
    } else {
        hub->AddRandPosInitIncomeObject(engine::Vector3(0, 0, 0), CharacterState::New);
    }
    hub->PlaySound(SoundName::NewCharactor);
}

// Everything shown is read anew from the era record and the hub, so call this after any change to
// a level. Without a hub or an era record the old texts stay.
void PlayBattleIncomeStateManager::BtnViewUpdate() {
    if (!DataManager::IsAble()) return;
    DataManager* hub = Hub();
    std::shared_ptr<OrvantaInfoData> era = hub->GetOrvantaCurData();
    if (!era) return;
    const Orvanta o = hub->GetOrvanta();
    auto set = [this](int _i, const std::string& _amount, const std::string& _price, bool _capped) {
        // A list with fewer than four entries is allowed: the missing buttons are skipped, as are
        // unset texts within an entry.
        if (_i >= static_cast<int>(IncomeBtnList.size())) return;
        IncomeBtn& b = IncomeBtnList[_i];
        if (b.amountText) b.amountText->text = _amount;
        if (b.btnText) b.btnText->text = _capped ? Hub()->GetLocalStringData(14).word : _price;
        // a capped level is never opened again here
        if (_capped && b.btn) b.btn->interactable = false;
    };
    set(kCoin,
        NowNext(Num(hub->GetOnceIncomeAmount(o, era->incomeCoinLevel)),
                Num(hub->GetOnceIncomeAmount(o, std::min(era->incomeCoinLevel + 1, kCoinLevelCap)))),
        Num(hub->GetIncomeCoinUpPrice(o)), era->incomeCoinLevel >= kCoinLevelCap);
    // Same layout as NowNext with a percent sign on both values: 1.5 and 2 read as "1.5%>2%", the
    // second part in red.
    auto percentLine = [](float _now, float _next) {
        return Plain(_now) + "%<color=red>>" + Plain(_next) + "%</color>";
    };
    // An era without a case below keeps "Error" as its amount text, which makes the gap visible on
    // the button.
    std::string dia = "Error", stone = "Error";
    // The argument 0 asks for the value now and 1 for the value one level on. The Stone era shows
    // amounts, passed through the statue's ClampThreshold, while the other two show percentages.
    switch (o) {
    case Orvanta::Stone:
        dia = NowNext(Num(IncomeStoneStatue::ClampThreshold(hub->GetIncomeDiaMaxOrvantaStone(0))),
                      Num(IncomeStoneStatue::ClampThreshold(hub->GetIncomeDiaMaxOrvantaStone(1))));
        stone = NowNext(Num(IncomeStoneStatue::ClampThreshold(hub->GetIncomeStoneMaxOrvantaStone(0))),
                        Num(IncomeStoneStatue::ClampThreshold(hub->GetIncomeStoneMaxOrvantaStone(1))));
        break;
    case Orvanta::MiddleAges:
        dia = percentLine(hub->GetIncomeMiddleDiaPercent(0), hub->GetIncomeMiddleDiaPercent(1));
        stone = percentLine(hub->GetIncomeMiddleStonePercent(0), hub->GetIncomeMiddleStonePercent(1));
        break;
    case Orvanta::Modern:
        dia = percentLine(hub->GetIncomeModernDiaPercent(0), hub->GetIncomeModernDiaPercent(1));
        stone = percentLine(hub->GetIncomeModernStonePercent(0), hub->GetIncomeModernStonePercent(1));
        break;
    default:
        break;
    }
    set(kDia, dia, Num(hub->GetIncomeDiaUpPrice(o)), era->incomeDiaLevel >= LimitOf(kDia));
    set(kStone, stone, Num(hub->GetIncomeStoneUpPrice(o)), era->incomeStoneLevel >= LimitOf(kStone));
    set(kWorker, NowNext(std::to_string(era->incomeWorkmanLevel), std::to_string(era->incomeWorkmanLevel + 1)),
        Num(hub->GetIncomeWorkManUpPrice(o)), era->incomeWorkmanLevel >= hub->GetIncomeWorkManMax());
    if (HeadsUpDisplay* ui = hub->uiManager.get()) ui->UpdateUI();
}

// --- the Modern worker grid -----------------------------------------------------------------------------

void PlayBattleIncomeStateManager::CalModernPos() {
    DataManager* hub = Hub();
    const float s = hub->screenselectScale;
    // With a scale of 1, column 1 lies at 1.25 times the left edge's x and column 2 at 2.25 times.
    // The rows lie 0.5, 1.4, 2.3 and 3.2 below the top edge.
    modernXPos = hub->leftBottomPos.x * (static_cast<float>(modernXIdx) + s * 0.25f);
    modernYPos = hub->rightTopPos.y - (static_cast<float>(modernYIdx) * (s * 0.5f) * 1.8f + s * 0.5f);
}

// Fills a column from the top, rows 0 to 3, before moving to the next. Starting at column 1, row
// 0, the fifth worker stands at column 2, row 0.
void PlayBattleIncomeStateManager::CalModernIdx() {
    if (modernYIdx < 3) {
        modernYIdx += 1;
    } else {
        modernXIdx += 1;
        modernYIdx = 0;
    }
}

// --- touches --------------------------------------------------------------------------------------------

void PlayBattleIncomeStateManager::Update() {
    if (!DataManager::IsAble() || Hub()->GetOrvanta() == Orvanta::Modern) return;
    const int count = engine::Input::touchCount();
    // The counter is a member because MouseDown reads it to know which touch it handles. With
    // mTouchLimit at 1 only the first finger counts.
    for (mTouchCount = 0; mTouchCount < count && mTouchCount < mTouchLimit; ++mTouchCount) {
        if (engine::Input::GetTouch(mTouchCount).phase == engine::TouchPhase::Began) MouseDown();
        if (engine::Input::GetTouch(mTouchCount).phase == engine::TouchPhase::Ended) MouseUp();
    }
    // Done after the touches, so a worker picked in this frame follows the finger at once.
    PickingObject* picking = Hub()->pickingObject.get();
    if (picking && picking->clickCharactor)
        if (ObjectControllor* held = picking->objectCtrl.get()) held->SetPosOnMouse();
}

void PlayBattleIncomeStateManager::MouseDown() {
    DataManager* hub = Hub();
    LoadingManager* loading = hub->loadingManager.get();
    if (!hub->gamePlaying || !loading || loading->IsExceptionPopupOpen() || !mPickAble) return;
    // a press on a button is the button's, not a pick of the worker behind it
    if (engine::EventSystem::IsPointerOverUI(engine::Input::GetTouch(mTouchCount).fingerId)) return;
    // clickCharactor is the flag Update tests before it moves the held object.
    if (!hub->SearchObjectPicking(false, AI_Type::Enemy))
        if (PickingObject* picking = hub->pickingObject.get()) picking->clickCharactor = true;
}

// mPickAble is not tested here, unlike in MouseDown, so a held worker can still be let go while
// new picks are blocked.
void PlayBattleIncomeStateManager::MouseUp() {
    DataManager* hub = Hub();
    LoadingManager* loading = hub->loadingManager.get();
    if (!hub->gamePlaying || !loading || loading->IsExceptionPopupOpen()) return;
    ClearPicking();
}
