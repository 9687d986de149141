/*
 * Handles two kinds of reward box, which share one random draw and one payout routine. The battle
 * box takes damage, and its death starts the drop; the income box pops out, waits for a tap or a
 * finished video, and pays from there. Both end in DropItemTreasureBoxCol, which draws the reward,
 * pays it through the hub and then throws the visible pickups. The mDropItem latch keeps a box
 * from paying twice, and the income box also shares its mPaid flag with a pending video handler,
 * which can outlive the box.
 */
#include "units/TreasureBoxes.h"
#include <cstdio>
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "hub/DataTables.h"
#include "objects/BillBoardManager.h"
#include "objects/FieldEvents.h"
#include "objects/Guage.h"
#include "objects/Magic.h"
#include "save/OrvantaInfoData.h"
#include "services/RewardVideoManager.h"

using engine::BigInt;
using engine::NextFrame;
using engine::Routine;
using engine::Seconds;
using engine::Vector2;
using engine::Vector3;

namespace {

DataManager* Hub() { return DataManager::Instance(); }

constexpr auto kDiaGetAmountUpPer = static_cast<StoreOrvantaContentType>(8);
constexpr auto kStoneGetAmountUpPer = static_cast<StoreOrvantaContentType>(9);

std::string Percent(float _v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(_v));
    return buf;
}

// One coin income unit of the current era at its level.
BigInt IncomeUnit() {
    DataManager* hub = Hub();
    std::shared_ptr<OrvantaInfoData> era = hub->GetOrvantaCurData();
    // Without data for the current era the unit is worked out at level 0.
    return hub->GetOnceIncomeAmount(hub->GetOrvanta(), era ? era->incomeCoinLevel : 0);
}

} // namespace

// --- the reward draw ------------------------------------------------------------------------------------

void TreasureReward::Chances(float& _coin, float& _dia) {
    // What the bonuses add to dia and stone is taken from coin, so the three still total 100, and
    // stone comes to 5 + b + e + g. With a = 3, b = 2 and the rest 0, coin is 70, dia 23 and stone
    // 7.
    DataManager* hub = Hub();
    const float a = hub->GetOrvantaUpgradeCalData(kDiaGetAmountUpPer, -1);
    const float b = hub->GetOrvantaUpgradeCalData(kStoneGetAmountUpPer, -1);
    const float c = hub->GetRelicAddDiaUpPer();
    const float e = hub->GetRelicAddStoneUpPer();
    const float f = hub->GetOrvantaLvDiaUp(0.05f);
    const float g = hub->GetOrvantaLvStoneUp(0.05f);
    _coin = 75 - a - b - c - e - f - g;
    _dia = a + 20 + c + f;
}

TreasureReward TreasureReward::Draw(bool _incomeBox) {
    TreasureReward r;
    Chances(r.coinPercent, r.diaPercent);
    r.kind = Hub()->GetWhatItemCoinDiaStone(r.coinPercent, r.diaPercent);
    switch (r.kind) {
    case ItemKind::Coin:
        // Coin is counted in income units, so it grows with the era's level. Here the battle box
        // has the better range: it starts at 2 units, the income box at 1.
        r.coin = IncomeUnit() * BigInt(engine::Random::Range(_incomeBox ? 1 : 2, 4));
        break;
    case ItemKind::Dia:
        r.dia = BigInt(_incomeBox ? engine::Random::Range(5, 11) : engine::Random::Range(1, 4));
        break;
    default:
        r.stone = BigInt(_incomeBox ? engine::Random::Range(1, 4) : engine::Random::Range(1, 2));
        break;
    }
    return r;
}

const BigInt& TreasureReward::Amount() const {
    // A kind other than Coin and Dia counts as stone, matching the default branch in Draw.
    return kind == ItemKind::Coin ? coin : kind == ItemKind::Dia ? dia : stone;
}

void TreasureReward::Pay(const std::string& _prefix) const {
    DataManager* hub = Hub();
    hub->AddGoldDiaStone(kind, Amount(), 1.2f);
    // Stone's chance isn't stored but worked out as the remainder: 70 and 23 are logged as
    // 70.00/23.00/7.00%.
    hub->WriteLog(_prefix + "코인: " + coin.ToString() + ", 다이아: " + dia.ToString() +
                      ", 강화석: " + stone.ToString() + " 확률: " + Percent(coinPercent) + "/" + Percent(diaPercent) +
                      "/" + Percent(100 - coinPercent - diaPercent) + "%",
                  0);
}

