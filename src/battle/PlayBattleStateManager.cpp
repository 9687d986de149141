/*
 * Sets a battle up for its mode and keeps it running until the scene closes. Start prepares the
 * ally records, bars, map and sounds, then launches coroutines: one works every frame on magic,
 * camera, boss timer and stage text, one every second on the triple reward and the end check, and
 * one makes units talk. Events from the field come in through the On methods and are passed on to
 * the damage board, the sounds or the end check. The loops share the hub's gamePlaying flag, which
 * OnDisable lowers to stop them. The saved era record decides which wave is fought and whether it
 * is a boss wave.
 */
#include "battle/PlayBattleStateManager.h"
#include <algorithm>
#include <cstdio>
#include "battle/BattleStageNumView.h"
#include "battle/DPSContentController.h"
#include "battle/HeroSummonButtons.h"
#include "objects/MagicUse.h"
#include "shell/DebugWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "hub/CurrencyConverter.h"
#include "hub/DataManager.h"
#include "objects/BillBoardManager.h"
#include "objects/FactoryNames.h"
#include "objects/MapObject.h"
#include "objects/MapSelecter.h"
#include "objects/ObjectAllyBattleState.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"
#include "shell/ExceptionWindow.h"
#include "shell/FadePumping.h"
#include "shell/LoadingManager.h"
#include "shell/NoticeWindow.h"
#include "shell/SoundManager.h"
#include "shell/SoundPlay.h"

namespace {

// Gives null instead of touching a singleton that is not available, so each caller has to test the
// result.
DataManager* Hub() { return DataManager::IsAble() ? DataManager::Instance() : nullptr; }

int ChildCount(const engine::Ref<engine::GameObject>& _container) {
    engine::GameObject* g = _container.get();
    return g ? g->transform()->childCount() : 0;
}

// A count of 0 also covers an empty reference, which is why the container can be dereferenced
// below without another test. The result may still be null if the child has no ObjectControllor.
ObjectControllor* RandUnit(const engine::Ref<engine::GameObject>& _container) {
    const int n = ChildCount(_container);
    if (n == 0) return nullptr;
    engine::Transform* child = _container->transform()->GetChild(engine::Random::Range(0, n));
    return child ? child->gameObject()->GetComponent<ObjectControllor>() : nullptr;
}

// Gives (0, 0) when the side is empty or the unit drawn is dead; no second unit is tried. With an
// amount of 0.5, a unit at (3, 2) yields x from 2.5 to 3.5 and y from 1.5 to 2.5.
engine::Vector2 RandPosNear(const engine::Ref<engine::GameObject>& _container, float _randAmount) {
    ObjectControllor* unit = RandUnit(_container);
    if (!unit || unit->IsDead()) return {};
    const engine::Vector3 p = unit->transform()->position();
    engine::Vector2 out(p.x, p.y);
    if (_randAmount > 0) {
        out.x += engine::Random::Range(-_randAmount, _randAmount);
        out.y += engine::Random::Range(-_randAmount, _randAmount);
    }
    return out;
}

// Decides in SetBmgsound whether the era music is played.
bool IsBattleMode(GameMode _mode) {
    return _mode == GameMode::Bagic || _mode == GameMode::Pvp || _mode == GameMode::Boss || _mode == GameMode::Dps ||
           _mode == GameMode::Quest;
}

} // namespace

PlayBattleStateManager::PlayBattleStateManager() = default;
PlayBattleStateManager::~PlayBattleStateManager() = default;

// --- set-up and clean-up ---------------------------------------------------------------------------------

