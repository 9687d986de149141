/*
 * Runs a flying pig that offers a currency reward when pressed. Enabling the object starts
 * UpdateCol, which rolls the pig, fades it in and moves it about; ButtonDown stops the flight and
 * SetPopUp rolls the reward's kind and amount. ButtonDownReward pays it, raises it tenfold after a
 * video, or closes without paying. Each visit ends by disabling the object, where OnDisable clears
 * the state and schedules Respawn to enable it again. mPrice holds the unpaid amount, and mBtnDown
 * keeps a pressed pig from flying on.
 */
#include "mainscreen/PigPopupReward.h"
#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "hub/CurrencyConverter.h"
#include "hub/DataManager.h"
#include "save/OrvantaInfoData.h"
#include "services/RewardVideoManager.h"
#include "shell/SceneController.h"

namespace {

struct RewardRow {
    int64_t base[3];
    int64_t mul, div;
    int64_t cap[3];
};

// [pig - 1][kind - 1]: base and cap per era, growth as multiplier over divisor.
const RewardRow kRewards[3][3] = {
    {{{150, 1500, 22500}, 25, 100, {250, 2500, 37500}},
     {{3, 6, 15}, 25, 100, {5, 10, 25}},
     {{1, 3, 5}, 25, 100, {2, 5, 9}}},
    {{{50, 500, 7500}, 35, 100, {100, 1000, 15000}},
     {{5, 10, 25}, 15, 100, {7, 15, 38}},
     {{3, 5, 9}, 15, 100, {4, 7, 12}}},
    {{{100, 1000, 15000}, 25, 100, {150, 1500, 22500}},
     {{8, 15, 38}, 5, 10, {10, 20, 50}},
     {{5, 8, 14}, 5, 10, {6, 10, 18}}},
};

const RewardRow* RowOf(int _pig, int _kind) {
    // Pigs and kinds count from 1, so 0 or 4 gives null and the callers report an error amount.
    if (_pig < 1 || _pig > 3 || _kind < 1 || _kind > 3) return nullptr;
    return &kRewards[_pig - 1][_kind - 1];
}

DataManager* Hub() { return DataManager::Instance(); }

// Reward kinds 1 to 3 become ItemKind values 0 to 2; anything outside is clamped to the nearest
// kind.
ItemKind KindOf(int _reward) { return static_cast<ItemKind>(std::clamp(_reward, 1, 3) - 1); }

std::string Word(int _key) { return Hub()->GetLocalStringData(_key).word; }

} // namespace

// The name must match the string given to Invoke and CancelInvoke in OnDisable, or the pig would
// not return.
PigPopupReward::PigPopupReward() { RegisterInvoke("Respawn", &PigPopupReward::Respawn); }
PigPopupReward::~PigPopupReward() = default;

bool PigPopupReward::HasController() { return DataManager::IsAble() && Hub()->sceneController; }

bool PigPopupReward::IsCalmScene() {
    const StageCurrent s = Hub()->GetStageType();
    return s == StageCurrent::PlayMain || s == StageCurrent::PlayIncome;
}

bool PigPopupReward::FliesHere() {
    if (!HasController()) return false;
    const StageCurrent s = Hub()->GetStageType();
    if (s != StageCurrent::PlayMain && s != StageCurrent::PlayIncome && s != StageCurrent::PlayBattle) return false;
    const GameMode m = Hub()->gameMode;
    // These modes keep the pig away even when the stage would allow it.
    return m != GameMode::Pvp && m != GameMode::Boss && m != GameMode::Dps && m != GameMode::Test &&
           m != GameMode::Quest;
}

int PigPopupReward::RespawnDelay() {
    if (!HasController()) return -1;
    if (Hub()->GetStageType() == StageCurrent::PlayBattle) {
        // A negative delay means that no return is scheduled; in battle only the Bagic mode has
        // one, and a much shorter one than outside battle.
        if (Hub()->gameMode != GameMode::Bagic) return -1;
        return engine::Random::Range(45, 60);
    }
    return engine::Random::Range(420, 600);
}