Routine RewardBoxBase::DropItemTreasureBoxCol(bool _incomeBox) {
    const TreasureReward r = TreasureReward::Draw(_incomeBox);
    // Paid before the first wait, so the reward no longer depends on this routine or the box
    // lasting any longer. What follows is the visible part.
    r.Pay(_incomeBox ? "[인컴 상자] " : "[트레저 박스] ");
    co_await NextFrame();
    DataManager* hub = Hub();
    if (hub->gamePlaying) {
        const Vector3 at = transform()->position();
        const Vector2 p(at.x, at.y);
        const int order = DataManager::EffectOrder(p, true);
        // the income box flies its pickups to the left panel in the income scene
        const bool leftPanel = _incomeBox && hub->gameMode == GameMode::InCome;
        // The battle box throws one pickup; the income box throws 5 for coin, 3 for dia and 2 for
        // stone.
        const int count = !_incomeBox ? 1 : r.kind == ItemKind::Coin ? 5 : r.kind == ItemKind::Dia ? 3 : 2;
        if (BillBoardManager* f = hub->billBoardManager.get(); f && r.Amount() > BigInt(0))
            for (int i = 0; i < count; ++i)
                f->CreateItem(r.kind, r.Amount(), 0, p, order, leftPanel, false, 0, 1, 1);
    }
    // The battle box is removed by its own death handling, while the income box destroys itself
    // here, one frame later.
    if (!_incomeBox) co_return;
    co_await NextFrame();
    engine::GameObject::Destroy(gameObject());
}

// --- the battle box -------------------------------------------------------------------------------------

void TreasureBox::InitValue(Orvanta _orvanta) {
    ObjectControllor::InitValue(_orvanta);
    DataManager* hub = Hub();
    const auto add = hub->GetMonsterSpecialAddData(mModelNum);
    // A model without special data passes 0 as its HP limit.
    SetHP(hub->GetSpeicalMonsterCalHp(mModelNum, hub->GetCurBagicStageNum(1),
                                      add ? static_cast<double>(add->hpMaxLimit) : 0.0));
    if (Guage* g = mHpGuage.get()) g->gameObject()->SetActive(false);
}

void TreasureBox::SetState(CharacterState _newState) { StoreState(_newState); }

Vector3 TreasureBox::GetHitPos() {
    if (auto* p = damagePos.get()) return p->transform()->position();
    return transform()->position();
}

Routine TreasureBox::Idle() {
    co_await NextFrame();
    // Idle can be entered again, and the flag keeps the offset below from being added a second
    // time.
    if (!mRoateInit) {
        mRoateInit = true;
        // never shown mirrored, whatever facing the spawner gave it
        transform()->SetLocalEulerAngles(Vector3(0, 0, 0));
        transform()->SetPosition(transform()->position() + Vector3(-1.5f, Hub()->screenselectScale, 0));
        SetUpdatePos();
    }
    while (mState == CharacterState::Idle) {
        // This exit goes around Dead and DropItems, so a box still standing when the battle ends
        // pays nothing.
        if (IsBattleEnded()) {
            CancelInvoke("AttackWait");
            engine::GameObject::Destroy(gameObject());
            co_return;
        }
        co_await NextFrame();
    }
}