void PlayBattleStateManager::Start() {
    DataManager* hub = Hub();
    if (!hub) return;
    // The mode is kept in a member because ExitGame sets the hub's mode to Null before the scene
    // closes, and OnDisable still has to know which battle this was.
    mBattleMode = hub->gameMode;
    mSecondStringType = hub->GetLocalStringData(51).word;
    // One list of records per unit kind, indexed by kind. A negative count becomes 0, since the
    // cast to size_t would otherwise ask for a gigantic list.
    const int kinds = std::max(hub->GetOrvantaCharactorNum(hub->GetOrvanta()), 0);
    objectAllyBattleStateList.assign(static_cast<size_t>(kinds), {});
    objectAllyBattleStateDeadList.clear();
    enemyMagicColList.clear();

    hub->InitState();
    // The first stage keeps the backdrop it starts with.
    if (hub->GetCurBagicStageNum(1) > 1) StageImageChangeRandom();

    magicDefaultDamage = hub->MagicDamage();
    // Missing era entries count as not upgraded. The upper bound of the draw is 100 with no
    // upgrade, 500 with only the second entry upgraded, 1000 with only the first, and 5000 with
    // both.
    const auto& eras = hub->savePlayerData->orvantaList;
    const bool middleUp = eras.size() > 1 && eras[1] && eras[1]->isUpgrade;
    const bool stoneUp = !eras.empty() && eras[0] && eras[0]->isUpgrade;
    magicEnemyCalDamage = engine::Random::Range(50.0f, (middleUp ? 5.0f : 1.0f) * (stoneUp ? 1000.0f : 100.0f));
    magicEnemyCalTime = static_cast<float>(engine::Random::Range(0, 5));

    switch (mBattleMode) {
    case GameMode::Boss:
        // A boss fight runs against the clock, so the wave bar gives way to the timer, which
        // starts full.
        SetTripleReward();
        SetBarShown(bossSliderObject, false);
        SetTimerGuage(true);
        break;
    case GameMode::Bagic: {
        SetTripleReward();
        SetBossSliderAndSummonBossAndTower();
        auto record = hub->GetOrvantaCurData();
        if (record && record->stageLastNum == 1)
            if (BattleStageNumView* view = battleStageNumView.get()) view->ViewWaveLv(false);
        break;
    }
    case GameMode::Quest: {
        SetTripleReward();
        auto record = hub->GetOrvantaCurData();
        if (engine::Slider* s = bossSlider.get())
            s->SetValue(record ? static_cast<float>(record->stageLastNum - 1) / static_cast<float>(hub->maxLastStageNum)
                               : 0.0f);
        SetBarShown(bossSliderObject, false);
        SetBarShown(timerSliderObject, false);
        // A quest uses the same map number and boss call as a boss wave, whatever wave the record
        // holds.
        hub->SetMapNum(4);
        hub->SetBoss();
        break;
    }
    default:
        SetBarShown(bossSliderObject, false);
        SetBarShown(timerSliderObject, false);
        break;
    }
    // The speed button has no use against the simulated opponent.
    if (mBattleMode == GameMode::Pvp)
        if (engine::GameObject* fast = fastButton.get()) fast->SetActive(false);
    ItemButtonActiveCal();
    if (HeroSummonButtons* heroes = heroSummonButtons.get()) heroes->Init();
    // The camera tracks the units until a touch on empty ground turns this off.
    mTocuhCharactor = true;

    // UpdateCol and TalkEventCol first test gamePlaying one frame from now. If it is not set by
    // then, they end at once and nothing starts them again by itself.
    StartRoutine(InitCamTrackingCal(), "InitCamTrackingCal");
    StartRoutine(TalkEventCol(), "TalkEventCol");
    StartRoutine(UpdateCol(), "UpdateCol");
    StartRoutine(OneSecondUpdate(), "OneSecondUpdate");

    hub->RefreshHud();
    InitSoundPoolNearAttack(4);
    InitSoundPoolLongAttack(5);
    InitSoundPoolBoom(4);
    SetBmgsound();
    ViewStageText();
    if (hub->isTripleReward) OnTripleObject(true);
}

// Shows the reward objects again when the controller is re-enabled while the reward is still
// running.
void PlayBattleStateManager::OnEnable() {
    DataManager* hub = Hub();
    if (hub && hub->isTripleReward) OnTripleObject(true);
}

void PlayBattleStateManager::OnDisable() {
    DataManager* hub = Hub();
    if (!hub) return;
    // Lowering this flag ends the loops at their next test and also cancels a pending
    // ReturnToMainCol.
    hub->gamePlaying = false;
    hub->bossChallengeAble = false;
    hub->bossChallengeNum = 0;
    hub->bossModeFirstInitEnd = false;
    // The speed belongs to the battle, so it must not carry over into the next scene.
    hub->SetGameSpeed(1);
    // Tests the member, not the hub's mode, which ExitGame may already have cleared. The swap of
    // sides is undone too, so that the next battle does not inherit it.
    if (mBattleMode == GameMode::Pvp) {
        hub->playerRightSpawn = false;
        // Leaving before the result counts as a loss, once, and is stored at once: the scene change saved the
        // record before this scene went away.
        if (!mGameEnd) CountPvpLossOnce();
    }
    // Running tweens, such as the stage fade, must not go on working on images of a scene that is
    // closing.
    engine::Tweens::KillAll();
}