engine::RectTransform* PigPopupReward::Rect() const { return gameObject()->GetComponent<engine::RectTransform>(); }

void PigPopupReward::Awake() {
    if (btnTextFirst) btnTextFirst->text = Word(175);
}

void PigPopupReward::Start() {
    // hidden at set-up: the hiding schedules the first flight like every later one
    gameObject()->SetActive(false);
}

void PigPopupReward::OnEnable() {
    if (FliesHere()) StartRoutine(UpdateCol(), "UpdateCol");
}

void PigPopupReward::OnDisable() {
    ResetValue();
    // The state is cleared in any case, but an object being destroyed must not schedule a return.
    if (!HasController() || gameObject()->IsDestroying()) return;
    const int delay = RespawnDelay();
    // Respawn is what enables the object again, so without a delay the pig stays away until
    // something else enables it.
    if (delay < 0) return;
    SetAlpha(0);
    // Dropped first, so that only one return is pending however often the object is disabled.
    CancelInvoke("Respawn");
    Invoke("Respawn", testRespawnSeconds > 0 ? testRespawnSeconds : static_cast<float>(delay));
}

void PigPopupReward::Respawn() {
    if (HasController()) gameObject()->SetActive(true);
}

// --- amounts ---

int PigPopupReward::PigOfRoll(bool _calm, int _r, int _second) {
    // Out of 100 rolls, 50 give pig 1, 35 give pig 2 and 15 give pig 3.
    if (_calm) return _r < 50 ? 1 : (_r < 85 ? 2 : 3);
    if (_r < 35) return 1;
    if (_r < 65) return 2;
    if (_r < 85) return 3;
    // Rolls of 85 and more take the second roll as the pig: 90 with a second roll of 2 gives pig
    // 2.
    return std::clamp(_second, 1, 3);
}

int PigPopupReward::RewardOfRoll(int _idxPig, int _r) {
    // Upper bounds of the rolls for kinds 1 and 2, per pig; the rest is kind 3. For pig 2 a roll
    // of 70 is past 60 but below 80, so it gives kind 2.
    static const int kDia[3] = {90, 60, 50}, kStone[3] = {95, 80, 75};
    const int p = std::clamp(_idxPig, 1, 3) - 1;
    return _r < kDia[p] ? 1 : (_r < kStone[p] ? 2 : 3);
}

int PigPopupReward::GetSelectReward(int _idxPig) { return RewardOfRoll(_idxPig, engine::Random::Range(0, 100)); }

engine::BigInt PigPopupReward::GetReward(int _idxPig, int _selectRewardNum) {
    DataManager* hub = Hub();
    const std::shared_ptr<OrvantaInfoData> era = hub->GetOrvantaCurData();
    const int level = era ? era->stageFirstNum - 1 : 0;
    hub->WriteLog("스테이지 레벨:" + std::to_string(level), 0);
    const int e = static_cast<int>(hub->GetOrvanta());
    const RewardRow* row = RowOf(_idxPig, _selectRewardNum);
    if (e < 0 || e > 2 || !row) {
        hub->WriteLog("보상돼지 GetReward 에러", 0);
        // Stays negative through the later multiplications, so RewardBagic never pays it out.
        return engine::BigInt(-1);
    }
    // One growth step for every three full levels: level 10 gives 3 steps, levels below 3 give
    // none.
    const int steps = level > 0 ? level / 3 : 0;
    return hub->GetmultipleNumBigFloat(engine::BigInt(row->base[e]), engine::BigInt(row->mul), engine::BigInt(row->div),
                                       steps, std::to_string(row->cap[e]));
}

std::string PigPopupReward::GetMaxReward(int _idxPig, int _selectRewardNum) {
    const int e = static_cast<int>(Hub()->GetOrvanta());
    const RewardRow* row = RowOf(_idxPig, _selectRewardNum);
    if (e < 0 || e > 2 || !row) {
        Hub()->WriteLog("보상돼지 GetMaxReward 에러", 0);
        return "-1";
    }
    return std::to_string(row->cap[e]);
}