bool TreasureBox::Damage(Orvanta _orvanta, bool _isHypnosis, int _attackModelNum, double _dmg, bool _viewDmgFont,
                         float _missPercent, float _criticalPercent) {
    if (mDeadChactor) return false;
    DataManager* hub = Hub();
    auto effect = [hub](EffectName _name, Vector3 _at, float _scale) {
        if (BillBoardManager* f = hub->billBoardManager.get())
            f->CreateEffect(_name, 0, Vector2(_at.x, _at.y), 0, _scale);
    };
    double d = _dmg;
    const Vector3 hit = GetHitPos();
    switch (GetCurrentAttackKind(_missPercent, _criticalPercent)) {
    case CurrentAttackKind::Bagic:
        GetAttackBagicEffect(_orvanta, 0, hit + Vector3(0, engine::Random::Range(-1.0f, 1.0f), 0), 0, 1);
        break;
    case CurrentAttackKind::Critical:
        effect(EffectName::AttackCritical, hit, 1);
        GetAttackBagicEffect(_orvanta, 0, transform()->position(), 0, 2);
        // With mCriticalAddDamage at 0.5, a hit of 100 becomes 250.
        d = d * (2 + mCriticalAddDamage);
        break;
    case CurrentAttackKind::Miss:
        effect(EffectName::AttackMiss, hit, 1);
        // A miss still goes through the report and DamageCal below, with 0 damage.
        d = 0;
        break;
    }
    if (_attackModelNum != -1 && mAI_Type == AI_Type::Enemy && _orvanta == hub->GetOrvanta() && !_isHypnosis)
        if (FieldEvents* field = hub->Field()) {
            // Limited to the 32-bit range before the cast, because converting a larger double to
            // int32_t is undefined. A hit of 3 billion is reported as 2147483647.
            const double clamped = std::clamp(d, -2147483648.0, 2147483647.0);
            field->OnEnemyDamaged(_attackModelNum, static_cast<long>(static_cast<int32_t>(clamped)));
        }
    return DamageCal(d, _viewDmgFont, CurrentAttackKind::Bagic);
}

Routine TreasureBox::Dead() {
    EndAllCal();
    co_await NextFrame();
    DataManager* hub = Hub();
    const Vector3 hit = GetHitPos();
    hub->CreateEffect(static_cast<int>(EffectName::MagentEffect1), 0.2f, Vector2(hit.x, hit.y), false, 1);
    hub->CreateEffect(static_cast<int>(EffectName::MagentEffect2), 0.2f, Vector2(hit.x, hit.y), false, 1);
    if (auto* c = ctrl.get()) {
        // The stopped listener below relies on this: a looping sequence wouldn't come to an end,
        // and mDestroyPossible would stay unset.
        c->SetLoopMode(engine::AnimationClipPlayer::LoopMode::Once);
        // The listener belongs to the player, so it holds a reference it can test rather than a
        // bare this.
        engine::Ref<ObjectControllor> self(this);
        c->AddStoppedListener([self] {
            if (self) self->mDestroyPossible = true;
        });
    }
    DropItems();
    FadeOut(0.75f);
    if (auto* m = magic.get()) m->AllBuffDelete();
    while (mState == CharacterState::Dead)
        co_await NextFrame();
}

void TreasureBox::DropItems() { StartRoutine(FiveDrops()); }

// Calls DropItem five times, from about 0.055 s to 0.275 s after the first frame. The latch in
// DropItem lets at most one of them pay; the others return at once.
Routine TreasureBox::FiveDrops() {
    co_await NextFrame();
    for (int i = 0; i < 5; ++i) {
        co_await Seconds(0.055f);
        DropItem(false);
    }
}

void TreasureBox::DropItem(bool /*_isNotDrop*/) {
    if (mDropItem) return;
    // Tested before the latch is set, so a box on another side or of another type pays nothing and
    // stays unmarked.
    if (objectIdentityType != ObjectIdentityType::Monster || mAI_Type != AI_Type::Enemy) return;
    mDropItem = true;
    StartRoutine(DropItemTreasureBoxCol(false));
}

// --- the income box -------------------------------------------------------------------------------------

void PumpingIncomeTreasureBox::SetUpUnit() {
    clip = gameObject()->GetComponent<engine::AnimationClipPlayer>();
    // Both references point to the same player, so code using either one acts on the same picture.
    ctrl = clip;
    mPaid = std::make_shared<bool>(false);
    const float s = Hub()->screenselectScale * defaultScale;
    // Must come before JumpCol starts, which reads this scale as the size to grow to.
    transform()->SetLocalScale(Vector3(s, s, s));
    // The lifetime runs from set-up whether or not the box is tapped.
    engine::GameObject::Destroy(gameObject(), kLifeTime);
    StartRoutine(JumpCol());
}