void PlayBattleStateManager::StateInit() {
    DataManager* hub = Hub();
    if (!hub) return;
    // The hub has to point to this controller before SetBattleStateInit runs.
    hub->playBattleStateManager = this;
    hub->SetBattleStateInit();
}

// --- field events ------------------------------------------------------------------------------------------

void PlayBattleStateManager::OnEnemyDamaged(int _attackModelNum, long _damage) {
    // The board adds the damage up per attacking model, and Win reads its total in Dps mode.
    // Without a board nothing is counted.
    if (DPSContentController* board = dPSContentController.get()) board->AddDmg(_attackModelNum, _damage);
}

// Duplicates are kept on purpose of the count: two fallen units of model 3 leave two entries. A
// loss in normal or boss mode empties the list.
void PlayBattleStateManager::OnAllyDead(int _modelNum) { objectAllyBattleStateDeadList.push_back(_modelNum); }

// Checks at once, so the result does not have to wait for the next round of the one-second loop.
void PlayBattleStateManager::OnUnitLeftField() { GameEndCheck(); }

void PlayBattleStateManager::OnAttackSound(bool _near) {
    if (_near)
        SoundPoolPlayNearAttack();
    else
        SoundPoolPlayLongAttack();
}

// This is the arrival that TickMagicPlacement waits for; from the next tick on it finds the circle
// and drags it.
void PlayBattleStateManager::OnPlayerMagicPlaced(MagicUse* _use) { PlayerMagicUse = _use; }

// The bosses cast as the enemy does: on the first unit of the other side's most crowded column.
void PlayBattleStateManager::OnEnemyMagicCast(UseItemKind _magic, AI_Type _type) { EnemyMagicUseRand(_magic, _type); }

// Only a record that exists with hp <= 0 counts as fallen. An unknown kind, an unknown index or a
// null slot gives false.
bool PlayBattleStateManager::IsAllyStateFallen(int _kind, int _idx) const {
    if (_kind < 0 || _kind >= static_cast<int>(objectAllyBattleStateList.size())) return false;
    const auto& list = objectAllyBattleStateList[static_cast<size_t>(_kind)];
    return _idx >= 0 && _idx < static_cast<int>(list.size()) && list[static_cast<size_t>(_idx)] &&
           list[static_cast<size_t>(_idx)]->hp <= 0;
}

// Ties a unit on the field to its record, which the list and the unit then share. With two records
// stored, index 1 takes up the old record with its HP, while index 2 gets a new one at full HP,
// added at the end.
void PlayBattleStateManager::LinkAllyState(ObjectControllor* _unit, int _kind, int _idxCol) {
    if (_kind < 0 || _kind >= static_cast<int>(objectAllyBattleStateList.size())) {
        DataManager::Instance()->SetLogText("[Error] 아군 전투 상태 목록에 없는 유닛입니다: " + std::to_string(_kind));
        return;
    }
    auto& list = objectAllyBattleStateList[_kind];
    if (_idxCol >= 0 && _idxCol < static_cast<int>(list.size())) {
        _unit->objectAllyBattleState = list[_idxCol];
    } else {
        auto s = std::make_shared<ObjectAllyBattleState>();
        s->modelNum = _kind;
        s->idx = _idxCol;
        s->hp = _unit->mMaxHp;
        s->maxHp = _unit->mMaxHp;
        _unit->objectAllyBattleState = s;
        list.push_back(s);
    }
    // Must come after the record is attached. A unit of an unknown kind has already been turned
    // away above and gets neither.
    _unit->ObjectBattleInitLink();
}

// --- loops -----------------------------------------------------------------------------------------------