// --- the popup ---

void PigPopupReward::SetPopUp() {
    if (rewardPopup) rewardPopup->SetActive(true);
    // Relies on the pig UpdateCol chose for this flight. The kind is rolled before the amount
    // because it selects the table row.
    mSelectRewardNum = GetSelectReward(mSelectPigNum);
    // the triple-reward feature is always owned
    mPrice = GetReward(mSelectPigNum, mSelectRewardNum) * engine::BigInt(3);
    if (btnFirst) btnFirst->gameObject()->SetActive(true);
    if (btnSecond) btnSecond->gameObject()->SetActive(true);
    if (bagicImg) {
        const size_t k = static_cast<size_t>(mSelectRewardNum - 1);
        // Kind 1 uses entry 0; a list that is too short keeps the previous picture.
        if (k < spList.size()) {
            bagicImg->sprite = spList[k];
            bagicImg->SetNativeSize();
        }
        bagicImg->gameObject()->SetActive(true);
    }
    if (btnTextSecond) btnTextSecond->text = "X10";
    if (rewardExplainText2) {
        rewardExplainText2->gameObject()->SetActive(true);
        rewardExplainText2->text = "+" + CurrencyConverter::GetCurrencyIntoString(mPrice.ToString());
    }
    if (explainText) {
        explainText->gameObject()->SetActive(true);
        explainText->text = Word(164) + " <color=red>10" + Word(178) + "</color> " + Word(165);
    }
}

void PigPopupReward::ButtonDownReward(int _idx) {
    Hub()->ClearPickingObject();
    // 0 takes the amount as it stands, 2 plays a video first or, once one was rewarded, takes the
    // raised amount. Any other value closes the popup unpaid.
    if (_idx == 0) {
        RewardBagic();
    } else if (_idx == 2) {
        if (mReward) {
            RewardBagic();
            return;
        }
        RewardVideoManager* videos = RewardVideoManager::IsAble() ? RewardVideoManager::Instance() : nullptr;
        // The video can end after the pig is gone, so the callback holds a reference it can test.
        engine::Ref<PigPopupReward> self(this);
        if (videos)
            videos->ShowAds(this, [self] {
                if (self) self->RewardSuccess();
            });
    } else {
        DestroyThisObject();
    }
}

void PigPopupReward::RewardBagic() {
    if (mPrice > engine::BigInt(0)) Hub()->AddGoldDiaStone(KindOf(mSelectRewardNum), mPrice);
    // Cleared here as well, because DestroyThisObject can return before its own reset, and a
    // second press must not pay again.
    mPrice = engine::BigInt(0);
    DestroyThisObject();
}

void PigPopupReward::RewardSuccess() {
    // Nothing is paid yet: the flag makes the next press of the second button collect the raised
    // amount instead of playing another video.
    mReward = true;
    if (btnTextSecond) btnTextSecond->text = Word(175);
    // Leaves the second button as the one to collect with; ResetValue enables this one again for
    // the next visit.
    if (btnFirst) btnFirst->interactable = false;
    // A shown amount of 450 becomes 4500.
    mPrice = mPrice * engine::BigInt(10);
    if (explainText) explainText->text = "<color=red>10" + Word(178) + " </color>" + Word(179);
    if (rewardExplainText2)
        rewardExplainText2->text = "+" + CurrencyConverter::GetCurrencyIntoString(mPrice.ToString());
}

void PigPopupReward::ResetValue() {
    if (rewardPopup) rewardPopup->SetActive(false);
    if (btnFirst) {
        btnFirst->interactable = true;
        btnFirst->gameObject()->SetActive(false);
    }
    if (btnSecond) btnSecond->gameObject()->SetActive(false);
    if (rewardExplainText2) rewardExplainText2->gameObject()->SetActive(false);
    if (explainText) explainText->gameObject()->SetActive(false);
    if (bagicImg) bagicImg->gameObject()->SetActive(false);
    if (particle) particle->SetActive(false);
    mPrice = engine::BigInt(0);
    mReward = false;
}

