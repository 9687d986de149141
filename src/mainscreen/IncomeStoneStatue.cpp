/*
 * Shows how full the statue's dia and stone stores are and pays out the full ones when tapped. The
 * stored amounts live as decimal text in the save record, while the thresholds are cached here by
 * CalValue. A tap starts a routine that drops items for 35 frames, then pays, empties the stores
 * and redraws. During that time mDropItem turns away further taps and redraws. The position
 * methods at the end tell the workers where to deliver and whether they are close enough.
 */
#include "mainscreen/IncomeStoneStatue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/BillBoardManager.h"
#include "objects/Guage.h"
#include "save/SavePlayerData.h"

using engine::BigInt;
using engine::Vector3;

namespace {

DataManager* Hub() { return DataManager::Instance(); }

// Text that does not parse as a number counts as an empty store.
BigInt Stored(const std::string& _text) { return BigInt::ParseOr(_text, BigInt(0)); }

} // namespace

IncomeStoneStatue::~IncomeStoneStatue() = default;

// The floor of 1 also keeps the division in Fill away from zero.
BigInt IncomeStoneStatue::ClampThreshold(const BigInt& _v) { return _v > BigInt(0) ? _v : BigInt(1); }

void IncomeStoneStatue::Start() {
    DataManager* hub = Hub();
    if (hub->GetOrvanta() != Orvanta::Stone) return;
    const float s = hub->screenselectScale * initLocalScale;
    transform()->SetLocalScale(Vector3(s, s, s));
    if (auto* r = spRender.get()) r->enabled = true;
    if (auto* b = btn.get()) b->interactable = true;
    if (auto* p = particleBack.get()) p->SetActive(true);
    // Must come before UpdateGuage, whose texts and fills use the thresholds cached here.
    CalValue();
    UpdateGuage(false);
    if (auto* g = guageRootObject.get()) g->SetActive(true);
    const Vector3 at(hub->centerPos.x, hub->centerPos.y * 0.7f, 0);
    transform()->SetPosition(at);
    // A lower place on the screen gets a higher order: y 2 gives about -242 and y 1 about -142
    // with the default mPosYCal.
    if (auto* r = spRender.get()) r->sortingOrder = -static_cast<int>((at.y + mPosYCal) * 100);
}

float IncomeStoneStatue::Fill(const BigInt& _stored, const BigInt& _threshold) {
    const BigInt t = ClampThreshold(_threshold);
    // Multiplied before dividing, since whole-number division would otherwise give 0 for a store
    // that is not full. 999 of 1000 gives 99, so the fill reaches 1 only at the threshold itself.
    BigInt percent = _stored * BigInt(100) / t;
    // The cap comes before stoi, so a store far over its threshold cannot overflow the int.
    if (percent > BigInt(100)) percent = BigInt(100);
    if (!(percent > BigInt(0))) return 0;
    return static_cast<float>(std::stoi(percent.ToString())) / 100.0f;
}

std::string IncomeStoneStatue::StoreLine(const BigInt& _stored, const BigInt& _threshold) {
    // full digits in groups of three: the player watches the store fill unit by unit
    return DataManager::AddingCommaToNumber(_stored) + " / " +
           DataManager::AddingCommaToNumber(ClampThreshold(_threshold));
}

float IncomeStoneStatue::DiaFill() const {
    return Fill(Stored(Hub()->savePlayerData->incomeDiaNum), stoneIncomeDiaMax);
}
float IncomeStoneStatue::StoneFill() const {
    return Fill(Stored(Hub()->savePlayerData->incomeStoneNum), stoneIncomeStoneMax);
}

void IncomeStoneStatue::CalValue() {
    DataManager* hub = Hub();
    stoneIncomeDiaMax = ClampThreshold(hub->GetIncomeDiaMaxOrvantaStone(0));
    stoneIncomeStoneMax = ClampThreshold(hub->GetIncomeStoneMaxOrvantaStone(0));
    if (auto* g = diaGuage.get()) g->Init(GuageDir::Left, DiaFill(), 1, false);
    if (auto* g = stoneGuage.get()) g->Init(GuageDir::Left, StoneFill(), 1, false);
}