engine::Routine PlayBattleStateManager::UpdateCol() {
    co_await engine::NextFrame();
    // The limit depends on the era and is read once, before the first tick uses it as a divisor.
    isBossTimeMax = GetBossTimerMax();
    for (;;) {
        DataManager* hub = Hub();
        if (!hub || !hub->gamePlaying) co_return;
        // Placement comes before everything else in the frame, so a circle that has arrived is
        // dragged or released without delay.
        TickMagicPlacement();
        if (mTocuhCharactor) SetTrackingCam();
        ObjectManager* om = hub->objectManager.get();
        // The clock stands still while the enemy side is empty, so the time before the boss
        // appears is not lost to the player.
        if (bossTimerStart && om && ChildCount(om->enemyTranfrom) > 0) {
            isBossTimeCur += engine::Time::deltaTime;
            const float left = isBossTimeMax - isBossTimeCur;
            if (left > 0) {
                const float fraction = left / isBossTimeMax;
                // With a limit of 120 s the pulse starts once less than 24 s are left. The flag
                // keeps it from being restarted on every following frame.
                if (fraction < 0.2f && isBossFadeTimeAble) {
                    if (FadePumping* pulse = bossTimerFadePumping.get()) pulse->ResetStartFadeImg();
                    isBossFadeTimeAble = false;
                }
                if (engine::Slider* s = timerSlider.get()) s->SetValue(fraction);
            } else {
                // May be called again on the next frames, as the timer stays run out. EndBattle
                // turns those calls away through mGameEnd.
                Lose();
            }
        }
        if (HeroSummonButtons* heroes = heroSummonButtons.get()) {
            heroes->CalHeroGuage();
            heroes->CalHero2Guage();
        }
        // Asking every frame is cheap, because the text object is only touched when the wording
        // has changed.
        ViewStageText();
        co_await engine::NextFrame();
    }
}

engine::Routine PlayBattleStateManager::OneSecondUpdate() {
    ViewTripleTimeText();
    co_await engine::Seconds(2.5f);
    // From now on GameEndCheck accepts a result even if BattleGameStart was never raised.
    mStartOneSecondPass = true;
    for (;;) {
        DataManager* hub = Hub();
        if (!hub || !hub->gamePlaying) co_return;
        if (hub->isTripleReward) TickTripleReward(*hub);
        // Catches an end that no leaving unit has reported.
        if (hub->IsOneTeamAllDead() && hub->BattleGameStart) GameEndCheck();
        co_await engine::Seconds(1.0f);
    }
}

engine::Routine PlayBattleStateManager::TalkEventCol() {
    co_await engine::NextFrame();
    for (;;) {
        DataManager* hub = Hub();
        if (!hub || !hub->gamePlaying) co_return;
        co_await engine::Seconds(engine::Random::Range(1.0f, 7.0f));
        // The wait can last up to 7 s, so the hub and the play flag are tested again before the
        // field is read.
        hub = Hub();
        if (!hub || !hub->gamePlaying) co_return;
        ObjectManager* om = hub->objectManager.get();
        // With one side empty nobody talks. The loop goes back through the random wait, so it does
        // not spin.
        if (!om || ChildCount(om->allyTranfrom) == 0 || ChildCount(om->enemyTranfrom) == 0) continue;
        // Enemies get a turn only in normal and quest battles; in the other modes an ally always
        // speaks.
        const bool enemySide =
            (mBattleMode == GameMode::Bagic || mBattleMode == GameMode::Quest) && engine::Random::Range(0, 2) == 1;
        ObjectControllor* unit = RandUnit(enemySide ? om->enemyTranfrom : om->allyTranfrom);
        // Towers and bosses stay silent. The turn is lost and not drawn again.
        if (!unit || !unit->isNotTower || unit->isBoss) continue;
        if (BillBoardManager* factory = hub->billBoardManager.get())
            factory->AttachObject(AttachObjectName::TextScript, unit->transform(),
                                  enemySide ? AI_Type::Enemy : AI_Type::Player, 0, nullptr);
    }
}

void PlayBattleStateManager::TalkEvent() { StartRoutine(TalkEventCol()); }

// --- waves, boss timer, backdrop, triple reward ----------------------------------------------------------

void PlayBattleStateManager::SetBarShown(const engine::Ref<engine::GameObject>& _bar, bool _shown) {
    if (engine::GameObject* g = _bar.get()) g->SetActive(_shown);
}