void PigPopupReward::DestroyThisObject() {
    // Tests the object's own state, so a second request to close does nothing.
    if (!HasController() || !gameObject()->activeSelf()) return;
    ResetValue();
    mClickPig = false;
    // Disabling runs OnDisable, which resets once more and schedules the next visit.
    gameObject()->SetActive(false);
}

// --- the flight ---

void PigPopupReward::ButtonDown() {
    Hub()->ClearPickingObject();
    // One press per flight: the flag is cleared only when UpdateCol starts the next one, so
    // repeated presses cannot roll the reward again.
    if (mBtnDown) return;
    mBtnDown = true;
    mClickPig = true;
    SetPopUp();
    // Only the pig fades. The object must stay active, because disabling it would reset the popup
    // just opened.
    DestroyPig(false);
}

void PigPopupReward::DestroyPig(bool _allDestory) {
    if (gameObject()->activeInHierarchy()) StartRoutine(DestroyObject(_allDestory));
}

engine::Routine PigPopupReward::DestroyObject(bool _allDestory) {
    // Ends the running move, which would otherwise carry the fading pig on to its target.
    if (engine::RectTransform* rt = Rect()) engine::Tweens::Kill(rt);
    co_await engine::NextFrame();
    // The object may have been disabled or the scene changed during the frame waited.
    if (!HasController() || !gameObject()->activeSelf()) co_return;
    if (mClickPig && particle) particle->SetActive(true);
    FadeOut(0.5f);
    co_await engine::Seconds(1);
    if (_allDestory) DestroyThisObject();
}

void PigPopupReward::ChangeAni(const std::string& _name, bool _loop) {
    // A request made while a picture change is pending is dropped, not queued.
    if (!HasController() || !mChangeAniAble) return;
    mChangeAniAble = false;
    StartRoutine(ChangeAniCal(_name, _loop));
}

engine::Routine PigPopupReward::ChangeAniCal(std::string _name, bool _loop) {
    co_await engine::NextFrame();
    // one look per pig: "pig_N" picks picture N
    (void)_loop;
    // The digits after the last underscore count: "pig_2" gives 2 and so entry 1. A name without
    // an underscore gives 1; one without digits there gives 0 and changes nothing.
    const size_t n = _name.rfind('_');
    const int num = n == std::string::npos ? 1 : std::atoi(_name.c_str() + n + 1);
    if (pigImg && num >= 1 && static_cast<size_t>(num) <= pigSprites.size())
        pigImg->sprite = pigSprites[static_cast<size_t>(num - 1)];
    mChangeAniAble = true;
}

float PigPopupReward::Alpha() const { return pigImg ? pigImg->color.a : 0; }

void PigPopupReward::SetAlpha(float _a) {
    if (!pigImg) return;
    engine::Color c = pigImg->color;
    c.a = _a;
    pigImg->color = c;
}

void PigPopupReward::FadeIn(float _time) {
    // Both fades write the same alpha, so either one starting stops the other as well as its own
    // earlier run.
    StopRoutine(fadeInCol);
    StopRoutine(fadeOutCol);
    fadeInCol = StartRoutine(FadeInCol(_time));
}

void PigPopupReward::FadeOut(float _time) {
    StopRoutine(fadeOutCol);
    StopRoutine(fadeInCol);
    fadeOutCol = StartRoutine(FadeOutCol(_time));
}

engine::Routine PigPopupReward::FadeInCol(float _rate) {
    while (Alpha() < 1) {
        // The argument is alpha per second, not a duration: a value of 0.8 fades in fully over 1 /
        // 0.8 = 1.25 seconds.
        SetAlpha(std::min(1.0f, Alpha() + _rate * engine::Time::deltaTime));
        co_await engine::NextFrame();
    }
    SetAlpha(1);
}

engine::Routine PigPopupReward::FadeOutCol(float _rate) {
    while (Alpha() > 0) {
        // Also a rate: 0.5 needs two seconds from full alpha. The bound keeps a long frame from
        // going below 0.
        SetAlpha(std::max(0.0f, Alpha() - _rate * engine::Time::deltaTime));
        co_await engine::NextFrame();
    }
    SetAlpha(0);
}