void IncomeStoneStatue::UpdateGuage(bool _isUpgradeAfter) {
    // While items drop, the stores on show stay as they were until the payout.
    if (mDropItem) return;
    // An upgrade can move the thresholds, so they are read again before texts and gauges are
    // drawn.
    if (_isUpgradeAfter) CalValue();
    SavePlayerData* record = Hub()->savePlayerData.get();
    if (!record) return;
    if (auto* t = diaText.get()) t->text = StoreLine(Stored(record->incomeDiaNum), stoneIncomeDiaMax);
    if (auto* t = stoneText.get()) t->text = StoreLine(Stored(record->incomeStoneNum), stoneIncomeStoneMax);
    if (auto* g = diaGuage.get()) g->SetGuage(DiaFill());
    if (auto* g = stoneGuage.get()) g->SetGuage(StoneFill());
}

void IncomeStoneStatue::ButtonDown() {
    if (mDropItem) return;
    // The stores are judged apart: with dia full and stone at 99 percent, only dia is paid and
    // stone keeps its amount.
    const bool dia = DiaFill() >= 1, stone = StoneFill() >= 1;
    if (!dia && !stone) return;
    if (auto* p = particleTab.get()) p->SetActive(true);
    DropItems(dia, stone);
}

void IncomeStoneStatue::DropItems(bool _dia, bool _stone) {
    if (mDropItem) return;
    // Set before the routine starts, so a second tap cannot start another payout.
    mDropItem = true;
    StartRoutine(DropItemCol(_dia, _stone));
}

engine::Routine IncomeStoneStatue::DropItemCol(bool _dia, bool _stone) {
    co_await engine::NextFrame();
    DataManager* hub = Hub();
    hub->WriteLog("석상보상 시작", 0);
    for (int i = 0; i < 35; ++i) {
        DropItem(_dia, _stone);
        co_await engine::NextFrame();
    }
    // The amounts are read from the record here, not at the tap, so anything stored during the 35
    // frames is paid as well.
    GetCollectDiaAndStone(_dia, _stone);
    // Cleared before the redraw, which would otherwise return at once and leave the old amounts on
    // show.
    mDropItem = false;
    UpdateGuage(false);
    hub->WriteLog("석상보상 종료", 0);
}

void IncomeStoneStatue::DropItem(bool _dia, bool _stone) {
    BillBoardManager* f = Hub()->billBoardManager.get();
    if (!f) return;
    const Vector3 at = GetRetunPos();
    const int order = -static_cast<int>(transform()->position().y * 100);
    auto one = [&](ItemKind _kind) {
        f->CreateItem(_kind, BigInt(25), 0, engine::Vector2(at.x, at.y), order, true, false,
                      engine::Random::Range(0.5f, 2.0f), 1.75f, 0.65f);
    };
    if (_dia) one(ItemKind::Dia);
    if (_stone) one(ItemKind::Stone);
}

void IncomeStoneStatue::GetCollectDiaAndStone(bool _dia, bool _stone) {
    DataManager* hub = Hub();
    SavePlayerData* record = hub->savePlayerData.get();
    if (!record) return;
    if (_dia) {
        hub->AddGoldDiaStone(ItemKind::Dia, Stored(record->incomeDiaNum));
        record->incomeDiaNum = "0";
        // The ready flag falls together with the store; the main screen's income button reads it
        // for its badge.
        hub->incomeStoneReadyDia = false;
    }
    if (_stone) {
        hub->AddGoldDiaStone(ItemKind::Stone, Stored(record->incomeStoneNum));
        record->incomeStoneNum = "0";
        hub->incomeStoneReadyStone = false;
    }
}

Vector3 IncomeStoneStatue::GetRetunPos() const {
    // Without a return point of its own, the statue's position serves as the delivery place.
    if (auto* p = mCoinReturnPos.get()) return p->transform()->position();
    return transform()->position();
}

bool IncomeStoneStatue::GetReturningAble(Vector3 _pos) const {
    const Vector3 r = GetRetunPos();
    const float dx = _pos.x - r.x, dy = _pos.y - r.y, dz = _pos.z - r.z;
    const float reach = mReturnDist + mCharctorRadius;
    // Compares squares to spare the root. With the defaults the reach is 1.25 + 0.5 = 1.75: a
    // distance of 1.5 passes (2.25 < 3.0625), exactly 1.75 does not.
    return dx * dx + dy * dy + dz * dz < reach * reach;
}

Vector3 IncomeStoneStatue::AddCalPos(Vector3 _pos) const {
    const Vector3 r = GetRetunPos();
    // Drawn separately for x and y, so the same _pos can give a different offset on each call.
    const float r1 = engine::Random::Range(1.0f, mReturnDist);
    const float r2 = engine::Random::Range(1.0f, mReturnDist);
    return Vector3(1 + (_pos.x > r.x ? r1 : -r1), 1 + (_pos.y > r.y ? r2 : -r2), 1);
}