void PlayBattleStateManager::SetBossSliderAndSummonBossAndTower() {
    DataManager* hub = Hub();
    if (!hub) return;
    auto record = hub->GetOrvantaCurData();
    // A missing record is treated as wave 1.
    const int wave = record ? record->stageLastNum : 1;
    // Either the last wave of the stage or a bought quest boss stage brings the boss.
    const bool bossWave = wave == hub->maxLastStageNum || hub->curBuyQuestBossStage;
    // The bar shows the waves already done: with 10 waves, wave 1 gives 0, wave 6 gives 0.5 and
    // wave 10 gives 0.9.
    if (engine::Slider* s = bossSlider.get())
        s->SetValue(static_cast<float>(wave - 1) / static_cast<float>(hub->maxLastStageNum));
    SetBarShown(timerSliderObject, false);
    if (!bossWave) {
        SetBarShown(bossSliderObject, true);
        hub->SetMapNum(hub->GetOrvantaNum() + 2);
        hub->SetTowerBattleCharactorCreate();
        // Five of a hundred draws place a reward box, which is about one normal wave in twenty.
        if (engine::Random::Range(0, 100) < 5) {
            // Turns the screen height into world units at 100 pixels each. A height of 1920 gives
            // 19.2, so the box lands between about 6.95 and 11.91 in y, and 0.25 inside the side
            // edges in x.
            const float h = static_cast<float>(engine::Screen::height) / 100.0f;
            const engine::Vector2 p(engine::Random::Range(hub->leftBottomPos.x + 0.25f, hub->rightTopPos.x - 0.25f),
                                    engine::Random::Range(h * 0.38f - 0.35f, h * 0.61f + 0.2f));
            hub->CreateEffect(static_cast<int>(EffectName::IncomeRewardBox), 0, p, false, 1, 0, 0, 0);
        }
        return;
    }
    SetBarShown(bossSliderObject, false);
    hub->SetMapNum(4);
    hub->SetBoss();
}

void PlayBattleStateManager::OnBossAttack() {
    // Stays set until ClearInitValue, even when no warning can be shown.
    isBossActive = true;
    // The warning strips run by themselves and remove themselves; each attack shows a fresh copy.
    engine::GameObject* warning = bossWarningObject.get();
    // While the last copy is still there, another attack does not lay a second one over it.
    if (!warning || shownBossWarning) return;
    // The copy gets the same parent as the original, so it appears in the same place in the
    // layout.
    engine::Transform* parent = warning->transform()->parent();
    engine::GameObject* copy = engine::GameObject::Instantiate(warning, parent ? parent->gameObject() : nullptr);
    if (!copy) return;
    shownBossWarning = copy;
    copy->SetActive(true);
}

// Refills the bar, sets the elapsed time to 0 and starts or stops the clock in one go. Passing
// false therefore also ends a running countdown.
void PlayBattleStateManager::SetTimerGuage(bool _showAble) {
    SetBarShown(timerSliderObject, _showAble);
    if (engine::Slider* s = timerSlider.get()) s->SetValue(1);
    isBossTimeCur = 0;
    bossTimerStart = _showAble;
}

// Without a hub the era counts as Stone, which gets the default of 120 s.
float PlayBattleStateManager::GetBossTimerMax() const {
    DataManager* hub = Hub();
    switch (hub ? hub->GetOrvanta() : Orvanta::Stone) {
    case Orvanta::MiddleAges:
        return 90;
    case Orvanta::Modern:
        return 75;
    default:
        return 120;
    }
}

void PlayBattleStateManager::SetTripleReward() {
    // The hub's state and the objects on screen are switched together here and in
    // DisableTripleReward, so the two do not drift apart.
    if (DataManager* hub = Hub()) hub->SetTripleReward();
    OnTripleObject(true);
}

void PlayBattleStateManager::DisableTripleReward() {
    if (DataManager* hub = Hub()) hub->DisableTripleReward();
    OnTripleObject(false);
}

void PlayBattleStateManager::OnTripleObject(bool _on) {
    for (const auto& o : tripleObjectList)
        if (engine::GameObject* g = o.get()) g->SetActive(_on);
}