engine::Vector2 PigPopupReward::CanvasAt(float _xOfCamera, float _yOfHeight) {
    // the camera's x is half the view's width: fractions of it run across the screen
    return {_xOfCamera * 640 - 640, _yOfHeight * 720 - 360};
}

void PigPopupReward::Face(float _targetX) {
    engine::RectTransform* rt = Rect();
    if (!rt || !pigImg) return;
    // the picture looks left; a target on the right turns it about the vertical axis
    const bool right = _targetX > rt->anchoredPosition.x;
    pigImg->transform()->SetLocalEulerAngles({0, right ? 180.0f : 0.0f, 0});
}

engine::Routine PigPopupReward::UpdateCol() {
    co_await engine::NextFrame();
    if (!Hub()->mainCamera) {
        // Without a camera this visit is given up; the disabling may still schedule another.
        gameObject()->SetActive(false);
        co_return;
    }
    const bool calm = IsCalmScene();
    engine::Vector2 from;
    if (calm) {
        from = CanvasAt(engine::Random::Range(0.15f, 1.85f), engine::Random::Range(0.25f, 0.75f));
    } else {
        const float y = engine::Random::Range(0.67f, 0.72f);
        // In battle the pig starts at x -160 or 480, in the upper part of the view.
        from = CanvasAt(engine::Random::Range(0, 2) == 0 ? 0.75f : 1.75f, y);
    }
    mBtnDown = false;
    const int r = engine::Random::Range(0, 100);
    const int second = engine::Random::Range(1, 4);
    // With isTripleReward set, battle uses the calm odds too; the second roll then has no effect.
    mSelectPigNum = PigOfRoll(calm || Hub()->isTripleReward, r, second);
    const std::string seq = "pig_" + std::to_string(mSelectPigNum);
    Hub()->WriteLog("보상 돼지: " + seq, 0);
    // Must precede ChangeAni, which would drop the request if an earlier change had left the flag
    // false.
    mChangeAniAble = true;
    ChangeAni(seq, true);
    engine::RectTransform* rt = Rect();
    if (rt) rt->anchoredPosition = from;
    if (pigImg) pigImg->transform()->SetLocalEulerAngles({0, 180, 0});
    // Made invisible before the fade, so the pig does not flash up at its new place.
    SetAlpha(0);
    FadeIn(0.8f);
    const int moves = calm ? engine::Random::Range(4, 8) : engine::Random::Range(2, 4);
    co_await engine::Seconds(1);
    for (int i = 0; i < moves; ++i) {
        if (!HasController()) co_return;
        // After a press the flag stays set for the rest of the flight, so the routine waits here
        // and makes no further move.
        while (mBtnDown)
            co_await engine::Seconds(1);
        rt = Rect();
        if (!rt) co_return;
        // Calm scenes pick a free point. In battle the pig crosses at constant height: from x -160
        // it goes to 480, and from there back to -160.
        engine::Vector2 to;
        if (calm)
            to = CanvasAt(engine::Random::Range(0.15f, 1.85f), engine::Random::Range(0.15f, 0.85f));
        else
            to = {rt->anchoredPosition.x < 0 ? CanvasAt(1.75f, 0).x : CanvasAt(0.75f, 0).x, rt->anchoredPosition.y};
        Face(to.x);
        engine::DOAnchorPos(rt, to, mMoveTime).SetEase(engine::Ease::Linear);
        // Waits as long as the move takes, so the next one starts from the point reached.
        co_await engine::Seconds(mMoveTime);
        // There is a pause between moves but none after the last.
        if (i + 1 < moves) co_await engine::Seconds(1);
    }
    while (mBtnDown)
        co_await engine::Seconds(1);
    FadeOut(0.5f);
    co_await engine::Seconds(0.5f);
    // The pig can still be pressed during the wait above; the flag then keeps the object, and with
    // it the open popup, from being removed.
    if (gameObject()->activeSelf() && !mBtnDown) DestroyPig(true);
}