Routine PumpingIncomeTreasureBox::JumpCol() {
    // The full size is remembered before the box shrinks to nothing; the scale tween below grows
    // back to it.
    const Vector3 s = transform()->localScale();
    transform()->SetLocalScale(Vector3(0, 0, 0));
    co_await NextFrame();
    const Vector3 at = transform()->position();
    // The distance and the sign are drawn separately, so with the default limits the box lands 0.3
    // to 0.8 away on each enabled axis, to either side, and not right on its start.
    const float dx = engine::Random::Range(minPos, maxPos) * (engine::Random::Range(0, 2) == 1 ? 1.0f : -1.0f);
    const float dy = engine::Random::Range(minPos, maxPos) * (engine::Random::Range(0, 2) == 1 ? 1.0f : -1.0f);
    // Growing takes half of the jump: 0.25 s of the default 0.5 s, so the box has its full size by
    // mid-flight.
    engine::DOScale(transform(), s, time * 0.5f);
    engine::DOJump(transform(), Vector3(xJump ? at.x + dx : at.x, yJump ? at.y + dy : at.y, 1), power, numJump, time);
    co_await Seconds(time);
    // Read again after the landing, because the drawing order depends on where the box came down.
    const Vector3 p = transform()->position();
    if (auto* c = clip.get()) c->sortingOrder = DataManager::EffectOrder(Vector2(p.x, p.y), true);
    if (auto* b = btn.get()) b->interactable = true;
    // ChangeAni drops a request while the gate is closed, so it is opened first.
    mChangeAniAble = true;
    ChangeAni("idle", LoopMode::Loop);
}

Routine PumpingIncomeTreasureBox::FadeSprite(float _time) {
    auto* c = clip.get();
    if (!c) co_return;
    engine::Ref<engine::AnimationClipPlayer> look(c);
    const float from = c->tint.a;
    // Alpha falls in a straight line from its starting value: with _time 0.42 and a start of 1, it
    // is 0.5 at 0.21 s. The player is tested again each frame since it may vanish during a wait. A
    // _time of 0 skips the loop, and with it the division.
    for (float t = 0; t < _time && look; t += engine::Time::deltaTime) {
        look->tint.a = from * (1 - t / _time);
        co_await NextFrame();
    }
    // The last step of the loop stops short of zero, so the end value is set here.
    if (look) look->tint.a = 0;
}

void PumpingIncomeTreasureBox::ButtonDown() { DropItem(false); }
void PumpingIncomeTreasureBox::DropItems() { DropItem(false); }

void PumpingIncomeTreasureBox::DropItem(bool /*_isNotDrop*/) {
    if (mDropItem) return;
    const Vector3 at = transform()->position();
    Hub()->CreateEffect(static_cast<int>(EffectName::TabIncome), 0, Vector2(at.x, at.y), false, 1);
    StartRoutine(FadeSprite(0.42f));
    // Both marks are set before the payout starts: mDropItem turns away further taps, and mPaid
    // makes a pending video handler return without paying again.
    mDropItem = true;
    *mPaid = true;
    StartRoutine(DropItemTreasureBoxCol(true));
}

void PumpingIncomeTreasureBox::RewardSuc() {
    // Read before DropItem, which sets the latch itself; afterwards a first payout would look like
    // a repeated one.
    const bool first = !mDropItem;
    DropItem(false);
    if (!first) return;
    const Vector3 at = transform()->position();
    Hub()->CreateEffect(static_cast<int>(EffectName::TabIncome), 0, Vector2(at.x, at.y), false, 1);
    StartRoutine(FadeSprite(0.42f));
}

std::function<void()> PumpingIncomeTreasureBox::RewardHandler() {
    engine::Ref<PumpingIncomeTreasureBox> self(this);
    // The handler keeps its own share of the flag, so it can still tell whether the reward was
    // paid after the box is destroyed.
    std::shared_ptr<bool> paid = mPaid;
    return [self, paid] {
        if (*paid) return;
        // A box already marked for destruction counts as gone, so the payout doesn't hang on a
        // routine started on a dying object.
        if (self && !self->gameObject()->IsDestroying()) {
            self->RewardSuc();
            return;
        }
        // the box is gone: a watched video still pays, through the hub
        *paid = true;
        // Draws with the income box's amounts; no pickups are thrown, as there is no box left to
        // throw them from.
        TreasureReward::Draw(true).Pay("[인컴 상자] ");
    };
}

void PumpingIncomeTreasureBox::Reward() {
    // A box already paid doesn't ask for a video.
    if (*mPaid) return;
    // no owner: a box gone before the video ends still pays, through the hub
    RewardVideoManager::Instance()->ShowAds(RewardHandler());
}