// With the feature owned the reward holds for the whole battle; without it the count runs down and ends it.
void PlayBattleStateManager::TickTripleReward(DataManager& _hub) {
    // The test comes before the count: a start value of 3 shows 2, 1 and 0 on three ticks, and the
    // reward ends on the fourth.
    if (_hub.tripleRewardCount <= 0) {
        DisableTripleReward();
        return;
    }
    if (!_hub.FeatureOn(InAppActiveType::tripleReward)) --_hub.tripleRewardCount;
    ViewTripleTimeText();
}

void PlayBattleStateManager::ViewTripleTimeText() {
    engine::Text* t = tripleTimeText.get();
    DataManager* hub = Hub();
    if (!t || !hub) return;
    // A negative count is shown as 00:00.
    const int count = std::max(hub->tripleRewardCount, 0);
    char buf[16];
    // Minutes and seconds with two digits each: 125 becomes 02:05. snprintf cuts off whatever does
    // not fit the buffer.
    std::snprintf(buf, sizeof buf, "%02d:%02d", count / 60, count % 60);
    t->text = buf;
}

void PlayBattleStateManager::StageImageChangeRandom() {
    DataManager* hub = Hub();
    if (!hub) return;
    hub->selectMapSprite = engine::Random::Range(0, 3);
    // Back and front layers get the same number, so that they belong to the same picture set.
    if (MapSelecter* map = hub->mapSelecter.get()) {
        map->SetBackGroundSpriteChangeAll(hub->selectMapSprite, 100);
        map->SetForwardSpriteChangeAll(hub->selectMapSprite, 100);
    }
    if (debugWindow) WriteBattleLog("선택된 맵 스프라이트 번호: " + std::to_string(hub->selectMapSprite));
}

void PlayBattleStateManager::StageImageInOrderRandom() {
    DataManager* hub = Hub();
    if (!hub) return;
    // Nothing is drawn at random here: the number simply switches between 0 and 1 from call to
    // call.
    mTestMapChange = mTestMapChange + 1 >= 2 ? 0 : mTestMapChange + 1;
    hub->selectMapSprite = mTestMapChange;
    if (MapSelecter* map = hub->mapSelecter.get()) {
        map->SetBackGroundSpriteChangeAll(mTestMapChange, 100);
        map->SetForwardSpriteChangeAll(mTestMapChange, 100);
    }
    if (debugWindow) WriteBattleLog("선택된 맵 스프라이트 번호: " + std::to_string(mTestMapChange));
}

void PlayBattleStateManager::ResetMagic() {
    // Only the controller's own state is reset. The circle itself is let go without being cleared,
    // unlike in ClearInitValue.
    mMagicUse = false;
    mMagicUseEnd = true;
    mMagicUseDrag = false;
    PlayerMagicUse = nullptr;
}

// --- sounds ----------------------------------------------------------------------------------------------

void PlayBattleStateManager::InitSoundPoolNearAttack(int _num) {
    DataManager* hub = Hub();
    // The attack sounds lie in pairs per era, near first: era 1 has its near sound at index 2 and
    // its long one at 3. A missing entry passes null to CreatePool.
    const size_t idx = static_cast<size_t>(2 * (hub ? hub->GetOrvantaNum() : 0));
    mSoundPoolNearAttack = SoundPlay::CreatePool(idx < soundAttack.size() ? soundAttack[idx].get() : nullptr, _num);
}

void PlayBattleStateManager::InitSoundPoolLongAttack(int _num) {
    DataManager* hub = Hub();
    // The + 1 picks the second sound of the era's pair.
    const size_t idx = static_cast<size_t>(2 * (hub ? hub->GetOrvantaNum() : 0) + 1);
    mSoundPoolLongAttack = SoundPlay::CreatePool(idx < soundAttack.size() ? soundAttack[idx].get() : nullptr, _num);
}

void PlayBattleStateManager::InitSoundPoolBoom(int _num) {
    DataManager* hub = Hub();
    SoundPlay* boom = nullptr;
    if (hub)
        if (SoundManager* sounds = hub->soundManager.get())
            if (sounds->list.size() > static_cast<size_t>(SoundName::BoomSound))
                boom = sounds->list[static_cast<size_t>(SoundName::BoomSound)].get();
    mSoundPoolBoom = SoundPlay::CreatePool(boom, _num);
}

void PlayBattleStateManager::SoundPoolPlayNearAttack() {
    SoundPlay::PlayPool(mSoundPoolNearAttack, mSelectSoundNearAttack);
}

void PlayBattleStateManager::SoundPoolPlayLongAttack() {
    SoundPlay::PlayPool(mSoundPoolLongAttack, mSelectSoundLongAttack);
}

void PlayBattleStateManager::SoundPoolPlayBoom() { SoundPlay::PlayPool(mSoundPoolBoom, mSelectSoundBoom); }

void PlayBattleStateManager::SetBmgsound() {
    DataManager* hub = Hub();
    // In a mode that is not a battle, the music is left as it is.
    if (!hub || !IsBattleMode(hub->gameMode)) return;
    PlayEraMusic(0.7f, 0.01f);
}

// --- positions near units, exit ---------------------------------------------------------------------------

engine::Vector2 PlayBattleStateManager::GetAllyRandPos(float _randAmount) const {
    // A result of (0, 0) can mean no manager, no unit or a dead unit, so callers cannot tell these
    // apart. The ally container is read as it is, without the swap for playerRightSpawn.
    DataManager* hub = Hub();
    ObjectManager* om = hub ? hub->objectManager.get() : nullptr;
    return om ? RandPosNear(om->allyTranfrom, _randAmount) : engine::Vector2();
}

engine::Vector2 PlayBattleStateManager::GetEnemyRandPos(float _randAmount) const {
    DataManager* hub = Hub();
    ObjectManager* om = hub ? hub->objectManager.get() : nullptr;
    return om ? RandPosNear(om->enemyTranfrom, _randAmount) : engine::Vector2();
}

void PlayBattleStateManager::ExitGame() {
    DataManager* hub = Hub();
    if (!hub) return;
    // The mode is cleared before the load begins, so the next scene does not start with this
    // battle's mode.
    hub->SetGameMode(GameMode::Null);
    if (LoadingManager* loading = hub->loadingManager.get()) loading->LoadScene("PlayMainState");
}

// --- the stage line --------------------------------------------------------------------------------------

void PlayBattleStateManager::ViewStageText() {
    engine::Text* t = stageText.get();
    DataManager* hub = Hub();
    if (!t || !hub) return;
    // The whole text is built first and then compared with what is on screen. Each mode fills one
    // or both lines; an unknown mode leaves both empty.
    std::string line1;
    std::string line2;
    ObjectManager* om = hub->objectManager.get();
    const int enemies = om ? ChildCount(om->enemyTranfrom) : 0;
    switch (mBattleMode) {
    case GameMode::Bagic: {
        auto record = hub->GetOrvantaCurData();
        const int stage = record ? record->stageFirstNum : 1;
        const int wave = record ? record->stageLastNum : 1;
        line1 = hub->GetLocalStringData(35).word + " " + std::to_string(stage) + " - " + std::to_string(wave);
        line2 = hub->GetLocalStringData(39).word + " " + std::to_string(enemies);
        break;
    }
    case GameMode::Boss:
        line1 = hub->GetLocalStringData(38).word;
        // The number of bosses beaten in a row, which Win raises and OnDisable sets back to 0.
        line2 = DataManager::AddingCommaToNumber(hub->bossChallengeNum) + hub->GetLocalStringData(139).word;
        break;
    case GameMode::Pvp:
        line1 = hub->GetLocalStringData(36).word;
        break;
    case GameMode::Dps:
        line1 = hub->GetLocalStringData(140).word;
        break;
    case GameMode::Quest:
        // The quest index counts from 0, so the first quest is shown as 1.
        line1 = hub->GetLocalStringData(156).word + " " + std::to_string(hub->curBuyQuestIdx + 1);
        line2 = hub->GetLocalStringData(39).word + " " + std::to_string(enemies);
        break;
    default:
        break;
    }
    // Without a second line there is no line break either.
    std::string shown = line2.empty() ? line1 : line1 + "\n" + line2;
    if (shown == mShownStageText) return;
    // The copy has to be taken before the move below, which leaves the local string without a
    // reliable value.
    mShownStageText = shown;
    t->text = std::move(shown);
}

void PlayBattleStateManager::WriteBattleLog(const std::string& _line) {
    // Without a hub the line is dropped, so callers can log without testing for one.
    if (DataManager* hub = Hub()) hub->SetLogText(_line);
}
